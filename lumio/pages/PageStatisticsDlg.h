// CPageStatisticsDlg: the statistics page (template 115). Shown by its tab button; what it shows and does
// comes with the page itself.
#pragma once

#include "LanguageTable.h"
#include "LumioPage.h"

class CPageStatisticsDlg : public CLumioPage {
public:
    enum { IDD = 115 };
    explicit CPageStatisticsDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_TAB_STATISTICS) {}
};
