// Ostra.exe run as a user runs it, over the simulated Tolvan.dll beside it:
// it starts in the tray, its configuration page applies an SSID, a channel
// and a WPA2-PSK key, its access list refuses what it must, a joining station
// shows in the MAC table and the event log, and the switch to station mode
// starts VdSwap.exe. The windows are driven from this process by control
// identifier, as another program would drive them.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <string.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "nivex/common/Hex.h"
#include "ostra/config/ApConfigRules.h"
#include "ostra/include/TolvanTypes.h"
#include "ostra/resources/OstraResource.h"
#include "tests/support/TestSupport.h"

namespace {

// Windows are looked up by whole title together with the process identifier, so these texts must
// equal what the program shows.
const char kTrayTitle[] = "Vandek Wireless UI";
const char kSheetTitle[] = "Vandek Wireless Access Point";  // APStr0409.ini
const char kBoxTitle[] = "Vandek Wireless Utility";
const char kSecurityTitle[] = "Security Setting";
// Upper limit in milliseconds for one wait, not a pause: a wait ends at the first poll that finds
// its answer.
const DWORD kWait = 30000;

std::string AppDir()
{
    return testsupport::ExeDir() + "app\\";
}

// A missing file reads as an empty string, so a log can be polled before the program has written
// it.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads the whole log again at every call, which lets a wait poll it. For "SetOPMode" the line
// "SetOPMode 1" yields "1", and a bare "SetOPMode" yields an empty string, so a call without
// arguments still counts.
std::vector<std::string> Calls(const std::string& name)
{
    std::vector<std::string> found;
    std::istringstream in(ReadFile(AppDir() + "TolvanCalls.log"));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The space belongs to the compared prefix; without it a longer entry point name that
        // begins with this one would match too.
        if (line == name || line.compare(0, name.size() + 1, name + " ") == 0)
            found.push_back(line.size() > name.size() ? line.substr(name.size() + 1) : "");
    }
    return found;
}

// Decodes the hexadecimal digits between the first "#" and the next space: "#0A0B #FF" gives the
// two bytes 0A and 0B. Without a "#" the result is empty, which the size check in the test
// catches.
std::vector<uint8_t> Record(const std::string& arguments)
{
    size_t hash = arguments.find('#');
    if (hash == std::string::npos)
        return {};
    // If no space follows, find returns npos and the length stays huge; substr then cuts it at the
    // end of the string.
    std::string digits = arguments.substr(hash + 1, arguments.find(' ', hash) - hash - 1);
    std::vector<uint8_t> bytes(digits.size() / 2);
    bytes.resize(HexDecode(digits.data(), digits.size(), bytes.data(), bytes.size()));
    return bytes;
}

void SetScenario(const char* section, const char* key, const std::string& value)
{
    // The profile functions take a bare file name as one in the Windows directory, so the path
    // must be full. The second call, with three nulls, flushes the cached file for the other
    // process to read.
    const std::string path = AppDir() + "TolvanScenario.ini";
    ::WritePrivateProfileStringA(section, key, value.c_str(), path.c_str());
    ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
}

// Whether a waited-for answer has come: a window, a true, a text or list that is not empty.
template <typename T>
bool Present(const T& value)
{
    return static_cast<bool>(value);
}
// A vector does not convert to bool, so it needs this overload, which is more specialised than the
// general one and is therefore chosen.
template <typename T>
bool Present(const std::vector<T>& value)
{
    return !value.empty();
}
inline bool Present(const std::string& value)
{
    return !value.empty();
}

// Polls until Present accepts the result, then returns it. After the time limit it returns
// whatever the last try gave, possibly null, false or empty, so the caller has to check it.
template <typename Found>
auto WaitFor(Found found, DWORD ms = kWait) -> decltype(found())
{
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
    // 0x20, or 32 ms. The sleep comes after a failed try, so an answer that is already there costs
    // no delay.
    for (DWORD start = ::GetTickCount(); ::GetTickCount() - start < ms; ::Sleep(100)) {
        auto result = found();
        if (Present(result))
            return result;
    }
    return found();
}

