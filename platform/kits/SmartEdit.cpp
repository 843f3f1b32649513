/*
 * Filters what enters the edit and keeps it in step with a linked slider. Typed characters go
 * through OnChar and pasted text through OnPaste, both judged by SmartEditAccepts. A change of the
 * text reaches the slider through OnChange and SyncTo; a scroll comes back through OnChildNotify
 * and SetValue. The m_bSetting flag breaks that circle.
 */
#include "SmartEdit.h"

#include <stdlib.h>

BEGIN_MESSAGE_MAP(CSmartEdit, CEdit)
    ON_WM_CHAR()
    ON_MESSAGE(WM_PASTE, OnPaste)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

bool SmartEditAccepts(WORD charClass, char c)
{
    if (charClass == SES_ALL)
        return true;
    if ((charClass & (SES_NUMBERS | SES_SIGNED | SES_HEXADECIMAL)) && c >= '0' && c <= '9')
        return true;
    if ((charClass & SES_SIGNED) && c == '-')
        return true;
    if ((charClass & SES_HEXADECIMAL) && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
        return true;
    return false;
}

void CSmartEdit::OnChar(UINT c, UINT, UINT)
{
    if (c < 0x20 || c == 0x7F || SmartEditAccepts(m_wCharClass, static_cast<char>(c))) {
        if (c == '-' && m_wCharClass != SES_ALL) {
            // A minus sign only at the start.
            int start = 0, end = 0;
            GetSel(start, end);
            if (start != 0 || GetWindowText().Find('-') >= 0) {
                ::MessageBeep(MB_OK);
                return;
            }
        }
        Default();
        return;
    }
    ::MessageBeep(MB_OK);
}

LRESULT CSmartEdit::OnPaste(WPARAM, LPARAM)
{
    if (m_wCharClass == SES_ALL)
        return Default();
    CString kept;
    if (::OpenClipboard(m_hWnd)) {
        if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
            if (const char* text = static_cast<const char*>(::GlobalLock(data))) {
                SIZE_T size = ::GlobalSize(data);
                // Stops at the terminator or at the end of the memory block, whichever comes
                // first. Minus signs are dropped, so "-12" arrives as "12".
                for (SIZE_T i = 0; i < size && text[i]; ++i)
                    if (SmartEditAccepts(m_wCharClass, text[i]) && text[i] != '-')
                        kept += text[i];
                ::GlobalUnlock(data);
            }
        }
        ::CloseClipboard();
    }
    // When nothing survives the filter, the selected text is left alone.
    if (kept.IsEmpty())
        ::MessageBeep(MB_OK);
    else
        ReplaceSel(kept, TRUE);
    return 0;
}

void CSmartEdit::SetValue(int value)
{
    CString text;
    text.Format("%d", value);
    // EN_CHANGE arrives while SetWindowText runs, so the flag must be set around that call.
    m_bSetting = true;
    SetWindowText(text);
    m_bSetting = false;
}

int CSmartEdit::GetValue() const
{
    // Empty text reads as 0.
    return atoi(GetWindowText());
}

void CSmartEdit::OnDestroy()
{
    // The tip goes with its edit, not later with the top-level window.
    if (m_tip.m_hWnd)
        m_tip.DestroyWindow();
    CEdit::OnDestroy();
}

BOOL CSmartEdit::OnChange()
{
    if (m_pSlider && !m_bSetting) {
        int v = GetValue();
        // A number outside the range leaves the thumb where it was: with 0..100, typing 150 moves
        // it to 1, then 15, and there it stays.
        if (v >= m_nLow && v <= m_nHigh)
            m_pSlider->SyncTo(v);
    }
    return FALSE; // the parent sees the change too
}

void CLinkSlider::SyncTo(int value)
{
    // Setting the position by message sends no scroll notification, so the edit is not rewritten
    // while the user types.
    SetPos(value);
}

BOOL CLinkSlider::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if ((message == WM_HSCROLL || message == WM_VSCROLL) && m_pEdit) {
        m_pEdit->SetValue(GetPos());
        // The parent hears of the scroll as well.
        return FALSE;
    }
    return CSliderCtrl::OnChildNotify(message, wParam, lParam, result);
}
