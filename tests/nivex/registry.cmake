# Registry access, the registry service and its stand-in, the pass-phrase
# hash and the password scrambler. The stand-in service (sim/regservice)
# runs in the prefix for the whole session; tests that reach it or write the
# registry keys it serves hold the regservice lock.
nivex_add_test(NAME nivex_passwordhash_tests SOURCES common/PasswordHashTest.cpp LIBS nivex_core)
nivex_add_test(NAME nivex_scrambler_tests SOURCES common/ScramblerTest.cpp LIBS nivex_core)

nivex_add_test(NAME nivex_regproxy_tests SOURCES common/RegProxyTest.cpp LIBS nivex_core LOCK regservice)
add_dependencies(nivex_regproxy_tests RegService)
nivex_add_test(NAME nivex_adapterkey_tests SOURCES common/AdapterKeyTest.cpp LIBS nivex_core)
nivex_add_test(NAME nivex_regaccess_tests SOURCES common/RegAccessTest.cpp LIBS nivex_core LOCK regservice)

# The stand-in service's checking as functions, and the running service.
# Every NIVR_AdapterSelect points the editor's last key at the adapter, so the
# tests that read that key back also hold the locks of the tests that select
# adapters (simworld, processor_architecture, regservice).
nivex_add_test(NAME nivex_regservice_tests SOURCES common/RegServiceTest.cpp LIBS nivex_core regservice_check
               LOCK regservice simworld processor_architecture)
add_dependencies(nivex_regservice_tests RegService)

# The registry editor's last key (the user's HKCU value, kept and put back).
nivex_add_test(NAME nivex_regeditjump_tests SOURCES common/RegeditJumpTest.cpp LIBS nivex_core
               LOCK regservice simworld processor_architecture)

# The registry exports, loaded as Lumio loads them.
nivex_add_test(NAME nivex_registry_exports_tests SOURCES common/RegistryExportsTest.cpp LIBS nivex_interface
               LOCK regservice)

# The registry service's interface on the wire, taken by a server of the
# test's own, and the catching of the exceptions its stub raises.
nivex_add_test(NAME nivex_regservice_wire_tests SOURCES common/RegServiceWireTest.cpp LIBS nivex_core)
nivex_add_test(NAME nivex_sehcatch_tests SOURCES common/SehCatchTest.cpp LIBS nivex_core)
