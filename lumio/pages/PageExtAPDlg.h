// CPageExtAPDlg: the extended access-point page (template 261, Windows 7
// and later). While it is shown the lower frame shows its station table.
#pragma once

#include "LanguageTable.h"
#include "LumioPage.h"

class CPageExtAPDlg : public CLumioPage {
public:
    enum { IDD = 261 };
    explicit CPageExtAPDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_BTN_EXTAP) {}

protected:
    void OnShowWindow(BOOL show, UINT status);
    DECLARE_MESSAGE_MAP()
};
