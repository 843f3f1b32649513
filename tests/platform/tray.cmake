# The notification-area icon: the records it hands to the shell, the
# shell's own answer to them, and the sweep of dead icons.
nivex_add_test(NAME platform_tray_tests
  SOURCES tray/TrayIconTest.cpp tray/TraySweepTest.cpp tray/TrayTest.rc
  LIBS platform_tray)
target_include_directories(platform_tray_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources)
