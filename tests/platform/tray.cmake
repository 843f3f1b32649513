# The notification-area icon: the records it hands to the shell, and the
# shell's own answer to them.
nivex_add_test(NAME platform_tray_tests
  SOURCES tray/TrayIconTest.cpp tray/TrayTest.rc
  LIBS platform_tray)
target_include_directories(platform_tray_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources)
