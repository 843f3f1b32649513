# The product's sources in the test trees (the 64-bit one and the 32-bit one
# with tests): included by the top CMakeLists.txt after the product's folders.
#
# Nearly every product source includes the Windows API and the standard
# strings and containers; parsing them is most of a product source's compile
# time (the 64-bit windows.h alone pulls in every intrinsics header). In the
# test trees each larger product target gets one precompiled header of them,
# made with the target's own definitions and options, so that every source of
# the target starts from it.
#
# The shipped tree (NIVEX_TESTS=OFF) never gets one: there every product
# source still compiles with only what it includes itself, so a missing
# include fails that build. NIVEX_PRODUCT_PCH=OFF builds the test trees'
# product sources without it too.
option(NIVEX_PRODUCT_PCH "Product targets of the test trees use a precompiled header" ON)
include(${CMAKE_CURRENT_LIST_DIR}/PchChecksum.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TargetsBelow.cmake)

# A target with fewer C++ sources than this gains less than its header costs.
set(NIVEX_PRODUCT_PCH_MIN_SOURCES 4)


function(nivex_product_pch)
  if(NOT NIVEX_TESTS OR NOT NIVEX_PRODUCT_PCH)
    return()
  endif()
  set(all)
  foreach(dir ${ARGN})
    nivex_targets_below(${CMAKE_SOURCE_DIR}/${dir} targets)
    list(APPEND all ${targets})
  endforeach()
  foreach(target IN LISTS all)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    # Code built without the C library's headers (the simulated miniport) keeps its own.
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(options AND "-ffreestanding" IN_LIST options)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(count LESS NIVEX_PRODUCT_PCH_MIN_SOURCES)
      continue()
    endif()
    # winsock2.h before windows.h, as the sources that use sockets include them.
    target_precompile_headers(${target} PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX>:<winsock2.h$<ANGLE-R>>"
      "$<$<COMPILE_LANGUAGE:CXX>:<windows.h$<ANGLE-R>>"
      "$<$<COMPILE_LANGUAGE:CXX>:<commctrl.h$<ANGLE-R>>")
    nivex_pch_checksum(${target})
  endforeach()
endfunction()
