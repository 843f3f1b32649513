// FuncNativeWiFi's stored profiles, current connection and WPS credentials:
// the INI profile store of the open interface (CProfileStore), and the WPS
// connect and disconnect that build on it.
#include <string.h>

#include <vector>

#include "FuncNativeWiFi.h"
#include "IniProfileStore.h"
#include "PrivateOid.h"
#include "Secret.h"
#include "WlanEngine.h"
#include "WlanProfileApi.h"

namespace {

// The store works with std::string. This compiles only while CString holds narrow characters, and
// the copy ends at the first null character.
std::string TextOf(const CString& text)
{
    return std::string(text.GetString());
}

// In kHz, the unit of the frequencies it is used beside in ConnectWPSProfile: channel 1 lies at
// 2412 MHz.
constexpr uint32_t kFallbackWpsFrequency = 2412000;  // channel 1

}  // namespace

CProfileStore* FuncNativeWiFi::Store() const
{
    return m_pWlanEngine ? m_pWlanEngine->ProfileStore() : nullptr;
}

void FuncNativeWiFi::ResetDefaultforSSIDInfraModeWep()
{
    // The path comes from the open adapter, not from a parameter. Without a store the call does
    // nothing and cannot say so.
    if (CProfileStore* store = Store())
        store->ResetDefaultConnection(m_Adapter.DevicePath);
}

int FuncNativeWiFi::CheckDuplicatedProfileNameByReg(CString profileName)
{
    CProfileStore* store = Store();
    if (!store)
        return NIVR_ERROR_FAILURE;
    // Only an answer of exactly 1 means the name is taken; any other answer from the store is
    // reported as a free name. A missing store is a failure, so callers must tell three results
    // apart.
    return store->CheckDuplicatedProfileName(TextOf(profileName), m_Adapter.DevicePath) == 1
               ? NIVR_ERROR_DUPLICATE_PROFILE
               : NIVR_ERROR_SUCCESS;
}

int FuncNativeWiFi::ReadProfileData(VdProfile* out, CString profileName, const char*, const char* devicePath)
{
    CProfileStore* store = Store();
    // The unnamed subkey parameter is ignored here and in the other profile calls; the device path
    // is what the store receives to find the profile.
    return store ? store->ReadProfileData(out, TextOf(profileName), devicePath) : NIVR_ERROR_FAILURE;
}

int FuncNativeWiFi::GetActiveProfileName(CString* out, const char*, const char* devicePath)
{
    CProfileStore* store = Store();
    std::string name;
    // The order matters: the store is asked only once both pointers are known to be set. The
    // output is assigned only after the store answers 1, so a failure leaves the caller's text
    // unchanged.
    if (!out || !store || store->GetActiveProfileName(&name, devicePath) != 1)
        return NIVR_ERROR_FAILURE;
    *out = CString(name.c_str());
    return NIVR_ERROR_SUCCESS;
}

int FuncNativeWiFi::SaveProfile(CString profileName, VdProfile* profile, const char*, const char* devicePath)
{
    CProfileStore* store = Store();
    // The profile is dereferenced below, so null has to be turned away here.
    if (!store || !profile)
        return NIVR_ERROR_FAILURE;
    return store->SaveProfile(TextOf(profileName), *profile, devicePath);
}

// The Windows profile of the same SSID goes too unless the caller keeps it.
int FuncNativeWiFi::DeleteProfile(CString profileName, const char*, const char* devicePath, int keepWindowsProfile)
{
    CProfileStore* store = Store();
    if (!store)
        return NIVR_ERROR_FAILURE;
    const std::string name = TextOf(profileName);
    // This must run before the store's deletion, because the SSID that names the Windows profile
    // is known only from the stored entry. For a profile "Home" with SSID "net5", the Windows
    // profile "net5" is deleted.
    if (!keepWindowsProfile && m_pWlanEngine->ProfileApi()) {
        VdProfile stored;
        memset(&stored, 0, sizeof stored);
        // The entry read from the store may carry keys, so the local copy is wiped when this block
        // ends.
        WipeOnExit<VdProfile> wipe(stored);
        // If the entry cannot be read, the Windows profile is left alone but the deletion from the
        // store is still tried. The result of the Windows deletion is ignored; the caller gets the
        // store's answer only.
        if (store->ReadProfileData(&stored, name, devicePath) == 1)
            m_pWlanEngine->ProfileApi()->DeleteWindowsProfileByName(stored.SSID);
    }
    return store->DeleteProfile(name, devicePath);
}

int FuncNativeWiFi::GetProfileList(VdProfile* list, int* count, const char*, const char* devicePath)
{
    CProfileStore* store = Store();
    return store ? store->GetProfileList(list, count, devicePath) : NIVR_ERROR_FAILURE;
}

int FuncNativeWiFi::CopyProfileToRoot(CString profileName, const char*, const char* devicePath)
{
    CProfileStore* store = Store();
    return store ? store->CopyProfileToRoot(TextOf(profileName), devicePath) : NIVR_ERROR_FAILURE;
}

int FuncNativeWiFi::ExportProfile(CString profileName, CString file, const char*, const char* devicePath)
{
    CProfileStore* store = Store();
    return store ? store->ExportProfile(TextOf(profileName), TextOf(file), devicePath) : NIVR_ERROR_FAILURE;
}

