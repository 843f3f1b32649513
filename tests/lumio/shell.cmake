# Lumio's start-up pieces in-process: the binding of Nivex.dll, Lumio.ini,
# the language table, the base dialogs and the common dialogs.
nivex_add_test(NAME lumio_shell_tests
  SOURCES binding/BindingTest.cpp binding/PrototypeTest.cpp language/LanguageTableTest.cpp dialogs/DialogsTest.cpp ${LUMIO_RESOURCES}
  LIBS lumio_core)
target_include_directories(lumio_shell_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources)
add_custom_command(TARGET lumio_shell_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} $<TARGET_FILE_DIR:lumio_shell_tests>/Languages)
