// CAuthenStatusDlg: the authentication status panel (template 432): the
// lines of the authentication log. The log's writers store a text in the
// shared ring (g_AuthLog) and post WM_VD_AUTH_LOG with its slot here; "OK"
// (authentication done) clears the log and closes the panel if it is shown.
#pragma once

#include "LanguageTable.h"
#include "LumioMessages.h"
#include "LumioPanel.h"

class CAuthenStatusDlg : public CLumioPanel {
public:
    enum { IDD = 432 };
    explicit CAuthenStatusDlg(CWnd* parent = nullptr)
        : CLumioPanel(IDD, parent, IDS_TAB_AUTHSEC, WM_VD_AUTH_STATUS)
    {
    }

    // Appends a time-stamped line.
    void AddLogEntry(const char* text);
    int LineCount() const;

protected:
    LRESULT OnAuthMessage(WPARAM slot, LPARAM);
    DECLARE_MESSAGE_MAP()
};
