// CAuthenStatusDlg: the authentication status panel (template 432): the
// adapter, the profile and the time-stamped lines of the authentication
// log. The log's writers store a text in the shared ring (g_AuthLog) and
// post WM_VD_AUTH_LOG with its slot here; "OK" (authentication done)
// clears the ring and closes the panel; Cancel stops the authentication
// and breaks the connection.
#pragma once

#include "lumio/language/LanguageTable.h"
#include "lumio/status/LogLines.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/panels/LumioPanel.h"
#include "lumio/resources/PageIds.h"
#include "platform/kits/QuickList.h"
#include "lumio/dialogs/Separator.h"

class CAuthenStatusDlg : public CLumioPanel {
public:
    enum { IDD = IDD_PANEL_AUTH_STATUS };
    enum { TIMER_LABELS = 1 };
    // While shown, the adapter and profile labels follow the active profile
    // at this period.
    static constexpr UINT kLabelPeriodMs = 20;
    static constexpr size_t kMaxLines = 1000;
    // How long each new line stays before the next is taken, so that a
    // burst of reports can be read as it passes.
    static constexpr DWORD kLinePauseMs = 100;

    explicit CAuthenStatusDlg(CWnd* parent = nullptr)
        : CLumioPanel(IDD, parent, IDS_AUTHEN_STATUS, WM_VD_AUTH_STATUS)
    {
    }

    // Appends a time-stamped line ("NULL STRING" for an empty text).
    void AddLogEntry(const char* text);
    int LineCount() const { return static_cast<int>(m_lines.Count()); }
    const LogLines& Lines() const { return m_lines; }
    // Empties the lines and the ring's slots and reads the labels again.
    void ClearLog();
    // The window it sits in can be seen again: the labels, stopped at a
    // tick that found the panel out of sight, follow the profile again.
    void ResumeInSight();
    // The label timer is armed.
    bool FollowingLabels() const { return m_bLabelTimer; }
    // The pause after each line; tests put a function that waits not.
    void (*m_pfnPause)(DWORD ms) = PauseUi;

protected:
    BOOL OnInitDialog() override;
    void OnPanelOK() override;
    void OnPanelCancel() override;
    LRESULT OnAuthMessage(WPARAM slot, LPARAM);
    LRESULT OnGetListItem(WPARAM, LPARAM data);
    void OnShowWindow(BOOL show, UINT status);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    static void PauseUi(DWORD ms) { ::Sleep(ms); }
    void RefreshLabels();
    void SetLabel(int id, const char* text);
    void ShowNewestLine();

    void StartLabels();
    // Cancel in the middle of the panel, OK hidden.
    void PlaceButtons();
    void StopLabels();

    CQuickList m_list;
    CSeparator m_sepTitle;
    bool m_bLabelTimer = false;
    LogLines m_lines{kMaxLines};
};
