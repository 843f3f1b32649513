# Link status, rates, the site survey and the information elements.
nivex_add_test(NAME nivex_httable_tests SOURCES engine/status/HTTableTest.cpp LIBS nivex_core)
nivex_add_test(NAME nivex_infoelement_tests SOURCES engine/survey/InfoElementTest.cpp LIBS nivex_core)

# The engine's bodies against the table driver, and the exports over them
# in-process.
nivex_add_test(NAME nivex_linkstatus_math_tests SOURCES engine/status/LinkStatusMathTest.cpp LIBS nivex_core)
nivex_add_test(NAME nivex_linkstatus_tests
  SOURCES engine/status/LinkStatusTest.cpp ${CMAKE_SOURCE_DIR}/nivex/api/StatusExports.cpp
  LIBS fake_engine LOCK tcpip_interfaces)
nivex_add_test(NAME nivex_sitesurvey_tests
  SOURCES engine/survey/SiteSurveyTest.cpp ${CMAKE_SOURCE_DIR}/nivex/api/ScanExports.cpp
  LIBS fake_engine)
# Its scan-done timers wait five seconds and more: it holds no lock, and
# starts first (a high cost) so that the waits overlap everything else.
set_tests_properties(nivex_sitesurvey_tests${NIVEX_TEST_SUFFIX} PROPERTIES COST 1000)

# The benchmarks (scripts/bench) build with the tests: they use the same
# simulated world.
if(NOT TARGET site_survey_bench)
  add_subdirectory(${CMAKE_SOURCE_DIR}/bench ${CMAKE_BINARY_DIR}/bench)
endif()

# The status and scan exports through Nivex.dll against the simulated adapter.
nivex_add_test(NAME nivex_linkstatus_sim_tests_xp SOURCES engine/status/LinkStatusSimTest.cpp LIBS nivex_interface
               WINVER winxp LOCK simworld)
nivex_add_test_variant(nivex_linkstatus_sim_tests_xp nivex_linkstatus_sim_tests_win7 WINVER win7 LOCK simworld)
nivex_add_test(NAME nivex_sitesurvey_sim_tests_xp
               SOURCES engine/survey/SiteSurveySimTest.cpp ${CMAKE_SOURCE_DIR}/bench/ScanListBuilder.cpp
               LIBS nivex_interface nivex_sim_air WINVER winxp LOCK simworld)
target_include_directories(nivex_sitesurvey_sim_tests_xp PRIVATE ${CMAKE_SOURCE_DIR}/bench)
nivex_add_test_variant(nivex_sitesurvey_sim_tests_xp nivex_sitesurvey_sim_tests_win7 WINVER win7 LOCK simworld)
foreach(t nivex_linkstatus_sim_tests_xp nivex_sitesurvey_sim_tests_xp)
  add_dependencies(${t} nivexsim)
  if(TARGET nivexsim_driver)  # the 64-bit tree; the 32-bit tests use the session's driver
    add_dependencies(${t} nivexsim_driver)
  endif()
endforeach()
