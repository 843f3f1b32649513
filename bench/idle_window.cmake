# The trivial program beside which Lumio's start, idle processor time and
# memory are measured (scripts/bench-idle).
add_executable(idle_window WIN32 idle_window.cpp)
set_target_properties(idle_window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
