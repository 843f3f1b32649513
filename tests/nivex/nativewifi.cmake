# The Native Wi-Fi engine: its pure parts, the simulated service itself, and
# the engine end to end through Nivex.dll against the simulated service and
# miniport on Windows 7 (no Supplicant setting).
nivex_add_test(NAME nivex_nativewifi_unit_tests LIBS nivex_core
               SOURCES nativewifi/conversions/ConversionsTest.cpp nativewifi/client/BssConvertTest.cpp)

nivex_add_test(NAME nivex_nativewifi_e2e_tests_win7 SOURCES nativewifi/engine/NativeWifiEndToEndTest.cpp
               LIBS nivex_interface WINVER win7 LOCK simworld WLANAPI)
add_dependencies(nivex_nativewifi_e2e_tests_win7 nivexsim)

# Nivex's worker threads and the engine's end while they run: the scan-done
# callback and the EAP-FAST dialog (the stand-in CiscoEapFast.dll, copied
# beside Nivex.dll by the test).
nivex_add_test(NAME nivex_nativewifi_lifetime_tests_win7 SOURCES nativewifi/engine/NativeWifiLifetimeTest.cpp
               LIBS nivex_interface WINVER win7 LOCK simworld WLANAPI)
target_include_directories(nivex_nativewifi_lifetime_tests_win7 PRIVATE ${CMAKE_SOURCE_DIR}/sim/ciscoeapfast)
add_dependencies(nivex_nativewifi_lifetime_tests_win7 nivexsim sim_ciscoeapfast)

nivex_add_test(NAME nivex_nativewifi_exports_tests_win7 SOURCES nativewifi/engine/NativeWifiExportsTest.cpp
               LIBS nivex_interface WINVER win7 LOCK simworld WLANAPI)
add_dependencies(nivex_nativewifi_exports_tests_win7 nivexsim)

nivex_add_test(NAME nivex_sim_wlanapi_tests SOURCES nativewifi/SimWlanApiTest.cpp LIBS nivex_interface WLANAPI
  LOCK wlanapi_world)