int FuncNativeWiFi::ImportProfile(CString file, const char*, const char* devicePath, int)
{
    CProfileStore* store = Store();
    return store ? store->ImportProfile(TextOf(file), devicePath) : NIVR_ERROR_FAILURE;
}

int FuncNativeWiFi::Read8021XCert(VdCertBlob* out, const char* profileName, const char*, const char* devicePath)
{
    CProfileStore* store = Store();
    // A null name is handed on as empty text, so the store receives a terminated string in either
    // case.
    return store ? store->Read8021XCert(out, profileName ? profileName : "", devicePath) : NIVR_ERROR_FAILURE;
}

int FuncNativeWiFi::GetWPSProfile(VdWpsConfig* config, VdWpsProfileList* list, const char*, const char* devicePath)
{
    CProfileStore* store = Store();
    return store ? store->GetWPSProfile(config, list, devicePath) : NIVR_ERROR_FAILURE;
}

int FuncNativeWiFi::WriteWPSToReg(int flag, const char*, const char* devicePath)
{
    // A missing store is not an error here, in contrast to GetWPSFromReg.
    if (CProfileStore* store = Store())
        store->WriteWPSFlag(flag, devicePath);
    return NIVR_ERROR_SUCCESS;
}

int FuncNativeWiFi::GetWPSFromReg(int* out, const char*, const char* devicePath)
{
    CProfileStore* store = Store();
    if (!store || !out)
        return NIVR_ERROR_FAILURE;
    // The store's own answer is not looked at: success means that it was asked, not that a flag
    // was found.
    store->GetWPSFromReg(out, devicePath);
    return NIVR_ERROR_SUCCESS;
}

// The credentials go with the channel of the access point that issued them.
int FuncNativeWiFi::WriteWPSProfileToReg(VdWpsConfig config, VdWpsProfileList list, const char*,
                                         const char* devicePath)
{
    // Both parameters are copies holding credentials, so each has its own guard, set before the
    // first return.
    WipeOnExit<VdWpsConfig> wipeConfig(config);
    WipeOnExit<VdWpsProfileList> wipeList(list);
    CProfileStore* store = Store();
    if (!store)
        return NIVR_ERROR_FAILURE;
    uint32_t channel = 1;
    // A failed query may have changed the variable, so it is set back to 1. Without the private
    // OID object the query is skipped and the initial 1 stands.
    if (m_pWlanEngine->PrivateOid() && !m_pWlanEngine->PrivateOid()->QueryWpsApChannel(&channel))
        channel = 1;
    return store->WriteWpsList(config, list, devicePath, static_cast<int>(channel));
}

// Joins the network of a WPS credential on the channel where its access
// point was seen (the stored channel when it is one of them).
int FuncNativeWiFi::ConnectWPSProfile(VdWpsCredential credential, const char* subkey, const char* devicePath)
{
    WipeOnExit<VdWpsCredential> wipeCredential(credential);
    CProfileStore* store = Store();
    if (!store)
        return NIVR_ERROR_FAILURE;
    // Stays 0 if ReadPSMode does not write a value.
    int psMode = 0;
    ReadPSMode(&psMode);
    VdProfile profile;
    // Cleared first so that fields the conversion does not fill are zero and not stack contents.
    memset(&profile, 0, sizeof profile);
    WipeOnExit<VdProfile> wipeProfile(profile);
    WpsCredentialToProfile(&profile, credential, psMode);

    int storedChannel = 0;
    store->GetWPSChannel(&storedChannel, devicePath);
    uint32_t storedFrequency = 0;
    // Converted to a frequency because the list of seen access points holds frequencies; the
    // stored channel takes part only if the conversion answers 1.
    const bool hasStored = CWlanEngine::ChannelToFrequency(storedChannel, &storedFrequency) == 1;
    std::vector<uint32_t> seen;
    m_pWlanEngine->CollectBssByBssid(&seen, credential.MacAddress);
    // Channel holds a frequency here, not a channel number. With channel 6 stored (2437000) and
    // 2412000 and 2437000 seen, the first entry is chosen and then replaced by 2437000. With only
    // 5180000 seen that one is used, and with nothing seen the fallback is, whatever channel is
    // stored.
    profile.Channel = seen.empty() ? kFallbackWpsFrequency : seen.front();
    for (uint32_t frequency : seen)
        if (hasStored && frequency == storedFrequency)
            profile.Channel = frequency;
    // The join's own answer: a credential the profile document cannot carry
    // is not reported as joined.
    return SetWLANProfile(&profile, subkey);
}

int FuncNativeWiFi::WPSDisCoonect(const char*, const char* devicePath)
{
    if (CProfileStore* store = Store())
        store->WriteWPSFlag(0, devicePath);
    // Without an engine Store() was null as well, so nothing has been done and the call still
    // answers success.
    if (!m_pWlanEngine)
        return NIVR_ERROR_SUCCESS;
    // The results of these steps are ignored, so one that fails does not stop the next. The
    // profiles go last, once the connection has been told to end; that call takes no name, so it
    // is not limited to the WPS network.
    m_pWlanEngine->Disconnect();
    if (m_pWlanEngine->PrivateOid())
        m_pWlanEngine->PrivateOid()->Disassociate();
    if (m_pWlanEngine->ProfileApi())
        m_pWlanEngine->ProfileApi()->DeleteAllWindowsProfiles();
    return NIVR_ERROR_SUCCESS;
}
