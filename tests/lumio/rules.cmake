# The advanced, about, WMM and Block Ack pages' rules as tables: wireless
# modes, MCS texts, the roaming threshold and CCX word, the transmit-setting
# word, region lists and the 40 MHz rule, version texts, the WMM checks and
# the Block Ack panels' requests.
nivex_add_test(NAME lumio_feature_rules_tests
  SOURCES rules/AdvanceRulesTest.cpp rules/CountryRegionsTest.cpp rules/AboutTextsTest.cpp rules/WmmRulesTest.cpp
          rules/BlockAckPanelsTest.cpp
  LIBS lumio_core)
