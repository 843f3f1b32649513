# Lumio.exe started as a user starts it: without Nivex.dll beside it, with
# the Nivex.dll built here, and a second time while it runs. Lumio's
# single-instance mutex and window, the running Lumio.exe processes that
# other tests count, the simulated adapters and the processor architecture
# it changes are all a session's own: it runs in one of its own
# (OWN_SESSION), beside everything else. It runs as Windows 7 with the
# simulated Native Wi-Fi service, and as Windows XP.
nivex_add_test(NAME lumio_start_e2e_tests SOURCES e2e/StartTest.cpp LIBS lumio_core WLANAPI WINVER win7
  OWN_SESSION)
add_dependencies(lumio_start_e2e_tests Lumio)
nivex_test_paths(lumio_start_e2e_tests LUMIO_EXE_UNIX_PATH "$<TARGET_FILE:Lumio>")
target_include_directories(lumio_start_e2e_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources)
nivex_add_test_variant(lumio_start_e2e_tests lumio_start_e2e_tests_xp WINVER winxp OWN_SESSION)
# The profile page end to end with the Nivex.dll built here, over the
# simulated adapters and the demonstration world's networks: as Windows XP
# (the driver path, the stand-in supplicant in System32) and as Windows 7
# (the simulated Native Wi-Fi service). Each runs in a Wine session of its
# own (OWN_SESSION): the world's file beside the stand-ins is its own.
nivex_add_test(NAME lumio_profiles_e2e_tests SOURCES e2e/ProfilesTest.cpp LIBS nivex_sim_world nivex_interface WLANAPI WINVER win7
  OWN_SESSION)
add_dependencies(lumio_profiles_e2e_tests Lumio Parmis)
nivex_test_paths(lumio_profiles_e2e_tests LUMIO_EXE_UNIX_PATH "$<TARGET_FILE:Lumio>"
  PARMIS_UNIX_PATH "$<TARGET_FILE:Parmis>" LUMIO_WORLD_UNIX_PATH "${CMAKE_SOURCE_DIR}/sim/world/LumioWorld.ini")
target_include_directories(lumio_profiles_e2e_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources
  ${CMAKE_SOURCE_DIR}/lumio/pages)
nivex_add_test_variant(lumio_profiles_e2e_tests lumio_profiles_e2e_tests_xp WINVER winxp OWN_SESSION)

# The advanced, about, WMM and 802.11n pages in the main dialog in-process,
# over the Nivex.dll built here and the simulated adapter, as Windows XP and
# as Windows 7 with the simulated Native Wi-Fi service.
nivex_add_test(NAME lumio_feature_pages_e2e_tests_xp SOURCES e2e/FeaturePagesTest.cpp ${LUMIO_RESOURCES}
  LIBS lumio_core nivex_sim_world WINVER winxp OWN_SESSION)
target_include_directories(lumio_feature_pages_e2e_tests_xp PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources)
add_dependencies(lumio_feature_pages_e2e_tests_xp nivexsim)
nivex_add_test_variant(lumio_feature_pages_e2e_tests_xp lumio_feature_pages_e2e_tests_win7 WINVER win7
  OWN_SESSION WLANAPI)
foreach(t lumio_feature_pages_e2e_tests_xp lumio_feature_pages_e2e_tests_win7)
  add_custom_command(TARGET ${t} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} ${CMAKE_BINARY_DIR}/tests/${t}/Languages)
endforeach()

# The CCX page and the extended access point end to end in-process over the
# Nivex.dll built here: as Windows XP with the stand-in supplicant in the
# system folder, and as Windows 7 with the simulated Native Wi-Fi service's
# hosted network.
nivex_add_test(NAME lumio_ccx_extap_e2e_tests_xp SOURCES e2e/CcxExtApTest.cpp ${LUMIO_RESOURCES}
  LIBS lumio_core nivex_sim_world WINVER winxp OWN_SESSION)
target_include_directories(lumio_ccx_extap_e2e_tests_xp PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources
  ${CMAKE_SOURCE_DIR}/sim/parmis)
