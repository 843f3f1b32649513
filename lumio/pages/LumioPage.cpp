/*
 * Gives the pages their shared window behaviour: font and heading at creation, messages to the
 * main dialog, and a filter that sees each message before the message map does. Watching the
 * hidden window works as a pair: WatchHiddenWindow registers one watcher through the link the page
 * was handed, and StopWatching removes it when the window or the object goes, whichever comes
 * first.
 */
#include "lumio/pages/LumioPage.h"

#include "platform/mfc/afxsight.h"

#include "lumio/app/LumioGlobals.h"
#include "lumio/links/HiddenWindowLink.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/links/MainDialogLink.h"
#include "lumio/resources/PageIds.h"
#include "lumio/dialogs/PanelLook.h"

BEGIN_MESSAGE_MAP(CLumioPage, CResizeDlg)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CLumioPage::~CLumioPage()
{
    StopWatching();
}

// Can run twice, from PostNcDestroy and then from the destructor; clearing the watcher makes the
// second run do nothing.
void CLumioPage::StopWatching()
{
    if (m_pHidden && m_pWatcher)
        m_pHidden->Unwatch(m_pWatcher);
    m_pWatcher = nullptr;
}

void CLumioPage::PostNcDestroy()
{
    StopWatching();
    CResizeDlg::PostNcDestroy();
}

void CLumioPage::WatchHiddenWindow(IHiddenWindowWatcher* watcher)
{
    // A second watcher is ignored while one is registered.
    if (!m_pHidden || m_pWatcher)
        return;
    m_pWatcher = watcher;
    m_pHidden->Watch(watcher);
}

BOOL CLumioPage::OnInitDialog()
{
    CResizeDlg::OnInitDialog();
    ApplyPanelFont(this, m_font);
    if (m_nTitleSlot >= 0)
        SetControlText(IDC_PAGE_TITLE, m_nTitleSlot);
    return TRUE;
}

HWND CLumioPage::MainDialog() const
{
    return PanelMainDialog(this);
}

LRESULT CLumioPage::SendToMain(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return SendToMainDialog(this, message, wParam, lParam);
}

LRESULT CLumioPage::PostToMain(UINT message, WPARAM wParam, LPARAM lParam) const
{
    HWND main = MainDialog();
    // The result says whether the message was queued, not what its handler returned.
    return main ? ::PostMessageA(main, message, wParam, lParam) : 0;
}

IMainDialogLink* CLumioPage::MainLink() const
{
    HWND main = MainDialog();
    // FromHandlePermanent finds only windows that already have a C++ object, so the cast never
    // meets a temporary wrapper; for another window the result is null.
    return main ? dynamic_cast<IMainDialogLink*>(CWnd::FromHandlePermanent(main)) : nullptr;
}

LRESULT CLumioPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Stopping timers here covers derived pages too, since their OnTimer handlers are reached
    // through the base call below.
    if (message == WM_TIMER && g_bMainDlgClosing)
        return 0;
    if (m_drag.OnMouseMessage(this, message, wParam, lParam))
        return 0;
    return CResizeDlg::WindowProc(message, wParam, lParam);
}

void CLumioPage::OnPaint()
{
    // The default painting comes first, as it would otherwise cover the line.
    Default();
    PaintPanelTopLine(this);
}

namespace {

// A check box or a radio button of one line.
bool IsBoxOfOneLine(HWND control)
{
    char name[16] = {};
    ::GetClassNameA(control, name, sizeof name);
    if (lstrcmpiA(name, "Button") != 0)
        return false;
    const LONG style = ::GetWindowLongA(control, GWL_STYLE);
    if (style & BS_MULTILINE)
        return false;
    // The button type is a value in the low bits, not a set of flags, so it is masked out and
    // compared whole. Push buttons and group boxes fall to the default.
    switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return true;
    default:
        return false;
    }
}

} // namespace

void CLumioPage::SetControlText(int id, int slot)
{
    HWND control = ::GetDlgItem(m_hWnd, id);
    const char* text = g_LangTable[slot];
    if (control && text && *text && IsBoxOfOneLine(control)) {
        // The system draws a box's label in a rectangle as wide as the text
        // measures, and the small screen's font inks the last letter of
        // some texts a column past that ("Best effort" lost the hook of its
        // "t"): a space after the text gives that column.
        CString spaced = text;
        spaced += " ";
        ::SetWindowTextA(control, spaced);
        return;
    }
    ::SetWindowTextA(control, text);
}

bool CLumioPage::ContentInSight() const
{
    if (!m_hWnd || !WindowInSight(m_hWnd))
        return false;
    // One direct child in sight is enough; a page without children counts as out of sight.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (WindowInSight(child))
            return true;
    return false;
}
