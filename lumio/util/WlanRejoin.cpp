/*
 * Rejoins the current network from a link status: the profile name is checked before the link is
 * dropped, and the status's NDIS codes are converted for the connect call.
 */
#include "lumio/util/WlanRejoin.h"

#include <string.h>

#include "lumio/binding/WlanApiDll.h"

bool RejoinProfileName(const VdWlanStatus& status, wchar_t (&name)[REJOIN_PROFILE_CHARS])
{
    static_assert(sizeof status.ProfileName == sizeof name, "the status holds 34 wide characters");
    memcpy(name, status.ProfileName, sizeof name);
    // A name filling all 34 characters loses its last one to the terminator.
    name[REJOIN_PROFILE_CHARS - 1] = L'\0';
    return name[0] != L'\0';
}

bool RejoinWithSameProfile(const VdWlanStatus& status)
{
    wchar_t name[REJOIN_PROFILE_CHARS];
    if (!RejoinProfileName(status, name))
        return false;
    CWlanApiDll& api = g_WlanApi;
    api.NIVR_WlanDisconnect();
    int bssType = 0;
    int auth = 0;
    int cipher = 0;
    api.NIVR_WlanConvertNdis2Dot11NetworkType(static_cast<int>(status.InfrastructureMode), &bssType);
    api.NIVR_WlanConvertNdis2Dot11AuthType(static_cast<int>(status.AuthMode), &auth);
    api.NIVR_WlanConvertNdis2Dot11EncryptType(static_cast<int>(status.EncryptionStatus), &cipher);
    api.NIVR_WlanConnect(name, bssType, status.Ssid, static_cast<int>(status.ConnectionMode), auth, cipher);
    // True means the requests were issued; their results are not consulted.
    return true;
}
