/*
 * Prepares and observes the window tests' surroundings. A test's setup copies the demonstration
 * scenario, deletes the call log, loads the library and binds it into the global g_ApLib; the
 * teardown unloads it and clears the pointers. Tests then change the scenario, drive windows by
 * messages and read back what the library logged. Modal windows block the test thread, so a
 * watcher on a second thread must exist before the window is opened.
 */
#include "tests/ostra/library/OstraWorld.h"

#include <commctrl.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "nivex/common/Hex.h"
#include "ostra/language/UiStrings.h"
#include "ostra/library/ApLibrary.h"
#include "ostra/tray/TrayGlobals.h"
#include "tests/support/TestSupport.h"

namespace ostratest {

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

void WriteScenario(const std::vector<Setting>& settings)
{
    const std::string path = testsupport::ExeDir() + "TolvanScenario.ini";
    testsupport::WriteTextFile(path, ReadFile(testsupport::ExeDir() + "DemoScenario.ini"));
    ChangeScenario(settings);
}

// The closing call with three nulls flushes the cached file, so the library reads the new values
// at its next look.
void ChangeScenario(const std::vector<Setting>& settings)
{
    const std::string path = testsupport::ExeDir() + "TolvanScenario.ini";
    for (const Setting& s : settings)
        ::WritePrivateProfileStringA(s.section, s.key, s.value.c_str(), path.c_str());
    ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
}

std::vector<std::string> CallLines()
{
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(testsupport::ExeDir() + "TolvanCalls.log"));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The name must be the whole line or be followed by a space, so an entry point with a longer name
// is not taken for this one.
std::vector<std::string> CallsOf(const std::string& name)
{
    std::vector<std::string> found;
    for (const std::string& line : CallLines())
        if (line == name)
            found.push_back("");
        else if (line.compare(0, name.size() + 1, name + " ") == 0)
            found.push_back(line.substr(name.size() + 1));
    return found;
}

std::vector<uint8_t> FirstRecord(const std::string& arguments)
{
    size_t hash = arguments.find('#');
    if (hash == std::string::npos)
        return {};
    size_t end = arguments.find(' ', hash);
    std::string digits = arguments.substr(hash + 1, end == std::string::npos ? std::string::npos : end - hash - 1);
    std::vector<uint8_t> bytes(digits.size() / 2);
    bytes.resize(HexDecode(digits.data(), digits.size(), bytes.data(), bytes.size()));
    return bytes;
}

// A failed ASSERT here keeps the test body from running, so tests can use the bound functions
// without checking them.
void OstraWindows::SetUp()
{
    WriteScenario();
    testsupport::DeleteFileIfAny(testsupport::ExeDir() + "TolvanCalls.log");
    HMODULE module = ::LoadLibraryA((testsupport::ExeDir() + "Tolvan.dll").c_str());
    ASSERT_NE(nullptr, module);
    ASSERT_TRUE(g_ApLib.BindModule(module)) << g_ApLib.m_strMissing;
    // g_ApLib outlives the single test, so default settings replace those an earlier test left.
    g_ApLib.UseSettings(ApSettings());
    g_UIStrings.LoadFrom((testsupport::ExeDir() + "Languages\\APStr0409.ini").c_str());
    g_EventLog.Clear();
    VdAdapterInfo& a = g_ApLib.m_Adapter;
    lstrcpynA(a.Name, "Vandek 802.11n USB Wireless LAN Card", sizeof a.Name);
    lstrcpynA(a.HardwareId, "USB\\VID_148F&PID_3070", sizeof a.HardwareId);
}

void OstraWindows::TearDown()
{
    // The library leaves the process, so that the next test starts it afresh.
    const std::string path = testsupport::ExeDir() + "Tolvan.dll";
    // Windows counts the loads of a library, and each FreeLibrary takes back one. GetModuleHandle
    // adds none and returns null once the library is gone, so the remaining rounds do nothing.
    for (int i = 0; i < 8; ++i)
        if (HMODULE loaded = ::GetModuleHandleA(path.c_str()))
            ::FreeLibrary(loaded);
    g_ApLib.m_hModule = nullptr;
    // The function pointers lead into the unloaded library. Assigning through this reference
    // clears them and leaves the other members of g_ApLib as they are.
    TolvanFunctions& functions = g_ApLib;
    functions = TolvanFunctions();
}

ModalAnswer::ModalAnswer(const std::string& title, std::function<void(HWND)> action, DWORD timeoutMs)
{
    // Title and action are copied into the thread, but the flags are reached through this, so the
    // object must outlive the thread; the destructor's join sees to that.
    thread_ = std::thread([this, title, action, timeoutMs] {
        const DWORD start = ::GetTickCount();
        while (!stop_ && ::GetTickCount() - start < timeoutMs) {
            HWND found = ::FindWindowA(nullptr, title.c_str());
            DWORD process = 0;
            if (found)
                ::GetWindowThreadProcessId(found, &process);
            // The title alone could belong to another program. A window not yet visible may still
            // be setting itself up, so it is left for a later round.
            if (found && process == ::GetCurrentProcessId() && ::IsWindowVisible(found)) {
                // Marked before the action: the action ends the modal loop,
                // and the test thread reads the mark as soon as it has ended.
                answered_ = true;
                action(found);
                return;
            }
            ::Sleep(50);
        }
    });
}

ModalAnswer::~ModalAnswer()
{
    // Set before the join, so a watcher whose window did not come ends at its next round, about 50
    // ms later, and not at its timeout.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

// The title comes from the loaded texts, so these must be there first. The text is stored before
// OK is posted, so it can be read once the box has closed. The callback shares ownership of the
// string.
MessageBoxAnswer::MessageBoxAnswer()
    : text_(std::make_shared<std::string>()),
      answer_(g_UIStrings.Text(IDS_TESKAROMSG), [text = text_](HWND box) {
          char buffer[1024] = "";
          ::GetDlgItemTextA(box, 0xFFFF, buffer, sizeof buffer);
          *text = buffer;
          ::PostMessageA(box, WM_COMMAND, IDOK, 0);
      })
{
}

// Sent, so a button that opens a modal window returns after that window has closed; a ModalAnswer
// must already be waiting.
void Click(HWND window, int id)
{
    ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(window, id)));
}

void SelectRow(HWND window, int id, int row)
{
    HWND combo = ::GetDlgItem(window, id);
    ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

std::string ItemText(HWND window, int id)
{
    char text[512] = "";
    ::GetDlgItemTextA(window, id, text, sizeof text);
    return text;
}

// The list belongs to this process, so the message can use the address of a local buffer directly.
// Texts are cut at 255 characters.
std::vector<std::vector<std::string>> ListRows(HWND list, int columns)
{
    std::vector<std::vector<std::string>> rows;
    const int count = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::vector<std::string> row;
        for (int c = 0; c < columns; ++c) {
            char text[256] = "";
            LVITEMA item = {};
            item.iSubItem = c;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            ::SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            row.push_back(text);
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace ostratest
