# Test programs are Windows programs; ctest runs each through Wine.
#
#   nivex_add_test(NAME <name> SOURCES ... [LIBS ...] [WINVER <ver>] [LOCK <res>...] [WLANAPI] [NO_BATCHES])
#
# NO_BATCHES compiles the program's test sources each by itself even where
# the tree compiles them in batches (NIVEX_TEST_UNITY, cmake/TestBuild.cmake).
#
# WINVER runs the program under that Windows version (Wine's per-program
# AppDefaults). WLANAPI gives the program the simulated Native Wi-Fi
# service: scripts/wine-run puts its wlanapi.dll where Windows keeps that
# library (the prefix's system folder of the program's width: system32, or
# syswow64 for a 32-bit one) and loads it in place of Wine's own for that
# program only. nivex_add_test_variant() runs an existing program a second
# time, under another name and Windows version. OWN_SESSION runs the program
# in a Wine session of its own (scripts/wine-run --own-session: its own
# prefix, wineserver, display, simulated adapters and registry service),
# where it needs none of the locks that programs of the shared session take
# for those: a long end-to-end program then runs beside the others instead
# of one after another with them.
set(NIVEX_WINE_RUN ${CMAKE_SOURCE_DIR}/scripts/wine-run)

# The 32-bit tree's tests are named with the suffix ".i686", so that one
# ctest run holds both trees' tests apart and keeps their locks in common.
# Under user-mode emulation a 32-bit process needs about a minute of
# processor time before its own code starts: its limit is longer, and it
# starts before the 64-bit tests (a high cost) so that those fill the wait.
set(NIVEX_TEST_SUFFIX "")
set(NIVEX_TEST_TIMEOUT 300)
set(NIVEX_TEST_COST 0)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(NIVEX_TEST_SUFFIX .i686)
  set(NIVEX_TEST_TIMEOUT 600)
  set(NIVEX_TEST_COST 500)
endif()

# The programs that take longest in the shared session, each run as shares
# side by side (NAME=SHARES): GoogleTest's sharding (GTEST_TOTAL_SHARDS and
# GTEST_SHARD_INDEX, which scripts/wine-run --shard sets) gives each share
# every SHARES-th test the program's filter leaves, so every test still runs
# exactly once, in one share. A share is a ctest test of its own, named
# NAME-IofSHARES (with the tree's suffix); nivex_tests_of() gives them all.
# Under user-mode emulation each process spends about a minute starting, so
# none of the 32-bit programs chosen to run there (scripts/wine32) is split.
set(NIVEX_TEST_SHARDS
  lumio_feature_pages_tests=4
  lumio_profile_page_tests=4
  lumio_main_tests=3
  lumio_status_window_tests=2
  lumio_wps_page_tests=2
  lumio_eap_page_tests=2
  lumio_hidden_e2e_tests_xp=2
  lumio_hidden_e2e_tests_win7=2)

# The number of shares a program runs as (1: one test of its own name).
function(nivex_test_shares out name)
  set(shares 1)
  foreach(entry IN LISTS NIVEX_TEST_SHARDS)
    if(entry MATCHES "^${name}=([0-9]+)$")
      set(shares ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out} ${shares} PARENT_SCOPE)
endfunction()

# The ctest names of a registered program: its own, or those of its shares.
function(nivex_tests_of out name)
  get_property(tests GLOBAL PROPERTY NIVEX_TESTS_OF_${name})
  set(${out} ${tests} PARENT_SCOPE)
endfunction()

function(nivex_register_test name exe)
  cmake_parse_arguments(T "WLANAPI;OWN_SESSION" "WINVER" "LOCK" ${ARGN})
  set(cmd ${NIVEX_WINE_RUN})
  if(T_OWN_SESSION)
    list(APPEND cmd --own-session)
  endif()
  if(T_WINVER)
    list(APPEND cmd --winver ${T_WINVER})
  endif()
  # The 64-bit and the 32-bit tree's tests may run as two ctest runs side by
  # side, which do not see each other's resource locks: the program also
  # holds its locks in the session (scripts/wine-run --lock).
  foreach(lock IN LISTS T_LOCK)
    list(APPEND cmd --lock ${lock})
  endforeach()
  if(T_WLANAPI)
    list(APPEND cmd --wlanapi $<TARGET_FILE:sim_wlanapi>)
  endif()
  # The program's own Windows version is set in the registry once, when a
  # session starts (nivex_write_windows_versions), instead of by a Wine
  # program of its own before each run.
  if(T_WINVER)
    if(exe MATCHES "^\\$<TARGET_FILE:(.+)>$")
      set(file "$<TARGET_FILE_NAME:${CMAKE_MATCH_1}>")
    else()
      get_filename_component(file ${exe} NAME)
    endif()
    set_property(GLOBAL APPEND PROPERTY NIVEX_WINDOWS_VERSIONS "${file} ${T_WINVER}")
  endif()
  nivex_test_shares(shares ${name})
  set(tests)
  if(shares GREATER 1)
    foreach(share RANGE 1 ${shares})
      math(EXPR index "${share} - 1")
      set(test ${name}-${share}of${shares}${NIVEX_TEST_SUFFIX})
      add_test(NAME ${test} COMMAND ${cmd} --shard ${index}/${shares} ${exe})
      list(APPEND tests ${test})
    endforeach()
  else()
    set(test ${name}${NIVEX_TEST_SUFFIX})
    add_test(NAME ${test} COMMAND ${cmd} ${exe})
    list(APPEND tests ${test})
  endif()
  set_property(GLOBAL PROPERTY NIVEX_TESTS_OF_${name} ${tests})
  set_tests_properties(${tests} PROPERTIES TIMEOUT ${NIVEX_TEST_TIMEOUT} COST ${NIVEX_TEST_COST})
  if(T_OWN_SESSION)
    if(T_LOCK)
      message(FATAL_ERROR "${name}: a program in a session of its own shares nothing to lock")
    endif()
    # Its session's start adds some seconds to a long program: it starts
    # before the short ones.
    if(NIVEX_TEST_COST LESS 200)
      set_tests_properties(${tests} PROPERTIES COST 200)
    endif()
  endif()
  if(T_LOCK)
    set_tests_properties(${tests} PROPERTIES RESOURCE_LOCK "${T_LOCK}")
  endif()
