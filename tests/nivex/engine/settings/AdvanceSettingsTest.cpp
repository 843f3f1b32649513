// Wireless-mode fitting, the 5 GHz and 802.11n answers, what AdvanceSetOID
// sends to the driver for a table of modes, rates and regions, and the
// advanced settings in the adapter key.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AdvanceSettings.h"
#include "DebugLog.h"
#include "SettingsTestSupport.h"
#include "ShortAnswers.h"

using testsupport::DebugCapture;

namespace {

// Drives the settings engine from both ends: a scratch adapter key in the registry supplies stored
// values, and a fake driver answers queries and records the sets it is sent. The first tests call
// plain functions that fit or pack values, and the fixture tests meet the same results inside
// longer calls. A typical fixture test chooses the Windows version and the driver's answers,
// clears the record, makes a call and compares bytes or logged lines. The Windows version and the
// registry access object are globals, so a test must set them before the calls that depend on
// them.
const char kSubkey[] = "0042";
const char kTcpKey[] = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters";

class AdvanceSettingsTest : public ::testing::Test {
protected:
    // The scaffold and the engine share one subkey, so a value put through reg is what the engine
    // reads, such as the country word in the 5 GHz test.
    RegistryScaffold reg{kSubkey};
    FakeDriverEngine engine{VNK30, kSubkey};

    // 5 GHz by the driver's network types.
    void WithA(bool a) { AnswerNetworkTypes(engine, a ? std::vector<uint32_t>{1, 3, 2} : std::vector<uint32_t>{1, 3}); }
    // 802.11n by the chip family.
    void WithN(bool n) { engine.SetChipFamily(n ? VNK30 : VNK20); }
};

// Fixes the region and station fields so that the expected bytes are the same in many tests.
// Regions 5 and 7 pack to the word 0x0705, with the A band in the high byte. Burst 1 and
// protection 2 differ from DriverStaConfig, so a station set is due. The zero fill leaves the
// other HT fields at 0.
VdAdvanceSetting Setting(int mode, int rateIndex, int mcs = 0)
{
    VdAdvanceSetting s;
    memset(&s, 0, sizeof s);
    s.WirelessMode = mode;
    s.TxRateIndex = rateIndex;
    s.HtPhyMode.Mcs = static_cast<uint8_t>(mcs);
    s.CountryRegion = 5;
    s.CountryRegionABand = 7;
    s.TxBurst = 1;
    s.BGProtection = 2;
    return s;
}

// Pads the list with zeros to the eight bytes of a rates set, so {108} is expected as 108 and
// seven zeros. A list longer than eight would be cut.
std::vector<uint8_t> Rates(std::vector<uint8_t> r)
{
    r.resize(8, 0);
    return r;
}

// Builds the whole structure as bytes. The zero fill matters because unused array slots are
// compared too. The copies do not check for room, so both lists must fit their arrays.
std::vector<uint8_t> Supported(std::vector<uint8_t> s, std::vector<uint8_t> e)
{
    VdSupportedRates r;
    memset(&r, 0, sizeof r);
    r.SupportedCount = static_cast<uint8_t>(s.size());
    std::copy(s.begin(), s.end(), r.Supported);
    r.ExtendedCount = static_cast<uint8_t>(e.size());
    std::copy(e.begin(), e.end(), r.Extended);
    return BytesOf(r);
}

// Expected for the B/G modes before Vista: eight bytes in the first list and four in the extended
// one.
const std::vector<uint8_t> kMixedSupported =
    Supported({0x82, 0x84, 0x8B, 0x96, 0x12, 0x24, 0x48, 0x6C}, {0x8C, 0x98, 0xB0, 0x60});
// Expected for mode 2 before Vista: all eight bytes in the first list and an extended count of 0.
const std::vector<uint8_t> kOfdmSupported = Supported({0x8C, 0x12, 0x98, 0x24, 0xB0, 0x48, 0x60, 0x6C}, {});

// The driver's 802.11n mode: an extension channel and an unused byte that a
// set must keep.
VdHtPhyMode DriverHt()
{
    VdHtPhyMode m;
    memset(&m, 0, sizeof m);
    // PhyMode 1 and MCS 3 differ from the settings used below, so a driver value left in place by
    // mistake would show.
    m.PhyMode = 1;
    m.ExtChannel = 1;
    m.Mcs = 3;
    m.Unused = 0xAB;
    return m;
}

// The numbered words each hold their own nonzero value, so a word that is lost, moved or wrongly
// kept shows in the byte comparison. The three words that a setting replaces start at 0.
VdStaConfig DriverStaConfig()
{
    VdStaConfig c;
    c.TxBurst = 0;
    c.Word1 = 0x11;
    c.BGProtection = 0;
    c.Word3 = 0x33;
    c.AdhocMode = 0;
    c.Word5 = 0x55;
    c.Word6 = 0x66;
    c.Word7 = 0x77;
    return c;
}

// The station words expected once Setting() is applied: burst, protection and the ad hoc word are
// replaced, word 6 is cleared, and words 1, 3, 5 and 7 stay as the driver gave them. The ad hoc
// word follows the fitted mode, so B/G gives 1 and B/G/N gives 9.
VdStaConfig StaAfter(uint32_t adhoc)
{
    VdStaConfig c = DriverStaConfig();
    c.TxBurst = 1;
    c.BGProtection = 2;
    c.AdhocMode = adhoc;
    c.Word6 = 0;
    return c;
}

}  // namespace

