// ProfileDraft: the 802.1X settings of a profile being made, held by the
// profile editor, the security editor and the site-survey page, and copied
// from one to another field by field.
#pragma once

#include <stdint.h>

#include "platform/mfc/afxstr.h"
#include "nivex/include/NivexTypes.h"
#include "nivex/include/ProfileValues.h"

// A certificate identifier block holds what the stored record's does.
constexpr int kDraftCertBytes = static_cast<int>(sizeof(VdProfile::ServerCertData));
static_assert(sizeof(VdProfile::ClientCertData) == sizeof(VdProfile::ServerCertData), "");

struct ProfileDraft {
    int AuthenProtocol = VD_EAP_PEAP;  // VdEapMethod
    int TunnelProtocol = VD_TUNNEL_MSCHAPV2;      // inner method of PEAP (VdTunnelProtocol)
    int ProvisioningTunnel = VD_TUNNEL_MSCHAPV2;  // EAP-FAST provisioning inner method
    int TtlsTunnelProtocol = VD_TUNNEL_MSCHAPV2;  // inner method of TTLS
    int SessionResumption = 0;
    CString ID;
    CString Password;
    CString LoadedID;
    CString LoadedPassword;
    CString DomainName;
    int PasswordMode = VD_PASSWORD_PROFILE;
    int UseClientCert = 0;
    int UseServerCert = 0;
    int UsePAC = 0;
    int ProvisionMode = 1;
    CString PACFilePath;
    int IntermediateCert = 0;
    CString ServerName;
    int NameRule = 0;
    int ServerCertLen = 0;
    uint8_t ServerCertData[kDraftCertBytes] = {};
    int ClientCertLen = 0;
    uint8_t ClientCertData[kDraftCertBytes] = {};
    int UseSmartCard = 0;
    int IDMode = VD_ID_USER;
    int PacCount = 0;
    VdPacListEntry* PacList = nullptr; // owned by the draft's holder
    int CacheUserInfo = 1;
};

// A certificate length as it may be used: within 0..kDraftCertBytes.
int ClampDraftCertLength(int64_t length);
// Every field of `from` into `to` but the PAC list, which stays its holder's;
// the certificate lengths are clamped to their blocks.
void CopyProfileDraft(ProfileDraft& to, const ProfileDraft& from);
// The reset values; the logon domain is kept. The PAC list is freed.
void ResetProfileDraft(ProfileDraft& draft);
// Frees the draft's PAC list.
void FreeDraftPacList(ProfileDraft& draft);
