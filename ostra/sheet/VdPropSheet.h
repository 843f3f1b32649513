// CVdPropSheet: Ostra's configuration window, a modeless property sheet that
// the tray window creates on demand. Its pages: configuration, access control,
// MAC table, event log, statistics, about, and the Block Ack page while the
// adapter supports 802.11n and Ostra.ini enables it. Its Help button opens
// the help file of the user's language when it exists.
#pragma once

#include <string>

#include "ostra/pages/AboutPage.h"
#include "ostra/pages/AccessControlPage.h"
#include "ostra/pages/BlockAckPage.h"
#include "ostra/pages/ConfigPage.h"
#include "ostra/pages/EventLogPage.h"
#include "ostra/pages/MacTablePage.h"
#include "ostra/pages/StatisticPage.h"

#include "platform/mfc/afxwin.h"

// The help file's name in the program's folder: TESKAROCHN.chm before Vista
// on a system whose language is 1028, else TESKAROENG.chm.
std::string HelpFileName(int winOs, unsigned languageId);

class CVdPropSheet : public CPropertySheet {
public:
    CVdPropSheet(LPCSTR caption, CWnd* parent, UINT selectPage);

    BOOL OnInitDialog() override;
    // Adds the Block Ack page when the adapter supports 802.11n and
    // Ostra.ini enables it, removes it otherwise.
    void UpdateBlockAckPage();
    void GetHelpFilePath(CString& path);

    CConfigPage m_pageConfig;
    CAccessControlPage m_pageAccessControl;
    CMacTablePage m_pageMacTable;
    CEventLogPage m_pageEventLog;
    CStatisticPage m_pageStatistic;
    CAboutPage m_pageAbout;
    CBlockAck m_pageBlockAck;

protected:
    LRESULT OnHelp(WPARAM, LPARAM);
    void OnHelpButton();
    void SetTabTitles();
    DECLARE_MESSAGE_MAP()

private:
    HICON m_hSheetIcon = nullptr;
};
