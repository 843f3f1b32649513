# The link status panel's, statistics page's, logs' and diagnostics'
# decisions as plain functions, tested as tables.
nivex_add_test(NAME lumio_status_tests
  SOURCES status/LinkTextsTest.cpp status/ThroughputGraphTest.cpp status/StatisticsTextsTest.cpp
          status/LogLinesTest.cpp status/DiagnosticTextsTest.cpp
  LIBS lumio_core)
