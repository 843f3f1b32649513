#include "TraySweep.h"

namespace {

BOOL CALLBACK SweepToolbar(HWND child, LPARAM swept)
{
    char name[32] = "";
    ::GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, "ToolbarWindow32") != 0)
        return TRUE;
    RECT client = {};
    ::GetClientRect(child, &client);
    // Down the middle of the first row of icons; a row is at least this tall.
    const LONG y = client.bottom > 16 ? 8 : client.bottom / 2;
    for (LONG x = 1; x < client.right; ++x)
        ::PostMessageA(child, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    ++*reinterpret_cast<int*>(swept);
    return TRUE;
}

} // namespace

int SweepToolbarsIn(HWND window)
{
    int swept = 0;
    if (window)
        ::EnumChildWindows(window, SweepToolbar, reinterpret_cast<LPARAM>(&swept));
    return swept;
}

void SweepDeadTrayIcons()
{
    SweepToolbarsIn(::FindWindowA("Shell_TrayWnd", nullptr));
    SweepToolbarsIn(::FindWindowA("NotifyIconOverflowWindow", nullptr));
}