endfunction()

# Every test program is built as cmake/TestBuild.cmake says (one precompiled
# header per tree, Lumio's resources compiled once) and runs from a folder of
# its own, with Nivex.dll beside it, so that the files it writes beside itself
# (Nivex.ini, HWID.ini) are its own.
function(nivex_add_test)
  cmake_parse_arguments(T "WLANAPI;OWN_SESSION;NO_BATCHES" "NAME;WINVER" "SOURCES;LIBS;LOCK" ${ARGN})
  # Set here, the option holds for this program alone (a function's scope).
  if(T_NO_BATCHES)
    set(NIVEX_TEST_UNITY OFF)
  endif()
  nivex_test_sources(sources ${T_NAME} ${T_SOURCES})
  add_executable(${T_NAME} ${sources})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} test_support GTest::gtest GTest::gmock)
  nivex_test_build_settings(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/${T_NAME})
  # The copy follows the library, not the program: a program that loads
  # Nivex.dll at run time is not linked again when only the library changed.
  set(dir ${CMAKE_BINARY_DIR}/tests/${T_NAME})
  add_custom_command(OUTPUT ${dir}/Nivex.dll
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Nivex> ${dir}/Nivex.dll
    DEPENDS Nivex VERBATIM)
  add_custom_target(${T_NAME}_nivex_dll DEPENDS ${dir}/Nivex.dll)
  add_dependencies(${T_NAME} ${T_NAME}_nivex_dll)
  set(extra)
  if(T_WLANAPI)
    add_dependencies(${T_NAME} sim_wlanapi)
    target_include_directories(${T_NAME} PRIVATE $<TARGET_PROPERTY:sim_wlanapi,INCLUDE_DIRECTORIES>)
    list(APPEND extra WLANAPI)
  endif()
  if(T_WINVER)
    list(APPEND extra WINVER ${T_WINVER})
  endif()
  if(T_LOCK)
    list(APPEND extra LOCK ${T_LOCK})
  endif()
  if(T_OWN_SESSION)
    list(APPEND extra OWN_SESSION)
  endif()
  nivex_register_test(${T_NAME} $<TARGET_FILE:${T_NAME}> ${extra})
endfunction()

# Copies a test program under another name so that Wine can give the copy
# its own Windows version.
function(nivex_add_test_variant base name)
  cmake_parse_arguments(T "WLANAPI;OWN_SESSION" "WINVER" "LOCK" ${ARGN})
  set(dir ${CMAKE_BINARY_DIR}/tests/${name})
  set(copy ${dir}/${name}.exe)
  add_custom_command(OUTPUT ${copy}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${base}> ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Nivex> ${dir}
    DEPENDS ${base} Nivex)
  add_custom_target(${name} ALL DEPENDS ${copy})
  set(extra)
  if(T_WLANAPI)
    add_dependencies(${name} sim_wlanapi)
    list(APPEND extra WLANAPI)
  endif()
  if(T_WINVER)
    list(APPEND extra WINVER ${T_WINVER})
  endif()
  if(T_LOCK)
    list(APPEND extra LOCK ${T_LOCK})
  endif()
  if(T_OWN_SESSION)
    list(APPEND extra OWN_SESSION)
  endif()
  nivex_register_test(${name} ${copy} ${extra})
endfunction()

# Programs of this directory that take a minute or more under Wine start
# before the short ones, so that none is left running alone at the end.
function(nivex_tests_start_early)
  foreach(t ${ARGN})
    nivex_tests_of(tests ${t})
    if(tests AND NIVEX_TEST_COST LESS 150)
      set_tests_properties(${tests} PROPERTIES COST 150)
    endif()
  endforeach()
endfunction()

# Writes tests/windows-versions.txt of the tree: a line "PROGRAM.exe VERSION"
# for each test program run as a Windows version of its own. A Wine session
# started for the tree's tests sets them all at once (scripts/wine-session),
# and scripts/wine-run then sets only a version the list does not hold.
function(nivex_write_windows_versions)
  get_property(versions GLOBAL PROPERTY NIVEX_WINDOWS_VERSIONS)
  list(REMOVE_DUPLICATES versions)
  list(JOIN versions "\n" content)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/tests/windows-versions.txt CONTENT "${content}\n")
endfunction()
