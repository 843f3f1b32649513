// CPropertySheet and CPropertyPage: the common-controls property sheet
// through the MFC class library. A page is a dialog from a template that the
// sheet creates when the page is first shown; it answers the sheet's PSN_
// notifications through OnSetActive, OnKillActive, OnApply and OnReset. A
// modeless sheet (Create) destroys its window once OK, Cancel or the close
// box has ended it; the object stays with its owner.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <vector>

#include "afxcommon.h"
#include "afxdlg.h"

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT templateId, UINT captionId = 0);

    PROPSHEETPAGEA m_psp;

    virtual BOOL OnSetActive() { return TRUE; }
    virtual BOOL OnKillActive() { return UpdateData(TRUE); }
    virtual BOOL OnApply() { return TRUE; }
    virtual void OnReset() {}
    virtual BOOL OnQueryCancel() { return TRUE; }
    // Enables the sheet's Apply button (or not).
    void SetModified(BOOL changed = TRUE);

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    // Enter and Escape in a page belong to the sheet.
    void OnOK() override {}
    void OnCancel() override {}

private:
    CString m_strCaption;
    friend INT_PTR CALLBACK AfxPropPageDlgProc(HWND, UINT, WPARAM, LPARAM);
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(LPCSTR caption = nullptr, CWnd* parent = nullptr, UINT selectPage = 0);
    explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);

    PROPSHEETHEADERA m_psh;

    // Modeless; style -1 keeps the sheet's default style.
    virtual BOOL Create(CWnd* parent = nullptr, DWORD style = static_cast<DWORD>(-1), DWORD exStyle = 0);
    virtual INT_PTR DoModal();

    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int index);
    BOOL SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
    void SetTitle(LPCSTR title);
    CTabCtrl* GetTabControl() const;

    virtual BOOL OnInitDialog();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL ContinueModal() override;

private:
    void Init(CWnd* parent, UINT selectPage);
    void BuildHeader(std::vector<PROPSHEETPAGEA>& pages);
    static int CALLBACK SheetCallback(HWND hWnd, UINT message, LPARAM lParam);

    std::vector<CPropertyPage*> m_pages;
    CWnd* m_pParentWnd = nullptr;
    CString m_strCaption;
    bool m_bModeless = false;
    bool m_bInitDone = false;
};

INT_PTR CALLBACK AfxPropPageDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
