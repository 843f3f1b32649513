/*
 * Translates a profile between its stored values and the keys of an INI section, driven by one
 * table that gives each name its kind and limit. ProfileFileKeys walks the table to export,
 * ProfileStoredValues to import, and ProfileSectionIsProfile to check a section without handing
 * out values. The last two share ImportSsid, ImportPacList and ImportValue, so they judge numbers,
 * hexadecimal data and PAC lists by the same rules. Stored values are reached only through the
 * reader the caller passes in. When a walk fails, refused holds the name of the table entry it
 * stopped at.
 */
#include "ProfileFileValues.h"

#include <stdlib.h>
#include <string.h>

#include "Hex.h"
#include "PacList.h"
#include "ProfileStore.h"
#include "PwdScrambler.h"
#include "Secret.h"

namespace {

// Selects how a value is checked and converted. ImportValue converts the other kinds, but kSsid
// and kPacList have functions of their own and must be handled by the caller first.
enum class Kind {
    kNumber,
    kText,       // at most limit characters
    kSecret,     // at most limit characters once unscrambled
    kHex,        // at most limit bytes as digit pairs
    kCertLength, // a number, clamped to limit
    kSsid,
    kPacList,
    kAuth,       // "AuthenType" and "AuthMode"
    kCipher,     // "Encryption" and "CipherMode"
};

// limit is counted in the unit of the kind: characters, bytes or the largest number. It is 0 and
// unused where the kind has no limit of its own.
struct FileValue {
    const char* name;
    Kind kind;
    size_t limit;
};

// One less than the stored-value buffer, which leaves room for a terminating NUL.
constexpr size_t kAnyText = kStoredValueSize - 1;
constexpr size_t kCertBytes = sizeof(VdCertBlob::Data);

// The file format's names in file order.
const FileValue kFileValues[] = {
    {"ACPowerCam", Kind::kNumber, 0},
    {"AuthenProtocol", Kind::kNumber, 0},
    {"AuthenType", Kind::kAuth, 0},
    {"AuthMode", Kind::kAuth, 0},
    {"Channel", Kind::kNumber, 0},
    {"ClientCertData", Kind::kHex, kCertBytes},
    {"ClientCertLen", Kind::kCertLength, kCertBytes},
    {"DomainName", Kind::kText, sizeof(VdProfile::DomainName) - 1},
    {"Encryption", Kind::kCipher, 0},
    {"CipherMode", Kind::kCipher, 0},
    {"FragThresh", Kind::kNumber, 0},
    {"ID", Kind::kSecret, sizeof(VdProfile::ID) - 1},
    {"IDMode", Kind::kNumber, 0},
    {"IntermediateCert", Kind::kNumber, 0},
    {"LeapEnabled", Kind::kText, kAnyText},
    {"LeapEncryType", Kind::kText, kAnyText},
    {"LeapPassword", Kind::kSecret, kAnyText},
    {"LeapUserName", Kind::kSecret, kAnyText},
    {"LeapDomainName", Kind::kText, kAnyText},
    {"NameRule", Kind::kNumber, 0},
    {"NetworkType", Kind::kNumber, 0},
    {"PACFileList", Kind::kPacList, 0},
    {"Password", Kind::kSecret, sizeof(VdProfile::Password) - 1},
    {"PasswordMode", Kind::kNumber, 0},
    {"PreambleType", Kind::kNumber, 0},
    {"ProvisioningTunnel", Kind::kNumber, 0},
    {"ProvisionMode", Kind::kNumber, 0},
    {"PSMode", Kind::kNumber, 0},
    {"ProfilePSMode", Kind::kNumber, 0},
    {"RtsThresh", Kind::kNumber, 0},
    {"ServerCertData", Kind::kHex, kCertBytes},
    {"ServerCertLen", Kind::kCertLength, kCertBytes},
    {"ServerName", Kind::kText, sizeof(VdProfile::ServerName) - 1},
    {"SessionResumption", Kind::kNumber, 0},
    {"SSID", Kind::kSsid, sizeof(NDIS_802_11_SSID::Ssid)},
    {"TunnelID", Kind::kSecret, sizeof(VdProfile::ID) - 1},
    {"TunnelPassword", Kind::kSecret, sizeof(VdProfile::Password) - 1},
    {"TunnelProtocol", Kind::kNumber, 0},
    {"TXPower", Kind::kNumber, 0},
    {"Use8021X", Kind::kNumber, 0},
    {"UseClientCert", Kind::kNumber, 0},
    {"UseFrag", Kind::kNumber, 0},
    {"UsePAC", Kind::kNumber, 0},
    {"UseRts", Kind::kNumber, 0},
    {"UseServerCert", Kind::kNumber, 0},
    {"WEPKey1", Kind::kSecret, 2 * (sizeof(VdWepKeyEntry::Key) - 1)},
    {"WEPKey1Type", Kind::kNumber, 0},
    {"WEPKey2", Kind::kSecret, 2 * (sizeof(VdWepKeyEntry::Key) - 1)},
    {"WEPKey2Type", Kind::kNumber, 0},
    {"WEPKey3", Kind::kSecret, 2 * (sizeof(VdWepKeyEntry::Key) - 1)},
    {"WEPKey3Type", Kind::kNumber, 0},
    {"WEPKey4", Kind::kSecret, 2 * (sizeof(VdWepKeyEntry::Key) - 1)},
    {"WEPKey4Type", Kind::kNumber, 0},
    {"WEPKeyUse", Kind::kNumber, 0},
    {"WPAPSK", Kind::kSecret, sizeof(VdProfile::WPAPSK)},
    {"ActiveTime", Kind::kText, kAnyText},
    {"PACFilePath", Kind::kText, sizeof(VdProfile::PACFilePath) - 1},
    {"UseSmartCard", Kind::kNumber, 0},
    {"UserCertPath", Kind::kText, sizeof(VdProfile::UserCertPath) - 1},
    {"ASCertPath", Kind::kText, sizeof(VdProfile::ASCertPath) - 1},
    {"WAPIPSK_KEYTYPE", Kind::kNumber, 0},
    {"UseDiagnostic", Kind::kNumber, 0},
};

const char kSsidInHex[] = "SSID_inHex";
// Windows file names cannot hold this character, so it does not clash with the paths it joins.
const char kPacListSeparator = '|';

// Takes bytes as unsigned, so that those from 0x80 up, as in UTF-8 text, pass instead of counting
// as negative. A tab is refused like the other control characters.
bool IsLineSafe(const std::string& text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

// The text of a stored value: a string up to its NUL, a multi-string's
// strings joined.
std::string StoredText(DWORD type, const std::string& bytes)
{
    if (type != REG_MULTI_SZ)
        return bytes.substr(0, strnlen(bytes.c_str(), bytes.size()));
    std::string text;
    size_t pos = 0;
    // An empty string ends the multi-string. The strings 1;C:\a.pac and 0;C:\b.pac come out as
    // 1;C:\a.pac|0;C:\b.pac.
    while (pos < bytes.size() && bytes[pos] != '\0') {
        const size_t n = strnlen(bytes.c_str() + pos, bytes.size() - pos);
        if (!text.empty())
            text += kPacListSeparator;
        text.append(bytes, pos, n);
        pos += n + 1;
    }
    return text;
}

bool IsNumber(const std::string& text)
{
    // The sign is skipped only if something follows it, so a lone "-" fails the digit test.
    size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
    if (text.size() - i < 1 || text.size() - i > 10)
        return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    // Ten digits at most cannot overflow long long, so the range test is exact: 2147483647 passes
    // and 2147483648 does not.
    const long long value = strtoll(text.c_str(), nullptr, 10);
    return value >= INT32_MIN && value <= INT32_MAX;
}

bool IsHexPairs(const std::string& text)
{
    return text.size() % 2 == 0 && IsHexDigits(text.c_str(), text.size());
}

// The characters a protected value has once unscrambled.
size_t PlainLength(const std::string& text)
{
    // A scrambled text counts as (size - 6) / 2 characters, so one of 26 counts as 10. Limits thus
    // apply to the plain secret and not to its longer stored form.
    if (CPwdScrambler::IsScrambled(text.c_str(), static_cast<int>(text.size())))
        return (text.size() - 6) / 2;
    return text.size();
}

// The section's value of a name ("" when absent); false when absent.
bool FileText(const IniSection& section, const char* name, std::string* text)
{
    const IniKey* key = section.Find(name);
    if (!key)
        return false;
    *text = key->value;
    return true;
}

// "AuthenType" or, from a file made where only the newer name is kept, "AuthMode".
std::string EitherName(const IniSection& section, const char* older, const char* newer)
{
    std::string text;
    // The older name wins when both are filled; when it is missing or empty, text is still empty
    // and the newer one is read.
    if (FileText(section, older, &text) && !text.empty())
        return text;
    FileText(section, newer, &text);
    return text;
}

bool ImportSsid(const IniSection& section, size_t limit, std::string* data)
{
    std::string text;
    if (!FileText(section, "SSID", &text))
        return false;
    std::string inHex;
    // Any flag other than exactly "1" means the SSID is plain text, taken as it stands.
    if (!(FileText(section, kSsidInHex, &inHex) && inHex == "1")) {
        *data = text;
        return text.size() <= limit;
    }
    // This test comes before decoding, so that the bytes fit the buffer below.
    if (!IsHexPairs(text) || text.size() / 2 > limit)
        return false;
    uint8_t bytes[sizeof(NDIS_802_11_SSID::Ssid)] = {};
    const size_t n = HexDecode(text.c_str(), text.size(), bytes, sizeof bytes);
    // The SSID is stored as text, so the bytes count up to their first NUL: 486F6D65 gives "Home",
    // 410042 only "A".
    data->assign(reinterpret_cast<const char*>(bytes), strnlen(reinterpret_cast<const char*>(bytes), n));
    return true;
}

bool ImportPacList(const std::string& text, std::string* data)
{
    std::vector<VdPacListEntry> entries;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(kPacListSeparator, pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(pos, end - pos);
        pos = end + 1;
        const size_t separator = item.find(';');
        // An empty item, as between two '|' in a row, has no ';' and refuses the whole list.
        if (separator == std::string::npos || !IsNumber(item.substr(0, separator)))
            return false;
        const std::string path = item.substr(separator + 1);
        VdPacListEntry entry;
        memset(&entry, 0, sizeof entry);
        // The path must be shorter than the field, so that the zeroed entry keeps a NUL after it.
        if (path.empty() || path.size() >= sizeof entry.FilePath)
            return false;
        // atoi stops at the ';', and IsNumber has already made sure that the number before it fits
        // an int.
        entry.InUse = static_cast<uint32_t>(atoi(item.c_str()));
        memcpy(entry.FilePath, path.data(), path.size());
        entries.push_back(entry);
    }
    *data = entries.empty() ? std::string(2, '\0') : EncodePacList(entries.data(), static_cast<int>(entries.size()));
    return true;
}

// One key's stored form; false when it does not fit.
bool ImportValue(const FileValue& value, const std::string& text, std::string* data)
{
    *data = text;
    switch (value.kind) {
    case Kind::kNumber:
    case Kind::kAuth:
    case Kind::kCipher:
        // Empty passes, since a key missing from the file arrives here as empty text.
        return text.empty() || IsNumber(text);
    case Kind::kText:
        return text.size() <= value.limit;
    case Kind::kSecret:
        return PlainLength(text) <= value.limit;
    case Kind::kHex:
        return IsHexPairs(text) && text.size() / 2 <= value.limit;
    case Kind::kCertLength:
        if (text.empty())
            return true;
        if (!IsNumber(text) || text[0] == '-')
            return false;
        // A length above the limit is lowered to it rather than refused.
        if (strtoll(text.c_str(), nullptr, 10) > static_cast<long long>(value.limit))
            *data = std::to_string(value.limit);
        return true;
    case Kind::kSsid:
    case Kind::kPacList:
        break;
    }
    return false;
}

}  // namespace

bool ProfileFileKeys(const StoredValueReader& read, std::vector<IniKey>* keys, std::string* refused)
{
    keys->clear();
    std::string auth;
    std::string cipher;
    {
        DWORD type = REG_NONE;
        std::string bytes;
        // Each pair is read once, ahead of the walk, so both of its names are exported with the
        // same text whichever one the profile holds.
        if (read("AuthenType", &type, &bytes) || read("AuthMode", &type, &bytes))
            auth = StoredText(type, bytes);
        if (read("Encryption", &type, &bytes) || read("CipherMode", &type, &bytes))
            cipher = StoredText(type, bytes);
    }
    for (const FileValue& value : kFileValues) {
        std::string text;
        if (value.kind == Kind::kAuth || value.kind == Kind::kCipher) {
            text = value.kind == Kind::kAuth ? auth : cipher;
            if (text.empty())
                continue;
        } else {
            DWORD type = REG_NONE;
            std::string bytes;
            if (!read(value.name, &type, &bytes))
                continue;
            text = StoredText(type, bytes);
            // Digits let control characters in an SSID fit on a line, so this case skips the
            // IsLineSafe test below.
            if (value.kind == Kind::kSsid) {
                keys->push_back({value.name, HexEncode(reinterpret_cast<const uint8_t*>(text.data()), text.size())});
                keys->push_back({kSsidInHex, "1"});
                continue;
            }
        }
        if (!IsLineSafe(text)) {
            *refused = value.name;
            // No partial list is left for a caller to write.
            keys->clear();
            return false;
        }
        keys->push_back({value.name, text});
    }
    return true;
}

bool ProfileStoredValues(const IniSection& section, std::vector<StoredProfileValue>* values, std::string* refused)
{
    values->clear();
    const std::string auth = EitherName(section, "AuthenType", "AuthMode");
    const std::string cipher = EitherName(section, "Encryption", "CipherMode");
    for (const FileValue& value : kFileValues) {
        *refused = value.name;
        std::string data;
        if (value.kind == Kind::kSsid) {
            if (!ImportSsid(section, value.limit, &data))
                return false;
            values->push_back({value.name, REG_SZ, data});
            continue;
        }
        std::string text;
        if (value.kind == Kind::kAuth)
            text = auth;
        else if (value.kind == Kind::kCipher)
            text = cipher;
        else
            FileText(section, value.name, &text);
        // This bound holds for the remaining kinds alike, and it is the only one on the length of
        // the whole PAC list, which has no limit in the table.
        if (text.size() > kAnyText)
            return false;
        if (value.kind == Kind::kPacList) {
            if (!ImportPacList(text, &data))
                return false;
            values->push_back({value.name, REG_MULTI_SZ, data});
            continue;
        }
        if (!ImportValue(value, text, &data))
            return false;
        values->push_back({value.name, REG_SZ, data});
    }
    refused->clear();
    return true;
}

bool IsProfileFileText(const std::string& bytes)
{
    // Bytes from 0x80 up pass. Refusing NUL matters because ParseIniText stops there and would
    // drop the rest without a word.
    for (unsigned char c : bytes)
        if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F)
            return false;
    return true;
}

bool ProfileSectionIsProfile(const IniSection& section, std::string* refused)
{
    for (const FileValue& value : kFileValues) {
        *refused = value.name;
        std::string data;
        bool fits = true;
        std::string text;
        // Absent keys pass here, even the SSID, which ProfileStoredValues requires.
        const bool present = FileText(section, value.name, &text);
        switch (value.kind) {
        case Kind::kSsid:
            fits = !present || ImportSsid(section, value.limit, &data);
            break;
        case Kind::kPacList:
            fits = !present || ImportPacList(text, &data);
            break;
        case Kind::kText:
        case Kind::kSecret:
            break;
        // The two authentication names and the two cipher names are each checked by themselves
        // here, not merged as on import.
        default:
            fits = !present || ImportValue(value, text, &data);
            break;
        }
        // data is a copy of profile content made for the check alone, so it is wiped before the
        // pass ends, whether the value fits or not.
        if (!data.empty())
            SecureWipe(&data[0], data.size());
        if (!fits)
            return false;
    }
    refused->clear();
    return true;
}
