# Lumio.exe started as a user starts it: without Nivex.dll beside it, with
# the Nivex.dll built here, and a second time while it runs. Other tests
# count the running Lumio.exe processes: they share a lock with these. Lumio
# running in the tray uses the simulated adapters (LOCK simworld).
# It runs as Windows 7 with the simulated Native Wi-Fi service, and as
# Windows XP.
nivex_add_test(NAME lumio_start_e2e_tests SOURCES e2e/StartTest.cpp LIBS lumio_core WLANAPI WINVER win7
  LOCK lumio_instance processor_architecture simworld)
add_dependencies(lumio_start_e2e_tests Lumio)
target_compile_definitions(lumio_start_e2e_tests PRIVATE LUMIO_EXE_UNIX_PATH="$<TARGET_FILE:Lumio>")
target_include_directories(lumio_start_e2e_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources)
nivex_add_test_variant(lumio_start_e2e_tests lumio_start_e2e_tests_xp WINVER winxp
  LOCK lumio_instance processor_architecture simworld)
# The profile page end to end with the Nivex.dll built here, over the
# simulated adapters and the demonstration world's networks: as Windows XP
# (the driver path, the stand-in supplicant in System32) and as Windows 7
# (the simulated Native Wi-Fi service). The world's file lies beside the
# stand-ins while it runs (LOCK wlanapi_world).
nivex_add_test(NAME lumio_profiles_e2e_tests SOURCES e2e/ProfilesTest.cpp LIBS nivex_sim_world nivex_interface WLANAPI WINVER win7
  LOCK lumio_instance processor_architecture simworld parmis wlanapi_world)
add_dependencies(lumio_profiles_e2e_tests Lumio Parmis)
target_compile_definitions(lumio_profiles_e2e_tests PRIVATE LUMIO_EXE_UNIX_PATH="$<TARGET_FILE:Lumio>"
  PARMIS_UNIX_PATH="$<TARGET_FILE:Parmis>" LUMIO_WORLD_UNIX_PATH="${CMAKE_SOURCE_DIR}/sim/world/LumioWorld.ini")
target_include_directories(lumio_profiles_e2e_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources
  ${CMAKE_SOURCE_DIR}/lumio/pages)
nivex_add_test_variant(lumio_profiles_e2e_tests lumio_profiles_e2e_tests_xp WINVER winxp
  LOCK lumio_instance processor_architecture simworld parmis wlanapi_world)
