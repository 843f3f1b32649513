// The panels of the main dialog's lower frame, by the code that
// IMainDialogLink::ShowPanel takes: a new panel takes a code here and a row
// in MainPanels.cpp.
#pragma once

enum LumioPanel {
    PANEL_LINKSTATUS = 0,
    PANEL_APDETAIL = 1,
    PANEL_ADDBA = 2,
    PANEL_DELBA = 3,
    PANEL_PROFILE_EDITOR = 4,
    PANEL_HIDDEN_SSID = 5,
    PANEL_SECURITY_EDITOR = 6,
    PANEL_PEAP_PROMPT = 7,
    PANEL_AUTH_STATUS = 8,
    PANEL_WPS_PROFILE = 9,
    PANEL_INVALID_IDPW = 10,
    PANEL_EXTAP_MACTABLE = 11,
    PANEL_COUNT = 12
};

// The panel ShowPanel really shows for a code: any code outside 1..11 is
// the link-status panel.
inline int EffectivePanel(int code)
{
    return code >= 1 && code < PANEL_COUNT ? code : PANEL_LINKSTATUS;
}
