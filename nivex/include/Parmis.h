// The supplicant library Parmis.dll (Windows before Vista): its six entry
// points and the supplicant profile record VsProfile that it is configured
// with. Nivex binds the entry points by name; a library that takes Parmis's
// place defines them with PARMIS_API set to its export attribute.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "NivexTypes.h"

#pragma pack(push, 1)

// WPA pre-shared key: a pass phrase or the key bytes.
struct VsPskKey {
    uint32_t PskKeyLen;
    uint8_t PskKey[64];
};

// The four WEP keys, of which WepKeyIdx (0..3) is the one in use.
struct VsWepKey {
    uint32_t WepKeyIdx;
    uint32_t WepKeyLen[4];
    uint8_t WepKey[4][13];
};

struct VsCertBlob {
    uint32_t BlobLength;
    uint8_t BlobData[152];
};

// 802.1X settings. Texts are counted by their length fields and need not
// end with NUL.
struct VsDot1XInfo {
    uint32_t EapMethod;  // the EAP type number: 25 PEAP, 13 TLS, 21 TTLS, 43 EAP-FAST, 4 MD5, 17 LEAP, 18 SIM
    uint32_t TunnelType;
    uint32_t ProvisioningTunnel;
    uint8_t SessionResumption;
    char ID[131];
    uint32_t IDLen;
    char Password[128];
    uint32_t PasswordLen;
    uint8_t Reserved1[132];
    char TunnelID[128];
    uint32_t TunnelIDLen;
    char TunnelPassword[128];
    uint32_t TunnelPasswordLen;
    uint8_t Reserved2[132];
    char SimPin[128];
    uint32_t SimPinLen;
    uint32_t PasswordMode;
    uint8_t bClientCert;
    uint8_t bServerCert;
    uint8_t bIntermediateCert;
    char ServerName[129];
    uint32_t ServerNameLen;
    uint32_t ServerNameRule;
    VsCertBlob cert_User;
    VsCertBlob cert_CA;
    uint8_t bPAC;
    uint8_t bProvision;
    char PACFilePath[258];
    uint32_t PACFilePathLen;
    uint32_t PACType;  // 1 user identity, 2 machine identity
    uint32_t AuthPeriod;
    uint32_t StartPeriod;
    uint32_t RetryCount;
    uint32_t ConnectPeriod;
    uint32_t FailRounds;
};

// WAPI certificate settings, in the place of VsDot1XInfo. The paths are
// NUL-terminated.
struct VsWapiInfo {
    uint32_t CerMode;
    char UserCerFilePath[512];
    char ServerCerFilePath[256];
};

struct VsSecurityInfo {
    union {
        VsPskKey infoPskKey;
        VsWepKey infoWepKey;
    };
    uint8_t bUse8021X;
    uint8_t Reserved[3];
    union {
        VsDot1XInfo Dot1XInfo;
        VsWapiInfo WAPIInfo;
    };
};

// The supplicant profile: everything the supplicant needs of the network to
// join. All bytes are zero before each fill.
struct VsProfile {
    uint32_t NetworkType;
    NDIS_802_11_SSID SSID;
    uint8_t BSSID[6];
    uint8_t Reserved1[2];
    uint8_t bBssid;
    uint8_t Reserved2[3];
    uint32_t AuthMode;   // NDIS_802_11_AUTHENTICATION_MODE; 10 WAPI-PSK, 11 WAPI certificate
    uint32_t WepStatus;  // NDIS_802_11_ENCRYPTION_STATUS
    VsSecurityInfo infoSecurity;
    uint8_t Reserved3[15996];
};

#pragma pack(pop)

constexpr uint32_t kVsProfileSize = 17816;

static_assert(sizeof(VsProfile) == kVsProfileSize, "VsProfile is 17816 bytes");
static_assert(offsetof(VsProfile, SSID) == 4, "");
static_assert(offsetof(VsProfile, BSSID) == 40, "");
static_assert(offsetof(VsProfile, bBssid) == 48, "");
static_assert(offsetof(VsProfile, AuthMode) == 52, "");
static_assert(offsetof(VsProfile, WepStatus) == 56, "");
static_assert(offsetof(VsProfile, infoSecurity) + offsetof(VsSecurityInfo, infoPskKey) +
                      offsetof(VsPskKey, PskKey) == 64, "");
static_assert(offsetof(VsProfile, infoSecurity) + offsetof(VsSecurityInfo, infoWepKey) +
                      offsetof(VsWepKey, WepKeyLen) == 64, "");
