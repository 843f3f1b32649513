# The 802.11n (Block Ack) page and its add and delete panels in-process in
# the main dialog over the scripted Nivex table, and the re-join with the
# same profile.
nivex_add_test(NAME lumio_feature_pages_tests
  SOURCES featurepages/BlockAckPageTest.cpp featurepages/AboutPageTest.cpp featurepages/WmmPageTest.cpp featurepages/AdvancePageTest.cpp featurepages/WlanRejoinTest.cpp featurepages/CcxPageTest.cpp featurepages/ExtApPanelTest.cpp
  featurepages/ExtApPageTest.cpp ${LUMIO_RESOURCES}
  LIBS scripted_nivex)
target_include_directories(lumio_feature_pages_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources)
add_custom_command(TARGET lumio_feature_pages_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} $<TARGET_FILE_DIR:lumio_feature_pages_tests>/Languages)
