# The counting stand-in for Nivex.dll (scripts/bench-idle): Nivex.dll in a
# folder of its own, to be put beside the real library renamed NivexCounted.dll.
add_library(nivex_call_counter SHARED nivexcalls/NivexCallCounter.cpp)
target_include_directories(nivex_call_counter PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/nivex/include)
set_target_properties(nivex_call_counter PROPERTIES OUTPUT_NAME Nivex PREFIX ""
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench/nivexcalls)
