// The link status arithmetic: rate words, receive rates, quality and its
// smoothing, throughput, noise and the statistics remap. Pure functions,
// kept in a program of their own so that the 32-bit build runs them too.
#include <gtest/gtest.h>
#include <windows.h>
#include <stdint.h>
#include <string.h>

#include "HTTable.h"
#include "LinkStatusMath.h"

TEST(LinkStatusMathTest, RateWords)
{
    struct Case {
        uint32_t word;
        double mbps;
    };
    const Case cases[] = {
        {0x8087, 135.0},   // HT, MCS 7, 40 MHz, long guard interval
        {0x4005, 36.0},    // OFDM index 5
        {0x000B, 11.0},    // CCK 11 Mbit/s in its second numbering
        {0x0004, 0.0},     // CCK has no index 4
        {0x0002, 5.5},     // CCK
        {0x0009, 2.0},
        {0x4007, 54.0},
        {0x4008, 0.0},     // OFDM has eight rates
        {0x8187, 150.0},   // short guard interval at 40 MHz
        {0xC00F, 130.0},   // mode 3 (green field), 20 MHz, MCS 15
        {0x810F, 144.444}, // 20 MHz short guard interval, MCS 15
        {0x8020, 0.0},     // MCS 32 has no 20 MHz rate
        {0x80A0, 6.0},     // MCS 32 at 40 MHz
        {0x80A2, 0.0},     // MCS 34 at 40 MHz: none
        {0x3E0B, 11.0},    // bits 9-13 are not read
        {0xFFFF8087, 135.0},  // nor the upper half
    };
    CHTTable table;
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RateWordToMbps(c.word, table), c.mbps) << std::hex << c.word;
}

TEST(LinkStatusMathTest, LegacyReceiveRates)
{
    const double expected[] = {1, 2, 5.5, 11, 6, 9, 12, 18, 24, 36, 48, 54};
    for (uint32_t i = 0; i < 12; ++i)
        EXPECT_DOUBLE_EQ(LegacyRxRateMbps(i), expected[i]) << i;
    EXPECT_DOUBLE_EQ(LegacyRxRateMbps(12), 1.0);
    EXPECT_DOUBLE_EQ(LegacyRxRateMbps(0xFFFFFFFF), 1.0);
}

TEST(LinkStatusMathTest, QualityAndSmoothing)
{
    struct Quality {
        uint32_t raw, percent;
    };
    const Quality qualities[] = {{90, 100}, {0, 10}, {50, 70}, {75, 100}, {74, 98}, {0xFFFFFFFF, 100}};
    for (const Quality& q : qualities)
        EXPECT_EQ(LinkQualityPercent(q.raw), q.percent) << q.raw;
    // Where raw x 1.2 is a whole number, floating point in the 32-bit build
    // (x87) lands a hair below it; the percent must not lose one.
    for (uint32_t raw = 0; raw < 75; raw += 5)
        EXPECT_EQ(LinkQualityPercent(raw), raw / 5 * 6 + 10) << raw;

    struct Smooth {
        uint32_t value, previous, result;
    };
    const Smooth smooths[] = {{100, 80, 90}, {70, 0, 70}, {71, 80, 76}, {0, 80, 40}, {1, 2, 2}, {100, 100, 100}};
    for (const Smooth& s : smooths)
        EXPECT_EQ(SmoothPercent(s.value, s.previous), s.result) << s.value << " " << s.previous;
}

TEST(LinkStatusMathTest, Throughput)
{
    struct Case {
        bool first;
        uint32_t previous, now;
        double kbps;
    };
    const Case cases[] = {
        {true, 0, 500000, 0.0},          // first sample
        {false, 1000, 501000, 2000.0},   // 500 000 bytes over two seconds
        {false, 501000, 1000, 0.0},      // the counter went back (driver reset)
        {false, 0xFFFFFF00u, 0x100, 2.048},  // the counter wrapped
        {false, 7, 7, 0.0},
    };
    for (const Case& c : cases) {
        uint32_t previous = c.previous;
        EXPECT_DOUBLE_EQ(ThroughputKbps(c.first, c.now, &previous), c.kbps) << c.previous << "->" << c.now;
        EXPECT_EQ(previous, c.now);
    }
}

