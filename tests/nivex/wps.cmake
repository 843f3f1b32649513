# WPS on the driver path: the pure record rules.
nivex_add_test(NAME nivex_wps_records_tests SOURCES engine/wps/WpsRecordsTest.cpp LIBS nivex_core)

# WPS end to end through Nivex.dll against the simulated miniport (LOCK simworld).
nivex_add_test(NAME nivex_wps_e2e_tests_xp SOURCES api/WpsEndToEndTest.cpp LIBS nivex_interface nivex_sim_harness
               WINVER winxp LOCK simworld)
nivex_add_test_variant(nivex_wps_e2e_tests_xp nivex_wps_e2e_tests_win7 WINVER win7 LOCK simworld)
add_dependencies(nivex_wps_e2e_tests_xp nivexsim)

# The stored WPS result over the fake driver, short answers included.
nivex_add_test(NAME nivex_wps_store_tests SOURCES engine/wps/WpsStoreTest.cpp LIBS fake_engine)
