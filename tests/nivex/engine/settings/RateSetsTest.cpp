// The rate sets of each wireless mode: desired rates by mode, MCS and rate
// index, and the supported and extended rates of the legacy modes.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "RateSets.h"

namespace {

// Runs the two rate builders over tables of mode, MCS and rate index, and compares whole output
// buffers together with the error counters in RateSetNotes. Buffers are filled with 0xEE before
// the call, so a byte the builder leaves unwritten differs from the zero expected behind the last
// rate. Rates are bytes in units of 500 kbit/s: 108 is 54 Mbit/s and 11 is 5.5 Mbit/s.
std::vector<uint8_t> Desired(int mode, int mcs, int index, RateSetNotes* notes)
{
    NDIS_802_11_RATES rates;
    memset(rates, 0xEE, sizeof rates);
    BuildDesiredRates(mode, mcs, index, &rates, notes);
    return std::vector<uint8_t>(rates, rates + sizeof rates);
}

std::vector<uint8_t> Padded(std::vector<uint8_t> rates)
{
    rates.resize(8, 0);
    return rates;
}

const std::vector<uint8_t> kHtAuto = {108, 96, 72, 48, 22, 11, 4, 2};
const std::vector<uint8_t> kOfdmAll = {108, 96, 72, 48, 36, 24, 18, 12};
const std::vector<uint8_t> kMixedAll = {108, 96, 72, 48, 22, 11, 4, 2};
const std::vector<uint8_t> kCckAll = {22, 11, 4, 2};

}  // namespace

TEST(RateSetsTest, DesiredRatesByModeMcsAndIndex)
{
    struct Case {
        int mode, mcs, index;
        std::vector<uint8_t> rates;
        int phyModeErrors, ratesErrors;
    };
    // Index 0 takes the whole list. In modes 2 and 4, indexes 1 to 8 pick one OFDM rate in rising
    // order; in the other legacy modes 1 to 4 pick the CCK rates and 5 to 12 the OFDM ones, even
    // in mode 1, where 8 gives 36. An index out of range falls back to the whole list and counts
    // one ratesErrors. A mode without its own list counts one phyModeErrors for a single rate and
    // two for the whole list.
    const Case cases[] = {
        // 802.11n modes: the automatic set for MCS 33, else 54 Mbit/s alone;
        // the rate index plays no part.
        {5, 33, 0, kHtAuto, 0, 0},
        {6, 33, 7, kHtAuto, 0, 0},
        {8, 33, 99, kHtAuto, 0, 0},
        {9, 33, 0, kHtAuto, 0, 0},
        {9, 7, 0, {108}, 0, 0},
        {5, 0, 3, {108}, 0, 0},
        {6, 32, 0, {108}, 0, 0},
        // A and G.
        {2, 0, 0, kOfdmAll, 0, 0},
        {4, 0, 0, kOfdmAll, 0, 0},
        {2, 0, 1, {12}, 0, 0},
        {4, 0, 4, {36}, 0, 0},
        {2, 0, 7, {96}, 0, 0},
        {4, 0, 8, {108}, 0, 0},
        {2, 0, 9, kOfdmAll, 0, 1},
        {4, 0, -1, kOfdmAll, 0, 1},
        // B/G, B, A/B/G.
        {0, 0, 0, kMixedAll, 0, 0},
        {3, 0, 0, kMixedAll, 0, 0},
        {1, 0, 0, kCckAll, 0, 0},
        {0, 0, 1, {2}, 0, 0},
        {1, 0, 2, {4}, 0, 0},
        {3, 0, 3, {11}, 0, 0},
        {0, 0, 4, {22}, 0, 0},
        {0, 0, 5, {12}, 0, 0},
        {1, 0, 8, {36}, 0, 0},
        {0, 0, 11, {96}, 0, 0},
        {3, 0, 12, {108}, 0, 0},
        {0, 0, 13, kMixedAll, 0, 1},
        {1, 0, 13, kCckAll, 0, 1},
        {1, 33, -5, kCckAll, 0, 1},
        // Modes without a list of their own take the B/G list.
        {7, 33, 0, kMixedAll, 2, 0},
        {10, 0, 6, {18}, 1, 0},
        {11, 0, 0, kMixedAll, 2, 0},
        {-1, 0, 20, kMixedAll, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " mcs " << c.mcs << " index " << c.index);
        RateSetNotes notes;
        EXPECT_EQ(Desired(c.mode, c.mcs, c.index, &notes), Padded(c.rates));
        EXPECT_EQ(notes.phyModeErrors, c.phyModeErrors);
        EXPECT_EQ(notes.ratesErrors, c.ratesErrors);
    }
}

TEST(RateSetsTest, SupportedRatesByMode)
{
    struct Case {
        int mode;
        std::vector<uint8_t> supported;
        std::vector<uint8_t> extended;
        int phyModeErrors;
    };
    // The bit 0x80 marks a basic rate, the rest is the rate: 0x8C is 12, a basic 6 Mbit/s. The
    // mixed modes have twelve rates, eight here and four in the extended list.
    const std::vector<uint8_t> mixed = {0x82, 0x84, 0x8B, 0x96, 0x12, 0x24, 0x48, 0x6C};
    const std::vector<uint8_t> mixedExtended = {0x8C, 0x98, 0xB0, 0x60};
    const std::vector<uint8_t> ofdm = {0x8C, 0x12, 0x98, 0x24, 0xB0, 0x48, 0x60, 0x6C};
    const Case cases[] = {
        {1, {0x82, 0x84, 0x8B, 0x96}, {}, 0},
        {2, ofdm, {}, 0},
        {4, ofdm, {}, 0},
        {0, mixed, mixedExtended, 0},
        {3, mixed, mixedExtended, 0},
        {7, mixed, mixedExtended, 1},
        {10, mixed, mixedExtended, 1},
        {42, mixed, mixedExtended, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        VdSupportedRates rates;
        memset(&rates, 0xEE, sizeof rates);
        RateSetNotes notes;
        BuildSupportedRates(c.mode, &rates, &notes);
        // A wrong count ends the whole test, later modes included. The arrays are then compared
        // over 12 bytes, so the places behind the counted rates must be zero.
        ASSERT_EQ(rates.SupportedCount, c.supported.size());
        ASSERT_EQ(rates.ExtendedCount, c.extended.size());
        std::vector<uint8_t> supported(c.supported);
        supported.resize(12, 0);
        std::vector<uint8_t> extended(c.extended);
        extended.resize(12, 0);
        EXPECT_EQ(std::vector<uint8_t>(rates.Supported, rates.Supported + 12), supported);
        EXPECT_EQ(std::vector<uint8_t>(rates.Extended, rates.Extended + 12), extended);
        EXPECT_EQ(notes.phyModeErrors, c.phyModeErrors);
        EXPECT_EQ(notes.ratesErrors, 0);
    }
}

TEST(RateSetsTest, HtRateModesAreTheFourWithTheirOwnNList)
{
    // The range takes in 7, which lies between the HT modes, so a plain check for 5 to 9 would
    // fail here.
    for (int mode = -1; mode <= 11; ++mode)
        EXPECT_EQ(IsHtRateMode(mode), mode == 5 || mode == 6 || mode == 8 || mode == 9) << mode;
}
