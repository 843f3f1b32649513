// Profile export and import files on the driver path: one stored profile
// as the one INI section of a file, read and written whole by the library
// itself (a relative file name is the caller's current folder's, as for any
// file, never the Windows folder's).
#include "MS80211.h"

#include <string.h>

#include <string>
#include <vector>

#include "DebugLog.h"
#include "IniText.h"
#include "ProfileFileValues.h"
#include "ProfileRegistry.h"
#include "ProfileStore.h"
#include "RegProxy.h"
#include "SysInfo.h"
#include "WholeFile.h"

namespace {

// Larger files are not profile files.
constexpr DWORD kMaxProfileFileSize = 1024 * 1024;

// SecureZeroMemory is used because a plain memset of memory that is not read again may be left out
// by the compiler. The bytes go first, as clear() sets the size to 0.
void Wipe(std::string* text)
{
    if (!text->empty())
        SecureZeroMemory(&(*text)[0], text->size());
    text->clear();
}

// A section name that reads back as the same profile name.
bool IsSectionName(const char* name)
{
    if (!name || !*name || !IsStorableProfileName(name))
        return false;
    // A ']' would end the name early, and a line end would split the section line.
    for (const char* p = name; *p; ++p)
        if (static_cast<unsigned char>(*p) < 0x20 || *p == '[' || *p == ']')
            return false;
    // The parser trims blanks around a name, so one with an outer blank would come back changed.
    // The test for an empty name above keeps strlen(name) - 1 from wrapping.
    return name[0] != ' ' && name[strlen(name) - 1] != ' ';
}

// The values of the profile key as stored: protected values keep their
// stored form.
class RawProfileKey {
public:
    // Succeeds only with a handle that is not null, as Read passes it on unchecked.
    bool Open(const std::string& keyPath) { return m_key.Open(keyPath, KEY_READ, kRegKindProfile) && m_key.Handle(); }
    bool Read(const char* name, DWORD* type, std::string* bytes)
    {
        char buffer[kStoredValueSize];
        memset(buffer, 0, sizeof buffer);
        DWORD length = sizeof buffer;
        const LONG error = g_pRegProxy->QueryValue(m_key.Handle(), name, nullptr, type, reinterpret_cast<BYTE*>(buffer),
                                                   &length, 0);
        // A value that fills the buffer is refused like a failed read, so what is passed on is
        // shorter than kStoredValueSize. A missing value is not logged, as a profile need not hold
        // every name.
        if (error != ERROR_SUCCESS || length >= sizeof buffer) {
            if (error != ERROR_FILE_NOT_FOUND)
                DebugLog("[VQ][Nivex] MS80211::WriteRegValueToProfFile(): RegQueryValueEx %s failed\n", name);
            SecureZeroMemory(buffer, sizeof buffer);
            return false;
        }
        bytes->assign(buffer, length);
        // The stack buffer may have held a key or password, so it is wiped on both ways out.
        SecureZeroMemory(buffer, sizeof buffer);
        return true;
    }

private:
    ScopedRegKey m_key;
};

}  // namespace

namespace {

// Creates the profile's key and writes the values unchanged (protected
// values in the form the file carries). 1 when all were written; otherwise
// the key goes again and 0.
int WriteImportedValues(const std::string& stationPath, const char* profileName,
                        const std::vector<StoredProfileValue>& values)
{
    CRegProxy* proxy = g_pRegProxy;
    if (!proxy || stationPath.empty())
        return NIVR_ERROR_FAILURE;
    const std::string keyPath = stationPath + "\\" + profileName;
    HKEY key = nullptr;
    DWORD disposition = 0;
    // Creating a registry key that exists opens it, and the clean-up below deletes the whole tree.
    // The caller must therefore have ruled out an existing profile of this name, as ImportProfile
    // does with its duplicate check.
    if (proxy->CreateKey(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                         nullptr, &key, &disposition, kRegKindProfile) != ERROR_SUCCESS) {
        DebugLog("[VQ][Nivex] MS80211::WriteRegValueFromProfFile(): RegCreateKeyEx '%s' failed\n", keyPath.c_str());
        return NIVR_ERROR_FAILURE;
    }
    bool complete = true;
    for (const StoredProfileValue& value : values) {
        if (proxy->SetValue(key, value.name.c_str(), 0, value.type, reinterpret_cast<const BYTE*>(value.data.data()),
                            static_cast<DWORD>(value.data.size()), keyPath.c_str(), kRegKindProfile,
                            HKEY_LOCAL_MACHINE, 0) != ERROR_SUCCESS) {
            DebugLog("[VQ][Nivex] MS80211::WriteRegValueFromProfFile(): RegSetValueEx %s failed\n", value.name.c_str());
            complete = false;
            break;
        }
    }
    // The handle is closed before the delete, since a deleted key lingers until its last handle is
    // closed.
    if (key)
        RegCloseKey(key);
    if (!complete) {
        // No half profile stays behind.
        ScopedRegKey station;
        if (station.Open(stationPath, KEY_ALL_ACCESS, kRegKindProfile))
            station.DeleteTree(profileName, stationPath, kRegKindProfile);
    }
    return complete ? NIVR_ERROR_SUCCESS : NIVR_ERROR_FAILURE;
}

}  // namespace

