// The tray window at work: the poll, the tray icon and its menu, the property
// sheet, the messages from outside, suspend, resume and device changes, Exit
// and the switch to station mode.
#include "ostra/tray/OstraHideDlg.h"

#include <string.h>

#include <new>
#include <string>

#include "ostra/app/OstraMessages.h"
#include "ostra/config/ApConfigRules.h"
#include "ostra/language/UiStrings.h"
#include "ostra/library/ApLibrary.h"
#include "ostra/resources/OstraResource.h"
#include "ostra/sheet/SheetPlacement.h"
#include "ostra/sheet/VdPropSheet.h"
#include "ostra/status/RateTexts.h"
#include "ostra/tray/StationSwitch.h"
#include "ostra/tray/TrayGlobals.h"
#include "platform/files/ProgramFiles.h"
#include "platform/mfc/afxmodal.h"
#include "platform/tray/TraySweep.h"

namespace {

// The poll passes on what TrayIconForQuality returns, so the AP_ICON values must stay equal to the
// matching IDI_TRAY ones; an unknown icon gets the "lost" tip.
UiText TipOfIcon(int icon)
{
    switch (icon) {
    case IDI_TRAY_GOOD:
        return IDS_VANDEK_GOOD;
    case IDI_TRAY_NORMAL:
        return IDS_VANDEK_NORMAL;
    case IDI_TRAY_NOTEXIST:
        return IDS_VANDEK_NOTEXIST;
    case IDI_TRAY_WEAK:
        return IDS_VANDEK_WEAK;
    default:
        return IDS_VANDEK_LOST;
    }
}

} // namespace

// Suspend, resume, device changes and the shell's restart message are not listed here: they reach
// DefWindowProc, which handles them.
BEGIN_MESSAGE_MAP(CHideDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_AP_TRAYNOTIFY, OnTrayNotify)
    ON_MESSAGE(WM_AP_CONNECT_COMPLETE, OnConnectComplete)
    ON_MESSAGE(WM_AP_TURNONRADIO, OnTurnOnRadio)
    ON_MESSAGE(WM_AP_TURNOFFRADIO, OnTurnOffRadio)
    ON_MESSAGE(WM_WINDOWPOSCHANGING, OnWindowPosChanging)
    ON_COMMAND(ID_TRAY_LAUNCH, OnLaunchConfig)
    ON_COMMAND(ID_TRAY_EXIT, OnExit)
    ON_COMMAND(ID_TRAY_SWITCH_STATION_MODE, OnSwitchToStation)
END_MESSAGE_MAP()

void CHideDlg::OnTimer(UINT_PTR id)
{
    // Ticks also arrive while a modal box is open. They are dropped, and as neither timer is
    // killed here, the work is retried on a later tick.
    if (m_bBusy)
        return;
    if (id == TIMER_DRIVER_WAIT) {
        ++m_nCountReconnect;
        // Stopping the timer first makes each wait a single shot, which StartDriverWait arms again
        // only if needed.
        KillTimer(TIMER_DRIVER_WAIT);
        uint32_t state = 0;
        g_ApLib.QueryInitialState(&state);
        // The wait is bounded: with a limit of 20, the twentieth tick applies the settings even if
        // the driver never reported state 1.
        if (state == 1 || m_nCountReconnect == g_ApLib.m_nWaitforDriverInitialized) {
            m_nCountReconnect = 0;
            SetOidFromReg();
            g_ApLib.EnableDhcpServer();
        } else {
            StartDriverWait();
        }
    } else if (id != TIMER_POLL) {
        return;
    }
    // A driver-wait tick ends in a poll as well.
    PollAccessPoint();
}

