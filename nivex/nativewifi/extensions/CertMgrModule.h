// CCertMgrModule: the WAPI installations of the profile document builder
// over the certificate manager VdCertMgr.dll, its entry points bound by name
// at each use from the module the engine loaded.
#pragma once

#include <windows.h>

#include "CcxXml.h"

class CCertMgrModule : public IWapiCertificates {
public:
    explicit CCertMgrModule(HMODULE module) : m_hModule(module) {}

    // False when the module or its entry point is missing or the
    // installation failed (the result is then empty). Lengths are cut to
    // their areas.
    bool InstallPsk(uint32_t keyType, const char* passPhrase, WapiKeyResult* out) override;
    bool InstallCert(const char* userCertPath, const char* asCertPath, WapiKeyResult* out) override;

private:
    HMODULE m_hModule;
};

// What an installation answered, into the result: nothing unless it
// succeeded, and never more than the areas hold.
void TakeInstallation(BOOL succeeded, DWORD valueLength, DWORD checkLength, WapiKeyResult* out);
