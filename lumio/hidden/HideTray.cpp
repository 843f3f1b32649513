// The hidden window's tray icon, its tip and its menu.
#include "lumio/hidden/HideDlg.h"

#include "lumio/modeswitch/CompanionLaunch.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/links/LumioMessages.h"
#include "platform/files/ProgramFiles.h"
#include "lumio/tray/TrayLook.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/resources/resource.h"

BOOL CHideDlg::NotifyTray(DWORD message, NOTIFYICONDATAA* data)
{
    return ::Shell_NotifyIconA(message, data);
}

// The first icon and tip depend only on whether the device is present; signal and network name
// come in later through SetTrayIcon.
void CHideDlg::AddTrayIcon()
{
    const TrayIconChoice choice = TrayIconForPresence(m_bDeviceExists != 0);
    m_tray.Add(m_hWnd, choice.icon, g_LangTable[choice.tipSlot]);
}

// Null for known means no status is at hand. The driver is then asked, but only when this icon's
// tip names the SSID and Nivex is loaded; otherwise the tip is built with an empty name.
void CHideDlg::SetTrayIcon(int icon, const VdWlanStatus* known)
{
    const TrayTip tip = TrayTipForIcon(icon);
    std::string ssid;
    if (tip.namesSsid && (known || NivexLoaded())) {
        // The tick's status when it has one: the SSID is not asked again.
        VdWlanStatus status = {};
        if (known) {
            status = *known;
        } else {
            VdStatusQuery query = {};
            query.QueryConnection = 1;
            g_WlanApi.NIVR_QueryWLANStatus(&status, query);
        }
        // The SSID is a counted byte array without a closing zero, so the reported length is
        // capped at the array's size: a length of 40 would copy only its 32 bytes.
        const size_t length = status.Ssid.SsidLength < sizeof status.Ssid.Ssid ? status.Ssid.SsidLength
                                                                                 : sizeof status.Ssid.Ssid;
        ssid.assign(reinterpret_cast<const char*>(status.Ssid.Ssid), length);
    }
    // The length goes along with the pointer because an SSID may contain zero bytes, where a plain
    // C string would end. The pointer refers into ssid or the language table, so both must stay
    // unchanged until the tip is formatted.
    const char* argument = tip.namesSsid ? ssid.c_str() : "";
    size_t argumentLength = tip.namesSsid ? ssid.size() : 0;
    if (icon == IDI_TRAY_WEP_ERROR) {
        argument = g_LangTable[IDS_WEPERROR];
        argumentLength = lstrlenA(argument);
    }
    m_tray.Change(m_hWnd, icon, FormatTrayTip(g_LangTable[tip.slot], argument, argumentLength).c_str());
    // The configuration window shows the same icon; told only of changes.
    IConfigWindow* config = OpenConfigWindow();
    // Comparing the window as well as the icon makes a newly opened configuration window get the
    // icon even when the tray's own has not changed.
    if (config && (config->Window().m_hWnd != m_iconShownBy || m_tray.SmallIcon() != m_iconShown)) {
        m_iconShownBy = config->Window().m_hWnd;
        m_iconShown = m_tray.SmallIcon();
        config->Window().SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_iconShown));
    }
}

void CHideDlg::UpdateTrayBySignal(const VdWlanStatus* known)
{
    VdWlanStatus status = {};
    if (known) {
        status = *known;
    } else {
        // Both parts are requested: the RSSI picks the icon here, and the connection part carries
        // the SSID that SetTrayIcon takes from the same status instead of asking again.
        VdStatusQuery query = {};
        query.QueryRssi = 1;
        query.QueryConnection = 1;
        g_WlanApi.NIVR_QueryWLANStatus(&status, query);
    }
    const int percent = g_WlanApi.NIVR_RssiToPercent(status.Rssi1);
    SetTrayIcon(TrayIconForSignal(percent, m_bPrivateMsg != 0), &status);
}

void CHideDlg::DeleteTrayIcon()
{
    m_tray.Remove(m_hWnd);
}

LRESULT CHideDlg::OnTrayNotify(WPARAM, LPARAM lParam)
{
    // Clicks are dropped while a modal box is open or a pause is under way, and without Nivex,
    // because both branches below call its functions.
    if (ModalOpen() || m_bPausing || !NivexLoaded())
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
    // The model counts only when the call returns 1; both ends of the range are included.
    int model = -1;
    facts.modelFits = api.NIVR_GetCurrentDeviceModel(&model) == 1 && model >= VNK20 && model <= VNK40;
    facts.zeroConfig = ZeroConfig();
    // Before Windows 7 neither call is made, and the two facts keep the defaults of TrayMenuFacts.
    if (m_nOs >= VD_OS_WIN7) {
        facts.supportAp = api.NIVR_IsSupportAPMode() == 1;
        facts.opMode = api.NIVR_QueryOPMode();
    }
    const int menuId = TrayMenuFor(facts);
    CMenu menu;
    if (!menu.LoadMenu(menuId))
        return;
    // The popup belongs to the loaded menu and is valid only as long as that local object lives,
    // which is until tracking has ended.
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    PrepareTrayMenu(popup, menuId);
    POINT cursor;
    ::GetCursorPos(&cursor);
    // Windows needs the owner in the foreground before a tray menu opens; otherwise the menu would
    // stay open when the user clicks elsewhere.
    SetForegroundWindow();
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

void CHideDlg::PrepareTrayMenu(CMenu* popup, int menu)
{
    // Texts are replaced before anything is grayed, since ModifyMenu without a gray flag leaves
    // the item enabled. Each item keeps its command number.
    for (unsigned command : TrayMenuCommands(menu))
        popup->ModifyMenu(command, MF_BYCOMMAND | MF_STRING, command, g_LangTable[TrayCommandTextSlot(command)]);
    if (m_dlgInfo.m_hWnd && m_dlgInfo.IsWindowVisible())
        popup->EnableMenuItem(ID_TRAY_SWITCH_AP, MF_BYCOMMAND | MF_GRAYED);
    // The diagnostic entry is grayed without a device and also while m_pDiagnostic is set. In a
    // menu that lacks the command, EnableMenuItem changes nothing.
    if (!m_bDeviceExists || m_pDiagnostic)
        popup->EnableMenuItem(ID_TRAY_DIAGNOSTIC, MF_BYCOMMAND | MF_GRAYED);
}
