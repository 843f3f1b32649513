// CTrayIcon: a window's icon in the notification area. The icon keeps one
// identifier and callback message for its owner's lifetime; each change
// shows a small icon from the program's resources with a tip cut to what the
// shell's record holds. Records go to the shell with the size that Windows
// XP and later accept. Nothing here throws, so it is safe to use from a
// window procedure.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <functional>

class CTrayIcon {
public:
    // Hands one record to the shell (Shell_NotifyIconA unless given).
    using Sender = std::function<BOOL(DWORD message, NOTIFYICONDATAA* data)>;

    // The record size that Windows XP accepts (504 bytes in a 32-bit program).
    static const DWORD kRecordSize;

    CTrayIcon(UINT id, UINT callbackMessage, Sender send = Sender());
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    // Adds the icon for the owner window with the icon resource and tip
    // (copied as it is, never used as a format); true when the shell took it.
    bool Add(HWND owner, int icon, const char* tip);
    // Shows another icon and tip; the icon and tip the shell shows already
    // are not sent again. When the shell no longer knows the icon, it is put
    // back. True when shown.
    bool Change(HWND owner, int icon, const char* tip);
    // Removes the icon; true when the shell removed it.
    bool Remove(HWND owner);
    // Puts the icon back as last shown, after the shell started again (it
    // broadcasts TaskbarCreatedMessage()); nothing when it was removed.
    bool Restore(HWND owner);
    static UINT TaskbarCreatedMessage();

    // What the icon was last given: its resource, the small icon loaded for
    // it (shared, never destroyed) and the tip as the shell got it.
    int Resource() const { return m_resource; }
    HICON SmallIcon() const { return m_icon; }
    const char* Tip() const { return m_tip; }

private:
    void Fill(NOTIFYICONDATAA& data, HWND owner) const;
    void Fill(NOTIFYICONDATAA& data, HWND owner, int icon, const char* tip);
    BOOL Send(DWORD message, NOTIFYICONDATAA* data);

    const UINT m_id;
    const UINT m_callbackMessage;
    Sender m_send;
    bool m_shown = false;
    int m_resource = 0;
    HICON m_icon = nullptr;
    char m_tip[sizeof(NOTIFYICONDATAA::szTip)] = {};
};
