// The tray's icon, tip and menu choices.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lumio/language/LanguageTable.h"
#include "lumio/tray/TrayLook.h"
#include "lumio/resources/resource.h"

namespace {

// The limits are exclusive: above 70 is good, above 40 is normal, and the rest is weak. The
// private message wins over any strength, so even 100 percent shows the WEP error icon.
TEST(TrayLook, IconFollowsTheSignalAndThePrivateMessage)
{
    struct Case {
        int percent;
        bool privateMessage;
        int icon;
    } cases[] = {
        {100, false, IDI_TRAY_GOOD}, {71, false, IDI_TRAY_GOOD},   {70, false, IDI_TRAY_NORMAL},
        {41, false, IDI_TRAY_NORMAL}, {40, false, IDI_TRAY_WEAK},  {0, false, IDI_TRAY_WEAK},
        {100, true, IDI_TRAY_WEP_ERROR}, {10, true, IDI_TRAY_WEP_ERROR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.icon, TrayIconForSignal(c.percent, c.privateMessage)) << c.percent << " " << c.privateMessage;
}

// Only the three strength icons belong to a joined network, so only their tips name an SSID; the
// others must not be given one to fill in.
TEST(TrayLook, EveryIconHasItsTip)
{
    struct Case {
        int icon, slot;
        bool namesSsid;
    } cases[] = {
        {IDI_TRAY_GOOD, IDS_VANDEK_GOOD, true},       {IDI_TRAY_NORMAL, IDS_VANDEK_NORMAL, true},
        {IDI_TRAY_WEAK, IDS_VANDEK_WEAK, true},       {IDI_TRAY_LOST, IDS_VANDEK_LOST, false},
        {IDI_TRAY_NOTEXIST, IDS_VANDEK_NOTEXIST, false}, {IDI_TRAY_WEP_ERROR, IDS_VANDEK_WEP_ERROR, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.slot, TrayTipForIcon(c.icon).slot) << c.icon;
        EXPECT_EQ(c.namesSsid, TrayTipForIcon(c.icon).namesSsid) << c.icon;
    }
}

TEST(TrayLook, TipTakesNeitherTheSsidNorTheLanguageTextAsAFormat)
{
    // The pattern is read by hand, not by printf. The first %s takes the SSID, %% becomes one
    // percent sign, and anything else, such as %d, a second %s or a lone % at the end, stays as
    // written. What comes from the SSID is not searched for conversions; an & in it becomes three,
    // and a zero byte ends it.
    struct Case {
        const char* pattern;
        std::string ssid;
        const char* tip;
    } cases[] = {
        {"Connected to %s", "home", "Connected to home"},
        {"Connected to %s", "100%s %d %n", "Connected to 100%s %d %n"},
        {"Connected to %s", "Tom & Jerry", "Connected to Tom &&& Jerry"},
        {"%s is 100%% here", "net", "net is 100% here"},
        {"%d %n %s %s", "x", "%d %n x %s"},
        {"No text for it", "net", "No text for it"},
        {"Trailing %", "net", "Trailing %"},
        {"[%s]", std::string("ab\0cd", 5), "[ab]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.tip, FormatTrayTip(c.pattern, c.ssid.data(), c.ssid.size())) << c.pattern;
}

TEST(TrayLook, TipIsCutTo127Characters)
{
    std::string ssid(32, 'S');
    // 120 characters and 32 of SSID make 152, of which 127 are kept, the last seven from the SSID.
    // With the ending zero that fills the 128 characters of szTip in NOTIFYICONDATA.
    std::string pattern = std::string(120, 'p') + "%s";
    std::string tip = FormatTrayTip(pattern.c_str(), ssid.data(), ssid.size());
    EXPECT_EQ(127u, tip.size());
    // An SSID length beyond the record never reads past what was given.
    EXPECT_EQ("ab", FormatTrayTip("%s", "ab", 2));
}

TEST(TrayMenu, MenuFollowsWindowsVersionRightsAndCompanions)
{
    struct Case {
        const char* what;
        TrayMenuFacts f;
        int menu;
    };
    // The six booleans in a row compile in any order, so a new case must keep to the order of this
    // parameter list.
    auto facts = [](int os, bool present, bool admin, bool ap, bool companions, bool model, bool zero, int op) {
        TrayMenuFacts f;
        f.os = os, f.present = present, f.admin = admin, f.supportAp = ap, f.companions = companions;
        f.modelFits = model, f.zeroConfig = zero, f.opMode = op;
        return f;
    };
    // The os value picks the family of menus: 12 and 13 are Windows 7, 10 and 11 Vista, 7 to 9 XP
    // and 6 Windows 2000. On 7 the menu offers the mode that opMode is not in. On XP zeroConfig
    // chooses between the two pairs of menus, and the _AP one of a pair needs both the companions
    // and the adapter. The cases without admin rights fall back to the basic menu.
    const Case cases[] = {
        {"7: station", facts(12, true, true, true, true, true, false, 0), IDM_TRAY_APCLIENT},
        {"7: access point", facts(12, true, true, true, true, true, false, 1), IDM_TRAY_STATION},
        {"7: without Pickora", facts(12, true, true, true, false, true, false, 0), IDM_TRAY_BASIC},
        {"7: no AP support", facts(13, true, true, false, true, true, false, 0), IDM_TRAY_BASIC},
        {"7: not admin", facts(12, true, false, true, true, true, false, 0), IDM_TRAY_BASIC},
        {"Vista: all", facts(10, true, true, false, true, true, false, 0), IDM_TRAY_AP},
        {"Vista: model", facts(11, true, true, false, true, false, false, 0), IDM_TRAY_BASIC},
        {"XP: not admin", facts(7, true, false, false, true, true, true, 0), IDM_TRAY_BASIC},
        {"XP: zero config, all", facts(7, true, true, false, true, true, true, 0), IDM_TRAY_UTILITY_AP},
        {"XP: zero config, no VdSwap", facts(7, true, true, false, false, true, true, 0), IDM_TRAY_UTILITY},
        {"XP: utility, all", facts(8, true, true, false, true, true, false, 0), IDM_TRAY_ZEROCONFIG_AP},
        {"XP: utility, absent", facts(9, false, true, false, true, true, false, 0), IDM_TRAY_ZEROCONFIG},
        {"2000: all", facts(6, true, true, false, true, true, false, 0), IDM_TRAY_AP},
        {"2000: no companions", facts(6, true, true, false, false, true, false, 0), IDM_TRAY_BASIC},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.menu, TrayMenuFor(c.f)) << c.what;
}

TEST(TrayMenu, CommandsOfEveryMenuHaveTheirTexts)
{
    // Menus are given by resource number and the commands in display order. Each begins with 32931
    // and ends with 32932 and 32933; what differs stands between them.
    struct Case {
        int menu;
        std::vector<unsigned> commands;
    } cases[] = {
        {226, {32931, 32932, 32933}},        {228, {32931, 32934, 32932, 32933}},
        {230, {32931, 32936, 32932, 32933}}, {232, {32931, 32936, 32934, 32932, 32933}},
        {234, {32931, 32937, 32932, 32933}}, {236, {32931, 32937, 32934, 32932, 32933}},
        {257, {32931, 32960, 32932, 32933}}, {258, {32931, 32959, 32932, 32933}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.commands, TrayMenuCommands(c.menu)) << c.menu;
        for (unsigned command : c.commands)
            EXPECT_NE(0, TrayCommandTextSlot(command)) << command;
        // The menu resource holds exactly these commands.
        HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.menu));
        // Without a handle the calls below have nothing to work on, so the test ends here.
        ASSERT_NE(nullptr, menu) << c.menu;
        // A loaded menu resource is a bar; the popup that the tray shows is its first submenu.
        HMENU popup = GetSubMenu(menu, 0);
        // The resource and TrayMenuCommands are kept in two places, so an item added, dropped or
        // moved in only one of them fails the comparison.
        std::vector<unsigned> inResource;
        for (int i = 0; i < GetMenuItemCount(popup); ++i)
            inResource.push_back(GetMenuItemID(popup, i));
        EXPECT_EQ(c.commands, inResource) << c.menu;
        // This menu belongs to no window, so nothing else would free it; the popup goes with it.
        DestroyMenu(menu);
    }
    // Unknown numbers are answered with an empty list and slot 0, which is why no real command may
    // have 0 as its slot.
    EXPECT_TRUE(TrayMenuCommands(999).empty());
    EXPECT_EQ(0, TrayCommandTextSlot(1));
}

TEST(TrayMenu, CompanionsAreLookedForByWindowsVersion)
{
    std::set<std::string> files;
    // The set is captured by reference, so each new assignment to files changes what the next call
    // finds.
    auto canRead = [&](const char* name) { return files.count(name) != 0; };
    // Up to 11 both Ostra.exe and VdSwap.exe are needed, and one alone is not enough. At 12
    // Pickora.exe takes their place, and neither set counts for the other's versions.
    files = {"Ostra.exe"};
    EXPECT_FALSE(CompanionProgramsPresent(7, canRead));
    files = {"Ostra.exe", "VdSwap.exe"};
    EXPECT_TRUE(CompanionProgramsPresent(7, canRead));
    EXPECT_TRUE(CompanionProgramsPresent(11, canRead));
    EXPECT_FALSE(CompanionProgramsPresent(12, canRead));
    files = {"Pickora.exe"};
    EXPECT_TRUE(CompanionProgramsPresent(12, canRead));
    EXPECT_FALSE(CompanionProgramsPresent(10, canRead));
}

} // namespace
