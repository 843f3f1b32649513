// Dialog templates and controls of the main dialog's pages, panels and
// editor tabs.
#pragma once

#include "lumio/resources/StatusIds.h"

// Pages (upper frame).
#define IDD_PAGE_SITESURVEY 113
#define IDD_PAGE_PROFILE 114
#define IDD_PAGE_STATISTICS 115
#define IDD_PAGE_WMM 117
#define IDD_PAGE_80211N 118
#define IDD_PAGE_WPS 119
#define IDD_PAGE_ABOUT 120
#define IDD_PAGE_ADVANCE 123
#define IDD_PAGE_EXTAP 261
#define IDD_PAGE_SSO 435
#define IDD_PAGE_CCX 437

// Panels (lower frame).
#define IDD_PANEL_LINKSTATUS 122
#define IDD_PANEL_APDETAIL 156
#define IDD_PANEL_ADDBA 175
#define IDD_PANEL_DELBA 177
#define IDD_PANEL_PROFILE_EDITOR 179
#define IDD_PANEL_SECURITY_EDITOR 426
#define IDD_PANEL_AUTH_STATUS 432
#define IDD_PANEL_WPS_PROFILE 433
#define IDD_PANEL_PEAP_PROMPT 434
#define IDD_PANEL_EXTAP_MACTABLE 263

// Tabs of the editors.
#define IDD_TAB_SYSCONFIG 180
#define IDD_TAB_AUTHENCRY 185
#define IDD_TAB_8021X 189

// Controls.
#define IDC_PAGE_TITLE 1020           // every page's and panel's heading
#define IDC_PAGE_LIST 1021            // a page's list
#define IDC_PAGE_LIST2 1022           // a page's second list
#define IDC_SURVEY_RESCAN 1024
#define IDC_SURVEY_ADD_PROFILE 1025
#define IDC_SURVEY_CONNECT 1026
#define IDC_SURVEY_SORT_LABEL 1043
#define IDC_SURVEY_SORT_SSID 1044     // the three sort radios, 1044 .. 1046
#define IDC_SURVEY_SORT_CHANNEL 1045
#define IDC_SURVEY_SORT_SIGNAL 1046
#define IDC_PAGE_TEXT 1040            // a panel's text
#define IDC_PAGE_EDIT 1041
#define IDC_PAGE_EDIT2 1042
#define IDC_WPS_PBC 1050
#define IDC_WPS_PIN 1051
#define IDC_ADVANCE_AUTH_LOG 1260
#define IDC_EXTAP_BSSID_LABEL 1270   // the station table's BSSID label

// The profile list page.
#define IDC_PROF_ADD 1600
#define IDC_PROF_EDIT 1601
#define IDC_PROF_DELETE 1602
#define IDC_PROF_ACTIVATE 1603
#define IDC_PROF_IMPORT 1604
#define IDC_PROF_EXPORT 1605
#define IDC_PROF_LABEL 1610           // eleven detail labels, 1610 .. 1620
#define IDC_PROF_VALUE 1630           // their values, 1630 .. 1640

// The profile editor's system-configuration tab.
#define IDC_SYS_NAME 1650
#define IDC_SYS_SSID 1651
#define IDC_SYS_NETTYPE 1652
#define IDC_SYS_CHANNEL 1653
#define IDC_SYS_USE_RTS 1654
#define IDC_SYS_RTS 1655
#define IDC_SYS_USE_FRAG 1656
#define IDC_SYS_FRAG 1657
#define IDC_SYS_CAM 1658             // the power-save radios: constantly awake
#define IDC_SYS_PSM 1659             // and power saving
#define IDC_SYS_LABEL 1660            // labels 1660 .. 1667
#define IDC_SYS_TXPOWER 1641          // the transmit-power menu button
#define IDC_SYS_PREAMBLE 1642         // the preamble menu button
#define IDC_SYS_RTS_SLIDER 1643
#define IDC_SYS_FRAG_SLIDER 1644
#define IDC_SYS_TXPOWER_LABEL 1645
#define IDC_SYS_PREAMBLE_LABEL 1646
#define IDC_SYS_DIAGNOSTIC 1647
// The tab's menus (a menu button drops one; WM_VD_SYS_MENU comes first,
// with the menu, so the tab can caption and grey its items) and their items.
#define IDM_SYS_NETTYPE 280
#define IDM_SYS_TXPOWER 281
#define IDM_SYS_PREAMBLE 282
#define WM_VD_SYS_MENU 1133
#define ID_SYS_ADHOC 33100
#define ID_SYS_INFRA 33101
#define ID_SYS_TXPOWER 33110          // the seven transmit powers, 33110 .. 33116
#define ID_SYS_PREAMBLE_AUTO 33120
#define ID_SYS_PREAMBLE_LONG 33121

// The authentication and encryption tab.
#define IDC_AUTH_AUTH 1670            // the authentication menu button
#define IDC_AUTH_ENCRY 1671           // the encryption menu button
#define IDC_AUTH_8021X 1672
#define IDC_AUTH_PSK 1673
#define IDC_AUTH_KEY_RADIO 1674       // four default-key radios, 1674 .. 1677
#define IDC_AUTH_KEY_FORMAT 1678      // four format lists, 1678 .. 1681
#define IDC_AUTH_KEY 1682             // four key edits, 1682 .. 1685
#define IDC_AUTH_LABEL 1686           // labels 1686 .. 1689
#define IDC_AUTH_SHOWKEYS 1691        // the show-password box
#define IDC_AUTH_PSK_FORMAT 1692      // the pre-shared key's format button (WAPI-PSK)
#define IDC_AUTH_8021X_LABEL 1693     // the 802.1X box's label
// The authentication and encryption menus, one resource for each set of
// items a tab may offer (WM_VD_AUTH_MODE_MENU or WM_VD_ENCRYPTION_MENU
// first, with the menu and the button), and their items, one per choice.
#define IDM_AUTH_MODE_VISTA_WAPI 300
#define IDM_AUTH_MODE_VISTA 301
#define IDM_AUTH_MODE_XP_WAPI 302
#define IDM_AUTH_MODE_XP 303
#define IDM_ENCRYPTION_MFP_WAPI 304
#define IDM_ENCRYPTION_MFP 305
#define IDM_ENCRYPTION_WAPI 306
#define IDM_ENCRYPTION_PLAIN 307
#define WM_VD_AUTH_MODE_MENU (WM_USER + 100)
#define WM_VD_ENCRYPTION_MENU (WM_USER + 101)
#define ID_AUTH_MODE 33150            // authentication choices 0 .. 11, 33150 .. 33161
#define ID_ENCRYPTION 33170           // encryption choices 0 .. 6, 33170 .. 33176
// The key-format menus (WM_VD_AUTH_FORMAT_MENU first, with the menu and the
// button) and their two items, for the button that opened the menu.
#define IDM_AUTH_KEY_FORMAT 283
#define IDM_AUTH_PSK_FORMAT 284
#define WM_VD_AUTH_FORMAT_MENU (WM_USER + 102)
#define ID_AUTH_FORMAT_HEX 33130
#define ID_AUTH_FORMAT_ASCII 33131

// The profile editor's tab buttons, 1700 .. 1703.
#define IDC_EDITOR_TAB 1700
