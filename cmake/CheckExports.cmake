# cmake -DOBJDUMP=... -DNM=... -DDLL=... -DDEF=... -DCLIENT=... -P CheckExports.cmake
# Checks that Nivex.dll is a 32-bit Windows library whose NIVR_ exports carry
# plain names, and that its exports are exactly those the public header
# declares, with the same __stdcall argument sizes: DEF is the module
# definition the linker wrote (plain name = decorated name), CLIENT a library
# compiled from calls to every prototype of Nivex.h, whose undefined symbols
# are the decorated names a client links to (_NIVR_SetSSID@36).
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${DLL}")
endif()
if(NOT dump MATCHES "file format pei-i386")
  message(FATAL_ERROR "${DLL} is not a 32-bit Windows library")
endif()
string(REGEX MATCH "The Export Tables.*" exports "${dump}")
string(REGEX REPLACE "\nThe Function Table.*|\nPE File Base Relocations.*" "" exports "${exports}")
string(REGEX MATCHALL "NIVR_[A-Za-z0-9_@]+" names "${exports}")
list(REMOVE_DUPLICATES names)
list(LENGTH names count)
if(count EQUAL 0)
  message(FATAL_ERROR "no NIVR_ exports in ${DLL}")
endif()
foreach(name IN LISTS names)
  if(name MATCHES "@")
    message(FATAL_ERROR "decorated export ${name}")
  endif()
endforeach()

# What the library defines: "NIVR_X = NIVR_X@N" lines of the module definition.
file(STRINGS ${DEF} lines REGEX "NIVR_")
set(defined)
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*(NIVR_[A-Za-z0-9_]+) = (NIVR_[A-Za-z0-9_]+@[0-9]+)")
    list(APPEND defined ${CMAKE_MATCH_2})
  elseif(line MATCHES "^[ \t]*(NIVR_[A-Za-z0-9_]+)[ \t]")
    list(APPEND defined "${CMAKE_MATCH_1} (not __stdcall)")
  endif()
endforeach()

# What a client of Nivex.h links to.
execute_process(COMMAND ${NM} -u ${CLIENT} OUTPUT_VARIABLE undefined RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${CLIENT}")
endif()
string(REGEX MATCHALL "_NIVR_[A-Za-z0-9_]+(@[0-9]+)?" declared "${undefined}")
list(TRANSFORM declared REPLACE "^_" "")
list(REMOVE_DUPLICATES declared)

set(only_defined ${defined})
list(REMOVE_ITEM only_defined ${declared})
set(only_declared ${declared})
list(REMOVE_ITEM only_declared ${defined})
if(only_defined OR only_declared)
  list(JOIN only_defined "\n  " a)
  list(JOIN only_declared "\n  " b)
  message(FATAL_ERROR "Nivex.dll and nivex/include/Nivex.h disagree.\n"
    "Exported by the library, not as Nivex.h declares it:\n  ${a}\n"
    "Declared in Nivex.h, not exported so by the library:\n  ${b}")
endif()
list(LENGTH declared declared_count)
if(NOT declared_count EQUAL count)
  message(FATAL_ERROR "${count} NIVR_ exports, ${declared_count} declared in Nivex.h")
endif()
message(STATUS "Nivex.dll: ${count} plain NIVR_ exports, each as Nivex.h declares it")
