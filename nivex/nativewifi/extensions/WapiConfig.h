// CWapiConfig: the WAPI extension's settings under HKEY_CLASSES_ROOT, which
// every WAPI profile build rewrites with what the certificate manager gave
// back. Writes go through the registry proxy, so a refused write goes to
// the registry service.
#pragma once

#include "CcxXml.h"

class CRegProxy;

class CWapiConfig : public IWapiSettings {
public:
    explicit CWapiConfig(CRegProxy* regProxy) : m_pRegProxy(regProxy) {}

    void SavePsk(const WapiKeyResult& key) override;
    void SaveCert(const char* userCertPath, const char* asCertPath, const WapiKeyResult& key) override;

    static const char kCertKey[];
    static const char kX509Key[];

private:
    struct Value;
    void Write(const char* keyPath, const Value* values, size_t count);
    CRegProxy* m_pRegProxy;
};
