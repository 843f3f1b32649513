# The re-entrancy rule: what a nested loop keeps alive, when a close held
# back runs, and that a dialog's loop asked to end is cancelled.
nivex_add_test(NAME platform_modal_tests
  SOURCES modal/ModalScopeTest.cpp
  LIBS platform_mfc)
