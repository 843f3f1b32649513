// Where the main dialog sends each of the pages' and panels' messages: one
// table of (message, wParam, lParam) -> what runs, whose it is, and which
// panel the lower frame shows afterwards. The first row that matches wins,
// so a row for one parameter value stands before the row for any value.
// A message or parameter pair without a row does nothing.
#pragma once

#include <windows.h>

// What runs for a message (the main dialog's handler of that name).
enum RouteAction {
    ROUTE_NOTHING = 0,
    ROUTE_FORWARD_TO_HIDDEN,      // the hidden window queues the connect request
    ROUTE_SHOW_PROFILE_PAGE,      // scroll the profile tab into view, click it, refresh the list
    ROUTE_SHOW_ADVANCE_PAGE,      // click the advanced tab
    ROUTE_CLICK_RESCAN,           // the site-survey page's Rescan button
    ROUTE_ADVANCE_RECONNECT,      // the advanced page applied settings: reconnect
    ROUTE_START_SCAN_TIMER,       // the site-survey page's scan timer
    ROUTE_RESET_LINK_COUNTERS,    // the link-status panel's byte counters
    ROUTE_APPLY_ACTIVE_PROFILE,   // the profile page re-applies the active profile
    ROUTE_WPS_FINISHED,           // a WPS session ended: save or connect its credentials
    ROUTE_SAVE_WPS_PROFILES,      // every received WPS credential becomes a profile
    ROUTE_COPY_SHOW_DBM,          // the signal unit of the site survey to the link status
    ROUTE_APDETAIL_FROM_WPS,      // the detail panel shows the WPS page's selected entry
    ROUTE_APDETAIL_FROM_SURVEY,   // ... the site-survey page's selected entry
    ROUTE_ADDBA_SIDE,             // the add-Block-Ack panel's originator flag
    ROUTE_DELBA_KIND,             // the delete-Block-Ack panel's flags
    ROUTE_EDITOR_FROM_SCAN,       // the profile editor for a new profile from a scan entry
    ROUTE_EDITOR_NEW,             // ... for a new blank profile
    ROUTE_EDITOR_EDIT,            // ... for the profile list row lParam
    ROUTE_HIDDEN_SSID_TYPED,      // the typed SSID to the site survey, then connect or ask for security
    ROUTE_RESET_SURVEY_DRAFT,     // the site-survey page's draft only
    ROUTE_SECURITY_EDITOR_OPEN,   // the security editor prepared from the selected entry
    ROUTE_SECURITY_EDITOR_OK,     // the editor's choices to the site survey, then connect
    ROUTE_PEAP_PROMPT_OPEN,       // the identity prompt gets the current profile's identity
    ROUTE_READ_SSO_STATUS,        // the single sign-on state read again
    ROUTE_STOP_DIAGNOSTIC,        // the CCX page's diagnostic stopped
    ROUTE_CLOSE_AUTH_STATUS,      // back to the link status, only from the authentication log
    ROUTE_AUTH_LOG_CCX_TEXT,      // the CCX page's diagnostic text into the log
    ROUTE_AUTH_STATUS_BEFORE_VISTA, // the log before Vista with the advanced page's box checked
    ROUTE_WPS_PROFILE_OPEN,       // the credential panel gets the WPS page's selected credential
    ROUTE_WPS_PROFILE_OK,         // the edited credential back to the WPS page and stored
};

// Whose state a message concerns.
enum RouteOwner {
    OWNER_MAIN_DIALOG = 0,
    OWNER_HIDDEN_WINDOW,
    OWNER_PROFILE_PAGE,
    OWNER_SITE_SURVEY_PAGE,
    OWNER_ADVANCE_PAGE,
    OWNER_WPS_PAGE,
    OWNER_CCX_PAGE,
    OWNER_LINK_STATUS,
    OWNER_APDETAIL,
    OWNER_ADDBA,
    OWNER_DELBA,
    OWNER_PROFILE_EDITOR,
    OWNER_HIDDEN_SSID,
    OWNER_SECURITY_EDITOR,
    OWNER_PEAP_PROMPT,
    OWNER_AUTH_STATUS,
    OWNER_WPS_PROFILE,
};

// Any value of a parameter.
const long kAnyParam = -0x7fffffffL - 1;
// The panel after the action: the action decides (or nothing changes).
const int kPanelByAction = -1;

struct MainRoute {
    UINT message;
    long wParam;
    long lParam;
    RouteAction action;
    RouteOwner owner;
    int panel;
};

// The whole table and its size.
const MainRoute* MainRouteTable(size_t* count);
// The row for a message and its parameters, or null.
const MainRoute* FindMainRoute(UINT message, WPARAM wParam, LPARAM lParam);
// Whether the main dialog routes this message at all.
bool IsRoutedMessage(UINT message);
