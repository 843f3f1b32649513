# The supplicant back end of Windows before Vista: the supplicant profile as a
# table, and connecting end to end through Nivex.dll with the stand-in
# Parmis.dll in the Windows folder (LOCK parmis) over the simulated miniport
# (LOCK simworld).
nivex_add_test(NAME nivex_supplicant_profile_tests
  SOURCES engine/supplicant/VsProfileBuilderTest.cpp engine/supplicant/CallbackThreadsTest.cpp
  LIBS nivex_core)

nivex_add_test(NAME nivex_parmis_e2e_tests_xp
  SOURCES engine/supplicant/ParmisEndToEndTest.cpp engine/supplicant/InstalledParmis.cpp
  LIBS nivex_interface
  WINVER winxp LOCK simworld parmis)
target_include_directories(nivex_parmis_e2e_tests_xp PRIVATE ${CMAKE_SOURCE_DIR}/sim/parmis)
add_dependencies(nivex_parmis_e2e_tests_xp nivexsim Parmis)
add_custom_command(TARGET nivex_parmis_e2e_tests_xp POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Parmis> $<TARGET_FILE_DIR:nivex_parmis_e2e_tests_xp>)
