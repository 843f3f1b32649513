# Lumio's main dialog in-process: its routing table as a table, and the
# dialog created over a scripted Nivex table, its pages and panels driven
# by the pages' messages.
nivex_add_test(NAME lumio_main_tests
  SOURCES main/MainRoutesTest.cpp survey/ScanEntryAtTest.cpp main/MainDialogTest.cpp main/MainLayoutTest.cpp ${LUMIO_RESOURCES}
  LIBS scripted_nivex)
target_include_directories(lumio_main_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources)
# The routing test reads Lumio's sources for the messages they send.
nivex_test_paths(lumio_main_tests LUMIO_SOURCE_UNIX_DIR "${CMAKE_SOURCE_DIR}/lumio")
add_custom_command(TARGET lumio_main_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} $<TARGET_FILE_DIR:lumio_main_tests>/Languages)
# The tab row's repaint is read back from the screen, which the windows of
# test programs running beside it would cover: that one test runs in a
# Wine session of its own, alone on its display.
# Fifty openings of the main dialog take two to three minutes under Wine:
# they run as a program of their own beside the rest (the same program, a
# filter each), started first, in a Wine session of their own, where their
# window server serves them alone (in the shared session, beside the other
# programs, they took about twice as long).
nivex_tests_of(main_tests lumio_main_tests)
if(main_tests)
  set(paint MainDialog.TabsAreRepaintedAfterTheRowScrolls)
  set(openings MainDialog.OpeningAndClosingFiftyTimesHoldsNothingMore)
  set(layout MainDialogLayout.*:MainLayoutRows.*)
  set_tests_properties(${main_tests} PROPERTIES
    ENVIRONMENT "GTEST_FILTER=-${paint}:${openings}:${layout}")
  # The layout's walks over every page and panel, as a program of their own
  # beside the rest.
  nivex_register_test(lumio_main_layout_tests $<TARGET_FILE:lumio_main_tests>)
  set_tests_properties(lumio_main_layout_tests${NIVEX_TEST_SUFFIX} PROPERTIES
    ENVIRONMENT "GTEST_FILTER=${layout}")
  nivex_register_test(lumio_main_tab_paint_tests $<TARGET_FILE:lumio_main_tests> OWN_SESSION)
  set_tests_properties(lumio_main_tab_paint_tests${NIVEX_TEST_SUFFIX} PROPERTIES
    ENVIRONMENT "GTEST_FILTER=${paint}")
  nivex_register_test(lumio_main_openings_tests $<TARGET_FILE:lumio_main_tests> OWN_SESSION)
  set_tests_properties(lumio_main_openings_tests${NIVEX_TEST_SUFFIX} PROPERTIES
    ENVIRONMENT "GTEST_FILTER=${openings}" TIMEOUT 600 COST 1000)
endif()
