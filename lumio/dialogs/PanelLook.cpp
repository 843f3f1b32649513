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

LRESULT PanelHitTest(CWnd* panel, LRESULT normal)
{
    if (!g_bSmallScreen)
        return normal;
    if (HWND main = PanelMainDialog(panel)) {
        ::ReleaseCapture();
        ::SendMessageA(main, WM_NCLBUTTONDOWN, HTCAPTION, 0);
    }
    return normal;
}
