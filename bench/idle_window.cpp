// The trivial Win32 program beside which scripts/bench measures Lumio at
// rest: one window, shown, that sits in its message loop.
//
// With --tick it is the yardstick of the machine's state instead: a window
// timer every second (the period of Lumio's link tick) whose every message
// does the same fixed small job of the kind a status tick does (registry
// values read, each a round trip to the wineserver, and text formatted and a
// table walked in the program itself), so its processor time over an
// interval tells what a second's small job costs on this machine at this
// load, next to Lumio's.
#include <windows.h>

#include <cstring>

namespace {

const UINT_PTR kTickTimer = 1;
const UINT kTickMs = 1000;

// The work of one tick: text formatted into a buffer and a walk over a
// table, as a message handler's own work is; the sum is kept so that the
// compiler keeps the work.
const int kTickRounds = 100;
const size_t kTableBytes = 256 * 1024;
unsigned char g_table[kTableBytes];
volatile unsigned g_sum;

// Registry values read a tick, a key opened, read and closed each time.
const int kTickReads = 20;

void TickWork()
{
    unsigned sum = 0;
    char text[128];
    for (int read = 0; read < kTickReads; ++read) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows NT\\CurrentVersion", 0, KEY_READ, &key) !=
            ERROR_SUCCESS)
            continue;
        DWORD size = sizeof text;
        if (RegQueryValueExA(key, "CurrentVersion", nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size) ==
            ERROR_SUCCESS)
            sum += size;
        RegCloseKey(key);
    }
    for (int round = 0; round < kTickRounds; ++round) {
        for (int line = 0; line < 16; ++line) {
            const int length = wsprintfA(text, "tick %d line %d: %08x", round, line, sum);
            for (int i = 0; i < length; ++i)
                sum = sum * 31 + static_cast<unsigned char>(text[i]);
        }
        // A stride of a cache line through the table, written as it goes.
        for (size_t at = (sum & 63); at < kTableBytes; at += 64) {
            sum = sum * 33 + g_table[at];
            g_table[at] = static_cast<unsigned char>(sum);
        }
    }
    g_sum = sum;
}

LRESULT CALLBACK IdleWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kTickTimer) {
        TickWork();
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show)
{
    const bool tick = commandLine && std::strstr(commandLine, "--tick") != nullptr;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = IdleWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "IdleWindow";
    if (!RegisterClassA(&windowClass))
        return 1;
    HWND window = CreateWindowExA(0, "IdleWindow", tick ? "Ticking window" : "Idle window", WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 320, 200, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    ShowWindow(window, show);
    if (tick && !SetTimer(window, kTickTimer, kTickMs, nullptr))
        return 1;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
