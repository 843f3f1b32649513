#include "ButtonST.h"

#include <vector>

#include "afxheld.h"

BEGIN_MESSAGE_MAP(CButtonST, CButton)
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
    ON_MESSAGE(BM_GETCHECK, OnGetCheck)
    ON_MESSAGE(BM_SETCHECK, OnSetCheck)
    ON_MESSAGE(BM_SETSTYLE, OnSetStyle)
    ON_MESSAGE(WM_LBUTTONUP, OnOwnClick)
    ON_MESSAGE(WM_KEYUP, OnOwnClick)
    ON_MESSAGE(WM_LBUTTONDBLCLK, OnDoubleClick)
    ON_MESSAGE(WM_KEYDOWN, OnArrowKey)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
    ON_MESSAGE(WM_MEASUREITEM, OnMenuMeasureItem)
    ON_MESSAGE(WM_DRAWITEM, OnMenuDrawItem)
END_MESSAGE_MAP()

namespace {

// The button whose own click is being handled (its BN_CLICKED changes its
// check); buttons live on one thread.
HWND g_clicking = nullptr;

bool IsRadioWindow(HWND window)
{
    return (::SendMessageA(window, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}

bool StartsGroup(HWND window)
{
    return (::GetWindowLongPtrA(window, GWL_STYLE) & WS_GROUP) != 0;
}

// The radio buttons of a radio button's group: from the group's WS_GROUP
// item up to the next one, hidden and disabled ones too.
std::vector<HWND> RadioGroup(HWND button)
{
    HWND first = button;
    while (!StartsGroup(first)) {
        HWND previous = ::GetWindow(first, GW_HWNDPREV);
        if (!previous)
            break;
        first = previous;
    }
    std::vector<HWND> group;
    for (HWND h = first; h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h != first && StartsGroup(h))
            break;
        if (h == button || IsRadioWindow(h))
            group.push_back(h);
    }
    return group;
}

// The tab key reaches a group at its checked button, or at its first while
// none is checked.
void PlaceGroupTabStop(HWND button)
{
    const std::vector<HWND> group = RadioGroup(button);
    HWND stop = group.empty() ? nullptr : group.front();
    for (HWND h : group)
        if (::SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            stop = h;
            break;
        }
    for (HWND h : group) {
        const LONG_PTR style = ::GetWindowLongPtrA(h, GWL_STYLE);
        const LONG_PTR wanted = h == stop ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
        if (wanted != style)
            ::SetWindowLongPtrA(h, GWL_STYLE, wanted);
    }
}

} // namespace

CButtonST::CButtonST()
{
    m_crColors[BTNST_COLOR_BK_IN] = ::GetSysColor(COLOR_BTNFACE);
    m_crColors[BTNST_COLOR_FG_IN] = ::GetSysColor(COLOR_BTNTEXT);
    m_crColors[BTNST_COLOR_BK_OUT] = ::GetSysColor(COLOR_BTNFACE);
    m_crColors[BTNST_COLOR_FG_OUT] = ::GetSysColor(COLOR_BTNTEXT);
    m_crColors[BTNST_COLOR_BK_FOCUS] = ::GetSysColor(COLOR_BTNFACE);
    m_crColors[BTNST_COLOR_FG_FOCUS] = ::GetSysColor(COLOR_BTNTEXT);
}

CButtonST::~CButtonST()
{
    ClearIcon();
}

void CButtonST::PreSubclassWindow()
{
    UINT style = GetButtonStyle() & BS_TYPEMASK;
    m_bIsDefault = style == BS_DEFPUSHBUTTON;
    if (style == BS_CHECKBOX || style == BS_AUTOCHECKBOX)
        m_nKind = KIND_CHECK;
    else if (style == BS_RADIOBUTTON || style == BS_AUTORADIOBUTTON)
        m_nKind = KIND_RADIO;
    // A check the standard button had stays (its own procedure still
    // answers here).
    if (IsCheckable())
        m_nCheck = ::SendMessageA(m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    // Owner drawing from now on (BM_SETSTYLE would drop the default flag).
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>((GetStyle() & ~0x0FUL) | BS_OWNERDRAW));
    // A template gives every radio button of a group a tab stop: the group
    // keeps one.
    if (m_nKind == KIND_RADIO)
        PlaceGroupTabStop(m_hWnd);
}

void CButtonST::ClearIcon()
{
    if (m_bOwnIcons) {
        AfxDestroyIcon(m_hIconIn);
        if (m_hIconOut != m_hIconIn)
            AfxDestroyIcon(m_hIconOut);
    }
    m_hIconIn = m_hIconOut = nullptr;
    m_sizeIconIn = m_sizeIconOut = SIZE{};
    m_bOwnIcons = false;
    m_nIconInId = 0;
    m_nIconOutId = 0;
}

namespace {

// The icon's width and height (zero for none).
SIZE IconSize(HICON icon)
{
    SIZE size = {};
    ICONINFO info = {};
    if (!icon || !::GetIconInfo(icon, &info))
        return size;
    BITMAP bm = {};
    ::GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    size.cx = bm.bmWidth;
    size.cy = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return size;
}

// A copy of the icon with every colour taken three quarters of the way to
// black, and the icon's size (the copy's too) in *size, read on the way.
// The colours are read and written in one go each.
HICON DarkerIcon(HICON icon, SIZE* size)
{
    *size = SIZE{};
    ICONINFO info = {};
    if (!::GetIconInfo(icon, &info))
        return nullptr;
    HICON result = nullptr;
    BITMAP bm = {};
    ::GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
    size->cx = bm.bmWidth;
    size->cy = info.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
    if (info.hbmColor && bm.bmWidth > 0 && bm.bmHeight > 0 && bm.bmWidth <= 256 && bm.bmHeight <= 256) {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = bm.bmWidth;
        bi.bmiHeader.biHeight = -bm.bmHeight;  // top-down
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        const size_t count = static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight);
        std::vector<DWORD> pixels(count);
        HDC screen = ::GetDC(nullptr);
        if (::GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &bi,
                        DIB_RGB_COLORS) == bm.bmHeight) {
            // Colours only, as a pixel of a device bitmap holds them.
            for (DWORD& p : pixels) {
                const DWORD r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                p = ((r * 3 / 4) << 16) | ((g * 3 / 4) << 8) | (b * 3 / 4);
            }
            HBITMAP dark = ::CreateCompatibleBitmap(screen, bm.bmWidth, bm.bmHeight);
            if (dark && ::SetDIBits(screen, dark, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), &bi,
                                    DIB_RGB_COLORS) == bm.bmHeight) {
                ICONINFO darkInfo = info;
                darkInfo.hbmColor = dark;
                result = ::CreateIconIndirect(&darkInfo);
            }
            if (dark)
                ::DeleteObject(dark);
        }
        ::ReleaseDC(nullptr, screen);
    }
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    return result;
}

} // namespace

