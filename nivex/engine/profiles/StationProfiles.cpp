// Station profiles in the registry: one key per profile under the adapter
// key's "Profile\Station", one string value per field; the adapter key
// itself holds the current settings and "CurProfile", the active profile.
#include "MS80211.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "DebugLog.h"
#include "ProfileDefaults.h"
#include "ProfileIds.h"
#include "ProfileRegistry.h"
#include "ProfileStore.h"
#include "RegAccess.h"
#include "RegProxy.h"
#include "SysInfo.h"

namespace {

// The adapter key's current-setting values that a reset empties, in order.
const char* const kResetToEmpty[] = {
    "WPAPSK",         "WAPIPSK_KEYTYPE", "WEPKeyUse",        "WEPKey1Type",   "WEPKey2Type",   "WEPKey3Type",
    "WEPKey4Type",    "WEPKey1",         "WEPKey2",          "WEPKey3",       "WEPKey4",       "Use8021X",
    "AuthenProtocol", "TunnelProtocol",  "ProvisioningTunnel", "IDMode",      "ID",            "Password",
    "TunnelID",       "TunnelPassword",  "DomainName",       "Pin",           "SessionResumption",
    "PasswordMode",   "UseClientCert",   "UseServerCert",    "UsePAC",        "ProvisionMode", "PACFilePath",
    "ClientCertLen",  "ClientCertData",  "ServerCertLen",    "ServerCertData", "ServerName",   "NameRule",
    "IntermediateCert", "UserCertPath",  "ASCertPath",
};

// An empty text is enough to restore a default for the numbers here, because Reader::Number treats
// it like an absent value and leaves what SetProfileDefaults put in.
const char* const kResetConnectionToEmpty[] = {
    "PreambleType", "ACPowerCam", "ProfilePSMode", "TXPower", "RtsThresh", "FragThresh", "UseDiagnostic",
};

// A profile name of a record, bounded by its field.
std::string RecordName(const VdProfile& profile)
{
    return std::string(profile.ProfileName, strnlen(profile.ProfileName, sizeof profile.ProfileName));
}

}  // namespace

// Fills a record in three steps: defaults, name, stored values. An empty or null name reads the
// adapter key, that is the current settings. Only a null record gives a failure; a refused name or
// a missing key still leaves a record of defaults and answers success, so success does not prove
// that the profile exists.
int MS80211::SetProfileFromReg(VdProfile* out, const char* profileName)
{
    if (!out)
        return NIVR_ERROR_FAILURE;
    const char* name = profileName ? profileName : "";
    SetProfileDefaults(out);
    // The copy stops one short of the field, and the zeros from SetProfileDefaults supply the
    // terminator, so that call has to come first.
    const size_t n = strnlen(name, sizeof out->ProfileName - 1);
    memcpy(out->ProfileName, name, n);
    if (!IsStorableProfileName(name)) {
        DebugLog("[VQ][Nivex] MS80211::SetProfileFromReg(): '%s' is not a profile name\n", name);
        return NIVR_ERROR_SUCCESS;
    }

    const std::string keyPath = AdapterKey(m_Adapter.DriverInstance).ProfilePath(name);
    RegistryValueSource source(keyPath);
    // A read can therefore write: a key without "SSID" is given an empty one.
    if (!DecodeProfileValues(source, g_nOsCode, out))
        WriteRegText(keyPath, "SSID", "");
    return NIVR_ERROR_SUCCESS;
}

int MS80211::ReadProfileData(VdProfile* out, CString profileName, const char*, const char*)
{
    return SetProfileFromReg(out, profileName);
}

int MS80211::GetActiveProfileName(CString* out, const char*, const char*)
{
    std::string name;
    if (!ReadRegText(AdapterKey(m_Adapter.DriverInstance).Path(), "CurProfile", &name))
        return NIVR_ERROR_FAILURE;
    if (out)
        *out = CString(name);
    return NIVR_ERROR_SUCCESS;
}

