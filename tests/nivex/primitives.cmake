# Shared primitives: the hexadecimal codec, secrets, the export guard, the
# size-checked driver query and the identifier list.
nivex_add_test(NAME nivex_codec_tests SOURCES common/HexTest.cpp common/SecretTest.cpp LIBS nivex_core)
nivex_add_test(NAME nivex_guard_tests SOURCES api/GuardTest.cpp LIBS nivex_core)
nivex_add_test(NAME nivex_query_checked_tests SOURCES engine/driver/QueryCheckedTest.cpp LIBS fake_engine)