static_assert(offsetof(VsProfile, infoSecurity) + offsetof(VsSecurityInfo, infoWepKey) +
                      offsetof(VsWepKey, WepKey) == 80, "");
static_assert(offsetof(VsProfile, infoSecurity) + offsetof(VsSecurityInfo, bUse8021X) == 132, "");
static_assert(offsetof(VsProfile, infoSecurity) + offsetof(VsSecurityInfo, Dot1XInfo) == 136, "");
static_assert(offsetof(VsProfile, Reserved3) == 1820, "");

// Offsets of VsDot1XInfo within VsProfile.
#define VS_DOT1X_AT(field, offset) \
    static_assert(136 + offsetof(VsDot1XInfo, field) == (offset), "VsDot1XInfo." #field)
VS_DOT1X_AT(TunnelType, 140);
VS_DOT1X_AT(ProvisioningTunnel, 144);
VS_DOT1X_AT(SessionResumption, 148);
VS_DOT1X_AT(ID, 149);
VS_DOT1X_AT(IDLen, 280);
VS_DOT1X_AT(Password, 284);
VS_DOT1X_AT(PasswordLen, 412);
VS_DOT1X_AT(TunnelID, 548);
VS_DOT1X_AT(TunnelIDLen, 676);
VS_DOT1X_AT(TunnelPassword, 680);
VS_DOT1X_AT(TunnelPasswordLen, 808);
VS_DOT1X_AT(SimPin, 944);
VS_DOT1X_AT(SimPinLen, 1072);
VS_DOT1X_AT(PasswordMode, 1076);
VS_DOT1X_AT(bClientCert, 1080);
VS_DOT1X_AT(bServerCert, 1081);
VS_DOT1X_AT(bIntermediateCert, 1082);
VS_DOT1X_AT(ServerName, 1083);
VS_DOT1X_AT(ServerNameLen, 1212);
VS_DOT1X_AT(ServerNameRule, 1216);
VS_DOT1X_AT(cert_User, 1220);
VS_DOT1X_AT(cert_CA, 1376);
VS_DOT1X_AT(bPAC, 1532);
VS_DOT1X_AT(bProvision, 1533);
VS_DOT1X_AT(PACFilePath, 1534);
VS_DOT1X_AT(PACFilePathLen, 1792);
VS_DOT1X_AT(PACType, 1796);
VS_DOT1X_AT(AuthPeriod, 1800);
VS_DOT1X_AT(StartPeriod, 1804);
VS_DOT1X_AT(RetryCount, 1808);
VS_DOT1X_AT(ConnectPeriod, 1812);
VS_DOT1X_AT(FailRounds, 1816);
#undef VS_DOT1X_AT
static_assert(136 + offsetof(VsWapiInfo, UserCerFilePath) == 140, "");
static_assert(136 + offsetof(VsWapiInfo, ServerCerFilePath) == 652, "");
static_assert(sizeof(VsDot1XInfo) == 1820 - 136, "");

// The entry points, C calling convention (the caller removes the arguments).
#define PARMIS_CALL __cdecl
#ifndef PARMIS_API
#define PARMIS_API
#endif

extern "C" {
// Starts the supplicant on the adapter; the callback, with its context,
// receives the authentication events. Non-zero: the supplicant is ready.
PARMIS_API int PARMIS_CALL VdSupplicantInit(const char* kernelDeviceName, const VdAdapterInfo* adapter,
                                            VdNotifyCallback callback, void* context, int debugMode,
                                            int reserved);
// Hands over the profile of the network to authenticate with.
PARMIS_API int PARMIS_CALL VdSupplicantConfig(const VsProfile* profile, uint32_t size);
// Stops authenticating (the port access entity).
PARMIS_API int PARMIS_CALL VdSupplicantStopPAE(void);
// Ends the supplicant.
PARMIS_API int PARMIS_CALL VdSupplicantExit(void);
PARMIS_API int PARMIS_CALL VdStartDiagTest(void);
PARMIS_API int PARMIS_CALL VdStopDiagTest(void);
}

typedef int(PARMIS_CALL* VdSupplicantInitFn)(const char*, const VdAdapterInfo*, VdNotifyCallback, void*, int, int);
typedef int(PARMIS_CALL* VdSupplicantConfigFn)(const VsProfile*, uint32_t);
typedef int(PARMIS_CALL* VdSupplicantCallFn)(void);

// The library's file under the Windows folder.
#define PARMIS_DLL_PATH "\\System32\\Parmis.dll"
