// CWlanApiDll and its one instance g_WlanApi: Lumio's binding of Nivex.dll.
// LoadApi loads the library from the given full path and binds every
// function of NIVEX_API_LIST by name into the typed table below; a library
// that lacks any of them is not used at all (the table stays empty and the
// caller reports the missing names). The object also holds the selected
// adapter, the merged scan list and the user-interface settings of
// Lumio.ini. Release frees the library and clears the handle and every
// pointer, so nothing can call into an unloaded library.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "lumio/binding/NivexApiList.h"
#include "lumio/binding/UiConfig.h"

// The settings of Lumio.ini are members too (m_bSupportWAPI, m_nButtonOrder, ...).
class CWlanApiDll : public UiConfig {
public:
    // Loads and binds; false when the library cannot be loaded or lacks a
    // function (MissingFunctions() then names them).
    bool LoadApi(const char* path);
    // Reads Lumio.ini into the settings (LoadApi calls it).
    void LoadUiConfig();
    void Release();

    // The names of the last LoadApi that the library did not export.
    const std::vector<std::string>& MissingFunctions() const { return m_missing; }
    // Binds from an already loaded module; the missing names are returned.
    std::vector<std::string> Bind(HMODULE module);
    void ClearTable();
    // Merges a 64 KB scan result into the kept survey list: access points
    // the scan missed stay for 15 seconds while their channel is allowed.
    // The merged list is copied back into newList when it held an entry.
    void MergeSurveyList(NDIS_802_11_BSSID_LIST_EX* newList);

    HMODULE m_hNivex = nullptr;
    VdAdapterInfo m_CurrentAdapter = {};
    NDIS_802_11_BSSID_LIST_EX* m_pSurveyList = nullptr;
    FILETIME m_LastSeen[1024] = {};

    // Each pointer has the type of its prototype in Nivex.h.
#define NIVEX_DECLARE_POINTER(name) decltype(&::name) name = nullptr;
#define NIVEX_DECLARE_OPTIONAL_POINTER(name, type) type name = nullptr;
    NIVEX_API_LIST(NIVEX_DECLARE_POINTER)
    NIVEX_OPTIONAL_API_LIST(NIVEX_DECLARE_OPTIONAL_POINTER)
#undef NIVEX_DECLARE_OPTIONAL_POINTER
#undef NIVEX_DECLARE_POINTER

private:
    HGLOBAL m_hSurveyMemory = nullptr;
    std::vector<std::string> m_missing;
};

extern CWlanApiDll g_WlanApi;

// Size of the merged scan list buffer.
const DWORD kSurveyListBytes = 65536;
// The number of names LoadApi asks for (the required ones and the optional one).
int NivexBoundNameCount();

// The text of the "Load dll fail" box: the library's full path, and the
// functions it lacks when it loaded but could not be bound.
std::string LoadFailureText(const std::string& path, const std::vector<std::string>& missing);
