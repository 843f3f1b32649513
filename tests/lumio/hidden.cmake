# Lumio's hidden window end to end, in-process on a thread of
# its own: the Nivex.dll built here over the simulated adapter, the stand-in
# supplicant in the Windows folder and services of ours under the names
# Lumio controls, in a Wine session of its own (OWN_SESSION).
nivex_add_test(NAME lumio_hidden_e2e_tests_xp
  SOURCES hidden/HiddenWindowTest.cpp ${CMAKE_SOURCE_DIR}/tests/nivex/engine/supplicant/InstalledParmis.cpp
          ${LUMIO_RESOURCES}
  LIBS lumio_core nivex_sim_harness
  WINVER winxp OWN_SESSION)
target_include_directories(lumio_hidden_e2e_tests_xp PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources
  ${CMAKE_SOURCE_DIR}/sim/parmis ${CMAKE_SOURCE_DIR}/tests/nivex/engine/supplicant)
add_dependencies(lumio_hidden_e2e_tests_xp nivexsim Parmis VdSwap ServiceStandIn)
# About forty starts of the hidden window, each with its waits on the
# simulated air: on a loaded machine the program takes longer than the
# usual limit.
nivex_tests_of(hidden_e2e_xp lumio_hidden_e2e_tests_xp)
if(hidden_e2e_xp)
  set_tests_properties(${hidden_e2e_xp} PROPERTIES TIMEOUT 900)
endif()
add_custom_command(TARGET lumio_hidden_e2e_tests_xp POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Parmis> $<TARGET_FILE:VdSwap>
          $<TARGET_FILE:ServiceStandIn> $<TARGET_FILE_DIR:lumio_hidden_e2e_tests_xp>
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} $<TARGET_FILE_DIR:lumio_hidden_e2e_tests_xp>/Languages)

# The same program as Windows 7, over the simulated Native Wi-Fi service;
# what only the supplicant or Windows XP's services do is skipped there.
nivex_add_test_variant(lumio_hidden_e2e_tests_xp lumio_hidden_e2e_tests_win7 WINVER win7 WLANAPI
  OWN_SESSION)
nivex_tests_of(hidden_e2e_win7 lumio_hidden_e2e_tests_win7)
if(hidden_e2e_win7)
  set_tests_properties(${hidden_e2e_win7} PROPERTIES TIMEOUT 900)
endif()
add_custom_command(TARGET lumio_hidden_e2e_tests_win7 POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR}
          ${CMAKE_BINARY_DIR}/tests/lumio_hidden_e2e_tests_win7/Languages)
