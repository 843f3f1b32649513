// The names of the INI profile store on the Native Wi-Fi path: the files'
// prefixes and roles, the values a profile section holds, which of them are
// secrets, and which profile and store names may become part of a file.
// Pure functions.
#pragma once

#include <stddef.h>

#include <string>

namespace inistore {

// What a store file holds; the role picks the file name's suffix.
enum FileRole {
    kRoleStation = 0,       // "_sta": section "Config", the current connection
    kRoleAccessPoint = 1,   // "_ap": not used
    kRoleProfiles = 2,      // "_prof": one section per stored profile
    kRoleWps = 3,           // "_wsc": the WPS credentials
    kRoleStationBlob = 4,   // "_STAconfigBlob": the current connection's EAP blob record
    kRoleProfileBlobs = 5,  // "_PROFconfigBlob": the stored profiles' EAP blob records
};

// The file name prefix of a chip family; empty for a family outside the table.
const char* ChipFamilyPrefix(int chipFamily);
// The file name suffix of a role; empty for a role outside the table.
const char* RoleSuffix(int role);

// The values a profile section may hold, in the order the whole-section
// operations (clear, copy, export, import) walk them.
constexpr size_t kProfileValueCount = 64;
extern const char* const kProfileValueNames[kProfileValueCount];

// Values kept in the protected form (identities, passwords, keys, the WPS
// PIN and credential keys).
bool IsProtectedName(const char* valueName);
// "SSID" and "DiagnosticSSID": kept as hexadecimal text.
bool IsHexSsidName(const char* valueName);
constexpr char kSsidInHex[] = "SSID_inHex";
constexpr char kEapBlob[] = "EapConfigBlob";
constexpr char kEapBlobLength[] = "EapConfigBlobLen";

// The longest profile name (the profile record's name field less its NUL).
constexpr size_t kMaxProfileNameLength = 127;
// A name that may become a section and a blob record: not empty, at most
// kMaxProfileNameLength characters, none of '[', ']', '<', '>', '}', CR, LF
// (they would end a section header or a blob record early), and no blank
// at either end (the Windows profile functions drop those, so "Home " would
// be stored as, and overwrite, "Home").
bool IsStorableProfileName(const std::string& name);

// The section a profile is written into before it takes the profile's
// place: a name no profile can have ('<' is refused), never listed.
constexpr char kBesideSection[] = "<saving>";

// The blanks the Windows profile functions drop at both ends of a section
// name, asked for or read from a file: space, tab, LF, VT, FF, CR and ^Z.
bool IsSectionBlank(char c);
// Profile names compare as the Windows profile functions compare sections:
// without the blanks at their ends, ignoring the case of ASCII letters.
bool SameProfileName(const std::string& a, const std::string& b);

// The store name of an adapter: its device path without the leading "\\.\"
// (the braced interface GUID). False when the rest is empty or holds a
// character that a file name cannot carry or that would leave the folder.
bool StoreNameOfDevicePath(const char* devicePath, std::string* name);

}  // namespace inistore
