/*
 * Holds connect requests and decides which waits, which is replaced and when the next may run.
 * FromRequest copies a caller's data into an entry and Add merges it with those waiting; the
 * runner then asks ShouldRunNow, takes the entry with Head and ends it with PopHead. These steps
 * share m_running: while it is set, entry 0 is in use, and Add and Clear leave it alone.
 */
#include "lumio/queue/ActionQueue.h"

#include <string.h>

#include <windows.h>

#include "nivex/include/ProfileValues.h"

namespace {
// VdProfile.TunnelProtocol and ProvisioningTunnel: a generic token card.
} // namespace

ConnectAction& ConnectAction::operator=(ConnectAction&& other)
{
    if (this != &other) {
        // The wipe must come first, because moving into the two pointers below frees the old
        // records with their secrets still in them.
        Wipe();
        type = other.type;
        profile = std::move(other.profile);
        ssid = other.ssid;
        memcpy(bssid, other.bssid, sizeof bssid);
        wps = std::move(other.wps);
    }
    return *this;
}

ConnectAction::~ConnectAction()
{
    Wipe();
}

void ConnectAction::Wipe()
{
    // A plain memset just before the memory is freed could be optimised away. A record that was
    // moved out leaves a null pointer here and is skipped.
    if (profile)
        SecureZeroMemory(profile.get(), sizeof(VdProfile));
    if (wps)
        SecureZeroMemory(wps.get(), sizeof(VdWpsCredential));
}

ConnectAction ConnectAction::Profile(const VdProfile& p)
{
    ConnectAction a;
    a.type = ACTION_PROFILE;
    a.profile.reset(new VdProfile(p));
    return a;
}

ConnectAction ConnectAction::Ssid(const NDIS_802_11_SSID& s)
{
    ConnectAction a;
    a.type = ACTION_SSID;
    a.ssid = s;
    // The copy's length is capped so that later reads by length stay inside the array.
    if (a.ssid.SsidLength > sizeof a.ssid.Ssid)
        a.ssid.SsidLength = sizeof a.ssid.Ssid;
    return a;
}

ConnectAction ConnectAction::Bssid(const uint8_t b[6])
{
    ConnectAction a;
    a.type = ACTION_BSSID;
    memcpy(a.bssid, b, sizeof a.bssid);
    return a;
}

ConnectAction ConnectAction::Wps(const VdWpsCredential& c)
{
    ConnectAction a;
    a.type = ACTION_WPS;
    a.wps.reset(new VdWpsCredential(c));
    return a;
}

bool ConnectAction::FromRequest(int type, const void* data, ConnectAction* out)
{
    *out = ConnectAction();
    // Tested before the null check because a rescan carries no data.
    if (type == ACTION_RESCAN)
        return true;
    if (!data)
        return false;
    // The type alone picks the cast, so `data` must point to that type's record, or to six bytes
    // for a BSSID.
    switch (type) {
    case ACTION_PROFILE:
        *out = Profile(*static_cast<const VdProfile*>(data));
        return true;
    case ACTION_SSID:
        *out = Ssid(*static_cast<const NDIS_802_11_SSID*>(data));
        return true;
    case ACTION_BSSID:
        *out = Bssid(static_cast<const uint8_t*>(data));
        return true;
    case ACTION_WPS:
        *out = Wps(*static_cast<const VdWpsCredential*>(data));
        return true;
    default:
        return false;
    }
}

bool NeedsOneTimePassword(const VdProfile& p)
{
    // The outer method is not looked at here, whereas PromptsForOneTimePassword depends on it.
    return p.PasswordMode == VD_PASSWORD_TOKEN && p.TunnelProtocol == VD_TUNNEL_GTC;
}

bool PromptsForOneTimePassword(const VdProfile& p)
{
    if (p.PasswordMode != VD_PASSWORD_TOKEN)
        return false;
    if (p.AuthenProtocol == VD_EAP_PEAP)
        return p.TunnelProtocol == VD_TUNNEL_GTC;
    if (p.AuthenProtocol == VD_EAP_FAST)
        return p.TunnelProtocol == VD_TUNNEL_GTC || p.ProvisioningTunnel == VD_TUNNEL_GTC;
    return false;
}

bool AuthenticatesWith8021X(const VdProfile& p)
{
    return p.Use8021X == 1 || p.AuthMode == VD_AUTH_WPA || p.AuthMode == VD_AUTH_WPA2;
}

void ActionQueue::Add(ConnectAction action)
{
    const bool isConnect = action.type == ACTION_PROFILE || action.type == ACTION_WPS;
    const size_t first = m_running ? 1 : 0;
    bool replaced = false;
    // Walks from newest to oldest, so an erase does not shift the indexes still to be visited and
    // the first match is the newest. With profile A, a rescan and WPS B waiting, a new profile C
    // takes B's place and A is erased, leaving the rescan, then C.
    for (size_t i = m_entries.size(); i-- > first;) {
        const int older = m_entries[i]->type;
        if (action.type == ACTION_RESCAN && older == ACTION_RESCAN) {
            m_entries.erase(m_entries.begin() + static_cast<ptrdiff_t>(i));
        } else if (isConnect && (older == ACTION_PROFILE || older == ACTION_WPS)) {
            if (!replaced) {
                *m_entries[i] = std::move(action);
                replaced = true;
            } else {
                m_entries.erase(m_entries.begin() + static_cast<ptrdiff_t>(i));
            }
        }
    }
    if (!replaced)
        m_entries.push_back(std::unique_ptr<ConnectAction>(new ConnectAction(std::move(action))));
}

bool ActionQueue::ShouldRunNow(const VdProfile* current, bool promptVisible) const
{
    if (m_entries.empty() || m_running || promptVisible)
        return false;
    if (m_entries.size() >= 2) {
        if (m_entries[0]->type == ACTION_RESCAN)
            return false;
        // With no current profile (null) the request does not wait for the rescan.
        if (m_entries[0]->type == ACTION_PROFILE && m_entries[1]->type == ACTION_RESCAN && current &&
            NeedsOneTimePassword(*current))
            return false;
    }
    return true;
}

ConnectAction& ActionQueue::Head()
{
    // The queue must not be empty here, since front() on an empty deque is undefined.
    m_running = true;
    return *m_entries.front();
}

void ActionQueue::PopHead()
{
    if (!m_entries.empty())
        m_entries.pop_front();
    m_running = false;
}

void ActionQueue::Clear()
{
    m_entries.erase(m_entries.begin() + (m_running && !m_entries.empty() ? 1 : 0), m_entries.end());
}

bool SameProfile(const VdProfile& a, const VdProfile& b)
{
    // The name comparison is bounded by the array, so a name that fills it needs no terminator.
    if (strncmp(a.ProfileName, b.ProfileName, sizeof a.ProfileName) != 0 || a.FixedBssid != b.FixedBssid)
        return false;
    if (a.FixedBssid == 1)
        return memcmp(a.ProfileBssid, b.ProfileBssid, sizeof a.ProfileBssid) == 0;
    const ULONG length = a.SSID.SsidLength;
    // The length is matched and bounded before memcmp, so two records with the same oversized
    // length count as different instead of being read past the array.
    return length == b.SSID.SsidLength && length <= sizeof a.SSID.Ssid && memcmp(a.SSID.Ssid, b.SSID.Ssid, length) == 0;
}
