// CResizeDlg: the base of Lumio's dialogs, pages and panels. Creating one
// modeless on a desktop lower than 660 pixels (g_bSmallScreen, which the
// hidden window reads from the desktop at start) lays it out with a 7-point
// "Trebuchet MS" instead of its template's font, so the whole dialog shrinks.
#pragma once

#include "platform/mfc/afxwin.h"

// Whether a desktop whose bottom edge is at this y counts as small.
inline bool IsSmallDesktop(LONG desktopBottom)
{
    return desktopBottom < 660;
}

class CResizeDlg : public CDialog {
    DECLARE_DYNAMIC(CResizeDlg)
public:
    CResizeDlg(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}

    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    // The same with the small-screen decision given.
    BOOL CreateForDesktop(UINT templateId, CWnd* parent, bool smallDesktop);

protected:
    void DoDataExchange(CDataExchange*) override {}
    DECLARE_MESSAGE_MAP()
};
