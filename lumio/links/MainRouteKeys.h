// The parameters of the messages that the pages, the panels and the hidden
// window send the main dialog (LumioMessages.h), by name: the senders and
// the routing table (MainRoutes.cpp) both use these, so a key is written
// once. wParam 0 of a panel's message closes the panel; its lParam then
// says how (OK, cancel or the panel's own ending).
#pragma once

// wParam of a message that opens a panel; the panel's lParam is named with
// the message below.
enum PanelOpenKey : long {
    kWpsProfileOpen = 1,      // WM_VD_WPS_PROFILE
    kHiddenSsidOpen = 2,      // WM_VD_HIDDEN_SSID
    kSecurityEditorOpen = 2,  // WM_VD_SECURITY_EDITOR (lParam kSecurityResetDraft: only the site survey's draft is reset)
    kBlockAckOpen = 3,        // WM_VD_SHOW_ADDBA (lParam kBlockAckOriginator or not), WM_VD_SHOW_DELBA (lParam the scope, 1 to 4)
    kPromptOpen = 8,          // WM_VD_PEAP_PROMPT and WM_VD_INVALID_IDPW
    kAuthLogCcxText = 9,      // WM_VD_AUTH_STATUS: the log with the CCX diagnostic texts
    kAuthLogBeforeVista = 10, // WM_VD_AUTH_STATUS: the log before Vista
};
const long kSecurityResetDraft = 1;
const long kBlockAckOriginator = 1;

// wParam 0 of every panel message closes the panel; lParam says how.
const long kPanelClose = 0;
enum PanelCloseKey : long {
    kCloseCancel = 0,         // cancel, or no particular ending
    kCloseOk = 1,             // WM_VD_HIDDEN_SSID (the typed SSID), WM_VD_WPS_PROFILE
    kSecurityEditorOk = 2,    // WM_VD_SECURITY_EDITOR
    kAuthStopDiagnostic = 2,  // WM_VD_AUTH_STATUS
    kAuthCloseLog = 3,        // WM_VD_AUTH_STATUS
};

// wParam of the messages that name the page they come from or what they
// open the panel for.
enum MessagePageKey : long {
    // WM_VD_CONNECT_REQUEST: the page whose pending request the hidden window queues.
    CONNECT_FROM_SURVEY = 2,
    CONNECT_FROM_PROFILES = 6,
    CONNECT_FROM_ADVANCE = 7,
    // WM_VD_PROFILE_SAVED: the page shown afterwards.
    SAVED_SHOW_PROFILES = 0,
    SAVED_SHOW_ADVANCE = 1,
    // WM_VD_SHOW_APDETAIL: whose selected entry the detail shows.
    APDETAIL_FROM_WPS = 1,
    APDETAIL_FROM_SURVEY = 2,
    // WM_VD_PROFILE_EDITOR: what the editor is opened for (lParam: the
    // profile list's row for EDITOR_EDIT_ROW).
    EDITOR_FROM_SCAN = 2,
    EDITOR_NEW = 4,
    EDITOR_EDIT_ROW = 5,
};

// WM_VD_PAGE_NOTIFY: wParam, the notification; lParam, its detail.
enum PageNotifyKey : long {
    NOTIFY_SETTINGS_APPLIED = 0,  // the advanced settings changed (lParam NOTIFY_RESCAN or NOTIFY_RECONNECT)
    NOTIFY_RESTART_SCAN_TIMER = 1, // WMM switched: the site survey's scan timer starts again
    NOTIFY_COUNTERS_RESET = 2,    // the statistics were reset: the link status's byte counts too
    NOTIFY_FROM_STATUS = 3,       // with NOTIFY_APPLY_ACTIVE_PROFILE
    NOTIFY_FROM_WPS = 4,          // lParam NOTIFY_WPS_CONNECT, NOTIFY_APPLY_ACTIVE_PROFILE or any other: import
    NOTIFY_FROM_SSO = 5,          // with NOTIFY_APPLY_ACTIVE_PROFILE
    NOTIFY_SURVEY_OPTION = 6,     // with NOTIFY_SHOW_DBM
    NOTIFY_FROM_CCX = 7,          // with NOTIFY_APPLY_ACTIVE_PROFILE (a diagnostic test ended)
};
enum PageNotifyDetail : long {
    NOTIFY_RESCAN = 0,
    NOTIFY_RECONNECT = 1,
    NOTIFY_WPS_CONNECT = 0,
    NOTIFY_WPS_IMPORT = 1,
    NOTIFY_SHOW_DBM = 2,
    NOTIFY_APPLY_ACTIVE_PROFILE = 1201,
};
