/*
 * Translates a station profile into the record that the supplicant takes, without touching the
 * source. BuildVsProfile zeroes the output, copies the network fields, then runs the helpers in a
 * fixed order: the pre-shared key, the WEP keys over the same bytes, the 802.1X settings, and last
 * the WAPI certificate paths over those. A refusal by either key helper skips the later fills and
 * ends in a wiped output and 0. Texts and blobs that are too long are cut to their field, not
 * refused.
 */
#include "ProfileValues.h"
#include "VsProfileBuilder.h"

#include <string.h>

#include "ConnectSequence.h"
#include "Hex.h"
#include "WepKey.h"

namespace {

// Written to PACType according to IDMode; for an IDMode that is neither user nor machine PACType
// stays 0.
constexpr uint32_t kPacTypeUser = 1;
constexpr uint32_t kPacTypeMachine = 2;

// The length of a text inside its field of size bytes.
template <size_t N>
size_t TextLength(const char (&field)[N])
{
    // A field filled to its last byte has no NUL; the bound then gives N instead of reading on
    // into the next field.
    return strnlen(field, N);
}

// Copies at most N bytes of text into a counted field; the count copied.
template <size_t N>
uint32_t CopyCounted(char (&field)[N], const char* text, size_t length)
{
    // No NUL is added, so the returned count is what marks the end: 40 bytes into a 32-byte field
    // copy 32 and return 32.
    const size_t n = length < N ? length : N;
    memcpy(field, text, n);
    return static_cast<uint32_t>(n);
}

// Copies a text into a field as a NUL-terminated text, cut to fit.
template <size_t N>
void CopyTerminated(char (&field)[N], const char* text, size_t length)
{
    // One byte is kept for the NUL: a 300-byte text in a 260-byte field keeps 259 bytes.
    const size_t n = length < N - 1 ? length : N - 1;
    memcpy(field, text, n);
    field[n] = '\0';
}

// The pre-shared key: WPAPSKLen bytes, or for a WAPI-PSK key typed as
// hexadecimal digits the bytes that they spell.
bool FillPsk(const VdProfile& profile, VsPskKey* psk)
{
    // The stored length is limited to the key field, so neither the digit check nor the copies
    // read past WPAPSK.
    const uint32_t length = profile.WPAPSKLen < sizeof profile.WPAPSK ? profile.WPAPSKLen : sizeof profile.WPAPSK;
    const char* text = reinterpret_cast<const char*>(profile.WPAPSK);
    if (profile.AuthMode == VD_AUTH_WAPI_PSK && profile.WAPIPSK_KEYTYPE == 0) {
        // Two digits make one byte: "0a1b" gives the 2 bytes 0A 1B, while "0a1" is refused because
        // its last digit has no partner.
        if (length % 2 != 0 || !IsHexDigits(text, length))
            return false;
        psk->PskKeyLen = static_cast<uint32_t>(HexDecode(text, length, psk->PskKey, sizeof psk->PskKey));
        return true;
    }
    // The key goes over as it stands. The length is bounded by the source field only, so PskKey
    // must be at least as large as WPAPSK.
    psk->PskKeyLen = length;
    memcpy(psk->PskKey, profile.WPAPSK, length);
    return true;
}

// The transmit WEP key (WEPKeyUse 1..4); the key must be 5 or 13 bytes.
bool FillWep(const VdProfile& profile, VsSecurityInfo* security)
{
    // Clears what FillPsk has just written to the shared bytes; without this, parts of it would be
    // read as key index, lengths or key data.
    memset(&security->infoWepKey, 0, sizeof security->infoWepKey);
    // A number outside 1..4 means that no key is chosen: this is no refusal, and the WEP part
    // stays all zero.
    const uint32_t number = profile.WEPKeyUse;
    if (number < 1 || number > 4)
        return true;
    uint8_t record[kWepKeyRecordSize] = {};
    NDIS_802_11_KEY* key = reinterpret_cast<NDIS_802_11_KEY*>(record);
    const VdWepKeyEntry& entry = profile.WEPKey[number - 1];
    // The extra byte guarantees a NUL even when the key text fills entry.Key completely.
    char text[sizeof entry.Key + 1] = {};
    memcpy(text, entry.Key, sizeof entry.Key);
    const int built = BuildWepKeyRecord(key, text, static_cast<int>(entry.KeyType), static_cast<int>(number),
                                        static_cast<int>(number));
    // KeyLength is read only after a successful build. An empty key text is accepted and leaves
    // the WEP part zero.
    const ULONG keyLength = built > 0 ? key->KeyLength : 0;
    // A key text that gives no key of 5 or 13 bytes is refused.
    bool ok = text[0] == '\0' || built > 0;
    if (keyLength == 5 || keyLength == 13) {
        VsWepKey& wep = security->infoWepKey;
        // The profile counts keys from 1, the supplicant's arrays from 0: WEPKeyUse 2 with a
        // 5-byte key sets WepKeyIdx 1 and WepKeyLen[1] 5.
        wep.WepKeyIdx = number - 1;
        wep.WepKeyLen[number - 1] = keyLength;
        memcpy(wep.WepKey[number - 1], record + kKeyMaterialOffset, keyLength);
    } else if (keyLength != 0) {
        // A record was built, but with another key length, such as 16 bytes.
        ok = false;
    }
    // Both stack copies hold the key; SecureZeroMemory is used because the compiler may drop a
    // plain memset of buffers that are not read again.
    SecureZeroMemory(record, sizeof record);
    SecureZeroMemory(text, sizeof text);
    return ok;
}

// The 802.1X identity: domain\user, the user alone, or the machine's
// "host/name.domain".
std::string Identity(const VdProfile& profile, const VsMachineNames& names)
{
    // Computer name pc1 with DNS domain corp.test gives "host/pc1.corp.test"; without a domain it
    // is "host/pc1". The profile's ID and DomainName play no part here.
    if (profile.IDMode == VD_ID_MACHINE) {
        std::string id = "host/" + names.computerName;
        if (!names.dnsDomain.empty())
            id += "." + names.dnsDomain;
        return id;
    }
    const std::string user(profile.ID, TextLength(profile.ID));
    const size_t domainLength = TextLength(profile.DomainName);
    if (domainLength == 0)
        return user;
    return std::string(profile.DomainName, domainLength) + "\\" + user;
}

// Fills the 802.1X settings for each profile that passed the key checks, whatever its Use8021X
// says. The outer identity and password must be written before the tunnel ones, which are copied
// from them.
void FillDot1X(const VdProfile& profile, const VsMachineNames& names, VsDot1XInfo* dot1x)
{
    dot1x->EapMethod = EapTypeOfProtocol(profile.AuthenProtocol);

    const std::string id = Identity(profile, names);
    dot1x->IDLen = CopyCounted(dot1x->ID, id.data(), id.size());
    dot1x->PasswordLen = CopyCounted(dot1x->Password, profile.Password, TextLength(profile.Password));
    dot1x->TunnelType = profile.TunnelProtocol;
    dot1x->ProvisioningTunnel = profile.ProvisioningTunnel;
    // The tunnel credentials start as copies of the outer ones, already cut to those fields; a
    // machine identity replaces TunnelID further down.
    dot1x->TunnelIDLen = CopyCounted(dot1x->TunnelID, dot1x->ID, dot1x->IDLen);
    dot1x->TunnelPasswordLen = CopyCounted(dot1x->TunnelPassword, dot1x->Password, dot1x->PasswordLen);
    dot1x->SimPinLen = CopyCounted(dot1x->SimPin, profile.Pin, TextLength(profile.Pin));

    dot1x->bClientCert = static_cast<uint8_t>(profile.UseClientCert);
    // The length is limited before the copy, so BlobLength always matches the bytes really present
    // in BlobData.
    dot1x->cert_User.BlobLength =
        profile.ClientCertLen < sizeof dot1x->cert_User.BlobData ? profile.ClientCertLen
                                                                 : sizeof dot1x->cert_User.BlobData;
    memcpy(dot1x->cert_User.BlobData, profile.ClientCertData, dot1x->cert_User.BlobLength);
    dot1x->bServerCert = static_cast<uint8_t>(profile.UseServerCert);
    dot1x->cert_CA.BlobLength = profile.ServerCertLen < sizeof dot1x->cert_CA.BlobData
                                    ? profile.ServerCertLen
                                    : sizeof dot1x->cert_CA.BlobData;
    memcpy(dot1x->cert_CA.BlobData, profile.ServerCertData, dot1x->cert_CA.BlobLength);
    dot1x->ServerNameRule = profile.NameRule;
    dot1x->ServerNameLen = CopyCounted(dot1x->ServerName, profile.ServerName, TextLength(profile.ServerName));
    dot1x->bIntermediateCert = static_cast<uint8_t>(profile.IntermediateCert);
    dot1x->SessionResumption = static_cast<uint8_t>(profile.SessionResumption);
    dot1x->PasswordMode = profile.PasswordMode;
    dot1x->bProvision = static_cast<uint8_t>(profile.ProvisionMode);
    dot1x->bPAC = static_cast<uint8_t>(profile.UsePAC);

    if (profile.IDMode == VD_ID_USER) {
        dot1x->PACType = kPacTypeUser;
    } else if (profile.IDMode == VD_ID_MACHINE) {
        dot1x->PACType = kPacTypeMachine;
        // Inside the tunnel the logged-on user's name replaces the machine identity. The field is
        // cleared first because the new name may be shorter: "anna" over "host/pc1" would leave
        // "/pc1" behind it.
        memset(dot1x->TunnelID, 0, sizeof dot1x->TunnelID);
        dot1x->TunnelIDLen = CopyCounted(dot1x->TunnelID, names.userName.data(), names.userName.size());
    }
    dot1x->PACFilePathLen =
        CopyCounted(dot1x->PACFilePath, profile.PACFilePath, TextLength(profile.PACFilePath));
}

}  // namespace

