// CPageAdvanceDlg: the advanced settings page (template 123). The shell
// reads whether applied settings need a reconnect, fills its connect
// request (WM_VD_CONNECT_REQUEST 7) and reads its authentication-log box.
#pragma once

#include "ActionQueue.h"
#include "LanguageTable.h"
#include "LumioPage.h"
#include "NivexTypes.h"

class CPageAdvanceDlg : public CLumioPage {
public:
    enum { IDD = 123 };
    explicit CPageAdvanceDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_TAB_ADVANCE) {}
    ~CPageAdvanceDlg() override { SecureZeroMemory(&m_ConnectProfile, sizeof m_ConnectProfile); }

    // Whether the authentication-log box (control 1260) is checked.
    bool AuthLogChecked() const;

    // 1 after settings that need a reconnect were applied.
    int m_bReconnectPending = 0;
    // The request the hidden window takes on WM_VD_CONNECT_REQUEST (7):
    // 1 profile (m_ConnectProfile), 2 SSID, 3 BSSID.
    _ACTION_DATA m_Action = {ACTION_PROFILE, nullptr};
    VdProfile m_ConnectProfile = {};
    NDIS_802_11_SSID m_ConnectSsid = {};
    uint8_t m_ConnectBssid[6] = {};
};
