# The 802.1X page's rules as tables: credential tabs and their slots, the OK
# check, the identity tab's field states, the PAC list, the certificate
# choice by hash and the method menus.
nivex_add_test(NAME lumio_eap_rules_tests
  SOURCES eap/EapRulesTest.cpp
  LIBS lumio_core)

# The 802.1X tab and its credential tabs in-process, in the profile and
# security editors over the scripted Nivex table.
nivex_add_test(NAME lumio_eap_page_tests
  SOURCES panels/Eap8021xPageTest.cpp ${LUMIO_RESOURCES}
  LIBS scripted_nivex)
target_include_directories(lumio_eap_page_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources)
add_custom_command(TARGET lumio_eap_page_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} $<TARGET_FILE_DIR:lumio_eap_page_tests>/Languages)
