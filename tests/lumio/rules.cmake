# The advanced, about, WMM and Block Ack pages' rules as tables: wireless
# modes, MCS texts, the roaming threshold and CCX word, the transmit-setting
# word, region lists and the 40 MHz rule, version texts, the WMM checks and
# the Block Ack panels' requests.
nivex_add_test(NAME lumio_feature_rules_tests
  SOURCES advanced/AdvanceRulesTest.cpp advanced/CountryRegionsTest.cpp about/AboutTextsTest.cpp wmm/WmmRulesTest.cpp
          blockack/BlockAckPanelsTest.cpp
  LIBS lumio_core)

# The WPS page's and panel's rules (PIN, credentials and their forms, the
# status table, link match, buttons, link wait, the panel's selectors, key
# checks and writer), the CCX page's word and the extended access point's
# checks, stations and proposed SSID.
nivex_add_test(NAME lumio_wps_ccx_extap_rules_tests
  SOURCES wps/WpsPinTest.cpp wps/WpsCredentialsTest.cpp wps/WpsPageRulesTest.cpp wps/WpsPanelRulesTest.cpp
          ccx/CcxPageRulesTest.cpp extap/ExtApRulesTest.cpp
  LIBS lumio_core)
