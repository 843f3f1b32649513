// The walk's checks, the rows, security classes and texts, the button rule
// and the connected row.
#include <gtest/gtest.h>

#include "lumio/survey/ConnectedRow.h"
#include "tests/lumio/survey/ScanListBuilder.h"
#include "lumio/survey/SurveyButtons.h"
#include "lumio/survey/SurveyRows.h"

namespace {

// An entry whose elements claim more bytes than its Length covers is skipped, yet its Length still
// leads to the next one, so "four" is found behind two refused entries.
TEST(SurveyWalk, PassesOverEntriesWhoseElementsOutrunThem)
{
    NDIS_WLAN_BSSID_EX bad = ScanListBuilder::Header("bad", 2);
    bad.IELength = 5; // four bytes of elements follow
    NDIS_WLAN_BSSID_EX huge = ScanListBuilder::Header("huge", 3);
    // Near the top of 32 bits: adding the size of the fixed part to this would wrap round to a
    // small number, so a check made by such an addition would let the entry through.
    huge.IELength = 0xFFFFFFF0u;
    const std::vector<uint8_t> list =
        ScanListBuilder().Add("one", 1).AddEntry(bad).AddEntry(huge).Add("four", 4).Padded();
    EXPECT_EQ(std::vector<std::string>({"one", "four"}), SsidsOf(list));
}

TEST(SurveyWalk, StopsAtAZeroLengthAndWalksThreeHundredEntries)
{
    NDIS_WLAN_BSSID_EX zero = ScanListBuilder::Header("zero", 2);
    zero.Length = 0;
    ScanListBuilder b;
    b.Add("one", 1);
    // A zero Length cannot be passed over: the walk ends there.
    const size_t at = b.bytes.size();
    b.AddEntry(zero);
    // Length is the first field of the entry, so zeroing four bytes at its start in the finished
    // buffer makes the walk meet a zero there, whatever AddEntry stored.
    memset(&b.bytes[at], 0, 4);
    b.Add("three", 3);
    EXPECT_EQ(std::vector<std::string>({"one"}), SsidsOf(b.Padded()));

    ScanListBuilder many;
    // Past 256 the cast wraps, so entry 256 gets the same last address byte as entry 0. The names
    // stay distinct, and all 300 must come back: the walk neither stops at 256 entries nor drops
    // repeated addresses.
    for (int i = 0; i < 300; ++i)
        many.Add("n" + std::to_string(i), static_cast<uint8_t>(i));
    EXPECT_EQ(300u, SsidsOf(many.Padded()).size());
}

TEST(SurveyRows, AuthClassOfSuites)
{
    // Whole values are classed, not the highest bit. The mixes 9 (8 and 1) and 18 (16 and 2) have
    // a class, while 3 (1 and 2) and 24 (8 and 16) give 0, the same as no bits at all.
    const struct {
        uint32_t bits;
        int cls;
    } rows[] = {{0, 0}, {1, 1}, {2, 2}, {4, 3}, {8, 4}, {9, 4}, {16, 5}, {32, 5}, {18, 5}, {64, 6}, {128, 7},
                {3, 0}, {24, 0}, {0xFFFFFFFFu, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(r.cls, GetAuthClass(r.bits)) << r.bits;
    // The Cckm flag does not decide alone: the same info is WPA2 when the second argument is 5 and
    // CCKM when it is 10.
    VdIeInfo info = {};
    info.AuthBits = 8;
    info.Cckm = 1;
    EXPECT_EQ(AUTH_CLASS_WPA2, ConnectAuthClass(info, 5));
    EXPECT_EQ(AUTH_CLASS_CCKM, ConnectAuthClass(info, 10));
}

TEST(SurveyRows, CipherTexts)
{
    // One set of bits has two readings. The connect text joins every known cipher with "+" in bit
    // order, so 6 is "TKIP+AES", and is empty for the unknown 16. The editor text names a single
    // cipher: AES, unless the bits are exactly 2 or exactly 8.
    const struct {
        uint32_t bits;
        const char* connect;
        const char* editor;
    } rows[] = {{0, "NONE", "AES"},          {1, "WEP", "AES"},        {2, "TKIP", "TKIP"},
                {4, "AES", "AES"},           {6, "TKIP+AES", "AES"},   {8, "SMS4", "SMS4"},
                {15, "WEP+TKIP+AES+SMS4", "AES"}, {16, "", "AES"}};
    for (const auto& r : rows) {
        EXPECT_EQ(r.connect, ConnectCipherText(r.bits)) << r.bits;
        EXPECT_EQ(r.editor, EditorCipherText(r.bits)) << r.bits;
    }
}

TEST(SurveyRows, RowFieldsAndImages)
{
    VdIeInfo none = {};
    // An RSSI of -101 comes out as 0 in the row, not as the weakest signal.
    NDIS_WLAN_BSSID_EX e = ScanListBuilder::Header("net", 1, 2437000, -101);
    e.NetworkTypeInUse = Ndis802_11OFDM24;
    SurveyRow row = BuildSurveyRow(e, none, 6);
    EXPECT_EQ(0, row.Rssi);
    EXPECT_EQ("6", row.ChannelText);
    EXPECT_EQ(0u, row.OfdmBasicRates);
    // A 2.4 GHz OFDM network shows both B and G as long as none of its basic rates is an OFDM
    // rate.
    EXPECT_EQ(SIMG_BAND_B, SurveyCellImage(row, SCOL_B));
    EXPECT_EQ(SIMG_BAND_G, SurveyCellImage(row, SCOL_G));
    EXPECT_EQ(SIMG_NONE, SurveyCellImage(row, SCOL_SECURITY));
    EXPECT_EQ(SIMG_AP, SurveyCellImage(row, SCOL_TYPE));
    // Channel numbers of 0 and below mean that the channel is not known, so the text stays empty
    // instead of showing a number.
    EXPECT_EQ("", BuildSurveyRow(e, none, -1).ChannelText);
    EXPECT_EQ("", BuildSurveyRow(e, none, 0).ChannelText);

    // Basic OFDM rates: 0x8C, 0x92, 0x98 and up; basic 11 Mbit/s is not.
    const struct {
        UCHAR rate;
        uint32_t ofdm;
    } rates[] = {{0x8C, 1}, {0x92, 1}, {0x96, 0}, {0x98, 1}, {0xFF, 1}, {0x0C, 0}, {0x82, 0}};
    // The high bit of a rate marks it as basic and the low seven bits count 500 kbit/s. 0x8C is 12
    // units, a basic 6 Mbit/s, and 0x0C is the same rate but not basic. A basic OFDM rate shuts
    // out 802.11b stations, which is why the B image then disappears. Each pass overwrites the
    // same slot, so one rate is judged at a time.
    for (const auto& r : rates) {
        e.SupportedRates[3] = r.rate;
        row = BuildSurveyRow(e, none, 6);
        EXPECT_EQ(r.ofdm, row.OfdmBasicRates) << int(r.rate);
        EXPECT_EQ(r.ofdm ? SIMG_NONE : SIMG_BAND_B, SurveyCellImage(row, SCOL_B));
    }
    e.NetworkTypeInUse = Ndis802_11OFDM5;
    // The OFDM count concerns the 2.4 GHz type only; a 5 GHz network has no B image to take away.
    EXPECT_EQ(0u, BuildSurveyRow(e, none, 36).OfdmBasicRates);
    EXPECT_EQ(SIMG_BAND_A, SurveyCellImage(BuildSurveyRow(e, none, 36), SCOL_A));

    // The security column: WAPI's padlock over WPS over the key.
    const struct {
        uint32_t privacy, auth, wps;
        int image;
    } security[] = {{1, 0, 0, SIMG_KEY}, {0, 16, 1, SIMG_WPS}, {0, 64, 1, SIMG_PADLOCK}, {0, 128, 0, SIMG_PADLOCK},
                    {0, 0, 0, SIMG_NONE}};
    // The auth values 64 and 128 are the ones AuthClassOfSuites puts in classes 6 and 7. Since e
    // is shared by the passes, Privacy has to be set in each of them.
    for (const auto& s : security) {
        VdIeInfo info = {};
        info.AuthBits = s.auth;
        info.HasWps = s.wps;
        e.Privacy = s.privacy;
        EXPECT_EQ(s.image, SurveyCellImage(BuildSurveyRow(e, info, 1), SCOL_SECURITY)) << s.auth;
    }
    // A network type outside the enumeration (the driver's bytes) shows no band.
    const uint32_t strange = 185;
    // Copying the bytes puts a value into the enum field that no enumerator has, without
    // converting an out-of-range number to the enum type.
    memcpy(&e.NetworkTypeInUse, &strange, sizeof strange);
    for (int column : {SCOL_A, SCOL_B, SCOL_G})
        EXPECT_EQ(SIMG_NONE, SurveyCellImage(BuildSurveyRow(e, none, 1), column));
    // The N image depends on the HT element alone: e still carries the strange network type here,
    // and N shows all the same.
    VdIeInfo ht = {};
    ht.HasHtInfo = 1;
    EXPECT_EQ(SIMG_BAND_N, SurveyCellImage(BuildSurveyRow(e, ht, 1), SCOL_N));
}

// Two limits hold together: the text stops at the 32 bytes of the field even when the length says
// 40, and it stops earlier at a zero byte.
TEST(SurveyRows, SsidNeverReadPastItsField)
{
    NDIS_802_11_SSID ssid = {};
    ssid.SsidLength = 40;
    memset(ssid.Ssid, 'x', 32);
    EXPECT_EQ(std::string(32, 'x'), SsidText(ssid));
    ssid.Ssid[3] = 0;
    EXPECT_EQ("xxx", SsidText(ssid));
}

TEST(SurveyRows, SignalTextsAndColours)
{
    // In dBm the value is held between -100 and 0 and the percentage is ignored; without dBm only
    // the percentage is used.
    EXPECT_EQ("-100 dBm", SignalText(-150, true, 0));
    EXPECT_EQ("0 dBm", SignalText(20, true, 100));
    EXPECT_EQ("-63 dBm", SignalText(-63, true, 70));
    EXPECT_EQ("70%", SignalText(-63, false, 70));
    // The limits are exclusive: a colour needs more than 75, 50 or 25 percent, so 75 itself
    // already takes the second colour and 25 the last.
    const struct {
        int percent;
        uint32_t colour;
    } colours[] = {{76, 0xC87814}, {75, 0x46F064}, {51, 0x46F064}, {50, 0x32E6FA}, {26, 0x32E6FA}, {25, 0x2828F0}};
    for (const auto& c : colours)
        EXPECT_EQ(c.colour, SignalColour(c.percent)) << c.percent;
}

TEST(SurveyButtons, Rule)
{
    // The starting point allows all three buttons. Each row below changes only what it names, so a
    // refusal can be put down to that change.
    SurveyButtonInputs ok;
    ok.winOs = 12;
    ok.msConfigService = 1;
    ok.radioOn = 1;
    ok.rows = 3;
    ok.wpaCapable = 1;
    ok.admin = 1;
    struct Row {
        const char* what;
        // Lambdas without captures convert to this plain function pointer, so a row's change must
        // not capture anything.
        void (*change)(SurveyButtonInputs&);
        bool connect, add, scan;
    };
    // Connect and add go together except for a standard user, who may connect but not add unless
    // standardUserProfiles is set. The scan controls are refused only while scanning or with the
    // radio off. Some rules turn with winOs: authClass 3 is refused at 10 and allowed at 5, and an
    // ad hoc entry with opMode 1 is refused at 12 and allowed at 10.
    const Row rows[] = {
        {"all well", [](SurveyButtonInputs&) {}, true, true, true},
        {"standard user", [](SurveyButtonInputs& i) { i.admin = 0; }, true, false, true},
        {"standard user allowed", [](SurveyButtonInputs& i) { i.admin = 0; i.standardUserProfiles = 1; }, true, true, true},
        {"scanning", [](SurveyButtonInputs& i) { i.scanning = 1; }, false, false, false},
        {"radio off", [](SurveyButtonInputs& i) { i.radioOn = 0; }, false, false, false},
        {"no rows", [](SurveyButtonInputs& i) { i.rows = 0; }, false, false, true},
        {"no config service", [](SurveyButtonInputs& i) { i.msConfigService = 0; }, false, false, true},
        {"XP zero config", [](SurveyButtonInputs& i) { i.winOs = 5; i.zeroConfig = 2; }, false, false, true},
        {"XP own config", [](SurveyButtonInputs& i) { i.winOs = 5; i.msConfigService = 0; }, true, true, true},
        {"no WPA", [](SurveyButtonInputs& i) { i.wpaCapable = 0; i.authClass = 5; }, false, false, true},
        {"no WPA, open", [](SurveyButtonInputs& i) { i.wpaCapable = 0; }, true, true, true},
        {"WAPI unsupported", [](SurveyButtonInputs& i) { i.authClass = 6; }, false, false, true},
        {"WAPI supported", [](SurveyButtonInputs& i) { i.authClass = 7; i.wapiSupported = 1; }, true, true, true},
        {"WPA-None on Vista", [](SurveyButtonInputs& i) { i.authClass = 3; i.winOs = 10; }, false, false, true},
        {"WPA-None on XP", [](SurveyButtonInputs& i) { i.authClass = 3; i.winOs = 5; }, true, true, true},
        {"ad hoc in op mode on 7", [](SurveyButtonInputs& i) { i.entryMode = 0; i.opMode = 1; }, false, false, true},
        {"ad hoc in op mode on Vista", [](SurveyButtonInputs& i) { i.entryMode = 0; i.opMode = 1; i.winOs = 10; }, true, true, true},
    };
    for (const Row& r : rows) {
        // A fresh copy for each row keeps one row's change from reaching the next.
        SurveyButtonInputs in = ok;
        r.change(in);
        const SurveyButtonState s = DecideSurveyButtons(in);
        EXPECT_EQ(r.connect, s.connect) << r.what;
        EXPECT_EQ(r.add, s.addToProfile) << r.what;
        EXPECT_EQ(r.scan, s.scanControls) << r.what;
    }
}

TEST(ConnectedRow, FirstFullMatchElseLastAddressMatch)
{
    // Rows 1, 2 and 3 share the address ending in 7 and differ in SSID or frequency, so the
    // address alone cannot pick the row.
    NDIS_WLAN_BSSID_EX other = ScanListBuilder::Header("Other", 7, 2412000);
    const std::vector<uint8_t> list = ScanListBuilder()
                                          .Add("a", 1)
                                          .Add("Home", 7, 2437000)
                                          .AddEntry(other)
                                          .Add("Home", 7, 2412000)
                                          .Add("b", 2)
                                          .Padded();
    ConnectedLink link;
    link.bssid[5] = 7;
    link.infrastructureMode = 1;
    link.dsConfig = 2412000;
    link.ssid.SsidLength = 4;
    memcpy(link.ssid.Ssid, "Home", 4);
    // Row 1 fails on the frequency and row 2 on the SSID, which leaves row 3 as the first full
    // match.
    ConnectedMatch m = FindConnectedRow(list.data(), list.size(), link);
    EXPECT_EQ(3, m.row);
    EXPECT_FALSE(m.missing);

    // "Away" is as long as "Home", so the bytes and not the length rule the rows out. The address
    // fallback still gives a row, and missing says that it is no full match.
    memcpy(link.ssid.Ssid, "Away", 4);
    m = FindConnectedRow(list.data(), list.size(), link);
    EXPECT_EQ(3, m.row); // the last address match
    EXPECT_TRUE(m.missing);

    link.ssid.SsidLength = 0; // no SSID to compare: the first full match
    m = FindConnectedRow(list.data(), list.size(), link);
    EXPECT_EQ(2, m.row);
    EXPECT_FALSE(m.missing);

    // The mode counts for the fallback too: with another mode not even an address match is left,
    // and the row is -1 instead of 3.
    link.infrastructureMode = 0;
    m = FindConnectedRow(list.data(), list.size(), link);
    EXPECT_EQ(-1, m.row);
    EXPECT_TRUE(m.missing);
}

} // namespace