// Handles one state per call: adapter gone or just returned, radio off, or normal operation, where
// it compares settings and refreshes the icon, events and sheet.
void CHideDlg::PollAccessPoint()
{
    if (G_bDeviceRemoved || !m_bDeviceExist || !g_ApLib.IsDeviceExist(&g_ApLib.m_Adapter)) {
        // The poll is stopped while the sheet is closed and the adapter looked up, then armed
        // again before InitCard or DetectAdapter, so polling goes on whichever branch runs.
        KillTimer(TIMER_POLL);
        CloseSheet();
        // Asked afresh, because this branch is also entered through the removed flag or an old
        // m_bDeviceExist while the adapter may be back.
        m_bDeviceExist = g_ApLib.IsDeviceExist(&g_ApLib.m_Adapter) ? 1 : 0;
        m_nPollTimer = SetTimer(TIMER_POLL, 2000);
        if (m_bDeviceExist) {
            // An adapter that came back, with or without a device-change
            // message, is brought up again.
            SetTrayIcon(IDI_TRAY_LOST);
            InitCard();
            G_bDeviceRemoved = 0;
        } else {
            SetTrayIcon(IDI_TRAY_NOTEXIST);
            // This only selects an adapter. m_bDeviceExist is still 0, so the next poll enters
            // this branch again, finds the new adapter and calls InitCard.
            DetectAdapter();
        }
        return;
    }
    if (!m_bRadioOn) {
        SetTrayIcon(IDI_TRAY_LOST);
        return;
    }
    uint32_t driverMode = 0, storedMode = 0;
    g_ApLib.QueryAuthMode(&driverMode);
    g_ApLib.ReadAuthMode(&storedMode);
    // A driver whose authentication mode differs from the stored one is given the whole stored
    // configuration again, not just the mode.
    if (driverMode != storedMode)
        SetOidFromReg();
    int32_t rssi = 0;
    g_ApLib.QuerySignalStrength(&rssi);
    SetTrayIcon(TrayIconForQuality(g_ApLib.ConvertRssiToSignalQuality(rssi)));
    ApEventTable table;
    memset(&table, 0, sizeof table);
    // Only the low byte of the result decides success.
    if (g_ApLib.QueryEventTable(&table) & 0xFF)
        g_EventLog.Append(table);
    if (m_pSheet && m_pSheet->m_hWnd)
        m_pSheet->UpdateBlockAckPage();
    // InitCard has already stopped the service once; the poll repeats it in case it is running
    // again.
    if (g_ApLib.GetWinOS() < 10 && g_ApLib.IsZeroConfig())
        g_ApLib.StopXpZeroConfig();
}

// Gives the sheet up to a deferred close. Clearing m_pSheet first lets a new sheet open meanwhile
// and makes a second call do nothing; from then on the lambda owns the old object. It captures the
// pointer rather than this, so it does not depend on the member.
void CHideDlg::CloseSheet()
{
    CVdPropSheet* sheet = m_pSheet;
    if (!sheet)
        return;
    // A page may be inside a box or dialog: the sheet goes when it returns.
    m_pSheet = nullptr;
    CloseWhenFree(sheet->m_hWnd, [sheet] {
        // The window may have gone by the time this runs, but the object still has to be deleted.
        if (sheet->m_hWnd)
            sheet->DestroyWindow();
        delete sheet;
    });
}

// The sheet's small icon is changed with the tray's, so both show the same state.
void CHideDlg::SetTrayIcon(int icon)
{
    m_tray.Change(m_hWnd, icon, g_UIStrings[TipOfIcon(icon)]);
    if (m_pSheet && m_pSheet->m_hWnd)
        m_pSheet->SetIcon(m_tray.SmallIcon(), FALSE);
}

void CHideDlg::AddTrayIcon()
{
    const int icon = m_bDeviceExist ? IDI_TRAY_LOST : IDI_TRAY_NOTEXIST;
    if (m_tray.Add(m_hWnd, icon, g_UIStrings[TipOfIcon(icon)]))
        m_bTrayIcon = 1;
}

void CHideDlg::DeleteTrayIcon()
{
    if (m_tray.Remove(m_hWnd))
        m_bTrayIcon = 0;
}

