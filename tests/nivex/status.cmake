# Link status, rates, the site survey and the information elements.
add_library(fake_engine STATIC ${CMAKE_SOURCE_DIR}/tests/support/FakeDriverEngine.cpp)
target_include_directories(fake_engine PUBLIC ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(fake_engine PUBLIC nivex_core)

nivex_add_test(NAME nivex_httable_tests SOURCES engine/HTTableTest.cpp LIBS nivex_core)
nivex_add_test(NAME nivex_infoelement_tests SOURCES engine/InfoElementTest.cpp LIBS nivex_core)

# The engine's bodies against the table driver, and the exports over them
# in-process.
nivex_add_test(NAME nivex_linkstatus_tests
  SOURCES engine/LinkStatusTest.cpp ${CMAKE_SOURCE_DIR}/nivex/api/StatusExports.cpp
  LIBS fake_engine LOCK tcpip_interfaces)
nivex_add_test(NAME nivex_sitesurvey_tests
  SOURCES engine/SiteSurveyTest.cpp ${CMAKE_SOURCE_DIR}/nivex/api/ScanExports.cpp
  LIBS fake_engine)
