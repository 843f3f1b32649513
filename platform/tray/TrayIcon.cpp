#include "TrayIcon.h"

#include <stddef.h>
#include <string.h>

#include <utility>

#include "afxwinapp.h"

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
    return Send(NIM_ADD, &data) != FALSE;
}

bool CTrayIcon::Change(HWND owner, int icon, const char* tip)
{
    NOTIFYICONDATAA data;
    Fill(data, owner, icon, tip);
    if (Send(NIM_MODIFY, &data))
        return true;
    Send(NIM_DELETE, &data);
    return Send(NIM_ADD, &data) != FALSE;
}

bool CTrayIcon::Remove(HWND owner)
{
    NOTIFYICONDATAA data;
    Fill(data, owner);
    return Send(NIM_DELETE, &data) != FALSE;
}
