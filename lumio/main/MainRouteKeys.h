// The parameters of the messages that the pages, the panels and the hidden
// window send the main dialog (LumioMessages.h), by name: the senders and
// the routing table (MainRoutes.cpp) both use these, so a key is written
// once. wParam 0 of a panel's message closes the panel; its lParam then
// says how (OK, cancel or the panel's own ending).
#pragma once

// WM_VD_CONNECT_REQUEST: wParam, the page whose pending request the hidden
// window queues.
enum ConnectSource : long {
    CONNECT_FROM_SURVEY = 2,
    CONNECT_FROM_PROFILES = 6,
    CONNECT_FROM_ADVANCE = 7,
};

// wParam 0 of every panel message.
const long kPanelClose = 0;
// lParam of a close: cancel (or no particular ending).
const long kCloseCancel = 0;

// WM_VD_PROFILE_SAVED: wParam, the page shown afterwards.
enum ProfileSavedKey : long {
    SAVED_SHOW_PROFILES = 0,
    SAVED_SHOW_ADVANCE = 1,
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
};
enum PageNotifyDetail : long {
    NOTIFY_RESCAN = 0,
    NOTIFY_RECONNECT = 1,
    NOTIFY_WPS_CONNECT = 0,
    NOTIFY_WPS_IMPORT = 1,
    NOTIFY_SHOW_DBM = 2,
    NOTIFY_APPLY_ACTIVE_PROFILE = 1201,
};

// WM_VD_SHOW_APDETAIL: wParam, whose selected entry the detail shows.
enum ApDetailKey : long {
    APDETAIL_FROM_WPS = 1,
    APDETAIL_FROM_SURVEY = 2,
};

// WM_VD_SHOW_ADDBA and WM_VD_SHOW_DELBA: wParam kBlockAckOpen; lParam the
// side (add: kBlockAckOriginator or not) or the scope (delete: 1 to 4).
const long kBlockAckOpen = 3;
const long kBlockAckOriginator = 1;

// WM_VD_PROFILE_EDITOR: wParam, what the editor is opened for (lParam: the
// profile list's row for EDITOR_EDIT_ROW).
enum ProfileEditorKey : long {
    EDITOR_FROM_SCAN = 2,
    EDITOR_NEW = 4,
    EDITOR_EDIT_ROW = 5,
};

// WM_VD_HIDDEN_SSID: wParam kHiddenSsidOpen, or kPanelClose with lParam
// kCloseOk (the typed SSID) or kCloseCancel.
const long kHiddenSsidOpen = 2;
const long kCloseOk = 1;

// WM_VD_SECURITY_EDITOR: wParam kSecurityEditorOpen (lParam
// kSecurityResetDraft: only the site survey's draft is reset), or
// kPanelClose with lParam kSecurityEditorOk.
const long kSecurityEditorOpen = 2;
const long kSecurityResetDraft = 1;
const long kSecurityEditorOk = 2;

// WM_VD_PEAP_PROMPT and WM_VD_INVALID_IDPW: wParam kPromptOpen.
const long kPromptOpen = 8;

// WM_VD_AUTH_STATUS: wParam kAuthLogCcxText or kAuthLogBeforeVista opens
// the log; kPanelClose with lParam kAuthStopDiagnostic or kAuthCloseLog.
const long kAuthLogCcxText = 9;
const long kAuthLogBeforeVista = 10;
const long kAuthStopDiagnostic = 2;
const long kAuthCloseLog = 3;

// WM_VD_WPS_PROFILE: wParam kWpsProfileOpen; kPanelClose with lParam kCloseOk.
const long kWpsProfileOpen = 1;
