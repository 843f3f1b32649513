# What both programs do at start: one instance at a time, and the adapter
# choice driven as a user drives it.
nivex_add_test(NAME platform_startup_tests
  SOURCES startup/AdapterChoiceTest.cpp startup/SingleInstanceTest.cpp startup/StartupTest.rc
  LIBS platform_startup platform_files)
