# RPC stubs from an interface definition, as MIDL makes them on Windows:
#
#   nivex_rpc_stubs(<target> <file.idl> CLIENT|SERVER...)
#
# widl (from mingw-w64-tools) compiles the interface for the target's width
# into <name>.h and the interpreted client stub (<name>_c.c), server stub
# (<name>_s.c) or both, in a folder of the target's own; the stubs join the
# target and that folder its include path. The client's names take the
# prefix <name>Client_ (its stubs <name>Client_<operation>, its interface
# <name>Client_<name>_v<major>_<minor>_c_ifspec), the server's <name>Server_
# (its manager routines and interface), so that one program may hold both.
include_guard(GLOBAL)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(NIVEX_WIDL_WIDTH --win64)
  set(NIVEX_WIDL_TRIPLE x86_64-w64-mingw32)
else()
  set(NIVEX_WIDL_WIDTH --win32)
  set(NIVEX_WIDL_TRIPLE i686-w64-mingw32)
endif()
find_program(NIVEX_WIDL NAMES ${NIVEX_WIDL_TRIPLE}-widl widl REQUIRED)

function(nivex_rpc_stubs target idl)
  get_filename_component(idl ${idl} ABSOLUTE)
  get_filename_component(name ${idl} NAME_WE)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}-rpc)
  set(stubs)
  set(make)
  foreach(side IN LISTS ARGN)
    if(side STREQUAL "CLIENT")
      list(APPEND stubs ${dir}/${name}_c.c)
      list(APPEND make -c -C ${name}_c.c)
    elseif(side STREQUAL "SERVER")
      list(APPEND stubs ${dir}/${name}_s.c)
      list(APPEND make -s -S ${name}_s.c)
    else()
      message(FATAL_ERROR "nivex_rpc_stubs: CLIENT or SERVER, not ${side}")
    endif()
  endforeach()
  if(NOT stubs)
    message(FATAL_ERROR "nivex_rpc_stubs: CLIENT, SERVER or both")
  endif()
  # widl writes the paths it is given into what it makes (the stub's include
  # of the header, the interface's name in a comment): given relative to the
  # output folder, they are the same in every clone, so that the stubs and
  # the sources that include the header are compiled once for all of them.
  file(RELATIVE_PATH idl_path ${dir} ${idl})
  file(MAKE_DIRECTORY ${dir})
  add_custom_command(OUTPUT ${dir}/${name}.h ${stubs}
    COMMAND ${NIVEX_WIDL} ${NIVEX_WIDL_WIDTH} -Oicf --nostdinc
            --prefix-client=${name}Client_ --prefix-server=${name}Server_
            -h -H ${name}.h ${make} ${idl_path}
    WORKING_DIRECTORY ${dir}
    DEPENDS ${idl}
    COMMENT "widl ${name}.idl (${ARGN})"
    VERBATIM)
  target_sources(${target} PRIVATE ${stubs} ${dir}/${name}.h)
  target_include_directories(${target} PUBLIC ${dir})
  # The stubs initialise the run time's records as MIDL does, leaving the
  # reserved fields out.
  set_source_files_properties(${stubs} PROPERTIES COMPILE_OPTIONS -Wno-missing-field-initializers)
endfunction()
