/*
 * Keeps pages and their buttons in maps under a shared index and switches pages when a button's
 * click arrives as a command. OnCommand first notes where the focus is, then hides the pages,
 * shows the chosen one and moves the focus out of a hidden page. A click on an extra button is
 * passed to the host's parent by lending it the button for the length of the click. That disturbs
 * the order of the child windows, which OrderButtonsAsSeen then restores.
 */
#include "lumio/dialogs/TabDialog.h"

#include <algorithm>
#include <vector>

BOOL CTabDialog::AddPage(CDialog* page, CShadeButtonST* button)
{
    m_mapPages.SetAt(m_nPages, page);
    m_mapButtons.SetAt(m_nPages, button);
    // Pages and extra buttons share one running number: two pages and then one extra button get 0,
    // 1 and 2.
    if (button)
        button->m_nTabIndex = m_nExtraButtons + m_nPages;
    ++m_nPages;
    return TRUE;
}

BOOL CTabDialog::AddButton(CShadeButtonST* button)
{
    m_mapExtraButtons.SetAt(m_nExtraButtons, button);
    if (button)
        button->m_nTabIndex = m_nPages + m_nExtraButtons;
    ++m_nExtraButtons;
    return TRUE;
}

// Moves the pages without hiding the others, so a caller that changes the current page calls
// HideAllPages and ResetButtons itself. The first index without a page ends the loop; a page whose
// window is not yet created is not moved, but its button is still marked.
void CTabDialog::MovePages(RECT rect, int current)
{
    for (int i = 0; i < m_nPages; ++i) {
        CDialog* page = nullptr;
        CShadeButtonST* button = nullptr;
        if (!m_mapPages.Lookup(i, page) || !page)
            break;
        m_mapButtons.Lookup(i, button);
        if (page->m_hWnd)
            page->MoveWindow(&rect, TRUE);
        if (i == current) {
            if (page->m_hWnd)
                page->ShowWindow(SW_SHOW);
            if (button)
                button->m_bSelected = TRUE;
        }
    }
}

void CTabDialog::HideAllPages()
{
    for (int i = 0; i < m_nPages; ++i) {
        CDialog* page = nullptr;
        if (m_mapPages.Lookup(i, page) && page && page->m_hWnd)
            page->ShowWindow(SW_HIDE);
    }
}

void CTabDialog::ResetButtons()
{
    for (int i = 0; i < m_nPages; ++i) {
        CShadeButtonST* button = nullptr;
        if (m_mapButtons.Lookup(i, button) && button) {
            button->m_bSelected = FALSE;
            if (button->m_hWnd)
                button->Invalidate();
        }
    }
    Invalidate(TRUE);
}

BOOL CTabDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A button click has notification code 0; other codes take the base class's route. A command
    // without a control window matches no button and ends as FALSE.
    if (HIWORD(wParam) != 0)
        return CWnd::OnCommand(wParam, lParam);
    HWND from = reinterpret_cast<HWND>(lParam);
    for (int i = 0; i < m_nPages; ++i) {
        CShadeButtonST* button = nullptr;
        CDialog* page = nullptr;
        if (m_mapButtons.Lookup(i, button) && button && from && button->m_hWnd == from &&
            m_mapPages.Lookup(i, page) && page) {
            // Asked before any page is hidden, so the answer does not depend on what hiding does
            // to the focus.
            const FocusPlace focus = FocusInPagesBut(page);
            ResetButtons();
            button->m_bSelected = TRUE;
            HideAllPages();
            if (page->m_hWnd) {
                page->ShowWindow(SW_SHOW);
                page->UpdateWindow();
            }
            // Comes after the page is shown, because GetNextDlgTabItem passes over controls that
            // are not visible.
            BringFocusInSight(focus, page, button);
            return TRUE;
        }
    }
    // BM_CLICK makes a button notify the parent it has at that moment, so while it is lent out the
    // command goes to the host's parent and does not come back into this loop. SetParent puts the
    // returning button at the head of the children, hence the new ordering afterwards.
    for (int i = 0; i < m_nExtraButtons; ++i) {
        CShadeButtonST* button = nullptr;
        if (m_mapExtraButtons.Lookup(i, button) && button && from && button->m_hWnd == from) {
            // The click is re-delivered from the host's parent, with the
            // button's own identifier.
            HWND parent = ::GetParent(m_hWnd);
            ::SetParent(from, parent);
            ::SendMessageA(from, BM_CLICK, 0, 0);
            ::SetParent(from, m_hWnd);
            // Back among the others where it is seen, not at their head.
            OrderButtonsAsSeen();
            return TRUE;
        }
    }
    return FALSE;
}

