#include "LinkStatusMath.h"

#include <limits.h>
#include <string.h>

#include "HTTable.h"

namespace {

// The RSSI of an antenna that gave no reading.
constexpr int kNoRssiReading = -200;

int SaturatedInt(int64_t value)
{
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

}  // namespace

double RateWordToMbps(uint32_t word, CHTTable& table)
{
    const uint32_t w = word & 0xFFFFu;
    const int mcs = static_cast<int>(w & 0x7Fu);
    switch (RateWordMode(w)) {
    case 0: {
        static const double kCck[] = {1.0, 2.0, 5.5, 11.0};
        if (mcs <= 3)
            return kCck[mcs];
        if (mcs >= 8 && mcs <= 11)
            return kCck[mcs - 8];
        return 0.0;
    }
    case 1: {
        static const double kOfdm[] = {6.0, 9.0, 12.0, 18.0, 24.0, 36.0, 48.0, 54.0};
        return mcs <= 7 ? kOfdm[mcs] : 0.0;
    }
    default: {
        double rate = 0.0;
        const int bandwidth = (w >> 7) & 1u;
        const int guardInterval = (w >> 8) & 1u;
        return table.Lookup(bandwidth, guardInterval, mcs, &rate) ? rate : 0.0;
    }
    }
}

double LegacyRxRateMbps(uint32_t index)
{
    static const double kRates[] = {1.0, 2.0, 5.5, 11.0, 6.0, 9.0, 12.0, 18.0, 24.0, 36.0, 48.0, 54.0};
    return index < sizeof kRates / sizeof kRates[0] ? kRates[index] : 1.0;
}

// Both in integers: in floating point, the 32-bit build's x87 unit keeps
// raw x 1.2 a hair below a whole number (50 x 1.2 = 59.99...), and the
// truncation then loses one.
uint32_t SmoothPercent(uint32_t percent, uint32_t previous)
{
    if (previous == 0)
        return percent;
    return static_cast<uint32_t>((static_cast<uint64_t>(percent) + previous + 1) / 2);
}

uint32_t LinkQualityPercent(uint32_t raw)
{
    // The whole part of raw x 1.2 + 10, at most 100 (reached from raw 75 on).
    return raw >= 75 ? 100u : raw * 6 / 5 + 10;
}

double ThroughputKbps(bool firstSample, uint32_t byteCount, uint32_t* previous)
{
    double kbps = 0.0;
    if (!firstSample) {
        const int32_t delta = static_cast<int32_t>(byteCount - *previous);
        if (delta >= 0)
            kbps = static_cast<double>(delta) * 8.0 / 1000.0 * 0.5;
    }
    *previous = byteCount;
    return kbps;
}

int NoiseDbmLegacy(uint32_t noiseWord)
{
    // Unsigned, so that no word the driver sends overflows.
    return static_cast<int>(noiseWord - 143u);
}

bool NoiseDbmNewer(int rssi1, int rssi2, int rssi3, uint32_t snr0, uint32_t snr1, uint32_t rateWord,
                   double rxRateMbps, int* dBm)
{
    int best = rssi1;
    if (rssi2 > best)
        best = rssi2;
    if (rssi3 > best)
        best = rssi3;
    const int snr = static_cast<int>(snr0 < snr1 ? snr0 : snr1);
    // No antenna gave a reading (-200): there is nothing to estimate from.
    if (best == kNoRssiReading)
        return false;
    if (best >= -70) {
        *dBm = -92;
        return true;
    }
    // The readings are the driver's: a difference past int's range stops at its end.
    if (RateWordMode(rateWord) != 0) {
        *dBm = SaturatedInt(static_cast<int64_t>(best) - snr);
        return true;
    }
    int margin;
    if (rxRateMbps == 11.0)
        margin = 6;
    else if (rxRateMbps == 5.5)
        margin = 4;
    else if (rxRateMbps == 2.0)
        margin = 2;
    else if (rxRateMbps == 1.0)
        margin = 0;
    else
        return false;
    *dBm = SaturatedInt(static_cast<int64_t>(best) - margin);
    return true;
}

int NoisePercent(int dBm)
{
    // Outside -100..-70 dBm the percent is at its limits; inside, the
    // arithmetic cannot overflow.
    if (dBm <= -100)
        return 0;
    if (dBm >= -70)
        return 100;
    return (dBm + 100) * 10 / 3;
}

void RemapStatistics(const uint8_t* driverAnswer, NDIS_802_11_STATISTICS* out)
{
    // Both layouts: a 32-bit Length, padding to 8, then 64-bit counters.
    constexpr size_t kCounters = 8;
    uint8_t* base = reinterpret_cast<uint8_t*>(out);
    memcpy(base, driverAnswer, sizeof(ULONG));
    memcpy(base + kCounters, driverAnswer + kCounters, 13 * 8);
    memcpy(base + kCounters + 13 * 8, driverAnswer + kCounters + 14 * 8, 7 * 8);
}
