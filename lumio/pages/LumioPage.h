// CLumioPage: what every page, tab and panel of the main dialog shares:
// the font of the language table (height 16) on every control, the
// two-pixel line along the top, dragging the main window by the page on
// small screens, Enter and Escape closing nothing, and the main dialog as
// the window its messages go to.
#pragma once

#include "ResizeDlg.h"

class IMainDialogLink;

class CLumioPage : public CResizeDlg {
public:
    // titleSlot: the language slot of the heading (control IDC_PAGE_TITLE), or -1.
    CLumioPage(UINT templateId, CWnd* parent, int titleSlot = -1)
        : CResizeDlg(templateId, parent), m_nTitleSlot(titleSlot)
    {
    }

    // The main dialog: the top-level window the page lives in.
    HWND MainDialog() const;
    LRESULT SendToMain(UINT message, WPARAM wParam, LPARAM lParam) const;
    LRESULT PostToMain(UINT message, WPARAM wParam, LPARAM lParam) const;
    // The main dialog's link for its pages, or null outside one.
    IMainDialogLink* MainLink() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnPaint();
    LRESULT OnNcHitTest(CPoint point);
    // The text of a language slot on a control.
    void SetControlText(int id, int slot);
    DECLARE_MESSAGE_MAP()

    CFont m_font;
    int m_nTitleSlot;
};