void CButtonST::SetIcon(HICON iconIn, HICON iconOut)
{
    const SIZE sizeIn = IconSize(iconIn);
    SetSizedIcons(iconIn, iconOut, sizeIn, iconOut == iconIn ? sizeIn : IconSize(iconOut));
}

void CButtonST::SetSizedIcons(HICON iconIn, HICON iconOut, SIZE sizeIn, SIZE sizeOut)
{
    ClearIcon();
    m_hIconIn = iconIn;
    m_hIconOut = iconOut;
    m_sizeIconIn = sizeIn;
    m_sizeIconOut = sizeOut;
    if (m_hWnd)
        Invalidate();
}

void CButtonST::SetIcon(UINT iconIn, int iconOut)
{
    // The same icons again (the tab row sets them on every layout): nothing
    // to load or to paint.
    if (m_bOwnIcons && m_nIconInId == iconIn && m_nIconOutId == iconOut)
        return;
    // The icons loaded here are the button's: the previous ones go back
    // first, and these go back with the next change or the button.
    HINSTANCE module = AfxGetResourceHandle();
    HICON in = iconIn ? AfxLoadIcon(module, iconIn) : nullptr;
    HICON out = nullptr;
    if (iconOut == BTNST_AUTO_DARKER && in) {
        // The darker copy has the icon's size, read as it is made.
        SIZE size = {};
        out = AfxAdoptIcon(DarkerIcon(in, &size));
        SetSizedIcons(in, out, size, out ? size : SIZE{});
    } else {
        if (iconOut > 0)
            out = AfxLoadIcon(module, static_cast<UINT>(iconOut));
        SetIcon(in, out);
    }
    m_bOwnIcons = true;
    m_nIconInId = iconIn;
    m_nIconOutId = iconOut;
}

