# The identity prompt: its rules as tables, and the panel in-process in the
# main dialog over the scripted Nivex table (texts by method, refusals, the
# answer, and the waits ended by Cancel and by the windows going away).
nivex_add_test(NAME lumio_prompt_tests
  SOURCES eap/IdentityPromptTest.cpp panels/PromptPanelTest.cpp ${LUMIO_RESOURCES}
  LIBS scripted_nivex)
target_include_directories(lumio_prompt_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources)
add_custom_command(TARGET lumio_prompt_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} $<TARGET_FILE_DIR:lumio_prompt_tests>/Languages)
