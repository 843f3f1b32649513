# How the test programs are built; included by tests/CMakeLists.txt, so that
# what is made here compiles with the tests' definitions.
#
# The headers that nearly every test source includes (the Windows API and
# its common controls, GoogleTest, the standard strings and containers) cost most of a test
# source's compile time. They are parsed once per tree into one precompiled
# header, which every test program of nivex_add_test reuses; a program added
# tomorrow gets it too.
#
# The product's own sources never see it, so the shipped tree still compiles
# every product source with only what it includes itself. NIVEX_TEST_PCH=OFF
# builds the test programs without it, for a look at a test source that
# forgot an include of its own.
#
# winsock2.h comes before windows.h, as the sources that use sockets include
# them. A source compiled with other definitions than the header was made
# with fails (-Winvalid-pch with -Werror) instead of silently going slow.
option(NIVEX_TEST_PCH "Test programs reuse one precompiled header per tree" ON)

# A test program of several test sources compiles them in batches of at most
# NIVEX_TEST_UNITY_BATCH: a batch is a source made in the build tree that
# includes its test sources one after another, so the precompiled header is
# loaded, and GoogleTest's templates and the shared inline code compiled, once
# per batch instead of once per source (the 64-bit test tree built from
# nothing takes a fifth less processor time). Only the test sources (those under tests/) go into batches; a
# product, simulation or benchmark source that a test program compiles again
# stays on its own, as do made sources and resource scripts.
#
# A batch includes its sources by their path relative to itself, and the build
# tree lies inside the clone, so a batch reads the same in every clone and a
# clone elsewhere reuses its cached compile (CMake's own unity build writes
# absolute paths, which the compiler cache hashes with the file). A batch is
# written only when its text changes: an unchanged configure rebuilds nothing.
#
# NIVEX_TEST_UNITY=OFF compiles each test source alone: for a test source
# that forgot an include of its own, which a batch can hide behind the source
# before it. The sources of one program keep their helpers' names apart (an
# anonymous namespace is one per batch, not one per source).
option(NIVEX_TEST_UNITY "Test programs compile their test sources in batches" ON)
set(NIVEX_TEST_UNITY_BATCH 8 CACHE STRING "Most test sources in one batch of a test program")
include(${CMAKE_CURRENT_LIST_DIR}/PchChecksum.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TestPaths.cmake)

if(NIVEX_TEST_PCH)
  add_library(nivex_test_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/TestPch.cpp)
  target_link_libraries(nivex_test_pch PRIVATE GTest::gtest)
  target_precompile_headers(nivex_test_pch PRIVATE
    "$<$<COMPILE_LANGUAGE:CXX>:<winsock2.h$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<windows.h$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<commctrl.h$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<gtest/gtest.h$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<string$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<vector$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<memory$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<functional$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<deque$<ANGLE-R>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<map$<ANGLE-R>>")
  nivex_pch_checksum(nivex_test_pch)
endif()

# Lumio's resource script, compiled once for every test program that names
# it among its sources (the program's dialogs come from its templates).
set_source_files_properties(${LUMIO_RESOURCES} PROPERTIES OBJECT_DEPENDS "${LUMIO_RESOURCE_PARTS}")
add_library(lumio_test_resources OBJECT ${LUMIO_RESOURCES})
target_include_directories(lumio_test_resources PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources
  $<TARGET_PROPERTY:lumio_core,INTERFACE_INCLUDE_DIRECTORIES>)

# The sources of a test program as nivex_add_test compiles them: Lumio's
# resource script is left to lumio_test_resources, and with NIVEX_TEST_UNITY
# the test sources go into batches (nivex_test_batches).
function(nivex_test_sources out target)
  set(sources ${ARGN})
  list(REMOVE_ITEM sources ${LUMIO_RESOURCES})
  set(given)
  foreach(source IN LISTS sources)
    get_filename_component(path ${source} ABSOLUTE)
    list(APPEND given ${path})
  endforeach()
  set_property(GLOBAL PROPERTY NIVEX_TEST_GIVEN_${target} ${given})
  set_property(GLOBAL PROPERTY NIVEX_TEST_BATCHES_${target})
  if(NIVEX_TEST_UNITY)
    nivex_test_batches(sources ${target} ${sources})
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Writes a file only when its text changes, so that what depends on it is not
# rebuilt after a configure that changed nothing.
function(nivex_write_if_changed file content)
  if(EXISTS ${file})
    file(READ ${file} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${file} "${content}")
endfunction()

