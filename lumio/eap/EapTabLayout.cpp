/*
 * Works out the whole tab arrangement from the context alone, starting from the defaults in
 * EapTabLayout. Slots for the EAP-FAST enhancement are set first, then the tabs common to all
 * versions, then those that depend on Vista. Slots of tabs that are not shown may coincide, so a
 * slot means something only together with its shown flag.
 */
#include "lumio/eap/EapTabLayout.h"

#include "lumio/eap/EapChoices.h"
#include "nivex/include/ProfileValues.h"

EapTabLayout LayOutEapTabs(const EapTabContext& c)
{
    EapTabLayout l;
    const bool fastTls = c.fastTunnel == EAP_TUNNEL_TLS || c.tunnel == EAP_TUNNEL_TLS;
    // With a TLS tunnel the certificate tabs keep slots 2 and 3 and EAP-FAST goes behind them to
    // 4. Without one EAP-FAST moves up to 2, as the certificate tabs are then hidden.
    if (c.enhancement) {
        l.slot[EAPTAB_FAST] = 4;
        if (c.method == VD_EAP_FAST && !fastTls) {
            l.slot[EAPTAB_FAST] = 2;
            l.slot[EAPTAB_CLIENT_CERT] = 3;
            l.slot[EAPTAB_SERVER_CERT] = 4;
        }
    }
    bool* shown = l.shown;
    shown[EAPTAB_IDENTITY] = true;
    l.front = EAPTAB_IDENTITY;
    // PEAP, TLS and TTLS show both certificate tabs on every version.
    if (c.method == VD_EAP_PEAP || c.method == VD_EAP_TLS || c.method == VD_EAP_TTLS)
        shown[EAPTAB_CLIENT_CERT] = shown[EAPTAB_SERVER_CERT] = true;
    if (!c.vista) {
        if (c.method == VD_EAP_FAST) {
            shown[EAPTAB_FAST] = true;
            shown[EAPTAB_CLIENT_CERT] = shown[EAPTAB_SERVER_CERT] = c.enhancement && fastTls;
            l.clientCertOff = c.enhancement && !fastTls;
        }
        return l;
    }
    l.slot[EAPTAB_SSO] = 4;
    shown[EAPTAB_SSO] = true;
    switch (c.method) {
    case VD_EAP_MD5:
        shown[EAPTAB_SERVER_CERT] = true;
        break;
    case VD_EAP_LEAP:
        l.leapPasswordModes = true;
        // Only the identity tab is shown beside it, so single sign-on closes up to slot 2.
        l.slot[EAPTAB_SSO] = 2;
        break;
    case VD_EAP_FAST:
        // The EapHost configuration started after saving holds these settings.
        shown[EAPTAB_IDENTITY] = false;
        l.sessionResumption = false;
        if (!c.profileEditor) {
            shown[EAPTAB_SSO] = false;
            // No tab at all is left to show, so none can come to the front.
            l.front = -1;
        } else {
            l.slot[EAPTAB_SSO] = 1;
            l.front = EAPTAB_SSO;
        }
        break;
    default:
        break;
    }
    return l;
}
