# The status query against its bare driver round trips.
add_executable(status_bench status_bench.cpp)
target_link_libraries(status_bench PRIVATE nivex_interface test_support)
set_target_properties(status_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
add_dependencies(status_bench bench_nivex_dll)
