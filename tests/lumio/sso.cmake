# The single sign-on pages' rules as tables: the offered profiles, the
# logon key's state, the persistent-connection rule, APPLY's record and the
# per-profile bits.
nivex_add_test(NAME lumio_sso_rules_tests
  SOURCES sso/SsoRulesTest.cpp
  LIBS lumio_core)

# The single sign-on page and the 802.1X page's single sign-on tab
# in-process in the main dialog over the scripted Nivex table.
nivex_add_test(NAME lumio_sso_page_tests
  SOURCES sso/SsoPageTest.cpp ${LUMIO_RESOURCES}
  LIBS scripted_nivex)
target_include_directories(lumio_sso_page_tests PRIVATE ${CMAKE_SOURCE_DIR}/lumio/resources)
add_custom_command(TARGET lumio_sso_page_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LUMIO_LANGUAGE_DIR} $<TARGET_FILE_DIR:lumio_sso_page_tests>/Languages)