nivex_test_paths(lumio_ccx_extap_e2e_tests_xp PARMIS_UNIX_PATH "$<TARGET_FILE:Parmis>")
add_dependencies(lumio_ccx_extap_e2e_tests_xp nivexsim Parmis)
nivex_add_test_variant(lumio_ccx_extap_e2e_tests_xp lumio_ccx_extap_e2e_tests_win7 WINVER win7
  OWN_SESSION WLANAPI)
foreach(t lumio_ccx_extap_e2e_tests_xp lumio_ccx_extap_e2e_tests_win7)
  add_custom_command(TARGET ${t} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} ${CMAKE_BINARY_DIR}/tests/${t}/Languages)
endforeach()

# The site survey end to end in-process: Lumio's hidden window on a thread
# of its own with the configuration window open, over the Nivex.dll built
# here and the demonstration world's networks, as Windows XP (the driver
# path, the stand-in supplicant in the system folder) and as Windows 7 (the
# simulated Native Wi-Fi service). Each runs in a Wine session of its own
# (OWN_SESSION): the world's file beside the stand-ins is its own.
nivex_add_test(NAME lumio_survey_e2e_tests_xp SOURCES e2e/SurveyTest.cpp ${LUMIO_RESOURCES}
  LIBS lumio_core nivex_sim_world nivex_sim_air WINVER winxp OWN_SESSION)
target_include_directories(lumio_survey_e2e_tests_xp PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources
  ${CMAKE_SOURCE_DIR}/sim/wlanapi)
nivex_test_paths(lumio_survey_e2e_tests_xp PARMIS_UNIX_PATH "$<TARGET_FILE:Parmis>"
  LUMIO_WORLD_UNIX_PATH "${CMAKE_SOURCE_DIR}/sim/world/LumioWorld.ini")
add_dependencies(lumio_survey_e2e_tests_xp nivexsim Parmis)
nivex_add_test_variant(lumio_survey_e2e_tests_xp lumio_survey_e2e_tests_win7 WINVER win7 WLANAPI OWN_SESSION)
foreach(t lumio_survey_e2e_tests_xp lumio_survey_e2e_tests_win7)
  add_custom_command(TARGET ${t} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} ${CMAKE_BINARY_DIR}/tests/${t}/Languages)
endforeach()

# The WPS page end to end: Lumio.exe with the Nivex.dll built here over the
# simulated adapter and the world's WPS network, whose access point each
# test sets up: as Windows XP (the driver path) and as Windows 7 (the
# simulated Native Wi-Fi service).
nivex_add_test(NAME lumio_wps_e2e_tests SOURCES e2e/WpsTest.cpp LIBS nivex_sim_world nivex_interface WLANAPI WINVER win7
  OWN_SESSION)
add_dependencies(lumio_wps_e2e_tests Lumio Parmis)
nivex_test_paths(lumio_wps_e2e_tests LUMIO_EXE_UNIX_PATH "$<TARGET_FILE:Lumio>"
  PARMIS_UNIX_PATH "$<TARGET_FILE:Parmis>" LUMIO_WORLD_UNIX_PATH "${CMAKE_SOURCE_DIR}/sim/world/LumioWorld.ini")
target_include_directories(lumio_wps_e2e_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources
  ${CMAKE_SOURCE_DIR}/lumio/pages)
nivex_add_test_variant(lumio_wps_e2e_tests lumio_wps_e2e_tests_xp WINVER winxp OWN_SESSION)

# The 802.1X methods whose settings are stored, end to end in-process over
# the Nivex.dll built here: TTLS and LEAP profiles with their credentials,
# an EAP-FAST profile's PAC files (Windows XP, the stand-in supplicant in
# the system folder) and, on Windows 7 with the simulated Native Wi-Fi
# service, the LEAP profile in the service and the EAP-FAST module's
# configuration (the stand-in CiscoEapFast.dll beside Nivex.dll).
nivex_add_test(NAME lumio_eap_stored_e2e_tests_xp SOURCES e2e/EapStoredTest.cpp ${LUMIO_RESOURCES}
  LIBS lumio_core nivex_sim_world WINVER winxp OWN_SESSION)
