// CListBox: a list box.
#pragma once

#include "afxstr.h"
#include "afxwnd.h"

// Gives typed calls for the messages of the Windows LISTBOX control, whose window holds the rows,
// their data and the selection. Methods that return int pass on the control's negative error
// codes, while GetText turns a failure into an empty string.
class CListBox : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
    {
        return CreateEx(WS_EX_CLIENTEDGE, "LISTBOX", "", style | WS_CHILD, rect, parent, id);
    }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    // Index -1 clears the selection, and the control then returns LB_ERR (-1) although nothing
    // failed.
    int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
    int AddString(LPCSTR text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    // Index -1 appends the row; unlike AddString, this does not sort, even in a list with
    // LBS_SORT.
    int InsertString(int index, LPCSTR text)
    {
        return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
    }
    int DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetTextLen(int index) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index))); }
    void GetText(int index, CString& text) const
    {
        int n = GetTextLen(index);
        if (n < 0) {
            text.Empty();
            return;
        }
        // One more than the length, for the terminating zero: a row "abc" has length 3 and needs 4
        // characters.
        char* buffer = text.GetBuffer(n + 1);
        int got = static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
        // A failed read gives a negative count, which is cut to 0 so that the text ends up empty.
        text.ReleaseBuffer(got < 0 ? 0 : got);
    }
    // The search begins after start, wraps round to the top and compares the beginnings of rows
    // without regard to case; -1 searches from the first row.
    int FindString(int start, LPCSTR text) const
    {
        return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
    }
    DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index))); }
    int SetItemData(int index, DWORD_PTR data)
    {
        return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
    }
    int GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
    int SetTopIndex(int index) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index))); }
    void SetHorizontalExtent(int extent) { SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent)); }
};