int MS80211::ExportProfile(CString profileName, CString filePath, const char*, const char*)
{
    const char* name = profileName.GetString();
    const char* path = filePath.GetString();
    // Until ReplaceWholeFile below, each failure returns 0 with the target file untouched.
    if (!IsSectionName(name) || !path || !*path || !g_pRegProxy)
        return 0;
    const std::string keyPath = AdapterKey(m_Adapter.DriverInstance).ProfilePath(name);
    RawProfileKey key;
    if (!key.Open(keyPath)) {
        DebugLog("[VQ][Nivex] MS80211::WriteRegValueToProfFile(): RegOpenKeyEx '%s' failed\n", keyPath.c_str());
        return 0;
    }
    IniSection section{name, {}};
    std::string refused;
    if (!ProfileFileKeys([&](const char* value, DWORD* type, std::string* bytes) { return key.Read(value, type, bytes); },
                         &section.keys, &refused)) {
        DebugLog("[VQ][Nivex] MS80211::WriteRegValueToProfFile(): %s cannot go into a file\n", refused.c_str());
        return 0;
    }
    // A key without a single known value gives no file, rather than one with a bare section line.
    if (section.keys.empty())
        return 0;

    // The file holds this one profile afterwards, whatever it held before:
    // a second section would make it a file no import accepts.
    std::string text = IniSectionText(section);
    // text already holds its own copy of the values, so those in section can be wiped before the
    // write; text itself must last until after it.
    for (IniKey& k : section.keys)
        Wipe(&k.value);
    const bool written = ReplaceWholeFile(path, text);
    Wipe(&text);
    if (!written)
        DebugLog("[VQ][Nivex] MS80211::WriteRegValueToProfFile(): writing '%s' failed\n", path);
    return written ? NIVR_ERROR_SUCCESS : 0;
}

int MS80211::ImportProfile(CString filePath, const char*, const char*, int allowStandardUserSetProfile)
{
    const char* path = filePath.GetString();
    std::string bytes;
    // An empty path counts as a missing file and ends below as NIVR_ERROR_NO_PROFILE_IN_FILE.
    const WholeFileRead read =
        path && *path ? ReadWholeFile(path, kMaxProfileFileSize, &bytes) : WholeFileRead::kMissing;
    // This test needs the raw bytes: the parser stops at a NUL, and whatever follows it would go
    // unnoticed.
    if (read == WholeFileRead::kRead && !IsProfileFileText(bytes)) {
        Wipe(&bytes);
        DebugLog("[VQ][Nivex] MS80211::ImportProfile(): the file is no text\n");
        return NIVR_ERROR_FAILURE;
    }
    std::vector<IniSection> sections = ParseIniText(bytes.data(), bytes.size());
    // The sections hold copies, so the file's bytes are no longer needed.
    Wipe(&bytes);
    if (read != WholeFileRead::kRead || sections.empty()) {
        DebugLog("[VQ][Nivex] MS80211::ImportProfile(): NIVR_ERROR_NO_PROFILE_IN_FILE\n");
        return NIVR_ERROR_NO_PROFILE_IN_FILE;
    }
    if (sections.size() > 1) {
        DebugLog("[VQ][Nivex] MS80211::ImportProfile(): NIVR_ERROR_MORE_THAN_ONE_PROFILE_IN_FILE\n");
        return NIVR_ERROR_MORE_THAN_ONE_PROFILE_IN_FILE;
    }
    IniSection& section = sections.front();
    // Wipes the section's values on every return from here on. It is declared after sections and
    // so destroyed before it, while the reference is still valid.
    struct Wiper {
        IniSection& s;
        ~Wiper()
        {
            for (IniKey& k : s.keys)
                Wipe(&k.value);
        }
    } wiper{section};

    const char* name = section.name.c_str();
    if (!IsSectionName(name)) {
        DebugLog("[VQ][Nivex] MS80211::ImportProfile(): the section name is no profile name\n");
        return NIVR_ERROR_FAILURE;
    }
    if (CheckDuplicatedProfileNameByReg(CString(name)) == NIVR_ERROR_DUPLICATE_PROFILE) {
        DebugLog("[VQ][Nivex] MS80211::ImportProfile(): NIVR_ERROR_DUPLICATE_PROFILE\n");
        return NIVR_ERROR_DUPLICATE_PROFILE;
    }
    std::vector<StoredProfileValue> values;
    std::string refused;
    // All values are converted before the first one is written, so a file refused here leaves the
    // registry as it was.
    if (!ProfileStoredValues(section, &values, &refused)) {
        DebugLog("[VQ][Nivex] MS80211::ImportProfile(): the value of %s does not fit\n", refused.c_str());
        return NIVR_ERROR_FAILURE;
    }
    // The administrator check is skipped only if the caller passes exactly 1. It comes last before
    // the write, so a standard user still gets the more specific results for an unusable file or a
    // duplicate name.
    if (allowStandardUserSetProfile != 1 && IsUserAdmin() != 1) {
        DebugLog("[VQ][Nivex] MS80211::ImportProfile(): a standard user may not store profiles\n");
        return NIVR_ERROR_FAILURE;
    }
    const int result =
        WriteImportedValues(AdapterKey(m_Adapter.DriverInstance).StationPath(), name, values);
    // These copies are wiped whether the write succeeded or not.
    for (StoredProfileValue& value : values)
        Wipe(&value.data);
    return result;
}

