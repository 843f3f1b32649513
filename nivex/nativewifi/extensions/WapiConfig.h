// CWapiConfig: the WAPI extension's settings under HKEY_CLASSES_ROOT, which
// every WAPI profile build rewrites with what the certificate manager gave
// back. The extension is a native program: on 64-bit Windows its keys are in
// the 64-bit view, where a 32-bit Nivex writes them too. Writes go through
// the registry proxy, so a refused write goes to the registry service; a
// save is false when any of its values was not written.
#pragma once

#include "CcxXml.h"

class CRegProxy;

class CWapiConfig : public IWapiSettings {
public:
    explicit CWapiConfig(CRegProxy* regProxy) : m_pRegProxy(regProxy) {}

    bool SavePsk(const WapiKeyResult& key) override;
    bool SaveCert(const char* userCertPath, const char* asCertPath, const WapiKeyResult& key) override;

    static const char kCertKey[];
    static const char kX509Key[];

private:
    struct Value;
    bool Write(const char* keyPath, const Value* values, size_t count);
    CRegProxy* m_pRegProxy;
};
