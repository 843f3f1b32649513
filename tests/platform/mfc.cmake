# The MFC layer's own behaviour where the programs rely on it (windows,
# message maps, dialogs, modal loops, property sheets).
nivex_add_test(NAME platform_mfc_tests
  SOURCES mfc/MessageMapTest.cpp mfc/DialogTest.cpp mfc/PropertySheetTest.cpp mfc/MfcTest.rc
  LIBS platform_mfc)
