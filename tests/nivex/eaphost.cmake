# The EapHost configuration threads of the EAP-FAST module against the
# stand-in CiscoEapFast.dll (copied beside the program by the test).
nivex_add_test(NAME nivex_eaphost_tests LIBS nivex_core SOURCES nativewifi/eaphost/EapFastModuleTest.cpp)
target_include_directories(nivex_eaphost_tests PRIVATE ${CMAKE_SOURCE_DIR}/sim/ciscoeapfast)
add_dependencies(nivex_eaphost_tests sim_ciscoeapfast)
