/*
 * Builds shell records for one icon and remembers what was last sent. Add, Change and Restore go
 * through the longer Fill, which stores resource, icon handle and cut tip in the members; Change
 * compares against these and Restore sends them again. m_shown follows the shell's answers and
 * decides whether Change may skip a call and whether Restore does anything.
 */
#include "TrayIcon.h"

#include <stddef.h>
#include <string.h>

#include <utility>

#include "afxwinapp.h"

// Ends the record right after guidItem, leaving out the balloon icon field that later Windows
// versions append.
const DWORD CTrayIcon::kRecordSize = offsetof(NOTIFYICONDATAA, guidItem) + sizeof(GUID);
static_assert(sizeof(void*) != 4 || offsetof(NOTIFYICONDATAA, guidItem) + sizeof(GUID) == 504,
              "the tray record of Windows XP is 504 bytes");

CTrayIcon::CTrayIcon(UINT id, UINT callbackMessage, Sender send)
    : m_id(id), m_callbackMessage(callbackMessage), m_send(std::move(send))
{
}

void CTrayIcon::Fill(NOTIFYICONDATAA& data, HWND owner) const
{
    memset(&data, 0, sizeof data);
    data.cbSize = kRecordSize;
    data.hWnd = owner;
    data.uID = m_id;
}

void CTrayIcon::Fill(NOTIFYICONDATAA& data, HWND owner, int icon, const char* tip)
{
    Fill(data, owner);
    data.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = m_callbackMessage;
    m_resource = icon;
    m_icon = static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(icon), IMAGE_ICON,
                                             ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON),
                                             LR_DEFAULTCOLOR | LR_SHARED));
    data.hIcon = m_icon;
    lstrcpynA(data.szTip, tip ? tip : "", sizeof data.szTip);
    memcpy(m_tip, data.szTip, sizeof m_tip);
}

BOOL CTrayIcon::Send(DWORD message, NOTIFYICONDATAA* data)
{
    return m_send ? m_send(message, data) : ::Shell_NotifyIconA(message, data);
}

bool CTrayIcon::Add(HWND owner, int icon, const char* tip)
{
    NOTIFYICONDATAA data;
    Fill(data, owner, icon, tip);
    m_shown = Send(NIM_ADD, &data) != FALSE;
    return m_shown;
}

bool CTrayIcon::Change(HWND owner, int icon, const char* tip)
{
    // A tray window re-states its icon on every tick: only changes go to
    // the shell, which is another process.
    char cut[sizeof m_tip];
    // Cut first, as m_tip holds the cut text: a longer tip compared whole would differ on every
    // call.
    lstrcpynA(cut, tip ? tip : "", sizeof cut);
    if (m_shown && icon == m_resource && strcmp(cut, m_tip) == 0)
        return true;
    NOTIFYICONDATAA data;
    Fill(data, owner, icon, tip);
    if (Send(NIM_MODIFY, &data)) {
        m_shown = true;
        return true;
    }
    // The delete clears any icon still held under this identifier, which would make the add fail;
    // its own result does not matter.
    Send(NIM_DELETE, &data);
    m_shown = Send(NIM_ADD, &data) != FALSE;
    return m_shown;
}

bool CTrayIcon::Remove(HWND owner)
{
    // Cleared whatever the shell answers, so a later Restore does not bring the icon back.
    m_shown = false;
    NOTIFYICONDATAA data;
    Fill(data, owner);
    return Send(NIM_DELETE, &data) != FALSE;
}

bool CTrayIcon::Restore(HWND owner)
{
    if (!m_shown)
        return false;
    char tip[sizeof m_tip];
    memcpy(tip, m_tip, sizeof tip);
    return Add(owner, m_resource, tip);
}

UINT CTrayIcon::TaskbarCreatedMessage()
{
    static const UINT message = ::RegisterWindowMessageA("TaskbarCreated");
    return message;
}
