// CPage80211nSettingDlg: the 802.11n settings page (template 118). Shown by its tab button; what it shows and does
// comes with the page itself.
#pragma once

#include "LanguageTable.h"
#include "LumioPage.h"

class CPage80211nSettingDlg : public CLumioPage {
public:
    enum { IDD = 118 };
    explicit CPage80211nSettingDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_TAB_80211N) {}
};
