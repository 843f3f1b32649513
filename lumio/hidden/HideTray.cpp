// The hidden window's tray icon, its tip and its menu.
#include "HideDlg.h"

#include "CompanionLaunch.h"
#include "LanguageTable.h"
#include "Lumio2008Dlg.h"
#include "LumioMessages.h"
#include "LumioUtil.h"
#include "TrayLook.h"
#include "WlanApiDll.h"
#include "resource.h"

namespace {
const UINT kTrayIconId = 222;
// The size of the tray record that Windows XP and later accept.
const DWORD kTrayRecordSize = offsetof(NOTIFYICONDATAA, guidItem) + sizeof(GUID);
} // namespace

BOOL CHideDlg::NotifyTray(DWORD message, NOTIFYICONDATAA* data)
{
    return ::Shell_NotifyIconA(message, data);
}

void CHideDlg::FillTrayRecord(NOTIFYICONDATAA& data, int icon, const std::string& tip)
{
    memset(&data, 0, sizeof data);
    data.cbSize = kTrayRecordSize;
    data.hWnd = m_hWnd;
    data.uID = kTrayIconId;
    data.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = WM_VD_TRAYNOTIFY;
    data.hIcon = static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(icon), IMAGE_ICON,
                                                 ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON),
                                                 LR_DEFAULTCOLOR | LR_SHARED));
    lstrcpynA(data.szTip, tip.c_str(), sizeof data.szTip);
    m_nTrayIcon = icon;
    m_strTrayTip = data.szTip;
}

void CHideDlg::AddTrayIcon()
{
    const TrayIconChoice choice = TrayIconForPresence(m_bDeviceExists != 0);
    NOTIFYICONDATAA data;
    FillTrayRecord(data, choice.icon, g_LangTable[choice.tipSlot]);
    NotifyTray(NIM_ADD, &data);
}

void CHideDlg::SetTrayIcon(int icon)
{
    std::string ssid;
    if (NivexLoaded()) {
        VdStatusQuery query = {};
        query.QueryConnection = 1;
        VdWlanStatus status = {};
        g_WlanApi.NIVR_QueryWLANStatus(&status, query);
        const size_t length = status.Ssid.SsidLength < sizeof status.Ssid.Ssid ? status.Ssid.SsidLength
                                                                                 : sizeof status.Ssid.Ssid;
        ssid.assign(reinterpret_cast<const char*>(status.Ssid.Ssid), length);
    }
    const TrayTip tip = TrayTipForIcon(icon);
    const char* argument = tip.namesSsid ? ssid.c_str() : "";
    size_t argumentLength = tip.namesSsid ? ssid.size() : 0;
    if (icon == IDI_TRAY_WEP_ERROR) {
        argument = g_LangTable[IDS_WEPERROR];
        argumentLength = lstrlenA(argument);
    }
    NOTIFYICONDATAA data;
    FillTrayRecord(data, icon, FormatTrayTip(g_LangTable[tip.slot], argument, argumentLength));
    if (!NotifyTray(NIM_MODIFY, &data)) {
        // The shell started again: the icon is put back.
        NotifyTray(NIM_DELETE, &data);
        NotifyTray(NIM_ADD, &data);
    }
    if (m_pMainDlg && m_pMainDlg->m_hWnd)
        m_pMainDlg->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(data.hIcon));
}

void CHideDlg::UpdateTrayBySignal()
{
    VdStatusQuery query = {};
    query.QueryRssi = 1;
    VdWlanStatus status = {};
    g_WlanApi.NIVR_QueryWLANStatus(&status, query);
    const int percent = g_WlanApi.NIVR_RssiToPercent(status.Rssi1);
    SetTrayIcon(TrayIconForSignal(percent, m_bPrivateMsg != 0));
}

void CHideDlg::DeleteTrayIcon()
{
    NOTIFYICONDATAA data = {};
    data.cbSize = kTrayRecordSize;
    data.hWnd = m_hWnd;
    data.uID = kTrayIconId;
    NotifyTray(NIM_DELETE, &data);
}

LRESULT CHideDlg::OnTrayNotify(WPARAM, LPARAM lParam)
{
    if (m_bModalOpen || !NivexLoaded())
        return 0;
    if (lParam == WM_LBUTTONDBLCLK) {
        if (g_WlanApi.NIVR_IsDeviceExist(&g_WlanApi.m_CurrentAdapter))
            OpenMainDialog();
    } else if (lParam == WM_RBUTTONDOWN) {
        ShowTrayMenu();
    }
    return 0;
}

void CHideDlg::ShowTrayMenu()
{
    CWlanApiDll& api = g_WlanApi;
    const std::string folder = ProgramFolder();
    TrayMenuFacts facts;
    facts.os = m_nOs;
    facts.present = m_bDeviceExists != 0;
    facts.admin = api.NIVR_DetectUserAdmin() != 0;
    facts.companions =
        CompanionProgramsPresent(m_nOs, [&folder](const char* name) { return FileReadable(folder + name); });
    int model = -1;
    facts.modelFits = api.NIVR_GetCurrentDeviceModel(&model) == 1 && model >= 2 && model <= 8;
    facts.zeroConfig = ZeroConfig();
    if (m_nOs >= 12) {
        facts.supportAp = api.NIVR_IsSupportAPMode() == 1;
        facts.opMode = api.NIVR_QueryOPMode();
    }
    const int menuId = TrayMenuFor(facts);
    CMenu menu;
    if (!menu.LoadMenu(menuId))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    PrepareTrayMenu(popup, menuId);
    POINT cursor;
    ::GetCursorPos(&cursor);
    SetForegroundWindow();
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

void CHideDlg::PrepareTrayMenu(CMenu* popup, int menu)
{
    for (unsigned command : TrayMenuCommands(menu))
        popup->ModifyMenu(command, MF_BYCOMMAND | MF_STRING, command, g_LangTable[TrayCommandTextSlot(command)]);
    // The diagnostics dialog comes with the status pages.
    popup->EnableMenuItem(ID_TRAY_DIAGNOSTIC, MF_BYCOMMAND | MF_GRAYED);
    if (m_dlgInfo.m_hWnd && m_dlgInfo.IsWindowVisible())
        popup->EnableMenuItem(ID_TRAY_SWITCH_AP, MF_BYCOMMAND | MF_GRAYED);
}
