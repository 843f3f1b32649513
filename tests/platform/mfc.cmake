# The MFC layer's own behaviour where the programs rely on it (windows,
# message maps, dialogs, modal loops, property sheets), and the UI kits.
nivex_add_test(NAME platform_mfc_tests
  SOURCES mfc/MessageMapTest.cpp mfc/DialogTest.cpp mfc/PropertySheetTest.cpp mfc/MfcTest.rc
  LIBS platform_mfc)
nivex_add_test(NAME platform_kits_tests
  SOURCES kits/ComboBoxSuperTest.cpp kits/SmartEditTest.cpp kits/QuickListTest.cpp kits/ShadeButtonTest.cpp
          kits/KitsTest.rc
  LIBS platform_kits)
