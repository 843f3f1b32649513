# What Lumio's main dialog holds after 50 openings, over the scripted Nivex
# table of its tests.
add_executable(main_dialog_bench main_dialog_bench.cpp StackSampler.cpp
  ${LUMIO_RESOURCES})
target_include_directories(main_dialog_bench PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources)
target_link_libraries(main_dialog_bench PRIVATE scripted_nivex psapi)
set_target_properties(main_dialog_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
add_custom_command(TARGET main_dialog_bench POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} $<TARGET_FILE_DIR:main_dialog_bench>/Languages)
