// One instance at a time: a later start finds the name taken and hands its
// command to the running instance's window; the command line's tray-only
// switch.
#include <gtest/gtest.h>

#include <string>

#include "CommandLine.h"
#include "SingleInstance.h"

namespace {

const UINT kLaunch = 32931;

// A unique name per test process, so that parallel runs never meet.
std::string Unique(const char* what)
{
    return std::string("NivexStartupTest-") + what + "-" + std::to_string(GetCurrentProcessId());
}

HWND TopLevel(const char* className, const std::string& caption)
{
    return CreateWindowExA(0, className, caption.c_str(), WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// The launch command posted to the window, if one was.
bool TookLaunch(HWND window)
{
    MSG msg;
    bool took = false;
    while (PeekMessageA(&msg, window, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        took |= msg.wParam == kLaunch && msg.lParam == 0;
    return took;
}

TEST(SingleInstance, ALaterStartEndsAndTheFirstWindowFoundTakesTheCommand)
{
    const std::string name = Unique("mutex");
    const std::string mainCaption = Unique("main"), hiddenCaption = Unique("hidden");
    const InstanceWindow windows[] = {{nullptr, mainCaption.c_str()}, {"#32770", hiddenCaption.c_str()}};

    HANDLE first = nullptr;
    ASSERT_TRUE(StartSingleInstance(name.c_str(), windows, 2, kLaunch, &first));
    ASSERT_NE(nullptr, first);

    // No window yet: the later start still ends.
    HANDLE later = reinterpret_cast<HANDLE>(1);
    EXPECT_FALSE(StartSingleInstance(name.c_str(), windows, 2, kLaunch, &later));
    EXPECT_EQ(nullptr, later);

    // Only the hidden window (a dialog-class window of that caption).
    HWND hidden = TopLevel("#32770", hiddenCaption);
    HWND wrongClass = TopLevel("STATIC", hiddenCaption);
    ASSERT_NE(nullptr, hidden);
    EXPECT_FALSE(StartSingleInstance(name.c_str(), windows, 2, kLaunch, &later));
    EXPECT_TRUE(TookLaunch(hidden));
    EXPECT_FALSE(TookLaunch(wrongClass));

    // With the main window too, it alone takes it, not a message box of the
    // same caption above it.
    HWND main = TopLevel("STATIC", mainCaption);
    HWND box = CreateWindowExA(WS_EX_DLGMODALFRAME, "STATIC", mainCaption.c_str(), WS_POPUP, 0, 0, 10, 10, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, box);
    EXPECT_FALSE(StartSingleInstance(name.c_str(), windows, 2, kLaunch, &later));
    EXPECT_TRUE(TookLaunch(main));
    EXPECT_FALSE(TookLaunch(box));
    EXPECT_FALSE(TookLaunch(hidden));
    DestroyWindow(box);

    EndSingleInstance(&first);
    EXPECT_EQ(nullptr, first);
    EndSingleInstance(&first);  // twice: nothing

    // The name is free again: the next start is the first.
    EXPECT_TRUE(StartSingleInstance(name.c_str(), windows, 2, kLaunch, &first));
    EXPECT_FALSE(TookLaunch(main));
    EndSingleInstance(&first);
    DestroyWindow(main);
    DestroyWindow(wrongClass);
    DestroyWindow(hidden);
}

TEST(SingleInstance, TrayOnlyIsTheSwitchAlone)
{
    const struct {
        const char* arguments;
        bool trayOnly;
    } cases[] = {
        {"-S", true}, {"-s", true}, {"", false}, {nullptr, false}, {"-S ", false}, {"-", false}, {"/S", false},
        {"-Sx", false}, {" -S", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.trayOnly, IsTrayOnlyCommandLine(c.arguments)) << (c.arguments ? c.arguments : "(null)");
}

} // namespace
