# Certificates of the Windows stores (Wine's crypt32), listed and freed, and
# a profile's client certificate identifier.
nivex_add_test(NAME nivex_certificate_tests
  SOURCES engine/certificates/CertificateTest.cpp ${CMAKE_SOURCE_DIR}/nivex/api/CertificateExports.cpp
  LIBS profile_test_support)
