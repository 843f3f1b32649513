/*
 * Writes a filled supplicant profile to the debug log, one line per field, through three small
 * helpers for numbers, texts and secrets. Keys, passwords and the PIN appear only as byte counts,
 * and certificates only as their lengths; identities, names and paths are written out. Since some
 * parts of the profile share their bytes, AuthMode and WepStatus decide which of them is read, and
 * a WAPI certificate profile ends the log early.
 */
#include "ProfileValues.h"
#include "VsProfileLog.h"

#include <string.h>

#include <string>

#include "DebugLog.h"

// Joined to the format strings at compile time, so it must stay a string literal and must not
// contain a percent sign.
#define VS_LOG_PREFIX "[VQ][Nivex] FuncParmis::ConvertProfileFromWLANToVS(): "

namespace {

// One-byte flags widen to 32 bits on the way in. Values print as signed, so 0xFFFFFFFF would show
// as -1.
void Number(const char* field, uint32_t value)
{
    DebugLog(VS_LOG_PREFIX "m_pVsProfile->%s = %d\n", field, static_cast<int>(value));
}

// Counted fields need not end in a NUL, so the text is copied into a string that does before %s
// reads it. A zero byte inside the text ends the printed value early.
void Text(const char* field, const char* text, size_t length)
{
    const std::string value(text, length);
    DebugLog(VS_LOG_PREFIX "m_pVsProfile->%s = %s\n", field, value.c_str());
}

// Takes the length and not the bytes, so a caller cannot log the secret by mistake. New secret
// fields belong here, not in Text.
void Secret(const char* field, uint32_t length)
{
    DebugLog(VS_LOG_PREFIX "m_pVsProfile->%s = (%d bytes)\n", field, static_cast<int>(length));
}

}  // namespace

// Expects the lengths as BuildVsProfile leaves them, within their fields, since Text reads that
// many bytes. The domain name is passed separately because the profile holds it only as part of
// the ID.
void LogVsProfile(const VsProfile& p, const char* domainName, size_t domainNameSize)
{
    const VsSecurityInfo& s = p.infoSecurity;
    const VsDot1XInfo& d = s.Dot1XInfo;
    Number("bBssid", p.bBssid);
    DebugLog(VS_LOG_PREFIX "m_pVsProfile->BSSID = %02X-%02X-%02X-%02X-%02X-%02X\n", p.BSSID[0], p.BSSID[1],
             p.BSSID[2], p.BSSID[3], p.BSSID[4], p.BSSID[5]);
    // The length is logged beside the text because an SSID may contain zero bytes, at which the
    // printed text stops.
    Number("SSID.SsidLength", p.SSID.SsidLength);
    Text("SSID.Ssid", reinterpret_cast<const char*>(p.SSID.Ssid), p.SSID.SsidLength);
    Number("NetworkType", p.NetworkType);
    Number("AuthMode", p.AuthMode);
    Number("WepStatus", p.WepStatus);
    Number("infoSecurity.bUse8021X", s.bUse8021X);
    // The same test by which BuildVsProfile chooses the WEP keys. Both kinds of key lie in the
    // same bytes, so reading the other one would log a meaningless length.
    if (p.WepStatus == VD_CIPHER_WEP || p.AuthMode == VD_AUTH_SHARED) {
        Number("infoSecurity.infoWepKey.WepKeyIdx", s.infoWepKey.WepKeyIdx);
        // The mask keeps the index within 0..3 whatever the profile holds; WepKeyIdx 2 logs the
        // length of the third key.
        Secret("infoSecurity.infoWepKey.WepKey", s.infoWepKey.WepKeyLen[s.infoWepKey.WepKeyIdx & 3]);
    } else {
        Secret("infoSecurity.infoPskKey.PskKey", s.infoPskKey.PskKeyLen);
    }
    if (p.AuthMode == VD_AUTH_WAPI_CERT) {
        Number("infoSecurity.WAPIInfo.CerMode", s.WAPIInfo.CerMode);
        // The paths are NUL-terminated and have no count, so their length is measured, at most to
        // the field's end.
        Text("infoSecurity.WAPIInfo.UserCerFilePath", s.WAPIInfo.UserCerFilePath,
             strnlen(s.WAPIInfo.UserCerFilePath, sizeof s.WAPIInfo.UserCerFilePath));
        Text("infoSecurity.WAPIInfo.ServerCerFilePath", s.WAPIInfo.ServerCerFilePath,
             strnlen(s.WAPIInfo.ServerCerFilePath, sizeof s.WAPIInfo.ServerCerFilePath));
        // The certificate paths have replaced the 802.1X settings, so the lines below would read
        // path bytes as lengths and flags.
        return;
    }
    // Bounded by the size given, so a domain field without a NUL is not read past its end.
    DebugLog(VS_LOG_PREFIX "Domain Name = %s\n", std::string(domainName, strnlen(domainName, domainNameSize)).c_str());
    Number("infoSecurity.Dot1XInfo.EapMethod", d.EapMethod);
    Number("infoSecurity.Dot1XInfo.TunnelType", d.TunnelType);
    Number("infoSecurity.Dot1XInfo.ProvisioningTunnel", d.ProvisioningTunnel);
    Number("infoSecurity.Dot1XInfo.SessionResumption", d.SessionResumption);
    Text("infoSecurity.Dot1XInfo.ID", d.ID, d.IDLen);
    Number("infoSecurity.Dot1XInfo.IDLen", d.IDLen);
    Secret("infoSecurity.Dot1XInfo.Password", d.PasswordLen);
    Text("infoSecurity.Dot1XInfo.TunnelID", d.TunnelID, d.TunnelIDLen);
    Number("infoSecurity.Dot1XInfo.TunnelIDLen", d.TunnelIDLen);
    Secret("infoSecurity.Dot1XInfo.TunnelPassword", d.TunnelPasswordLen);
    Secret("infoSecurity.Dot1XInfo.SimPin", d.SimPinLen);
    Number("infoSecurity.Dot1XInfo.PasswordMode", d.PasswordMode);
    Number("infoSecurity.Dot1XInfo.bClientCert", d.bClientCert);
    Number("infoSecurity.Dot1XInfo.cert_User.BlobLength", d.cert_User.BlobLength);
    Number("infoSecurity.Dot1XInfo.bServerCert", d.bServerCert);
    Number("infoSecurity.Dot1XInfo.cert_CA.BlobLength", d.cert_CA.BlobLength);
    Number("infoSecurity.Dot1XInfo.bIntermediateCert", d.bIntermediateCert);
    Text("infoSecurity.Dot1XInfo.ServerName", d.ServerName, d.ServerNameLen);
    Number("infoSecurity.Dot1XInfo.ServerNameRule", d.ServerNameRule);
    Number("infoSecurity.Dot1XInfo.bPAC", d.bPAC);
    Number("infoSecurity.Dot1XInfo.bProvision", d.bProvision);
    Text("infoSecurity.Dot1XInfo.PACFilePath", d.PACFilePath, d.PACFilePathLen);
    Number("infoSecurity.Dot1XInfo.PACType", d.PACType);
    // The periods and RetryCount are left out; BuildVsProfile gives them the same values for each
    // profile.
    Number("infoSecurity.Dot1XInfo.FailRounds", d.FailRounds);
}
