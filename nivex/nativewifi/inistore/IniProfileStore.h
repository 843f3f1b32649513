// CProfileStore: the Native Wi-Fi path's station profiles, current
// connection and WPS credentials in the INI files of CIniStore, value by
// value. The store of an adapter is named after its device path (the braced
// interface GUID); an operation given a device path that cannot name a
// store does nothing and fails.
#pragma once

#include <string>
#include <vector>

#include "IniStore.h"
#include "NivexTypes.h"

class CProfileStore {
public:
    CProfileStore(int chipFamily, int encryptedPassword);
    CProfileStore(int chipFamily, int encryptedPassword, const std::string& folder);

    // 1 when the profile exists and was read, else 0 (the record then holds
    // the defaults and the name).
    int ReadProfileData(VdProfile* out, const std::string& name, const char* devicePath);
    // Stores the profile under its ProfileName; a different old name is a
    // rename (the old section goes, its EAP blob moves along). 1, or 0 for a
    // name the store cannot hold or a store that cannot be written.
    int SaveProfile(const std::string& oldName, const VdProfile& profile, const char* devicePath);
    int DeleteProfile(const std::string& name, const char* devicePath);
    // The profiles in file order: *count in is the room of list (ignored
    // without a list), out the number stored; at most that many are filled.
    int GetProfileList(VdProfile* list, int* count, const char* devicePath);
    // 1 and the name when a current profile is set, else 0.
    int GetActiveProfileName(std::string* out, const char* devicePath);
    int CopyProfileToRoot(const std::string& name, const char* devicePath);
    int ExportProfile(const std::string& name, const std::string& file, const char* devicePath);
    // 1, -15, -14, -16, or 0 when the store cannot take the profile.
    int ImportProfile(const std::string& file, const char* devicePath);
    // 1 when a profile of that name (ignoring case) exists, else 0.
    int CheckDuplicatedProfileName(const std::string& name, const char* devicePath);
    void ResetDefaultConnection(const char* devicePath);

    void WriteWPSFlag(int value, const char* devicePath);
    void GetWPSFromReg(int* out, const char* devicePath);
    // The stored channel of the current connection; out untouched when none.
    void GetWPSChannel(int* out, const char* devicePath);
    int GetWPSProfile(VdWpsConfig* config, VdWpsProfileList* list, const char* devicePath);
    int WriteWpsList(const VdWpsConfig& config, const VdWpsProfileList& list, const char* devicePath, int channel);
    int Read8021XCert(VdCertBlob* out, const std::string& name, const char* devicePath);

    CIniStore& Files() { return m_store; }

private:
    bool StoreName(const char* devicePath, std::string* name) const;

    CIniStore m_store;
};
