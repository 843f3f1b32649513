/*
 * Stands in for a panel's parent: messages from WM_USER up are stored as they arrive and then
 * handled as usual, so a test can ask for them later; posted ones are stored once Pump or another
 * loop dispatches them.
 */
#include "tests/lumio/panels/StatusHost.h"

#include "lumio/links/LumioMessages.h"

BOOL StatusHost::Open()
{
    return CreateEx(0, nullptr, "status host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 320), nullptr, 0);
}

void StatusHost::Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

bool StatusHost::Received(UINT message, WPARAM w, LPARAM l) const
{
    for (const Message& m : messages)
        if (m.message == message && m.w == w && m.l == l)
            return true;
    return false;
}

LRESULT StatusHost::WindowProc(UINT message, WPARAM w, LPARAM l)
{
    // Standard messages below WM_USER, such as WM_COMMAND and WM_NOTIFY, are not recorded.
    if (message >= WM_USER)
        messages.push_back({message, w, l});
    return CWnd::WindowProc(message, w, l);
}
