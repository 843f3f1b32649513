# The WAPI certificate tabs' rules as tables.
nivex_add_test(NAME lumio_wapi_rules_tests
  SOURCES wapi/WapiCertRulesTest.cpp
  LIBS lumio_core)

# The WAPI tab and its certificate sub-tabs in-process, in the profile and
# security editors over the scripted Nivex table and a scripted WAPI module.
nivex_add_test(NAME lumio_wapi_tabs_tests
  SOURCES panels/WapiTabsTest.cpp ${LUMIO_RESOURCES}
  LIBS scripted_nivex)
target_include_directories(lumio_wapi_tabs_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources)
add_custom_command(TARGET lumio_wapi_tabs_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} $<TARGET_FILE_DIR:lumio_wapi_tabs_tests>/Languages)

# The WAPI tab end to end in-process over the Nivex.dll built here and the
# stand-in VnWAPIDLL.dll beside it (built there as VnWAPIDLL.standin), the
# simulated adapter selected: as Windows XP, and as Windows 7 with the
# simulated Native Wi-Fi service, each in a Wine session of its own
# (OWN_SESSION).
nivex_add_test(NAME lumio_wapi_e2e_tests_xp SOURCES e2e/WapiTest.cpp ${LUMIO_RESOURCES}
  LIBS lumio_core nivex_sim_world WINVER winxp OWN_SESSION)
target_include_directories(lumio_wapi_e2e_tests_xp PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources)
add_dependencies(lumio_wapi_e2e_tests_xp nivexsim VnWAPIDLL)
nivex_add_test_variant(lumio_wapi_e2e_tests_xp lumio_wapi_e2e_tests_win7 WINVER win7 WLANAPI OWN_SESSION)
foreach(t lumio_wapi_e2e_tests_xp lumio_wapi_e2e_tests_win7)
  add_custom_command(TARGET ${t} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} ${CMAKE_BINARY_DIR}/tests/${t}/Languages
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:VnWAPIDLL> ${CMAKE_BINARY_DIR}/tests/${t}/VnWAPIDLL.standin)
endforeach()
