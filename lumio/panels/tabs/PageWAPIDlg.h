// CPageWAPIDlg: the WAPI tab (template 190) of both editors. It hosts the
// user- and AS-certificate sub-tabs behind a row of two tab buttons; the
// editors read the chosen paths back when they save a WAPI certificate
// profile and hand an edited profile's paths to the sub-tabs.
#pragma once

#include "lumio/language/LanguageTable.h"
#include "lumio/pages/LumioPage.h"
#include "lumio/panels/wapi/PageASCertDlg.h"
#include "lumio/panels/wapi/PageUserCertDlg.h"
#include "platform/kits/ShadeButtonST.h"
#include "lumio/dialogs/TabDialog.h"
#include "lumio/resources/WapiIds.h"

class CPageWAPIDlg : public CLumioPage {
public:
    enum { IDD = IDD_TAB_WAPI };
    enum { TAB_USER = 0, TAB_AS, kTabs };
    explicit CPageWAPIDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_TAB_WAPI) {}
    ~CPageWAPIDlg() override;

    // Both sub-tabs emptied, the user-certificate sub-tab in front. The
    // certificates installed in the module stay.
    void Clear();
    // An edited profile's certificate files, shown on the sub-tabs.
    void SetPaths(const CString& userCert, const CString& asCert);
    // The paths in the sub-tabs' path boxes.
    CString UserCertPath() const { return m_tabUser.PathBoxText(); }
    CString AsCertPath() const { return m_tabAs.PathBoxText(); }
    // Brings a sub-tab to the front by its button.
    void ShowTab(int tab);
    int FrontTab() const { return m_nFront; }

    CPageUserCertDlg m_tabUser;
    CPageASCertDlg m_tabAs;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CTabDialog m_host;
    CShadeButtonST m_btnTab[kTabs];
    CFont m_tabFont;
    int m_nFront = TAB_USER;
};
