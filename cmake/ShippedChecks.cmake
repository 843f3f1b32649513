# Checks of the shipped binaries, run by the 32-bit build after it links them:
# every executable and DLL built from the product folders (nivex, lumio,
# ostra) imports nothing Windows XP SP3 lacks and needs no MinGW runtime DLL
# (CheckImports.cmake, against cmake/xp-imports.txt); Nivex.dll exports by
# plain names exactly the prototypes of nivex/include/Nivex.h, with their
# __stdcall argument sizes (CheckExports.cmake).
if(NOT CMAKE_SIZEOF_VOID_P EQUAL 4 OR NIVEX_TESTS)
  return()  # the 64-bit tree, or the 32-bit tree of the test programs (posix threads)
endif()
set(NIVEX_PRODUCT_FOLDERS nivex lumio ostra)

include(${CMAKE_CURRENT_LIST_DIR}/TargetsBelow.cmake)
# The executables and DLLs of a folder and of every folder below it.
function(nivex_folder_binaries dir out)
  nivex_targets_below(${dir} targets)
  set(found)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "EXECUTABLE" OR type STREQUAL "SHARED_LIBRARY")
      list(APPEND found ${t})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

set(stamps)
foreach(folder IN LISTS NIVEX_PRODUCT_FOLDERS)
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${folder}/CMakeLists.txt)
    continue()
  endif()
  nivex_folder_binaries(${CMAKE_SOURCE_DIR}/${folder} binaries)
  foreach(t IN LISTS binaries)
    set(stamp ${CMAKE_BINARY_DIR}/shipped-checks/${t}.imports)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DBINARY=$<TARGET_FILE:${t}>
              -DALLOWED=${CMAKE_SOURCE_DIR}/cmake/xp-imports.txt -P ${CMAKE_SOURCE_DIR}/cmake/CheckImports.cmake
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${t} $<TARGET_FILE:${t}> ${CMAKE_SOURCE_DIR}/cmake/xp-imports.txt
              ${CMAKE_SOURCE_DIR}/cmake/CheckImports.cmake
      COMMENT "Checking the imports of ${t} against Windows XP SP3"
      VERBATIM)
    list(APPEND stamps ${stamp})
  endforeach()
endforeach()

# A client of Nivex.h: one reference to every prototype, compiled for
# 32 bits; its undefined symbols are the decorated names clients link to.
set(header ${CMAKE_SOURCE_DIR}/nivex/include/Nivex.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
file(READ ${header} text)
string(REGEX MATCHALL "NIVR_CALL[ \t\r\n]+NIVR_[A-Za-z0-9_]+[ \t\r\n]*\\(" protos "${text}")
set(refs)
foreach(p IN LISTS protos)
  string(REGEX MATCH "NIVR_[A-Za-z0-9_]+[ \t\r\n]*\\($" name "${p}")
  string(REGEX REPLACE "[ \t\r\n(]" "" name "${name}")
  string(APPEND refs "    reinterpret_cast<void*>(&${name}),\n")
endforeach()
set(client ${CMAKE_BINARY_DIR}/shipped-checks/NivexClient.cpp)
file(CONFIGURE OUTPUT ${client} CONTENT
"// Generated from nivex/include/Nivex.h: a reference to every export.\n#include \"Nivex.h\"\n\nvoid* nivex_client_references[] = {\n${refs}};\n")
add_library(nivex_client_names STATIC ${client})
target_link_libraries(nivex_client_names PRIVATE nivex_interface)
set_target_properties(nivex_client_names PROPERTIES EXCLUDE_FROM_ALL ON)

set(stamp ${CMAKE_BINARY_DIR}/shipped-checks/Nivex.exports)
add_custom_command(OUTPUT ${stamp}
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DNM=${CMAKE_NM} -DDLL=$<TARGET_FILE:Nivex>
          -DDEF=$<TARGET_FILE_DIR:Nivex>/Nivex.def -DCLIENT=$<TARGET_FILE:nivex_client_names>
          -P ${CMAKE_SOURCE_DIR}/cmake/CheckExports.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
  DEPENDS Nivex $<TARGET_FILE:Nivex> nivex_client_names $<TARGET_FILE:nivex_client_names>
          ${CMAKE_SOURCE_DIR}/cmake/CheckExports.cmake
  COMMENT "Checking Nivex.dll's exports against Nivex.h"
  VERBATIM)
list(APPEND stamps ${stamp})

add_custom_target(shipped_checks ALL DEPENDS ${stamps})
