// CPageSSODlg: the single sign-on page (template 435). Shown by its tab button; what it shows and does
// comes with the page itself.
#pragma once

#include "LanguageTable.h"
#include "LumioPage.h"

class CPageSSODlg : public CLumioPage {
public:
    enum { IDD = 435 };
    explicit CPageSSODlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_TAB_SSO) {}
};
