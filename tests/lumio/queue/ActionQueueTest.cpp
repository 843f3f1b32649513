// The connect-request queue: what replaces what, when it runs, and that
// every entry keeps its own copy.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "lumio/queue/ActionQueue.h"
#include "nivex/include/ProfileValues.h"

namespace {

// Fills only the SSID; the profile name and all other fields stay zero. The text must fit the Ssid
// field, as nothing here cuts it.
VdProfile NamedProfile(const char* ssid)
{
    VdProfile p = {};
    p.SSID.SsidLength = static_cast<ULONG>(strlen(ssid));
    memcpy(p.SSID.Ssid, ssid, strlen(ssid));
    return p;
}

// Builds a minimal entry of the wanted type for tests that compare only the order of types.
// ACTION_RESCAN has no case of its own and comes out of the default branch.
ConnectAction Of(int type)
{
    switch (type) {
    case ACTION_PROFILE:
        return ConnectAction::Profile(NamedProfile("p"));
    case ACTION_SSID: {
        NDIS_802_11_SSID s = {};
        return ConnectAction::Ssid(s);
    }
    case ACTION_BSSID: {
        const uint8_t b[6] = {1, 2, 3, 4, 5, 6};
        return ConnectAction::Bssid(b);
    }
    case ACTION_WPS:
        return ConnectAction::Wps(VdWpsCredential());
    default:
        return ConnectAction::Rescan();
    }
}

// Reduces the queue to its types, front first, so a whole state can be compared with one vector.
std::vector<int> Types(const ActionQueue& q)
{
    std::vector<int> types;
    for (size_t i = 0; i < q.Size(); ++i)
        types.push_back(q.At(i).type);
    return types;
}

const int R = ACTION_RESCAN, P = ACTION_PROFILE, S = ACTION_SSID, B = ACTION_BSSID, W = ACTION_WPS;

TEST(ActionQueue, NewRequestsReplaceOlderOnesOfTheirKind)
{
    // Each queue is built by adding its entries in order (so only states
    // the queue itself can reach appear), then one more request arrives.
    struct Case {
        // A rescan drops the waiting rescan and goes to the end: {R, P} plus R gives {P, R}. A
        // profile and a WPS request count as one kind, and the new one takes the old one's place:
        // {W, S} plus P gives {P, S}. SSID and BSSID requests are simply appended, even behind
        // their equals.
        std::vector<int> before;
        int added;
        std::vector<int> after;
    } cases[] = {
        {{}, R, {R}},
        {{R, P}, R, {P, R}},
        {{P, R, S}, R, {P, S, R}},
        {{P}, W, {W}},
        {{W, S}, P, {P, S}},
        {{S, P, R, B}, W, {S, W, R, B}},
        {{S}, S, {S, S}},
        {{B}, B, {B, B}},
        {{P}, R, {P, R}},
        {{R}, P, {R, P}},
        {{P, P, W, R, R}, P, {P, R}},
    };
    for (const Case& c : cases) {
        ActionQueue q;
        // The same rules apply while the queue is built. For {P, P, W, R, R} it holds just {W, R}
        // when the last P arrives, which then takes the place of W and gives {P, R}.
        for (int t : c.before)
            q.Add(Of(t));
        q.Add(Of(c.added));
        EXPECT_EQ(c.after, Types(q)) << "adding " << c.added;
    }
}

TEST(ActionQueue, ReplacedEntryTakesTheNewRequestsData)
{
    ActionQueue q;
    q.Add(ConnectAction::Profile(NamedProfile("first")));
    VdWpsCredential credential = {};
    credential.SSID.SsidLength = 4;
    // Four bytes without a terminator, so the check further down compares memory and not strings.
    memcpy(credential.SSID.Ssid, "wps!", 4);
    q.Add(ConnectAction::Wps(credential));
    ASSERT_EQ(1u, q.Size());
    EXPECT_EQ(ACTION_WPS, q.At(0).type);
    ASSERT_TRUE(q.At(0).wps);
    EXPECT_EQ(0, memcmp(q.At(0).wps->SSID.Ssid, "wps!", 4));
    // The entry changed from profile to WPS, so its former profile must be gone as well; one entry
    // must not carry the data of two kinds.
    EXPECT_FALSE(q.At(0).profile);
}

TEST(ActionQueue, TheRunningEntryStaysWhileRequestsArriveBehindIt)
{
    // The hidden window runs the head while a prompt pumps messages; what
    // arrives meanwhile neither replaces nor erases the running entry, and
    // nothing runs on top of it.
    struct Case {
        std::vector<int> before; // the first one runs
        std::vector<int> arriving;
        std::vector<int> waiting; // after the running entry ends
    } cases[] = {
        {{P}, {P}, {P}},
        {{W}, {P, W}, {W}},
        {{R}, {R}, {R}},
        {{P, S}, {P}, {S, P}},
        {{P, S}, {}, {S}},
    };
    for (const Case& c : cases) {
        ActionQueue q;
        for (int t : c.before)
            q.Add(Of(t));
        // Head() is what marks the entry as running, and PopHead() ends that state. The reference
        // is used again after more Add() calls, so the queue must keep its front entry at the same
        // address while it grows.
        ConnectAction& running = q.Head();
        const int type = running.type;
        // Plain pointers that own nothing, kept to compare addresses later. An equal copy put in
        // place of the running data would still fail the test.
        const VdProfile* profile = running.profile.get();
        const VdWpsCredential* wps = running.wps.get();
        EXPECT_FALSE(q.ShouldRunNow(nullptr, false)) << "nothing runs while an entry runs";
        for (int t : c.arriving)
            q.Add(Of(t));
        EXPECT_EQ(type, running.type);
        EXPECT_EQ(profile, running.profile.get());
        EXPECT_EQ(wps, running.wps.get());
        q.PopHead();
        // For {W} with P and W arriving, P queues behind the running W and the second W replaces
        // that P, which leaves {W}. For {P, S} with P arriving, the running P is passed over and
        // the new one goes to the end: {S, P}.
        EXPECT_EQ(c.waiting, Types(q));
    }
    // The running profile keeps its own data.
    ActionQueue q;
    // Two profiles would normally merge into one entry. Because the first is running, the second
    // becomes an entry of its own with its own SSID.
    q.Add(ConnectAction::Profile(NamedProfile("first")));
    ConnectAction& running = q.Head();
    q.Add(ConnectAction::Profile(NamedProfile("second")));
    ASSERT_TRUE(running.profile);
    EXPECT_EQ(0, memcmp(running.profile->SSID.Ssid, "first", 5));
    q.PopHead();
    ASSERT_EQ(1u, q.Size());
    EXPECT_EQ(0, memcmp(q.At(0).profile->SSID.Ssid, "second", 6));
    // Nothing changed but the pop, so this shows that PopHead() lets the next entry run.
    EXPECT_TRUE(q.ShouldRunNow(nullptr, false));
}

TEST(ActionQueue, RunsNowUnlessSomethingWaits)
{
    VdProfile plain = NamedProfile("net");
    VdProfile gtc = plain;
    // Tunnel 6 together with the token password mode makes this a one-time password profile. The
    // authentication method stays zero, which is PEAP in the method table further down.
    gtc.TunnelProtocol = 6;
    gtc.PasswordMode = VD_PASSWORD_TOKEN;
    VdProfile gtcStored = gtc;
    gtcStored.PasswordMode = VD_PASSWORD_PROFILE;
    // The current profile matters only when something is queued behind the head: a rescan behind a
    // one-time password profile holds the queue back, while the same profile alone runs. A rescan
    // with a request behind it does not run, and a visible prompt stops even a single entry.
    struct Case {
        const char* what;
        std::vector<int> queue;
        const VdProfile* current;
        bool promptVisible;
        bool run;
    } cases[] = {
        {"empty", {}, &plain, false, false},
        {"one rescan", {R}, &plain, false, true},
        {"rescan ahead of more", {R, P}, &plain, false, false},
        {"profile then rescan", {P, R}, &plain, false, true},
        {"one-time password profile then rescan", {P, R}, &gtc, false, false},
        {"stored password profile then rescan", {P, R}, &gtcStored, false, true},
        {"one-time password profile alone", {P}, &gtc, false, true},
        {"prompt visible", {P}, &plain, true, false},
        {"no current profile", {P, R}, nullptr, false, true},
    };
    for (const Case& c : cases) {
        ActionQueue q;
        for (int t : c.queue)
            q.Add(Of(t));
        EXPECT_EQ(c.run, q.ShouldRunNow(c.current, c.promptVisible)) << c.what;
    }
}

TEST(ActionQueue, EntriesHoldCopiesNotTheRequestersStorage)
{
    NDIS_802_11_SSID ssid = {};
    ssid.SsidLength = 3;
    memcpy(ssid.Ssid, "abc", 3);
    uint8_t bssid[6] = {0, 1, 2, 3, 4, 5};
    VdProfile profile = NamedProfile("mine");
    ActionQueue q;
    // One action object serves all three requests. It has been moved from after each Add(), so
    // FromRequest must fill it anew and may not rely on what it held.
    ConnectAction a;
    ASSERT_TRUE(ConnectAction::FromRequest(ACTION_SSID, &ssid, &a));
    q.Add(std::move(a));
    ASSERT_TRUE(ConnectAction::FromRequest(ACTION_BSSID, bssid, &a));
    q.Add(std::move(a));
    ASSERT_TRUE(ConnectAction::FromRequest(ACTION_PROFILE, &profile, &a));
    q.Add(std::move(a));
    // The page reuses its storage for something else.
    memset(&ssid, 0xEE, sizeof ssid);
    memset(bssid, 0xEE, sizeof bssid);
    memset(&profile, 0xEE, sizeof profile);
    // An entry that still pointed at the page's storage would read 0xEEEEEEEE here and not 3.
    EXPECT_EQ(3u, q.At(0).ssid.SsidLength);
    EXPECT_EQ(0, memcmp(q.At(0).ssid.Ssid, "abc", 3));
    const uint8_t expected[6] = {0, 1, 2, 3, 4, 5};
    // The three kinds do not replace each other, so the entries stand in the order they were
    // added: SSID, BSSID, profile.
    EXPECT_EQ(0, memcmp(q.At(1).bssid, expected, 6));
    EXPECT_EQ(0, memcmp(q.At(2).profile->SSID.Ssid, "mine", 4));
}

TEST(ActionQueue, RequestsWithoutDataOrOfUnknownKindAreRefused)
{
    ConnectAction a;
    // A rescan carries no data, so a null pointer is fine for it, while profile and SSID requests
    // are refused without theirs.
    EXPECT_TRUE(ConnectAction::FromRequest(ACTION_RESCAN, nullptr, &a));
    EXPECT_FALSE(ConnectAction::FromRequest(ACTION_PROFILE, nullptr, &a));
    EXPECT_FALSE(ConnectAction::FromRequest(ACTION_SSID, nullptr, &a));
    // A valid address, so that the refusal can only come from the unknown kind 9 and not from
    // missing data.
    int junk = 0;
    EXPECT_FALSE(ConnectAction::FromRequest(9, &junk, &a));
    // An SSID length beyond the record is clamped to it.
    NDIS_802_11_SSID ssid = {};
    ssid.SsidLength = 5000;
    ASSERT_TRUE(ConnectAction::FromRequest(ACTION_SSID, &ssid, &a));
    // 32 is the size of the SSID field. The request is still accepted; only its length is cut from
    // 5000.
    EXPECT_EQ(32u, a.ssid.SsidLength);
}

TEST(ActionQueue, OneTimePasswordMethods)
{
    // The two questions have different answers and cannot stand in for each other. EAP-FAST with
    // only a GTC provisioning tunnel prompts but does not hold the queue, and TLS with tunnel 6
    // holds the queue but does not prompt.
    struct Case {
        uint32_t method, tunnel, provisioning, passwordMode;
        bool queueWaits, prompts;
    } cases[] = {
        {0, 6, 0, 0, true, true},   // PEAP-GTC
        {0, 6, 0, 1, false, false}, // PEAP-GTC with a stored password
        {0, 2, 0, 0, false, false}, // PEAP-MSCHAPv2
        {3, 6, 0, 0, true, true},   // EAP-FAST GTC
        {3, 2, 6, 0, false, true},  // EAP-FAST, GTC provisioning
        {1, 6, 0, 0, true, false},  // TLS never asks
    };
    for (const Case& c : cases) {
        VdProfile p = {};
        p.AuthenProtocol = c.method;
        p.TunnelProtocol = c.tunnel;
        p.ProvisioningTunnel = c.provisioning;
        p.PasswordMode = c.passwordMode;
        EXPECT_EQ(c.queueWaits, NeedsOneTimePassword(p)) << c.method << "/" << c.tunnel;
        EXPECT_EQ(c.prompts, PromptsForOneTimePassword(p)) << c.method << "/" << c.tunnel;
    }
}

TEST(ActionQueue, SameProfileMeansTheSameNameAndNetwork)
{
    VdProfile a = NamedProfile("Office");
    strcpy(a.ProfileName, "work");
    VdProfile b = a;
    // What follows a name's end does not count.
    b.ProfileName[20] = 'x';
    // Names compare only up to their terminator, so two records can match although their bytes
    // differ.
    EXPECT_TRUE(SameProfile(a, b));
    VdProfile otherName = a;
    strcpy(otherName.ProfileName, "home");
    // SSIDs compare exactly, case included: "office" is another network than "Office".
    VdProfile otherSsid = a;
    otherSsid.SSID.Ssid[0] = 'o';
    VdProfile longer = a;
    // The bytes are the same, with a zero as the seventh, so only the length tells the two apart.
    longer.SSID.SsidLength += 1;
    VdProfile byBssid = a;
    // Set on one side only, the flag alone makes the profiles differ, although both BSSIDs are
    // still zero.
    byBssid.FixedBssid = 1;
    for (const VdProfile* other : {&otherName, &otherSsid, &longer, &byBssid})
        EXPECT_FALSE(SameProfile(a, *other));
    // Joined by BSSID, the BSSID tells them apart; an SSID length beyond the
    // field is never read.
    VdProfile c = byBssid, d = byBssid;
    d.ProfileBssid[5] = 9;
    EXPECT_TRUE(SameProfile(byBssid, c));
    EXPECT_FALSE(SameProfile(c, d));
    VdProfile hostile = a, hostile2 = a;
    // Both records are equal byte for byte, yet they do not match: an SSID length that cannot be
    // real is refused before any compare.
    hostile.SSID.SsidLength = hostile2.SSID.SsidLength = 0xFFFFFFFFu;
    EXPECT_FALSE(SameProfile(hostile, hostile2));
}

} // namespace
