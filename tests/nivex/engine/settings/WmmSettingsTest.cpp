// The WMM, APSD and direct-link switches: the words the driver receives and
// the texts the adapter key keeps.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "SettingsTestSupport.h"
#include "ShortAnswers.h"
#include "WmmSettings.h"

namespace {

// Calls the WMM functions of AdapterFunc and checks both of their effects: the sets that reach the
// fake driver, in order and byte for byte, and the texts left under the adapter key of this
// subkey. A test first gives the driver its answer to the APSD query, then clears the recorded
// requests, then makes the call, so the comparison sees that call alone. The identifiers depend on
// g_nOsCode: those starting 0x0D before Vista, those starting 0xFF from Vista on.
const char kSubkey[] = "0043";

// Members are built in this order and destroyed in reverse, so the registry scaffold is in place
// for the engine's whole life. The scaffold sets the version code to Windows XP and puts the old
// one back at the end, which is why a test may change g_nOsCode and leave it changed.
class WmmSettingsTest : public ::testing::Test {
protected:
    RegistryScaffold reg{kSubkey};
    FakeDriverEngine engine{VNK30, kSubkey};
};

VdWmmSetting Wmm(int wmm, int apsd, int dls, int be = 0, int bk = 0, int vi = 0, int vo = 0)
{
    VdWmmSetting s;
    // Clears the fields not set below too. The switches are stored as given, so a case can pass 7,
    // -1 or 0x101 to see how the code treats values other than 0 and 1.
    memset(&s, 0, sizeof s);
    s.WMMCapable = wmm;
    s.APSDCapable = apsd;
    s.DLSCapable = dls;
    s.APSDAC_BE = be;
    s.APSDAC_BK = bk;
    s.APSDAC_VI = vi;
    s.APSDAC_VO = vo;
    return s;
}

}  // namespace

TEST(ApsdWordTest, CategoriesAndBits)
{
    struct Case {
        int be, bk, vi, vo;
        uint32_t word;
    };
    // Bit 0 says APSD is on; bits 1 to 4 stand for BE, BK, VI and VO. Any nonzero category sets
    // its bit: BE 7 and VI -1 give 0x01 + 0x02 + 0x08 = 0x0B, and both come back from the word as
    // 1.
    const Case cases[] = {
        {0, 0, 0, 0, 0x01}, {0, 0, 0, 1, 0x11}, {1, 0, 0, 0, 0x03},
        {0, 1, 0, 0, 0x05}, {0, 0, 1, 0, 0x09}, {1, 1, 1, 1, 0x1F}, {7, 0, -1, 0, 0x0B},
    };
    for (const Case& c : cases) {
        const VdWmmSetting s = Wmm(1, 1, 0, c.be, c.bk, c.vi, c.vo);
        EXPECT_EQ(ApsdWordOf(s), c.word);
        VdWmmSetting back = Wmm(0, 0, 0);
        ApsdCategoriesOf(c.word, &back);
        EXPECT_EQ(back.APSDAC_BE, c.be ? 1 : 0);
        EXPECT_EQ(back.APSDAC_BK, c.bk ? 1 : 0);
        EXPECT_EQ(back.APSDAC_VI, c.vi ? 1 : 0);
        EXPECT_EQ(back.APSDAC_VO, c.vo ? 1 : 0);
    }
}

TEST_F(WmmSettingsTest, CategoriesAreSentWithoutAQueryAndStored)
{
    // The word is built from the setting alone, 0x01 for on plus 0x10 for voice, so there is
    // nothing to ask the driver first. Both passes store the same texts, which are checked once
    // after the loop.
    for (int os : {VD_OS_WINXP, VD_OS_WIN7}) {
        g_nOsCode = os;
        engine.ClearRequests();
        ASSERT_EQ(AdapterFunc::SetAndWriteAPSDSetting(Wmm(1, 1, 0, 0, 0, 0, 1), kSubkey, engine), 1);
        const ULONG oid = os == VD_OS_WINXP ? 0x0DF1012A : 0xFFF1012A;
        EXPECT_EQ(engine.SentSets(), (std::vector<Sent>{{oid, WordBytes(0x11)}}));
        EXPECT_TRUE(engine.QueriedOids().empty());
    }
    EXPECT_EQ(reg.Get("APSDAC_BE").Text(), "0");
    EXPECT_EQ(reg.Get("APSDAC_BK").Text(), "0");
    EXPECT_EQ(reg.Get("APSDAC_VI").Text(), "0");
    EXPECT_EQ(reg.Get("APSDAC_VO").Text(), "1");
    EXPECT_EQ(reg.Get("APSDAC_VO").type, static_cast<DWORD>(REG_SZ));
}

