# The WPS page and its credential panel in-process, inside the main dialog
# over the scripted Nivex table, driven by their controls: a program each,
# as every test opens the main dialog anew.
foreach(part page panel)
  if(part STREQUAL page)
    set(source pages/WpsPageTest.cpp)
  else()
    set(source panels/WpsPanelTest.cpp)
  endif()
  nivex_add_test(NAME lumio_wps_${part}_tests
    SOURCES ${source} ${LUMIO_RESOURCES}
    LIBS scripted_nivex)
  target_include_directories(lumio_wps_${part}_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources
    ${CMAKE_CURRENT_SOURCE_DIR}/survey ${CMAKE_CURRENT_SOURCE_DIR}/pages)
  add_custom_command(TARGET lumio_wps_${part}_tests POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} $<TARGET_FILE_DIR:lumio_wps_${part}_tests>/Languages)
endforeach()