// profileName is the name the profile had before, while the new name comes from the record. With
// an empty old name nothing is removed, equal names overwrite the profile and differing names
// rename it. For a rename the steps run in a fixed order: write the new key, move "CurProfile",
// delete the old key.
int MS80211::SaveProfile(CString profileName, VdProfile* profile, const char*, const char*)
{
    if (!profile)
        return NIVR_ERROR_FAILURE;
    const std::string newName = RecordName(*profile);
    const char* oldName = profileName.GetString();
    // A record without a name would go to the current settings; it cannot
    // take the place of a stored profile.
    if (!IsStorableProfileName(newName.c_str()) || !IsStorableProfileName(oldName) ||
        (newName.empty() && *oldName)) {
        DebugLog("[VQ][Nivex] MS80211::SaveProfile(): profile name refused\n");
        return NIVR_ERROR_FAILURE;
    }

    const AdapterKey adapter(m_Adapter.DriverInstance);
    const std::string adapterKey = adapter.Path();
    const std::string stationPath = adapter.StationPath();
    ScopedRegKey station;
    if (!station.Open(stationPath, KEY_ALL_ACCESS, kRegKindProfile)) {
        DebugLog("[VQ][Nivex] MS80211::SaveProfile(): Open \\Profile\\Station registry key failed!\n");
        station.Create(stationPath);
    }

    // The new values first: a failed write keeps the old profile as it was.
    if (SetRegForConnect(profile, newName.c_str()) != NIVR_ERROR_SUCCESS) {
        DebugLog("[VQ][Nivex] MS80211::SaveProfile(): writing profile '%s' failed\n", newName.c_str());
        return NIVR_ERROR_FAILURE;
    }
    // Names that differ only in case are the same registry key: renaming "Home" to "HOME" must not
    // reach DeleteTree, which would remove the values just written.
    if (*oldName && !SameProfileName(oldName, newName.c_str())) {
        // A renamed active profile stays the active one under its new name.
        std::string active;
        if (ReadRegText(adapterKey, "CurProfile", &active) && SameProfileName(active.c_str(), oldName))
            WriteRegText(adapterKey, "CurProfile", newName.c_str());
        // A failed removal is only logged: the new profile is stored, the old one may remain
        // beside it, and the save counts as done.
        if (station.DeleteTree(oldName, stationPath, kRegKindProfile) != ERROR_SUCCESS)
            DebugLog("[VQ][Nivex] MS80211::SaveProfile(): removing the old profile '%s' failed\n", oldName);
    }
    return NIVR_ERROR_SUCCESS;
}

// Deletes one profile key and, if it was the active one, also resets the current settings and
// passes them to the driver. The answer reflects the deletion alone.
int MS80211::DeleteProfile(CString profileName, const char*, const char*, int)
{
    const char* name = profileName.GetString();
    // The empty name is the station key itself: deleting it would take every profile.
    if (!*name || !IsStorableProfileName(name)) {
        DebugLog("[VQ][Nivex] MS80211::DeleteProfile(): profile name refused\n");
        return NIVR_ERROR_FAILURE;
    }

    const AdapterKey adapter(m_Adapter.DriverInstance);
    const std::string adapterKey = adapter.Path();
    const std::string stationPath = adapter.StationPath();
    ScopedRegKey station;
    if (!station.Open(stationPath, KEY_ALL_ACCESS, kRegKindProfile)) {
        DebugLog("[VQ][Nivex] MS80211::DeleteProfile(): Open \\Profile\\Station registry key failed!\n");
        return NIVR_ERROR_FAILURE;
    }

    CString active;
    // Settled before anything is changed, since the next step empties the "CurProfile" this
    // compares against.
    const bool wasActive = GetActiveProfileName(&active, nullptr, nullptr) == NIVR_ERROR_SUCCESS &&
                           SameProfileName(active.GetString(), name);
    if (wasActive)
        WriteRegText(adapterKey, "CurProfile", "");
    const LONG error = station.DeleteTree(name, stationPath, kRegKindProfile);
    station.Close();
    if (error != ERROR_SUCCESS)
        DebugLog("[VQ][Nivex] MS80211::DeleteProfile(): deleting '%s' failed (%ld)\n", name, static_cast<long>(error));

    if (wasActive) {
        // The current settings fall back to the defaults, and so does the driver.
        ResetDefaultforSSIDInfraModeWep();
        VdProfile current;
        // The empty name reads back the adapter key that was just reset, and SetOIDForConnect then
        // gets that record.
        SetProfileFromReg(&current, "");
        SetOIDForConnect(&current);
    }
    return error == ERROR_SUCCESS ? NIVR_ERROR_SUCCESS : NIVR_ERROR_FAILURE;
}

// Works as a query and as a fill: with a null list or a count of 0 nothing is copied and count
// returns the number stored. A short array is filled as far as it goes, yet count still gives the
// full number: room for 2 with 5 profiles fills 2 and returns 5, so a caller must not take count
// as the number of entries filled.
int MS80211::GetProfileList(VdProfile* list, int* count, const char*, const char*)
{
    if (!count)
        return NIVR_ERROR_FAILURE;
    const int capacity = list && *count > 0 ? *count : 0;
    const std::string stationPath = AdapterKey(m_Adapter.DriverInstance).StationPath();
    std::vector<std::string> names;
    if (!EnumProfileKeyNames(stationPath, &names, 0)) {
        DebugLog("[VQ][Nivex] MS80211::GetProfileList(): RegOpenKeyEx '%s' failed\n", stationPath.c_str());
        return NIVR_ERROR_FAILURE;
    }
    int n = 0;
    for (const std::string& name : names) {
        if (n < capacity)
            SetProfileFromReg(&list[n], name.c_str());
        ++n;
    }
    *count = n;
    return NIVR_ERROR_SUCCESS;
}

