# The extended access point (hosted network and connection sharing) and the
# IHV control channel: their pure rules, and the hosted network end to end
# on Windows 7 against the simulated service, miniport and Hoskel.exe.
nivex_add_test(NAME nivex_hosted_unit_tests LIBS nivex_core SOURCES nativewifi/hosted/HostedConfigTest.cpp)

nivex_add_test(NAME nivex_hosted_e2e_tests_win7 SOURCES nativewifi/hosted/HostedNetworkEndToEndTest.cpp
               LIBS nivex_interface WINVER win7 LOCK simworld WLANAPI)
add_dependencies(nivex_hosted_e2e_tests_win7 nivexsim Hoskel)
