/*
 * Decides from a status already read whether the link is up, whether it fits the profile, and what
 * the tick should do about it. LinkCheck turns the facts of one tick into tray and rescan
 * decisions and keeps the caller's down counter. ShouldReconnect applies its preconditions first
 * and then uses LinkNeedsReconnect, which relies on CipherMatches. Nothing here calls the driver
 * or keeps state of its own; the counter belongs to the caller.
 */
#include "lumio/linkpoll/LinkPoll.h"

#include <string.h>

#include "nivex/include/ProfileValues.h"

namespace {

bool AllZero(const uint8_t* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (bytes[i])
            return false;
    return true;
}

uint32_t SsidLength(const NDIS_802_11_SSID& ssid)
{
    return ssid.SsidLength < sizeof ssid.Ssid ? ssid.SsidLength : sizeof ssid.Ssid;
}

const uint32_t kRadioHardwareOff = 2;
const int kRescanEveryTicks = 90;

} // namespace

bool LinkIsUp(const VdWlanStatus& s)
{
    return s.State == VdStatus_Connected && s.ExtraInfo != kRadioHardwareOff && !AllZero(s.Bssid, sizeof s.Bssid);
}

bool LinkOnProfileNetwork(const VdProfile* p, const VdWlanStatus& s)
{
    if (!p)
        return true;
    // A profile bound to a BSSID is judged by that alone; its SSID is not compared, even when the
    // BSSID is all zero.
    if (p->FixedBssid)
        return AllZero(p->ProfileBssid, sizeof p->ProfileBssid) || memcmp(p->ProfileBssid, s.Bssid, 6) == 0;
    const uint32_t linkLength = SsidLength(s.Ssid), profileLength = SsidLength(p->SSID);
    if (linkLength == 0 || profileLength == 0)
        return true;
    return linkLength == profileLength && memcmp(p->SSID.Ssid, s.Ssid.Ssid, linkLength) == 0;
}

bool CipherMatches(uint32_t profileCipher, uint32_t linkEncryption)
{
    // A cipher whose key is absent counts as that cipher; no encryption also
    // matches WEP without a key.
    switch (profileCipher) {
    case VD_CIPHER_NONE:
        return linkEncryption == Ndis802_11EncryptionDisabled || linkEncryption == Ndis802_11Encryption1KeyAbsent;
    case VD_CIPHER_TKIP:
        return linkEncryption == Ndis802_11Encryption2Enabled || linkEncryption == Ndis802_11Encryption2KeyAbsent;
    case VD_CIPHER_AES:
        return linkEncryption == Ndis802_11Encryption3Enabled || linkEncryption == Ndis802_11Encryption3KeyAbsent;
    default:
        return linkEncryption == profileCipher;
    }
}

LinkTickOutcome LinkCheck(int* ticks, const LinkTickFacts& f)
{
    LinkTickOutcome out;
    // Zero or a negative number of ticks counts as one, so the counter always moves while the link
    // is down.
    const int count = f.ticks > 0 ? f.ticks : 1;
    // A link on another network still shows its signal, but the counter keeps rising and no rescan
    // is asked.
    if (f.linkUp) {
        *ticks = f.onProfile ? 0 : *ticks + count;
        out.showSignal = true;
        return out;
    }
    out.showLost = true;
    const bool mayRescan = f.os < VD_OS_VISTA && !f.zeroConfig && f.radioOn && !f.mainWindowOpen;
    out.clearPrivate = f.os < VD_OS_VISTA;
    // Steps one at a time so that a double tick cannot jump over a multiple. The count is tested
    // before it is raised: from 89 with two ticks, 89 and 90 are tested, a rescan is asked and 91
    // is left. From 88 the count ends at 90, and the next call asks. A multiple passed while
    // rescans are barred is not made up later.
    for (int i = 0; i < count; ++i, ++*ticks)
        if (mayRescan && *ticks != 0 && *ticks % kRescanEveryTicks == 0)
            out.rescan = true;
    return out;
}

bool LinkNeedsReconnect(const VdProfile& p, const VdWlanStatus& s)
{
    if (s.State == VdStatus_Disconnected || AllZero(s.Bssid, sizeof s.Bssid))
        return true;
    const uint32_t profileLength = SsidLength(p.SSID), linkLength = SsidLength(s.Ssid);
    // A profile without a usable SSID skips the name check. Otherwise padding zeros do not matter:
    // "cafe" stored with length 5 equals a link's "cafe" with length 4, whereas
    // LinkOnProfileNetwork compares the full lengths.
    if (profileLength != 0 && p.SSID.Ssid[0] != 0) {
        // Both texts up to their first zero, within their lengths.
        const size_t a = strnlen(reinterpret_cast<const char*>(p.SSID.Ssid), profileLength);
        const size_t b = strnlen(reinterpret_cast<const char*>(s.Ssid.Ssid), linkLength);
        if (a != b || memcmp(p.SSID.Ssid, s.Ssid.Ssid, a) != 0)
            return true;
    }
    if (s.AuthMode != p.AuthMode)
        return true;
    return !CipherMatches(p.CipherMode, s.EncryptionStatus);
}

bool ShouldReconnect(const ReconnectFacts& f, const VdProfile* p, const VdWlanStatus& s)
{
    // A tick count of 0 means no off-network or down tick has been counted since the last reset,
    // so there is nothing to repair. The null test here must stay ahead of the dereference below.
    if (f.os >= VD_OS_VISTA || !f.retryTimer || f.ieee80211h || f.networkType == VD_NETWORK_ADHOC || f.linkTicks == 0 ||
        f.zeroConfig || !p || !f.radioOn)
        return false;
    if (!f.wpaCapable || !LinkNeedsReconnect(*p, s))
        return false;
    return f.autoReconnect && !(f.profilePage && f.activeLoaded);
}
