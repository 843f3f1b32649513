/*
 * Turns a VdProfile into the ordered name and text pairs that stand for it in the registry.
 * ProfileRegValues walks the record once and sends its fields through small helpers: Number for
 * integers, Text for terminated arrays, Hex for certificate bytes and StoredWepKey for WEP keys.
 * Counted fields pass through Clamp first, so a length in the record cannot lead past its array.
 * DecodeProfileValues reads most of these values back, so a changed name or form has to change
 * there too.
 */
#include "ProfileRegValues.h"

#include <stdio.h>
#include <string.h>

#include "Convert.h"
#include "Hex.h"
#include "ProfileValues.h"

namespace {

constexpr uint32_t kSsidMax = 32;
constexpr uint32_t kCertMax = 152;

// The signed format matters for the way back: 0xFFFFFFFF is stored as "-1", which the reader's
// strtol and cast turn into 0xFFFFFFFF again. The longest text, "-2147483648", needs 12 bytes with
// its NUL.
Secret Number(uint32_t value)
{
    char text[16];
    snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return Secret(text);
}

// A text field, up to its first NUL or its width.
template <size_t N>
Secret Text(const char (&field)[N])
{
    return Secret(field, strnlen(field, N));
}

Secret Hex(const uint8_t* data, size_t length)
{
    Secret text;
    if (length)
        HexEncodeTo(data, length, reinterpret_cast<char*>(text.Reserve(2 * length)));
    return text;
}

uint32_t Clamp(uint32_t value, uint32_t limit)
{
    return value > limit ? limit : value;
}

// A WEP key as stored: hexadecimal-digit keys as their text, character keys
// as two digits per key byte.
Secret StoredWepKey(const VdWepKeyEntry& key)
{
    // A key "abcde" with a non-zero KeyType is stored as "6162636465"; with KeyType 0 the same
    // characters would be stored as they are.
    const size_t n = strnlen(key.Key, sizeof key.Key);
    if (key.KeyType == 0)
        return Secret(key.Key, n);
    return Hex(reinterpret_cast<const uint8_t*>(key.Key), n);
}

}  // namespace

std::vector<ProfileRegValue> ProfileRegValues(const VdProfile& p, int osCode, const char* windowsUserName)
{
    const bool vista = osCode >= VD_OS_VISTA;
    std::vector<ProfileRegValue> v;
    v.push_back({"ProfileID", Number(p.ProfileID)});
    v.push_back({"SSID", Secret(p.SSID.Ssid, Clamp(p.SSID.SsidLength, kSsidMax))});
    // The record holds the channel as a frequency in kHz, the registry as a channel number: the
    // default 2412000 becomes "1".
    v.push_back({"Channel", Number(static_cast<uint32_t>(FrequencyToChannel(static_cast<int>(p.Channel))))});
    v.push_back({"NetworkType", Number(p.NetworkType)});
    v.push_back({"PreambleType", Number(p.PreambleType)});
    v.push_back({"ACPowerCam", Number(p.ACPowerCam)});
    v.push_back({"ProfilePSMode", Number(p.ProfilePSMode)});
    v.push_back({"TXPower", Number(p.TXPower)});
    v.push_back({"UseRts", Number(p.UseRts)});
    v.push_back({"RtsThresh", Number(p.RtsThresh)});
    v.push_back({"UseFrag", Number(p.UseFrag)});
    v.push_back({"FragThresh", Number(p.FragThresh)});
    v.push_back({"UseDiagnostic", Number(p.UseDiagnostic)});
    v.push_back({vista ? "AuthMode" : "AuthenType", Number(p.AuthMode)});
    v.push_back({vista ? "CipherMode" : "Encryption", Number(p.CipherMode)});
    v.push_back({"WPAPSK", Secret(p.WPAPSK, Clamp(p.WPAPSKLen, static_cast<uint32_t>(sizeof p.WPAPSK)))});
    v.push_back({"WAPIPSK_KEYTYPE", Number(p.WAPIPSK_KEYTYPE)});
    v.push_back({"WEPKeyUse", Number(p.WEPKeyUse)});
    static const char* const kKeyTypeNames[4] = {"WEPKey1Type", "WEPKey2Type", "WEPKey3Type", "WEPKey4Type"};
    static const char* const kKeyNames[4] = {"WEPKey1", "WEPKey2", "WEPKey3", "WEPKey4"};
    for (int i = 0; i < 4; ++i)
        v.push_back({kKeyTypeNames[i], Number(p.WEPKey[i].KeyType)});
    for (int i = 0; i < 4; ++i)
        v.push_back({kKeyNames[i], StoredWepKey(p.WEPKey[i])});
    v.push_back({"Use8021X", Number(p.Use8021X)});
    v.push_back({"AuthenProtocol", Number(p.AuthenProtocol)});
    v.push_back({"TunnelProtocol", Number(p.TunnelProtocol)});
    v.push_back({"ProvisioningTunnel", Number(p.ProvisioningTunnel)});
    v.push_back({"IDMode", Number(p.IDMode)});
    v.push_back({"ID", Text(p.ID)});
    v.push_back({"Password", Text(p.Password)});
    // The reader takes a user identity from "TunnelID", so the identity is stored under both
    // names. For an IDMode that is neither user nor machine, no "TunnelID" entry is produced.
    if (p.IDMode == VD_ID_USER)
        v.push_back({"TunnelID", Text(p.ID)});
    else if (p.IDMode == VD_ID_MACHINE)
        v.push_back({"TunnelID", Secret(windowsUserName ? windowsUserName : "")});
    v.push_back({"TunnelPassword", Text(p.Password)});
    v.push_back({"DomainName", Text(p.DomainName)});
    v.push_back({"Pin", Text(p.Pin)});
    v.push_back({"SessionResumption", Number(p.SessionResumption)});
    v.push_back({"PasswordMode", Number(p.PasswordMode)});
    v.push_back({"UseClientCert", Number(p.UseClientCert)});
    v.push_back({"UseServerCert", Number(p.UseServerCert)});
    v.push_back({"UsePAC", Number(p.UsePAC)});
    v.push_back({"ProvisionMode", Number(p.ProvisionMode)});
    v.push_back({"PACFilePath", Text(p.PACFilePath)});
    // Clamped once and used for both entries, so the stored length matches the digits: 20 bytes
    // give "20" and 40 digits.
    const uint32_t clientLength = Clamp(p.ClientCertLen, kCertMax);
    v.push_back({"ClientCertLen", Number(clientLength)});
    v.push_back({"ClientCertData", Hex(p.ClientCertData, clientLength)});
    const uint32_t serverLength = Clamp(p.ServerCertLen, kCertMax);
    v.push_back({"ServerCertLen", Number(serverLength)});
    v.push_back({"ServerCertData", Hex(p.ServerCertData, serverLength)});
    v.push_back({"ServerName", Text(p.ServerName)});
    v.push_back({"NameRule", Number(p.NameRule)});
    v.push_back({"IntermediateCert", Number(p.IntermediateCert)});
    v.push_back({"UserCertPath", Text(p.UserCertPath)});
    v.push_back({"ASCertPath", Text(p.ASCertPath)});
    return v;
}
