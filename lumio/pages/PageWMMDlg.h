// CPageWMMDlg: the WMM page (template 117). Shown by its tab button; what it shows and does
// comes with the page itself.
#pragma once

#include "LanguageTable.h"
#include "LumioPage.h"

class CPageWMMDlg : public CLumioPage {
public:
    enum { IDD = 117 };
    explicit CPageWMMDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_TAB_WMM) {}
};
