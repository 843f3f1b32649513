# A target that makes a precompiled header writes its checksum beside it
# (cmake/pch-checksum), for ccache to hash in place of the header itself:
#   nivex_pch_checksum(<target>)
# Only where the compiles go through a launcher (ccache); without one the
# target builds as before.
include_guard(GLOBAL)

function(nivex_pch_checksum target)
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_SOURCE_DIR}/cmake/pch-checksum;${CMAKE_CXX_COMPILER_LAUNCHER}")
  endif()
endfunction()
