// Controls of the WPS page and of its credential panel.
#pragma once

// The WPS page (its two lists are IDC_PAGE_LIST and IDC_PAGE_LIST2, its
// start buttons IDC_WPS_PBC and IDC_WPS_PIN).
#define IDC_WPS_AP_LABEL 2400        // the access-point list's heading
#define IDC_WPS_RESCAN 2401
#define IDC_WPS_INFO 2402
#define IDC_WPS_PROFILE_LABEL 2403   // the credential list's heading
#define IDC_WPS_DETAIL 2404
#define IDC_WPS_CONNECT 2405
#define IDC_WPS_ROTATE 2406
#define IDC_WPS_DISCONNECT 2407
#define IDC_WPS_IMPORT 2408
#define IDC_WPS_DELETE 2409
#define IDC_WPS_ROLE_LABEL 2410
#define IDC_WPS_ROLE 2411
#define IDC_WPS_PIN_LABEL 2412
#define IDC_WPS_PIN_EDIT 2413
#define IDC_WPS_RENEW 2414
#define IDC_WPS_PHY_LABEL 2415
#define IDC_WPS_PHY 2416
#define IDC_WPS_ASSOCIATE_IE 2417
#define IDC_WPS_PROBE_IE 2418
#define IDC_WPS_AUTO_SELECT 2419
#define IDC_WPS_STATUS 2420
#define IDC_WPS_PROGRESS 2421

// The credential panel: labels, the SSID edit and BSSID, the four
// selectors and the statics that show the same values as text, the key
// edit and its two check boxes.
#define IDC_WPSP_LABEL 2430          // nine labels, 2430 .. 2438
#define IDC_WPSP_SSID 2440
#define IDC_WPSP_BSSID 2441
#define IDC_WPSP_AUTH 2442
#define IDC_WPSP_ENCRY 2443
#define IDC_WPSP_KEYLEN 2444
#define IDC_WPSP_KEYINDEX 2445
#define IDC_WPSP_AUTH_TEXT 2446
#define IDC_WPSP_ENCRY_TEXT 2447
#define IDC_WPSP_KEYLEN_TEXT 2448
#define IDC_WPSP_KEYINDEX_TEXT 2449
#define IDC_WPSP_KEY 2450
#define IDC_WPSP_SHOW 2451
#define IDC_WPSP_ASCII 2452
