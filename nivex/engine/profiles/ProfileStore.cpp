/*
 * Turns stored registry texts back into a VdProfile and decides which profile names are
 * acceptable. DecodeProfileValues pulls values by name from a ProfileValueSource through Reader,
 * whose methods leave a field alone when its value is absent; the caller therefore has to fill in
 * the defaults first. The order of the reads matters in places: WEP key types come before keys,
 * IDMode before the identity, and the use flags before thresholds and certificates. The result
 * says only whether "SSID" was there.
 */
#include "ProfileStore.h"

#include <stdlib.h>
#include <string.h>

#include "AdapterFunc.h"
#include "Convert.h"
#include "Hex.h"
#include "ProfileDefaults.h"
#include "ProfileValues.h"
#include "RegAccess.h"

namespace {

// Counted and Hex write up to these limits, so none may exceed the width of its array in
// VdProfile. ProfileRegValues cuts the SSID and the certificates at the same 32 and 152.
constexpr uint32_t kSsidMax = 32;
constexpr uint32_t kPskMax = 64;
constexpr uint32_t kCertMax = 152;

// Reads values by name and turns them into numbers and fields.
class Reader {
public:
    explicit Reader(ProfileValueSource& source) : m_source(source) {}

    // A number: the decimal value of the text. An empty text leaves the
    // field as it is, like an absent value.
    bool Number(const char* name, uint32_t* field)
    {
        // strtol stops at the first character that is no digit: "6x" gives 6, and a text without
        // digits stores 0 and still answers true.
        std::string text;
        if (!m_source.ReadText(name, &text) || text.empty())
            return false;
        *field = static_cast<uint32_t>(strtol(text.c_str(), nullptr, 10));
        return true;
    }

    // A text into a fixed array, cut to keep its terminator.
    template <size_t N>
    bool Text(const char* name, char (&field)[N])
    {
        std::string text;
        if (!m_source.ReadText(name, &text))
            return false;
        CopyText(text, field);
        return true;
    }

    // Bytes counted by a length field: at most limit of them.
    bool Counted(const char* name, uint8_t* field, uint32_t limit, uint32_t* length)
    {
        std::string text;
        if (!m_source.ReadText(name, &text))
            return false;
        const size_t n = text.size() < limit ? text.size() : limit;
        memcpy(field, text.data(), n);
        *length = static_cast<uint32_t>(n);
        return true;
    }

    // Digit pairs decoded into at most limit bytes; the count decoded (0
    // for an absent value).
    size_t Hex(const char* name, uint8_t* field, size_t limit)
    {
        std::string text;
        if (!m_source.ReadText(name, &text))
            return 0;
        return HexDecode(text.c_str(), text.size(), field, limit);
    }

    bool Word(const char* name, uint32_t* field) { return m_source.ReadWord(name, field); }

    template <size_t N>
    static void CopyText(const std::string& text, char (&field)[N])
    {
        // One place is kept for the NUL: 80 characters going into a 64-byte array become 63 and
        // the terminator.
        const size_t n = text.size() < N - 1 ? text.size() : N - 1;
        memcpy(field, text.data(), n);
        field[n] = '\0';
    }

private:
    ProfileValueSource& m_source;
};

void ReadWepKeys(Reader& r, VdProfile* p)
{
    static const char* const kTypeNames[4] = {"WEPKey1Type", "WEPKey2Type", "WEPKey3Type", "WEPKey4Type"};
    static const char* const kKeyNames[4] = {"WEPKey1", "WEPKey2", "WEPKey3", "WEPKey4"};
    // All four types are known before the first key is read, since the type decides how the key
    // text is decoded.
    for (int i = 0; i < 4; ++i)
        r.Number(kTypeNames[i], &p->WEPKey[i].KeyType);
    for (int i = 0; i < 4; ++i) {
        VdWepKeyEntry& key = p->WEPKey[i];
        if (key.KeyType == 0) {
            // At most 63 digits: the array keeps its terminator.
            r.Text(kKeyNames[i], key.Key);
        } else {
            // Character keys are stored as two digits per byte; the array
            // keeps its terminator.
            memset(key.Key, 0, sizeof key.Key);
            // The digits "6162636465" become the five bytes "abcde"; Hex adds no terminator, so
            // the zeros from the memset end the key.
            r.Hex(kKeyNames[i], reinterpret_cast<uint8_t*>(key.Key), sizeof key.Key - 1);
        }
    }
}

void ReadIdentity(Reader& r, VdProfile* p)
{
    r.Number("IDMode", &p->IDMode);
    r.Text("ID", p->ID);
    if (p->IDMode == VD_ID_USER) {
        // A user identity lives in "TunnelID".
        memset(p->ID, 0, sizeof p->ID);
        // An absent "TunnelID" leaves the identity empty; the text read from "ID" is not kept.
        r.Text("TunnelID", p->ID);
    }
    r.Text("TunnelPassword", p->Password);
    r.Text("DomainName", p->DomainName);
}

void ReadCertificate(Reader& r, const char* useName, uint32_t* use, const char* lengthName, uint32_t* length,
                     const char* dataName, uint8_t* data)
{
    r.Number(useName, use);
    if (!*use)
        return;
    // The length becomes the decoding limit, so it is cut first: a stored 200 is taken as 152, and
    // 12 digits of data then bring it down to 6.
    if (r.Number(lengthName, length) && *length > kCertMax)
        *length = kCertMax;
    // The length is what the data give: a stored length beyond them would
    // claim bytes that were never read.
    *length = static_cast<uint32_t>(r.Hex(dataName, data, *length));
}

}  // namespace

