#include "lumio/dialogs/PanelLook.h"

#include "lumio/language/LanguageTable.h"
#include "lumio/app/LumioGlobals.h"

void CreatePanelFont(CFont& font)
{
    // On a small screen the dialogs' units shrink by a sixth (and a face the system lacks is replaced by a wider one) with their
    // smaller font: the text shrinks with them, or labels are cut.
    LOGFONTA lf = g_LangTable.MakeLogFont(g_bSmallScreen ? 12 : 16);
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
}

namespace {

BOOL CALLBACK SetChildFont(HWND child, LPARAM font)
{
    ::SendMessageA(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    return TRUE;
}

} // namespace

void ApplyPanelFont(CWnd* window, CFont& font)
{
    CreatePanelFont(font);
    if (font.m_hObject)
        ::EnumChildWindows(window->m_hWnd, SetChildFont, reinterpret_cast<LPARAM>(font.m_hObject));
}

void ShadePanelButton(CShadeButtonST& button)
{
    button.SetShade(CShadeButtonST::SHS_NOISE, 33, 10, 0, RGB(0, 0, 0));
}

void PaintPanelTopLine(CWnd* panel)
{
    CClientDC dc(panel);
    CRect r;
    panel->GetClientRect(&r);
    dc.Draw3dRect(0, 0, r.Width(), 2, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

HWND PanelMainDialog(const CWnd* panel)
{
    HWND main = panel->m_hWnd ? ::GetAncestor(panel->m_hWnd, GA_ROOT) : nullptr;
    return main != panel->m_hWnd ? main : nullptr;
}

LRESULT SendToMainDialog(const CWnd* panel, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND main = PanelMainDialog(panel);
    return main ? ::SendMessageA(main, message, wParam, lParam) : 0;
}

namespace {

// The screen point of a mouse message's client coordinates in the panel.
POINT CursorOnScreen(const CWnd* panel, LPARAM lParam)
{
    POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ::ClientToScreen(panel->m_hWnd, &at);
    return at;
}

} // namespace

bool CPanelDrag::OnMouseMessage(CWnd* panel, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN: {
        if (!g_bSmallScreen || m_main)
            return false;
        HWND main = PanelMainDialog(panel);
        RECT window = {};
        if (!main || !::GetWindowRect(main, &window))
            return false;
        m_press = CursorOnScreen(panel, lParam);
        m_origin = {window.left, window.top};
        m_main = main;
        ::SetCapture(panel->m_hWnd);
        return true;
    }
    case WM_MOUSEMOVE: {
        if (!m_main)
            return false;
        // The button went up where the panel could not hear it.
        if (!(wParam & MK_LBUTTON) || ::GetCapture() != panel->m_hWnd) {
            m_main = nullptr;
            if (::GetCapture() == panel->m_hWnd)
                ::ReleaseCapture();
            return false;
        }
        // The point is read in the panel where it is now, so it is where
        // the cursor is, however far the window went already.
        const POINT at = CursorOnScreen(panel, lParam);
        ::SetWindowPos(m_main, nullptr, m_origin.x + (at.x - m_press.x), m_origin.y + (at.y - m_press.y), 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    }
    case WM_LBUTTONUP:
        if (!m_main)
            return false;
        m_main = nullptr;
        if (::GetCapture() == panel->m_hWnd)
            ::ReleaseCapture();
        return true;
    case WM_CAPTURECHANGED:
        m_main = nullptr;
        return false;
    default:
        return false;
    }
}
