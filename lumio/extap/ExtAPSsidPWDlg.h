// CExtAPSsidPWDlg: the modal dialog (template 448) with which the hidden
// window asks for the hosted network's SSID and key before it starts the
// station-plus-access-point mode without them. OK stores them with a
// client limit of 20 (IDOK); Cancel stores nothing (IDCANCEL).
#pragma once

#include "lumio/resources/CcxExtApIds.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/dialogs/ResizeDlg.h"
#include "platform/mfc/afxgdi.h"

class CExtAPSsidPWDlg : public CResizeDlg {
public:
    enum { IDD = IDD_EXTAP_SSIDPW };
    explicit CExtAPSsidPWDlg(CWnd* parent = nullptr);
    ~CExtAPSsidPWDlg() override;

    // The stored record the dialog completes.
    void SetConfig(VdExtApConfig config);
    const VdExtApConfig& Config() const { return m_Config; }

    CString m_strSsid;
    CString m_strKey;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    VdExtApConfig m_Config;
    CFont m_font;
};
