// CComboBox: a combo box; owner-drawn combo boxes draw, measure, compare and
// delete their items in the virtual functions of the same names.
#pragma once

#include "afxstr.h"
#include "afxwnd.h"

// Drives a system combo box by sending it CB_ messages; items, selection and item data live in the
// window, not in this object. Most calls hand back the control's own answer, where a negative
// value such as CB_ERR means failure. For owner-drawn boxes, OnChildNotify unpacks the draw,
// measure, compare and delete messages and calls the matching virtual function.
class CComboBox : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateEx(0, "COMBOBOX", "", style | WS_CHILD, rect, parent, id);
    }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    // Index -1 clears the selection, and the control then answers CB_ERR although nothing went
    // wrong.
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
    // In a sorted box the returned index is the sorted position, not necessarily the last one.
    int AddString(LPCSTR text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    int InsertString(int index, LPCSTR text)
    {
        // Index -1 appends; unlike AddString, this does not sort.
        return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
    }
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetLBTextLen(int index) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index))); }
    // The text of an item; empty for an index outside the list.
    void GetLBText(int index, CString& text) const
    {
        // The length leaves out the terminator and is negative for a bad index.
        int n = GetLBTextLen(index);
        if (n < 0) {
            text.Empty();
            return;
        }
        // One extra character for the terminator that the control writes.
        char* buffer = text.GetBuffer(n + 1);
        int got = static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
        // Closes the buffer at the length really copied; a failed copy gives an empty string.
        text.ReleaseBuffer(got < 0 ? 0 : got);
    }
    int FindString(int start, LPCSTR text) const
    {
        // Matches the beginning of an item, so "ab" finds "abc". The search begins after start and
        // wraps round; -1 searches from the top.
        return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    }
    int FindStringExact(int start, LPCSTR text) const
    {
        // Here the whole item must match, though case is still ignored.
        return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    }
    int SelectString(int start, LPCSTR text)
    {
        // Searches like FindString and also selects the item found.
        return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    }
    // Stored data of -1 cannot be told from CB_ERR.
    DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index))); }
    int SetItemData(int index, DWORD_PTR data)
    {
        return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    // The box stores only the pointer; the caller keeps ownership of what it points to.
    int SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }
    BOOL GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }
    void ShowDropDown(BOOL show = TRUE) { SendMessage(CB_SHOWDROPDOWN, show); }
    int SetDroppedWidth(UINT width) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, width)); }
    int GetDroppedWidth() const { return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH)); }
    BOOL LimitText(int max) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(max))); }
    int SetItemHeight(int index, UINT height)
    {
        // Index -1 addresses the selection field instead of the list items.
        return static_cast<int>(SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), height));
    }
    int GetItemHeight(int index) const { return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(index))); }

    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
    // Zero means that the two items sort as equal.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
    virtual void DeleteItem(LPDELETEITEMSTRUCT) {}

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        // The answer for the draw, measure and delete cases; only a comparison replaces it,
        // because its sign decides the sort order.
        LRESULT r = TRUE;
        switch (message) {
        case WM_DRAWITEM:
            DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
            break;
        case WM_MEASUREITEM:
            MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
            break;
        case WM_COMPAREITEM:
            r = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
            break;
        case WM_DELETEITEM:
            DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
            break;
        default:
            // Leaves by its own return, so the base class decides both the result and whether the
            // message was handled.
            return CWnd::OnChildNotify(message, wParam, lParam, result);
        }
        if (result)
            *result = r;
        return TRUE;
    }
};
