// CPageWPSProfile: the WPS credential panel (template 433). The main
// dialog copies the WPS page's received credentials and the selected one's
// texts into it before showing it, and the edited credential back on OK.
#pragma once

#include "LanguageTable.h"
#include "LumioMessages.h"
#include "LumioPanel.h"
#include "NivexTypes.h"

class CPageWPSProfile : public CLumioPanel {
public:
    enum { IDD = 433 };
    explicit CPageWPSProfile(CWnd* parent = nullptr)
        : CLumioPanel(IDD, parent, IDS_WPS_PROFILE_DETAIL, WM_VD_WPS_PROFILE)
    {
    }
    ~CPageWPSProfile() override;

    VdWpsProfileList m_List = {};
    int m_nSelected = 0;
    CString m_strSsid;
    CString m_strBssid;
    CString m_strAuth;
    CString m_strEncry;
    int m_nKeyLength = 0;
    CString m_strKeyLength;
    CString m_strKeyIndex;
    CString m_strKey1;
    CString m_strKey2;
    CString m_strShownKey;
    int m_bModified = 0;
    // The tip text (LangSlot) of the last key OK refused, 0 when none.
    int m_nKeyError = 0;

protected:
    void OnShowWindow(BOOL show, UINT status);
    void OnPanelOK() override;
    static int TypedKeyError(const VdWpsCredential& credential, const CString& typed);
    DECLARE_MESSAGE_MAP()
};
