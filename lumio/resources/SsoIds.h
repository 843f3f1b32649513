// The single sign-on page's and the 802.1X page's single sign-on tab's
// templates and controls.
#pragma once

#define IDD_PROFILE_SSO 446

// The single sign-on page (IDD_PAGE_SSO).
#define IDC_SSO_ENABLE 2800
#define IDC_SSO_PERSISTENT 2801
#define IDC_SSO_SOURCE 2802           // three credential-source radios, 2802 .. 2804 (SsoCredentialSource)
#define IDC_SSO_PROFILE_GROUP 2805
#define IDC_SSO_PROFILE_LABEL 2806
#define IDC_SSO_PROFILE 2807
#define IDC_SSO_INFO_GROUP 2808
#define IDC_SSO_NAME_LABEL 2809
#define IDC_SSO_NAME 2810
#define IDC_SSO_SSID_LABEL 2811
#define IDC_SSO_SSID 2812
#define IDC_SSO_METHOD_LABEL 2813
#define IDC_SSO_METHOD 2814
#define IDC_SSO_APPLY 2815
// Each check box's and radio button's label beside it, on the page and on
// the tab: its identifier + 100 (IDC_SSO_ENABLE's is 2900, IDC_PSSO_ENABLE's
// 2920).
#define IDC_SSO_LABEL_OFFSET 100

// The 802.1X page's single sign-on tab (IDD_PROFILE_SSO).
#define IDC_PSSO_ENABLE 2820
#define IDC_PSSO_MACHINE 2821
#define IDC_PSSO_LOGON_TYPE 2822      // the separator over the radios
#define IDC_PSSO_PRE_LOGON 2823
#define IDC_PSSO_POST_LOGON 2824
// The tab's button on the 802.1X page, made at run time.
#define IDC_8021X_TAB_SSO 447
