# The WPS page and its credential panel in-process, inside the main dialog
# over the scripted Nivex table, driven by their controls.
nivex_add_test(NAME lumio_wps_page_tests
  SOURCES wps/WpsPageTest.cpp wps/WpsPanelTest.cpp ${LUMIO_RESOURCES}
  LIBS scripted_nivex)
target_include_directories(lumio_wps_page_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources ${CMAKE_CURRENT_SOURCE_DIR}/survey)
add_custom_command(TARGET lumio_wps_page_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} $<TARGET_FILE_DIR:lumio_wps_page_tests>/Languages)
