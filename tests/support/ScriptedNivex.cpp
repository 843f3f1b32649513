#include "ScriptedNivex.h"

#include <string.h>

#include "WlanApiDll.h"

NivexScript g_script;

namespace {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
// Every function first answers zero.
#define NIVEX_ZERO_STUB(result, name, params) \
    result __stdcall Zero_##name params { return result(); }
NIVEX_API_LIST(NIVEX_ZERO_STUB)
#undef NIVEX_ZERO_STUB
#pragma GCC diagnostic pop

int __stdcall GetWinOS()
{
    return g_script.winOs;
}
int __stdcall IsZeroConfig()
{
    return g_script.zeroConfig;
}
int __stdcall ReadRadioStatus()
{
    return g_script.radioOn;
}
int __stdcall DetectUserAdmin()
{
    return g_script.userAdmin;
}
int __stdcall ReadWPSFlag(int* flag)
{
    *flag = g_script.wpsFlag;
    return 1;
}
int __stdcall ReadProfileList(VdProfile* list, int* count)
{
    if (!list) {
        *count = static_cast<int>(g_script.stored.size());
        return 1;
    }
    const int n = *count < static_cast<int>(g_script.stored.size()) ? *count : static_cast<int>(g_script.stored.size());
    for (int i = 0; i < n; ++i)
        list[i] = g_script.stored[static_cast<size_t>(i)];
    *count = n;
    return 1;
}
int __stdcall WriteProfile(const char*, const VdProfile* profile)
{
    g_script.written.push_back(*profile);
    return 1;
}
int __stdcall GetNextProfileID(char* id)
{
    strcpy(id, "3");
    return 1;
}
int __stdcall ReadWPSProfile(VdWpsConfig* config, VdWpsProfileList* list)
{
    memset(config, 0, sizeof *config);
    *list = g_script.wps;
    return 1;
}
int __stdcall WriteWPSProfile(VdWpsConfig, VdWpsProfileList list)
{
    g_script.wpsWritten.push_back(list);
    return 1;
}
int __stdcall StopDiagTest()
{
    ++g_script.diagStops;
    return 1;
}
int __stdcall WlanSendClientAbort()
{
    ++g_script.diagStops;
    return 1;
}
int __stdcall SiteSurveyScan(VdScanDoneCallback)
{
    ++g_script.scans;
    return 1;
}
void __stdcall Disassociate()
{
    ++g_script.disassociations;
}

} // namespace

void BindScriptedNivex()
{
    g_script = NivexScript();
    CWlanApiDll& api = g_WlanApi;
#define NIVEX_BIND_ZERO(result, name, params) api.name = Zero_##name;
    NIVEX_API_LIST(NIVEX_BIND_ZERO)
#undef NIVEX_BIND_ZERO
    api.NIVR_GetWinOS = GetWinOS;
    api.NIVR_IsZeroConfig = IsZeroConfig;
    api.NIVR_ReadRadioStatus = ReadRadioStatus;
    api.NIVR_DetectUserAdmin = DetectUserAdmin;
    api.NIVR_ReadWPSFlag = ReadWPSFlag;
    api.NIVR_ReadProfileList = ReadProfileList;
    api.NIVR_WriteProfile = WriteProfile;
    api.NIVR_GetNextProfileID = GetNextProfileID;
    api.NIVR_ReadWPSProfile = ReadWPSProfile;
    api.NIVR_WriteWPSProfile = WriteWPSProfile;
    api.NIVR_StopDiagTest = StopDiagTest;
    api.NIVR_WlanSendClientAbort = WlanSendClientAbort;
    api.NIVR_SiteSurveyScan = SiteSurveyScan;
    api.NIVR_Disassociate = Disassociate;
    BindScriptedProfiles();
    // Every page code, in order.
    api.m_nButtonCount = PAGE_COUNT;
    for (int i = 0; i < PAGE_COUNT; ++i)
        api.m_nButtonOrder[i] = i;
}