// A mode the adapter cannot run falls back to one it can. Mode 5 stays 5 with both abilities,
// becomes 3 with 5 GHz only, 9 with 802.11n only and 0 with neither. Mode 0 is never raised, while
// mode 1 is widened to 0 or 9.
TEST(WirelessModeFitTest, EveryModeForEveryAdapter)
{
    // Columns: neither, n only, a only, a and n.
    struct Case {
        int asked;
        int fitted[4];
    };
    // The values -1 and 11 lie outside the modes 0 to 10 and fit as 9 does, so an unknown mode
    // still ends at 0 or 9.
    const Case cases[] = {
        {0, {0, 0, 0, 0}},  {1, {0, 9, 0, 9}},  {2, {0, 0, 2, 2}},   {3, {0, 0, 3, 3}},
        {4, {0, 9, 0, 9}},  {5, {0, 9, 3, 5}},  {6, {0, 9, 0, 9}},   {7, {0, 9, 0, 9}},
        {8, {0, 9, 2, 8}},  {9, {0, 9, 0, 9}},  {10, {0, 9, 0, 9}},  {-1, {0, 9, 0, 9}},
        {11, {0, 9, 0, 9}},
    };
    for (const Case& c : cases) {
        for (int column = 0; column < 4; ++column) {
            // The column number is read as two bits, 802.11n in bit 0 and 5 GHz in bit 1, so
            // column 2 is 5 GHz only. The columns of the table must keep this order.
            const bool n = column & 1;
            const bool a = column & 2;
            EXPECT_EQ(FitWirelessMode(c.asked, a, n), c.fitted[column])
                << "asked " << c.asked << " a " << a << " n " << n;
        }
    }
}

// From bit 0 up, the word holds PhyMode in 4 bits, Mcs in 7, Bandwidth, ShortGi and Stbc in one
// each, TransmitMode in 2, HtMode in 1 and ExtChannel in 2, which makes 19 bits. The Unused byte
// has no place in it.
TEST(TransmitSettingTest, PacksEveryFieldIntoItsBits)
{
    VdHtPhyMode m;
    memset(&m, 0, sizeof m);
    m.PhyMode = 9;
    m.Mcs = 33;
    m.Bandwidth = 1;
    m.ShortGi = 1;
    m.Stbc = 0;
    m.TransmitMode = 2;
    m.HtMode = 1;
    m.ExtChannel = 2;
    // 33 << 4 is 0x210, and the whole word comes to 0x59A19. Bit 13 stays 0 because Stbc is 0.
    const uint32_t word = 9 | (33 << 4) | (1 << 11) | (1 << 12) | (2 << 14) | (1 << 16) | (2 << 17);
    EXPECT_EQ(PackTransmitSetting(m), word);
    // The structure comes back byte for byte only because the zero fill left Unused at 0; the word
    // cannot carry that byte.
    EXPECT_EQ(BytesOf(UnpackTransmitSetting(word)), BytesOf(m));

    // Fields wider than their bits do not spill into their neighbours; bits
    // 19-31 stay 0.
    memset(&m, 0xFF, sizeof m);
    EXPECT_EQ(PackTransmitSetting(m), 0x7FFFFu);
    // In the other direction the bits above 18 are dropped, and Unused comes back as 0.
    const VdHtPhyMode all = UnpackTransmitSetting(0xFFFFFFFF);
    EXPECT_EQ(all.PhyMode, 15u);
    EXPECT_EQ(all.Mcs, 127);
    EXPECT_EQ(all.TransmitMode, 3);
    EXPECT_EQ(all.ExtChannel, 3);
    EXPECT_EQ(all.Unused, 0);
}

