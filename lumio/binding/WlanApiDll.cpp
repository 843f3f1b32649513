/*
 * Binds a DLL's exports by name into the typed pointers of g_WlanApi and keeps a merged list of
 * scan results. One table, kBindings, drives both binding and clearing, so the two cover the same
 * names. LoadApi has to succeed before MergeSurveyList does anything, and Release undoes it:
 * pointers first, then the library, then the list memory.
 */
#include "lumio/binding/WlanApiDll.h"

#include <string.h>

#include "platform/files/ProgramFiles.h"
#include "lumio/survey/SurveyMerge.h"

CWlanApiDll g_WlanApi;

namespace {

// Name of every function LoadApi asks for and where its pointer goes.
struct Binding {
    const char* name;
    void (*store)(CWlanApiDll& api, FARPROC address);
    bool required;
};

// One token serves as both the export name and the member name. The lambda captures nothing, so it
// converts to the plain function pointer in Binding, and decltype gives the address the member's
// own type.
#define NIVEX_BINDING(name, required)                                                                   \
    {#name, [](CWlanApiDll& api, FARPROC address) {                                                    \
         api.name = reinterpret_cast<decltype(api.name)>(reinterpret_cast<void (*)()>(address));        \
     }, required},
#define NIVEX_REQUIRED(name) NIVEX_BINDING(name, true)
// The type is not needed here, as the member was already declared with it. A missing optional
// function does not reject the library, so its pointer can be null after a successful load.
#define NIVEX_OPTIONAL(name, type) NIVEX_BINDING(name, false)

const Binding kBindings[] = {
    NIVEX_API_LIST(NIVEX_REQUIRED)
    NIVEX_OPTIONAL_API_LIST(NIVEX_OPTIONAL)
};

std::string ReadLumioIni(const char* section, const char* key, const char* def, void*)
{
    // The default button order written out, "0,1,...,12", takes 28 characters and fits.
    char value[64] = "";
    ReadIniString(section, key, def, value, "ini", sizeof value);
    return value;
}

} // namespace

int NivexBoundNameCount()
{
    return static_cast<int>(sizeof kBindings / sizeof kBindings[0]);
}

// Stores null for a name that is not found too, so no pointer from an earlier module survives a
// new Bind.
std::vector<std::string> CWlanApiDll::Bind(HMODULE module)
{
    std::vector<std::string> missing;
    for (const Binding& b : kBindings) {
        FARPROC address = ::GetProcAddress(module, b.name);
        b.store(*this, address);
        if (!address && b.required)
            missing.push_back(b.name);
    }
    return missing;
}

void CWlanApiDll::ClearTable()
{
    for (const Binding& b : kBindings)
        b.store(*this, nullptr);
}

bool CWlanApiDll::LoadApi(const char* path)
{
    m_missing.clear();
    // With this flag Windows looks for the DLL's own dependencies in the DLL's folder, which
    // requires path to be absolute.
    HMODULE module = ::LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module)
        return false;
    m_missing = Bind(module);
    if (!m_missing.empty()) {
        // A library without every function would be called through null
        // pointers later: it is not used at all.
        ClearTable();
        ::FreeLibrary(module);
        return false;
    }
    m_hNivex = module;
    // Comes after Bind because it calls two of the bound functions.
    LoadUiConfig();
    // A list buffer left from an earlier load is reused. If the allocation fails, LoadApi still
    // succeeds and MergeSurveyList returns early on the null pointer.
    if (!m_pSurveyList) {
        m_hSurveyMemory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kSurveyListBytes);
        m_pSurveyList = m_hSurveyMemory ? static_cast<NDIS_802_11_BSSID_LIST_EX*>(::GlobalLock(m_hSurveyMemory))
                                        : nullptr;
    }
    memset(&m_CurrentAdapter, 0, sizeof m_CurrentAdapter);
    return true;
}

