# The UI kits over the MFC layer, in a dialog of their own: the multi-column
# combo box, the character-class edit, the virtual list, the shaded button and
# the kit button's icons, menu, check box and radio group, the gradient bar.
nivex_add_test(NAME platform_kits_tests
  SOURCES kits/ComboBoxSuperTest.cpp kits/SmartEditTest.cpp kits/QuickListTest.cpp kits/ShadeButtonTest.cpp kits/ButtonIconTest.cpp kits/ButtonMenuTest.cpp kits/ButtonCheckTest.cpp kits/ProgressCtrlXTest.cpp
          kits/KitsTest.rc
  LIBS platform_kits)
