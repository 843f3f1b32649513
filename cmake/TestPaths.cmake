# Paths of the build that a test program reads at run time (the simulated
# world's file, a program it starts, a folder of sources):
#   nivex_test_paths(<target> NAME VALUE [NAME VALUE]...)
# Each NAME becomes a compile definition of the program that asks for the
# path, NAME=::testsupport::BuildPath("NAME") (tests/support/BuildPaths.h),
# and a source made for the program alone answers with VALUE (generator
# expressions allowed). The program's own sources then hold nothing of where
# the clone lies, so a clone elsewhere (a new checkout sharing the compiler
# cache) reuses their compiles: only the made source, a few lines without a
# header of weight, compiles again.
include_guard(GLOBAL)

function(nivex_test_paths target)
  set(args ${ARGN})
  set(cases)
  while(args)
    list(POP_FRONT args name value)
    if(NOT name MATCHES "^[A-Z][A-Z0-9_]*$" OR "${value}" STREQUAL "" OR value MATCHES "[\"\\\\]")
      message(FATAL_ERROR "nivex_test_paths(${target}): NAME VALUE pairs, a value without quotes or backslashes")
    endif()
    string(APPEND cases "    if (strcmp(name, \"${name}\") == 0) return \"${value}\";\n")
    target_compile_definitions(${target} PRIVATE "${name}=::testsupport::BuildPath(\"${name}\")")
  endwhile()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}.paths.cpp)
  file(GENERATE OUTPUT ${source} CONTENT
"// Where ${target} finds the files of its build (made by cmake/TestPaths.cmake).
#include <string.h>

namespace testsupport {

const char* BuildPath(const char* name)
{
${cases}    return \"\";
}

}  // namespace testsupport
")
  target_sources(${target} PRIVATE ${source})
  set_source_files_properties(${source} PROPERTIES GENERATED ON SKIP_PRECOMPILE_HEADERS ON
    SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
