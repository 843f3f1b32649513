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
