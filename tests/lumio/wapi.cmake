# The WAPI certificate tabs' rules as tables.
nivex_add_test(NAME lumio_wapi_rules_tests
  SOURCES wapi/WapiCertRulesTest.cpp
  LIBS lumio_core)

# The WAPI tab and its certificate sub-tabs in-process, in the profile and
# security editors over the scripted Nivex table and a scripted WAPI module.
nivex_add_test(NAME lumio_wapi_tabs_tests
  SOURCES wapi/WapiTabsTest.cpp ${LUMIO_RESOURCES}
  LIBS scripted_nivex)
target_include_directories(lumio_wapi_tabs_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources)
add_custom_command(TARGET lumio_wapi_tabs_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} $<TARGET_FILE_DIR:lumio_wapi_tabs_tests>/Languages)

# The WAPI tab end to end in-process as Windows XP, over the Nivex.dll built
# here and the stand-in VnWAPIDLL.dll beside it (built there as
# VnWAPIDLL.standin); the simulated adapter is selected (LOCK simworld).
nivex_add_test(NAME lumio_wapi_e2e_tests_xp SOURCES e2e/WapiTest.cpp ${LUMIO_RESOURCES}
  LIBS lumio_core nivex_sim_world WINVER winxp LOCK simworld)
target_include_directories(lumio_wapi_e2e_tests_xp PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources)
add_dependencies(lumio_wapi_e2e_tests_xp nivexsim VnWAPIDLL)
add_custom_command(TARGET lumio_wapi_e2e_tests_xp POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} ${CMAKE_BINARY_DIR}/tests/lumio_wapi_e2e_tests_xp/Languages
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:VnWAPIDLL>
          ${CMAKE_BINARY_DIR}/tests/lumio_wapi_e2e_tests_xp/VnWAPIDLL.standin)
