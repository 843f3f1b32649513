/*
 * Checks the conversions behind block-ack settings: page values to a byte record, the record to a
 * 32-bit word, and both steps back. The table listing and the request builder are tested apart
 * from those, on zeroed entries and literal addresses. Expected records are compared as raw bytes,
 * so the order and size of their fields is part of what is fixed here.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "BaCapability.h"

TEST(BaCapability, InitialValuesPack)
{
    const BaCapRecord r = PackBaCapRecord(BaPageValues());
    const uint8_t expected[8] = {32, 32, 1, 0, 1, 0, 3, 1};
    EXPECT_EQ(0, memcmp(&r, expected, 8));
    EXPECT_EQ(0x03432020u, PackBaCapWord(r));
    // The two 32s fill the low bytes (0x2020) and the 3 fills the top byte, so unpacking must
    // restore the same eight bytes.
    const BaCapRecord back = UnpackBaCapWord(0x03432020u);
    EXPECT_EQ(0, memcmp(&back, expected, 8));
}

TEST(BaCapability, StoredWordsUnpack)
{
    BaPageValues v;
    // Set beforehand, because a zero word must not overwrite it.
    v.amsduSize = 1;
    UnpackBaCapRecord(UnpackBaCapWord(0), &v);
    EXPECT_EQ(0, v.mpduAggregation);
    EXPECT_EQ("0", v.mpduDensity);
    EXPECT_EQ(0, v.amsdu);
    EXPECT_EQ(1, v.amsduSize);  // left as it was
    EXPECT_EQ(1, v.smps);       // static SMPS
    EXPECT_EQ(0, v.baMode);     // manual
    // The way back is not exact: a word of 0 is packed again with 2 in this field.
    EXPECT_EQ(2, PackBaCapRecord(v).MpduAggregation);

    // SmPowerSave 2 is no value of the page: shown as SM enable, written as 3.
    BaPageValues w;
    UnpackBaCapRecord(UnpackBaCapWord(2u << 24), &w);
    EXPECT_EQ(0, w.smps);
    EXPECT_EQ(3, PackBaCapRecord(w).SmPowerSave);
    // A-MSDU size 1 comes back unchanged.
    UnpackBaCapRecord(UnpackBaCapWord(1u << 22 | 1u << 23), &w);
    EXPECT_EQ(1, w.amsduSize);
    EXPECT_EQ(1, PackBaCapRecord(w).AmsduSize);
}

TEST(BaCapability, TableRows)
{
    BaTableEntry entries[32];
    memset(entries, 0, sizeof entries);
    const uint8_t mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    memcpy(entries[1].PeerMac, mac, 6);
    entries[1].TidBitmap = 1u << 3;
    entries[1].WindowSize[3] = 64;
    entries[1].TidValue[3] = 0x12345678;
    // Entry 0 stays empty, so five entries have a TID: 1 to 5.
    for (int i = 2; i < 6; ++i)
        entries[i].TidBitmap = 1;
    std::vector<BaPeerRow> rows = BaTableRows(entries, 2);
    ASSERT_EQ(2u, rows.size());  // the count byte bounds the rows; empty bitmaps are skipped
    EXPECT_EQ("00-11-22-33-44-55", rows[0].texts[0]);
    // Column 0 is the address, so TID n is in column n + 1; TID 0 is not in the bitmap and shows a
    // dash.
    EXPECT_EQ("64", rows[0].texts[4]);
    EXPECT_EQ("-", rows[0].texts[1]);
    // The item keeps the low 16 bits of 0x12345678.
    EXPECT_EQ(0x5678, rows[0].items[3].value);
    EXPECT_TRUE(rows[0].items[3].active);
    EXPECT_TRUE(BaTableRows(entries, 0).empty());
    EXPECT_EQ(5u, BaTableRows(entries, 200).size());  // a count beyond the entries lists what there is
}

TEST(BaCapability, WindowSizesThatFitAnAddRequest)
{
    const struct {
        uint32_t size;
        bool fits;
    } rows[] = {{0, false}, {1, true}, {32, true}, {255, true}, {256, false}, {300, false}, {512, false},
                {0xFFFFFFFFu, false}};
    for (const auto& r : rows)
        EXPECT_EQ(r.fits, BaWindowSizeFits(r.size)) << r.size;
}

TEST(BaCapability, Requests)
{
    const uint8_t mac[6] = {1, 2, 3, 4, 5, 6};
    // The builder does not refuse 300; the range test is separate, in BaWindowSizeFits.
    VdAddBaRequest add = BaRequest(0, mac, 5, 300, false);
    EXPECT_EQ(0, add.Direction);
    EXPECT_EQ(5, add.Tid);
    EXPECT_EQ(44, add.WindowSize);  // the low 8 bits of 300
    EXPECT_EQ(0, add.AllTids);
    VdAddBaRequest entry = BaRequest(1, mac, 5, 0, true);
    // With the last argument true, the TID 5 appears nowhere; past the address only offset 12 is
    // set.
    const uint8_t expected[14] = {1, 1, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(0, memcmp(&entry, expected, sizeof expected));
}
