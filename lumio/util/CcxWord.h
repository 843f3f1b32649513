// The CCX control word (Ccx2Control) as the advanced and CCX pages change
// it: bit 5 fast roaming on, bits 8-15 the roaming threshold as a positive
// number of dBm (70 for -70 dBm).
#pragma once

#include <stdint.h>

enum : int { ROAM_THRESHOLD_MIN = -90, ROAM_THRESHOLD_MAX = -40, ROAM_THRESHOLD_DEFAULT = -70 };

bool CcxFastRoaming(uint32_t word);
// The threshold in dBm; -70 when the word holds one outside -90 to -40.
int CcxRoamThreshold(uint32_t word);
// The word with the roaming choice: on sets bit 5 and bits 8-15 to the
// threshold's magnitude; off clears bit 5 and stores 70. The other bits
// stay as they were.
uint32_t CcxWordWithRoaming(uint32_t word, bool on, int thresholdDbm);

// The CCX page's options in the word: bit 0 CCX on, 1 CCKM, 2 radio
// measurement, 3 non-serving channel measurement, 4 call admission,
// 6 NetworkEAP, 7 profile rotation, 16-25 the non-serving measurement limit
// in ms, 26 management frame protection, 27 roaming with RF parameters,
// 28 drastic roaming for voice. Bits 5, 8-15 and 29-31 are the advanced
// page's or kept as read.
struct CcxOptions {
    int ccx = 0;
    int cckm = 0;
    int radioMeasure = 0;
    int nonServing = 0;
    int cac = 0;
    int networkEap = 0;
    int rotation = 0;
    int limit = 250;   // 0-1023
    int mfp = 0;
    int rfRoaming = 0;
    int drasticRoaming = 0;
};

const int kCcxLimitDefault = 250;
const int kCcxLimitMost = 1023;
const int kCcxBusySenseOn = 299;
const int kCcxBusySenseOff = 250;

CcxOptions CcxOptionsOf(uint32_t word);
// The stored word changed to the options: CCX off clears bits 0-4, 6, 7, 26
// and 27 and leaves the rest; the limit is masked to its ten bits.
uint32_t CcxWordWithOptions(uint32_t word, const CcxOptions& options);
// The cascades of the check boxes: CCX switched (on: radio and non-serving
// measurement on, every other option off; off: all off, limit 250), radio
// measurement off (non-serving off, limit 250), non-serving off (limit 250).
void CcxSwitched(CcxOptions& options);
void CcxRadioMeasureSwitched(CcxOptions& options);
void CcxNonServingSwitched(CcxOptions& options);
// Busy Sense: the limit field 299 when on, 250 when off; nothing else changes.
uint32_t CcxWordWithBusySense(uint32_t word, bool on);
