# The INI profile store of the Native Wi-Fi path: its names and text forms
# as tables, and the store and the profile mapping on real files in a
# temporary folder.
nivex_add_test(NAME nivex_inistore_tests LIBS nivex_core
               SOURCES nativewifi/inistore/IniStoreTextTest.cpp nativewifi/inistore/IniStoreTest.cpp
                       nativewifi/inistore/IniProfileStoreTest.cpp)

nivex_add_test(NAME nivex_inistore_e2e_tests_win7 SOURCES nativewifi/inistore/ProfileStoreEndToEndTest.cpp
               LIBS nivex_interface WINVER win7 LOCK simworld WLANAPI)
add_dependencies(nivex_inistore_e2e_tests_win7 nivexsim)
