// The access-point detail panel's texts and the 802.11n tab's rows.
#include <gtest/gtest.h>

#include <string.h>

#include "lumio/apdetail/ApDetailTexts.h"
#include "nivex/engine/status/HTTable.h"

namespace {

// The first column is a set of bits whose names are joined with a plus sign in ascending bit
// order. For example 9 is 8 + 1 and reads "WPA+WPA2", and 18 is 16 + 2 and reads
// "WPA-PSK+WPA2-PSK". No bit at all means "Open", while a set bit without a name, such as 0x100,
// means "Unknown". The second column adds "+CCKM" for the value 1; 2 adds nothing.
TEST(ApDetailTexts, Authentication)
{
    const struct {
        uint32_t bits, cckm;
        const char* text;
    } rows[] = {{0, 0, "Open"},
                {1, 0, "WPA"},
                {2, 0, "WPA-PSK"},
                {4, 0, "WPA-NONE"},
                {8, 0, "WPA2"},
                {9, 0, "WPA+WPA2"},
                {16, 0, "WPA2-PSK"},
                {18, 0, "WPA-PSK+WPA2-PSK"},
                {32, 0, "WPA2-NONE"},
                {8, 1, "WPA2+CCKM"},
                {64, 0, "WAPI-PSK"},
                {128, 0, "WAPI-CertAuth"},
                {24, 0, "WPA2+WPA2-PSK"},
                {0x100, 0, "Unknown"},
                {8, 2, "WPA2"}};
    for (const auto& r : rows)
        EXPECT_EQ(r.text, DetailAuthText(r.bits, r.cckm)) << r.bits;
}

TEST(ApDetailTexts, EncryptionSsidChannelRates)
{
    // The second argument decides only when the bits name no cipher: with bits 0 it chooses
    // between "WEP" and "NONE". Named bits are joined as above, so 6 = 2 + 4 gives "TKIP+AES".
    EXPECT_EQ("WEP", DetailEncryptionText(0, 1));
    EXPECT_EQ("NONE", DetailEncryptionText(0, 0));
    EXPECT_EQ("TKIP+AES", DetailEncryptionText(6, 1));
    EXPECT_EQ("SMS", DetailEncryptionText(8, 1));
    EXPECT_EQ("NONE", DetailEncryptionText(0x10, 0));

    // Up to 21 bytes are shown whole. From 22 on, the text is the first 20 bytes and two dots, so
    // it is never longer than 22 characters.
    NDIS_802_11_SSID ssid = {};
    ssid.SsidLength = 21;
    memcpy(ssid.Ssid, "abcdefghijklmnopqrstuvwxyz", 26);
    EXPECT_EQ("abcdefghijklmnopqrstu", DetailSsidText(ssid));
    ssid.SsidLength = 22;
    EXPECT_EQ("abcdefghijklmnopqrst..", DetailSsidText(ssid));
    ssid.SsidLength = 40; // at most 32 bytes are read
    EXPECT_EQ("abcdefghijklmnopqrst..", DetailSsidText(ssid));

    // The frequency comes in kHz and is shown in MHz. A channel of -1 leaves out the channel and
    // the arrow.
    EXPECT_EQ("6 <--> 2437 MHz", DetailChannelText(6, 2437000));
    EXPECT_EQ("2440 MHz", DetailChannelText(-1, 2440000));
    const uint8_t mac[6] = {0x00, 0x1A, 0x2B, 0xFC, 0x0D, 0xE0};
    EXPECT_EQ("00-1A-2B-FC-0D-E0", DetailMacText(mac));

    // Each byte counts steps of 0.5 Mb/s below its top bit, which is masked off: 0x96 becomes 0x16
    // = 22, shown as 11, and 0x8B becomes 11, shown as 5.5. The result is sorted, and the zero
    // ends the list, so the 0x0C behind it (6 Mb/s) must not appear.
    const uint8_t rates[16] = {0x96, 0x82, 0x8B, 0x84, 0x6C, 0, 0x0C};
    EXPECT_EQ("1, 2, 5.5, 11, 54", DetailRatesText(rates));
    const uint8_t none[16] = {};
    EXPECT_EQ("", DetailRatesText(none));

    // The colours have the Win32 COLORREF layout 0x00BBGGRR: red up to 34, yellow from 35, green
    // at 70.
    EXPECT_EQ(0x0000FFu, DetailSignalColour(34));
    EXPECT_EQ(0x32E6FAu, DetailSignalColour(35));
    EXPECT_EQ(0x00FF00u, DetailSignalColour(70));
}

TEST(ApDetailTexts, MaximumHtRate)
{
    // The three flags are 40 MHz width, short guard interval at 20 MHz and short guard interval at
    // 40 MHz. Only the guard flag of the chosen width may count, which is why the calls below set
    // the other one to the opposite value.
    CHTTable table;
    uint8_t mcs[16] = {};
    EXPECT_EQ("", MaxHtRateText(table, true, true, true, mcs));
    mcs[0] = 0xFF;
    mcs[1] = 0xFF; // MCS 0..15
    // MCS 15 is the highest bit set, and its four rates are 300 and 270 at 40 MHz, 144.4 and 130
    // at 20 MHz, with short and long guard interval respectively.
    EXPECT_EQ("300.0", MaxHtRateText(table, true, false, true, mcs));
    EXPECT_EQ("270.0", MaxHtRateText(table, true, true, false, mcs));
    EXPECT_EQ("144.4", MaxHtRateText(table, false, true, false, mcs));
    EXPECT_EQ("130.0", MaxHtRateText(table, false, false, true, mcs));
    // MCS 32 and 33 alone: 33 is passed over, 32 is known at 40 MHz only.
    uint8_t wideOnly[16] = {};
    wideOnly[4] = 0x03;
    EXPECT_EQ("6.0", MaxHtRateText(table, true, false, false, wideOnly));
    EXPECT_EQ("", MaxHtRateText(table, false, false, false, wideOnly));
    // Bits beyond MCS 33 count for nothing.
    uint8_t high[16] = {};
    memset(high + 5, 0xFF, 11);
    EXPECT_EQ("", MaxHtRateText(table, true, true, true, high));
}

TEST(HtInfoRows, SixtyFourRowsFromTheParsedRecord)
{
    // In a zeroed record neither HT element is present, so the 54 value rows read "n/a" and the 10
    // bold rows, which are headings, stay empty.
    VdIeInfo info = {};
    std::vector<HtInfoRow> rows = BuildHtInfoRows(info);
    ASSERT_EQ(64u, rows.size());
    int bold = 0;
    for (const HtInfoRow& r : rows) {
        bold += r.bold ? 1 : 0;
        EXPECT_EQ(r.bold ? "" : "n/a", r.value) << r.name;
    }
    EXPECT_EQ(10, bold);

    info.HasHtInfo = 1;
    info.HasHtCapabilities = 1;
    info.HtChannelWidth = 1;
    info.HtMaxAmpduFactor = 3;
    info.HtMpduDensity = 5;
    info.HtPrimaryChannel = 200; // a byte above 127 stays positive
    info.HtSecondaryChannelOffset = 1;
    // 0x0D is binary 1101: bit 0 gives TRUE in row 29, the clear bit 1 gives FALSE in row 30, and
    // bits 2 and 3 hold the 3 that row 31 shows as it is.
    info.HtMcsTxParams = 0x0D;   // defined, two streams (field 3)
    // The set is shown as 32-bit words with the low byte first. Byte 0 makes word 0 equal to 255;
    // byte 7 is the top byte of word 1, so 0x80 there gives 2147483648, which must print as
    // unsigned.
    info.BasicMcsSet[0] = 0xFF;
    info.BasicMcsSet[7] = 0x80;
    rows = BuildHtInfoRows(info);
    const struct {
        int row;
        const char* name;
        const char* value;
    } expect[] = {{1, "Secondary Channel Offset", "n/a"},
                  {6, "High Throughput", "n/a"},
                  {8, "HT Capability", "TRUE"},
                  {9, "LDPC Coding Capability", "FALSE"},
                  {10, "Supported Channel Width Set", "1"},
                  {26, "Maximum Rx A-MPDU Factor", "3"},
                  {27, "Minimum MPDU Start Spacing", "5"},
                  {29, "Tx MCS Set Defined", "TRUE"},
                  {30, "Tx Rx MCS Set Not Equal", "FALSE"},
                  {31, "Tx Maximum Number Spatial Streams Supported", "3"},
                  {37, "Maximum Rx A-MPDU Factor", "3"},
                  {38, "Minimum MPDU Start Spacing", "5"},
                  {43, "Primary Channel", "200"},
                  {44, "HT Information Secondary Channel Offset", "1"},
                  {59, "Basic MCS Set", "TRUE"},
                  {60, "Basic MCS Set 0", "255"},
                  {61, "Basic MCS Set 1", "2147483648"},
                  {63, "Basic MCS Set 3", "0"}};
    for (const auto& e : expect) {
        EXPECT_STREQ(e.name, rows[e.row].name) << e.row;
        EXPECT_EQ(e.value, rows[e.row].value) << e.row;
    }
    EXPECT_TRUE(rows[0].bold);
    EXPECT_TRUE(rows[42].bold);
    EXPECT_EQ("", rows[42].value);
}

} // namespace
