# Driver object-identifier access and adapter enumeration, against the
# simulated miniport and the simulated machine (LOCK simworld).
nivex_add_test(NAME nivex_adapter_logic_tests SOURCES engine/driver/AdapterLogicTest.cpp LIBS nivex_core)

nivex_add_test(NAME nivex_oid_access_tests_xp SOURCES engine/driver/OidAccessTest.cpp LIBS nivex_core
               WINVER winxp LOCK simworld)
nivex_add_test_variant(nivex_oid_access_tests_xp nivex_oid_access_tests_win7 WINVER win7 LOCK simworld)

nivex_add_test(NAME nivex_oid_exports_tests_xp SOURCES engine/driver/OidExportsTest.cpp LIBS nivex_interface
               WINVER winxp LOCK simworld)
nivex_add_test_variant(nivex_oid_exports_tests_xp nivex_oid_exports_tests_win7 WINVER win7 LOCK simworld)

nivex_add_test(NAME nivex_adapter_enum_tests_win7 SOURCES engine/driver/AdapterEnumTest.cpp LIBS nivex_interface
               WINVER win7 LOCK simworld)
nivex_add_test_variant(nivex_adapter_enum_tests_win7 nivex_adapter_enum_tests_xp WINVER winxp LOCK simworld)
foreach(t nivex_adapter_enum_tests_win7 nivex_oid_access_tests_xp nivex_oid_exports_tests_xp)
  add_dependencies(${t} nivexsim DevCon DevCon64)
endforeach()
