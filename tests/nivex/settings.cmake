# The adapter's settings: rate sets, wireless-mode fitting and the advanced
# configuration, WMM, the access-point defaults, and their exports run
# in-process over the fake driver. Each program keeps its own adapter
# subkey; those that touch the TCP/IP parameters hold their lock.
nivex_add_test(NAME nivex_ratesets_tests SOURCES engine/settings/RateSetsTest.cpp LIBS nivex_core)

nivex_add_test(NAME nivex_advance_settings_tests SOURCES engine/settings/AdvanceSettingsTest.cpp
  LIBS fake_engine LOCK tcpip_parameters)
nivex_add_test(NAME nivex_wmm_settings_tests SOURCES engine/settings/WmmSettingsTest.cpp LIBS fake_engine)
nivex_add_test(NAME nivex_ap_defaults_tests SOURCES engine/settings/ApDefaultsTest.cpp LIBS fake_engine)
nivex_add_test(NAME nivex_settings_exports_tests
  SOURCES engine/settings/AdvanceSettingsExportsTest.cpp ${CMAKE_SOURCE_DIR}/nivex/api/ConfigExports.cpp
          ${CMAKE_SOURCE_DIR}/nivex/api/WmmExports.cpp
  LIBS fake_engine LOCK tcpip_parameters)

# Through Nivex.dll against the simulated miniport (LOCK simworld).
nivex_add_test(NAME nivex_settings_sim_tests_xp SOURCES engine/settings/AdvanceSettingsSimTest.cpp LIBS nivex_interface
               WINVER winxp LOCK simworld)
nivex_add_test_variant(nivex_settings_sim_tests_xp nivex_settings_sim_tests_win7 WINVER win7 LOCK simworld)
add_dependencies(nivex_settings_sim_tests_xp nivexsim)
