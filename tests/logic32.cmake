# The 32-bit test tree's programs whose results can differ at 32 bits and that
# need nothing of a session (no simulated adapters, no registry service, no
# windows), also built as one program: nivex_logic32_tests runs all their
# tests in one process. Under user-mode emulation, where a 32-bit process
# spends about a minute starting, scripts/wine32 runs it in place of the
# separate programs: one start instead of eleven. The separate programs
# still build in this tree (the build is the calling-convention check) and
# run wherever the kernel runs 32-bit programs.
set(NIVEX_LOGIC32_PROGRAMS
  nivex_convert_tests               # noise and signal conversions
  nivex_linkstatus_math_tests       # link rates, quality and smoothing, noise
  nivex_httable_tests               # 802.11n rate table
  nivex_ratesets_tests              # rate sets
  nivex_channel_plan_tests          # channel plans
  nivex_passwordhash_tests          # the pass-phrase hash
  nivex_nativewifi_unit_tests       # quality and BSS records, Native Wi-Fi path
  nivex_wps_records_tests           # WPS records from the driver
  nivex_supplicant_profile_tests    # the supplicant's records
  ostra_tolvan_tests                # Tolvan's records
  nivex_sehcatch_tests)             # the frame that catches what an RPC stub raises

# The members' sources (made absolute: each is given relative to its own
# folder) and libraries, gathered from their own definitions.
set(logic32_sources)
set(logic32_libs)
foreach(program IN LISTS NIVEX_LOGIC32_PROGRAMS)
  nivex_test_program_sources(sources ${program})
  list(APPEND logic32_sources ${sources})
  get_target_property(libs ${program} LINK_LIBRARIES)
  list(APPEND logic32_libs ${libs})
endforeach()
list(REMOVE_DUPLICATES logic32_sources)
list(REMOVE_DUPLICATES logic32_libs)
list(REMOVE_ITEM logic32_libs test_support GTest::gtest GTest::gmock)

# Its sources compile each by itself, as in the programs it is made of: under
# user-mode emulation the program compiled in batches ended (the emulator
# itself faulting) while its structured-exception tests raised a thousand
# exceptions in a row, which the same code compiled alone passes.
nivex_add_test(NAME nivex_logic32_tests SOURCES ${logic32_sources} LIBS ${logic32_libs} NO_BATCHES)
# What ostra_tolvan_tests loads from beside itself.
add_dependencies(nivex_logic32_tests Tolvan TolvanLacking)
add_custom_command(TARGET nivex_logic32_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Tolvan> $<TARGET_FILE:TolvanLacking>
          $<TARGET_FILE_DIR:nivex_logic32_tests>)