CTabDialog::FocusPlace CTabDialog::FocusInPagesBut(const CDialog* shown) const
{
    const HWND root = m_hWnd ? ::GetAncestor(m_hWnd, GA_ROOT) : nullptr;
    if (!root)
        return FOCUS_ELSEWHERE;
    // Active, the window has the focus; else its activation gives it back
    // to the control the dialog kept.
    const bool active = ::GetActiveWindow() == root;
    HWND focus = nullptr;
    if (active) {
        focus = ::GetFocus();
    } else if (const CDialog* top = dynamic_cast<const CDialog*>(CWnd::FromHandlePermanent(root))) {
        focus = top->FocusOnActivation();
    }
    if (!focus)
        return FOCUS_ELSEWHERE;
    for (int i = 0; i < m_nPages; ++i) {
        CDialog* page = nullptr;
        // IsChild also finds controls nested deeper in the page; the page window itself is not its
        // own child and is compared separately.
        if (m_mapPages.Lookup(i, page) && page && page != shown && page->m_hWnd &&
            (focus == page->m_hWnd || ::IsChild(page->m_hWnd, focus)))
            return active ? FOCUS_IN_HIDDEN_PAGE : FOCUS_KEPT_IN_HIDDEN_PAGE;
    }
    return FOCUS_ELSEWHERE;
}

void CTabDialog::BringFocusInSight(FocusPlace focus, CDialog* shown, CShadeButtonST* button)
{
    if (focus == FOCUS_ELSEWHERE)
        return;
    // The shown page's button, as a press on it takes the focus; one out of
    // the row (scrolled away) gives way to the page's first control.
    HWND to = button->m_hWnd;
    if (!to || !::IsWindowVisible(to) || !::IsWindowEnabled(to)) {
        to = shown->m_hWnd ? ::GetNextDlgTabItem(shown->m_hWnd, nullptr, FALSE) : nullptr;
        // When the search yields no control inside the page, the page window itself takes the
        // focus.
        if (!to || !::IsChild(shown->m_hWnd, to))
            to = shown->m_hWnd;
    }
    if (!to)
        return;
    if (focus == FOCUS_IN_HIDDEN_PAGE) {
        ::SetFocus(to);
        return;
    }
    // The window is not active: the switch takes no activation; the user
    // finds the focus there when coming back to it.
    if (CDialog* top = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(::GetAncestor(m_hWnd, GA_ROOT))))
        top->SetFocusOnActivation(to);
}

void CTabDialog::OrderButtonsAsSeen()
{
    if (!m_hWnd)
        return;
    struct Seen {
        HWND window;
        LONG left;
    };
    std::vector<Seen> seen;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // The child's own style bit is read because IsWindowVisible would also report it hidden
        // whenever the host is.
        if (!(::GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE))
            continue;
        // Pages are left out of the sort, so they end up behind the buttons.
        CDialog* page = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(child));
        if (page)
            continue;
        RECT r = {};
        ::GetWindowRect(child, &r);
        seen.push_back({child, r.left});
    }
    // Stable, so windows with the same left edge keep their present order.
    std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.left < b.left; });
    HWND after = HWND_TOP;
    for (const Seen& s : seen) {
        // A window is moved only when it does not already follow its predecessor. With left edges
        // A 10, B 50, C 90 and the order C, A, B, A goes to the top (A, C, B), B goes behind A (A,
        // B, C), and C is already in place.
        const bool inPlace = after == HWND_TOP ? ::GetWindow(m_hWnd, GW_CHILD) == s.window
                                               : ::GetWindow(after, GW_HWNDNEXT) == s.window;
        if (!inPlace)
            ::SetWindowPos(s.window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        after = s.window;
    }
}
