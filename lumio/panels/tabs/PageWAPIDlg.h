// CPageWAPIDlg: the WAPI certificate tab (template 421) of both editors.
#pragma once

#include "LanguageTable.h"
#include "LumioPage.h"

class CPageWAPIDlg : public CLumioPage {
public:
    enum { IDD = 421 };
    explicit CPageWAPIDlg(CWnd* parent = nullptr) : CLumioPage(IDD, parent, IDS_TAB_WAPI) {}

    // Clears both certificate choices.
    void Clear()
    {
        m_strUserCert.Empty();
        m_strAsCert.Empty();
    }

    CString m_strUserCert;
    CString m_strAsCert;
};
