// The tray window in-process: its start-up over the simulated library, the
// adapter choice, the driver wait, the poll, the radio messages and the
// switch to station mode with VdSwap.exe.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "ostra/app/OstraMessages.h"
#include "ostra/language/UiStrings.h"
#include "ostra/library/ApLibrary.h"
#include "ostra/resources/OstraResource.h"
#include "ostra/sheet/SheetPlacement.h"
#include "ostra/sheet/VdPropSheet.h"
#include "ostra/tray/OstraHideDlg.h"
#include "ostra/tray/StationSwitch.h"
#include "ostra/tray/TrayGlobals.h"
#include "tests/ostra/library/OstraWorld.h"
#include "tests/support/TestSupport.h"

using namespace ostratest;

namespace {

// Read in binary so the line end stays \r\n. While there is no log the result is an empty string,
// which the tests take as "not started yet".
std::string VdSwapLog()
{
    std::ifstream in(testsupport::ExeDir() + "VdSwap.log", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Holds the tray window but does not create it, so a test can write its scenario or prepare an
// answer to a dialog first.
class Tray : public OstraWindows {
protected:
    void SetUp() override
    {
        OstraWindows::SetUp();
        // A log left by an earlier test would look like a start of VdSwap.exe in this one.
        testsupport::DeleteFileIfAny(testsupport::ExeDir() + "VdSwap.log");
        tray_.m_bShowSheet = 0;
    }
    // The window does its start-up work while it is being created, so the calls to the library can
    // be checked as soon as this returns.
    void Start() { ASSERT_TRUE(tray_.Create(IDD_HIDE, nullptr)); }
    void TearDown() override
    {
        // A test may already have destroyed the window itself.
        if (tray_.m_hWnd)
            tray_.DestroyWindow();
        OstraWindows::TearDown();
    }
    size_t Count(const std::string& name) { return CallsOf(name).size(); }

    CHideDlg tray_;
};

} // namespace

TEST(StationSwitch, CommandLineAndItsRefusals)
{
    ApSettings s;
    std::string line;
    ASSERT_TRUE(BuildVdSwapCommandLine(s, "USB\\VID_148F&PID_3070", &line));
    EXPECT_EQ("\"VdSwap.exe\" OFF Lumio Ostra \"Vandek Wireless\" \"Vandek Wireless Utility\" \"USB\\VID_148F&PID_3070\"", line);
    // Each refusal changes one thing in an otherwise good command. A quotation mark would end a
    // quoted argument early, in a name as well as in the hardware identifier. The utility's file
    // name stands without quotes, so a space would split it in two.
    ApSettings quoted = s;
    quoted.m_strShortcutUiName = "Vandek\" /evil \"";
    EXPECT_FALSE(BuildVdSwapCommandLine(quoted, "x", &line));
    ApSettings spaced = s;
    spaced.m_strUtilityFileName = "Lumio extra";
    EXPECT_FALSE(BuildVdSwapCommandLine(spaced, "x", &line));
    EXPECT_FALSE(BuildVdSwapCommandLine(s, "USB\"", &line));
}

TEST_F(Tray, StartUpBringsTheAdapterUpAndAppliesTheStoredSettings)
{
    Start();
    EXPECT_EQ(std::vector<std::string>{"#4F5354524138 1"}, CallsOf("Initial"));  // "OSTRA8" and the window
    EXPECT_EQ(1, tray_.m_bDeviceExist);
    std::vector<std::string> select = CallsOf("AdapterSelect");
    ASSERT_EQ(1u, select.size());
    std::vector<uint8_t> adapter = FirstRecord(select[0]);
    ASSERT_EQ(sizeof(VdAdapterInfo), adapter.size());
    // The adapter's name stands at the very start of the record, so the bytes can be read as a
    // string from there.
    EXPECT_STREQ("Vandek 802.11n USB Wireless LAN Card", reinterpret_cast<const char*>(adapter.data()));
    // Mode 1 is the access point. Switching to station mode later sends 0.
    EXPECT_EQ(std::vector<std::string>{"1"}, CallsOf("SetOPMode"));
    // The simulated driver reports ready at once here, so the stored configuration is applied
    // without waiting for a tick.
    EXPECT_EQ(1u, Count("SetConfigData"));
    std::vector<uint8_t> acl = FirstRecord(CallsOf("Set80211ACL")[0]);
    ApAclRecord record;
    ASSERT_EQ(sizeof record, acl.size());
    memcpy(&record, acl.data(), sizeof record);
    EXPECT_EQ(1u, record.Policy);
    EXPECT_EQ(2u, record.Count);
    EXPECT_EQ(1u, Count("EnableDhcpServer"));  // Windows code 7
    EXPECT_EQ(0u, Count("SetVistaWindowsProfile"));  // only from Vista on
    EXPECT_EQ(1, tray_.m_bTrayIcon);
}

TEST_F(Tray, SeveralAdaptersAreChosenFromAndTheListIsAskedAgain)
{
    WriteScenario({{"Adapters", "Count", "3"},
                   {"Adapter1", "Name", "Second card"},
                   {"Adapter2", "Name", "Third card"},
                   {"Adapter2", "HardwareId", "PCI\\VEN_1814"}});
    // Prepared before Start, because the choice comes up in the middle of the start-up and holds
    // it until a card is picked.
    ModalAnswer choose("Select wireless lan card", [](HWND dialog) {
        // Rows count from 0, so row 2 is Adapter2, the third card.
        SelectRow(dialog, IDC_SELCARD_COMBO, 2);
        Click(dialog, IDOK);
    });
    Start();
    EXPECT_TRUE(choose.Answered());
    // The first call has room for one adapter. The library reports three, and the list is asked
    // for again with room for all of them.
    EXPECT_EQ((std::vector<std::string>{"1", "3"}), CallsOf("GetAvailableAdapters"));
    std::vector<uint8_t> adapter = FirstRecord(CallsOf("AdapterSelect")[0]);
    ASSERT_EQ(sizeof(VdAdapterInfo), adapter.size());
    EXPECT_STREQ("Third card", reinterpret_cast<const char*>(adapter.data()));
    EXPECT_STREQ("PCI\\VEN_1814", g_ApLib.m_Adapter.HardwareId);
}

TEST_F(Tray, ALibraryAskingForTooManyAdaptersIsRefused)
{
    WriteScenario({{"Adapters", "Count", "100000"}});
    Start();
    // The reported count is checked before any room is made for it: there is no second call with
    // 100000, and no adapter is selected even though the first call had room for one.
    EXPECT_EQ(std::vector<std::string>{"1"}, CallsOf("GetAvailableAdapters"));
    EXPECT_EQ(0u, Count("AdapterSelect"));
    EXPECT_EQ(0, tray_.m_bDeviceExist);
}

TEST_F(Tray, WithoutAnAdapterNothingIsSelectedAndTheSheetIsRefused)
{
    WriteScenario({{"Adapters", "Count", "0"}});
    Start();
    EXPECT_EQ(0u, Count("AdapterSelect"));
    EXPECT_EQ(0u, Count("SetOPMode"));
    EXPECT_EQ(0, tray_.m_bDeviceExist);
    // OpenConfigSheet shows a box and waits for it, so the answer has to exist before the call.
    MessageBoxAnswer box;
    tray_.OpenConfigSheet();
    EXPECT_EQ(g_UIStrings.Text(IDS_DRIVER_NOTOK), box.Text());
    EXPECT_EQ(nullptr, tray_.m_pSheet);
    // The adapter comes without a device-change message: the poll finds it and brings it up.
    ChangeScenario({{"Adapters", "Count", "1"}});
    tray_.SendMessage(WM_TIMER, TIMER_POLL);
    tray_.SendMessage(WM_TIMER, TIMER_POLL);
    EXPECT_EQ(1, tray_.m_bDeviceExist);
    // Two polls were sent, but the adapter was brought up once.
    EXPECT_EQ(std::vector<std::string>{"1"}, CallsOf("SetOPMode"));
}

// Half of the space left over, counted from the work area's own corner. In the second case that is
// 30 + (738 - 300) / 2 = 249, in the third 100 + 623 / 2 = 411. In the last the halves are
// negative, -30 and -25, and the position is held at the corner.
TEST(SheetPlacement, CentredOnTheWorkAreaAndNeverAboveOrLeftOfIt)
{
    const struct {
        RECT work;
        int width, height;
        LONG x, y;
    } cases[] = {
        {{0, 0, 1024, 738}, 400, 300, 312, 219},     // the taskbar below
        {{0, 30, 1024, 768}, 400, 300, 312, 249},    // a strip above
        {{100, 0, 1124, 768}, 401, 301, 411, 233},   // odd sizes round down
        {{0, 30, 640, 480}, 700, 500, 0, 30},        // larger than the work area: its top left corner
    };
    for (const auto& c : cases) {
        const POINT at = CentredOn(c.work, c.width, c.height);
        EXPECT_EQ(c.x, at.x) << c.width << "x" << c.height;
        EXPECT_EQ(c.y, at.y) << c.width << "x" << c.height;
    }
}

TEST_F(Tray, TheSheetOpensCentredOnTheWorkArea)
{
    Start();
    tray_.OpenConfigSheet();
    ASSERT_NE(nullptr, tray_.m_pSheet);
    RECT work = {}, sheet = {};
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    ASSERT_TRUE(::GetWindowRect(tray_.m_pSheet->m_hWnd, &sheet));
    // Left plus right is twice the centre, which avoids halves. Rounding an odd difference down
    // moves the sum by one: 401 wide in 1024 gives 311 + 712 = 1023.
    EXPECT_LE(std::abs((sheet.left + sheet.right) - (work.left + work.right)), 1) << "left " << sheet.left;
    EXPECT_LE(std::abs((sheet.top + sheet.bottom) - (work.top + work.bottom)), 1) << "top " << sheet.top;
    tray_.m_pSheet->DestroyWindow();
}

TEST_F(Tray, TheDriverWaitGivesUpAfterTheConfiguredTicks)
{
    WriteScenario({{"Device", "InitialState", "0"}});
    Start();
    EXPECT_EQ(0u, Count("SetConfigData"));
    // The wait is five ticks by default. Four change nothing, and the fifth applies the
    // configuration although the driver never reported ready.
    for (int tick = 1; tick <= 4; ++tick)
        tray_.SendMessage(WM_TIMER, TIMER_DRIVER_WAIT);
    EXPECT_EQ(0u, Count("SetConfigData"));
    tray_.SendMessage(WM_TIMER, TIMER_DRIVER_WAIT);
    EXPECT_EQ(1u, Count("SetConfigData"));
    // The counter is back at 0, so a later wait starts from the beginning.
    EXPECT_EQ(0, tray_.m_nCountReconnect);
}

TEST_F(Tray, ThePollCollectsEventsAndFollowsTheRadio)
{
    Start();
    tray_.SendMessage(WM_TIMER, TIMER_POLL);
    EXPECT_EQ(3u, g_EventLog.Size());
    tray_.SendMessage(WM_TIMER, TIMER_POLL);
    EXPECT_EQ(3u, g_EventLog.Size());  // each event once
    tray_.SendMessage(WM_AP_TURNOFFRADIO);
    EXPECT_EQ(0, tray_.m_bRadioOn);
    // Taken after the radio went off, so the polls below are measured against this count.
    const size_t polls = Count("QuerySignalStrength");
    tray_.SendMessage(WM_TIMER, TIMER_POLL);
    EXPECT_EQ(polls, Count("QuerySignalStrength"));  // radio off: no signal query
    // A repeated message must leave the radio off: the message sets the state and does not flip
    // it.
    tray_.SendMessage(WM_AP_TURNOFFRADIO);
    EXPECT_EQ(0, tray_.m_bRadioOn);
    tray_.SendMessage(WM_AP_TURNONRADIO);
    EXPECT_EQ(1, tray_.m_bRadioOn);
    // A busy window drops the tick.
    tray_.m_bBusy = 1;
    // The radio is on again by now, so only the busy flag can account for the missing query.
    tray_.SendMessage(WM_TIMER, TIMER_POLL);
    tray_.m_bBusy = 0;
    EXPECT_EQ(polls, Count("QuerySignalStrength"));
}

TEST_F(Tray, TheLibrarysPostedMessagesReachTheWindow)
{
    Start();
    ChangeScenario({{"Post", "Serial", "1"}, {"Post", "Messages", "1027"}});
    tray_.SendMessage(WM_TIMER, TIMER_POLL);
    MSG msg;
    // The library posts its message, so it waits in this thread's queue until the loop dispatches
    // it. The loop ends when the radio flag falls or after two seconds. Subtracting the tick
    // counts stays right even when the counter wraps.
    for (DWORD start = GetTickCount(); GetTickCount() - start < 2000 && tray_.m_bRadioOn;)
        if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
    EXPECT_EQ(0, tray_.m_bRadioOn);
}

TEST_F(Tray, SwitchingToStationModeStartsVdSwap)
{
    Start();
    tray_.SendMessage(WM_COMMAND, ID_TRAY_SWITCH_STATION_MODE);
    // The 1 comes from the start-up and the 0 from the switch.
    EXPECT_EQ(std::vector<std::string>({"1", "0"}), CallsOf("SetOPMode"));
    EXPECT_EQ(1u, Count("RestoreStationSetting"));
    std::string log;
    // VdSwap.exe is a process of its own and writes its log at some later moment, so the file is
    // looked at every 100 ms for up to 20 seconds.
    for (DWORD start = GetTickCount(); log.empty() && GetTickCount() - start < 20000; Sleep(100))
        log = VdSwapLog();
    EXPECT_EQ("\"VdSwap.exe\" OFF Lumio Ostra \"Vandek Wireless\" \"Vandek Wireless Utility\" "
              "\"USB\\VID_148F&PID_3070\"\r\n",
              log);
}

TEST_F(Tray, SwitchingIsRefusedWhileAnotherUtilityRunsOrTheCommandWouldChange)
{
    WriteScenario({{"System", "MoreThanOneProcess", "1"}});
    Start();
    {
        MessageBoxAnswer box;
        tray_.SendMessage(WM_COMMAND, ID_TRAY_SWITCH_STATION_MODE);
        EXPECT_EQ(g_UIStrings.Text(IDS_UI_LOCKED), box.Text());
    }
    ChangeScenario({{"System", "MoreThanOneProcess", "0"}});
    // The other utility is gone, so only the quotation mark in the name can stop the switch this
    // time.
    g_ApLib.m_strShortcutUiName = "a \" b";
    {
        MessageBoxAnswer box;
        tray_.SendMessage(WM_COMMAND, ID_TRAY_SWITCH_STATION_MODE);
        EXPECT_NE(std::string::npos, box.Text().find("VdSwap.exe")) << box.Text();
    }
    // The single entry is from the start-up. The command is checked before the mode is changed, so
    // a refusal leaves the access point running.
    EXPECT_EQ(std::vector<std::string>{"1"}, CallsOf("SetOPMode"));  // still an access point
    EXPECT_TRUE(VdSwapLog().empty());
}

// The page's Add handler is waiting for its box when the adapter goes. Destroying the sheet at
// that moment would let the handler return into a page that no longer exists, so the sheet has to
// stay until the handler is done.
TEST_F(Tray, TheSheetOutlivesAPagesBoxWhenTheAdapterGoesAndClosesAfterwards)
{
    Start();
    tray_.OpenConfigSheet();
    ASSERT_NE(nullptr, tray_.m_pSheet);
    CVdPropSheet* sheet = tray_.m_pSheet;
    // The window handles are kept as plain values, since the sheet's object may be gone by the
    // time they are checked.
    const HWND sheetWindow = sheet->m_hWnd;
    sheet->SetActivePage(&sheet->m_pageAccessControl);
    const HWND page = sheet->m_pageAccessControl.m_hWnd;
    ASSERT_NE(nullptr, page);
    ::SetDlgItemTextA(page, IDC_ACL_MAC, "0123456789AB");  // refused: a group address
    const HWND trayWindow = tray_.m_hWnd;
    bool sheetDuringBox = false, pageDuringBox = false;
    // This runs inside the box, inside the page's handler. The poll is sent and so finishes before
    // the two windows are looked at, while the OK is posted and takes effect after this function
    // has returned.
    ModalAnswer answer(g_UIStrings.Text(IDS_TESKAROMSG), [&](HWND box) {
        // The adapter goes while the page's box is up; the poll notices.
        G_bDeviceRemoved = 1;
        ::SendMessageA(trayWindow, WM_TIMER, TIMER_POLL, 0);
        sheetDuringBox = ::IsWindow(sheetWindow) != FALSE;
        pageDuringBox = ::IsWindow(page) != FALSE;
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    Click(page, IDC_ACL_ADD);
    EXPECT_TRUE(answer.Answered());
    EXPECT_TRUE(sheetDuringBox);
    EXPECT_TRUE(pageDuringBox);
    // The tray lets go of the sheet at once, even though its window may still be waiting to close.
    EXPECT_EQ(nullptr, tray_.m_pSheet);
    // Once the page's handler has returned, the sheet goes.
    const DWORD start = ::GetTickCount();
    // The sheet closes through messages, so the queue is worked off until the window is gone, for
    // ten seconds at most.
    while (::IsWindow(sheetWindow) && ::GetTickCount() - start < 10000) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
        ::Sleep(10);
    }
    EXPECT_FALSE(::IsWindow(sheetWindow));
    // A sheet opened afterwards is a new one and works.
    tray_.OpenConfigSheet();
    ASSERT_NE(nullptr, tray_.m_pSheet);
    EXPECT_TRUE(::IsWindow(tray_.m_pSheet->m_hWnd));
}

namespace {

// A window procedure gets no pointer to the test, so the counter and the toolbar's former
// procedure are kept outside it.
int g_sweepMoves = 0;
WNDPROC g_toolbarProc = nullptr;

LRESULT CALLBACK CountingToolbar(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE)
        ++g_sweepMoves;
    // Everything is passed on, mouse moves included, so the toolbar behaves as usual while it is
    // counted.
    return ::CallWindowProcA(g_toolbarProc, window, message, wParam, lParam);
}

} // namespace

TEST_F(Tray, EndingSweepsDeadIconsFromTheNotificationArea)
{
    // A task bar of this process, above any other, with the shell's toolbar.
    WNDCLASSA taskbar = {};
    taskbar.lpfnWndProc = ::DefWindowProcA;
    taskbar.hInstance = ::GetModuleHandleA(nullptr);
    taskbar.lpszClassName = "Shell_TrayWnd";
    ::RegisterClassA(&taskbar);
    HWND bar = ::CreateWindowExA(WS_EX_TOPMOST, "Shell_TrayWnd", "", WS_POPUP, 0, 0, 200, 30, nullptr, nullptr,
                                 ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, bar);
    // Makes sure a search by class name finds this bar and not the real one. Otherwise the sweep
    // would go to the desktop's own task bar and the count would stay at 0.
    ASSERT_EQ(bar, ::FindWindowA("Shell_TrayWnd", nullptr));
    // Sized as given (CCS_NORESIZE | CCS_NOPARENTALIGN), not to the bar.
    HWND icons = ::CreateWindowExA(0, "ToolbarWindow32", "", WS_CHILD | 0x000C, 0, 0, 50, 24, bar, nullptr,
                                   ::GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, icons);
    g_sweepMoves = 0;
    // SetWindowLongPtrA returns the procedure it replaces, which CountingToolbar needs for passing
    // messages on.
    g_toolbarProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(icons, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingToolbar)));

    Start();
    tray_.DestroyWindow();
    MSG msg;
    // Moves that were posted are still in the queue, so it is emptied before they are counted.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    EXPECT_EQ(49, g_sweepMoves);
    ::DestroyWindow(bar);
}
