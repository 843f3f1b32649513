# The profile list page and the profile editor in-process, inside the main
# dialog over the scripted Nivex table.
nivex_add_test(NAME lumio_profile_page_tests
  SOURCES pages/ProfilePageTest.cpp ${LUMIO_RESOURCES}
  LIBS scripted_nivex)
target_include_directories(lumio_profile_page_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources)
add_custom_command(TARGET lumio_profile_page_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} $<TARGET_FILE_DIR:lumio_profile_page_tests>/Languages)
# About two minutes alone; beside the whole suite under load, more than five.
nivex_tests_of(profile_page_tests lumio_profile_page_tests)
if(profile_page_tests)
  set_tests_properties(${profile_page_tests} PROPERTIES TIMEOUT 600)
endif()

# Texts that must read whole where their pages have the room, each measured
# at its window's font, in the main dialog in-process over the scripted
# Nivex table: as Windows XP and as Windows 7.
nivex_add_test(NAME lumio_text_room_tests_xp
  SOURCES pages/TextRoomTest.cpp ${LUMIO_RESOURCES}
  LIBS scripted_nivex WINVER winxp)
target_include_directories(lumio_text_room_tests_xp PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources)
nivex_add_test_variant(lumio_text_room_tests_xp lumio_text_room_tests_win7 WINVER win7)
foreach(t lumio_text_room_tests_xp lumio_text_room_tests_win7)
  add_custom_command(TARGET ${t} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} ${CMAKE_BINARY_DIR}/tests/${t}/Languages)
endforeach()
