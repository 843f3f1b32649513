// Small common-control wrappers: CSliderCtrl (trackbar), CProgressCtrl,
// CTabCtrl, CSpinButtonCtrl and CIPAddressCtrl.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "afxwnd.h"

// Thin wrappers that turn each call into a message to the common control, which holds the
// position, range, tabs or address itself. The objects cache nothing, so a getter reports what the
// user has done as well as what the program has set. They need an existing window before any call
// has an effect.
class CSliderCtrl : public CWnd {
public:
    void SetRange(int low, int high, BOOL redraw = FALSE)
    {
        // The minimum is set without redrawing, so the range change repaints at most once, with
        // the maximum.
        SendMessage(TBM_SETRANGEMIN, FALSE, low);
        SendMessage(TBM_SETRANGEMAX, redraw, high);
    }
    int GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
    int GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
    // TRUE moves the visible thumb too. The parent gets no scroll message for a position set this
    // way.
    void SetPos(int pos) { SendMessage(TBM_SETPOS, TRUE, pos); }
    int GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
    void SetTicFreq(int freq) { SendMessage(TBM_SETTICFREQ, static_cast<WPARAM>(freq)); }
    int SetPageSize(int size) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, size)); }
    int SetLineSize(int size) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, size)); }
};

class CProgressCtrl : public CWnd {
public:
    // Both limits travel in one LPARAM as 16-bit halves, hence the short parameters; larger ranges
    // need SetRange32.
    void SetRange(short low, short high) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(low, high)); }
    void SetRange32(int low, int high) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(low), high); }
    void GetRange(int& low, int& high) const
    {
        PBRANGE r = {};
        // The control fills the structure with both limits; its return value, only one of them, is
        // ignored.
        SendMessage(PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&r));
        low = r.iLow;
        high = r.iHigh;
    }
    // Returns the previous position, not the new one.
    int SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos))); }
    int GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
    int OffsetPos(int delta) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta))); }
    int SetStep(int step) { return static_cast<int>(SendMessage(PBM_SETSTEP, static_cast<WPARAM>(step))); }
    // Advances by the step set with SetStep; going past the maximum starts again from the minimum.
    int StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }
};

class CTabCtrl : public CWnd {
public:
    LONG InsertItem(int item, LPCSTR text)
    {
        TCITEMA it = {};
        it.mask = TCIF_TEXT;
        // The structure wants a non-const pointer, but the control only reads the text here. A
        // null text becomes an empty label.
        it.pszText = const_cast<LPSTR>(text ? text : "");
        // An index beyond the last tab appends; the result is the new tab's index, or -1 on
        // failure.
        return static_cast<LONG>(SendMessage(TCM_INSERTITEMA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it)));
    }
    BOOL SetItemText(int item, LPCSTR text)
    {
        TCITEMA it = {};
        // With only the text flag in the mask, the tab's image and data stay as they are.
        it.mask = TCIF_TEXT;
        it.pszText = const_cast<LPSTR>(text ? text : "");
        return static_cast<BOOL>(SendMessage(TCM_SETITEMA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it)));
    }
    BOOL DeleteItem(int item) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(item))); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
    int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
    // Sends no selection-change notification, so the caller must switch the visible page itself.
    int SetCurSel(int item) { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(item))); }
    // Converts in place: TRUE turns a display area into the window rectangle around it, FALSE does
    // the reverse.
    void AdjustRect(BOOL larger, LPRECT r) { SendMessage(TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(r)); }
    BOOL GetItemRect(int item, LPRECT r) const
    {
        return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(r)));
    }
};

class CSpinButtonCtrl : public CWnd {
public:
    void SetRange32(int low, int high) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(low), high); }
    int SetPos32(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, pos)); }
    int GetPos32() const { return static_cast<int>(SendMessage(UDM_GETPOS32)); }
    CWnd* SetBuddy(CWnd* buddy)
    {
        // The control answers with the previous buddy's handle, which is wrapped for the caller.
        return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(AfxSafeHwnd(buddy)))));
    }
};

class CIPAddressCtrl : public CWnd {
public:
    void SetAddress(DWORD address) { SendMessage(IPM_SETADDRESS, 0, static_cast<LPARAM>(address)); }
    // The first field becomes the highest byte: 10, 0, 0, 1 gives 0x0A000001.
    void SetAddress(BYTE a, BYTE b, BYTE c, BYTE d) { SetAddress(MAKEIPADDRESS(a, b, c, d)); }
    // The number of non-blank fields; the address in host order.
    int GetAddress(DWORD& address) const
    {
        // Blank fields read as zero in the address, so only the returned count tells an empty
        // control from 0.0.0.0.
        return static_cast<int>(SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)));
    }
    void ClearAddress() { SendMessage(IPM_CLEARADDRESS); }
    BOOL IsBlank() const { return static_cast<BOOL>(SendMessage(IPM_ISBLANK)); }
};