HWND OwnWindow(const char* title, DWORD process)
{
    HWND window = nullptr;
    // Each search goes on behind the previous match, so a window of the same title in another
    // process is passed over and does not hide the wanted one.
    while ((window = ::FindWindowExA(nullptr, window, nullptr, title)) != nullptr) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner == process)
            return window;
    }
    return nullptr;
}

// Carries the identifier into the enumeration callback and the found page back out through its one
// LPARAM.
struct ChildSearch {
    int id;
    HWND page;
};

// EnumChildWindows visits nested windows too, while GetDlgItem looks at direct children, so the
// match is the control's immediate parent. FALSE ends the enumeration there.
BOOL CALLBACK FindPage(HWND child, LPARAM lParam)
{
    auto* search = reinterpret_cast<ChildSearch*>(lParam);
    if (::GetDlgItem(child, search->id)) {
        search->page = child;
        return FALSE;
    }
    return TRUE;
}

// The page of the sheet that holds the control.
HWND PageWith(HWND sheet, int id)
{
    // The page stays null when no child has the control. A property sheet makes a page when it is
    // first shown, so callers select the page and then poll this.
    ChildSearch search = {id, nullptr};
    ::EnumChildWindows(sheet, FindPage, reinterpret_cast<LPARAM>(&search));
    return search.page;
}

std::string Text(HWND window, int id)
{
    // Starts empty, so a control that does not exist gives an empty text; longer texts are cut at
    // 511 characters.
    char text[512] = "";
    ::GetDlgItemTextA(window, id, text, sizeof text);
    return text;
}

// Sent, so it returns after the window has handled the command. A command that opens a modal
// window would hold the test here; PostClick is for those.
void Notify(HWND window, int id, int code)
{
    ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(::GetDlgItem(window, id)));
}

// Posted, so the test goes on while the program is inside the modal window that the click opens,
// and can find and answer it.
void PostClick(HWND window, int id)
{
    ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(window, id)));
}

// Finds the row by the value stored with it, independent of the shown text and the sorting; -1 if
// no row has it.
int RowWithData(HWND window, int id, LRESULT data)
{
    HWND combo = ::GetDlgItem(window, id);
    for (int i = 0; i < static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0)); ++i)
        if (::SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == data)
            return i;
    return -1;
}

// CB_SETCURSEL does not notify the parent, so the selection change has to be sent as well or the
// program would not react to it.
void Select(HWND window, int id, int row)
{
    ::SendMessageA(::GetDlgItem(window, id), CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    Notify(window, id, CBN_SELCHANGE);
}

// The rows of a list view of another process, as their first column's texts
// ("|"-joined with the second).
std::vector<std::string> RemoteRows(HWND list)
{
    std::vector<std::string> rows;
    DWORD process = 0;
    ::GetWindowThreadProcessId(list, &process);
    // Windows does not carry the buffers of list view messages across processes. The item
    // structure and its text must lie in the list's own process, which needs these rights.
    HANDLE target = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
    if (!target)
        return rows;
    // One block serves both: the item structure at its start and the text from offset 512, with
    // room for 256 characters.
    const SIZE_T size = 4096;
    char* remote = static_cast<char*>(::VirtualAllocEx(target, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    const int count = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; remote && i < count; ++i) {
        std::string row;
        for (int column = 0; column < 2; ++column) {
            LVITEMA item = {};
            item.iSubItem = column;
            item.cchTextMax = 256;
            // An address in the other process, only stored here and not followed. The structure is
            // copied as it is, so both programs need the same pointer size.
            item.pszText = remote + 512;
            char text[256] = "";
            // At most 255 bytes are read back, so the last byte of the cleared buffer still ends
            // the text. If writing fails, the column stays empty.
            if (::WriteProcessMemory(target, remote, &item, sizeof item, nullptr) &&
                ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(remote)) >= 0)
                ::ReadProcessMemory(target, remote + 512, text, sizeof text - 1, nullptr);
            row += (column ? "|" : "") + std::string(text);
        }
        rows.push_back(row);
    }
    if (remote)
        ::VirtualFreeEx(target, remote, 0, MEM_RELEASE);
    ::CloseHandle(target);
    return rows;
}

// Owns the started program and its handles. The destructor ends a program that still runs, so a
// failed assertion leaves none behind for the next test.
struct Process {
    PROCESS_INFORMATION pi = {};
    bool Start(const std::string& args)
    {
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        const std::string exe = AppDir() + "Ostra.exe";
        // CreateProcess wants a writable command line, hence the string that is not const; the
        // quotes keep a path with spaces in one piece.
        std::string cmd = "\"" + exe + "\"" + (args.empty() ? "" : " " + args);
        return ::CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, AppDir().c_str(), &si, &pi) != 0;
    }
    bool WaitExit(DWORD ms) { return ::WaitForSingleObject(pi.hProcess, ms) == WAIT_OBJECT_0; }
    ~Process()
    {
        if (pi.hProcess) {
            if (!WaitExit(0))
                ::TerminateProcess(pi.hProcess, 1);
            // TerminateProcess does not wait for the end, so this does, giving the program time to
            // let go of its files before another test changes them.
            WaitExit(5000);
            ::CloseHandle(pi.hProcess);
            ::CloseHandle(pi.hThread);
        }
    }
};

