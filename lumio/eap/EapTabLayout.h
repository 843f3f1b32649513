// Which credential tabs the 802.1X page shows for a method, in which of
// its five button slots, and which tab comes to the front.
#pragma once

#include "lumio/eap/EapChoices.h"

enum EapTab { EAPTAB_IDENTITY = 0, EAPTAB_FAST, EAPTAB_CLIENT_CERT, EAPTAB_SERVER_CERT, EAPTAB_SSO, EAPTAB_COUNT };

struct EapTabContext {
    bool vista = false;          // Windows Vista or later
    int method = 0;              // VdEapMethod
    int tunnel = EAP_TUNNEL_MSCHAPV2;  // the page's PEAP inner method (EapTunnel)
    int fastTunnel = EAP_TUNNEL_MSCHAPV2;  // the EAP-FAST tab's provisioning tunnel (EapTunnel)
    bool enhancement = false;    // Lumio.ini [Advance] EAPFastEnhancement
    bool profileEditor = true;   // false in the security editor
};

struct EapTabLayout {
    bool shown[EAPTAB_COUNT] = {};
    int slot[EAPTAB_COUNT] = {1, 2, 2, 3, 4};  // 1..5
    int front = -1;                  // the tab brought to the front, or -1
    bool sessionResumption = true;   // the session-resumption check and its label
    bool leapPasswordModes = false;  // LEAP from Vista on: the identity tab's password-mode choices shown
    bool clientCertOff = false;      // the client-certificate tab's use flag is cleared
};

EapTabLayout LayOutEapTabs(const EapTabContext& context);
