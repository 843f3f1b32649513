// The hidden window's mode commands from the tray: Windows Zero
// Configuration or this utility in charge of the adapter, the access-point
// utility, and on Windows 7 the hosted network beside the station
// connection. What they decide and start is lumio/modeswitch's.
#include "lumio/hidden/HideDlg.h"

#include <string.h>

#include "lumio/events/AuthLog.h"
#include "lumio/modeswitch/CompanionLaunch.h"
#include "lumio/modeswitch/CompanionPrograms.h"
#include "lumio/extap/ExtAPSsidPWDlg.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/links/WindowNames.h"
#include "nivex/include/Oids.h"
#include "platform/files/ProgramFiles.h"
#include "lumio/modeswitch/ServiceControl.h"
#include "lumio/util/TransmitSetting.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/resources/resource.h"

namespace {

// Sent before Vista only.
const ULONG kOidSetZeroConfig = Oid::InfrastructureModeSet.beforeVista;
const ULONG kOidSetHtPhyMode = Oid::SetHtPhymode.beforeVista;

// The record's SSID length (offset 0) and key length (offset 104).
uint32_t ExtApWord(const VdExtApConfig& config, size_t offset)
{
    uint32_t value = 0;
    memcpy(&value, reinterpret_cast<const uint8_t*>(&config) + offset, sizeof value);
    return value;
}

} // namespace

void CHideDlg::StopWzcService(int bDemandStart)
{
    ServiceHandles wzc("WZCSVC", SC_MANAGER_ALL_ACCESS, SERVICE_ALL_ACCESS);
    if (!wzc.Open())
        return;
    DWORD state = 0;
    if (wzc.State(&state) && state != SERVICE_STOPPED) {
        SERVICE_STATUS status = {};
        ::ControlService(wzc.service, SERVICE_CONTROL_STOP, &status);
    }
    if (bDemandStart == 1)
        SetStartType(wzc.service, SERVICE_DEMAND_START);
}

void CHideDlg::EnableWzcControl()
{
    CWlanApiDll& api = g_WlanApi;
    char instance[256] = "";
    api.NIVR_ReadNetCfgInstanceID(instance);
    instance[sizeof instance - 1] = 0;
    ServiceHandles wzc("WZCSVC", SC_MANAGER_ALL_ACCESS, SERVICE_ALL_ACCESS);
    DWORD state = 0;
    if (!wzc.Open() || !wzc.State(&state))
        return;
    // The interface's flags: bit 0x8000 hands it to Zero Configuration.
    const std::string path = std::string("SOFTWARE\\Microsoft\\WZCSVC\\Parameters\\Interfaces\\") + instance;
    REGSAM access = KEY_QUERY_VALUE | KEY_SET_VALUE;
    if (m_nOs >= VD_OS_NT52_X64 && api.NIVR_IsWow64())
        access |= KEY_WOW64_64KEY;
    HKEY key = nullptr;
    if (instance[0] && !strpbrk(instance, "\\/") &&
        ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, access, &key) == ERROR_SUCCESS) {
        DWORD flags = 0, size = sizeof flags, type = 0;
        if (::RegQueryValueExA(key, "ControlFlags", nullptr, &type, reinterpret_cast<BYTE*>(&flags), &size) ==
                ERROR_SUCCESS &&
            size == sizeof flags && (type == REG_DWORD || type == REG_BINARY) && !(flags & 0x8000)) {
            if (state == SERVICE_RUNNING || state == SERVICE_START_PENDING)
                StopWzcService(0);
            flags |= 0x8000;
            ::RegSetValueExA(key, "ControlFlags", 0, type, reinterpret_cast<const BYTE*>(&flags), sizeof flags);
        }
        ::RegCloseKey(key);
    }
    if (wzc.State(&state) && state != SERVICE_RUNNING && state != SERVICE_START_PENDING)
        ::StartServiceA(wzc.service, 0, nullptr);
    SetStartType(wzc.service, SERVICE_AUTO_START);
}

void CHideDlg::UpdateConfigButtons(bool clickSurvey)
{
    if (!OpenConfigWindow())
        return;
    const bool lumio = !ZeroConfig();
    TellWatchers([lumio](IHiddenWindowWatcher& w) { w.ConfigurerChecked(lumio); });
    if (clickSurvey)
        TellWatchers([](IHiddenWindowWatcher& w) { w.ZeroConfigChosen(); });
}

void CHideDlg::OnUseZeroConfig()
{
    m_nZeroConfigSeen = -1;
    if (!NivexLoaded())
        return;
    CWlanApiDll& api = g_WlanApi;
    api.NIVR_StopAuth();
    if (m_nOs < VD_OS_VISTA) {
        api.NIVR_WriteRegValue("NetworkType", REG_SZ, "1", 1);
        const u32 one = 1;
        api.NIVR_OIDSetInfo(kOidSetZeroConfig, &one, sizeof one);
        VdAdvanceConfig config = {};
        if (api.NIVR_ReadConfigData(&config) == 1) {
            VdHtPhyMode mode = UnpackTransmitSettingForZeroConfig(static_cast<uint32_t>(config.TransmitSetting));
            api.NIVR_OIDSetInfo(kOidSetHtPhyMode, &mode, sizeof mode);
        }
    }
    EnableWzcControl();
    Pause(100);
    UpdateConfigButtons(true);
}

