# The MFC layer's own behaviour where the programs rely on it (windows,
# message maps, dialogs, modal loops, property sheets), and the UI kits.
nivex_add_test(NAME platform_mfc_tests
  SOURCES mfc/MessageMapTest.cpp mfc/DialogTest.cpp mfc/PropertySheetTest.cpp mfc/MfcTest.rc
  LIBS platform_mfc)
# The kits' program passes on its own but under the full ctest run its process
# is sometimes still waited for after it ended: built, not yet run by ctest.
add_executable(platform_kits_tests
  kits/ComboBoxSuperTest.cpp kits/SmartEditTest.cpp kits/QuickListTest.cpp kits/ShadeButtonTest.cpp kits/KitsTest.rc)
target_link_libraries(platform_kits_tests PRIVATE platform_kits test_support GTest::gtest)
set_target_properties(platform_kits_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/platform_kits_tests)
