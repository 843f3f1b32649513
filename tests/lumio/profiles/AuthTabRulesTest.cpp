// The authentication and encryption tab's menus and forced choices by
// Windows version, network type, adapter and settings.
#include <gtest/gtest.h>

#include <string>

#include "lumio/profiles/AuthTabRules.h"

namespace {

// The indices of the items set, as "0 1 3".
template <size_t N>
std::string Items(const bool (&items)[N])
{
    // The blank goes in only once the string holds something, so {true, false, true} gives "0 2"
    // and no items give an empty string. N comes from the array, which lets one helper print both
    // menus.
    std::string s;
    for (size_t i = 0; i < N; ++i)
        if (items[i])
            s += (s.empty() ? "" : " ") + std::to_string(i);
    return s;
}

// Sets the version code and network type only. Other settings keep AuthTabContext's defaults, so a
// test has to set those its result depends on.
AuthTabContext Context(int os, bool infrastructure)
{
    AuthTabContext c;
    c.osCode = os;
    c.infrastructure = infrastructure;
    return c;
}

// One context is changed step by step, so later expectations include the earlier settings: WAPI is
// still offered when the version code becomes 9.
TEST(AuthTabRulesTest, MenusHoldTheItemsOfTheWindowsVersionAdapterAndWapi)
{
    AuthTabContext c = Context(12, true);
    // Without WAPI, items 8 and 9 are missing here and item 4 is missing from the encryption menu.
    EXPECT_EQ("0 1 3 4 5 6 10", Items(AuthMenuItems(c).offered));
    EXPECT_EQ("0 1 2 3", Items(EncryptionMenuItems(c).offered));
    c.wapiOffered = true;
    // The encryption menu grows by item 4 for WAPI and by items 5 and 6 for this chip family.
    c.chipFamily = 4;
    EXPECT_EQ("0 1 3 4 5 6 8 9 10", Items(AuthMenuItems(c).offered));
    EXPECT_EQ("0 1 2 3 4 5 6", Items(EncryptionMenuItems(c).offered));
    c.osCode = 9;
    // Item 7 now stands where item 10 did, and encryption items 5 and 6 are gone.
    c.chipFamily = 9;
    EXPECT_EQ("0 1 3 4 5 6 7 8 9", Items(AuthMenuItems(c).offered));
    EXPECT_EQ("0 1 2 3 4", Items(EncryptionMenuItems(c).offered));
}

// A menu's items in its order, as "0 1 3".
std::string Order(const MenuOrder& order)
{
    // Keeps the order of the menu, unlike Items, which prints by rising index; "10 8 9" can only
    // show up here. Entries from count on are not read.
    std::string s;
    for (int i = 0; i < order.count; ++i)
        s += (s.empty() ? "" : " ") + std::to_string(order.items[i]);
    return s;
}

TEST(AuthTabRulesTest, EachMenuListsItsItemsInItsOrder)
{
    // From Vista on CCKM takes WPA-None's place; the WAPI choices come last;
    // the MFP items come before SMS4.
    const struct {
        // Codes 12 and 9 lie on either side of Vista.
        int os;
        bool wapi;
        // Decides on encryption items 5 and 6: families 4 and 8 list them under code 12, with WAPI
        // or without it.
        int chipFamily;
        const char* auth;
        const char* encryption;
    } rows[] = {
        {12, true, 4, "0 1 3 4 5 6 10 8 9", "0 1 2 3 5 6 4"},
        {12, false, 8, "0 1 3 4 5 6 10", "0 1 2 3 5 6"},
        {9, true, 3, "0 1 3 4 5 6 7 8 9", "0 1 2 3 4"},
        {9, false, 0, "0 1 3 4 5 6 7", "0 1 2 3"},
    };
    for (const auto& r : rows) {
        AuthTabContext c = Context(r.os, true);
        c.wapiOffered = r.wapi;
        c.chipFamily = r.chipFamily;
        // The context is first reduced to a menu kind and then turned into an order, so the order
        // depends on nothing else in the context.
        EXPECT_EQ(r.auth, Order(AuthMenuOrder(AuthMenuOf(c)))) << r.os << " " << r.wapi;
        EXPECT_EQ(r.encryption, Order(EncryptionMenuOrder(EncryptionMenuOf(c)))) << r.chipFamily << " " << r.wapi;
    }
}

// Being enabled is separate from being offered. The first row has item 7 enabled, although the
// menus for code 12 above do not list it.
TEST(AuthTabRulesTest, AuthenticationItemsEnabled)
{
    const struct {
        const char* what;
        int os;
        bool infrastructure;
        // When false, the WPA items go and 0, 1 and 10 remain in infrastructure mode.
        bool wpaCapable;
        bool wapi;
        // Adds item 6 to an ad hoc network: the same row goes from "0 7" to "0 6 7".
        bool adhocWpa2;
        const char* enabled;
    } cases[] = {
        {"7 infrastructure", 12, true, true, false, false, "0 1 3 4 5 6 7 10"},
        {"7 infrastructure, WAPI", 12, true, true, true, false, "0 1 3 4 5 6 7 8 9 10"},
        {"7 ad hoc", 12, false, true, true, false, "0 7"},
        {"7 ad hoc with WPA2-AES", 12, false, true, true, true, "0 6 7"},
        {"7 without WPA", 12, true, false, false, false, "0 1 10"},
        {"XP infrastructure", 9, true, true, true, false, "0 1 3 4 5 6 8 9 10"},
        {"XP before WPA2", 5, true, true, false, false, "0 1 3 4 8 10"},
        {"XP ad hoc", 9, false, true, true, false, "0 7 8 10"},
    };
    for (const auto& t : cases) {
        AuthTabContext c = Context(t.os, t.infrastructure);
        c.wpaCapable = t.wpaCapable;
        c.wapiOffered = t.wapi;
        c.adhocWpa2 = t.adhocWpa2;
        // AuthMenuItems gives the starting state and UpdateAuthMenu changes its enabled flags in
        // place, so the calls must come in this order.
        AuthMenuState menu = AuthMenuItems(c);
        UpdateAuthMenu(c, menu);
        EXPECT_EQ(t.enabled, Items(menu.enabled)) << t.what;
    }
}

// The chosen authentication decides which encryption items can be picked. WPA2 allows "2 3 5 6" in
// infrastructure mode, but WPA2-PSK in an ad hoc network allows only "3".
TEST(AuthTabRulesTest, EncryptionItemsEnabledByAuthentication)
{
    const struct {
        const char* what;
        int os;
        bool infrastructure;
        // Takes effect in the ad hoc row only: with the flag set, XP open keeps "0 1" in
        // infrastructure mode but is left with "0" in ad hoc.
        bool prohibitWep;
        // Removes item 2 from WPA-None in ad hoc mode, turning "2 3" into "3".
        bool prohibitTkip;
        // The index of the authentication item, numbered as in the menu tests.
        int auth;
        const char* enabled;
    } cases[] = {
        {"7 open", 12, true, false, false, 0, "0 1"},
        {"7 shared", 12, true, false, false, 1, "1"},
        {"7 WPA-PSK", 12, true, false, false, 4, "2 3"},
        {"7 WPA2", 12, true, false, false, 5, "2 3 5 6"},
        {"7 WPA2-PSK ad hoc", 12, false, false, false, 6, "3"},
        {"7 WAPI-PSK", 12, true, false, false, 8, "4"},
        {"7 CCKM", 12, true, false, false, 10, "1 2 3"},
        {"7 CCX", 12, true, false, false, 11, "0"},
        {"XP open", 9, true, true, true, 0, "0 1"},
        {"XP open ad hoc, no WEP on HT", 9, false, true, false, 0, "0"},
        {"XP shared", 9, true, false, false, 1, "1"},
        {"XP WPA2", 9, true, false, false, 5, "2 3 5 6"},
        {"XP WPA-None ad hoc, no TKIP on HT", 9, false, false, true, 7, "3"},
        {"XP WPA-None ad hoc", 9, false, false, false, 7, "2 3"},
        {"XP WAPI certificate", 9, true, false, false, 9, "4"},
        {"XP CCX keeps None as it was", 9, true, false, false, 11, "0 1"},
    };
    for (const auto& t : cases) {
        AuthTabContext c = Context(t.os, t.infrastructure);
        // The same family for all rows, one under which the WPA2 rows expect items 5 and 6.
        c.chipFamily = 5;
        c.prohibitWepOnHt = t.prohibitWep;
        c.prohibitTkipOnHt = t.prohibitTkip;
        EncryptionMenuState menu = EncryptionMenuItems(c);
        UpdateEncryptionMenu(c, t.auth, menu);
        EXPECT_EQ(t.enabled, Items(menu.enabled)) << t.what;
    }

    // Items a row leaves alone keep their state: CCKM before Vista after Shared.
    AuthTabContext xp = Context(9, true);
    EncryptionMenuState menu = EncryptionMenuItems(xp);
    // Shared leaves item 1 alone enabled. The second call works on the same menu state, and had it
    // set CCKM's items as under code 12, the result would be "1 2 3".
    UpdateEncryptionMenu(xp, 1, menu);
    UpdateEncryptionMenu(xp, 10, menu);
    EXPECT_EQ("1", Items(menu.enabled));
}

// A choice the new authentication cannot use is replaced, and one it can use is mostly kept: open
// turns 3 into 0, while WPA2 keeps 3 and turns 1 into 2.
TEST(AuthTabRulesTest, TheEncryptionFollowsTheChosenAuthentication)
{
    const struct {
        const char* what;
        int os;
        bool infrastructure;
        // Decides what WPA-None is forced to: 2 normally, even when 3 was chosen, and 3 when TKIP
        // is barred.
        bool prohibitTkip;
        int auth;
        int encryption;
        // Differs from auth in one row only: under code 12 an ad hoc network cannot keep WPA, so 3
        // falls back to 0 and the encryption with it. Under code 9 the 3 stays.
        int forcedAuth;
        int forcedEncryption;
    } cases[] = {
        {"7 open keeps WEP", 12, true, false, 0, 1, 0, 1},
        {"7 open drops AES", 12, true, false, 0, 3, 0, 0},
        {"7 open drops MFP", 12, true, false, 0, 6, 0, 0},
        {"7 shared takes WEP", 12, true, false, 1, 0, 1, 1},
        {"7 WPA2 with WEP", 12, true, false, 5, 1, 5, 2},
        {"7 WPA2 keeps AES", 12, true, false, 5, 3, 5, 3},
        {"7 WPA2 keeps MFP", 12, true, false, 5, 6, 5, 6},
        {"7 WPA2-PSK with MFP", 12, true, false, 6, 5, 6, 2},
        {"7 WPA-PSK keeps AES", 12, true, false, 4, 3, 4, 3},
        {"7 WAPI certificate", 12, true, false, 9, 3, 9, 4},
        {"7 CCKM with None", 12, true, false, 10, 0, 10, 1},
        {"7 CCKM keeps TKIP", 12, true, false, 10, 2, 10, 2},
        {"7 ad hoc WPA falls back to open", 12, false, false, 3, 3, 0, 0},
        {"7 ad hoc WPA2-PSK with TKIP", 12, false, false, 6, 2, 6, 3},
        {"XP open keeps MFP", 9, true, false, 0, 5, 0, 5},
        {"XP WPA-None", 9, false, false, 7, 3, 7, 2},
        {"XP WPA-None, no TKIP on HT", 9, false, true, 7, 2, 7, 3},
        {"XP WPA2 with SMS4", 9, true, false, 5, 4, 5, 2},
        {"XP WAPI-PSK", 9, true, false, 8, 0, 8, 4},
        {"XP CCKM untouched", 9, true, false, 10, 0, 10, 0},
        {"XP ad hoc WPA stays", 9, false, false, 3, 0, 3, 2},
    };
    for (const auto& t : cases) {
        AuthTabContext c = Context(t.os, t.infrastructure);
        c.prohibitTkipOnHt = t.prohibitTkip;
        SecurityChoice s;
        s.auth = t.auth;
        s.encryption = t.encryption;
        // The result carries both values, since a change of authentication can bring a change of
        // encryption with it.
        const SecurityChoice r = ApplyAuthChoice(c, s);
        EXPECT_EQ(t.forcedAuth, r.auth) << t.what;
        EXPECT_EQ(t.forcedEncryption, r.encryption) << t.what;
    }
}

}  // namespace
