// CButtonST: an owner-drawn push button, check box or radio button with
// icons, colours and hover tracking, and optionally a popup menu that it
// shows when clicked. Before the menu opens the button sends its owner the
// callback message (wParam: the HMENU of the popup, lParam: the button's
// identifier) so the owner can fill and grey its items; the chosen item then
// reaches the owner as an ordinary WM_COMMAND (sent once the menu has closed,
// so the owner may do anything then, even close the window the button sits
// in).
//
// A check box or radio button (from its template style, or SetCheckBox and
// SetRadio) answers the standard check messages (BM_GETCHECK, BM_SETCHECK,
// so IsDlgButtonChecked, CheckDlgButton, CheckRadioButton and the data
// exchange work on it) and changes its check only when the user clicks it
// (mouse, space bar, BM_CLICK), before its parent hears BN_CLICKED; a
// BN_CLICKED that someone else sends the parent changes nothing. The menu's
// items are drawn in the button's font, with the owner's check marks. A radio
// button clears the other radio buttons of its group (from the WS_GROUP item
// to the next), keeps the group's tab stop on the checked one, and moves the
// check along the group with the arrow keys.
#pragma once

#include "afxwin.h"

#include "BCMenu.h"

class CButtonST : public CButton {
public:
    enum { BTNST_AUTO_DARKER = -2 };
    enum ColorIndex { BTNST_COLOR_BK_IN, BTNST_COLOR_FG_IN, BTNST_COLOR_BK_OUT, BTNST_COLOR_FG_OUT,
                      BTNST_COLOR_BK_FOCUS, BTNST_COLOR_FG_FOCUS, BTNST_MAX_COLORS };
    enum Align { ST_ALIGN_HORIZ = 0, ST_ALIGN_VERT = 1, ST_ALIGN_HORIZ_RIGHT = 2 };

    CButtonST();
    ~CButtonST() override;

    // Icons from the program's resources: the icon shown while the mouse is
    // over the button, and the one shown otherwise (0: the same one;
    // BTNST_AUTO_DARKER: a darker copy of the first). An iconIn of 0 shows
    // none. The button owns what it loads and destroys it when the icons
    // change or the button goes.
    void SetIcon(UINT iconIn, int iconOut = 0);
    // Icons the caller keeps and destroys (after the button is done with them).
    void SetIcon(HICON iconIn, HICON iconOut = nullptr);
    void ClearIcon();
    void SetAlign(int align, BOOL repaint = TRUE);
    void SetColor(int index, COLORREF color, BOOL repaint = TRUE);
    void SetFlat(BOOL flat = TRUE) { m_bIsFlat = flat; }
    // Check-box behaviour: a click toggles the check.
    void SetCheckBox(BOOL checkBox = TRUE) { m_nKind = checkBox ? KIND_CHECK : KIND_PUSH; }
    // Radio-button behaviour: a click checks it and clears its group.
    void SetRadio(BOOL radio = TRUE) { m_nKind = radio ? KIND_RADIO : KIND_PUSH; }
    BOOL IsCheckBox() const { return m_nKind == KIND_CHECK; }
    BOOL IsRadio() const { return m_nKind == KIND_RADIO; }
    int GetCheck() const { return m_nCheck; }
    void SetCheck(int check, BOOL repaint = TRUE);
    // A popup menu (submenu 0 of the menu resource) shown by a click.
    BOOL SetMenu(UINT menuId, HWND owner, UINT callbackMessage = 0);
    UINT GetMenuId() const { return m_nMenuId; }
    // The popup as a click shows it: loaded into menu and prepared by the
    // owner's callback. False when the button has no menu or it cannot be
    // loaded; menu holds what was loaded either way.
    BOOL PrepareMenu(CMenu& menu, HMENU* popup);

    void DrawItem(LPDRAWITEMSTRUCT dis) override;

protected:
    void PreSubclassWindow() override;
    // Paints the face: the shaded button draws its own background here.
    virtual void DrawBackground(CDC* dc, const CRect& rect, BOOL pressed);
    virtual COLORREF TextColor(BOOL pressed) const;
    void DrawIconAndText(CDC* dc, const CRect& rect, BOOL pressed, BOOL disabled);
    // Where a check box's box or a radio button's circle is drawn.
    static CRect BoxRect(const CRect& rect);

    void OnMouseMove(UINT flags, CPoint point);
    LRESULT OnMouseLeave(WPARAM, LPARAM);
    BOOL OnClicked();
    LRESULT OnGetDlgCode(WPARAM, LPARAM);
    LRESULT OnGetCheck(WPARAM, LPARAM);
    LRESULT OnSetCheck(WPARAM, LPARAM);
    LRESULT OnSetStyle(WPARAM, LPARAM);
    // The button's own click (mouse or space bar): the check changes on the
    // BN_CLICKED this sends.
    LRESULT OnOwnClick(WPARAM, LPARAM);
    LRESULT OnDoubleClick(WPARAM, LPARAM);
    // The open menu's items, drawn in the button's font (BCMenu).
    LRESULT OnMenuMeasureItem(WPARAM, LPARAM);
    LRESULT OnMenuDrawItem(WPARAM, LPARAM);
    // The arrow keys on a radio button move the check along its group.
    LRESULT OnArrowKey(WPARAM, LPARAM);
    BOOL IsCheckable() const { return m_nKind != KIND_PUSH; }
    // SetIcon with the icons' sizes already known.
    void SetSizedIcons(HICON iconIn, HICON iconOut, SIZE sizeIn, SIZE sizeOut);

    HICON m_hIconIn = nullptr;
    HICON m_hIconOut = nullptr;
    SIZE m_sizeIconIn = {};  // their sizes, read once when they are set
    SIZE m_sizeIconOut = {};
    bool m_bOwnIcons = false; // loaded by SetIcon(UINT): destroyed with the next change
    UINT m_nIconInId = 0;     // what SetIcon(UINT) loaded them from, while they are its own
    int m_nIconOutId = 0;
    int m_nAlign = ST_ALIGN_HORIZ;
    COLORREF m_crColors[BTNST_MAX_COLORS];
    BOOL m_bIsFlat = FALSE;
    enum Kind { KIND_PUSH, KIND_CHECK, KIND_RADIO };
    Kind m_nKind = KIND_PUSH;
    int m_nCheck = 0;
    BOOL m_bMouseOver = FALSE;
    BOOL m_bIsDefault = FALSE;
    UINT m_nMenuId = 0;
    HWND m_hMenuOwner = nullptr;
    UINT m_nMenuCallback = 0;

    DECLARE_MESSAGE_MAP()
};
