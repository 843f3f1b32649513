# The 802.11n (Block Ack) page and its add and delete panels in-process in
# the main dialog over the scripted Nivex table, and the re-join with the
# same profile.
nivex_add_test(NAME lumio_feature_pages_tests
  SOURCES pages/BlockAckPageTest.cpp pages/AboutPageTest.cpp pages/WmmPageTest.cpp pages/AdvancePageTest.cpp util/WlanRejoinTest.cpp pages/CcxPageTest.cpp panels/ExtApPanelTest.cpp
  pages/ExtApPageTest.cpp ${LUMIO_RESOURCES}
  LIBS scripted_nivex)
target_include_directories(lumio_feature_pages_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources
  ${CMAKE_CURRENT_SOURCE_DIR}/pages)
add_custom_command(TARGET lumio_feature_pages_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} $<TARGET_FILE_DIR:lumio_feature_pages_tests>/Languages)
