// The tray window's start-up: binding Tolvan.dll, choosing the adapter,
// bringing it up as an access point and re-applying the stored configuration.
#include "ostra/tray/OstraHideDlg.h"

#include <stdlib.h>
#include <string.h>

#include <new>
#include <string>

#include "ostra/access/AccessList.h"
#include "ostra/app/OstraMessages.h"
#include "ostra/config/ApConfigRules.h"
#include "ostra/language/UiStrings.h"
#include "ostra/library/ApLibrary.h"
#include "ostra/resources/OstraResource.h"
#include "ostra/sheet/VdPropSheet.h"
#include "platform/files/ProgramFiles.h"
#include "platform/startup/AdapterChoice.h"

namespace {

// Set in OnInitDialog and cleared by the destructor, so TrayWindow() returns null outside that
// span.
CHideDlg* g_pTrayWindow = nullptr;

// The tray icon's identifier.
const UINT kTrayIconId = 134;

// At most this many adapters are listed; a library asking for more room is
// refused.
const int kMaxAdapters = 32;

const char kAdminMessage[] = "Soft AP user's account must have 'Administrator' privilege.";

} // namespace

CHideDlg* TrayWindow()
{
    return g_pTrayWindow;
}

CHideDlg::CHideDlg(CWnd* parent) : CDialog(IDD, parent), m_tray(kTrayIconId, WM_AP_TRAYNOTIFY) {}

// CloseSheet sets m_pSheet to null when it hands a sheet over for closing, so the delete here
// cannot free that sheet a second time.
CHideDlg::~CHideDlg()
{
    delete m_pSheet;
    m_pSheet = nullptr;
    if (g_pTrayWindow == this)
        g_pTrayWindow = nullptr;
}

// The order matters: the library is bound before anything calls it, the texts are loaded before
// the sheet and tray icon use them, and the adapter is selected before it is tested and brought
// up. The poll timer starts last. Each failure ends the dialog before any timer or tray icon
// exists.
BOOL CHideDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hIcon = AfxGetApp() ? AfxGetApp()->LoadIcon(IDR_MAINFRAME) : nullptr;
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    g_pTrayWindow = this;

    const std::string path = ProgramFolder() + "Tolvan.dll";
    if (!g_ApLib.BindTolvan(path.c_str())) {
        DebugTrace("[Ostra][VdCfg] Load dll fail: %s", path.c_str());
        ::MessageBoxA(nullptr, path.c_str(), "Load dll fail", MB_OK);
        EndDialog(1);
        return FALSE;
    }
    DebugTrace("[Ostra][VdCfg] Load dll Success: %s", path.c_str());

    // The library receives this window's handle, so the window must exist by now.
    g_ApLib.Initial(TOLV_CALLER_TAG, m_hWnd);
    g_UIStrings.GetString();
    if (!g_ApLib.DetectUserAdmin()) {
        // A modal box keeps dispatching messages; while the flag is set, the timer, tray and menu
        // handlers that test it return at once.
        m_bBusy = 1;
        AfxMessageBox(kAdminMessage, MB_OK);
        m_bBusy = 0;
        EndDialog(2);
        return FALSE;
    }
    DetectAdapter();
    m_bDeviceExist = g_ApLib.IsDeviceExist(&g_ApLib.m_Adapter) ? 1 : 0;
    if (m_bDeviceExist)
        InitCard();
    // Without an adapter, OpenConfigSheet shows the driver message instead of the sheet.
    if (m_bShowSheet)
        OpenConfigSheet();
    AddTrayIcon();
    m_nPollTimer = SetTimer(TIMER_POLL, 2000);
    return TRUE;
}

