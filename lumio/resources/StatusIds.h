// Templates and controls of the link status panel, the statistics page and
// its tabs, the authentication log panel and the diagnostics dialog.
#pragma once

#define IDD_STAT_TAB_RX 116
#define IDD_STAT_TAB_TX 126
#define IDD_DIAGNOSTIC 439

// The link status panel: a label and a value per row (CLinkStatusDlg::Row),
// the HT rows, the group separators, the bars and the two graphs.
#define IDC_LINK_LABEL_FIRST 1300
#define IDC_LINK_VALUE_FIRST 1330
#define IDC_LINK_HT_LABEL_FIRST 1360
#define IDC_LINK_HT_VALUE_FIRST 1370
#define IDC_LINK_SEP_TRANSMIT 1380
#define IDC_LINK_SEP_RECEIVE 1381
#define IDC_LINK_SEP_HT 1382
#define IDC_LINK_BAR_QUALITY 1385
#define IDC_LINK_BAR_SIGNAL1 1386
#define IDC_LINK_BAR_SIGNAL2 1387
#define IDC_LINK_BAR_SIGNAL3 1388
#define IDC_LINK_BAR_SPARE 1389
#define IDC_LINK_GRAPH_TX 1390
#define IDC_LINK_GRAPH_RX 1391

// The statistics page and its tabs: label, "=" and value per row.
#define IDC_STAT_TX_TAB 1065
#define IDC_STAT_RX_TAB 1066
#define IDC_STAT_HOST 1067
#define IDC_STAT_RESET 1068
#define IDC_STAT_LABEL_FIRST 1400
#define IDC_STAT_EQUALS_FIRST 1410
#define IDC_STAT_VALUE_FIRST 1420

// The authentication log panel.
#define IDC_AUTH_CARD 1430
#define IDC_AUTH_PROFILE 1431
#define IDC_AUTH_LIST 1432

// The diagnostics dialog.
#define IDC_DIAG_TITLE 1440
#define IDC_DIAG_LIST 1441
#define IDC_DIAG_NETWORK 1442
#define IDC_DIAG_CLEAR 1443
#define IDC_DIAG_CLOSE 1444
#define IDC_DIAG_LOCAL 1445
