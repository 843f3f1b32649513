/*
 * Runs a WAPI installation in the certificate manager library and hands its value and check bytes
 * back in a WapiKeyResult. Both public methods go through RunInstallation, which looks up the
 * entry point, lets the library write straight into the result's areas and leaves the lengths to
 * TakeInstallation.
 */
#include "CertMgrModule.h"

#include "VdCertMgr.h"
#include "WlanBinding.h"

// The library writes into the result's own arrays by its own sizes, so a smaller array would be
// overrun.
static_assert(WapiKeyResult::kValueSize == kVdCertMgrValueSize, "the value area is the library's");
static_assert(WapiKeyResult::kCheckSize == kVdCertMgrCheckSize, "the check area is the library's");

void TakeInstallation(BOOL succeeded, DWORD valueLength, DWORD checkLength, WapiKeyResult* out)
{
    // A failed call may have written part of its bytes, so the whole result is cleared. On success
    // a reported value length of 200 becomes 128.
    if (!succeeded) {
        SecureWipe(out, sizeof *out);
        return;
    }
    out->valueLength = valueLength < WapiKeyResult::kValueSize ? valueLength : WapiKeyResult::kValueSize;
    out->checkLength = checkLength < WapiKeyResult::kCheckSize ? checkLength : WapiKeyResult::kCheckSize;
}

namespace {

// Binds the entry point by name and runs one installation with the leading
// arguments given; the value and check areas are the result's own.
template <typename Install, typename... Args>
bool RunInstallation(HMODULE module, const char* entryPoint, WapiKeyResult* out, Args... args)
{
    auto install = BindWlanFunction<Install>(module, entryPoint);
    // Wiped before the entry point is tested, so a missing function also leaves an empty result
    // and no earlier key.
    SecureWipe(out, sizeof *out);
    if (!install)
        return false;
    DWORD valueLength = 0, checkLength = 0;
    const BOOL ok = install(args..., out->value, &valueLength, out->check, &checkLength);
    TakeInstallation(ok, valueLength, checkLength, out);
    return ok != FALSE;
}

}  // namespace

bool CCertMgrModule::InstallPsk(uint32_t keyType, const char* passPhrase, WapiKeyResult* out)
{
    return RunInstallation<PfnVdCertMgrInstallPSK>(m_hModule, VDCERTMGR_INSTALL_PSK, out, keyType, passPhrase);
}

bool CCertMgrModule::InstallCert(const char* userCertPath, const char* asCertPath, WapiKeyResult* out)
{
    return RunInstallation<PfnVdCertMgrInstallCert>(m_hModule, VDCERTMGR_INSTALL_CERT, out, userCertPath, asCertPath);
}
