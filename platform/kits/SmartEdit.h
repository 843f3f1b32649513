// CSmartEdit: an edit box that accepts only the characters of a class
// (digits, signed numbers, hexadecimal digits, or any character); other
// typed characters are refused with a beep, and pasted text is filtered.
// Control keys always pass. It may be linked to a CLinkSlider: typing moves
// the slider, moving the slider writes the number. Its tip window shows an
// error text beside it for four seconds, and goes with the edit.
#pragma once

#include "afxwin.h"

#include "InfoWnd.h"

class CLinkSlider;

enum : WORD {
    SES_NUMBERS = 0x0001,     // 0-9
    SES_SIGNED = 0x0010,      // 0-9 and a leading minus sign
    SES_HEXADECIMAL = 0x0040, // 0-9, a-f, A-F
    SES_ALL = 0xFFFF,         // any character
};

// Whether a printable character belongs to the class (pure, testable).
bool SmartEditAccepts(WORD charClass, char c);

class CSmartEdit : public CEdit {
public:
    void SetCharClass(WORD charClass) { m_wCharClass = charClass; }
    WORD GetCharClass() const { return m_wCharClass; }
    void SetSlideLink(CLinkSlider* slider) { m_pSlider = slider; }
    // The number range of a linked edit.
    void SetRange(int low, int high)
    {
        m_nLow = low;
        m_nHigh = high;
    }
    void SetValue(int value);
    int GetValue() const;
    void ShowTip(LPCSTR text, UINT milliseconds = 4000) { m_tip.ShowBeside(this, text, milliseconds); }
    CInfoWnd& GetTip() { return m_tip; }

protected:
    void OnChar(UINT c, UINT repeat, UINT flags);
    LRESULT OnPaste(WPARAM, LPARAM);
    BOOL OnChange();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    WORD m_wCharClass = SES_ALL;
    CLinkSlider* m_pSlider = nullptr;
    int m_nLow = 0;
    int m_nHigh = 100;
    bool m_bSetting = false;
    CInfoWnd m_tip;
    friend class CLinkSlider;
};

// CLinkSlider: a slider that keeps a CSmartEdit's number in step with it.
class CLinkSlider : public CSliderCtrl {
public:
    void SetSlideLink(CSmartEdit* edit) { m_pEdit = edit; }
    // Moves the thumb without writing the edit.
    void SyncTo(int value);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    CSmartEdit* m_pEdit = nullptr;
};
