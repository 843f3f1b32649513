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