TEST_F(WmmSettingsTest, EnableApsdChangesOnlyBitZeroOfTheDriversWord)
{
    struct Case {
        int apsd;
        bool answered;
        uint32_t driver;
        uint32_t sent;
        const char* stored;
    };
    // The sent word starts from the driver's, so 0x1E with APSD on becomes 0x1F and the categories
    // stay. Without an answer it starts from zero and 0x01 is sent. A switch of 2 counts as on for
    // the driver, yet the key keeps the number itself, "2".
    const Case cases[] = {
        {0, true, 0xFF, 0x7E, "0"},  {1, true, 0x1E, 0x1F, "1"}, {1, true, 0xFF, 0xFF, "1"},
        {0, true, 0x01, 0x00, "0"},  {1, false, 0, 0x01, "1"},   {2, true, 0x80, 0x81, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.driver << " apsd " << c.apsd);
        if (c.answered)
            engine.AnswerValue(0x0D71012A, c.driver);
        else
            engine.Forget(0x0D71012A);
        engine.ClearRequests();
        ASSERT_EQ(AdapterFunc::EnableAPSD(Wmm(1, c.apsd, 0), kSubkey, engine), 1);
        EXPECT_EQ(engine.SentSets(), (std::vector<Sent>{{0x0DF1012A, WordBytes(c.sent)}}));
        EXPECT_EQ(reg.Get("APSDCapable").Text(), c.stored);
    }
}

