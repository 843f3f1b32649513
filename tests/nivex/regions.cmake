# Country regions and channel plans: the pure tables.
nivex_add_test(NAME nivex_channel_plan_tests SOURCES engine/regions/ChannelPlanTest.cpp LIBS nivex_core)

# Through Nivex.dll against the simulated miniport (LOCK simworld).
nivex_add_test(NAME nivex_region_sim_tests_xp SOURCES api/RegionExportsSimTest.cpp LIBS nivex_interface
               WINVER winxp LOCK simworld)
nivex_add_test_variant(nivex_region_sim_tests_xp nivex_region_sim_tests_win7 WINVER win7 LOCK simworld)
add_dependencies(nivex_region_sim_tests_xp nivexsim)

# The engine's region reads over the fake driver, short answers included.
nivex_add_test(NAME nivex_region_answers_tests SOURCES engine/regions/RegionAnswersTest.cpp LIBS fake_engine)
