# The 802.1X page's rules as tables: credential tabs and their slots, the OK
# check, the identity tab's field states, the PAC list, the certificate
# choice by hash and the method menus.
nivex_add_test(NAME lumio_eap_rules_tests
  SOURCES eap/EapRulesTest.cpp
  LIBS lumio_core)