TEST(LinkStatusMathTest, Noise)
{
    EXPECT_EQ(NoiseDbmLegacy(50), -93);
    EXPECT_EQ(NoiseDbmLegacy(0), -143);
    EXPECT_EQ(NoiseDbmLegacy(0x80000000u), INT_MAX - 142);  // a driver word past int's range wraps, no overflow

    struct Case {
        int rssi1, rssi2, rssi3;
        uint32_t snr0, snr1, rateWord;
        double rx;
        bool set;
        int dBm;
    };
    const Case cases[] = {
        {-60, -200, -200, 10, 12, 0, 1.0, true, -92},     // strong signal
        {-80, -70, -90, 10, 12, 0, 1.0, true, -92},       // the best antenna counts
        {-80, -85, -90, 10, 12, 0x8087, 1.0, true, -90},  // HT: best minus the smaller SNR
        {-80, -85, -90, 14, 12, 0x4005, 54.0, true, -92}, // OFDM word, SNR 12
        {-80, -200, -200, 10, 12, 0x000B, 11.0, true, -86},
        {-80, -200, -200, 10, 12, 0x0002, 5.5, true, -84},
        {-80, -200, -200, 10, 12, 0x0001, 2.0, true, -82},
        {-80, -200, -200, 10, 12, 0x0000, 1.0, true, -80},
        {-80, -200, -200, 10, 12, 0x0000, 54.0, false, 0},  // no estimate
        {-200, -200, -200, 10, 12, 0x8087, 1.0, false, 0},  // no antenna reading: no measurement
        {-200, -200, -200, 10, 12, 0x000B, 11.0, false, 0},
        // Readings at the ends of their range stop at int's limits.
        {INT_MIN, INT_MIN, INT_MIN, 10, 12, 0x8087, 1.0, true, INT_MIN},
        {-80, -200, -200, 0x80000000u, 0x80000000u, 0x8087, 1.0, true, INT_MAX - 79},
        {INT_MIN, INT_MIN, INT_MIN, 10, 12, 0x000B, 11.0, true, INT_MIN},
    };
    for (const Case& c : cases) {
        int dBm = 12345;
        EXPECT_EQ(NoiseDbmNewer(c.rssi1, c.rssi2, c.rssi3, c.snr0, c.snr1, c.rateWord, c.rx, &dBm), c.set);
        EXPECT_EQ(dBm, c.set ? c.dBm : 12345) << c.rssi1 << " " << c.rateWord;
    }

    struct Percent {
        int dBm, percent;
    };
    const Percent percents[] = {{-92, 26}, {-93, 23}, {-100, 0}, {-143, 0}, {-70, 100}, {-71, 96}, {-99, 3}, {0, 100},
                               {INT_MIN, 0}, {INT_MAX, 100}, {INT_MAX - 99, 100}};
    for (const Percent& p : percents)
        EXPECT_EQ(NoisePercent(p.dBm), p.percent) << p.dBm;
}

TEST(LinkStatusMathTest, StatisticsRemapWithDistinctCounters)
{
    uint8_t answer[kDriverStatisticsSize];
    memset(answer, 0, sizeof answer);
    const ULONG length = 176;
    memcpy(answer, &length, 4);
    for (int i = 0; i < 21; ++i) {
        const uint64_t counter = 0x1000 + static_cast<uint64_t>(i + 1) * 0x0101010101ull;
        memcpy(answer + 8 + 8 * i, &counter, 8);
    }
    NDIS_802_11_STATISTICS out;
    memset(&out, 0xEE, sizeof out);
    RemapStatistics(answer, &out);

    auto driverCounter = [](int n) { return 0x1000 + static_cast<int64_t>(n) * 0x0101010101ll; };  // n from 1
    EXPECT_EQ(out.Length, 176u);
    EXPECT_EQ(out.TransmittedFragmentCount.QuadPart, driverCounter(1));
    EXPECT_EQ(out.FCSErrorCount.QuadPart, driverCounter(12));
    EXPECT_EQ(out.TKIPLocalMICFailures.QuadPart, driverCounter(13));
    EXPECT_EQ(out.TKIPICVErrorCount.QuadPart, driverCounter(15));  // the 14th is left out
    EXPECT_EQ(out.TKIPCounterMeasuresInvoked.QuadPart, driverCounter(16));
    EXPECT_EQ(out.CCMPDecryptErrors.QuadPart, driverCounter(20));
    EXPECT_EQ(out.FourWayHandshakeFailures.QuadPart, driverCounter(21));
    // The last four counters are not written.
    EXPECT_EQ(static_cast<uint64_t>(out.WEPUndecryptableCount.QuadPart), 0xEEEEEEEEEEEEEEEEull);
    EXPECT_EQ(static_cast<uint64_t>(out.DecryptFailureCount.QuadPart), 0xEEEEEEEEEEEEEEEEull);
}