// The two functions agree on modes that have an ad hoc word and differ on the rest. For 7, 10, 11
// and -1 ConvertPhyModeToAdHocMode returns 0 and leaves the output alone, while AdhocOfdmValue
// falls back to 9, 5, 1 and 1, so there is still a number to store.
TEST(AdHocModeTest, WordOfEachWirelessMode)
{
    struct Case {
        int mode;
        int result;
        int word;     // with result 1
        int stored;   // the "AdhocOfdm" number
    };
    const Case cases[] = {
        {0, 1, 1, 1}, {1, 1, 0, 0}, {2, 1, 3, 3}, {3, 1, 4, 4},   {4, 1, 2, 2},   {5, 1, 5, 5},  {6, 1, 6, 6},
        {7, 0, 0, 9}, {8, 1, 8, 8}, {9, 1, 9, 9}, {10, 0, 0, 5}, {11, 0, 0, 1}, {-1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // -77 is no ad hoc word, so it shows whether a refused mode wrote to the output.
        int out = -77;
        EXPECT_EQ(AdapterFunc::ConvertPhyModeToAdHocMode(c.mode, &out), c.result) << c.mode;
        EXPECT_EQ(out, c.result ? c.word : -77) << c.mode;
        EXPECT_EQ(AdhocOfdmValue(c.mode), c.stored) << c.mode;
    }
    // Mode 0 converts when there is an output, so the 0 here comes from the null pointer alone.
    EXPECT_EQ(AdapterFunc::ConvertPhyModeToAdHocMode(0, nullptr), 0);
}

// 5 GHz needs the type 2 in the driver's list. If a country word is stored, its bit 28 must be set
// as well, so 0x1F000000 passes and 0x20000000 does not. Without a stored word the list decides
// alone.
TEST_F(AdvanceSettingsTest, FiveGigahertzFromTheDriverAndTheCountry)
{
    struct Case {
        std::vector<uint32_t> types;
        uint32_t count;  // UINT32_MAX: the number of types
        bool answered;
        bool hasCountry;
        uint32_t country;
        int expected;
    };
    // Four types with their 4-byte count take 20 bytes, and five types need 24. Where count and
    // list disagree, the smaller one bounds the reading: a count of 1 hides the 2 in second place,
    // and a count of 9 still reads the four that came.
    const Case cases[] = {
        {{1, 2}, UINT32_MAX, true, false, 0, 1},
        {{2}, UINT32_MAX, true, false, 0, 1},
        {{0, 1, 3}, UINT32_MAX, true, false, 0, 0},
        {{}, UINT32_MAX, false, false, 0, 0},
        // The list has room for four types: a longer one does not fit, and the
        // driver answers only the size it needs.
        {{1, 1, 1, 1, 2}, UINT32_MAX, true, false, 0, 0},
        // A count beyond the four is not followed; the four are read.
        {{1, 1, 1, 1}, 5, true, false, 0, 0},
        {{1, 1, 1, 2}, 9, true, false, 0, 1},
        {{1, 2}, 1, true, false, 0, 0},
        // The country's word decides only for an adapter with the band.
        {{1, 2}, UINT32_MAX, true, true, 0x10000000, 1},
        {{1, 2}, UINT32_MAX, true, true, 0x1F000000, 1},
        {{1, 2}, UINT32_MAX, true, true, 0x20000000, 0},
        {{1, 2}, UINT32_MAX, true, true, 0x00000000, 0},
        {{1, 3}, UINT32_MAX, true, true, 0x10000000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        // Without this, the country word of one case would still limit the next.
        reg.ClearAdapterKey();
        if (c.hasCountry)
            reg.PutWord("CountryWirelessMode", c.country);
        // A query with no answer fails, and that counts as no 5 GHz.
        if (c.answered)
            AnswerNetworkTypes(engine, c.types, c.count);
        else
            engine.Forget(SettingsOid::kNetworkTypesSupported);
        EXPECT_EQ(engine.Is80211aSupport(), c.expected);
    }
}

// Three conditions must hold: a chip family that has 802.11n, Windows 2000 or later and, if a
// country word is stored, bit 24 or bit 8 in it. Either bit is enough, while 0x02000200 has
// neither. The word can only take 802.11n away: VNK20 stays at 0 even with bit 24 set.
TEST_F(AdvanceSettingsTest, EightOhTwoElevenNFromFamilyWindowsAndCountry)
{
    struct Case {
        int os;
        int family;
        bool hasCountry;
        uint32_t country;
        int expected;
    };
    // VNK32 is refused although VNK31 and VNK33 are accepted, so the families cannot be checked as
    // one range.
    const Case cases[] = {
        {VD_OS_WINXP, VNK30, false, 0, 1},        {VD_OS_WINXP, VNK31, false, 0, 1},
        {VD_OS_WIN7, VNK33, false, 0, 1},         {VD_OS_WIN2000, VNK40, false, 0, 1},
        {VD_OS_WINXP, VNK10, false, 0, 0},        {VD_OS_WINXP, VNK10USB, false, 0, 0},
        {VD_OS_WINXP, VNK20, false, 0, 0},        {VD_OS_WINXP, VNK21, false, 0, 0},
        {VD_OS_WINXP, VNK32, false, 0, 0},        {VD_OS_NT4, VNK30, false, 0, 0},
        {VD_OS_WINXP, VNK30, true, 0x01000000, 1}, {VD_OS_WINXP, VNK30, true, 0x00000100, 1},
        {VD_OS_WINXP, VNK30, true, 0x21000000, 1}, {VD_OS_WINXP, VNK30, true, 0x02000200, 0},
        {VD_OS_WINXP, VNK30, true, 0x10000000, 0}, {VD_OS_WINXP, VNK30, true, 0x00000000, 0},
        {VD_OS_WINXP, VNK20, true, 0x01000000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        reg.ClearAdapterKey();
        if (c.hasCountry)
            reg.PutWord("CountryWirelessMode", c.country);
        g_nOsCode = c.os;
        engine.SetChipFamily(c.family);
        EXPECT_EQ(engine.Is80211nSupport(), c.expected);
    }

    // Capturing starts after the table, so the line must come from the single call below.
    DebugCapture capture;
    g_nOsCode = VD_OS_NT4;
    engine.Is80211nSupport();
    EXPECT_TRUE(capture.Contains("[VQ][Nivex] MS80211::Is80211nSupport(): WinOS < WIN2000\n"));
}

TEST_F(AdvanceSettingsTest, FittingAsksTheAdapterAndLogsTheResult)
{
    // Asked A/B/G/N on an adapter without 5 GHz but with 802.11n: B/G/N.
    WithA(false);
    WithN(true);
    DebugCapture capture;
    int mode = 5;
    engine.GetCompensativeWirelessMode(&mode);
    EXPECT_EQ(mode, 9);
    const std::vector<std::string> lines = capture.Lines();
    const std::vector<std::string> expected = {
        "[VQ][Nivex] --> MS80211::GetCompensativeWirelessMode()\n",
        "[VQ][Nivex] MS80211::GetCompensativeWirelessMode(): VNPhyMode = 9\n",
        "[VQ][Nivex] <-- MS80211::GetCompensativeWirelessMode()\n",
    };
    // The support checks may log lines of their own, so only lines that name this method are
    // compared, in the order they were written.
    std::vector<std::string> own;
    for (const std::string& l : lines)
        if (l.find("GetCompensativeWirelessMode") != std::string::npos)
            own.push_back(l);
    EXPECT_EQ(own, expected);

    // Asked B only on an adapter without 802.11n: B/G.
    WithN(false);
    mode = 1;
    engine.GetCompensativeWirelessMode(&mode);
    EXPECT_EQ(mode, 0);

    // The country can take the band away.
    WithA(true);
    WithN(true);
    // 0x01000000 has bit 24 for 802.11n but not bit 28 for 5 GHz, so A/N becomes B/G/N although
    // the driver offers both.
    reg.PutWord("CountryWirelessMode", 0x01000000);
    mode = 8;
    engine.GetCompensativeWirelessMode(&mode);
    EXPECT_EQ(mode, 9);
}

// AdvanceSetOID sends the fitted mode, the HT mode, the country region, the station configuration,
// the desired rates and then the supported rates. The HT mode depends on the adapter having
// 802.11n, not on the mode asked for. The supported rates are sent only before Vista and only for
// modes without 802.11n. Whole lists are compared, so a wrong order or an extra set fails.
TEST_F(AdvanceSettingsTest, AdvanceSetOidSendsTheExactIdentifiersAndBytes)
{
    struct Case {
        const char* name;
        int os;
        bool a, n;
        VdAdvanceSetting setting;
        std::vector<Sent> expected;
    };

    // The driver's HT mode keeps its extension channel and its unused byte.
    const VdHtPhyMode driverHt = DriverHt();

    // MCS 33 means automatic, so the desired rates are the whole list and not one rate.
    VdAdvanceSetting htSetting = Setting(5, 0, 33);
    htSetting.HtPhyMode.PhyMode = 5;
    htSetting.HtPhyMode.TransmitMode = 1;  // replaced by 2
    htSetting.HtPhyMode.HtMode = 1;
    htSetting.HtPhyMode.ExtChannel = 2;    // the driver's stays
    htSetting.HtPhyMode.Bandwidth = 1;
    htSetting.HtPhyMode.Stbc = 1;
    htSetting.HtPhyMode.ShortGi = 1;
    htSetting.HtPhyMode.Unused = 0x5A;
    // Starting from the driver's mode keeps ExtChannel 1 and Unused 0xAB, where the setting holds
    // 2 and 0x5A. The other fields come from the setting, except TransmitMode, which becomes 2
    // whatever was asked.
    VdHtPhyMode htSent = driverHt;
    htSent.PhyMode = 5;
    htSent.TransmitMode = 2;
    htSent.HtMode = 1;
    htSent.Mcs = 33;
    htSent.Bandwidth = 1;
    htSent.Stbc = 1;
    htSent.ShortGi = 1;

    // Mode 8 is run below on an adapter without 5 GHz, so the mode sent is 9. The PhyMode inside
    // the HT structure still goes out as 5, because it is taken from the setting and not from the
    // fitted mode.
    VdAdvanceSetting htFixed = htSetting;
    htFixed.WirelessMode = 8;
    htFixed.HtPhyMode.Mcs = 7;
    VdHtPhyMode htFixedSent = htSent;
    htFixedSent.Mcs = 7;

    // A rate index counts from 1, and 0 or an index past the end selects the whole list, highest
    // rate first. In B/G index 4 gives 22 and index 5 gives 12; in A, whose lowest rate is 12,
    // index 3 gives 24.
    const Case cases[] = {
        {"A/B/G/N with automatic MCS on Windows XP",
         VD_OS_WINXP, true, true, htSetting,
         {{0x0DF1010C, WordBytes(5)},
          {0x0DF1013B, BytesOf(htSent)},
          {0x0DF10107, WordBytes(0x0705)},
          {0x0DF10111, BytesOf(StaAfter(5))},
          {0x0D810210, Rates({108, 96, 72, 48, 22, 11, 4, 2})}}},
        {"A/N with MCS 7 on Windows 7 without 5 GHz: B/G/N",
         VD_OS_WIN7, false, true, htFixed,
         {{0xFF8C0002, WordBytes(9)},
          {0xFF8C0028, BytesOf(htFixedSent)},
          {0xFF8C0003, WordBytes(0x0705)},
          {0xFFF10111, BytesOf(StaAfter(9))},
          {0xFF8C0045, Rates({108})}}},
        {"B only, index 4, on a B/G adapter: 11 Mbit/s and the B/G sets",
         VD_OS_WINXP, false, false, Setting(1, 4),
         {{0x0DF1010C, WordBytes(0)},
          {0x0DF10107, WordBytes(0x0705)},
          {0x0DF10111, BytesOf(StaAfter(1))},
          {0x0D810210, Rates({22})},
          {0x0DF10127, kMixedSupported}}},
        {"B/G, index 0, on Windows XP",
         VD_OS_WINXP, false, false, Setting(0, 0),
         {{0x0DF1010C, WordBytes(0)},
          {0x0DF10107, WordBytes(0x0705)},
          {0x0DF10111, BytesOf(StaAfter(1))},
          {0x0D810210, Rates({108, 96, 72, 48, 22, 11, 4, 2})},
          {0x0DF10127, kMixedSupported}}},
        {"A, index 3, on Windows XP",
         VD_OS_WINXP, true, false, Setting(2, 3),
         {{0x0DF1010C, WordBytes(2)},
          {0x0DF10107, WordBytes(0x0705)},
          {0x0DF10111, BytesOf(StaAfter(3))},
          {0x0D810210, Rates({24})},
          {0x0DF10127, kOfdmSupported}}},
        {"A, index 9 (out of range), on Windows 7: the whole A/G list, no supported rates",
         VD_OS_WIN7, true, false, Setting(2, 9),
         {{0xFF8C0002, WordBytes(2)},
          {0xFF8C0003, WordBytes(0x0705)},
          {0xFFF10111, BytesOf(StaAfter(3))},
          {0xFF8C0045, Rates({108, 96, 72, 48, 36, 24, 18, 12})}}},
        {"A/B/G, index 12, on Windows 7",
         VD_OS_WIN7, true, false, Setting(3, 12),
         {{0xFF8C0002, WordBytes(3)},
          {0xFF8C0003, WordBytes(0x0705)},
          {0xFFF10111, BytesOf(StaAfter(4))},
          {0xFF8C0045, Rates({108})}}},
        {"A asked without 5 GHz: B/G, index 5",
         VD_OS_WINXP, false, false, Setting(2, 5),
         {{0x0DF1010C, WordBytes(0)},
          {0x0DF10107, WordBytes(0x0705)},
          {0x0DF10111, BytesOf(StaAfter(1))},
          {0x0D810210, Rates({12})},
          {0x0DF10127, kMixedSupported}}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Windows version has to be set first, because OidForOs picks the identifiers of the
        // answers below by it.
        g_nOsCode = c.os;
        WithA(c.a);
        WithN(c.n);
        engine.AnswerValue(OidForOs(Oid::QueryHtPhymode), driverHt);
        // 0x0102 has neither of the marks that lock the region, so the region set is expected in
        // every case.
        engine.AnswerValue(OidForOs(Oid::QueryCountryRegion), uint32_t{0x0102});
        engine.AnswerValue(OidForOs(Oid::QueryStaConfig), DriverStaConfig());
        // Empties the record so that only the sets of this call are compared.
        engine.ClearRequests();
        engine.AdvanceSetOID(c.setting);
        EXPECT_EQ(engine.SentSets(), c.expected);
    }
}

// The marks are bit 7 and bit 15, one in each byte of the driver's word. 0x8080 has both; 0x0B8C
// has only bit 7 and 0x8F0A only bit 15, and one mark does not stop the set. A failed query does
// stop it.
TEST_F(AdvanceSettingsTest, CountryRegionIsLeftAloneOnlyWithBothMarks)
{
    struct Case {
        uint32_t driverWord;
        bool answered;
        bool set;
    };
    const Case cases[] = {
        {0x8080, true, false}, {0x0B8C, true, true},  // bit 15 not set
        {0x8F0A, true, true}, {0x0000, true, true},  {0xFFFF, true, false}, {0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.driverWord << " answered " << c.answered);
        if (c.answered)
            engine.AnswerValue(Oid::QueryCountryRegion.beforeVista, c.driverWord);
        else
            engine.Forget(Oid::QueryCountryRegion.beforeVista);
        engine.ClearRequests();
        DebugCapture capture;
        engine.AdvanceSetOID(Setting(0, 0));
        // Other sets are sent as well, so the record is narrowed to the region's identifier. A
        // locked region leaves no set and no failure line; only the failed query writes one.
        const auto sent = engine.SentSets(0x0DF10107);
        ASSERT_EQ(sent.size(), c.set ? 1u : 0u);
        if (c.set) {
            EXPECT_EQ(sent[0].bytes, WordBytes(0x0705));
        }
        EXPECT_EQ(capture.Contains("[VQ][Nivex] MS80211::AdvanceSetOID: Query Country Region Failed!\n"),
                  !c.answered);
    }
}

// The wanted words are worked out from the driver's answer, and a set follows only if they differ
// from it. Setting(0, 0) leads to StaAfter(1), so an answer with exactly those words needs no set.
TEST_F(AdvanceSettingsTest, StationConfigurationIsSentOnlyWhenItChanges)
{
    // Already as the setting wants it: nothing sent.
    engine.AnswerValue(Oid::QueryStaConfig.beforeVista, StaAfter(1));
    engine.AdvanceSetOID(Setting(0, 0));
    EXPECT_TRUE(engine.SentSets(0x0DF10111).empty());

    // Only word 6 differs: sent, with word 6 cleared and the rest kept.
    VdStaConfig driver = StaAfter(1);
    // Burst, protection and the ad hoc word already match, so clearing word 6 is the only reason
    // to send.
    driver.Word6 = 1;
    engine.AnswerValue(Oid::QueryStaConfig.beforeVista, driver);
    engine.ClearRequests();
    engine.AdvanceSetOID(Setting(0, 0));
    const auto sent = engine.SentSets(0x0DF10111);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes, BytesOf(StaAfter(1)));

    // A query that fails sends nothing and says so.
    engine.Forget(Oid::QueryStaConfig.beforeVista);
    engine.ClearRequests();
    DebugCapture capture;
    engine.AdvanceSetOID(Setting(0, 0));
    EXPECT_TRUE(engine.SentSets(0x0DF10111).empty());
    EXPECT_TRUE(capture.Contains("[VQ][Nivex] MS80211::AdvanceSetOID: Query Station Config Failed!\n"));
}

TEST_F(AdvanceSettingsTest, EveryFailedStepIsLoggedAndTheRestGoesOn)
{
    WithA(true);
    WithN(true);
    engine.AnswerValue(Oid::QueryHtPhymode.beforeVista, VdHtPhyMode{});
    // 0 carries no lock marks, so the region set is tried and can fail.
    engine.AnswerValue(Oid::QueryCountryRegion.beforeVista, uint32_t{0});
    engine.AnswerValue(Oid::QueryStaConfig.beforeVista, DriverStaConfig());
    // The queries succeed and the sets are refused, so each step gets as far as its own failure
    // line. The refusals stay in force for both cases.
    engine.FailSets({0x0DF1010C, 0x0DF1013B, 0x0DF10107, 0x0DF10111, 0x0D810210, 0x0DF10127});

    struct Case {
        VdAdvanceSetting setting;
        std::vector<std::string> lines;
    };
    const std::string p = "[VQ][Nivex] MS80211::AdvanceSetOID: ";
    // The two cases take different paths through the rates, and the spelling of the failure line
    // differs between them. Mode 5 ends with the desired rates. Mode 3 with index 20 is past the
    // end of its rates, so it logs the error, still sends desired rates and then tries the
    // supported rates too.
    const Case cases[] = {
        {Setting(5, 0, 33),
         {"[VQ][Nivex] --> MS80211::AdvanceSetOID()\n", p + "Set Phy Mode Failed!\n", p + "Set HT Phy Mode Failed!\n",
          p + "Set Country Region Failed!\n", p + "Set Station Config Failed!\n", p + "Set desired rates Failed!\n",
          "[VQ][Nivex] <-- MS80211::AdvanceSetOID()\n"}},
        {Setting(3, 20),
         {"[VQ][Nivex] --> MS80211::AdvanceSetOID()\n", p + "Set Phy Mode Failed!\n", p + "Set HT Phy Mode Failed!\n",
          p + "Set Country Region Failed!\n", p + "Set Station Config Failed!\n", p + "Rates ERROR\n",
          p + "Set desired rates failed!\n", p + "Set supported desired rates\n",
          "[VQ][Nivex] <-- MS80211::AdvanceSetOID()\n"}},
    };
    for (const Case& c : cases) {
        engine.ClearRequests();
        DebugCapture capture;
        engine.AdvanceSetOID(c.setting);
        std::vector<std::string> own;
        for (const std::string& l : capture.Lines())
            if (l.find("AdvanceSetOID") != std::string::npos)
                own.push_back(l);
        EXPECT_EQ(own, c.lines);
        // Every step was still tried.
        EXPECT_EQ(engine.SentSets(0x0DF1010C).size(), 1u);
        EXPECT_EQ(engine.SentSets(0x0DF10111).size(), 1u);
        EXPECT_EQ(engine.SentSets(0x0D810210).size(), 1u);
    }
}

// This call sends only the rates and takes the index from the stored TransRate instead of a
// setting. The 802.11n modes ignore that index and go by the MCS argument.
TEST_F(AdvanceSettingsTest, RatesForConnectingUseTheStoredRateIndex)
{
    reg.PutText("TransRate", "6");
    WithA(false);
    WithN(false);

    // B/G with index 6 before Vista: 18 Mbit/s and the B/G supported rates.
    EXPECT_EQ(engine.AdvanceSetOIDRates(0, 0), 1);
    EXPECT_EQ(engine.SentSets(0x0D810210), (std::vector<Sent>{{0x0D810210, Rates({18})}}));
    EXPECT_EQ(engine.SentSets(0x0DF10127), (std::vector<Sent>{{0x0DF10127, kMixedSupported}}));

    // The result is the last set's; the failure lines are not written.
    engine.FailSets({0x0DF10127});
    DebugCapture capture;
    EXPECT_EQ(engine.AdvanceSetOIDRates(0, 0), 0);
    // The refusal of the supported rates has to go first; otherwise the last set would still fail
    // and the result would stay 0.
    engine.ClearSetFailures();
    engine.FailSets({0x0D810210});
    EXPECT_EQ(engine.AdvanceSetOIDRates(0, 0), 1);
    EXPECT_FALSE(capture.Contains("Set desired rates"));
    EXPECT_FALSE(capture.Contains("Set supported desired rates"));

    // 802.11n modes: the MCS decides; on Windows 7 only the desired rates.
    engine.ClearSetFailures();
    g_nOsCode = VD_OS_WIN7;
    engine.ClearRequests();
    // MCS 33 gives the whole list and MCS 0 below gives the single byte 72, although the stored
    // index is still 6.
    EXPECT_EQ(engine.AdvanceSetOIDRates(9, 33), 1);
    EXPECT_EQ(engine.SentSets(), (std::vector<Sent>{{0xFF8C0045, Rates({108, 96, 72, 48, 22, 11, 4, 2})}}));
    engine.ClearRequests();
    engine.AdvanceSetOIDRates(4, 0);
    EXPECT_EQ(engine.SentSets(), (std::vector<Sent>{{0xFF8C0045, Rates({72})}}));

    // A negative stored index counts as 0.
    reg.PutText("TransRate", "-2");
    engine.ClearRequests();
    // The mode is used as passed: mode 1 sends its own four rates, although AdvanceSetOID would
    // fit it to 0 on this adapter and send eight.
    engine.AdvanceSetOIDRates(1, 0);
    EXPECT_EQ(engine.SentSets(), (std::vector<Sent>{{0xFF8C0045, Rates({22, 11, 4, 2})}}));
}

// This read leaves the fields of most missing values as they were, so a caller has to fill the
// structure first. The 0x5A pattern shows which fields were touched.
TEST_F(AdvanceSettingsTest, ReadConfigDataKeepsFieldsOfMissingValues)
{
    VdAdvanceConfig config;
    memset(&config, 0x5A, sizeof config);
    const VdAdvanceConfig untouched = config;

    // No adapter key: 0, nothing read from it (the TCP window flag comes
    // from the TCP key first).
    g_nOsCode = VD_OS_WINXP;
    EXPECT_EQ(AdapterFunc::ReadConfigData(&config, "0049"), 0);
    // The window flag is set even when the adapter key is missing, and it depends on the machine's
    // TCP key, so the pattern is put back before the byte comparison.
    config.TcpWindow = untouched.TcpWindow;
    EXPECT_EQ(BytesOf(config), BytesOf(untouched));

    reg.PutText("WirelessMode", "9");
    reg.PutWord("TransmitSetting", 0x1C0A9);
    // One-digit regions are stored with a leading blank, which must not stop the number from being
    // read.
    reg.PutText("CountryRegion", " 5");
    reg.PutText("TransRate", "3");
    reg.PutWord("CCX2Control", 0x04000020);
    EXPECT_EQ(AdapterFunc::ReadConfigData(&config, kSubkey), 1);
    EXPECT_EQ(config.WirelessMode, 9);
    EXPECT_EQ(config.TransmitSetting, 0x1C0A9);
    EXPECT_EQ(config.CountryRegion, 5);
    EXPECT_EQ(config.TransRate, 3);
    EXPECT_EQ(config.Ccx2Control, 0x04000020);
    EXPECT_EQ(config.ShowAuthStatus, 0);  // missing: 0
    EXPECT_EQ(config.TxBurst, untouched.TxBurst);
    EXPECT_EQ(config.BGProtection, untouched.BGProtection);
    EXPECT_EQ(config.CountryRegionABand, untouched.CountryRegionABand);
}

// Unlike ReadConfigData, this read is given the engine: it fits the mode to the adapter, takes a
// missing TransmitSetting from the driver and turns missing values into 0.
TEST_F(AdvanceSettingsTest, ReadAdvanceCfgDataFitsAndMasks)
{
    WithA(true);
    WithN(true);
    reg.PutText("WirelessMode", "8");
    reg.PutText("TXBurst", "1");
    reg.PutText("BGProtection", "2");
    // 133 is 0x85, and without bit 7 it is 5.
    reg.PutText("CountryRegion", "133");  // the mark bit goes
    reg.PutText("CountryRegionABand", " 7");
    // A negative index is read as 0, which selects the whole rate list.
    reg.PutText("TransRate", "-3");
    reg.PutText("ShowAuthStatus", "1");
    reg.PutWord("CCX2Control", 0x0000FA20);
    VdHtPhyMode driverHt;
    memset(&driverHt, 0, sizeof driverHt);
    driverHt.PhyMode = 9;
    driverHt.Mcs = 7;
    driverHt.Bandwidth = 1;
    driverHt.TransmitMode = 2;
    // No TransmitSetting is stored yet, so this answer supplies it: 9 | 7 << 4 | 1 << 11 | 2 << 14
    // is 0x8879.
    engine.AnswerValue(Oid::QueryHtPhymode.beforeVista, driverHt);

    VdAdvanceConfig config;
    memset(&config, 0x5A, sizeof config);
    ASSERT_EQ(AdapterFunc::ReadAdvanceCfgData(&config, kSubkey, engine), 1);
    EXPECT_EQ(config.WirelessMode, 8);
    EXPECT_EQ(config.TransmitSetting, static_cast<int32_t>(PackTransmitSetting(driverHt)));
    EXPECT_EQ(config.TxBurst, 1);
    EXPECT_EQ(config.BGProtection, 2);
    EXPECT_EQ(config.CountryRegion, 5);
    EXPECT_EQ(config.CountryRegionABand, 7);
    EXPECT_EQ(config.TransRate, 0);
    EXPECT_EQ(config.ShowAuthStatus, 1);
    EXPECT_EQ(config.Ccx2Control, 0xFA20);

    // A stored TransmitSetting wins over the driver's mode.
    reg.PutWord("TransmitSetting", 0x4321);
    AdapterFunc::ReadAdvanceCfgData(&config, kSubkey, engine);
    EXPECT_EQ(config.TransmitSetting, 0x4321);

    // Without 802.11n there is no TransmitSetting, and the mode is fitted.
    WithA(false);
    WithN(false);
    AdapterFunc::ReadAdvanceCfgData(&config, kSubkey, engine);
    EXPECT_EQ(config.TransmitSetting, 0);
    EXPECT_EQ(config.WirelessMode, 0);

    // An empty key reads as zeros.
    reg.ClearAdapterKey();
    // The pattern is laid down again so that each 0 below must come from the read.
    memset(&config, 0x5A, sizeof config);
    AdapterFunc::ReadAdvanceCfgData(&config, kSubkey, engine);
    EXPECT_EQ(config.WirelessMode, 0);
    EXPECT_EQ(config.CountryRegion, 0);
    EXPECT_EQ(config.Ccx2Control, 0);
    EXPECT_EQ(config.TransRate, 0);
}

TEST_F(AdvanceSettingsTest, WriteAdvanceCfgDataStoresTextsAndWords)
{
    VdAdvanceConfig config;
    memset(&config, 0, sizeof config);
    config.BGProtection = 1;
    config.Ccx2Control = 0x04000020;
    config.CountryRegion = 5;
    config.CountryRegionABand = 12;
    config.ShowAuthStatus = 1;
    config.TransmitSetting = 0x1C0A9;
    config.TransRate = 3;
    config.TxBurst = 1;
    config.WirelessMode = 4;
    config.TcpWindow = 0;
    g_nOsCode = VD_OS_WIN98;  // no TCP window values here
    ASSERT_EQ(AdapterFunc::WriteAdvanceCfgData(config, kSubkey), 1);

    struct Expect {
        const char* name;
        const char* text;
    };
    // Regions are padded to two characters, so 5 becomes " 5" and 12 stays as it is. AdhocOfdm has
    // no field of its own; it follows from the wireless mode, and mode 4 gives 2.
    const Expect texts[] = {
        {"ShowAuthStatus", "1"}, {"WirelessMode", "4"},        {"TXBurst", "1"},  {"BGProtection", "1"},
        {"CountryRegion", " 5"}, {"CountryRegionABand", "12"}, {"AdhocOfdm", "2"}, {"TransRate", "3"},
    };
    // Below Windows 2000 the adapter keys live in the Windows 9x class key.
    RegistryScaffold::Value v;
    const std::string path9x = std::string("SYSTEM\\CurrentControlSet\\Services\\Class\\Net\\") + kSubkey;
    for (const Expect& e : texts) {
        v = RegistryScaffold::GetAt(HKEY_LOCAL_MACHINE, path9x, e.name);
        EXPECT_TRUE(v.present) << e.name;
        EXPECT_EQ(v.type, static_cast<DWORD>(REG_SZ)) << e.name;
        EXPECT_EQ(v.Text(), e.text) << e.name;
    }
    v = RegistryScaffold::GetAt(HKEY_LOCAL_MACHINE, path9x, "CCX2Control");
    EXPECT_EQ(v.type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(v.Word(), 0x04000020u);
    v = RegistryScaffold::GetAt(HKEY_LOCAL_MACHINE, path9x, "TransmitSetting");
    EXPECT_EQ(v.type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(v.Word(), 0x1C0A9u);
    // The Windows 98 write went to this class key and not to the one reg reads below, so the test
    // removes it itself.
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, path9x.c_str());
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, path9x.c_str());

    // And read back by the advanced read on Windows XP.
    g_nOsCode = VD_OS_WINXP;
    config.WirelessMode = 7;  // G/N: the nearest ad hoc mode, B/G/N
    config.TcpWindow = 0;
    ASSERT_EQ(AdapterFunc::WriteAdvanceCfgData(config, kSubkey), 1);
    EXPECT_EQ(reg.Get("AdhocOfdm").Text(), "9");
    EXPECT_EQ(reg.Get("CountryRegion").Text(), " 5");
    // The read back needs 802.11n, since without it TransmitSetting would come back as 0.
    // WirelessMode is not compared, because 7 would be fitted to 9.
    WithN(true);
    VdAdvanceConfig back;
    AdapterFunc::ReadAdvanceCfgData(&back, kSubkey, engine);
    EXPECT_EQ(back.CountryRegion, 5);
    EXPECT_EQ(back.CountryRegionABand, 12);
    EXPECT_EQ(back.TransmitSetting, 0x1C0A9);
    EXPECT_EQ(back.Ccx2Control, 0x04000020);
    EXPECT_EQ(back.ShowAuthStatus, 1);

    // Without the registry access object nothing is written.
    reg.ClearAdapterKey();
    // The pointer is global, so it is saved here and put back right after the call. The check in
    // between is an EXPECT, which lets the test go on to the restore when it fails.
    CRegProxy* proxy = g_pRegProxy;
    g_pRegProxy = nullptr;
    EXPECT_EQ(AdapterFunc::WriteAdvanceCfgData(config, kSubkey), 0);
    g_pRegProxy = proxy;
    EXPECT_FALSE(reg.KeyExists());
}

TEST_F(AdvanceSettingsTest, TcpWindowTuningIsWrittenAndRemoved)
{
    const char* names[] = {"TCPWindowSize", "SackOpts", "TcpMaxDupAcks", "Tcp1323Opts"};
    const uint32_t values[] = {65536, 1, 2, 1};
    // This key belongs to the machine and not to the scaffold, so the old values, or their
    // absence, are noted before the first write.
    std::vector<RegistryScaffold::Value> saved;
    for (const char* n : names)
        saved.push_back(RegistryScaffold::GetAt(HKEY_LOCAL_MACHINE, kTcpKey, n));

    VdAdvanceConfig config;
    memset(&config, 0, sizeof config);
    config.TcpWindow = 1;
    g_nOsCode = VD_OS_WINXP;
    ASSERT_EQ(AdapterFunc::WriteAdvanceCfgData(config, kSubkey), 1);
    for (size_t i = 0; i < 4; ++i) {
        const auto v = RegistryScaffold::GetAt(HKEY_LOCAL_MACHINE, kTcpKey, names[i]);
        EXPECT_EQ(v.type, static_cast<DWORD>(REG_DWORD)) << names[i];
        EXPECT_EQ(v.Word(), values[i]) << names[i];
    }
    VdAdvanceConfig read;
    AdapterFunc::ReadAdvanceCfgData(&read, kSubkey, engine);
    EXPECT_EQ(read.TcpWindow, 1);
    // Cleared so that the 1 checked next can only come from ReadConfigData.
    memset(&read, 0, sizeof read);
    AdapterFunc::ReadConfigData(&read, kSubkey);
    EXPECT_EQ(read.TcpWindow, 1);

    // Turning the flag off deletes the four values instead of writing other numbers, and the read
    // then gives 0.
    config.TcpWindow = 0;
    ASSERT_EQ(AdapterFunc::WriteAdvanceCfgData(config, kSubkey), 1);
    for (const char* n : names)
        EXPECT_FALSE(RegistryScaffold::GetAt(HKEY_LOCAL_MACHINE, kTcpKey, n).present) << n;
    AdapterFunc::ReadAdvanceCfgData(&read, kSubkey, engine);
    EXPECT_EQ(read.TcpWindow, 0);

    // Put back what was there.
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kTcpKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        // Values that were absent at the start are already gone after the write with the flag at
        // 0, so only those that were present are set again, with their old type and bytes.
        for (size_t i = 0; i < 4; ++i)
            if (saved[i].present)
                RegSetValueExA(key, names[i], 0, saved[i].type, saved[i].bytes.data(),
                               static_cast<DWORD>(saved[i].bytes.size()));
        RegCloseKey(key);
    }
}

TEST_F(AdvanceSettingsTest, ControlWordsPowerSaveAndRadio)
{
    // 0xDEAD shows that a missing value does more than return 0: it also sets the output to 0.
    uint32_t word = 0xDEAD;
    EXPECT_EQ(AdapterFunc::ReadCCX2Control(&word, kSubkey), 0);
    EXPECT_EQ(word, 0u);
    word = 0xDEAD;
    EXPECT_EQ(AdapterFunc::ReadBACap(&word, kSubkey), 0);
    EXPECT_EQ(word, 0u);

    reg.PutWord("CCX2Control", 0x80);
    EXPECT_EQ(AdapterFunc::ReadCCX2Control(&word, kSubkey), 1);
    EXPECT_EQ(word, 0x80u);
    EXPECT_EQ(AdapterFunc::WriteBACap(0x03A82020, kSubkey), 1);
    EXPECT_EQ(reg.Get("BACapability").type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(AdapterFunc::ReadBACap(&word, kSubkey), 1);
    EXPECT_EQ(word, 0x03A82020u);

    uint32_t country = 0;
    EXPECT_EQ(engine.GetCountryWirelessModeInfoFromReg(&country), 0);
    // This word has bits 28, 24 and 8 set, the ones the 5 GHz and 802.11n checks look at, and it
    // is returned whole.
    reg.PutWord("CountryWirelessMode", 0x11000100);
    EXPECT_EQ(engine.GetCountryWirelessModeInfoFromReg(&country), 1);
    EXPECT_EQ(country, 0x11000100u);

    // Starts at 7 so that the 0 for a missing PSMode must have been written by the call.
    int ps = 7;
    EXPECT_EQ(engine.ReadPSMode(&ps), 0);
    EXPECT_EQ(ps, 0);
    reg.PutText("PSMode", "2");
    EXPECT_EQ(engine.ReadPSMode(&ps), 1);
    EXPECT_EQ(ps, 2);

    // "Radio" 0 is the radio on, as the radio switch stores it (" 0"); no
    // value is the driver's default, on.
    struct Case {
        const char* text;  // null: no value
        int on;
    };
    // The result is the opposite of the stored number, with or without the leading blank.
    const Case radios[] = {{nullptr, 1}, {" 0", 1}, {"0", 1}, {" 1", 0}, {"1", 0}};
    for (const Case& c : radios) {
        reg.ClearAdapterKey();
        if (c.text)
            reg.PutText("Radio", c.text);
        EXPECT_EQ(engine.ReadRadioStatus(), c.on) << (c.text ? c.text : "(none)");
    }
}

// Each case gives a query, its full answer, a function that makes the call and turns the outcome
// into text, and the text that the full answer leads to. Text lets flags, sets and packed words
// share one table.
TEST_F(AdvanceSettingsTest, ShortDriverAnswersAreFailedQueries)
{
    WithN(true);
    const VdHtPhyMode driverHt = DriverHt();
    // Setting(0, 0) still sends an HT mode because the adapter has 802.11n. PhyMode and Mcs become
    // the setting's 0 and TransmitMode becomes 2, while the driver's ExtChannel and Unused stay.
    VdHtPhyMode htSent = driverHt;
    htSent.TransmitMode = 2;
    htSent.Mcs = 0;
    htSent.PhyMode = 0;

    const ShortAnswerCase cases[] = {
        // A counted list: the count must arrive.
        {"5 GHz from the network types", SettingsOid::kNetworkTypesSupported, NetworkTypeList({1, 2}),
         [&] { return std::to_string(engine.Is80211aSupport()); }, "1", 4},
        {"the 802.11n mode sent over the driver's", Oid::QueryHtPhymode.beforeVista, BytesOf(driverHt),
         [&] {
             engine.AdvanceSetOID(Setting(0, 0));
             return SentText(engine.SentSets(0x0DF1013B));
         },
         SentText({{0x0DF1013B, BytesOf(htSent)}})},
        {"the country region unless locked", Oid::QueryCountryRegion.beforeVista, WordBytes(0),
         [&] {
             engine.AdvanceSetOID(Setting(0, 0));
             return SentText(engine.SentSets(0x0DF10107));
         },
         SentText({{0x0DF10107, WordBytes(0x0705)}})},
        {"the station configuration", Oid::QueryStaConfig.beforeVista, BytesOf(DriverStaConfig()),
         [&] {
             engine.AdvanceSetOID(Setting(0, 0));
             return SentText(engine.SentSets(0x0DF10111));
         },
         SentText({{0x0DF10111, BytesOf(StaAfter(1))}})},
        {"the stored transmit setting's fallback", Oid::QueryHtPhymode.beforeVista, BytesOf(driverHt),
         [&] {
             VdAdvanceConfig config;
             AdapterFunc::ReadAdvanceCfgData(&config, kSubkey, engine);
             return std::to_string(config.TransmitSetting);
         },
         std::to_string(static_cast<int32_t>(PackTransmitSetting(driverHt)))},
    };
    for (const ShortAnswerCase& c : cases)
        ExpectShortAnswersFail(engine, c);

    // A count of two with one type: only the type that came is read.
    engine.Answer(SettingsOid::kNetworkTypesSupported, NetworkTypeList({1, 2}).data(), 11);
    EXPECT_EQ(engine.Is80211aSupport(), 0);
}
