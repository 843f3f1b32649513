# Profile export and import files: the INI text, the file's keys and their
# checks, and profiles through a file and back into the registry store.
nivex_add_test(NAME nivex_profile_file_tests
  SOURCES engine/profilefiles/IniTextTest.cpp engine/profilefiles/ProfileFileValuesTest.cpp
          engine/profilefiles/ProfileFilesTest.cpp ${CMAKE_SOURCE_DIR}/nivex/api/ProfileFileExports.cpp
  LIBS profile_test_support)