bool IsStorableProfileName(const char* name)
{
    if (!name)
        return false;
    // Counts one character beyond the limit, which is enough to tell: a name of 33 or more gives
    // 33 and is refused.
    const size_t n = strnlen(name, kMaxProfileNameLength + 1);
    return n <= kMaxProfileNameLength && !memchr(name, '\\', n);
}

bool SameProfileName(const char* a, const char* b)
{
    return _stricmp(a ? a : "", b ? b : "") == 0;
}

bool DecodeProfileValues(ProfileValueSource& source, int osCode, VdProfile* p)
{
    Reader r(source);
    r.Number("ProfileID", &p->ProfileID);
    uint32_t ssidLength = 0;
    const bool ssidPresent = r.Counted("SSID", p->SSID.Ssid, kSsidMax, &ssidLength);
    // Runs for an absent SSID too and then sets the length to 0. Counted, unlike Number, accepts
    // an empty text as present.
    p->SSID.SsidLength = ssidLength;

    uint32_t channel = 0;
    if (r.Number("Channel", &channel))
        p->Channel = static_cast<uint32_t>(ChannelToFrequency(static_cast<int>(channel)));
    r.Number("NetworkType", &p->NetworkType);
    r.Number("PreambleType", &p->PreambleType);
    r.Number("ACPowerCam", &p->ACPowerCam);
    uint32_t psMode = 0;
    // Compared as a signed number: "2" becomes 1, while "-1" becomes 0.
    if (r.Number("ProfilePSMode", &psMode))
        p->ProfilePSMode = static_cast<int32_t>(psMode) > 0 ? 1 : 0;
    r.Number("TXPower", &p->TXPower);
    r.Number("UseRts", &p->UseRts);
    if (p->UseRts)
        r.Number("RtsThresh", &p->RtsThresh);
    r.Number("UseFrag", &p->UseFrag);
    if (p->UseFrag)
        r.Number("FragThresh", &p->FragThresh);
    r.Number("UseDiagnostic", &p->UseDiagnostic);

    const bool vista = osCode >= VD_OS_VISTA;
    // From Vista on the older name is asked only when "AuthMode" is absent or empty; before Vista
    // the short circuit skips "AuthMode" altogether.
    if (!(vista && r.Number("AuthMode", &p->AuthMode)))
        r.Number("AuthenType", &p->AuthMode);
    if (!(vista && r.Number("CipherMode", &p->CipherMode)))
        r.Number("Encryption", &p->CipherMode);
    // The field is unsigned, so a stored "-1" also lies above the highest accepted mode and falls
    // back to the default.
    if (p->CipherMode > VD_CIPHER_AES_MFP)
        p->CipherMode = kDefaultCipherMode;

    r.Counted("WPAPSK", p->WPAPSK, kPskMax, &p->WPAPSKLen);
    r.Number("WAPIPSK_KEYTYPE", &p->WAPIPSK_KEYTYPE);
    r.Number("WEPKeyUse", &p->WEPKeyUse);
    ReadWepKeys(r, p);

    r.Number("Use8021X", &p->Use8021X);
    r.Number("AuthenProtocol", &p->AuthenProtocol);
    r.Number("TunnelProtocol", &p->TunnelProtocol);
    r.Number("ProvisioningTunnel", &p->ProvisioningTunnel);
    ReadIdentity(r, p);
    r.Number("SessionResumption", &p->SessionResumption);
    r.Number("PasswordMode", &p->PasswordMode);
    r.Number("UsePAC", &p->UsePAC);
    r.Number("ProvisionMode", &p->ProvisionMode);
    r.Text("PACFilePath", p->PACFilePath);
    ReadCertificate(r, "UseClientCert", &p->UseClientCert, "ClientCertLen", &p->ClientCertLen, "ClientCertData",
                    p->ClientCertData);
    ReadCertificate(r, "UseServerCert", &p->UseServerCert, "ServerCertLen", &p->ServerCertLen, "ServerCertData",
                    p->ServerCertData);
    r.Text("ServerName", p->ServerName);
    r.Number("NameRule", &p->NameRule);
    r.Number("IntermediateCert", &p->IntermediateCert);
    r.Text("UserCertPath", p->UserCertPath);
    r.Text("ASCertPath", p->ASCertPath);
    r.Word("CCX2Control", &p->CCX2Control);
    return ssidPresent;
}
