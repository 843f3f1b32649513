// The arithmetic behind the link status: rate words, smoothing, throughput,
// noise and the statistics layout. No driver access here.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "NivexTypes.h"

class CHTTable;

// Rate word: bits 0-6 MCS or rate index, bit 7 40 MHz, bit 8 short guard
// interval, bits 14-15 mode (0 CCK, 1 OFDM, 2 and 3 HT).
inline unsigned RateWordMode(uint32_t word) { return (word >> 14) & 3u; }

// Mbit/s of a rate word; 0 for an index that the mode does not have.
double RateWordToMbps(uint32_t word, CHTTable& table);

// Mbit/s of the older chips' last-receive-rate index 0..11; 1.0 otherwise.
double LegacyRxRateMbps(uint32_t index);

// Previous and new percent averaged, rounded; the new one alone when there
// is no previous sample (0).
uint32_t SmoothPercent(uint32_t percent, uint32_t previous);

// The driver's channel quality as a percent: 1.2 x raw + 10, at most 100.
uint32_t LinkQualityPercent(uint32_t raw);

// kbit/s over the two-second poll from a byte counter; 0 for the first
// sample and for a counter that went back. *previous takes the new count.
double ThroughputKbps(bool firstSample, uint32_t byteCount, uint32_t* previous);

// True for the chip families whose driver answers the newer records.
inline bool IsNewerChipFamily(int family) { return family >= 4 && family <= 8; }

// Noise in dBm. The older families give it from the driver's noise word.
int NoiseDbmLegacy(uint32_t noiseWord);
// The newer families estimate it from the best antenna and the link; false
// when the receive rate gives no estimate (the caller keeps its value).
bool NoiseDbmNewer(int rssi1, int rssi2, int rssi3, uint32_t snr0, uint32_t snr1, uint32_t rateWord,
                   double rxRateMbps, int* dBm);
// (dBm + 100) x 10 / 3, limited to 0..100.
int NoisePercent(int dBm);

// The driver's statistics answer: Length, 21 counters.
constexpr size_t kDriverStatisticsSize = 176;
// Copies the driver's answer into the extended layout: counters 1 to 13 in
// place, the driver's 14th left out, its 15th to 21st as the 14th to 20th.
// The last four counters of out are not written.
void RemapStatistics(const uint8_t* driverAnswer, NDIS_802_11_STATISTICS* out);
