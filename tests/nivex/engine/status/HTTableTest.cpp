// The 802.11n rate table.
#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>

#include "HTTable.h"

namespace {

// Single-stream rates of MCS 0..7 at 800 ns; more streams multiply them.
const double kStream20[] = {6.5, 13.0, 19.5, 26.0, 39.0, 52.0, 58.5, 65.0};
const double kStream40[] = {13.5, 27.0, 40.5, 54.0, 81.0, 108.0, 121.5, 135.0};

// Adds 0.5 before flooring so halves round up: 72.222 at one decimal becomes 722.72, then 722,
// then 72.2.
double Round(double value, int decimals)
{
    const double scale = pow(10.0, decimals);
    return floor(value * scale + 0.5) / scale;
}

// The table's value of a key, worked out from the standard's rates.
double Expected(int width, int gi, int mcs)
{
    // MCS 32 must be caught before the formula, where 32 % 8 = 0 and 32 / 8 + 1 = 5 would make it
    // MCS 0 over five streams, 67.5.
    if (width == 40 && mcs == 32)
        return gi == 800 ? 6.0 : 6.7;
    if (width == 40 && mcs == 33)
        return gi == 800 ? 39.0 : 43.3;  // the 20 MHz MCS 4 rates
    const double base = (width == 20 ? kStream20 : kStream40)[mcs % 8] * (mcs / 8 + 1);
    if (gi == 800)
        return base;
    // The formula would give 58.5 x 3 x 10 / 9 = 195.0 for this key, while the table holds 195.5.
    if (width == 20 && mcs == 22)
        return 195.5;
    // The short guard interval cuts a symbol from 4.0 to 3.6 microseconds, hence the factor 10 /
    // 9.
    const double shortGi = base * 10.0 / 9.0;
    // These keys carry three decimals, so MCS 8 is 14.444 and not 14.4. MCS 14 comes to exactly
    // 130, which either rounding leaves alone.
    if (width == 20 && mcs >= 8 && mcs <= 15 && mcs != 14)
        return Round(shortGi, 3);
    return Round(shortGi, 1);
}

}  // namespace

TEST(HTTableTest, EveryKeyHoldsItsRate)
{
    CHTTable table;
    table.InitHTRateTable();
    EXPECT_EQ(table.Size(), 132u);
    int checked = 0;
    // Two guard intervals with 32 keys at 20 MHz and 34 at 40 MHz make up the 132.
    for (int width : {20, 40})
        for (int gi : {800, 400})
            for (int mcs = 0; mcs <= (width == 20 ? 31 : 33); ++mcs) {
                double rate = -1.0;
                ASSERT_EQ(table.Lookup(width == 40, gi == 400, mcs, &rate), 1) << width << "," << gi << "," << mcs;
                EXPECT_NEAR(rate, Expected(width, gi, mcs), 1e-9) << width << "," << gi << "," << mcs;
                ++checked;
            }
    EXPECT_EQ(checked, 132);
}

TEST(HTTableTest, LookupCases)
{
    struct Case {
        int bandwidth, gi, mcs;
        int found;
        double rate;
    };
    // A miss must leave the caller's -1.0 in place. Bandwidth 7 is looked up as 40 MHz, a guard
    // interval of 2 or -1 as the long one.
    const Case cases[] = {
        {1, 0, 15, 1, 270.0},  {0, 1, 7, 1, 72.2},   {0, 1, 22, 1, 195.5}, {1, 1, 33, 1, 43.3},
        {1, 0, 34, 0, -1.0},   {0, 0, 32, 0, -1.0},  {0, 1, 32, 0, -1.0},  {0, 2, 32, 0, -1.0},
        {0, 0, -1, 0, -1.0},   {1, 0, 32, 1, 6.0},   {1, 1, 32, 1, 6.7},   {7, 0, 0, 1, 13.5},
        {0, 2, 7, 1, 65.0},    {0, -1, 7, 1, 65.0},  {0, 1, 14, 1, 130.0}, {0, 1, 8, 1, 14.444},
        {0, 1, 13, 1, 115.556},
    };
    CHTTable table;
    for (const Case& c : cases) {
        double rate = -1.0;
        EXPECT_EQ(table.Lookup(c.bandwidth, c.gi, c.mcs, &rate), c.found) << c.bandwidth << c.gi << c.mcs;
        EXPECT_DOUBLE_EQ(rate, c.rate) << c.bandwidth << "," << c.gi << "," << c.mcs;
    }
}

TEST(HTTableTest, FilledOnFirstLookupOnly)
{
    CHTTable table;
    double rate = 0;
    // 20 MHz MCS 32 is answered before the table is needed.
    EXPECT_EQ(table.Lookup(0, 0, 32, &rate), 0);
    EXPECT_EQ(table.Size(), 0u);
    EXPECT_EQ(table.Lookup(0, 0, 0, &rate), 1);
    EXPECT_EQ(table.Size(), 132u);
    // Filling again changes nothing.
    table.Init();
    EXPECT_EQ(table.Size(), 132u);
    EXPECT_EQ(table.Lookup(0, 0, 0, &rate), 1);
    EXPECT_DOUBLE_EQ(rate, 6.5);
}