# Replaces a program's test sources in <out> by the batches that compile them:
# as few batches as NIVEX_TEST_UNITY_BATCH allows, of even size, each made in
# <binary dir>/<target>.batches/ and including its sources by their path
# relative to it. A program with one test source keeps it as it is.
function(nivex_test_batches out target)
  if(NOT NIVEX_TEST_UNITY_BATCH MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "NIVEX_TEST_UNITY_BATCH is a number of sources, not \"${NIVEX_TEST_UNITY_BATCH}\"")
  endif()
  set(kept)
  set(tests)
  foreach(source IN LISTS ARGN)
    get_filename_component(path ${source} ABSOLUTE)
    set(tests_dir ${CMAKE_SOURCE_DIR}/tests)
    cmake_path(IS_PREFIX tests_dir "${path}" NORMALIZE in_tests)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${path}" NORMALIZE in_build)
    if(in_tests AND NOT in_build AND path MATCHES "\\.(cpp|cc|cxx)$")
      list(APPEND tests ${path})
    else()
      list(APPEND kept ${source})
    endif()
  endforeach()
  list(LENGTH tests count)
  if(count LESS 2)
    set(${out} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}.batches)
  math(EXPR batches "(${count} + ${NIVEX_TEST_UNITY_BATCH} - 1) / ${NIVEX_TEST_UNITY_BATCH}")
  set(made)
  foreach(batch RANGE 1 ${batches})
    # The sources first to last of the list: sizes differ by one at most.
    math(EXPR first "(${batch} - 1) * ${count} / ${batches}")
    math(EXPR last "${batch} * ${count} / ${batches} - 1")
    set(file ${dir}/batch${batch}.cpp)
    set(content "// Test sources of ${target} compiled as one (made by cmake/TestBuild.cmake).\n")
    foreach(index RANGE ${first} ${last})
      list(GET tests ${index} path)
      file(RELATIVE_PATH relative ${dir} ${path})
      string(APPEND content "#include \"${relative}\"\n")
    endforeach()
    nivex_write_if_changed(${file} "${content}")
    list(APPEND made ${file})
  endforeach()
  # A batch that a smaller list no longer needs goes.
  file(GLOB old ${dir}/*)
  list(REMOVE_ITEM old ${made})
  if(old)
    file(REMOVE ${old})
  endif()
  # A fixture in an anonymous namespace is the base of its tests' classes;
  # in a batch its source is no longer the main file, which GCC reports.
  set_source_files_properties(${made} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
  set_property(GLOBAL PROPERTY NIVEX_TEST_BATCHES_${target} ${made})
  set(${out} ${kept} ${made} PARENT_SCOPE)
endfunction()

# The sources a test program compiles, each by itself (its batches undone),
# as absolute paths in the order given: for a program made of other
# programs' sources.
function(nivex_test_program_sources out target)
  get_property(result GLOBAL PROPERTY NIVEX_TEST_GIVEN_${target})
  get_property(batches GLOBAL PROPERTY NIVEX_TEST_BATCHES_${target})
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(NOT IS_ABSOLUTE ${source})
      set(source ${dir}/${source})
    endif()
    if(NOT source IN_LIST batches AND NOT source IN_LIST result)
      list(APPEND result ${source})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Called by nivex_add_test for each test program, with its sources as given.
function(nivex_test_build_settings target)
  if(NIVEX_TEST_PCH)
    target_precompile_headers(${target} REUSE_FROM nivex_test_pch)
    # Through the precompiled header, GCC 12 no longer takes the copies that
    # libstdc++ inlines from wchar.h (wmemcpy) for system-header code, and
    # reports its known false bounds for a wide string made from L"" (the
    # same sources compile clean without it). The product's sources keep
    # these warnings.
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overread -Wno-stringop-overflow)
  endif()
  # Where the test code compiles at its own optimisation (the 32-bit test
  # tree, nivex_test_code_flags), a product source that a test program
  # compiles again keeps the product's, and so its own headers: a precompiled
  # header keeps the options it was made with.
  if(NIVEX_TEST_CODE_OPT)
    foreach(source IN LISTS ARGN)
      get_filename_component(path ${source} ABSOLUTE)
      if(path MATCHES "^${CMAKE_SOURCE_DIR}/(nivex|lumio|ostra|platform)/.*\\.(c|cpp)$")
        set_source_files_properties(${source} PROPERTIES SKIP_PRECOMPILE_HEADERS ON
          COMPILE_OPTIONS "$<$<CONFIG:Release>:${NIVEX_PRODUCT_RELEASE_OPT}>")
      endif()
    endforeach()
  endif()
  if(${LUMIO_RESOURCES} IN_LIST ARGN)
    target_link_libraries(${target} PRIVATE lumio_test_resources)
  endif()
endfunction()
