// The link panel's texts: rate words, status and address lines, security
// names, channel, extra information, bars, power and SNR.
#include <gtest/gtest.h>

#include <string.h>

#include "nivex/engine/status/HTTable.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/status/LinkTexts.h"

namespace {

// The length is given apart from the name, so a case can claim more bytes than the name has. The
// copy is limited to the field, and the rest stays zero.
NDIS_802_11_SSID Ssid(const char* name, ULONG length)
{
    NDIS_802_11_SSID s = {};
    s.SsidLength = length;
    memcpy(s.Ssid, name, strnlen(name, sizeof s.Ssid));
    return s;
}

// The leading zero byte and the letters fix the printed form: two upper-case digits per byte,
// joined by dashes.
const uint8_t kBssid[6] = {0x00, 0x0C, 0x43, 0xAB, 0xCD, 0xEF};

TEST(LinkTexts, RateWordGivesHtValuesAndMbps)
{
    CHTTable table;
    // The top two bits choose the kind: 0x0000 CCK, 0x4000 OFDM, 0x8000 and 0xC000 HT. Below them
    // 0x0200 reports STBC, 0x0100 the short guard interval and 0x0080 a 40 MHz channel, and the
    // low seven bits are the MCS. 0x818F is therefore HT, short, 40 MHz and 0x0F, which is MCS 15.
    // A code without a known rate gives 0.0 Mbps, but its texts are still filled.
    struct Case {
        uint16_t word;
        const char *bw, *gi, *stbc, *mcs;
        double mbps;
    } cases[] = {
        {0x0000, "20", "long", "none", "0", 1.0},     // CCK 1
        {0x0003, "20", "long", "none", "3", 11.0},    // CCK 11
        {0x000A, "20", "long", "none", "10", 5.5},    // CCK 8..11 repeat 0..3
        {0x0004, "20", "long", "none", "4", 0.0},     // CCK code it does not have
        {0x4000, "20", "long", "none", "0", 6.0},     // OFDM 6
        {0x4007, "20", "long", "none", "7", 54.0},    // OFDM 54
        {0x4008, "20", "long", "none", "8", 0.0},
        {0x8007, "20", "long", "none", "7", 65.0},    // HT MCS 7, 20 MHz, long GI
        {0x818F, "40", "short", "none", "15", 300.0}, // HT MCS 15, 40 MHz, short GI
        {0xC287, "40", "long", "used", "7", 135.0},   // greenfield, STBC
        {0x807F, "20", "long", "none", "127", 0.0},   // MCS the table lacks
    };
    for (const Case& c : cases) {
        const HtRateTexts t = DecodeHtRateWord(c.word);
        EXPECT_EQ(c.bw, t.bandwidth) << std::hex << c.word;
        EXPECT_EQ(c.gi, t.guard) << std::hex << c.word;
        EXPECT_EQ(c.stbc, t.stbc) << std::hex << c.word;
        EXPECT_EQ(c.mcs, t.mcs) << std::hex << c.word;
        EXPECT_DOUBLE_EQ(c.mbps, LastTxRateMbps(c.word, table)) << std::hex << c.word;
    }
}

TEST(LinkTexts, LegacyRateTest)
{
    // CCK and OFDM words are legacy even in an 802.11n mode. An HT word depends on system and
    // mode: on Vista it is legacy in a mode without 802.11n, while on XP the mode does not count.
    // The greenfield word 0xC007 is judged as HT too.
    struct Case {
        uint16_t word;
        int os, mode;
        bool legacy;
    } cases[] = {
        {0x0000, VD_OS_WINXP, VD_PHY_N, true},    {0x4005, VD_OS_WIN7, VD_PHY_N, true},
        {0x8007, VD_OS_WINXP, VD_PHY_BG, false},  // before Vista an HT word is HT
        {0x8007, VD_OS_VISTA, VD_PHY_G, true},    // no 802.11n mode on Vista
        {0x8007, VD_OS_VISTA, VD_PHY_ABGN, false}, {0xC007, VD_OS_WIN7, VD_PHY_BGN, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.legacy, IsLegacyRateWord(c.word, c.os, c.mode)) << std::hex << c.word << " " << c.os;
}

TEST(LinkTexts, StatusLineCutsTheSsidByWhatFollows)
{
    // With a known access point the name may have 3 characters, otherwise 10, and ".." marks a
    // cut. The line for a known access point also ends in a space, which the other form does not
    // have.
    struct Case {
        const char* name;
        ULONG length;
        bool apKnown;
        const char* line;
    } cases[] = {
        {"abc", 3, true, "abc <--> 00-0C-43-AB-CD-EF "},
        {"abcd", 4, true, "abc.. <--> 00-0C-43-AB-CD-EF "},
        {"abcdefghij", 10, false, "abcdefghij <--> 00-0C-43-AB-CD-EF"},
        {"abcdefghijk", 11, false, "abcdefghij.. <--> 00-0C-43-AB-CD-EF"},
        {"", 0, false, " <--> 00-0C-43-AB-CD-EF"},
        {"ab", 2, false, "ab <--> 00-0C-43-AB-CD-EF"},
        // The name ends at a zero byte inside its length.
        {"ab", 6, false, "ab <--> 00-0C-43-AB-CD-EF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line, StatusLine(Ssid(c.name, c.length), kBssid, c.apKnown)) << c.name;
}

TEST(LinkTexts, SsidIsReadWithinItsThirtyTwoBytes)
{
    NDIS_802_11_SSID s;
    s.SsidLength = 0x10101010;  // a length word from outside, out of all bounds
    // Without a zero byte in the field, only its size can end the name.
    memset(s.Ssid, 'x', sizeof s.Ssid);
    // The tip shows the whole name of up to 32 characters, while the status line cuts the same
    // name to 10.
    EXPECT_EQ(std::string(32, 'x') + " <--> 00-0C-43-AB-CD-EF", StatusTip(s, kBssid));
    EXPECT_EQ("xxxxxxxxxx.. <--> 00-0C-43-AB-CD-EF", StatusLine(s, kBssid, false));
}

TEST(LinkTexts, AccessPointAddressLine)
{
    VdApIpInfo none = {};
    EXPECT_FALSE(ApAddressKnown(none));
    EXPECT_EQ("", ApAddressLine(none));
    VdApIpInfo plain = {{192, 168, 1, 1}, {}};
    EXPECT_EQ("[192.168.1.1]", ApAddressLine(plain));
    VdApIpInfo named = {{10, 0, 0, 2}, {}};
    // Despite its name, Reserved carries the access point's name, which is added in parentheses
    // when it is not empty.
    memcpy(named.Reserved, "office", 6);
    EXPECT_EQ("[10.0.0.2] - (office)", ApAddressLine(named));
    VdApIpInfo full = {{10, 0, 0, 3}, {}};
    memset(full.Reserved, 'n', sizeof full.Reserved);  // no terminator: 16 bytes, no more
    EXPECT_EQ("[10.0.0.3] - (" + std::string(16, 'n') + ")", ApAddressLine(full));
}

TEST(LinkTexts, AuthenticationAndEncryptionNames)
{
    // The ccx value counts only when ccxRead is true: mode 6 with value 2 becomes "WPA2+CCKM" when
    // it was read and stays "WPA2" when it was not. The value 1 adds nothing, and unknown modes
    // such as 99 read "Open".
    struct Auth {
        uint32_t mode;
        bool ccxRead;
        uint32_t ccx;
        const char* text;
    } auths[] = {
        {0, false, 0, "Open"}, {1, false, 0, "Shared"}, {2, false, 0, "Open"}, {3, false, 0, "WPA"},
        {4, false, 0, "WPA-PSK"}, {5, false, 0, "WPA-NONE"}, {6, false, 0, "WPA2"}, {7, false, 0, "WPA2-PSK"},
        {10, false, 0, "WAPI-PSK"}, {11, false, 0, "WAPI-CertAuth"}, {13, false, 0, "CCKM"},
        {99, false, 0, "Open"}, {6, true, 2, "WPA2+CCKM"}, {6, true, 1, "WPA2"}, {6, false, 2, "WPA2"},
    };
    for (const Auth& a : auths)
        EXPECT_EQ(a.text, AuthenticationLine(a.mode, a.ccxRead, a.ccx)) << a.mode;
    // The ccx bit 0x04000000 adds "(MFP)" to TKIP and AES on XP, but not to AES on Windows 7 and
    // not to WEP. Status 10 and 11 carry the suffix by themselves, without that bit.
    struct Enc {
        uint32_t status;
        int os;
        uint32_t ccx;
        const char* text;
    } encs[] = {
        {0, VD_OS_WINXP, 0, "WEP"}, {1, VD_OS_WINXP, 0, "NONE"}, {3, VD_OS_WINXP, 0, "WEP Not Supported"},
        {4, VD_OS_WINXP, 0, "TKIP"}, {5, VD_OS_WINXP, 0, "TKIP"}, {6, VD_OS_WINXP, 0, "AES"},
        {7, VD_OS_WIN7, 0, "AES"}, {9, VD_OS_WINXP, 0, "SMS4"}, {10, VD_OS_WINXP, 0, "TKIP(MFP)"},
        {11, VD_OS_WIN7, 0, "AES(MFP)"}, {12, VD_OS_WINXP, 0, "NONE"},
        {6, VD_OS_WINXP, 0x04000000, "AES(MFP)"}, {4, VD_OS_WINXP, 0x04000000, "TKIP(MFP)"},
        {6, VD_OS_WIN7, 0x04000000, "AES"}, {0, VD_OS_WINXP, 0x04000000, "WEP"},
    };
    for (const Enc& e : encs)
        EXPECT_EQ(e.text, EncryptionLine(e.status, e.os, e.ccx)) << e.status << " " << e.os;
}

TEST(LinkTexts, ChannelLineOnlyForAChannelThatMapsBack)
{
    // The frequency is in kHz and is shown in MHz: 2437000 becomes 2437. The line stays empty if
    // the channel does not belong to the frequency, as with 7 for 2437000, so a stale pair of
    // values is not shown as if it were true.
    struct Case {
        uint32_t khz;
        int channel;
        const char* line;
    } cases[] = {
        {2437000, 6, "6 <--> 2437 MHz"}, {2484000, 14, "14 <--> 2484 MHz"}, {5180000, 36, "36 <--> 5180 MHz"},
        {0, 6, ""}, {2437000, -1, ""}, {2437000, 7, ""}, {2437000, 0, ""}, {2412000, 200, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line, ChannelLine(c.khz, c.channel)) << c.khz << " " << c.channel;
}

TEST(LinkTexts, ExtraInformationCodes)
{
    // Codes 0 to 10 have a text, 11 to 14 leave the panel as it is, and everything from 15 up
    // empties it. Both sides of each limit are checked here.
    EXPECT_EQ(ExtraInfoAction::SetText, ExtraInfoActionFor(0));
    EXPECT_EQ(ExtraInfoAction::SetText, ExtraInfoActionFor(10));
    EXPECT_EQ(ExtraInfoAction::Keep, ExtraInfoActionFor(11));
    EXPECT_EQ(ExtraInfoAction::Keep, ExtraInfoActionFor(14));
    EXPECT_EQ(ExtraInfoAction::Empty, ExtraInfoActionFor(15));
    EXPECT_EQ(ExtraInfoAction::Empty, ExtraInfoActionFor(0xFFFFFFFFu));
    EXPECT_EQ(IDS_GENERAL_LINK_UP, ExtraInfoSlot(0));
    EXPECT_EQ(IDS_HW_RADIO_OFF, ExtraInfoSlot(kExtraInfoHwRadioOff));
    EXPECT_EQ(IDS_EAP_SUCCESS, ExtraInfoSlot(10));
    // Code 11 keeps the old text, so it has no slot, and -1 must not be used to look one up.
    EXPECT_EQ(-1, ExtraInfoSlot(11));
}

TEST(LinkTexts, BarsTakeTheirColourAtThirtyFiveAndSeventy)
{
    // 35 and 70 already belong to the upper band, which is why 34 and 69 stand beside them. A
    // percentage above 100 keeps the top colour.
    struct Case {
        uint32_t percent, colour;
    } cases[] = {{0, 0x0000FF}, {34, 0x0000FF}, {35, 0x32E6FA}, {69, 0x32E6FA}, {70, 0x00FF00}, {100, 0x00FF00},
                 {250, 0x00FF00}};
    for (const Case& c : cases)
        EXPECT_EQ(c.colour, BarColour(c.percent)) << c.percent;
}

TEST(LinkTexts, SignalBars)
{
    // -200 dBm stands for no reading: the plain label is shown and the bar is at 0, although the
    // percentage says 80. Otherwise the percentage sets the position, limited to 100, and showDbm
    // changes only the text.
    struct Case {
        int dbm;
        uint32_t percent;
        bool showDbm;
        const char* text;
        int position;
    } cases[] = {
        {-200, 80, false, "Strength 3", 0},
        {-200, 80, true, "Strength 3", 0},
        {-55, 80, false, "Signal strength 3 80%", 80},
        {-55, 180, false, "Signal strength 3 100%", 100},
        {-55, 80, true, "Signal strength 3 (dBm) -55", 80},
    };
    for (const Case& c : cases) {
        const SignalBar bar =
            SignalBarFor(c.dbm, c.percent, c.showDbm, "Strength 3", "Signal strength 3 (dBm)", "Signal strength 3");
        EXPECT_EQ(c.text, bar.text) << c.dbm << " " << c.percent;
        EXPECT_EQ(c.position, bar.position) << c.dbm << " " << c.percent;
    }
}

TEST(LinkTexts, LanguageTextsAreNeverTakenAsFormats)
{
    // One %s or %d takes the value, and %% becomes a single percent sign. A pattern with no place
    // for the value gets it appended after a space, and one with other or surplus specifiers is
    // returned unchanged. The value is not scanned again, so "%d" as a value comes out as "%d".
    struct Case {
        const char *pattern, *value, *text;
    } cases[] = {
        {"Signal", "5", "Signal 5"},  {"Signal %d dBm", "-5", "Signal -5 dBm"}, {"%s%%", "40", "40%"},
        {"%n %s", "x", "%n %s"},      {"%s %s", "x", "%s %s"},                 {"", "7", "7"},
        {"Trailing %", "x", "Trailing %"}, {"100%% %s", "%d", "100% %d"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, FormatLanguageText(c.pattern, c.value)) << c.pattern;
}

TEST(LinkTexts, TransmitPowerAndSnr)
{
    EXPECT_EQ(" [Tx power:100%]", TxPowerSuffix("Tx power", 100));
    // Values up to 6 read "Lowest" and 7 is the first shown as a number. Nothing is limited at the
    // top, so 150 stays 150%.
    EXPECT_EQ(" [Tx power:Lowest]", TxPowerSuffix("Tx power", 6));
    EXPECT_EQ(" [Tx power:Lowest]", TxPowerSuffix("Tx power", 0));
    EXPECT_EQ(" [Tx power:7%]", TxPowerSuffix("Tx power", 7));
    EXPECT_EQ(" [Tx power:150%]", TxPowerSuffix("Tx power", 150));
    // 0 and 44 both give "n/a", and for 44 this holds even with the flag set. For a usable value
    // such as 25 the flag decides between the number itself and the text passed in.
    EXPECT_EQ("n/a", SnrText(0, false, "12"));
    EXPECT_EQ("n/a", SnrText(44, true, "12"));
    EXPECT_EQ("25", SnrText(25, false, "12"));
    EXPECT_EQ("12", SnrText(25, true, "12"));
}

}  // namespace
