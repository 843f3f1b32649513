// The profile list page's row marks, buttons by user rights and the detail
// texts of a stored profile.
#include <gtest/gtest.h>

#include <string.h>

#include "lumio/language/LanguageKeys.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/profiles/ProfileRows.h"
#include "nivex/include/ProfileValues.h"

namespace {

TEST(ProfileRowsTest, TheActiveRowIsTheFirstWithTheActiveNameInAnyCase)
{
    // "Home" is stored twice apart from its case, so the answer 1 for "HOME" pins both the
    // case-blind compare and the choice of the first match. Names compare whole, so "Hom" finds
    // nothing, and an empty active name or an empty list gives -1.
    const std::vector<CString> names = {"Office", "home", "Home"};
    EXPECT_EQ(1, ActiveRowOf(names, "HOME"));
    EXPECT_EQ(0, ActiveRowOf(names, "office"));
    EXPECT_EQ(-1, ActiveRowOf(names, "Hom"));
    EXPECT_EQ(-1, ActiveRowOf(names, ""));
    EXPECT_EQ(-1, ActiveRowOf({}, "Home"));

    // With "0" the number decides: 9 shows the marks and 10 does not. At 12 the text "1" shows
    // them, while an empty text leaves them off.
    EXPECT_TRUE(RowMarksShown(9, "0"));
    EXPECT_TRUE(RowMarksShown(12, "1"));
    EXPECT_FALSE(RowMarksShown(10, "0"));
    EXPECT_FALSE(RowMarksShown(12, ""));
}

TEST(ProfileRowsTest, TheActiveRowIsMarkedConnectedOnlyOnItsOwnLink)
{
    const struct {
        const char* what;
        // Only lambdas without captures convert to this plain function pointer, so a case can work
        // on nothing but the input it is handed.
        void (*change)(RowMarkInput&);
        int mark;
    } cases[] = {
        {"connected", [](RowMarkInput&) {}, kRowMarkConnected},
        {"not connected", [](RowMarkInput& m) { m.connectState = 2; }, kRowMarkActive},
        {"no BSSID", [](RowMarkInput& m) { m.bssidZero = true; }, kRowMarkActive},
        {"another network joined", [](RowMarkInput& m) { m.profileInEffect = false; }, kRowMarkActive},
        {"WPS", [](RowMarkInput& m) { m.wpsFlag = 1; }, kRowMarkActive},
        {"other SSID", [](RowMarkInput& m) { m.linkSsid = "Vandek"; }, kRowMarkActive},
        {"SSID in other case", [](RowMarkInput& m) { m.linkSsid = "VANDEK-HOME"; }, kRowMarkActive},
        {"profile without SSID", [](RowMarkInput& m) { m.rowSsid.Empty(); }, kRowMarkConnected},
        {"ad hoc on its channel", [](RowMarkInput& m) { m.networkType = 0; }, kRowMarkConnected},
        {"ad hoc elsewhere", [](RowMarkInput& m) { m.networkType = 0; m.linkChannel = 11; }, kRowMarkActive},
        {"auto elsewhere", [](RowMarkInput& m) { m.networkType = 2; m.linkChannel = 11; }, kRowMarkConnected},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh connected link, so no change leaks into the next one.
        // networkType, wpsFlag and profileInEffect are not set here; the "connected" case passes
        // only while their defaults describe an ordinary profile that is in effect.
        RowMarkInput m;
        m.connectState = 3;
        m.bssidZero = false;
        m.linkSsid = "Vandek-Home";
        m.rowSsid = "Vandek-Home";
        // Both channels start at 6. Setting linkChannel to 11 breaks the match, which costs an ad
        // hoc row (type 0) its connected mark but leaves type 2 connected.
        m.linkChannel = 6;
        m.profileChannel = 6;
        c.change(m);
        EXPECT_EQ(c.mark, ActiveRowMark(m)) << c.what;
    }
}

// Gives each button a fixed place in a six-letter string, with a dash where it cannot be pressed.
// "AED-IX" thus reads as everything but activate, and a failed test shows at once which button
// differs.
std::string Pressable(const ProfileButtons& b)
{
    std::string s;
    s += b.add ? "A" : "-";
    s += b.edit ? "E" : "-";
    s += b.remove ? "D" : "-";
    s += b.activate ? "T" : "-";
    s += b.import ? "I" : "-";
    s += b.exportFile ? "X" : "-";
    return s;
}

TEST(ProfileRowsTest, RightsByButtonState)
{
    ProfileUser admin;
    admin.admin = true;
    ProfileUser allowed;
    allowed.profileRights = true;
    // Left wholly at its defaults, which must mean neither administrator nor profile rights; the
    // restricted expectations rest on that.
    const ProfileUser restricted;

    // With 0 in place of 2, the buttons that act on an existing profile go: an allowed user keeps
    // add and import, and a restricted user keeps nothing.
    EXPECT_EQ("AEDTIX", Pressable(ButtonsForList(admin, 2)));
    EXPECT_EQ("A---I-", Pressable(ButtonsForList(allowed, 0)));
    EXPECT_EQ("---T--", Pressable(ButtonsForList(restricted, 2)));
    EXPECT_EQ("------", Pressable(ButtonsForList(restricted, 0)));

    // Rights are settled before the profile's details matter: a restricted user never gets more
    // than activate, and gets that only for an open profile without 802.1X or with a WPA-capable
    // adapter. For the administrator, an ad hoc profile beside the access point loses activate at
    // code 12 but keeps it at code 10.
    const struct {
        const char* what;
        const ProfileUser* user;
        bool selected;
        int os;
        bool apMode;
        bool wpaCapable;
        int networkType;
        int use8021X;
        uint32_t auth;
        const char* buttons;
    } cases[] = {
        {"nothing selected", &admin, false, 12, false, false, 1, 0, VD_AUTH_OPEN, "A---I-"},
        {"administrator", &admin, true, 12, false, false, 1, 1, VD_AUTH_WPA2, "AEDTIX"},
        {"allowed user", &allowed, true, 9, false, false, 1, 0, VD_AUTH_WPA2_PSK, "AEDTIX"},
        {"ad hoc beside the access point", &admin, true, 12, true, true, 0, 0, VD_AUTH_OPEN, "AED-IX"},
        {"ad hoc beside the access point on Vista", &admin, true, 10, true, true, 0, 0, VD_AUTH_OPEN, "AEDTIX"},
        {"restricted, open", &restricted, true, 12, false, false, 1, 0, VD_AUTH_OPEN, "---T--"},
        {"restricted, WPA-PSK", &restricted, true, 12, false, false, 1, 0, VD_AUTH_WPA_PSK, "------"},
        {"restricted, WPA2-PSK", &restricted, true, 12, false, false, 1, 0, VD_AUTH_WPA2_PSK, "------"},
        {"restricted, 802.1X", &restricted, true, 12, false, false, 1, 1, VD_AUTH_OPEN, "------"},
        {"restricted, WPA-capable adapter", &restricted, true, 12, false, true, 1, 1, VD_AUTH_WPA2_PSK, "---T--"},
    };
    for (const auto& c : cases) {
        ActivateInput p;
        p.osCode = c.os;
        p.accessPointMode = c.apMode;
        p.wpaCapable = c.wpaCapable;
        p.networkType = c.networkType;
        p.use8021X = c.use8021X;
        p.authMode = c.auth;
        // Pressable returns a std::string, so this compares the letters and not two pointers.
        EXPECT_EQ(c.buttons, Pressable(ButtonsForSelection(*c.user, c.selected, p))) << c.what;
    }
}

TEST(ProfileRowsTest, DetailTexts)
{
    // The lookup returns the key's name in place of a translated text, so the expectations below
    // do not depend on the chosen language.
    const auto key = [](int slot) { return CString(LanguageKeyOfSlot(slot)); };
    VdProfile p = {};
    // This name has 15 characters, one more than is shown whole, so its first 13 are kept and ".."
    // is added.
    strcpy(p.ProfileName, "PROF12345678901");
    memcpy(p.SSID.Ssid, "Vandek-Home", 11);
    p.SSID.SsidLength = 11;
    p.NetworkType = VD_NETWORK_INFRASTRUCTURE;
    p.AuthMode = VD_AUTH_WPA2_PSK;
    p.CipherMode = VD_CIPHER_AES;
    p.ProfilePSMode = 1;
    p.TXPower = 2;
    p.UseRts = 1;
    p.RtsThresh = 2347;
    // The channel passed is 6, yet an infrastructure profile shows "Auto". The fragment threshold
    // reads "n/a" because UseFrag is still zero.
    ProfileDetailTexts d = DetailTextsOf(p, 6, key);
    EXPECT_STREQ("PROF123456789..", d.name);
    EXPECT_STREQ("Vandek-Home", d.ssid);
    EXPECT_STREQ("IDS_INFRA", d.networkType);
    EXPECT_STREQ("IDS_WPA2PSK", d.auth);
    EXPECT_STREQ("IDS_AES", d.encryption);
    EXPECT_STREQ("NO", d.use8021X);
    EXPECT_STREQ("Auto", d.channel);
    EXPECT_STREQ("IDS_SYS_PSM", d.powerSave);
    EXPECT_STREQ("75 %", d.txPower);
    EXPECT_STREQ("2347", d.rts);
    EXPECT_STREQ("n/a", d.frag);

    // Ad hoc, values out of range, an SSID length beyond its field.
    p.NetworkType = VD_NETWORK_ADHOC;
    // Unknown codes do not all end the same way: authentication falls back to open system and the
    // cipher to WEP, but a transmit power of 7 gives an empty text.
    p.AuthMode = 99;
    p.CipherMode = 12;
    p.TXPower = 7;
    p.Use8021X = 1;
    // The read has to stop at the field's own size. The zero bytes after the 11 letters then end
    // the text, so the name comes out unchanged.
    p.SSID.SsidLength = 0xFFFFFFFF;
    p.UseFrag = 1;
    p.FragThresh = 256;
    // For an ad hoc profile the channel argument is shown as a number, and power saving turns to
    // "n/a" although ProfilePSMode is still 1.
    d = DetailTextsOf(p, 11, key);
    EXPECT_STREQ("Vandek-Home", d.ssid);
    EXPECT_STREQ("IDS_ADHOC", d.networkType);
    EXPECT_STREQ("IDS_OPENSYSTEM", d.auth);
    EXPECT_STREQ("IDS_WEP", d.encryption);
    EXPECT_STREQ("YES", d.use8021X);
    EXPECT_STREQ("11", d.channel);
    EXPECT_STREQ("n/a", d.powerSave);
    EXPECT_STREQ("", d.txPower);
    EXPECT_STREQ("256", d.frag);
    EXPECT_STREQ("", DetailTextsOf(p, 0, key).channel);  // a frequency without a channel

    // An unknown network type has no fallback and leaves its text empty.
    p.NetworkType = 5;
    EXPECT_STREQ("", DetailTextsOf(p, 1, key).networkType);

    // The limit lies between 14 and 15 characters: 14 pass whole, 15 become 13 and two dots, so a
    // cut text is never longer than 15.
    const struct {
        const char* text;
        const char* shown;
    } shortTexts[] = {{"", ""}, {"12345678901234", "12345678901234"}, {"123456789012345", "1234567890123.."}};
    for (const auto& s : shortTexts)
        EXPECT_STREQ(s.shown, ShortDetailText(s.text)) << s.text;
}

}  // namespace