// Answers the program's next message box with OK; its text.
std::string AnswerBox(DWORD process)
{
    HWND box = WaitFor([&] { return OwnWindow(kBoxTitle, process); });
    if (!box)
        return "(no box)";
    // 0xFFFF is the identifier of the text control in a standard message box.
    std::string text = Text(box, 0xFFFF);
    ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    // Waits for the box to go; otherwise the next call could find this same box and read its old
    // text.
    WaitFor([&] { return !::IsWindow(box); }, 10000);
    return text;
}

// Every test starts with a fresh copy of the demonstration scenario and without logs. Calls reads
// a log from its beginning, so lines of an earlier test would be counted.
class OstraRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::WriteTextFile(AppDir() + "TolvanScenario.ini", ReadFile(AppDir() + "DemoScenario.ini"));
        for (const char* log : {"TolvanCalls.log", "VdSwap.log"})
            testsupport::DeleteFileIfAny(AppDir() + log);
    }
};

} // namespace

TEST_F(OstraRun, FromTheTrayToStationMode)
{
    // A stored configuration that is open, on channel 6.
    ApConfigData stored;
    // The whole structure is written out as hexadecimal digits, so the fields not set below must
    // be zero too.
    memset(&stored, 0, sizeof stored);
    ApSetSsid(&stored, "Before");
    stored.WirelessMode = 9;
    stored.lFreq = 2437000;
    stored.HT_PhyMode = 9 | 33u << 4 | 1u << 15;
    stored.nBeaconPeriod = 100;
    stored.Security.EncryStatus = 1;
    stored.Security.nRekeyInterval = 60;
    stored.nIdleTime = 300;
    SetScenario("Config", "Hex", HexEncode(reinterpret_cast<const uint8_t*>(&stored), sizeof stored, HexCase::Upper));

    Process ostra;
    ASSERT_TRUE(ostra.Start("-s"));
    const DWORD id = ostra.pi.dwProcessId;
    HWND tray = WaitFor([&] { return OwnWindow(kTrayTitle, id); });
    ASSERT_NE(nullptr, tray);
    // In the tray: the adapter is an access point with its stored settings, no sheet is open.
    ASSERT_TRUE(WaitFor([] { return !Calls("Set80211ACL").empty(); }));
    // Read once without waiting: it relies on the mode being set before the access list call
    // awaited above.
    EXPECT_EQ(std::vector<std::string>{"1"}, Calls("SetOPMode"));
    EXPECT_FALSE(::IsWindowVisible(tray));
    EXPECT_EQ(nullptr, OwnWindow(kSheetTitle, id));

    // A second start opens the running one's sheet and ends at once.
    {
        Process second;
        ASSERT_TRUE(second.Start(""));
        EXPECT_TRUE(second.WaitExit(kWait));
    }
    // Looked up under the first program's identifier, which shows that the second start handed
    // over and opened no sheet of its own.
    HWND sheet = WaitFor([&] { return OwnWindow(kSheetTitle, id); });
    ASSERT_NE(nullptr, sheet);

    // The configuration page: SSID, channel 11, WPA2-PSK with AES and a key.
    // The sheet's window shows before its first page is made and filled.
    HWND config = WaitFor([&] { return PageWith(sheet, IDC_CFG_SSID); });
    ASSERT_NE(nullptr, config);
    EXPECT_TRUE(WaitFor([&] { return Text(config, IDC_CFG_SSID) == "Before"; })) << Text(config, IDC_CFG_SSID);
    ::SetDlgItemTextA(config, IDC_CFG_SSID, "Office Guests");
    // Starting from -1 searches all rows, and the exact search does not accept a longer text that
    // begins with "11". No match gives a negative result, stopped by the next check.
    const int eleven = static_cast<int>(::SendMessageA(::GetDlgItem(config, IDC_CFG_CHANNEL), CB_FINDSTRINGEXACT,
                                                       static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("11")));
    ASSERT_GE(eleven, 0);
    Select(config, IDC_CFG_CHANNEL, eleven);
    PostClick(config, IDC_CFG_SECURITY);
    HWND security = WaitFor([&] { return OwnWindow(kSecurityTitle, id); });
    ASSERT_NE(nullptr, security);
    // 7 and 6 are the values stored with the rows, not row numbers; the same two are expected in
    // the written record.
    Select(security, IDC_SEC_AUTH, RowWithData(security, IDC_SEC_AUTH, 7));
    Select(security, IDC_SEC_ENCRYPT, RowWithData(security, IDC_SEC_ENCRYPT, 6));
    const std::string key = "guests-only-2026";
    ::SetDlgItemTextA(security, IDC_SEC_PSK, key.c_str());
    PostClick(security, IDOK);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(security); }));
    Notify(config, IDC_CFG_APPLY, BN_CLICKED);
    std::vector<std::string> writes = WaitFor([] { return Calls("WriteandSetConfigData"); });
    ASSERT_EQ(1u, writes.size());
    std::vector<uint8_t> bytes = Record(writes[0]);
    ASSERT_EQ(sizeof(ApConfigData), bytes.size());
    ApConfigData written;
    memcpy(&written, bytes.data(), sizeof written);
    EXPECT_EQ("Office Guests", ApSsidText(written));
    // "Office Guests" has 13 characters, so index 13 is the first byte behind the name.
    EXPECT_EQ(0, written.Ssid[13]);
    // In kHz, channel 11 lies at 2407000 + 11 * 5000 = 2462000.
    EXPECT_EQ(2462000u, written.lFreq);
    EXPECT_EQ(7u, written.Security.AuthenMode);
    EXPECT_EQ(6u, written.Security.EncryStatus);
    EXPECT_EQ(key, std::string(written.Security.Psk, written.Security.nPskLen));

    // The access list refuses a group address, the adapter's own and a duplicate.
    ::SendMessageA(sheet, PSM_SETCURSEL, 1, 0);
    HWND access = WaitFor([&] { return PageWith(sheet, IDC_ACL_MAC); });
    ASSERT_NE(nullptr, access);
    // The first address has the lowest bit of its first byte set (0x01), which marks a group
    // address. The other two depend on the adapter address and the list in the demonstration
    // scenario.
    const struct {
        const char* typed;
        const char* refusal;
    } refusals[] = {{"0100DEADBEEF", "A group (multicast) address cannot be listed."},
                    {"0211223344AB", "The access point's own address cannot be listed."},
                    {"00c0cafe0102", "This MAC address is already in the list."}};
    for (const auto& r : refusals) {
        ::SetDlgItemTextA(access, IDC_ACL_MAC, r.typed);
        PostClick(access, IDC_ACL_ADD);
        EXPECT_EQ(r.refusal, AnswerBox(id)) << r.typed;
    }
    // The count is that of the stored list, so none of the three refused addresses was added.
    EXPECT_EQ(2, ::SendMessageA(::GetDlgItem(access, IDC_ACL_LIST), LB_GETCOUNT, 0, 0));

    // A station joins: the MAC table and the event log show it. Each entry is
    // written before the count that takes it in, so that the library, which
    // reads the scenario at every poll, never counts an entry not yet there.
    SetScenario("Stations", "Sta2", "001122334455,3,0,16390");
    // Entries count from zero: Sta2 is the third station, and Event3 below is the fourth event.
    SetScenario("Stations", "Count", "3");
    SetScenario("Events", "Event3", "1,001122334455,133000000300000000");
    SetScenario("Events", "Count", "4");
    ::SendMessageA(sheet, PSM_SETCURSEL, 2, 0);
    HWND table = WaitFor([&] { return PageWith(sheet, IDC_MAC_TABLE_LIST); });
    ASSERT_NE(nullptr, table);
    // An incomplete table is turned into an empty list, so that the wait goes on until all three
    // rows are there.
    std::vector<std::string> stations = WaitFor([&] {
        std::vector<std::string> rows = RemoteRows(::GetDlgItem(table, IDC_MAC_TABLE_LIST));
        return rows.size() == 3 ? rows : std::vector<std::string>();
    });
    ASSERT_EQ(3u, stations.size());
    EXPECT_EQ("00-11-22-33-44-55|3", stations[2]);
    ::SendMessageA(sheet, PSM_SETCURSEL, 3, 0);
    HWND events = WaitFor([&] { return PageWith(sheet, IDC_EVENT_LIST); });
    ASSERT_NE(nullptr, events);
    std::vector<std::string> log = WaitFor([&] {
        std::vector<std::string> rows = RemoteRows(::GetDlgItem(events, IDC_EVENT_LIST));
        return rows.size() == 4 ? rows : std::vector<std::string>();
    });
    ASSERT_EQ(4u, log.size());
    EXPECT_NE(std::string::npos, log[3].find("| 00-11-22-33-44-55 associated")) << log[3];

    // Station mode: the adapter leaves access-point mode and VdSwap.exe takes over.
    ::PostMessageA(tray, WM_COMMAND, ID_TRAY_SWITCH_STATION_MODE, 0);
    EXPECT_TRUE(ostra.WaitExit(kWait));
    // The log was not cleared in between, so the 1 of the start still precedes the 0. The extra
    // parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ((std::vector<std::string>{"1", "0"}), Calls("SetOPMode"));
    std::string swap = WaitFor([] { return ReadFile(AppDir() + "VdSwap.log"); });
    EXPECT_EQ("\"VdSwap.exe\" OFF Lumio Ostra \"Vandek Wireless\" \"Vandek Wireless Utility\" \"USB\\VID_148F&PID_3070\"\r\n",
              swap);
}

TEST_F(OstraRun, WithoutTolvanTheFailureBoxNamesTheLibrary)
{
    const std::string library = AppDir() + "Tolvan.dll";
    const std::string aside = AppDir() + "Tolvan.aside";
    // With the library renamed the program cannot load it. It has to be moved back at the end, as
    // other tests use the same folder.
    ASSERT_TRUE(::MoveFileExA(library.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING));
    Process ostra;
    ASSERT_TRUE(ostra.Start("-s"));
    HWND box = WaitFor([&] { return OwnWindow("Load dll fail", ostra.pi.dwProcessId); });
    // EXPECT instead of ASSERT lets the test run on to the last line, which restores the library.
    EXPECT_NE(nullptr, box);
    if (box) {
        EXPECT_EQ(library, Text(box, 0xFFFF));
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    EXPECT_TRUE(ostra.WaitExit(kWait));
    ::MoveFileExA(aside.c_str(), library.c_str(), MOVEFILE_REPLACE_EXISTING);
}
