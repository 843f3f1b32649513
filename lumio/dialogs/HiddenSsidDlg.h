// CHiddenSsidDlg: the main dialog's panel for the SSID of a hidden network
// (template 431). OK trims the typed SSID and refuses it when nothing is
// left (an empty SSID would mean any network); otherwise it tells the main
// dialog it sits in with WM_VD_HIDDEN_SSID (0, 1), and Cancel with (0, 0).
// The main dialog hides the panel and reads m_strSsid.
#pragma once

#include "lumio/dialogs/PanelLook.h"
#include "lumio/dialogs/ResizeDlg.h"
#include "lumio/resources/resource.h"
#include "platform/kits/ShadeButtonST.h"
#include "platform/kits/SmartEdit.h"

class CHiddenSsidDlg : public CResizeDlg {
public:
    enum { IDD = IDD_HIDDEN_SSID };
    explicit CHiddenSsidDlg(CWnd* parent = nullptr) : CResizeDlg(IDD, parent) {}

    CString m_strSsid;

    CSmartEdit m_editSsid;
    CShadeButtonST m_btnOK;
    CShadeButtonST m_btnCancel;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Enter and Escape close nothing.
    void OnOK() override {}
    void OnCancel() override {}
    void OnPanelOK();
    void OnPanelCancel();
    void OnShowWindow(BOOL show, UINT status);
    void OnPaint();
    // Small screens: a press on the panel drags the main dialog.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    CFont m_font;
    CPanelDrag m_drag;
};

// The SSID the panel reports for a typed text: trimmed at both ends; false
// when nothing is left.
bool AcceptHiddenSsid(const CString& typed, CString* ssid);
