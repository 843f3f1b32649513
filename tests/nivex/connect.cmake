# The station profile record and connecting on the driver path.
nivex_add_test(NAME nivex_connect_engine_tests
  SOURCES engine/profiles/ProfileTest.cpp engine/profiles/ProfileRegValuesTest.cpp engine/connect/WepKeyTest.cpp engine/connect/ConnectSequenceTest.cpp engine/connect/ConnectTest.cpp
  LIBS fake_engine)

# The connection exports, run in the test program over the fake driver.
nivex_add_test(NAME nivex_connect_exports_tests
  SOURCES api/ConnectExportsTest.cpp ${CMAKE_SOURCE_DIR}/nivex/api/ConnectExports.cpp
  LIBS fake_engine)

# Connecting through Nivex.dll against the simulated miniport (LOCK simworld).
nivex_add_test(NAME nivex_connect_sim_tests_xp SOURCES api/ConnectExportsSimTest.cpp LIBS nivex_interface
               WINVER winxp LOCK simworld)
nivex_add_test_variant(nivex_connect_sim_tests_xp nivex_connect_sim_tests_win7 WINVER win7 LOCK simworld)
add_dependencies(nivex_connect_sim_tests_xp nivexsim)

# What the engine writes and reads in the adapter key around a connect.
nivex_add_test(NAME nivex_connect_registry_tests
  SOURCES engine/connect/ConnectRegistryTest.cpp
  LIBS fake_engine LOCK simworld)
