# Shared primitives: the hexadecimal codec, secrets, the export guard, the
# size-checked driver query and the identifier list.
nivex_add_test(NAME nivex_codec_tests SOURCES common/HexTest.cpp common/SecretTest.cpp LIBS nivex_core)
nivex_add_test(NAME nivex_guard_tests SOURCES api/GuardTest.cpp LIBS nivex_core)
nivex_add_test(NAME nivex_query_checked_tests SOURCES engine/driver/QueryCheckedTest.cpp LIBS fake_engine)

# Rules about the library's own code, read from its sources: every export
# inside the shield; threads and timer callbacks started in one place only;
# the engine read in the frame only.
nivex_add_test(NAME nivex_source_rules_tests
  SOURCES source/SourceTree.cpp source/ExportShieldTest.cpp source/ThreadStartsTest.cpp source/EngineReadsTest.cpp)
nivex_test_paths(nivex_source_rules_tests NIVEX_SOURCE_DIR "Z:${CMAKE_SOURCE_DIR}/nivex"
  PLATFORM_SOURCE_DIR "Z:${CMAKE_SOURCE_DIR}/platform")
