# Station profiles in the registry, their numbers and PAC lists, against
# adapter keys of their own in the Wine prefix's registry.
add_library(profile_test_support STATIC ${CMAKE_CURRENT_SOURCE_DIR}/engine/profiles/ProfileTestSupport.cpp)
target_include_directories(profile_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/engine/profiles)
target_link_libraries(profile_test_support PUBLIC nivex_core fake_engine GTest::gtest)

nivex_add_test(NAME nivex_profile_store_tests
  SOURCES engine/profiles/StationProfileTest.cpp engine/profiles/ProfileIdTest.cpp engine/pac/PacListTest.cpp
  LIBS profile_test_support)

# The profile exports, run in the test program over the registry store.
nivex_add_test(NAME nivex_profile_exports_tests
  SOURCES api/ProfileExportsTest.cpp ${CMAKE_SOURCE_DIR}/nivex/api/ProfileExports.cpp
  LIBS profile_test_support)

# Saving profiles through the engine's registry writes and through the export.
nivex_add_test(NAME nivex_profile_save_tests
  SOURCES engine/profiles/StationProfileSaveTest.cpp api/ProfileExportsSaveTest.cpp
          ${CMAKE_SOURCE_DIR}/nivex/api/ProfileExports.cpp
  LIBS profile_test_support)
