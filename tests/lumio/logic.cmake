# The hidden window's decisions as plain functions: tray look and menus, the
# connect-request queue, link polling, authentication events and log, mode
# switching's command lines, scan merging, the editors' security menus; with
# the companion stand-ins.
nivex_add_test(NAME lumio_logic_tests
  SOURCES tray/TrayLookTest.cpp queue/ActionQueueTest.cpp linkpoll/LinkPollTest.cpp events/AuthEventsTest.cpp
          modeswitch/ModeSwitchTest.cpp survey/SurveyMergeTest.cpp pages/SecurityChoicesTest.cpp
          profiles/ProfileDraftTest.cpp profiles/EditorChecksTest.cpp
          profiles/KeyChecksTest.cpp profiles/AuthTabRulesTest.cpp
          profiles/ProfileRowsTest.cpp util/ListColumnsTest.cpp
          ${LUMIO_RESOURCES}
  LIBS lumio_core)
target_include_directories(lumio_logic_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources)
add_dependencies(lumio_logic_tests VdSwap Pickora)
add_custom_command(TARGET lumio_logic_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:VdSwap> $<TARGET_FILE:Pickora>
          $<TARGET_FILE_DIR:lumio_logic_tests>)
