# End to end through Nivex.dll and the simulated miniport (LOCK simworld):
# connecting for real on the plain engine, and the catalogue of exports read
# back from the driver's request log.
nivex_add_test(NAME nivex_connect_e2e_tests_xp SOURCES api/ConnectEndToEndTest.cpp LIBS nivex_interface
               WINVER winxp LOCK simworld)
nivex_add_test_variant(nivex_connect_e2e_tests_xp nivex_connect_e2e_tests_win7 WINVER win7 LOCK simworld)
add_dependencies(nivex_connect_e2e_tests_xp nivexsim)

nivex_add_test(NAME nivex_export_catalogue_tests_xp SOURCES api/ExportCatalogueTest.cpp LIBS nivex_interface
               WINVER winxp LOCK simworld)
nivex_add_test_variant(nivex_export_catalogue_tests_xp nivex_export_catalogue_tests_win7 WINVER win7 LOCK simworld)
add_dependencies(nivex_export_catalogue_tests_xp nivexsim)
