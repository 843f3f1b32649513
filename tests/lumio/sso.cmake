# The single sign-on pages' rules as tables: the offered profiles, the
# logon key's state, the persistent-connection rule, APPLY's record and the
# per-profile bits.
nivex_add_test(NAME lumio_sso_rules_tests
  SOURCES sso/SsoRulesTest.cpp
  LIBS lumio_core)

# The single sign-on page and the 802.1X page's single sign-on tab
# in-process in the main dialog over the scripted Nivex table.
nivex_add_test(NAME lumio_sso_page_tests
  SOURCES pages/SsoPageTest.cpp ${LUMIO_RESOURCES}
  LIBS scripted_nivex)
target_include_directories(lumio_sso_page_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources)
add_custom_command(TARGET lumio_sso_page_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} $<TARGET_FILE_DIR:lumio_sso_page_tests>/Languages)

# Single sign-on end to end in-process over the Nivex.dll built here and the
# simulated adapter: as Windows XP with the stand-in supplicant in the
# system folder (the logon key and the Winlogon hook), and as Windows 7 (the
# profile's single sign-on flags in the profile store). Each runs in a Wine
# session of its own (OWN_SESSION): the logon keys and the stand-in in the
# system folder are its own.
nivex_add_test(NAME lumio_sso_e2e_tests_xp SOURCES e2e/SsoTest.cpp ${LUMIO_RESOURCES}
  LIBS lumio_core nivex_sim_world WINVER winxp OWN_SESSION)
target_include_directories(lumio_sso_e2e_tests_xp PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources
  ${CMAKE_SOURCE_DIR}/sim/parmis)
nivex_test_paths(lumio_sso_e2e_tests_xp PARMIS_UNIX_PATH "$<TARGET_FILE:Parmis>"
  LUMIO_WORLD_UNIX_PATH "${CMAKE_SOURCE_DIR}/sim/world/LumioWorld.ini")
add_dependencies(lumio_sso_e2e_tests_xp nivexsim Parmis)
nivex_add_test_variant(lumio_sso_e2e_tests_xp lumio_sso_e2e_tests_win7 WINVER win7 WLANAPI
  OWN_SESSION)
foreach(t lumio_sso_e2e_tests_xp lumio_sso_e2e_tests_win7)
  add_custom_command(TARGET ${t} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} ${CMAKE_BINARY_DIR}/tests/${t}/Languages)
endforeach()
