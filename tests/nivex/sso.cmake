# Single sign-on settings in the Winlogon keys and the Winlogon hook.
nivex_add_test(NAME nivex_sso_tests
  SOURCES engine/sso/SingleSignOnTest.cpp ${CMAKE_SOURCE_DIR}/nivex/api/SsoExports.cpp
  LIBS profile_test_support LOCK sso_registry)