target_include_directories(lumio_eap_stored_e2e_tests_xp PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources
  ${CMAKE_SOURCE_DIR}/sim/ciscoeapfast ${CMAKE_SOURCE_DIR}/nivex/nativewifi/client)
nivex_test_paths(lumio_eap_stored_e2e_tests_xp PARMIS_UNIX_PATH "$<TARGET_FILE:Parmis>"
  LUMIO_WORLD_UNIX_PATH "${CMAKE_SOURCE_DIR}/sim/world/LumioWorld.ini")
add_dependencies(lumio_eap_stored_e2e_tests_xp nivexsim Parmis sim_ciscoeapfast)
nivex_add_test_variant(lumio_eap_stored_e2e_tests_xp lumio_eap_stored_e2e_tests_win7 WINVER win7 WLANAPI
  OWN_SESSION)
foreach(t lumio_eap_stored_e2e_tests_xp lumio_eap_stored_e2e_tests_win7)
  add_custom_command(TARGET ${t} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} ${CMAKE_BINARY_DIR}/tests/${t}/Languages
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:sim_ciscoeapfast> ${CMAKE_BINARY_DIR}/tests/${t})
endforeach()

# 802.1X profiles end to end in-process: Lumio's hidden window on a thread of
# its own with the configuration window open, over the Nivex.dll built here,
# the demonstration world's networks and one EAP-TLS network of the test's
# own, with certificates the test makes in the prefix's stores: as Windows XP
# (the stand-in supplicant in the system folder) and as Windows 7 (the
# simulated Native Wi-Fi service). Each runs in a Wine session of its own
# (OWN_SESSION): the world's file beside the stand-ins is its own.
nivex_add_test(NAME lumio_eap8021x_e2e_tests_xp SOURCES e2e/Eap8021xTest.cpp ${LUMIO_RESOURCES}
  LIBS lumio_core nivex_sim_world WINVER winxp OWN_SESSION)
target_include_directories(lumio_eap8021x_e2e_tests_xp PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources
  ${CMAKE_SOURCE_DIR}/sim/wlanapi ${CMAKE_SOURCE_DIR}/sim/parmis)
nivex_test_paths(lumio_eap8021x_e2e_tests_xp PARMIS_UNIX_PATH "$<TARGET_FILE:Parmis>"
  LUMIO_WORLD_UNIX_PATH "${CMAKE_SOURCE_DIR}/sim/world/LumioWorld.ini")
add_dependencies(lumio_eap8021x_e2e_tests_xp nivexsim Parmis)
nivex_add_test_variant(lumio_eap8021x_e2e_tests_xp lumio_eap8021x_e2e_tests_win7 WINVER win7 WLANAPI
  OWN_SESSION)
foreach(t lumio_eap8021x_e2e_tests_xp lumio_eap8021x_e2e_tests_win7)
  add_custom_command(TARGET ${t} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} ${CMAKE_BINARY_DIR}/tests/${t}/Languages)
endforeach()

# The identity prompt end to end in-process as Windows XP: a PEAP profile
# whose password mode asks the user, the stand-in supplicant's password
# request raised by the test, the prompt's answer checked by its server,
# Cancel, and the main dialog closed while the prompt waits. It runs in a
# Wine session of its own (OWN_SESSION): the stand-in in the system folder
# is its own.
nivex_add_test(NAME lumio_prompt_e2e_tests_xp SOURCES e2e/PromptTest.cpp ${LUMIO_RESOURCES}
  LIBS lumio_core nivex_sim_world WINVER winxp OWN_SESSION)
target_include_directories(lumio_prompt_e2e_tests_xp PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources
  ${CMAKE_SOURCE_DIR}/sim/parmis)
nivex_test_paths(lumio_prompt_e2e_tests_xp PARMIS_UNIX_PATH "$<TARGET_FILE:Parmis>"
  LUMIO_WORLD_UNIX_PATH "${CMAKE_SOURCE_DIR}/sim/world/LumioWorld.ini")
add_dependencies(lumio_prompt_e2e_tests_xp nivexsim Parmis)
add_custom_command(TARGET lumio_prompt_e2e_tests_xp POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} ${CMAKE_BINARY_DIR}/tests/lumio_prompt_e2e_tests_xp/Languages)
