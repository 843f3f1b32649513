#include "lumio/dialogs/TabDialog.h"

#include <algorithm>
#include <vector>

BOOL CTabDialog::AddPage(CDialog* page, CShadeButtonST* button)
{
    m_mapPages.SetAt(m_nPages, page);
    m_mapButtons.SetAt(m_nPages, button);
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
    if (HIWORD(wParam) != 0)
        return CWnd::OnCommand(wParam, lParam);
    HWND from = reinterpret_cast<HWND>(lParam);
    for (int i = 0; i < m_nPages; ++i) {
        CShadeButtonST* button = nullptr;
        CDialog* page = nullptr;
        if (m_mapButtons.Lookup(i, button) && button && from && button->m_hWnd == from &&
            m_mapPages.Lookup(i, page) && page) {
            ResetButtons();
            button->m_bSelected = TRUE;
            HideAllPages();
            if (page->m_hWnd) {
                page->ShowWindow(SW_SHOW);
                page->UpdateWindow();
            }
            return TRUE;
        }
    }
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
        if (!(::GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE))
            continue;
        CDialog* page = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(child));
        if (page)
            continue;
        RECT r = {};
        ::GetWindowRect(child, &r);
        seen.push_back({child, r.left});
    }
    std::stable_sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.left < b.left; });
    HWND after = HWND_TOP;
    for (const Seen& s : seen) {
        const bool inPlace = after == HWND_TOP ? ::GetWindow(m_hWnd, GW_CHILD) == s.window
                                               : ::GetWindow(after, GW_HWNDNEXT) == s.window;
        if (!inPlace)
            ::SetWindowPos(s.window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        after = s.window;
    }
}
