# The profile documents: the WLAN profile, EAP method and user-credential
# documents and the CCX and WAPI extensions, as golden tables (golden/ holds
# the documents each fixture must give), and every document parsed with
# MSXML and stored with the simulated Native Wi-Fi service.
nivex_add_test(NAME nivex_profilexml_tests LIBS nivex_core
               SOURCES profilexml/ProfileFixtures.cpp profilexml/ProfileXmlTest.cpp profilexml/GoldenTest.cpp
                       profilexml/ExtensionsTest.cpp)
target_compile_definitions(nivex_profilexml_tests PRIVATE
  PROFILEXML_GOLDEN_DIR="Z:${CMAKE_CURRENT_SOURCE_DIR}/profilexml/golden")

nivex_add_test(NAME nivex_profilexml_accepted_tests LIBS nivex_core ole32 oleaut32 uuid WLANAPI
               SOURCES profilexml/ProfileFixtures.cpp profilexml/DocumentsAcceptedTest.cpp)
