// uidriver, the run commands' window driver, does only what a user can: it
// clicks a button, presses a key or types into a field only while that
// control is visible and enabled, waiting for it; a click that came to
// nothing (the window greyed its button as the click came, as a page does
// when its scan starts) is taken again once the button is enabled, until
// what it is for shows. Each case drives a window of this program, on a
// thread of its own, through the real uidriver.exe beside it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const int kButton = 100, kEffect = 101, kHidden = 102, kField = 103;

// What the window does: its button greyed at first (until the window's
// own timer enables it), greyed for good, or greying itself as its first
// click comes (that click dropped).
struct Scenario {
    bool greyedAtFirst = false;
    bool greyedForGood = false;
    bool dropsFirstClick = false;
    bool fieldGreyedAtFirst = false;
};

// What came to the window, counted on its thread.
struct Seen {
    LONG arrived = 0;        // clicks of the button that came while it was enabled
    LONG clicks = 0;         // of those, the clicks taken (not dropped)
    LONG greyedClicks = 0;   // clicks of the button that came while it was greyed
    LONG hiddenClicks = 0;   // clicks of the hidden button
    LONG greyedTyping = 0;   // text that came to the field while it was greyed
    LONG typed = 0;          // text that came to the field while it was enabled
};

const UINT_PTR kEnableTimer = 1;
const UINT kEnableAfterMs = 1500;

struct Target {
    Scenario scenario;
    Seen seen;
    std::string title;
    HWND window = nullptr;
    HANDLE ready = nullptr;
};

Target* g_target = nullptr;

LRESULT CALLBACK TargetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Target& t = *g_target;
    switch (message) {
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        HWND button = GetDlgItem(hwnd, kButton);
        if (id == kButton && HIWORD(wParam) == BN_CLICKED) {
            if (!IsWindowEnabled(button)) {
                // A page ignores a click of a greyed button.
                InterlockedIncrement(&t.seen.greyedClicks);
            } else if (InterlockedIncrement(&t.seen.arrived) == 1 && t.scenario.dropsFirstClick) {
                // The scan starts as the click comes: greyed for a moment.
                EnableWindow(button, FALSE);
                SetTimer(hwnd, kEnableTimer, kEnableAfterMs, nullptr);
            } else {
                InterlockedIncrement(&t.seen.clicks);
                ShowWindow(GetDlgItem(hwnd, kEffect), SW_SHOW);
            }
        } else if (id == kHidden) {
            InterlockedIncrement(&t.seen.hiddenClicks);
        } else if (id == kField && HIWORD(wParam) == EN_CHANGE && GetWindowTextLengthA(GetDlgItem(hwnd, kField)) > 0) {
            InterlockedIncrement(IsWindowEnabled(GetDlgItem(hwnd, kField)) ? &t.seen.typed : &t.seen.greyedTyping);
        }
        return 0;
    }
    case WM_TIMER:
        if (wParam == kEnableTimer) {
            KillTimer(hwnd, kEnableTimer);
            if (!t.scenario.greyedForGood)
                EnableWindow(GetDlgItem(hwnd, kButton), TRUE);
            EnableWindow(GetDlgItem(hwnd, kField), TRUE);
        }
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

