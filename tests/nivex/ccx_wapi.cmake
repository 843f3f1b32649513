# CCX, diagnostics and WAPI exports: the identifiers they send to the
# simulated miniport on Windows XP and Windows 7 (LOCK simworld), and the
# WAPI certificate functions over the stand-in VnWAPIDLL.dll, which the test
# puts beside Nivex.dll (built there as VnWAPIDLL.standin).
nivex_add_test(NAME nivex_ccx_wapi_exports_tests_xp SOURCES api/CcxWapiExportsTest.cpp LIBS nivex_interface
               WINVER winxp LOCK simworld)
nivex_add_test_variant(nivex_ccx_wapi_exports_tests_xp nivex_ccx_wapi_exports_tests_win7 WINVER win7 LOCK simworld)
add_dependencies(nivex_ccx_wapi_exports_tests_xp nivexsim)

nivex_add_test(NAME nivex_wapi_certificate_tests SOURCES api/WapiCertificateExportsTest.cpp LIBS nivex_interface)
add_dependencies(nivex_wapi_certificate_tests VnWAPIDLL)
add_custom_command(TARGET nivex_wapi_certificate_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:VnWAPIDLL>
          $<TARGET_FILE_DIR:nivex_wapi_certificate_tests>/VnWAPIDLL.standin)
