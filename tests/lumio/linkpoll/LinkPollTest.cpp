// The link decisions of the hidden window's timer tick.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "lumio/linkpoll/LinkPoll.h"
#include "nivex/include/ProfileValues.h"

namespace {

// Both addresses share their first three bytes, so only a comparison that goes on to the fourth
// tells them apart.
const uint8_t kAp[6] = {0x00, 0x0c, 0x43, 0x11, 0x22, 0x33};
const uint8_t kOtherAp[6] = {0x00, 0x0c, 0x43, 0x44, 0x55, 0x66};

void SetSsid(NDIS_802_11_SSID& ssid, const char* text)
{
    // Clearing comes first so that the bytes after the name are zero. SsidLength leaves out the
    // terminator, and the text must fit the 32 bytes of Ssid, as nothing here checks it.
    memset(&ssid, 0, sizeof ssid);
    ssid.SsidLength = static_cast<ULONG>(strlen(text));
    memcpy(ssid.Ssid, text, strlen(text));
}

// The defaults describe a working link that fits Profile() with the same SSID: state 3, WPA2 and
// encryption status 6, which goes with AES. Passing nullptr leaves the BSSID all zero, which
// LinkIsUp takes as no link.
VdWlanStatus Link(const char* ssid, const uint8_t* bssid, int state = 3)
{
    VdWlanStatus s = {};
    s.State = state;
    SetSsid(s.Ssid, ssid);
    if (bssid)
        memcpy(s.Bssid, bssid, 6);
    s.InfrastructureMode = 1;
    s.AuthMode = VD_AUTH_WPA2;
    s.EncryptionStatus = 6;
    return s;
}

VdProfile Profile(const char* ssid, const uint8_t* fixedBssid = nullptr)
{
    VdProfile p = {};
    SetSsid(p.SSID, ssid);
    // The flag and the address are set together; without an address both stay zero and the SSID
    // decides.
    if (fixedBssid) {
        p.FixedBssid = 1;
        memcpy(p.ProfileBssid, fixedBssid, 6);
    }
    p.AuthMode = VD_AUTH_WPA2;
    p.CipherMode = VD_CIPHER_AES;
    return p;
}

TEST(LinkPoll, LinkIsUpWhenConnectedWithRadioAndBssid)
{
    VdWlanStatus s = Link("home", kAp);
    EXPECT_TRUE(LinkIsUp(s));
    // Only ExtraInfo changes here, so it alone takes the link down. Each later step starts from a
    // fresh Link(), which puts ExtraInfo back to 0 and leaves one cause per check.
    s.ExtraInfo = 2;
    EXPECT_FALSE(LinkIsUp(s));
    s = Link("home", nullptr);
    EXPECT_FALSE(LinkIsUp(s));
    s = Link("home", kAp, 2);
    EXPECT_FALSE(LinkIsUp(s));
}

TEST(LinkPoll, OnTheProfilesNetwork)
{
    const VdProfile home = Profile("home"), fixed = Profile("home", kAp), fixedUnset = Profile("home", kAp);
    // The copy keeps FixedBssid at 1 with an all-zero address, a state that Profile() cannot
    // produce by itself.
    VdProfile noBssid = fixedUnset;
    memset(noBssid.ProfileBssid, 0, 6);
    VdProfile noSsid = Profile("");
    // "homes" begins with "home", so comparing only the profile's four characters would wrongly
    // match; the lengths must agree too. An empty SSID on either side matches, as does a missing
    // profile. With FixedBssid set but the address all zero, even "work" on another access point
    // counts as the profile's network.
    struct Case {
        const char* what;
        const VdProfile* profile;
        VdWlanStatus link;
        bool on;
    } cases[] = {
        {"same SSID", &home, Link("home", kAp), true},
        {"other SSID", &home, Link("work", kAp), false},
        {"longer SSID", &home, Link("homes", kAp), false},
        {"link without SSID", &home, Link("", kAp), true},
        {"profile without SSID", &noSsid, Link("work", kAp), true},
        {"fixed BSSID, same access point", &fixed, Link("home", kAp), true},
        {"fixed BSSID, other access point", &fixed, Link("home", kOtherAp), false},
        {"fixed BSSID never set", &noBssid, Link("work", kOtherAp), true},
        {"no profile", nullptr, Link("work", kAp), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.on, LinkOnProfileNetwork(c.profile, c.link)) << c.what;
}

TEST(LinkPoll, CipherMatchTable)
{
    // For 1, 4 and 6 the link may report the profile's own value or the next one up: 4 accepts 4
    // and 5 but not 6. For 0 the next one up is refused, so 0/1 does not match.
    struct Case {
        uint32_t profile, link;
        bool match;
    } cases[] = {
        {1, 1, true}, {1, 2, true}, {1, 0, false}, {4, 4, true}, {4, 5, true}, {4, 6, false},
        {6, 6, true}, {6, 7, true}, {6, 4, false}, {0, 0, true}, {0, 1, false}, {10, 10, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.match, CipherMatches(c.profile, c.link)) << c.profile << "/" << c.link;
}

TEST(LinkPoll, TicksCountAndTheTrayFollows)
{
    LinkTickFacts up;
    up.linkUp = true;
    // Being up on the profile's network sets the count back, here from 5 to 0. Off that network
    // the link is still up, but the count grows by one a call, from 0 to 2.
    int ticks = 5;
    LinkTickOutcome o = LinkCheck(&ticks, up);
    EXPECT_TRUE(o.showSignal);
    EXPECT_FALSE(o.showLost);
    EXPECT_EQ(0, ticks);
    up.onProfile = false;
    LinkCheck(&ticks, up);
    LinkCheck(&ticks, up);
    EXPECT_EQ(2, ticks);

    LinkTickFacts down;
    down.os = 12;
    // A count of 90 is one at which os 7 rescans, so this shows that os 12 does not; the count
    // still moves on to 91.
    ticks = 90;
    o = LinkCheck(&ticks, down);
    EXPECT_TRUE(o.showLost);
    EXPECT_FALSE(o.clearPrivate);
    EXPECT_FALSE(o.rescan);
    EXPECT_EQ(91, ticks);
}

TEST(LinkPoll, DownOnOlderWindowsRescansEvery90TicksWhileTheWindowIsClosed)
{
    // Records the count as it stood before each call that asked for a rescan. The facts are passed
    // by value and the count starts at 0, so runs do not affect each other.
    auto rescansIn = [](LinkTickFacts f, int count) {
        std::vector<int> at;
        int ticks = 0;
        for (int i = 0; i < count; ++i) {
            const int before = ticks;
            if (LinkCheck(&ticks, f).rescan)
                at.push_back(before);
        }
        return at;
    };
    LinkTickFacts down;
    down.os = 7;
    // No rescan comes at count 0, and the count is not reset by a rescan, so the second one comes
    // at 180.
    EXPECT_EQ(std::vector<int>({90, 180}), rescansIn(down, 200));
    // Each variant copies the facts that do rescan and changes one of them, so that fact alone
    // must stop it.
    LinkTickFacts open = down;
    open.mainWindowOpen = true;
    EXPECT_TRUE(rescansIn(open, 200).empty());
    LinkTickFacts radioOff = down;
    radioOff.radioOn = false;
    EXPECT_TRUE(rescansIn(radioOff, 200).empty());
    LinkTickFacts zero = down;
    zero.zeroConfig = true;
    EXPECT_TRUE(rescansIn(zero, 200).empty());
    int ticks = 0;
    // Clearing does not wait for the 90 ticks: the first call already asks for it.
    EXPECT_TRUE(LinkCheck(&ticks, down).clearPrivate);
}

TEST(LinkPoll, ALinkTickThatCarriesTheWpsButtonPollCountsTwice)
{
    // Timers 11 and 5 each tick once a second; on one tick the rescan comes
    // every 45 s, not every 90.
    LinkTickFacts down;
    down.os = 7;
    down.ticks = 2;
    std::vector<int> at;
    int ticks = 0;
    for (int second = 1; second <= 100; ++second)
        if (LinkCheck(&ticks, down).rescan)
            at.push_back(second);
    // The rescan looks at the count before it is raised. Second 46 finds 45 * 2 = 90 and second 91
    // finds 90 * 2 = 180; after 100 calls the count is 200.
    EXPECT_EQ(std::vector<int>({46, 91}), at);
    EXPECT_EQ(200, ticks);

    // Off the profile's network the count runs at the same pace.
    LinkTickFacts elsewhere;
    elsewhere.linkUp = true;
    elsewhere.onProfile = false;
    elsewhere.ticks = 2;
    ticks = 0;
    LinkCheck(&ticks, elsewhere);
    EXPECT_EQ(2, ticks);
}

TEST(LinkPoll, ReconnectNeededWhenTheLinkIsNotWhatTheProfileAsks)
{
    const VdProfile p = Profile("home");
    // Each variant differs from the matching link in one field, so a wrong result points to that
    // field.
    VdWlanStatus wrongAuth = Link("home", kAp);
    wrongAuth.AuthMode = VD_AUTH_WPA;
    VdWlanStatus wrongCipher = Link("home", kAp);
    wrongCipher.EncryptionStatus = 4;
    VdWlanStatus aesOff = Link("home", kAp);
    // Status 7 is accepted beside 6, the same pair as in the cipher table, so a link still waiting
    // for its key is not torn down by a reconnect.
    aesOff.EncryptionStatus = 7;
    struct Case {
        const char* what;
        VdWlanStatus link;
        bool needed;
    } cases[] = {
        {"as asked", Link("home", kAp), false},
        {"disconnected", Link("home", kAp, 2), true},
        {"no BSSID", Link("home", nullptr), true},
        {"other SSID", Link("work", kAp), true},
        {"other authentication", wrongAuth, true},
        {"other cipher", wrongCipher, true},
        {"AES without key yet", aesOff, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.needed, LinkNeedsReconnect(p, c.link)) << c.what;
}

TEST(LinkPoll, ReconnectStepOnlyUnderItsConditions)
{
    const VdProfile p = Profile("home");
    // State 2 alone makes this link down; its SSID, BSSID and security still fit the profile.
    const VdWlanStatus down = Link("home", kAp, 2);
    ReconnectFacts base;
    // This set of facts allows the step, and the cases below each start from it. linkTicks must
    // not be 0, or the step is held back as "just on it".
    base.os = 7, base.retryTimer = true, base.networkType = 1, base.linkTicks = 3, base.haveProfile = true;
    base.radioOn = true, base.wpaCapable = true, base.autoReconnect = true;
    EXPECT_TRUE(ShouldReconnect(base, &p, down));
    EXPECT_FALSE(ShouldReconnect(base, &p, Link("home", kAp)));
    // The active profile loaded while no profile page is open: only this
    // step brings the link back.
    ReconnectFacts noPage = base;
    noPage.activeLoaded = true;
    EXPECT_TRUE(ShouldReconnect(noPage, &p, down));
    // The profile pointer is checked on its own: haveProfile is still true here, yet a null
    // profile gives no reconnect.
    EXPECT_FALSE(ShouldReconnect(base, nullptr, down));
    // The last case sets two facts, because activeLoaded alone still reconnects, as shown above;
    // together with profilePage it does not.
    struct Case {
        const char* what;
        void (*change)(ReconnectFacts&);
    } cases[] = {
        {"Vista", [](ReconnectFacts& f) { f.os = 10; }},
        {"other timer", [](ReconnectFacts& f) { f.retryTimer = false; }},
        {"802.11h", [](ReconnectFacts& f) { f.ieee80211h = true; }},
        {"ad hoc", [](ReconnectFacts& f) { f.networkType = 0; }},
        {"just on it", [](ReconnectFacts& f) { f.linkTicks = 0; }},
        {"zero config", [](ReconnectFacts& f) { f.zeroConfig = true; }},
        {"radio off", [](ReconnectFacts& f) { f.radioOn = false; }},
        {"no WPA", [](ReconnectFacts& f) { f.wpaCapable = false; }},
        {"auto reconnect off", [](ReconnectFacts& f) { f.autoReconnect = false; }},
        {"profile page applies the active profile", [](ReconnectFacts& f) { f.profilePage = f.activeLoaded = true; }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one change from carrying over into the next and hiding
        // a condition that no longer works.
        ReconnectFacts f = base;
        c.change(f);
        EXPECT_FALSE(ShouldReconnect(f, &p, down)) << c.what;
    }
}

} // namespace