void CWlanApiDll::LoadUiConfig()
{
    // The pointer tests come first, so with an empty table the answer is false and nothing is
    // called.
    bool allowExtAp = NIVR_GetWinOS && NIVR_DetectUserAdmin && NIVR_GetWinOS() >= VD_OS_WIN7 && NIVR_DetectUserAdmin();
    // Assigns just the UiConfig base part; the function table, adapter and scan list stay as they
    // are.
    static_cast<UiConfig&>(*this) = ReadUiConfig(ReadLumioIni, nullptr, allowExtAp);
}

void CWlanApiDll::Release()
{
    ClearTable();
    if (m_hNivex) {
        ::FreeLibrary(m_hNivex);
        m_hNivex = nullptr;
    }
    if (m_hSurveyMemory) {
        ::GlobalUnlock(m_hSurveyMemory);
        ::GlobalFree(m_hSurveyMemory);
        m_hSurveyMemory = nullptr;
    }
    m_pSurveyList = nullptr;
}

std::string LoadFailureText(const std::string& path, const std::vector<std::string>& missing)
{
    if (missing.empty())
        return path;
    std::string text = path + "\n\nThis library lacks " + std::to_string(missing.size()) +
                       (missing.size() == 1 ? " function" : " functions") + " that Lumio needs:\n";
    // Up to 11 names are listed in full. From 12 on, ten are shown, so 12 missing names end in
    // "and 2 more".
    const size_t shown = missing.size() < 12 ? missing.size() : 10;
    for (size_t i = 0; i < shown; ++i)
        text += (i ? ", " : "") + missing[i];
    if (shown < missing.size())
        text += " and " + std::to_string(missing.size() - shown) + " more";
    return text + ".";
}

void CWlanApiDll::MergeSurveyList(NDIS_802_11_BSSID_LIST_EX* newList)
{
    if (!newList || !m_pSurveyList || !m_hNivex)
        return;
    int wirelessMode = 0, adHocMode = 0;
    NIVR_QueryWirelessMode(&wirelessMode);
    NIVR_ConvertPhyModeToAdHocMode(wirelessMode, &adHocMode);
    unsigned char channels[256] = {};
    int channelCount = 0;
    NIVR_GetAvailableChannels(1, wirelessMode, adHocMode, channels, &channelCount, 0);
    // The count comes from the library, so it is held to 0..256 before it bounds the loop over
    // channels.
    if (channelCount < 0)
        channelCount = 0;
    if (channelCount > static_cast<int>(sizeof channels))
        channelCount = sizeof channels;
    FILETIME now;
    ::GetSystemTimeAsFileTime(&now);
    const uint8_t* fresh = reinterpret_cast<const uint8_t*>(newList);
    std::vector<uint8_t> merged(kScanListBytes);
    std::vector<FILETIME> seen(kScanListMaxEntries);
    if (NIVR_CheckBssidRepositTime()) {
        memcpy(m_pSurveyList, newList, kScanListBytes);
        return;
    }
    auto allowed = [this, &channels, channelCount](uint32_t kHz) {
        const int channel = NIVR_FrequencyToChannel(static_cast<int>(kHz));
        for (int i = 0; i < channelCount; ++i)
            if (channels[i] == channel)
                return true;
        return false;
    };
    // The result goes to separate buffers because both input lists are still being read during the
    // merge.
    const SurveyMergeResult result =
        MergeScanLists(fresh, kScanListBytes, reinterpret_cast<const uint8_t*>(m_pSurveyList), kScanListBytes,
                       m_LastSeen, kScanListMaxEntries, now, allowed, merged.data(), merged.size(), seen.data());
    memcpy(m_pSurveyList, merged.data(), kScanListBytes);
    // Clears the times past result.entries, so a shorter list leaves none behind from the longer
    // one before it.
    memset(m_LastSeen, 0, sizeof m_LastSeen);
    memcpy(m_LastSeen, seen.data(), sizeof(FILETIME) * result.entries);
    if (!WalkScanList(fresh, kScanListBytes).empty())
        memcpy(newList, merged.data(), kScanListBytes);
}
