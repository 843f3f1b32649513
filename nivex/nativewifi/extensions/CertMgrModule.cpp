#include "CertMgrModule.h"

#include "VdCertMgr.h"
#include "WlanBinding.h"

static_assert(WapiKeyResult::kValueSize == kVdCertMgrValueSize, "the value area is the library's");
static_assert(WapiKeyResult::kCheckSize == kVdCertMgrCheckSize, "the check area is the library's");

void TakeInstallation(BOOL succeeded, DWORD valueLength, DWORD checkLength, WapiKeyResult* out)
{
    if (!succeeded) {
        SecureWipe(out, sizeof *out);
        return;
    }
    out->valueLength = valueLength < WapiKeyResult::kValueSize ? valueLength : WapiKeyResult::kValueSize;
    out->checkLength = checkLength < WapiKeyResult::kCheckSize ? checkLength : WapiKeyResult::kCheckSize;
}

bool CCertMgrModule::InstallPsk(uint32_t keyType, const char* passPhrase, WapiKeyResult* out)
{
    auto install = BindWlanFunction<PfnVdCertMgrInstallPSK>(m_hModule, VDCERTMGR_INSTALL_PSK);
    SecureWipe(out, sizeof *out);
    if (!install)
        return false;
    DWORD valueLength = 0, checkLength = 0;
    const BOOL ok = install(keyType, passPhrase, out->value, &valueLength, out->check, &checkLength);
    TakeInstallation(ok, valueLength, checkLength, out);
    return true;
}

bool CCertMgrModule::InstallCert(const char* userCertPath, const char* asCertPath, WapiKeyResult* out)
{
    auto install = BindWlanFunction<PfnVdCertMgrInstallCert>(m_hModule, VDCERTMGR_INSTALL_CERT);
    SecureWipe(out, sizeof *out);
    if (!install)
        return false;
    DWORD valueLength = 0, checkLength = 0;
    const BOOL ok = install(userCertPath, asCertPath, out->value, &valueLength, out->check, &checkLength);
    TakeInstallation(ok, valueLength, checkLength, out);
    return true;
}
