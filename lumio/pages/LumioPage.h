// CLumioPage: what every page, tab and panel of the main dialog shares:
// the font of the language table (height 16) on every control, the
// two-pixel line along the top, dragging the main window by the page on
// small screens, Enter and Escape closing nothing, the main dialog as
// the window its messages go to, and the hidden window's link for the
// pages and panels that ask the hidden window (handed over when made).
#pragma once

#include "lumio/dialogs/PanelLook.h"
#include "lumio/dialogs/ResizeDlg.h"

class IHiddenWindowLink;
class IHiddenWindowWatcher;
class IMainDialogLink;

class CLumioPage : public CResizeDlg {
public:
    // titleSlot: the language slot of the heading (control IDC_PAGE_TITLE), or -1.
    CLumioPage(UINT templateId, CWnd* parent, int titleSlot = -1)
        : CResizeDlg(templateId, parent), m_nTitleSlot(titleSlot)
    {
    }
    ~CLumioPage() override;

    // The main dialog: the top-level window the page lives in.
    HWND MainDialog() const;
    LRESULT SendToMain(UINT message, WPARAM wParam, LPARAM lParam) const;
    LRESULT PostToMain(UINT message, WPARAM wParam, LPARAM lParam) const;
    // The main dialog's link for its pages, or null outside one.
    IMainDialogLink* MainLink() const;
    // Whoever makes the page hands it the hidden window's link once, before
    // its window is created (null: no hidden window runs, and what the page
    // would ask of it is left out).
    void SetHiddenLink(IHiddenWindowLink* hidden) { m_pHidden = hidden; }
    // Nivex is about to be released while the page's window waits to be
    // destroyed: it ends now what it runs with Nivex, so that nothing is
    // left for its destruction to call.
    virtual void LetGoOfNivex() {}
    // Whether any of what the page shows can be seen: the page in sight,
    // and one of its controls too (a collapsed frame on a small screen
    // leaves only a panel's top edge in the window).
    bool ContentInSight() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    // A page of a configuration window that is closing does no more timed
    // work (Nivex may go while a box inside the window holds it).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    // The text of a language slot on a control.
    void SetControlText(int id, int slot);
    DECLARE_MESSAGE_MAP()

    // The hidden window's link, or null.
    IHiddenWindowLink* HiddenLink() const { return m_pHidden; }
    // The page watches what the hidden window tells (when it was handed
    // its link) while its window exists; called when its window is made.
    void WatchHiddenWindow(IHiddenWindowWatcher* watcher);
    // A destroyed page hears nothing more, also while its object waits to
    // be deleted (a closing configuration window held by a running prompt).
    void PostNcDestroy() override;

    CFont m_font;
    int m_nTitleSlot;

private:
    void StopWatching();

    IHiddenWindowLink* m_pHidden = nullptr;
    IHiddenWindowWatcher* m_pWatcher = nullptr;
    CPanelDrag m_drag;
};
