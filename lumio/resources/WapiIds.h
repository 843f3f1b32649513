// The WAPI tab's and its certificate sub-tabs' templates and controls.
#pragma once

#define IDD_TAB_WAPI 190
#define IDD_WAPI_USER_CERT 421
#define IDD_WAPI_AS_CERT 194

// The WAPI tab (IDD_TAB_WAPI): the sub-tabs' host area, the frame they are
// shown in and the two tab buttons' placeholders.
#define IDC_WAPI_AREA 2200
#define IDC_WAPI_FRAME 2201
#define IDC_WAPI_SLOT_USER 2202
#define IDC_WAPI_SLOT_AS 2203
// The tab buttons, made at run time.
#define IDC_WAPI_TAB_USER 2204
#define IDC_WAPI_TAB_AS 2205

// Both certificate sub-tabs.
#define IDC_WAPI_PATH_LABEL 2210
#define IDC_WAPI_PATH 2211
#define IDC_WAPI_BROWSE 2212
#define IDC_WAPI_ISSUED_TO_LABEL 2213
#define IDC_WAPI_ISSUED_BY_LABEL 2214
#define IDC_WAPI_EXPIRY_LABEL 2215
#define IDC_WAPI_ISSUED_TO 2216
#define IDC_WAPI_ISSUED_BY 2217
#define IDC_WAPI_EXPIRY 2218
