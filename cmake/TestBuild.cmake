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

# A test program of several sources compiles them as one (CMake's unity
# build, in batches of NIVEX_TEST_UNITY_BATCH): the precompiled header is
# loaded, and GoogleTest's templates and the shared inline code compiled,
# once per batch instead of once per source. A product source that a test
# program compiles again stays on its own. NIVEX_TEST_UNITY=OFF compiles each
# test source alone (for a test source that forgot an include of its own, or
# a helper whose name another source of its program also uses).
option(NIVEX_TEST_UNITY "Test programs compile their sources in batches" OFF)
set(NIVEX_TEST_UNITY_BATCH 8 CACHE STRING "Sources per batch of a test program's unity build")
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
# resource script is left to lumio_test_resources.
function(nivex_test_sources out)
  set(sources ${ARGN})
  list(REMOVE_ITEM sources ${LUMIO_RESOURCES})
  set(${out} ${sources} PARENT_SCOPE)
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
  if(NIVEX_TEST_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${NIVEX_TEST_UNITY_BATCH})
    # A fixture in an anonymous namespace is the base of its tests' classes;
    # in a batch its source is no longer the main file, which GCC reports.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    foreach(source IN LISTS ARGN)
      get_filename_component(path ${source} ABSOLUTE)
      if(path MATCHES "^${CMAKE_SOURCE_DIR}/(nivex|lumio|ostra|platform|sim|bench)/")
        set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
  if(${LUMIO_RESOURCES} IN_LIST ARGN)
    target_link_libraries(${target} PRIVATE lumio_test_resources)
  endif()
endfunction()
