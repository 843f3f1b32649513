/*
 * Table lookups and character checks turn chip families, roles, value names and adapter paths into
 * the pieces of store file names and sections. The functions keep no state and touch no file, so
 * they need no call order. One blank test serves both the check of a new profile name and the
 * comparison of two names, so the two agree on what counts as an edge.
 */
#include "IniStoreNames.h"

#include <string.h>

namespace inistore {

namespace {

const char* const kChipPrefixes[] = {"VNK10PCI_", "VNK10USB_", "VNK20_", "VNK21_", "VNK30_",
                                     "VNK31_",    "VNK32_",    "VNK33_", "VNK40_"};
// Indexed by FileRole, so the order must follow that enum: 5, kRoleProfileBlobs, gives
// "_PROFconfigBlob".
const char* const kRoleSuffixes[] = {"_sta", "_ap", "_prof", "_wsc", "_STAconfigBlob", "_PROFconfigBlob"};

// The profile secrets, and the WPS file's PIN and credential keys.
const char* const kProtectedNames[] = {"ID",      "LeapPassword", "LeapUserName", "Password", "TunnelID",
                                       "TunnelPassword", "WEPKey1", "WEPKey2",   "WEPKey3",  "WEPKey4",
                                       "WPAPSK",  "PinCode",      "Key"};

// Bytes outside A to Z come back unchanged, whatever the locale, so accented letters differ by
// case.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// The bound is fixed by kProfileValueCount: a name removed without lowering it leaves a null
// pointer at the end.
const char* const kProfileValueNames[kProfileValueCount] = {
    "ACPowerCam",   "AuthenProtocol", "AuthMode",          "Channel",         "ClientCertData",   "ClientCertLen",
    "CipherMode",   "FragThresh",     "ID",                "IntermediateCert", "LeapEnabled",     "LeapEncryType",
    "LeapPassword", "LeapUserName",   "LeapDomainName",    "NameRule",        "NetworkType",      "Password",
    "PasswordMode", "PreambleType",   "ProvisioningTunnel", "ProvisionMode",  "PSMode",           "ProfilePSMode",
    "RtsThresh",    "ServerCertData", "ServerCertLen",     "ServerName",      "SessionResumption", "SSID",
    "TunnelID",     "TunnelPassword", "TunnelProtocol",    "DomainName",      "TXPower",          "Use8021X",
    "UseClientCert", "UseFrag",       "UsePAC",            "UseRts",          "UseServerCert",    "WEPKey1",
    "WEPKey1Type",  "WEPKey2",        "WEPKey2Type",       "WEPKey3",         "WEPKey3Type",      "WEPKey4",
    "WEPKey4Type",  "WEPKeyUse",      "WPAPSK",            "ActiveTime",      "PACFilePath",      "SSID_inHex",
    "UseSmartCard", "UserCertPath",   "ASCertPath",        "WAPIPSK_KEYTYPE", "EapConfigBlob",    "EapConfigBlobLen",
    "SSOInfoInProf", "UseDiagnostic", "DiagnosticSSID",    "TransmitSetting"};

const char* ChipFamilyPrefix(int chipFamily)
{
    const int count = static_cast<int>(sizeof kChipPrefixes / sizeof kChipPrefixes[0]);
    // Family 8 gives "VNK40_"; 9 or -1 gives an empty string, never a null pointer.
    return chipFamily >= 0 && chipFamily < count ? kChipPrefixes[chipFamily] : "";
}

const char* RoleSuffix(int role)
{
    const int count = static_cast<int>(sizeof kRoleSuffixes / sizeof kRoleSuffixes[0]);
    return role >= 0 && role < count ? kRoleSuffixes[role] : "";
}

bool IsProtectedName(const char* valueName)
{
    // Whole names are compared, case included: "WEPKey1" matches, while "WEPKey1Type" does not
    // match through "Key" or "WEPKey1".
    for (const char* name : kProtectedNames)
        if (strcmp(name, valueName) == 0)
            return true;
    return false;
}

bool IsHexSsidName(const char* valueName)
{
    return strcmp(valueName, "SSID") == 0 || strcmp(valueName, "DiagnosticSSID") == 0;
}

bool IsStorableProfileName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxProfileNameLength)
        return false;
    // front() and back() need the empty test above to have run first.
    if (IsSectionBlank(name.front()) || IsSectionBlank(name.back()))
        return false;
    // The 7 is the length of the character set, which leaves out its terminator; NUL therefore
    // gets its own search.
    return name.find_first_of("[]<>}\r\n", 0, 7) == std::string::npos && name.find('\0') == std::string::npos;
}

bool IsSectionBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1a';
}

bool SameProfileName(const std::string& a, const std::string& b)
{
    // The ends are narrowed by index, without copying: "Home " and "home" both leave four
    // characters and match. A name of blanks only equals an empty one.
    size_t aStart = 0, aEnd = a.size(), bStart = 0, bEnd = b.size();
    while (aStart < aEnd && IsSectionBlank(a[aStart]))
        ++aStart;
    while (aEnd > aStart && IsSectionBlank(a[aEnd - 1]))
        --aEnd;
    while (bStart < bEnd && IsSectionBlank(b[bStart]))
        ++bStart;
    while (bEnd > bStart && IsSectionBlank(b[bEnd - 1]))
        --bEnd;
    if (aEnd - aStart != bEnd - bStart)
        return false;
    for (size_t i = 0; i < aEnd - aStart; ++i)
        if (LowerAscii(a[aStart + i]) != LowerAscii(b[bStart + i]))
            return false;
    return true;
}

bool StoreNameOfDevicePath(const char* devicePath, std::string* name)
{
    // Cleared first, so a caller sees an empty name after any failure.
    name->clear();
    if (!devicePath || strncmp(devicePath, "\\\\.\\", 4) != 0)
        return false;
    const std::string rest(devicePath + 4);
    if (rest.empty() || rest.size() > 64 || rest == "." || rest == "..")
        return false;
    // Unsigned, so bytes from 0x80 up are not taken for control characters.
    for (unsigned char c : rest)
        if (c < 0x20 || strchr("\\/:*?\"<>|", c))
            return false;
    *name = rest;
    return true;
}

}  // namespace inistore
