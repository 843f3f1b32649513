// The rate sets that go with a wireless mode: the desired rates and the
// supported (and extended) rates, in 500 kb/s units.
#pragma once

#include <stdint.h>

#include "NivexTypes.h"

// Wireless modes whose rates are the 802.11n automatic set.
bool IsHtRateMode(int wirelessMode);

// What building a rate set noticed; each flag is one log line.
struct RateSetNotes {
    int phyModeErrors = 0;  // "PhyMode ERROR": a mode without its own list
    int ratesErrors = 0;    // "Rates ERROR": a rate index outside the mode's list
};

// The desired rates for a wireless mode, the MCS of the 802.11n modes (33:
// automatic) and the rate index of the legacy modes. Unused entries are 0.
void BuildDesiredRates(int wirelessMode, int mcs, int rateIndex, NDIS_802_11_RATES* out, RateSetNotes* notes);

// The supported and extended rates of a legacy wireless mode.
void BuildSupportedRates(int wirelessMode, VdSupportedRates* out, RateSetNotes* notes);
