# EAP-FAST PAC files: the pure checks and names, and the files, lists and
# registry values of the older-Windows engine.
nivex_add_test(NAME nivex_pac_tests
  SOURCES engine/pac/PacFileTest.cpp engine/pac/FastPacTest.cpp ${CMAKE_SOURCE_DIR}/nivex/api/PacExports.cpp
  LIBS profile_test_support)
