// The 802.1X page's rules as tables: tabs and slots, the OK check, the
// identity tab's field states, the PAC list, the certificate choice by
// hash and the menus.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "lumio/eap/CertChoice.h"
#include "lumio/eap/EapChoices.h"
#include "lumio/eap/EapTabLayout.h"
#include "lumio/eap/EapValidate.h"
#include "lumio/eap/IdentityFields.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/eap/PacListRules.h"
#include "nivex/include/ProfileValues.h"

namespace {

// ---- tabs and slots -------------------------------------------------------

struct TabRow {
    const char* name;
    bool vista;
    // The two tunnel inputs are set apart from each other, and either one is enough for enhanced
    // EAP-FAST: the client tab shows for 0 and 1 ("tls tunnel") as well as for 1 and 0 ("page
    // tls").
    int method, tunnel, fastTunnel;
    bool enhancement, profileEditor;
    // One character per tab, read with the same index as the layout's shown and slot arrays. The
    // string therefore needs EAPTAB_COUNT characters, and a new tab needs a new column in each
    // row.
    const char* shown;  // identity, EAP-FAST, client, server, SSO: 1 shown
    // Slots count from 1. The number given for a hidden tab is not compared, so it carries no
    // meaning in the table.
    int slots[5];
    // -1 means that no tab is in front, as in the security editor's EAP-FAST row, which shows no
    // tab at all.
    int front;
    bool resumption;
};

TEST(EapTabLayout, TabsAndSlotsPerVersionMethodAndSetting)
{
    // A hidden tab does not have to give up its slot: MD5 on 7 hides the client tab, yet server
    // stays in slot 3 and SSO in 4. LEAP's SSO tab does move up, to slot 2, and the profile
    // editor's EAP-FAST one to slot 1. With enhancement and a TLS tunnel, client and server keep
    // slots 2 and 3 and the EAP-FAST tab goes behind them, to slot 4.
    const TabRow rows[] = {
        {"xp peap", false, VD_EAP_PEAP, 0, 0, false, true, "10110", {1, 2, 2, 3, 4}, EAPTAB_IDENTITY, true},
        {"xp tls", false, VD_EAP_TLS, 0, 0, false, true, "10110", {1, 2, 2, 3, 4}, EAPTAB_IDENTITY, true},
        {"xp fast", false, VD_EAP_FAST, 2, 0, false, true, "11000", {1, 2, 2, 3, 4}, EAPTAB_IDENTITY, true},
        {"xp fast, enhancement, tls tunnel", false, VD_EAP_FAST, 0, 1, true, true, "11110", {1, 4, 2, 3, 4},
         EAPTAB_IDENTITY, true},
        {"xp fast, enhancement, page tls", false, VD_EAP_FAST, 1, 0, true, true, "11110", {1, 4, 2, 3, 4},
         EAPTAB_IDENTITY, true},
        {"xp fast, enhancement, mschap", false, VD_EAP_FAST, 0, 0, true, true, "11000", {1, 2, 3, 4, 4},
         EAPTAB_IDENTITY, true},
        {"xp peap, enhancement", false, VD_EAP_PEAP, 0, 0, true, true, "10110", {1, 4, 2, 3, 4}, EAPTAB_IDENTITY,
         true},
        {"xp md5", false, VD_EAP_MD5, 0, 0, false, true, "10000", {1, 2, 2, 3, 4}, EAPTAB_IDENTITY, true},
        {"xp leap", false, VD_EAP_LEAP, 0, 0, false, true, "10000", {1, 2, 2, 3, 4}, EAPTAB_IDENTITY, true},
        {"7 peap", true, VD_EAP_PEAP, 0, 0, false, true, "10111", {1, 2, 2, 3, 4}, EAPTAB_IDENTITY, true},
        {"7 ttls", true, VD_EAP_TTLS, 0, 0, false, true, "10111", {1, 2, 2, 3, 4}, EAPTAB_IDENTITY, true},
        {"7 md5", true, VD_EAP_MD5, 0, 0, false, true, "10011", {1, 2, 2, 3, 4}, EAPTAB_IDENTITY, true},
        {"7 leap", true, VD_EAP_LEAP, 0, 0, false, true, "10001", {1, 2, 2, 3, 2}, EAPTAB_IDENTITY, true},
        {"7 fast, profile editor", true, VD_EAP_FAST, 0, 0, false, true, "00001", {1, 2, 2, 3, 1}, EAPTAB_SSO,
         false},
        {"7 fast, security editor", true, VD_EAP_FAST, 0, 0, false, false, "00000", {1, 2, 2, 3, 4}, -1, false},
    };
    for (const TabRow& r : rows) {
        // A fresh context per row, with all six inputs taken from the row, keeps one row's
        // settings out of the next.
        EapTabContext c;
        c.vista = r.vista;
        c.method = r.method;
        c.tunnel = r.tunnel;
        c.fastTunnel = r.fastTunnel;
        c.enhancement = r.enhancement;
        c.profileEditor = r.profileEditor;
        const EapTabLayout l = LayOutEapTabs(c);
        for (int t = 0; t < EAPTAB_COUNT; ++t) {
            EXPECT_EQ(r.shown[t] == '1', l.shown[t]) << r.name << " tab " << t;
            // Where the layout hides a tab its slot is not looked at; a wrong shown flag has
            // already been reported by the check above.
            if (l.shown[t]) {
                EXPECT_EQ(r.slots[t], l.slot[t]) << r.name << " tab " << t;
            }
        }
        EXPECT_EQ(r.front, l.front) << r.name;
        // Session resumption is expected everywhere except for EAP-FAST from Vista on, whichever
        // editor is open.
        EXPECT_EQ(r.resumption, l.sessionResumption) << r.name;
    }
}

TEST(EapTabLayout, EnhancedFastWithoutTlsTurnsTheClientCertificateOff)
{
    // One context is changed step by step, so the order of the lines matters: each expectation
    // builds on the fields set before it.
    EapTabContext c;
    c.method = VD_EAP_FAST;
    c.enhancement = true;
    EXPECT_TRUE(LayOutEapTabs(c).clientCertOff);
    // Setting the inner tunnel to TLS is the one change since the check above, and it alone brings
    // the client certificate back.
    c.fastTunnel = EAP_TUNNEL_TLS;
    EXPECT_FALSE(LayOutEapTabs(c).clientCertOff);
    c.vista = true;
    // The lambda changes the method on a copy, so c itself stays EAP-FAST. LEAP has to get its
    // password modes even with the enhancement and TLS settings left over from the steps above.
    EXPECT_TRUE(LayOutEapTabs([&] { EapTabContext l = c; l.method = VD_EAP_LEAP; return l; }()).leapPasswordModes);
}

// ---- the OK check ---------------------------------------------------------

EapEntries Filled(bool vista, int method, int tunnel = 0)
{
    // Starts from entries that pass for PEAP under both rule sets, so that a row which changes one
    // thing is refused for that one thing. Fields not set here keep the defaults of EapEntries;
    // the certificate and server rows switch theirs on themselves.
    EapEntries e;
    e.vista = vista;
    e.method = method;
    e.tunnel = tunnel;
    e.identity = "alice";
    e.passwordEmpty = false;
    e.passwordMode = VD_PASSWORD_PROFILE;
    return e;
}

struct CheckRow {
    const char* name;
    EapEntries entries;
    // The string ID of the refusal, or 0 when the entries are accepted.
    int expected;
};

// The same gap can give different answers in the two rule sets. A missing server name gives
// IDS_IDREQUIRED before Vista and IDS_SERVER_NAME_REQUIRED from Vista on; an empty MD5 password
// gives IDS_CHECKRULE4 before Vista and is accepted from Vista on.
TEST(EapValidate, BothRuleSetsInTheirOrder)
{
    // A fixed day keeps the expiry rows independent of the clock of the machine that runs the
    // test.
    const EapDate today{2026, 12, 15};
    // Takes the entries by value, lets the row's lambda change that copy and returns it, so a
    // whole variation fits into one expression of the table.
    auto with = [](EapEntries e, auto change) { change(e); return e; };
    // The rows that expect 0 matter as much as the refusals: they pin down what a rule has to
    // leave alone, such as an empty identity under GTC in soft token or prompt mode. The MD5 row
    // that assigns EapEntries() sets vista and method again because the assignment wipes both.
    const CheckRow rows[] = {
        {"xp peap filled", Filled(false, VD_EAP_PEAP), 0},
        {"xp empty identity", with(Filled(false, VD_EAP_PEAP), [](EapEntries& e) { e.identity = ""; }), IDS_IDREQUIRED},
        {"xp empty identity, soft token",
         with(Filled(false, VD_EAP_PEAP, EAP_TUNNEL_GTC), [](EapEntries& e) { e.identity = ""; e.passwordMode = 0; }),
         0},
        {"xp peap tls, no password", with(Filled(false, VD_EAP_PEAP, 1), [](EapEntries& e) { e.passwordEmpty = true; }),
         0},
        {"xp peap mschap, no password", with(Filled(false, VD_EAP_PEAP), [](EapEntries& e) { e.passwordEmpty = true; }),
         IDS_PWDREQUIRED},
        {"xp leap, no password", with(Filled(false, VD_EAP_LEAP), [](EapEntries& e) { e.passwordEmpty = true; }),
         IDS_PWDREQUIRED},
        {"xp md5, no password", with(Filled(false, VD_EAP_MD5), [](EapEntries& e) { e.passwordEmpty = true; }),
         IDS_CHECKRULE4},
        {"xp tls, no certificate", with(Filled(false, VD_EAP_TLS), [](EapEntries& e) { e.useClientCert = true; }),
         IDS_CHECKRULE5},
        {"xp tls, expired certificate, not checked", with(Filled(false, VD_EAP_TLS), [](EapEntries& e) {
             // Both flags are needed to get as far as the expiry date: with useClientCert alone,
             // the row above is refused with IDS_CHECKRULE5.
             e.useClientCert = e.certChosen = true;
             // Long before today's 2026/12/15 and still accepted, since the rules before Vista do
             // not look at the date.
             e.certExpiry = "2001/1/1";
         }),
         0},
        {"xp server, no name", with(Filled(false, VD_EAP_PEAP), [](EapEntries& e) { e.useServerCert = true; }),
         IDS_IDREQUIRED},
        {"xp domain rule, trailing dot", with(Filled(false, VD_EAP_PEAP), [](EapEntries& e) {
             e.useServerCert = true;
             e.nameRule = 1;
             // There is a dot but nothing after it, which under name rule 1 is refused just like a
             // name without a dot.
             e.serverName = "corp.";
         }),
         IDS_CHECKRULE7},
        {"7 peap mschap filled", Filled(true, VD_EAP_PEAP), 0},
        {"7 empty identity", with(Filled(true, VD_EAP_PEAP), [](EapEntries& e) { e.identity = ""; }), IDS_IDREQUIRED},
        {"7 md5, all empty", with(Filled(true, VD_EAP_MD5), [](EapEntries& e) { e = EapEntries(); e.vista = true; e.method = VD_EAP_MD5; }), 0},
        {"7 ttls, all empty", with(Filled(true, VD_EAP_TTLS), [](EapEntries& e) { e.identity = ""; e.passwordEmpty = true; }), 0},
        {"7 fast, all empty", with(Filled(true, VD_EAP_FAST), [](EapEntries& e) { e.identity = ""; e.passwordEmpty = true; }), 0},
        {"7 peap other inner", with(Filled(true, VD_EAP_PEAP, 7), [](EapEntries& e) { e.identity = ""; }), 0},
        {"7 peap tls, no password", with(Filled(true, VD_EAP_PEAP, 1), [](EapEntries& e) { e.passwordEmpty = true; }), 0},
        {"7 gtc, prompt mode skips identity",
         with(Filled(true, VD_EAP_PEAP, 2), [](EapEntries& e) { e.identity = ""; e.passwordMode = 3; e.passwordEmpty = true; }), 0},
        {"7 leap, static, no password", with(Filled(true, VD_EAP_LEAP), [](EapEntries& e) { e.passwordEmpty = true; }),
         IDS_PWDREQUIRED},
        {"7 leap ignores the server", with(Filled(true, VD_EAP_LEAP), [](EapEntries& e) { e.useServerCert = true; }), 0},
        {"7 tls, no certificate", with(Filled(true, VD_EAP_TLS), [](EapEntries& e) { e.useClientCert = true; }),
         IDS_CHECKRULE5},
        {"7 tls, expired yesterday", with(Filled(true, VD_EAP_TLS), [](EapEntries& e) {
             e.useClientCert = e.certChosen = true;
             // Year and month equal today's and day 14 is below 15, so the certificate has
             // expired.
             e.certExpiry = "2026/12/14";
         }),
         IDS_ERROR_CERT_INVALID_EXPDAT},
        {"7 tls, expires today", with(Filled(true, VD_EAP_TLS), [](EapEntries& e) {
             e.useClientCert = e.certChosen = true;
             // The day of expiry itself still counts as valid.
             e.certExpiry = "2026/12/15";
         }),
         0},
        {"7 tls, date without two slashes", with(Filled(true, VD_EAP_TLS), [](EapEntries& e) {
             e.useClientCert = e.certChosen = true;
             // The year lies after today's, but there is no day part. A date that cannot be read
             // is refused with the same message as an expired one.
             e.certExpiry = "2030/12";
         }),
         IDS_ERROR_CERT_INVALID_EXPDAT},
        {"7 server, no name", with(Filled(true, VD_EAP_PEAP), [](EapEntries& e) { e.useServerCert = true; }),
         IDS_SERVER_NAME_REQUIRED},
        {"7 domain rule, name without dot", with(Filled(true, VD_EAP_TLS), [](EapEntries& e) {
             e.useServerCert = true;
             e.nameRule = 1;
             e.serverName = "radius";
         }),
         IDS_CHECKRULE7},
        {"7 domain rule, dot inside", with(Filled(true, VD_EAP_TLS), [](EapEntries& e) {
             e.useServerCert = true;
             e.nameRule = 1;
             // Text on both sides of the dot satisfies the rule that refused the bare "radius"
             // above.
             e.serverName = "radius.corp";
         }),
         0},
        {"7 exact rule, no dot", with(Filled(true, VD_EAP_PEAP), [](EapEntries& e) {
             e.useServerCert = true;
             // nameRule keeps its default here, and under that default the name needs no dot.
             e.serverName = "radius";
         }),
         0},
    };
    for (const CheckRow& r : rows)
        EXPECT_EQ(r.expected, ValidateEapEntries(r.entries, today)) << r.name;
}

TEST(EapValidate, DatesAndTheDomainRule)
{
    // Month 3 and day 10 leave room on both sides, so the rows can show that the year decides
    // first, then the month, then the day: 2026/4/1 is valid despite its lower day, and 2025/12/31
    // is not despite its higher month and day.
    const EapDate today{2026, 3, 10};
    // The parts are compared as numbers, not as text: 2026/3/9 is before 2026/3/10 although "9"
    // sorts after "10". Anything other than three numbers gives false (empty text, a missing part,
    // a letter, a fourth part), and so does a year of eleven digits, which does not fit a 32-bit
    // int.
    const struct {
        const char* text;
        bool valid;
    } dates[] = {
        {"2027/1/1", true},  {"2026/4/1", true},  {"2026/3/10", true}, {"2026/3/9", false}, {"2026/2/28", false},
        {"2025/12/31", false}, {"", false},       {"2030", false},     {"2030/1", false},   {"2030/1/", false},
        {"/1/1", false},     {"2030/x/1", false}, {"2030/1/1/1", false}, {"99999999999/1/1", false},
    };
    for (const auto& d : dates)
        EXPECT_EQ(d.valid, CertStillValid(d.text, today)) << d.text;
    // The rule wants a dot with something before and after it; "a.b" is the shortest name here
    // that fits, and a lone "." fails on both sides.
    const struct {
        const char* name;
        bool fits;
    } names[] = {{"a.b", true}, {"radius.corp.example", true}, {".corp", false}, {"corp.", false}, {"corp", false},
                 {".", false},  {"", false}};
    for (const auto& n : names)
        EXPECT_EQ(n.fits, FitsDomainRule(n.name)) << n.name;
}

// ---- the identity tab -----------------------------------------------------

TEST(IdentityFields, BeforeVista)
{
    // The vista flag is not touched in this test, so the expectations rest on its default being
    // the older rule set.
    IdentityContext c;
    c.method = VD_EAP_PEAP;
    IdentityFieldStates s = IdentityFieldsFor(c);
    EXPECT_EQ(Field::Off, s.kindList);
    EXPECT_TRUE(s.kindListToUser);
    EXPECT_EQ(Field::On, s.password);
    EXPECT_EQ(Field::Off, s.domain);
    EXPECT_EQ(Modes::Hidden, s.modes);

    // The tunnel is the one field changed since the checks above, so it is the TLS tunnel that
    // takes the password field away.
    c.tunnel = EAP_TUNNEL_TLS;
    EXPECT_EQ(Field::Off, IdentityFieldsFor(c).password);

    c.tunnel = EAP_TUNNEL_GTC;
    // Token mode turns off both text fields, while the mode choice itself stays visible. Before
    // Vista that choice is TokenAndStatic; the table for Vista expects All for PEAP with GTC.
    c.passwordMode = VD_PASSWORD_TOKEN;
    s = IdentityFieldsFor(c);
    EXPECT_EQ(Field::Off, s.identity);
    EXPECT_EQ(Field::Off, s.password);
    EXPECT_EQ(Modes::TokenAndStatic, s.modes);

    // Reset, because the GTC tunnel and token mode from above would otherwise carry over into the
    // EAP-FAST checks.
    c = IdentityContext();
    c.method = VD_EAP_FAST;
    c.userIdentity = false;
    s = IdentityFieldsFor(c);
    EXPECT_EQ(Field::On, s.kindList);
    EXPECT_EQ(Field::Off, s.domain);
    // For EAP-FAST the domain field follows this flag: off with false above, on with true below.
    c.userIdentity = true;
    c.tunnel = EAP_TUNNEL_TLS;
    // Both tunnel fields say TLS, so the password check holds whichever of the two the rule reads.
    c.fastTunnel = EAP_TUNNEL_TLS;
    s = IdentityFieldsFor(c);
    EXPECT_EQ(Field::On, s.domain);
    EXPECT_EQ(Field::Off, s.password);

    c = IdentityContext();
    c.method = VD_EAP_LEAP;
    s = IdentityFieldsFor(c);
    // Unchanged is a third answer beside On and Off, so a caller has to handle it apart and must
    // not treat it as Off.
    EXPECT_EQ(Field::Unchanged, s.kindList);
    EXPECT_EQ(Field::On, s.domain);
}

TEST(IdentityFields, FromVista)
{
    // Both rows with mode 0 expect forceStatic, and their text fields are On as with a static
    // password, not Off as in prompt mode. LEAP goes one step further and expects tokenEnabled to
    // be false as well.
    const struct {
        const char* name;
        int method, tunnel, mode;
        Field identity, password;
        Modes modes;
        bool forceStatic, tokenEnabled;
    } rows[] = {
        {"peap mschap", VD_EAP_PEAP, 0, 1, Field::On, Field::On, Modes::Hidden, false, true},
        {"peap tls", VD_EAP_PEAP, 1, 1, Field::On, Field::Off, Modes::Hidden, false, true},
        {"peap gtc, prompt", VD_EAP_PEAP, 2, 3, Field::Off, Field::Off, Modes::All, false, true},
        {"peap gtc, static", VD_EAP_PEAP, 2, 1, Field::On, Field::On, Modes::All, false, true},
        {"tls", VD_EAP_TLS, 0, 1, Field::On, Field::Off, Modes::Hidden, false, true},
        {"fast 0", VD_EAP_FAST, 0, 0, Field::On, Field::On, Modes::TokenAndStatic, true, true},
        {"fast 1", VD_EAP_FAST, 1, 1, Field::Off, Field::On, Modes::Hidden, false, true},
        {"fast 2", VD_EAP_FAST, 2, 1, Field::Off, Field::On, Modes::All, false, true},
        {"md5", VD_EAP_MD5, 0, 1, Field::On, Field::On, Modes::Hidden, false, true},
        {"leap with soft token", VD_EAP_LEAP, 0, 0, Field::On, Field::On, Modes::All, true, false},
    };
    for (const auto& r : rows) {
        IdentityContext c;
        c.vista = true;
        c.method = r.method;
        // fastTunnel is left at its default, so the three EAP-FAST rows get their different
        // results from tunnel alone.
        c.tunnel = r.tunnel;
        c.passwordMode = r.mode;
        const IdentityFieldStates s = IdentityFieldsFor(c);
        EXPECT_EQ(r.identity, s.identity) << r.name;
        EXPECT_EQ(r.password, s.password) << r.name;
        EXPECT_EQ(r.modes, s.modes) << r.name;
        EXPECT_EQ(r.forceStatic, s.forceStatic) << r.name;
        EXPECT_EQ(r.tokenEnabled, s.tokenEnabled) << r.name;
        // The same for all rows, hence no column in the table: from Vista on neither LEAP nor
        // EAP-FAST turns the domain field on, as both can before Vista.
        EXPECT_EQ(Field::Off, s.domain) << r.name;
    }
}

TEST(IdentityFields, MachineIdentity)
{
    EXPECT_EQ(CString("host/PC1.corp.example"), MachineIdentity("PC1", "corp.example"));
    // Windows leaves the name of an undefined variable in place when it expands a text. The
    // literal %USERDNSDOMAIN% therefore counts as no domain, and neither the name nor a trailing
    // dot may end up in the identity.
    EXPECT_EQ(CString("host/PC1"), MachineIdentity("PC1", "%USERDNSDOMAIN%"));
    EXPECT_EQ(CString("host/PC1"), MachineIdentity("PC1", ""));
}

// ---- the PAC list ---------------------------------------------------------

TEST(PacList, ImportRules)
{
    // One list grows through the whole test: two rows after the single imports, 49 after the loop
    // and 50 at the end.
    std::vector<PacListRow> rows;
    EXPECT_EQ(PacImport::Added, ImportPac(rows, "C:\\pacs\\a.pac"));
    EXPECT_EQ(CString("a.pac"), rows[0].Name);
    EXPECT_EQ(0, rows[0].Selected);
    EXPECT_EQ(PacImport::AlreadyListed, ImportPac(rows, "C:\\pacs\\a.pac"));
    // The same file spelled otherwise is another path.
    EXPECT_EQ(PacImport::Added, ImportPac(rows, "C:\\PACS\\a.pac"));
    // Three characters for the drive and 260 more make 263, too long for an entry. The path is
    // refused as a whole and not cut to fit, since a cut path would name another file.
    EXPECT_EQ(PacImport::TooLong, ImportPac(rows, CString("C:\\") + CString(std::string(260, 'x').c_str())));
    // The current size names the next file, from "2.pac" to "48.pac", so no path repeats and none
    // is taken for AlreadyListed.
    while (rows.size() < 49) {
        CString path;
        path.Format("C:\\pacs\\%u.pac", static_cast<unsigned>(rows.size()));
        // ASSERT ends the test on a refusal; otherwise the size would stay the same and the loop
        // would not end.
        ASSERT_EQ(PacImport::Added, ImportPac(rows, path));
    }
    EXPECT_EQ(PacImport::Added, ImportPac(rows, "C:\\pacs\\fiftieth.pac"));
    // The limit is 50 rows: the fiftieth import still goes in, the next one is refused and the
    // size stays where it was.
    EXPECT_EQ(PacImport::ListFull, ImportPac(rows, "C:\\pacs\\fiftyfirst.pac"));
    EXPECT_EQ(50u, rows.size());
}

TEST(PacList, RemovalDeletesOnlyProvisionedFiles)
{
    // A file may be deleted when it is a .pac file directly inside the given folder. Letter case
    // and a closing backslash on the folder make no difference. A subfolder, another extension, a
    // bare file name or an empty folder each rule it out.
    const struct {
        const char* path;
        const char* folder;
        bool deletable;
    } rows[] = {
        {"C:\\Lumio\\a.pac", "C:\\Lumio", true},        {"C:\\Lumio\\a.pac", "c:\\lumio\\", true},
        {"D:\\imported\\a.pac", "C:\\Lumio", false},    {"C:\\Lumio\\sub\\a.pac", "C:\\Lumio", false},
        {"C:\\Lumio\\a.txt", "C:\\Lumio", false},       {"a.pac", "C:\\Lumio", false},
        {"C:\\Lumio\\a.pac", "", false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.deletable, PacDeletable(r.path, r.folder)) << r.path << " in " << r.folder;
}

TEST(PacList, RecordsRoundTripWithinTheirFields)
{
    std::vector<PacListRow> rows(2);
    rows[0].Selected = 1;
    rows[0].Name = "a.pac";
    rows[0].Path = "C:\\a.pac";
    // Neither 0 nor 1: the value 1 is what becomes InUse, so this row is written as not in use.
    rows[1].Selected = 7;
    rows[1].Name = "b.pac";
    rows[1].Path = "C:\\b.pac";
    std::vector<VdPacListEntry> entries = PacEntriesOf(rows);
    // Stops the test on a wrong count, as entries[1] is written to below.
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(1u, entries[0].InUse);
    EXPECT_EQ(0u, entries[1].InUse);
    // A field without its terminator is read within the field.
    memset(entries[1].FilePath, 'p', sizeof entries[1].FilePath);
    const std::vector<PacListRow> back = PacRowsOf(entries.data(), 2);
    ASSERT_EQ(2u, back.size());
    EXPECT_EQ(CString("C:\\a.pac"), back[0].Path);
    // The field is 256 bytes long and all of them come back; reading ends at the field's edge and
    // does not run on into the memory behind it.
    EXPECT_EQ(256, back[1].Path.GetLength());
    // A negative count gives an empty list and must not be turned into a huge unsigned one.
    EXPECT_TRUE(PacRowsOf(entries.data(), -1).empty());

    PacListRow row;
    TogglePac(row);
    EXPECT_EQ(1, row.Selected);
    TogglePac(row);
    EXPECT_EQ(0, row.Selected);
    // A value other than 1 counts as not selected, so toggling turns 5 into 1 and not into 0.
    row.Selected = 5;
    TogglePac(row);
    EXPECT_EQ(1, row.Selected);

    EXPECT_EQ(CString("at most 50 files"), WithNumber("at most %d files", 50));
    // The placeholder %s stays as it is. Handed to a printf function with this argument, it would
    // make 50 be read as a pointer.
    EXPECT_EQ(CString("full %s"), WithNumber("full %s", 50));
}

// ---- the certificate choice -----------------------------------------------

uint8_t g_hashes[3][200];

// Stands in for the lookup that turns an entry's 32-bit Hash value into a pointer. Values 1 to 3
// name the three blocks above; anything else, 0 included, gives null.
const uint8_t* TestHash(uint32_t address)
{
    return address >= 1 && address <= 3 ? g_hashes[address - 1] : nullptr;
}

TEST(CertChoice, ByHashBoundedByTheBlock)
{
    VdCertEntry entries[3] = {};
    for (int i = 0; i < 3; ++i) {
        // The blocks hold 0x10, 0x20 and 0x30 throughout, so the byte value tells which entry was
        // matched or copied.
        memset(g_hashes[i], 0x10 * (i + 1), sizeof g_hashes[i]);
        entries[i].Hash = static_cast<uint32_t>(i + 1);
        entries[i].HashLength = 20;
        strcpy(entries[i].Subject, "user");
    }
    entries[2].HashLength = 500;  // longer than any block
    uint8_t wanted[kCertHashMax];
    memset(wanted, 0x20, sizeof wanted);
    EXPECT_EQ(1, FindCertByHash(entries, 3, wanted, 20, TestHash));
    // The first 19 bytes agree, but the lengths 19 and 20 do not, so the beginning of a hash is
    // not taken for the hash.
    EXPECT_EQ(-1, FindCertByHash(entries, 3, wanted, 19, TestHash));
    EXPECT_EQ(-1, FindCertByHash(entries, 3, wanted, 0, TestHash));
    EXPECT_EQ(-1, FindCertByHash(entries, 1, wanted, 20, TestHash));  // only the counted entries
    memset(wanted, 0x30, sizeof wanted);
    // Both sides claim 500 bytes while the wanted array holds kCertHashMax. The lengths have to be
    // brought down to that bound before comparing, and then entry 2 matches.
    EXPECT_EQ(2, FindCertByHash(entries, 3, wanted, 500, TestHash));

    const ChosenCert chosen = ChosenOf(entries[2], TestHash);
    EXPECT_EQ(kCertHashMax, chosen.hashLength);
    // The last byte inside the bound has to be copied too; checking it catches a copy that ends
    // one byte early.
    EXPECT_EQ(0x30, chosen.hash[kCertHashMax - 1]);
    EXPECT_EQ(CString("user"), chosen.subject);

    // Texts without terminators stay inside their fields; the friendly name is UTF-16.
    VdCertEntry full = {};
    memset(full.Subject, 'S', sizeof full.Subject);
    const wchar_t name[] = L"My cert";
    // sizeof counts bytes and includes the terminator: with the two-byte wchar_t of Windows, 8
    // characters make 16 bytes.
    memcpy(full.FriendlyName, name, sizeof name);
    const ChosenCert c = ChosenOf(full, TestHash);
    EXPECT_EQ(256, c.subject.GetLength());
    EXPECT_EQ(CString("My cert"), c.friendlyName);
    // Hash is 0, for which TestHash returns null, and HashLength is 0 as well, so no hash is
    // reported.
    EXPECT_EQ(0, c.hashLength);
}

// The dropped list fits the dialog: as wide as its columns where there is
// room, else up to the dialog's edge, never narrower than the box.
TEST(CertChoice, DroppedListWidth)
{
    struct Row {
        int box, columns, room, width;
    } rows[] = {
        {500, 417, 513, 500},  // the columns fit in the box
        {300, 417, 513, 417},  // wider than the box, room enough
        {300, 417, 360, 360},  // up to the dialog's edge
        {300, 417, 300, 300},  // no room beside the box
        {300, 417, 200, 300},  // the box itself past the edge
        {300, 0, 0, 300},      // no columns, no room
    };
    // The rows amount to max(box, min(columns, room)). For 300, 417 and 360 the inner minimum is
    // 360 and stays; for 300, 417 and 200 it is 200 and is raised to the box's 300.
    for (const Row& r : rows)
        EXPECT_EQ(r.width, CertListDroppedWidth(r.box, r.columns, r.room)) << r.box << " " << r.columns << " " << r.room;
}

// ---- menus and codes ------------------------------------------------------

TEST(EapChoices, MenusAndCodes)
{
    EapMethodMenu xp = MethodMenuFor(false, false, true);
    // An ASSERT, because entries at index 4 are read next.
    ASSERT_EQ(6, xp.count);
    EXPECT_EQ(VD_EAP_MD5, xp.methods[4]);
    EXPECT_TRUE(xp.grayed[4]);
    // Differs from the first call in the second argument alone, which is what decides whether MD5
    // can be chosen.
    EXPECT_FALSE(MethodMenuFor(false, true, true).grayed[4]);

    EapMethodMenu seven = MethodMenuFor(true, true, false);
    ASSERT_EQ(4, seven.count);
    const int expected[] = {VD_EAP_PEAP, VD_EAP_TLS, VD_EAP_FAST, VD_EAP_LEAP};
    // Runs parallel to the expected methods: with the third argument false, EAP-FAST and LEAP stay
    // in the menu but are grayed. MD5 and TTLS are not in this menu.
    const bool grayed[] = {false, false, true, true};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(expected[i], seven.methods[i]);
        EXPECT_EQ(grayed[i], seven.grayed[i]);
    }
    EXPECT_TRUE(TunnelGtcGrayed(true, false));
    EXPECT_FALSE(TunnelGtcGrayed(false, false));

    // Open/Shared or None/WEP with 802.1X; WPA2 with AES is not.
    EXPECT_TRUE(Md5Allowed(true, 0, 1));
    EXPECT_TRUE(Md5Allowed(true, 6, 1));
    EXPECT_FALSE(Md5Allowed(true, 5, 3));
    EXPECT_FALSE(Md5Allowed(false, 0, 0));

    // Going from code to index and back has to give the same code, which also proves that no two
    // of these codes share an index.
    for (int code : {26, 13, 6})
        EXPECT_EQ(code, TunnelCodeOfIndex(TunnelIndexOfCode(code)));
    EXPECT_EQ(-1, TunnelIndexOfCode(25));
    // A bad index is handled differently by the two tables: here 9 falls back to code 26, while
    // TtlsCodeOfIndex below answers -1. Callers cannot rely on -1 from both.
    EXPECT_EQ(26, TunnelCodeOfIndex(9));
    for (int code : {72, 71, 26, 73, 4})
        EXPECT_EQ(code, TtlsCodeOfIndex(TtlsIndexOfCode(code)));
    EXPECT_EQ(-1, TtlsIndexOfCode(5));
    EXPECT_EQ(-1, TtlsCodeOfIndex(5));
    EXPECT_EQ(-1, EapMethodText(6));
    EXPECT_EQ(IDS_LEAP, EapMethodText(VD_EAP_LEAP));
}

}  // namespace
