// The queue of connect requests the hidden window runs one at a time: a
// rescan, a profile, an SSID, a BSSID or a WPS credential. Every entry holds
// its own copy of its data (wiped when the entry goes, since profiles and
// credentials carry secrets), so a requester's page may change or vanish
// while its request waits. The entry being run stays where it is until it
// ends: a prompt it shows pumps messages, and requests that arrive
// meanwhile wait behind it, never replacing it.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <deque>
#include <memory>

#include "nivex/include/NivexTypes.h"

enum ActionType {
    ACTION_RESCAN = 0,
    ACTION_PROFILE = 1,
    ACTION_SSID = 2,
    ACTION_BSSID = 3,
    ACTION_WPS = 4,
};

// A request as a page hands it over: a type and a pointer to its data
// (null for a rescan). Only the request's own bytes are read, once, when
// it is queued.
struct _ACTION_DATA {
    int nType;
    void* pData;
};

struct ConnectAction {
    int type = ACTION_RESCAN;
    std::unique_ptr<VdProfile> profile;     // ACTION_PROFILE
    NDIS_802_11_SSID ssid = {};             // ACTION_SSID
    uint8_t bssid[6] = {};                  // ACTION_BSSID
    std::unique_ptr<VdWpsCredential> wps;   // ACTION_WPS

    ConnectAction() = default;
    ConnectAction(ConnectAction&&) = default;
    ConnectAction& operator=(ConnectAction&& other);
    ~ConnectAction();

    // A copy of the request's data; false (and a rescan) for an unknown type
    // or a missing record.
    static bool FromRequest(int type, const void* data, ConnectAction* out);
    static ConnectAction Rescan() { return ConnectAction(); }
    static ConnectAction Profile(const VdProfile& profile);
    static ConnectAction Ssid(const NDIS_802_11_SSID& ssid);
    static ConnectAction Bssid(const uint8_t bssid[6]);
    static ConnectAction Wps(const VdWpsCredential& credential);

private:
    void Wipe();
};

class ActionQueue {
public:
    // Adds a request: a rescan replaces every older waiting rescan and goes
    // to the end; a profile or WPS request takes the place of the newest
    // older waiting profile or WPS request, and every further older one
    // goes; otherwise the request is appended. The running entry is never
    // replaced or erased.
    void Add(ConnectAction action);

    // Whether the queue should run now: not when empty; not while an entry
    // runs; not when the head is a rescan with more behind it; not when a
    // profile request at the head waits for a rescan behind it and the
    // current profile asks for a one-time password; not while the identity
    // prompt is visible.
    bool ShouldRunNow(const VdProfile* current, bool promptVisible) const;

    bool Empty() const { return m_entries.empty(); }
    size_t Size() const { return m_entries.size(); }
    // The head, which becomes the running entry until PopHead. The
    // reference stays valid while other requests come and go.
    ConnectAction& Head();
    bool Running() const { return m_running; }
    const ConnectAction& At(size_t index) const { return *m_entries[index]; }
    // Ends the running entry (or drops a waiting head).
    void PopHead();
    // Drops every waiting entry; a running one ends through PopHead.
    void Clear();

private:
    // Each entry lives apart, so a reference to the running one survives
    // the queue's own changes.
    std::deque<std::unique_ptr<ConnectAction>> m_entries;
    bool m_running = false;
};

// Whether a queued profile request waits behind a rescan: its tunnel is a
// token card (GTC) and no password is stored.
bool NeedsOneTimePassword(const VdProfile& profile);
// Whether running a profile asks the user for a one-time password first:
// PEAP with a GTC tunnel, or EAP-FAST with a GTC tunnel or provisioning
// tunnel, without a stored password.
bool PromptsForOneTimePassword(const VdProfile& profile);
// Whether connecting with the profile goes through 802.1X authentication:
// 802.1X on, or WPA or WPA2 with a server.
bool AuthenticatesWith8021X(const VdProfile& profile);
// Whether two records are the same profile: the same name and the same
// network (SSID, or BSSID for one joined by BSSID).
bool SameProfile(const VdProfile& a, const VdProfile& b);