uint32_t EapTypeOfProtocol(uint32_t authenProtocol)
{
    // Indexed by AuthenProtocol, so the order must follow VdEapMethod: PEAP, TLS, TTLS, FAST, MD5,
    // LEAP, SIM. A value of 7 or more gives 0.
    static const uint32_t kTypes[] = {25, 13, 21, 43, 4, 17, 18};
    return authenProtocol < sizeof kTypes / sizeof kTypes[0] ? kTypes[authenProtocol] : 0;
}

int BuildVsProfile(const VdProfile& profile, const VsMachineNames& names, VsProfile* out)
{
    if (!out)
        return 0;
    // Fields that no step sets must read as 0, and counted texts get zeros behind them. A buffer
    // that is used again keeps nothing of its former profile.
    memset(out, 0, sizeof *out);

    out->bBssid = static_cast<uint8_t>(profile.FixedBssid);
    // Copied even when FixedBssid is 0; bBssid tells whether an address was fixed.
    memcpy(out->BSSID, profile.ProfileBssid, sizeof out->BSSID);
    out->SSID.SsidLength = profile.SSID.SsidLength < sizeof out->SSID.Ssid ? profile.SSID.SsidLength
                                                                           : sizeof out->SSID.Ssid;
    memcpy(out->SSID.Ssid, profile.SSID.Ssid, out->SSID.SsidLength);
    out->NetworkType = profile.NetworkType;
    out->AuthMode = profile.AuthMode;
    out->WepStatus = profile.CipherMode;

    VsSecurityInfo& security = out->infoSecurity;
    security.bUse8021X = static_cast<uint8_t>(profile.Use8021X);
    // Runs for every AuthMode, so a bad hexadecimal WAPI key ends the build before any 802.1X
    // field is filled.
    bool ok = FillPsk(profile, &security.infoPskKey);
    // The WEP keys share their bytes with the pre-shared key, which a WEP
    // network does not use.
    if (ok && (profile.AuthMode == VD_AUTH_SHARED || profile.CipherMode == VD_CIPHER_WEP))
        ok = FillWep(profile, &security);

    VsDot1XInfo& dot1x = security.Dot1XInfo;
    if (ok)
        FillDot1X(profile, names, &dot1x);
    if (ok && profile.AuthMode == VD_AUTH_WAPI_CERT) {
        // The certificate paths take the place of the 802.1X settings.
        memset(&security.WAPIInfo, 0, sizeof security.WAPIInfo);
        // These paths carry no count, so they need their NUL, unlike the counted 802.1X texts.
        CopyTerminated(security.WAPIInfo.UserCerFilePath, profile.UserCertPath, TextLength(profile.UserCertPath));
        CopyTerminated(security.WAPIInfo.ServerCerFilePath, profile.ASCertPath, TextLength(profile.ASCertPath));
    }
    if (!ok) {
        // A refused profile may already have left key bytes in the output, so all of it is wiped
        // before the caller gets it back.
        SecureZeroMemory(out, sizeof *out);
        return 0;
    }
    // A profile tied to one access point gets 3 rounds, any other 1. The values below are the same
    // for each profile.
    dot1x.FailRounds = profile.FixedBssid != 0 ? 3 : 1;
    dot1x.StartPeriod = 30;
    dot1x.AuthPeriod = 30;
    dot1x.ConnectPeriod = 60;
    dot1x.RetryCount = 3;
    return 1;
}
