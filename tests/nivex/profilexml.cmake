# The profile documents: the WLAN profile, EAP method and user-credential
# documents and the CCX and WAPI extensions, as golden tables (golden/ holds
# the documents each fixture must give), and every document parsed with
# MSXML and stored with the simulated Native Wi-Fi service.
nivex_add_test(NAME nivex_profilexml_tests LIBS nivex_core
               SOURCES nativewifi/profilexml/ProfileFixtures.cpp nativewifi/profilexml/ProfileXmlTest.cpp
                       nativewifi/profilexml/GoldenTest.cpp nativewifi/profilexml/ExtensionsTest.cpp
                       nativewifi/profilexml/DocumentScanTest.cpp)
nivex_test_paths(nivex_profilexml_tests
  PROFILEXML_GOLDEN_DIR "Z:${CMAKE_CURRENT_SOURCE_DIR}/nativewifi/profilexml/golden")

nivex_add_test(NAME nivex_profilexml_accepted_tests LIBS nivex_core ole32 oleaut32 uuid WLANAPI
               SOURCES nativewifi/profilexml/ProfileFixtures.cpp nativewifi/profilexml/DocumentsAcceptedTest.cpp
               LOCK wlanapi_world)

# The stand-ins of the certificate manager and the EAP-FAST method library,
# beside the program and the Nivex.dll it loads.
function(profilexml_modules_beside target)
  add_dependencies(${target} sim_vdcertmgr sim_ciscoeapfast)
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:sim_vdcertmgr,INTERFACE_INCLUDE_DIRECTORIES>
                             $<TARGET_PROPERTY:sim_ciscoeapfast,INTERFACE_INCLUDE_DIRECTORIES>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:sim_vdcertmgr> $<TARGET_FILE:sim_ciscoeapfast>
            $<TARGET_FILE_DIR:${target}>)
endfunction()

# The builder's doors to those modules, and the WAPI settings they leave in
# the registry.
nivex_add_test(NAME nivex_profilexml_modules_tests LIBS nivex_core
               SOURCES nativewifi/profilexml/ProfileFixtures.cpp nativewifi/profilexml/ExtensionModulesTest.cpp)
profilexml_modules_beside(nivex_profilexml_modules_tests)

# Windows profiles end to end on Windows 7 through Nivex.dll.
nivex_add_test(NAME nivex_profile_e2e_tests_win7 SOURCES nativewifi/profilexml/ProfileEndToEndTest.cpp
               LIBS nivex_interface WINVER win7 LOCK simworld WLANAPI)
add_dependencies(nivex_profile_e2e_tests_win7 nivexsim)
profilexml_modules_beside(nivex_profile_e2e_tests_win7)