// Asks for the list with room for one adapter and, if that is too small, once more with the room
// the library wants. Returns the number listed after copying the selected record into
// g_ApLib.m_Adapter; on 0 that record's texts are emptied, except when the first allocation fails,
// which leaves it as it was.
int CHideDlg::DetectAdapter()
{
    VdAdapterInfo& adapter = g_ApLib.m_Adapter;
    int room = 1;
    size_t bytes = offsetof(VdAdapterList, Adapters) + sizeof(VdAdapterInfo);
    auto* list = static_cast<VdAdapterList*>(calloc(1, bytes));
    if (!list)
        return 0;
    int result = g_ApLib.GetAvailableAdapters(list, room);
    if (result == TOLV_LIST_TOO_SMALL) {
        // The wanted count sits in the list itself, so it is read before the list is freed.
        const uint32_t wanted = list->Count;
        free(list);
        list = nullptr;
        // The limit also bounds the allocation: a count of 3 allocates the header plus three
        // records, while 0 or 33 leaves the list null and ends in the empty result below.
        if (wanted >= 1 && wanted <= static_cast<uint32_t>(kMaxAdapters)) {
            room = static_cast<int>(wanted);
            bytes = offsetof(VdAdapterList, Adapters) + sizeof(VdAdapterInfo) * static_cast<size_t>(room);
            list = static_cast<VdAdapterList*>(calloc(1, bytes));
            if (list)
                result = g_ApLib.GetAvailableAdapters(list, room);
        } else {
            DebugTrace("[Ostra][VdCfg] the library asks room for %u adapters", wanted);
        }
    }
    int count = 0;
    // The count is cut to the allocated room, so the index used below stays inside the buffer. A
    // second "too small" answer counts as no adapter.
    if (list && result != TOLV_LIST_TOO_SMALL)
        count = list->Count > static_cast<uint32_t>(room) ? room : static_cast<int>(list->Count);
    if (count < 1) {
        adapter.Name[0] = adapter.HardwareId[0] = adapter.DevicePath[0] = adapter.DriverInstance[0] = '\0';
        free(list);
        return 0;
    }
    int chosen = 0;
    if (count > 1) {
        // OK only: the template has no Cancel button, and its texts are its own.
        const AdapterChoiceLook look = {IDD_SELCARD, IDC_SELCARD_COMBO,
                                        {IDC_SELCARD_NAME, IDC_SELCARD_HWID, IDC_SELCARD_LOCATION, IDC_SELCARD_MAKER},
                                        nullptr, nullptr};
        m_bBusy = 1;
        chosen = ChooseAdapter(look, *list, count);
        m_bBusy = 0;
    }
    // The record is copied because the list is freed below, while the library object goes on using
    // its own copy.
    memcpy(&adapter, &list->Adapters[chosen], sizeof adapter);
    g_ApLib.AdapterSelect(&adapter, 0, m_hWnd);
    free(list);
    return count;
}

// Brings the selected adapter up, at start-up and again from the poll when an adapter has
// returned.
void CHideDlg::InitCard()
{
    // Mode 0 is the station mode that OnSwitchToStation sets; 1 is access point. A refusal is only
    // logged and the bring-up goes on.
    if (g_ApLib.QueryOPMode() == 0 && !g_ApLib.SetOPMode(1))
        DebugTrace("[Ostra][VdCfg] the driver refused the access-point mode");
    if (g_ApLib.IsZeroConfig())
        g_ApLib.StopXpZeroConfig();
    DebugTrace("[Ostra][VdCfg] InitAPSettings: %d", g_ApLib.InitAPSettings());
    ApplyWhenDriverReady();
}

void CHideDlg::ApplyWhenDriverReady()
{
    uint32_t state = 0;
    g_ApLib.QueryInitialState(&state);
    // State 1 means the driver is ready to take settings; any other value, including the initial 0
    // if the query writes nothing, starts the wait.
    if (state == 1) {
        SetOidFromReg();
        if (g_ApLib.GetWinOS() >= 7)
            g_ApLib.EnableDhcpServer();
    } else {
        StartDriverWait();
    }
}

void CHideDlg::StartDriverWait()
{
    // OnTimer kills this timer on its tick and calls here again while the driver is not ready, so
    // each call buys one second.
    m_nWaitTimer = SetTimer(TIMER_DRIVER_WAIT, 1000);
}

// Pushes the stored settings to the driver in three steps: configuration, access list, Windows
// profile. The buffers are zeroed first, so a read that writes nothing leaves defined values.
void CHideDlg::SetOidFromReg()
{
    ApConfigData config;
    ApConfigExtra extra;
    memset(&config, 0, sizeof config);
    memset(&extra, 0, sizeof extra);
    g_ApLib.ReadConfigData(&config);
    g_ApLib.SetConfigData(&config, &extra);

    char text[AP_ACCESS_TEXT_SIZE];
    memset(text, 0, sizeof text);
    g_ApLib.ReadAccessPolicy(text);
    uint32_t policy = ParseAccessPolicy(text, sizeof text);
    AccessList list;
    // With policy 0 the stored addresses are not read, and the record is built from an empty list.
    if (policy != 0) {
        memset(text, 0, sizeof text);
        g_ApLib.ReadAccessList(text);
        list = AccessList::FromStoredText(text, sizeof text);
    }
    ApAclRecord record = list.Record(policy);
    g_ApLib.Set80211ACL(&record);

    SetVistaWindowsProfile(ApSsidText(config).c_str());
}

void CHideDlg::SetVistaWindowsProfile(const CString& ssid)
{
    if (g_ApLib.GetWinOS() < 10 || ssid.IsEmpty())
        return;
    // Set before the profile is requested, so that OnConnectComplete finds it and sends the
    // security key once the connection is reported.
    m_bPendingSecuKey = 1;
    ApConfigData config;
    memset(&config, 0, sizeof config);
    // This text is a marker, not a network name: OnTurnOnRadio passes it to have the stored SSID
    // read again.
    if (ssid == "getUpdatedSSID") {
        g_ApLib.ReadConfigData(&config);
        // The stored length comes from the library: kept within the field.
        ApSetSsid(&config, ApSsidText(config));
    } else {
        ApSetSsid(&config, ssid.GetString());
    }
    DebugTrace("[Ostra][VdCfg] Windows profile SSID %.32s (%u)", ApSsidText(config).c_str(), config.nSsidLen);
    g_ApLib.SetVistaWindowsProfile(config.Ssid, config.nSsidLen);
}
