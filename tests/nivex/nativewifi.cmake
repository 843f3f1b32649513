# The Native Wi-Fi engine: its pure parts, the simulated service itself, and
# the engine end to end through Nivex.dll against the simulated service and
# miniport on Windows 7 (no Supplicant setting).
nivex_add_test(NAME nivex_nativewifi_unit_tests LIBS nivex_core
               SOURCES nativewifi/ConversionsTest.cpp nativewifi/BssConvertTest.cpp nativewifi/ProfileXmlTest.cpp)