void CHideDlg::OnUseVdConfig()
{
    m_nZeroConfigSeen = -1;
    if (!NivexLoaded())
        return;
    StopWzcService(1);
    SetupMode(0);
    UpdateConfigButtons(false);
    if (m_nOs < VD_OS_VISTA && !ZeroConfig())
        ReconnectCurrent(1, 1);
}

void CHideDlg::OnSwitchToAp()
{
    // Lumio ends at the switch: not while a notice waits (the tray answers
    // nothing meanwhile), and a step that pauses has it come afterwards.
    if (m_bPausing) {
        m_bSwitchToApAfterPause = true;
        return;
    }
    if (ModalOpen() || !NivexLoaded())
        return;
    if (m_nOs >= VD_OS_WIN7) {
        OnSwitchToStaAp();
        return;
    }
    CWlanApiDll& api = g_WlanApi;
    if (api.NIVR_DetectMoreThanOneUser()) {
        // Another user's session has the adapter too: no switch. While the
        // notice waits for its answer the tray's commands wait with it.
        MessageBox(g_LangTable[IDS_UI_LOCKED], kMainDialogCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (api.NIVR_ReadRadioStatus() == 0) {
        if (IConfigWindow* config = OpenConfigWindow())
            config->Window().EnableWindow(FALSE);
        m_dlgInfo.m_strText = g_LangTable[IDS_INVAILDRADIOOFF];
        m_bModalOpen = 1;
        m_dlgInfo.DoModal();
        m_bModalOpen = 0;
        if (IConfigWindow* config = OpenConfigWindow())
            config->Window().EnableWindow(TRUE);
        return;
    }
    if (m_nOs < VD_OS_VISTA) {
        api.NIVR_StopAuth();
        api.NIVR_Release();
        StopWzcService(1);
    } else {
        if (!IsWlansvcRunning()) {
            Notice(g_LangTable[IDS_TURNON_AUTOCONFIG]);
            return;
        }
        api.NIVR_WlanDeleteAllWindowsProfiles();
    }
    // The adapter is the switch program's from here: Lumio ends.
    char hardwareId[sizeof api.m_CurrentAdapter.HardwareId + 1] = "";
    CopyBoundedText(hardwareId, sizeof hardwareId, api.m_CurrentAdapter.HardwareId,
                      sizeof api.m_CurrentAdapter.HardwareId);
    // The diagnostics dialog, when open, goes with the rest.
    if (!EndNow())
        return;
    api.NIVR_BackupStationSetting();
    api.NIVR_SetAndWriteOPMode(1);
    StartCompanionProgram(CompanionPath(ProgramFolder(), "VdSwap.exe"), VdSwapCommandLine(hardwareId),
                          SW_MINIMIZE);
}

void CHideDlg::OnSwitchToStaAp()
{
    if (ModalOpen() || !NivexLoaded())
        return;
    CWlanApiDll& api = g_WlanApi;
    // From the access-point command on Windows 7 the target is the access
    // point itself; from the station-plus-access-point command, both.
    u32 target = GetCurrentMessage() && LOWORD(GetCurrentMessage()->wParam) == ID_TRAY_SWITCH_AP ? 1 : 2;
    if (api.NIVR_QueryOPMode() == 0) {
        VdExtApConfig config = {};
        api.NIVR_ReadExtAPConfig(&config);
        if (target == 2 && (ExtApWord(config, 0) == 0 || ExtApWord(config, 104) == 0)) {
            // Without a stored network name and key the station-plus-access-
            // point command asks for them first. The access-point command
            // asks nothing: it tries the hosted network with what is stored,
            // and a refusal is told below.
            CExtAPSsidPWDlg dialog(this);
            dialog.SetConfig(config);
            m_bModalOpen = 1;
            const INT_PTR answer = dialog.DoModal();
            m_bModalOpen = 0;
            SecureZeroMemory(&config, sizeof config);
            if (answer != IDOK)
                return;
        }
        VdStatusQuery query = {};
        query.QueryConnection = 1;
        VdWlanStatus status = {};
        api.NIVR_QueryWLANStatus(&status, query);
        if (status.InfrastructureMode == Ndis802_11IBSS)
            api.NIVR_WlanDisconnect();
        m_bModeReady = 0;
        if (api.NIVR_ReadExtAPConfig(&config) == 1 && api.NIVR_HostedNetworkSetup(config) == 1) {
            api.NIVR_HostedNetworkStartICS();
        } else {
            target = 0;
            m_bModeReady = 1;
            Notice(g_LangTable[IDS_MSG_SWITCH_APCLIENT_MODE_FAIL]);
        }
        SecureZeroMemory(&config, sizeof config);
    }
    api.NIVR_SetAndWriteOPMode(target);
    OnLaunchConfig();
}

void CHideDlg::OnSwitchToSta()
{
    if (ModalOpen() || !NivexLoaded())
        return;
    CWlanApiDll& api = g_WlanApi;
    api.NIVR_SetAndWriteOPMode(0);
    api.NIVR_HostedNetworkStopUsing();
    api.NIVR_HostedNetworkStopICS();
    m_bModeReady = 1;
    OnLaunchConfig();
}