TEST_F(WmmSettingsTest, UpdateWmmEnableSwitchesTheThreeTogether)
{
    struct Case {
        const char* name;
        VdWmmSetting setting;
        uint32_t driverApsd;
        std::vector<Sent> sent;
        const char* wmm;
        const char* apsd;  // null: not written
        const char* dls;
    };
    // The comparison fixes the order: the APSD word, the direct-link word, then WMM as a single
    // byte. With WMM off the other two are sent as off whatever the setting says, and their "0" is
    // stored; with WMM on their stored texts are not touched. The last case sends 0x01 for 0x101.
    const Case cases[] = {
        {"WMM and APSD on", Wmm(1, 1, 1), 0xFF,
         {{0x0DF1012A, WordBytes(0x7F)}, {0x0DF10131, WordBytes(1)}, {0x0DF1012D, {0x01}}}, "1", nullptr, nullptr},
        {"WMM on, APSD off", Wmm(1, 0, 0), 0x1F,
         {{0x0DF1012A, WordBytes(0x1E)}, {0x0DF10131, WordBytes(0)}, {0x0DF1012D, {0x01}}}, "1", nullptr, nullptr},
        {"WMM off: APSD and direct link go off as well", Wmm(0, 1, 1), 0x1F,
         {{0x0DF1012A, WordBytes(0x1E)}, {0x0DF10131, WordBytes(0)}, {0x0DF1012D, {0x00}}}, "0", "0", "0"},
        {"only the low byte of the WMM switch", Wmm(0x101, 1, 0), 0x03,
         {{0x0DF1012A, WordBytes(0x03)}, {0x0DF10131, WordBytes(0)}, {0x0DF1012D, {0x01}}}, "1", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case with WMM off stores APSDCapable and DLSCapable; without this they would still
        // be there in the next case, which expects them absent.
        reg.ClearAdapterKey();
        engine.AnswerValue(0x0D71012A, c.driverApsd);
        engine.ClearRequests();
        ASSERT_EQ(AdapterFunc::UpdateWMMEnable(c.setting, kSubkey, engine), 1);
        EXPECT_EQ(engine.SentSets(), c.sent);
        EXPECT_EQ(reg.Get("WMMCapable").Text(), c.wmm);
        EXPECT_EQ(reg.Get("APSDCapable").present, c.apsd != nullptr);
        if (c.apsd) {
            EXPECT_EQ(reg.Get("APSDCapable").Text(), c.apsd);
        }
        EXPECT_EQ(reg.Get("DLSCapable").present, c.dls != nullptr);
        if (c.dls) {
            EXPECT_EQ(reg.Get("DLSCapable").Text(), c.dls);
        }
    }

    // From Vista on, the identifiers of Vista.
    g_nOsCode = VD_OS_WIN7;
    // The answer to the XP identifier is still 0x03 from the last case, so the 0x1F sent below
    // proves that the query used the Vista one.
    engine.AnswerValue(0xFF71012A, uint32_t{0x1F});
    engine.ClearRequests();
    AdapterFunc::UpdateWMMEnable(Wmm(1, 1, 1), kSubkey, engine);
    EXPECT_EQ(engine.SentSets(),
              (std::vector<Sent>{{0xFFF1012A, WordBytes(0x1F)}, {0xFFF10131, WordBytes(1)}, {0xFFF1012D, {1}}}));
}

TEST_F(WmmSettingsTest, CapabilityFromTheKeyAndTheDriversWord)
{
    VdWmmSetting out;
    memset(&out, 0x5A, sizeof out);
    // Nothing stored, no driver answer: all off.
    ASSERT_EQ(AdapterFunc::QueryAndReadWMMCapability(&out, kSubkey, engine), 1);
    EXPECT_EQ(out.WMMCapable, 0);
    EXPECT_EQ(out.APSDCapable, 0);
    EXPECT_EQ(out.DLSCapable, 0);
    EXPECT_EQ(out.APSDAC_BE + out.APSDAC_BK + out.APSDAC_VI + out.APSDAC_VO, 0);

    reg.PutText("WMMCapable", "1");
    reg.PutText("APSDCapable", "1");
    ASSERT_EQ(AdapterFunc::WriteDLSCapable(1, kSubkey), 1);
    engine.AnswerValue(0x0D71012A, uint32_t{0x15});  // on, background, voice
    ASSERT_EQ(AdapterFunc::QueryAndReadWMMCapability(&out, kSubkey, engine), 1);
    EXPECT_EQ(out.WMMCapable, 1);
    EXPECT_EQ(out.APSDCapable, 1);
    EXPECT_EQ(out.DLSCapable, 1);
    EXPECT_EQ(out.APSDAC_BE, 0);
    EXPECT_EQ(out.APSDAC_BK, 1);
    EXPECT_EQ(out.APSDAC_VI, 0);
    EXPECT_EQ(out.APSDAC_VO, 1);

    // "DLSCapable" is a 256-byte string value: the text and zero bytes.
    const auto dls = reg.Get("DLSCapable");
    EXPECT_EQ(dls.type, static_cast<DWORD>(REG_SZ));
    ASSERT_EQ(dls.bytes.size(), 256u);
    EXPECT_EQ(dls.bytes[0], '1');
    EXPECT_EQ(std::vector<uint8_t>(dls.bytes.begin() + 1, dls.bytes.end()), std::vector<uint8_t>(255, 0));
    // Any nonzero value is stored as "1" here, unlike EnableAPSD, which stores the number it was
    // given.
    ASSERT_EQ(AdapterFunc::WriteDLSCapable(5, kSubkey), 1);
    EXPECT_EQ(reg.Get("DLSCapable").bytes[0], '1');
    ASSERT_EQ(AdapterFunc::WriteDLSCapable(0, kSubkey), 1);
    EXPECT_EQ(reg.Get("DLSCapable").bytes[0], '0');
}

TEST_F(WmmSettingsTest, PeerAddressTextIsKeptWithinItsRoom)
{
    char text[kWmmMacAddrSize];
    // With nothing stored the read still returns 1, and the caller knows a missing address only by
    // the empty text.
    memset(text, 'x', sizeof text);
    EXPECT_EQ(AdapterFunc::ReadWMMMacAddr(text, kSubkey), 1);
    EXPECT_STREQ(text, "");

    ASSERT_EQ(AdapterFunc::WriteWMMMacAddr("00A0C5123456", kSubkey), 1);
    EXPECT_EQ(reg.Get("WMMMacAddr").Text(), "00A0C5123456");
    EXPECT_EQ(AdapterFunc::ReadWMMMacAddr(text, kSubkey), 1);
    EXPECT_STREQ(text, "00A0C5123456");

    // A text longer than the room is cut when written ...
    const std::string longText(400, 'A');
    ASSERT_EQ(AdapterFunc::WriteWMMMacAddr(longText.c_str(), kSubkey), 1);
    EXPECT_EQ(reg.Get("WMMMacAddr").Text().size(), kWmmMacAddrSize - 1);

    // ... and one stored longer by someone else is not copied past the room.
    reg.PutText("WMMMacAddr", longText);
    // Sixteen bytes behind the room must keep their 'G', which shows that the read wrote nothing
    // past it.
    std::vector<char> guarded(kWmmMacAddrSize + 16, 'G');
    EXPECT_EQ(AdapterFunc::ReadWMMMacAddr(guarded.data(), kSubkey), 1);
    EXPECT_LT(strlen(guarded.data()), kWmmMacAddrSize);
    EXPECT_EQ(std::string(guarded.begin() + kWmmMacAddrSize, guarded.end()), std::string(16, 'G'));
}

TEST_F(WmmSettingsTest, ShortApsdAnswerIsAFailedQuery)
{
    // With the full word 0x1E, switching APSD on sends 0x1F; with no usable answer it would send
    // 0x01. The sent word therefore shows whether the answer was used.
    ExpectShortAnswersFail(engine, {"the driver's APSD word", 0x0D71012A, WordBytes(0x1E),
                                    [&] {
                                        AdapterFunc::EnableAPSD(Wmm(1, 1, 0), kSubkey, engine);
                                        return SentText(engine.SentSets());
                                    },
                                    SentText({{0x0DF1012A, WordBytes(0x1F)}})});
}