void CButtonST::SetAlign(int align, BOOL repaint)
{
    m_nAlign = align;
    if (repaint && m_hWnd)
        Invalidate();
}

void CButtonST::SetColor(int index, COLORREF color, BOOL repaint)
{
    if (index < 0 || index >= BTNST_MAX_COLORS)
        return;
    m_crColors[index] = color;
    if (repaint && m_hWnd)
        Invalidate();
}

void CButtonST::SetCheck(int check, BOOL repaint)
{
    const int before = m_nCheck;
    m_nCheck = check ? 1 : 0;
    if (!m_hWnd)
        return;
    if (m_nKind == KIND_RADIO)
        PlaceGroupTabStop(m_hWnd);
    if (repaint && before != m_nCheck)
        Invalidate(FALSE);
}

BOOL CButtonST::SetMenu(UINT menuId, HWND owner, UINT callbackMessage)
{
    m_nMenuId = menuId;
    m_hMenuOwner = owner;
    m_nMenuCallback = callbackMessage;
    return TRUE;
}

LRESULT CButtonST::OnGetDlgCode(WPARAM, LPARAM)
{
    LRESULT code = Default();
    if (m_nKind == KIND_RADIO)
        return code | DLGC_RADIOBUTTON | DLGC_WANTARROWS; // the arrows move the check (OnArrowKey)
    if (m_nKind == KIND_CHECK)
        return code;
    return code | (m_bIsDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

// The dialog manager makes a push button that takes the focus its default
// one, and the one before it plain, through their styles: the button keeps
// drawing itself and only notes whether it is the default.
LRESULT CButtonST::OnSetStyle(WPARAM style, LPARAM redraw)
{
    if (!IsCheckable())
        m_bIsDefault = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    const LRESULT result = DefWindowProc(BM_SETSTYLE, (style & ~static_cast<WPARAM>(BS_TYPEMASK)) | BS_OWNERDRAW, redraw);
    if (redraw)
        Invalidate(FALSE);
    return result;
}

LRESULT CButtonST::OnGetCheck(WPARAM, LPARAM)
{
    return IsCheckable() ? (m_nCheck ? BST_CHECKED : BST_UNCHECKED) : Default();
}

LRESULT CButtonST::OnSetCheck(WPARAM check, LPARAM)
{
    if (!IsCheckable())
        return Default();
    SetCheck(check == BST_CHECKED ? 1 : 0);
    return 0;
}

LRESULT CButtonST::OnOwnClick(WPARAM, LPARAM)
{
    if (!IsCheckable())
        return Default();
    // The button class sends BN_CLICKED from within this message when it
    // counts as a click; that one is the user's.
    HWND before = g_clicking;
    g_clicking = m_hWnd;
    const LRESULT result = Default();
    g_clicking = before;
    return result;
}

LRESULT CButtonST::OnDoubleClick(WPARAM wParam, LPARAM lParam)
{
    // A quick second click on a check box or radio button is a click like
    // the first, not a double click.
    if (IsCheckable())
        return DefWindowProc(WM_LBUTTONDOWN, wParam, lParam);
    return Default();
}

LRESULT CButtonST::OnArrowKey(WPARAM key, LPARAM)
{
    if (m_nKind != KIND_RADIO || (key != VK_UP && key != VK_DOWN && key != VK_LEFT && key != VK_RIGHT))
        return Default();
    // The next radio button of the group that can take the focus takes the
    // check too, round from the last to the first.
    HWND parent = ::GetParent(m_hWnd);
    const BOOL previous = key == VK_UP || key == VK_LEFT;
    HWND next = m_hWnd;
    for (int step = 0; step < 256; ++step) {
        next = ::GetNextDlgGroupItem(parent, next, previous);
        if (!next || next == m_hWnd)
            break;
        if (IsRadioWindow(next)) {
            ::SetFocus(next);
            if (::SendMessageA(next, BM_GETCHECK, 0, 0) != BST_CHECKED)
                ::SendMessageA(next, BM_CLICK, 0, 0);
            break;
        }
    }
    return 0;
}

void CButtonST::OnMouseMove(UINT, CPoint)
{
    Default();
    if (!m_bMouseOver) {
        m_bMouseOver = TRUE;
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
        Invalidate(FALSE);
    }
}

LRESULT CButtonST::OnMouseLeave(WPARAM, LPARAM)
{
    m_bMouseOver = FALSE;
    Invalidate(FALSE);
    return 0;
}

BOOL CButtonST::PrepareMenu(CMenu& menu, HMENU* popup)
{
    *popup = nullptr;
    if (!m_nMenuId || !menu.LoadMenu(m_nMenuId))
        return FALSE;
    *popup = ::GetSubMenu(menu.m_hMenu, 0);
    if (!*popup)
        return FALSE;
    const HWND owner = m_hMenuOwner ? m_hMenuOwner : ::GetParent(m_hWnd);
    if (m_nMenuCallback && owner)
        ::SendMessageA(owner, m_nMenuCallback, reinterpret_cast<WPARAM>(*popup), static_cast<LPARAM>(GetDlgCtrlID()));
    return TRUE;
}

BOOL CButtonST::OnClicked()
{
    if (IsCheckable() && g_clicking == m_hWnd) {
        if (m_nKind == KIND_RADIO) {
            for (HWND h : RadioGroup(m_hWnd))
                if (h != m_hWnd && ::SendMessageA(h, BM_GETCHECK, 0, 0) != BST_UNCHECKED)
                    ::SendMessageA(h, BM_SETCHECK, BST_UNCHECKED, 0);
            SetCheck(1);
        } else {
            SetCheck(!m_nCheck);
        }
    }
    if (!m_nMenuId)
        return FALSE; // the owner handles the click
    BCMenu menu;
    HMENU popup = nullptr;
    if (!PrepareMenu(menu, &popup))
        return TRUE;
    const HWND owner = m_hMenuOwner ? m_hMenuOwner : ::GetParent(m_hWnd);
    // The items are drawn in the button's own font, the page's; the
    // button measures and draws them while the menu is open.
    menu.DrawItemsWithFont(popup, reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)));
    CRect r;
    GetWindowRect(&r);
    const UINT chosen = static_cast<UINT>(::TrackPopupMenu(
        popup, TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, r.left, r.bottom, 0,
        m_hWnd, nullptr));
    // The menu's loop has ended: the chosen item reaches the owner as its
    // command, when the owner still stands.
    if (chosen && ::IsWindow(owner))
        ::SendMessageA(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return TRUE;
}

LRESULT CButtonST::OnMenuMeasureItem(WPARAM, LPARAM lParam)
{
    return BCMenu::MeasureItem(m_hWnd, reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
}

LRESULT CButtonST::OnMenuDrawItem(WPARAM, LPARAM lParam)
{
    return BCMenu::DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
}

void CButtonST::DrawBackground(CDC* dc, const CRect& rect, BOOL pressed)
{
    COLORREF back = m_bMouseOver || pressed ? m_crColors[BTNST_COLOR_BK_IN] : m_crColors[BTNST_COLOR_BK_OUT];
    if (::GetFocus() == m_hWnd && !m_bMouseOver)
        back = m_crColors[BTNST_COLOR_BK_FOCUS];
    dc->FillSolidRect(&rect, back);
}

COLORREF CButtonST::TextColor(BOOL pressed) const
{
    if (m_bMouseOver || pressed)
        return m_crColors[BTNST_COLOR_FG_IN];
    if (::GetFocus() == m_hWnd)
        return m_crColors[BTNST_COLOR_FG_FOCUS];
    return m_crColors[BTNST_COLOR_FG_OUT];
}

void CButtonST::DrawIconAndText(CDC* dc, const CRect& rect, BOOL pressed, BOOL disabled)
{
    CRect area = rect;
    area.DeflateRect(3, 3);
    if (pressed && !IsCheckable())
        area.OffsetRect(1, 1);
    CString text = GetWindowText();
    const bool in = m_bMouseOver || pressed || !m_hIconOut;
    HICON icon = in ? m_hIconIn : m_hIconOut;
    const int iconW = in ? m_sizeIconIn.cx : m_sizeIconOut.cx;
    const int iconH = in ? m_sizeIconIn.cy : m_sizeIconOut.cy;
    CRect textRect = area;
    if (IsCheckable()) {
        // The box (or circle) at the left edge, the caption beside it over
        // the button's whole height, as a standard check box's: a caption as
        // tall as the button keeps its descenders.
        textRect.left = BoxRect(rect).right + 4;
        textRect.top = rect.top;
        textRect.bottom = rect.bottom;
    }
    if (icon) {
        int x, y;
        if (m_nAlign == ST_ALIGN_VERT) {
            x = area.left + (area.Width() - iconW) / 2;
            y = text.IsEmpty() ? area.top + (area.Height() - iconH) / 2 : area.top;
            textRect.top = y + iconH;
        } else if (m_nAlign == ST_ALIGN_HORIZ_RIGHT) {
            x = area.right - iconW;
            y = area.top + (area.Height() - iconH) / 2;
            textRect.right = x - 2;
        } else {
            x = text.IsEmpty() ? area.left + (area.Width() - iconW) / 2 : textRect.left;
            y = area.top + (area.Height() - iconH) / 2;
            textRect.left = x + iconW + 2;
        }
        ::DrawState(dc->m_hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, x, y, iconW, iconH,
                    DST_ICON | (disabled ? DSS_DISABLED : DSS_NORMAL));
    }
    if (IsCheckable()) {
        CRect box = BoxRect(rect);
        UINT state = (m_nKind == KIND_RADIO ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) | (m_nCheck ? DFCS_CHECKED : 0) |
                     (disabled ? DFCS_INACTIVE : 0) | (pressed ? DFCS_PUSHED : 0);
        ::DrawFrameControl(dc->m_hDC, &box, DFC_BUTTON, state);
    }
    if (!text.IsEmpty()) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(disabled ? ::GetSysColor(COLOR_GRAYTEXT) : TextColor(pressed));
        UINT format = DT_SINGLELINE | DT_VCENTER | (IsCheckable() ? DT_LEFT : DT_CENTER);
        if (m_nAlign == ST_ALIGN_VERT && icon)
            format = DT_WORDBREAK | DT_CENTER;
        CFont* old = dc->SelectObject(GetFont());
        dc->DrawText(text, &textRect, format);
        dc->SelectObject(old);
    }
}

CRect CButtonST::BoxRect(const CRect& rect)
{
    // The system's 13-pixel box, one pixel in from the left, centred
    // vertically; a button too low for it gets a smaller one.
    int side = 13;
    if (rect.Height() - 2 < side)
        side = rect.Height() - 2 > 8 ? rect.Height() - 2 : 8;
    const int top = rect.top + (rect.Height() - side) / 2;
    return CRect(rect.left + 1, top, rect.left + 1 + side, top + side);
}

void CButtonST::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CDC* dc = CDC::FromHandle(dis->hDC);
    CRect rect(dis->rcItem);
    BOOL pressed = (dis->itemState & ODS_SELECTED) != 0;
    BOOL disabled = (dis->itemState & ODS_DISABLED) != 0;
    int saved = dc->SaveDC();
    DrawBackground(dc, rect, pressed);
    if (!IsCheckable()) {
        if (pressed)
            dc->Draw3dRect(&rect, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHILIGHT));
        else if (!m_bIsFlat || m_bMouseOver)
            dc->Draw3dRect(&rect, ::GetSysColor(COLOR_BTNHILIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    }
    DrawIconAndText(dc, rect, pressed, disabled);
    if (dis->itemState & ODS_FOCUS) {
        CRect focus = rect;
        if (IsCheckable() && GetWindowTextLength() == 0) {
            // A box whose caption is a label beside it: the focus rings the box.
            focus = BoxRect(rect);
            focus.InflateRect(1, 1);
        } else {
            focus.DeflateRect(IsCheckable() ? 1 : 3, IsCheckable() ? 1 : 3);
        }
        dc->DrawFocusRect(&focus);
    }
    dc->RestoreDC(saved);
}
