// The certificate manager VdCertMgr.dll, an outside library that installs
// the WAPI pre-shared key or the WAPI certificates for the WAPI extension.
// Its two entry points are __stdcall and exported by their plain names;
// this header is shared with the stand-in the tests use.
#pragma once

#include <windows.h>

#define VDCERTMGR_DLL_NAME "VdCertMgr.dll"

// The areas the caller gives for what an installation returns: a value and
// its check bytes. A length the library reports beyond its area is cut to
// the area by the caller.
constexpr DWORD kVdCertMgrValueSize = 128;
constexpr DWORD kVdCertMgrCheckSize = 17;

// Installs a pre-shared key (keyType 0 or 1, the pass phrase as terminated
// ANSI text). Non-zero on success, with the value and check bytes written
// and their lengths set.
typedef BOOL(WINAPI* PfnVdCertMgrInstallPSK)(DWORD keyType, const char* passPhrase, BYTE* value, DWORD* valueLength,
                                             BYTE* check, DWORD* checkLength);
// Installs the user and the authentication-server certificate files.
typedef BOOL(WINAPI* PfnVdCertMgrInstallCert)(const char* userCertPath, const char* asCertPath, BYTE* value,
                                              DWORD* valueLength, BYTE* check, DWORD* checkLength);

#define VDCERTMGR_INSTALL_PSK "VdCertMgr_InstallPSK"
#define VDCERTMGR_INSTALL_CERT "VdCertMgr_InstallCert"
