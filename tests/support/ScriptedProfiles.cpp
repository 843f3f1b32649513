// The scripted Nivex functions of the profile list page and the profile
// editor: the stored profiles live in g_script.stored.
#include <string.h>

#include "ScriptedNivex.h"
#include "lumio/binding/WlanApiDll.h"

namespace {

// Looks a stored profile up by name, ignoring case; the first match wins and a null name matches
// nothing. The pointer aims into the vector, so it must not be kept across a push_back or erase.
VdProfile* Stored(const char* name)
{
    for (VdProfile& p : g_script.stored)
        if (name && lstrcmpiA(p.ProfileName, name) == 0)
            return &p;
    return nullptr;
}

int __stdcall IsAllowStandardUserSetProfile()
{
    return g_script.allowProfiles;
}
int __stdcall CheckMSConfigService()
{
    return g_script.configService;
}
int __stdcall IsWpaCapable()
{
    return g_script.wpaCapable;
}
int __stdcall ReadProfileData(VdProfile* profile, const char* name)
{
    // Recorded before the lookup, so failed reads are listed too, a null name as an empty text.
    g_script.readNames.push_back(name ? name : "");
    const VdProfile* p = Stored(name);
    if (!p)
        return 0;
    *profile = *p;
    return 1;
}
int __stdcall WriteProfile(const char* storedName, const VdProfile* profile)
{
    // Every attempt is recorded, even one that the script then refuses.
    g_script.written.push_back(*profile);
    if (g_script.writeAnswer != 1)
        return g_script.writeAnswer;
    if (g_script.keepWritten) {
        // The lookup uses the name passed in, not the one inside the new profile, so a rename
        // overwrites the old entry in place. A null or unknown name appends.
        if (VdProfile* old = Stored(storedName))
            *old = *profile;
        else
            g_script.stored.push_back(*profile);
    }
    return 1;
}
int __stdcall CheckDuplicatedProfileName(const char* name)
{
    if (g_script.namesFromStored)
        return Stored(name) ? -16 : 1;
    return g_script.duplicateName;
}
int __stdcall IsDuplicateProfileID(int id)
{
    if (g_script.namesFromStored) {
        for (const VdProfile& p : g_script.stored)
            if (p.ProfileID == static_cast<uint32_t>(id))
                return 0;
        return 1;
    }
    return g_script.duplicateId;
}
void __stdcall GetAvailableChannels(int, int, int, uint8_t* channels, int* count, int)
{
    // Copies at most 64 channels, so the caller's buffer must have room for that many; the count
    // reports what was copied.
    const size_t n = g_script.channels.size() < 64 ? g_script.channels.size() : 64;
    memcpy(channels, g_script.channels.data(), n);
    *count = static_cast<int>(n);
}
// Answers in kHz: channel 6 gives 2407000 + 30000 = 2437000, channel 36 gives 5000000 + 180000 =
// 5180000. Channel 14 lies off the 5 MHz raster and needs its own case; a channel outside the
// ranges gives 0.
int __stdcall ChannelToFrequency(int channel)
{
    if (channel == 14)
        return 2484000;
    if (channel >= 34 && channel <= 165)
        return 5000000 + channel * 5000;
    return channel >= 1 && channel <= 13 ? 2407000 + channel * 5000 : 0;
}
int __stdcall DeleteProfile(const char* name, int)
{
    g_script.deleted.push_back(name);
    // Only the first match goes, and the loop ends there because erasing shifts the later entries.
    // The answer is 1 even when no name matched.
    for (size_t i = 0; i < g_script.stored.size(); ++i)
        if (lstrcmpiA(g_script.stored[i].ProfileName, name) == 0) {
            g_script.stored.erase(g_script.stored.begin() + static_cast<long>(i));
            break;
        }
    return 1;
}
int __stdcall CopyProfileToCurrentSetting(const char* name)
{
    g_script.activated.push_back(name);
    // The name is not looked up in the stored profiles, so an unknown one becomes active as well.
    g_script.activeProfile = name;
    return 1;
}
int __stdcall ResetToDefaultConnecctionSetting()
{
    ++g_script.connectionResets;
    g_script.activeProfile.clear();
    return 1;
}
int __stdcall ImportProfile(const char*)
{
    // Nothing checks for a duplicate: importing twice stores the profile twice.
    if (g_script.importAnswer == 1)
        g_script.stored.push_back(g_script.importProfile);
    return g_script.importAnswer;
}
int __stdcall ExportProfile(const char*, const char* path)
{
    g_script.exportedTo.push_back(path);
    return g_script.exportAnswer;
}
int __stdcall QueryOPMode()
{
    return g_script.opMode;
}
int __stdcall WriteProfileID(const char* id, const char* name)
{
    g_script.idsWritten.push_back(std::string(id) + " " + name);
    return 1;
}

} // namespace

void BindScriptedProfiles()
{
    // Only the function pointers are set here; the script keeps its contents. Each function reads
    // g_script when called, so a test can change its answers after binding.
    CWlanApiDll& api = g_WlanApi;
    api.NIVR_IsAllowStandardUserSetProfile = IsAllowStandardUserSetProfile;
    api.NIVR_CheckMSConfigService = CheckMSConfigService;
    api.NIVR_IsWpaCapable = IsWpaCapable;
    api.NIVR_ReadProfileData = ReadProfileData;
    api.NIVR_WriteProfile = WriteProfile;
    api.NIVR_CheckDuplicatedProfileName = CheckDuplicatedProfileName;
    api.NIVR_IsDuplicateProfileID = IsDuplicateProfileID;
    api.NIVR_GetAvailableChannels = GetAvailableChannels;
    api.NIVR_ChannelToFrequency = ChannelToFrequency;
    api.NIVR_DeleteProfile = DeleteProfile;
    api.NIVR_CopyProfileToCurrentSetting = CopyProfileToCurrentSetting;
    api.NIVR_ResetToDefaultConnecctionSetting = ResetToDefaultConnecctionSetting;
    api.NIVR_ImportProfile = ImportProfile;
    api.NIVR_ExportProfile = ExportProfile;
    api.NIVR_WriteProfileID = WriteProfileID;
    api.NIVR_QueryOPMode = QueryOPMode;
}
