// CPageAboutDlg: the about page (template 120). Shown by its tab button; what it shows and does
// comes with the page itself.
#pragma once

#include "LanguageTable.h"
#include "LumioPage.h"

class CPageAboutDlg : public CLumioPage {
public:
    enum { IDD = 120 };
    explicit CPageAboutDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_TAB_ABOUT) {}
};
