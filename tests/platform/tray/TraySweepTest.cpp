// The sweep of dead icons: the pointer passed along every toolbar inside the
// notification area's windows, nested or not, and nowhere else.
#include <gtest/gtest.h>

#include <set>

#include "TraySweep.h"

namespace {

struct Moves {
    int count = 0;
    std::set<int> xs;
    int y = -1;
};

LRESULT CALLBACK ToolbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE) {
        if (auto* moves = reinterpret_cast<Moves*>(::GetWindowLongPtrA(window, GWLP_USERDATA))) {
            ++moves->count;
            moves->xs.insert(static_cast<short>(LOWORD(lParam)));
            moves->y = static_cast<short>(HIWORD(lParam));
        }
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

// A window class of this module under the toolbar's name stands for the
// shell's toolbars.
void RegisterClasses()
{
    static bool done = false;
    if (done)
        return;
    WNDCLASSA toolbar = {};
    toolbar.lpfnWndProc = ToolbarProc;
    toolbar.hInstance = ::GetModuleHandleA(nullptr);
    toolbar.lpszClassName = "ToolbarWindow32";
    ASSERT_TRUE(::RegisterClassA(&toolbar));
    done = true;
}

HWND Make(const char* cls, HWND parent, int width, int height)
{
    return ::CreateWindowExA(0, cls, "", parent ? WS_CHILD : WS_POPUP, 0, 0, width, height, parent, nullptr,
                             ::GetModuleHandleA(nullptr), nullptr);
}

void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
}

TEST(TraySweep, ThePointerPassesAlongEveryToolbarInside)
{
    RegisterClasses();
    HWND tray = Make("STATIC", nullptr, 200, 30);
    HWND notify = Make("STATIC", tray, 100, 30);
    HWND icons = Make("ToolbarWindow32", notify, 40, 24);   // nested, as in the shell
    HWND launch = Make("ToolbarWindow32", tray, 20, 10);    // a short one
    HWND label = Make("STATIC", tray, 30, 30);
    ASSERT_TRUE(tray && notify && icons && launch && label);
    Moves onIcons, onLaunch;
    ::SetWindowLongPtrA(icons, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&onIcons));
    ::SetWindowLongPtrA(launch, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&onLaunch));

    EXPECT_EQ(2, SweepToolbarsIn(tray));
    Pump();
    EXPECT_EQ(39, onIcons.count);  // x = 1 .. 39
    EXPECT_EQ(1, *onIcons.xs.begin());
    EXPECT_EQ(39, *onIcons.xs.rbegin());
    EXPECT_EQ(8, onIcons.y);       // through the first row of icons
    EXPECT_EQ(19, onLaunch.count);
    EXPECT_EQ(5, onLaunch.y);

    EXPECT_EQ(0, SweepToolbarsIn(label));
    EXPECT_EQ(0, SweepToolbarsIn(nullptr));
    ::DestroyWindow(tray);
}

} // namespace
