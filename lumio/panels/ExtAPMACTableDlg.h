// CExtAPMACTableDlg: the extended access point's station table (template
// 263), shown while the extended access-point page is.
#pragma once

#include "LanguageTable.h"
#include "LumioPage.h"

class CExtAPMACTableDlg : public CLumioPage {
public:
    enum { IDD = 263 };
    explicit CExtAPMACTableDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_BTN_EXTAP) {}
};