// Makes a stored profile the active one by setting "CurProfile" and then copying the profile's
// values over the current settings. Once "CurProfile" is written, success can also mean that
// nothing was copied: for an empty name, for a user who is not an administrator on Windows 2000 or
// later, or when either key does not open.
int MS80211::CopyProfileToRoot(CString profileName, const char*, const char*)
{
    const char* name = profileName.GetString();
    if (!IsStorableProfileName(name))
        return NIVR_ERROR_FAILURE;
    const AdapterKey adapter(m_Adapter.DriverInstance);
    const std::string adapterKey = adapter.Path();
    if (!WriteRegText(adapterKey, "CurProfile", name))
        return NIVR_ERROR_FAILURE;
    if (!*name || (g_nOsCode >= VD_OS_WIN2000 && !IsUserAdmin()))
        return NIVR_ERROR_SUCCESS;

    ScopedRegKey source;
    if (!source.Open(adapter.ProfilePath(name), KEY_QUERY_VALUE, kRegKindSetting) || !source.Handle())
        return NIVR_ERROR_SUCCESS;
    ScopedRegKey destination;
    if (!destination.Open(adapterKey, KEY_ALL_ACCESS, kRegKindSetting)) {
        DebugLog("[VQ][Nivex] MS80211::CopyProfileToRoot(): RegOpenKeyEx '%s' failed\n", adapterKey.c_str());
        return NIVR_ERROR_SUCCESS;
    }
    return VdCopyRegValues(source.Handle(), destination.Handle(), adapterKey.c_str()) ? NIVR_ERROR_SUCCESS
                                                                                      : NIVR_ERROR_FAILURE;
}

// Writes the adapter key's values one by one and ignores failures. The stored profiles are not
// touched.
void MS80211::ResetDefaultforSSIDInfraModeWep()
{
    const std::string adapterKey = AdapterKey(m_Adapter.DriverInstance).Path();
    const bool vista = g_nOsCode >= VD_OS_VISTA;
    WriteRegText(adapterKey, "CurProfile", "");
    WriteRegText(adapterKey, "SSID", "");
    WriteRegText(adapterKey, "Channel", "");
    WriteRegText(adapterKey, "NetworkType", "1");
    for (const char* name : kResetConnectionToEmpty)
        WriteRegText(adapterKey, name, "");
    // Written under the names DecodeProfileValues asks for first on this system, so the reset
    // values are the ones read back.
    WriteRegText(adapterKey, vista ? "AuthMode" : "AuthenType", "0");
    WriteRegText(adapterKey, vista ? "CipherMode" : "Encryption", "1");
    for (const char* name : kResetToEmpty)
        WriteRegText(adapterKey, name, "");
}

// When the station key does not open, the list stays empty and the name counts as free. Case is
// ignored, so "home" is a duplicate of "Home".
int MS80211::CheckDuplicatedProfileNameByReg(CString profileName)
{
    std::vector<std::string> names;
    EnumProfileKeyNames(AdapterKey(m_Adapter.DriverInstance).StationPath(), &names, 0);
    for (const std::string& name : names)
        if (SameProfileName(name.c_str(), profileName.GetString()))
            return NIVR_ERROR_DUPLICATE_PROFILE;
    return NIVR_ERROR_SUCCESS;
}

int MS80211::WlanIsCCXDiagnosticProfile(CString profileName)
{
    if (!IsStorableProfileName(profileName.GetString()))
        return 0;
    std::string text;
    if (!ReadRegText(AdapterKey(m_Adapter.DriverInstance).ProfilePath(profileName.GetString()),
                     "UseDiagnostic", &text))
        return 0;
    return atoi(text.c_str());
}

// Leaves out empty, yet answers success, when all of 1..255 are taken, so a caller has to look at
// the text too. Numbers 1, 2 and 4 in use give "3".
int MS80211::GetNextProfileID(char* out, size_t size)
{
    if (out && size)
        out[0] = '\0';
    const std::string stationPath = AdapterKey(m_Adapter.DriverInstance).StationPath();
    std::vector<int> ids;
    if (!ReadStoredProfileIds(stationPath, 0, &ids)) {
        DebugLog("[VQ][Nivex] MS80211::GetNextProfileID(): RegOpenKeyEx '%s' failed\n", stationPath.c_str());
        return NIVR_ERROR_FAILURE;
    }
    const int next = NextFreeProfileId(ids);
    if (next && out && size)
        snprintf(out, size, "%d", next);
    return NIVR_ERROR_SUCCESS;
}

int MS80211::IsDuplicateProfileID(int profileId)
{
    const std::string stationPath = AdapterKey(m_Adapter.DriverInstance).StationPath();
    std::vector<int> ids;
    // 2 means the station key could not be opened; the other answers come from
    // DuplicateProfileIdAnswer, where 0 marks a duplicate.
    if (!ReadStoredProfileIds(stationPath, kProfileIdScanLimit, &ids))
        return 2;
    return DuplicateProfileIdAnswer(ids, profileId);
}

int MS80211::SetProfileIDReg(const char* idText, const char* profileName)
{
    // IsStorableProfileName refuses a null name but lets an empty one through, which addresses the
    // adapter key.
    if (!idText || !IsStorableProfileName(profileName))
        return NIVR_ERROR_FAILURE;
    return WriteRegText(AdapterKey(m_Adapter.DriverInstance).ProfilePath(profileName), "ProfileID",
                        idText)
               ? NIVR_ERROR_SUCCESS
               : NIVR_ERROR_FAILURE;
}