void CHideDlg::KillPollTimers()
{
    // Killing a timer that is not running merely fails, so the whole range is tried. A new timer
    // needs an id from 1 to 4, or it would keep running through a suspend.
    for (UINT_PTR id = 1; id <= 4; ++id)
        KillTimer(id);
}

LRESULT CHideDlg::OnTrayNotify(WPARAM, LPARAM lParam)
{
    if (m_bBusy)
        return 0;
    if (lParam == WM_LBUTTONDBLCLK) {
        // The flag can be as old as the last poll, so the library is asked as well before the
        // sheet opens.
        if (m_bDeviceExist && g_ApLib.IsDeviceExist(&g_ApLib.m_Adapter))
            OpenConfigSheet();
    } else if (lParam == WM_RBUTTONDOWN) {
        ShowTrayMenu();
    }
    return 0;
}

void CHideDlg::ShowTrayMenu()
{
    CMenu menu;
    if (!menu.LoadMenu(IDM_TRAY))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    // The ids stay the same and only the texts change to the user's language, so the message map
    // still routes the commands.
    popup->ModifyMenu(ID_TRAY_LAUNCH, MF_BYCOMMAND | MF_STRING, ID_TRAY_LAUNCH, g_UIStrings[IDS_TRAY_LAUNCH]);
    popup->ModifyMenu(ID_TRAY_SWITCH_STATION_MODE, MF_BYCOMMAND | MF_STRING, ID_TRAY_SWITCH_STATION_MODE,
                      g_UIStrings[IDS_TRAY_SWITCH_STATION_MODE]);
    popup->ModifyMenu(ID_TRAY_EXIT, MF_BYCOMMAND | MF_STRING, ID_TRAY_EXIT, g_UIStrings[IDS_TRAY_EXIT]);
    POINT cursor;
    ::GetCursorPos(&cursor);
    // Windows needs the owner in the foreground, or the menu would stay open when the user clicks
    // elsewhere.
    SetForegroundWindow();
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

void CHideDlg::OnLaunchConfig()
{
    if (m_bBusy)
        return;
    if (m_bDeviceExist && g_ApLib.IsDeviceExist(&g_ApLib.m_Adapter))
        OpenConfigSheet();
}

// Runs a box with the handlers held off. The flag is cleared afterwards rather than restored, so a
// call must not be nested inside another busy section.
int CHideDlg::MessageBoxBusy(const char* text, const char* caption, UINT type)
{
    m_bBusy = 1;
    int result = ::MessageBoxA(m_hWnd, text, caption, type);
    m_bBusy = 0;
    return result;
}

// Keeps at most one current sheet: an open one is brought forward, and an object whose window is
// gone is replaced.
void CHideDlg::OpenConfigSheet()
{
    if (m_bBusy)
        return;
    if (!m_bDeviceExist) {
        MessageBoxBusy(g_UIStrings[IDS_DRIVER_NOTOK], g_UIStrings[IDS_TESKAROMSG], MB_OK | MB_ICONSTOP);
        return;
    }
    if (m_pSheet && m_pSheet->m_hWnd) {
        m_pSheet->SetForegroundWindow();
        return;
    }
    // A new sheet's event log page starts empty, so all stored events count as not yet shown.
    g_EventLog.SetReadIndex(0);
    delete m_pSheet;
    m_pSheet = new (std::nothrow) CVdPropSheet(g_UIStrings[IDS_VANDEK_CONFIG_TITLE], this, 0);
    if (!m_pSheet)
        return;
    // Create makes the sheet modeless and returns at once. On failure the pointer is reset so that
    // later null tests hold.
    if (!m_pSheet->Create(this, static_cast<DWORD>(-1), 0)) {
        delete m_pSheet;
        m_pSheet = nullptr;
        return;
    }
    if (HWND help = ::GetDlgItem(m_pSheet->m_hWnd, IDC_SHEET_HELP)) {
        RECT button, sheet;
        ::GetWindowRect(help, &button);
        m_pSheet->GetWindowRect(&sheet);
        // The height is refitted to end 10 pixels below the Help button: with the sheet's top at
        // 100 and the button's bottom at 500 it becomes 410.
        m_pSheet->MoveWindow(sheet.left, sheet.top, sheet.right - sheet.left, button.bottom + 10 - sheet.top);
    }
    // Placement comes after the resize, so it works with the final height.
    PlaceOnWorkArea(m_pSheet->m_hWnd);
    m_pSheet->SetForegroundWindow();
}

void CHideDlg::CloseAppWindows()
{
    // Message boxes and help windows of this program: a title from the
    // language file is closed only on this process's own windows, and an
    // empty title is never looked for.
    struct Title {
        std::string text;
        bool ownOnly;
    };
    const Title titles[] = {{g_UIStrings.Text(IDS_TESKAROMSG), true},
                            {"RiveVO Utility Help", false},
                            {"HTML Help", false},
                            {g_UIStrings.Text(IDS_TESKARO_HELP), true}};
    // FindWindowA returns one window for an exact title, so each call closes at most one window
    // per title. WM_CLOSE is posted, not sent, so a window that does not respond cannot hold up
    // the caller.
    for (const Title& title : titles) {
        if (title.text.empty())
            continue;
        HWND found = ::FindWindowA(nullptr, title.text.c_str());
        if (!found || found == m_hWnd)
            continue;
        DWORD process = 0;
        ::GetWindowThreadProcessId(found, &process);
        if (title.ownOnly && process != ::GetCurrentProcessId())
            continue;
        ::PostMessageA(found, WM_CLOSE, 0, 0);
    }
}

// OnDestroy runs the sheet and icon steps again after EndDialog; by then CloseSheet finds no sheet
// and returns.
void CHideDlg::OnExit()
{
    if (m_bBusy)
        return;
    CloseSheet();
    CloseAppWindows();
    DeleteTrayIcon();
    EndDialog(1);
}

// Makes all checks that can still refuse the switch first, then leaves access-point mode, clears
// the user interface, restores the station settings and launches VdSwap.exe.
void CHideDlg::OnSwitchToStation()
{
    if (g_ApLib.DetectMoreThanOneProcess()) {
        MessageBoxBusy(g_UIStrings[IDS_UI_LOCKED], g_UIStrings[IDS_TESKAROMSG], MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The hand-over is checked before the access point is left: a setting
    // that would change the command's words, or a missing VdSwap.exe, is
    // reported and Ostra stays in access-point mode.
    const std::string program = ProgramFolder() + "VdSwap.exe";
    // strnlen keeps the copy within the field even when no terminator is found there.
    std::string hardwareId(g_ApLib.m_Adapter.HardwareId,
                           strnlen(g_ApLib.m_Adapter.HardwareId, sizeof g_ApLib.m_Adapter.HardwareId));
    std::string commandLine;
    if (!BuildVdSwapCommandLine(g_ApLib, hardwareId, &commandLine) ||
        ::GetFileAttributesA(program.c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::string text = "The switch to station mode cannot start " + program + ".";
        MessageBoxBusy(text.c_str(), g_UIStrings[IDS_TESKAROMSG], MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // From here there is no way back: a failed launch below is reported, but the program still
    // ends.
    g_ApLib.SetOPMode(0);
    CloseSheet();
    CloseAppWindows();
    DeleteTrayIcon();
    g_ApLib.RestoreStationSetting();
    // The same limit of 10 guards the creation of the profile in SetVistaWindowsProfile.
    if (g_ApLib.GetWinOS() >= 10)
        g_ApLib.DeleteVistaWindowsProfile();
    if (!StartVdSwap(program, commandLine)) {
        DebugTrace("[Ostra][VdSwap] could not start %s", program.c_str());
        std::string text = "The switch to station mode could not start " + program + ".";
        MessageBoxBusy(text.c_str(), g_UIStrings[IDS_TESKAROMSG], MB_OK | MB_ICONEXCLAMATION);
    }
    EndDialog(1);
}

LRESULT CHideDlg::OnConnectComplete(WPARAM, LPARAM)
{
    // The key is sent once for each profile request: the flag is cleared here and set again by
    // SetVistaWindowsProfile.
    if (g_ApLib.GetWinOS() >= 10 && m_bPendingSecuKey == 1) {
        ApConfigData config;
        memset(&config, 0, sizeof config);
        g_ApLib.ReadConfigData(&config);
        // Writing the SSID back through ApSsidText keeps the stored length within the field before
        // both go to the library.
        ApSetSsid(&config, ApSsidText(config));
        g_ApLib.SetAuthSecuKey(&config.Security, config.Ssid, config.nSsidLen);
        m_bPendingSecuKey = 0;
    }
    return 0;
}

LRESULT CHideDlg::OnTurnOnRadio(WPARAM, LPARAM)
{
    // The flag makes repeated messages harmless. The icon recovers at the next poll, which skips
    // the signal query while the radio is off.
    if (!m_bRadioOn) {
        SetVistaWindowsProfile("getUpdatedSSID");
        m_bRadioOn = 1;
    }
    return 0;
}

LRESULT CHideDlg::OnTurnOffRadio(WPARAM, LPARAM)
{
    if (m_bRadioOn) {
        SetTrayIcon(IDI_TRAY_LOST);
        m_bRadioOn = 0;
    }
    return 0;
}

LRESULT CHideDlg::OnWindowPosChanging(WPARAM, LPARAM lParam)
{
    // Never shown, whatever asks.
    reinterpret_cast<WINDOWPOS*>(lParam)->flags &= ~SWP_SHOWWINDOW;
    // The structure was changed in place, so the default handling sees the cleared flag.
    return Default();
}

// Watches for messages the map does not handle, then passes every one on to the base class. They
// can arrive before Tolvan.dll is bound, hence the IsBound tests.
LRESULT CHideDlg::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CTrayIcon::TaskbarCreatedMessage()) {
        m_tray.Restore(m_hWnd);  // the shell started again
    } else if (message == WM_POWERBROADCAST && g_ApLib.IsBound()) {
        if (wParam == PBT_APMSUSPEND) {
            KillPollTimers();
        } else if (wParam == PBT_APMRESUMEAUTOMATIC) {
            m_nPollTimer = SetTimer(TIMER_POLL, 2000);
            // Resume starts a fresh wait with its full number of tries, as the suspend killed any
            // earlier one.
            m_nCountReconnect = 0;
            ApplyWhenDriverReady();
        }
    } else if (message == WM_DEVICECHANGE && g_ApLib.IsBound()) {
        // The message is sent for changes to other devices too, so only the absence of the
        // selected adapter counts.
        if (!g_ApLib.IsDeviceExist(&g_ApLib.m_Adapter)) {
            // Only the flag is set here; the next poll does the clearing up. Closing the program's
            // message boxes lets MessageBoxBusy return and clear m_bBusy, which would otherwise
            // hold that poll off.
            G_bDeviceRemoved = 1;
            CloseAppWindows();
        }
    }
    return CDialog::DefWindowProc(message, wParam, lParam);
}

void CHideDlg::OnPaint()
{
    // The default handling validates the window first, so that no further paint messages follow
    // for the same area.
    Default();
    ShowWindow(SW_HIDE);
}

void CHideDlg::OnDestroy()
{
    // The dialog also ends when Tolvan.dll failed to load, and then there is nothing to shut down.
    // The DHCP server is stopped before DeInitial because that call goes through the library.
    if (g_ApLib.IsBound()) {
        if (g_ApLib.GetWinOS() >= 7)
            g_ApLib.DisableDhcpServer();
        g_ApLib.DeInitial();
    }
    KillPollTimers();
    DeleteTrayIcon();
    CloseSheet();
    RunFreeCloses();
    SweepDeadTrayIcons();
    Default();
}