DWORD WINAPI TargetThread(void*)
{
    Target& t = *g_target;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = TargetProc;
    wc.hInstance = instance;
    wc.lpszClassName = "UiDriverUserTarget";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassA(&wc);
    t.window = CreateWindowExA(0, wc.lpszClassName, t.title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 360,
                               200, nullptr, nullptr, instance, nullptr);
    auto control = [&](const char* cls, const char* text, DWORD style, int x, int id) {
        return CreateWindowExA(0, cls, text, WS_CHILD | style, x, 20, 70, 24, t.window,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    };
    HWND button = control("BUTTON", "Go", WS_VISIBLE | BS_PUSHBUTTON, 10, kButton);
    control("STATIC", "Done", 0, 90, kEffect);
    control("BUTTON", "Away", BS_PUSHBUTTON, 170, kHidden);
    HWND field = control("EDIT", "", WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 250, kField);
    const Scenario& s = t.scenario;
    if (s.greyedAtFirst || s.greyedForGood)
        EnableWindow(button, FALSE);
    if (s.fieldGreyedAtFirst)
        EnableWindow(field, FALSE);
    if (s.greyedAtFirst || s.greyedForGood || s.fieldGreyedAtFirst)
        SetTimer(t.window, kEnableTimer, kEnableAfterMs, nullptr);
    SetEvent(t.ready);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

std::string ExeName()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p(path);
    const size_t slash = p.find_last_of("\\/");
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

std::string DriverPath()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p(path);
    return p.substr(0, p.find_last_of("\\/") + 1) + "uidriver.exe";
}

// uidriver with the words given (the program's name after the command),
// waited for two minutes at most; its exit status.
DWORD Drive(const std::vector<std::string>& words)
{
    std::string line = "\"" + DriverPath() + "\"";
    for (const std::string& w : words)
        line += " \"" + w + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    const std::string driver = DriverPath();
    if (!CreateProcessA(driver.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return 0xFFFFFFFF;
    DWORD status = 0xFFFFFFFE;
    if (WaitForSingleObject(pi.hProcess, 120000) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &status);
    else
        TerminateProcess(pi.hProcess, 9);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return status;
}

class UiDriverUser : public ::testing::Test {
protected:
    void Start(const Scenario& scenario)
    {
        target_.scenario = scenario;
        target_.title = "uidriver target " + std::to_string(GetCurrentProcessId()) + " " +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name();
        target_.ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        g_target = &target_;
        thread_ = CreateThread(nullptr, 0, TargetThread, nullptr, 0, nullptr);
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(target_.ready, 30000));
    }
    void TearDown() override
    {
        if (thread_) {
            PostMessageA(target_.window, WM_QUIT, 0, 0);
            WaitForSingleObject(thread_, 30000);
            CloseHandle(thread_);
        }
        if (target_.ready)
            CloseHandle(target_.ready);
        g_target = nullptr;
    }
    DWORD Run(std::vector<std::string> words)
    {
        words.insert(words.begin() + 1, ExeName());
        return Drive(words);
    }
    // The window's thread has taken what was posted to it before.
    void Settle()
    {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(target_.window, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &result);
    }
    Target target_;
    HANDLE thread_ = nullptr;
};

TEST_F(UiDriverUser, ClickWaitsForAGreyedButtonToBeEnabled)
{
    Scenario s;
    s.greyedAtFirst = true;
    Start(s);
    EXPECT_EQ(0u, Run({"click", target_.title, "#100"}));
    Settle();
    EXPECT_EQ(0, target_.seen.greyedClicks);
    EXPECT_EQ(1, target_.seen.clicks);
}

// A click that came as the window greyed its button (and was dropped) is
// taken again once the button is enabled, until what it opens shows.
TEST_F(UiDriverUser, ClickWhoseEffectDoesNotShowIsTakenAgainOnceEnabled)
{
    Scenario s;
    s.dropsFirstClick = true;
    Start(s);
    EXPECT_EQ(0u, Run({"click", target_.title, "#100", "shows", "#101"}));
    Settle();
    EXPECT_EQ(0, target_.seen.greyedClicks);
    EXPECT_EQ(2, target_.seen.arrived);
    EXPECT_EQ(1, target_.seen.clicks);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(target_.window, kEffect)));
}

// A button that stays greyed, or that is hidden, is never clicked: the
// step fails at the end of its wait.
TEST_F(UiDriverUser, GreyedOrHiddenButtonIsNeverClicked)
{
    Scenario s;
    s.greyedForGood = true;
    Start(s);
    EXPECT_EQ(1u, Run({"click", target_.title, "#100", "shows", "#101", "3000"}));
    EXPECT_EQ(1u, Run({"click", target_.title, "#102", "shows", "#101", "1000"}));
    Settle();
    EXPECT_EQ(0, target_.seen.greyedClicks);
    EXPECT_EQ(0, target_.seen.clicks);
    EXPECT_EQ(0, target_.seen.hiddenClicks);
}

TEST_F(UiDriverUser, TextIsTypedOnlyIntoAnEnabledField)
{
    Scenario s;
    s.fieldGreyedAtFirst = true;
    Start(s);
    EXPECT_EQ(0u, Run({"type", target_.title, "#103", "typed"}));
    Settle();
    EXPECT_EQ(0, target_.seen.greyedTyping);
    EXPECT_EQ(1, target_.seen.typed);
    char text[16] = {};
    GetWindowTextA(GetDlgItem(target_.window, kField), text, sizeof text);
    EXPECT_STREQ("typed", text);
}

}  // namespace
