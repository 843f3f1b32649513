# The link status panel's, statistics page's, logs' and diagnostics'
# decisions as plain functions, tested as tables.
nivex_add_test(NAME lumio_status_tests
  SOURCES status/LinkTextsTest.cpp status/ThroughputGraphTest.cpp status/StatisticsTextsTest.cpp
          status/LogLinesTest.cpp diagnostics/DiagnosticTextsTest.cpp
  LIBS lumio_core)
# The link status panel, the statistics page and the authentication log
# in-process over the scripted Nivex table.
nivex_add_test(NAME lumio_status_window_tests
  SOURCES panels/LinkStatusPanelTest.cpp pages/StatisticsPageTest.cpp panels/AuthLogPanelTest.cpp
          diagnostics/DiagnosticDlgTest.cpp panels/StatusHost.cpp ${LUMIO_RESOURCES}
  LIBS scripted_nivex)
target_include_directories(lumio_status_window_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources
  ${CMAKE_CURRENT_SOURCE_DIR}/panels)
target_link_libraries(lumio_status_window_tests PRIVATE test_support)
target_include_directories(lumio_status_window_tests PRIVATE ${CMAKE_SOURCE_DIR}/sim/sondix)
add_dependencies(lumio_status_window_tests Sondix)
add_custom_command(TARGET lumio_status_window_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} $<TARGET_FILE_DIR:lumio_status_window_tests>/Languages
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Sondix> $<TARGET_FILE_DIR:lumio_status_window_tests>)
