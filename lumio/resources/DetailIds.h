// The access-point detail panel and its four tabs.
#pragma once

#define IDD_DETAIL_GENERAL 158
#define IDD_DETAIL_WPS 161
#define IDD_DETAIL_CCX 163
#define IDD_DETAIL_80211N 173

#define IDC_DETAIL_TAB 1900      // the four tab buttons, 1900 .. 1903
#define IDC_DETAIL_AREA 1904     // where the tabs sit
#define IDC_DETAIL_LABEL 1910    // a tab's labels, 1910 .. 1919
#define IDC_DETAIL_VALUE 1920    // their values, 1920 .. 1929
#define IDC_DETAIL_SIGNAL 1930   // the General tab's signal bar
#define IDC_DETAIL_SIGNAL_TEXT 1931
