// The user-interface settings of Lumio.ini and the rules that read them.
#pragma once

#include <string>

// Page codes of the main dialog's tab buttons, in the default order.
enum LumioPage {
    PAGE_PROFILE = 0, PAGE_SITESURVEY, PAGE_ADVANCE, PAGE_STATISTICS, PAGE_WMM, PAGE_WPS, PAGE_SSO, PAGE_CCX,
    PAGE_80211N, PAGE_RADIO, PAGE_ABOUT, PAGE_HELP, PAGE_EXTAP, PAGE_COUNT
};

struct UiConfig {
    int m_bShowCountryRegion = 0;
    int m_bSupportWAPI = 1;
    int m_bShowPassword = 0;
    int m_bEAPFastEnhancement = 0;
    int m_bTxRate = 0;
    int m_bBgProtection = 0;
    int m_bHTSetting = 0;
    int m_bSupportPhyModeInWps = 0;
    int m_bActiveProfileIcon = 1;
    int m_bRTSSuccessCount = 0;
    int m_bRTSFailureCount = 0;
    int m_bProhibitWEPonHT = 0;
    int m_bProhibitTKIPonHT = 0;
    int m_bSelect11nDialog = 0;
    int m_nButtonCount = 0;
    int m_nButtonOrder[PAGE_COUNT] = {};
    int m_nRetryConnectTimer = 60;
};

// Reads one value (as Lumio.ini holds it) by section and key.
typedef std::string (*UiConfigReader)(const char* section, const char* key, const char* def, void* context);

// Fills the settings from the reader. allowExtAp: whether the extended
// access-point page may appear in the button order (Windows 7 or later and
// an administrator).
UiConfig ReadUiConfig(UiConfigReader read, void* context, bool allowExtAp);

// "Button Sequence": comma-separated page codes; empty gives every page in
// order. Returns the count (at most PAGE_COUNT).
int ParseButtonSequence(const std::string& text, bool allowExtAp, int order[PAGE_COUNT]);
// "RetryConnectTimer" in seconds: a value below 1 (or no number) gives 60.
int ParseRetryConnectTimer(const std::string& text);
