#include "CcxWord.h"

namespace {
const uint32_t kRoamBit = 1u << 5;
const uint32_t kThresholdMask = 0xFFu << 8;
} // namespace

bool CcxFastRoaming(uint32_t word)
{
    return (word & kRoamBit) != 0;
}

int CcxRoamThreshold(uint32_t word)
{
    const int dbm = -static_cast<int>((word & kThresholdMask) >> 8);
    return dbm < ROAM_THRESHOLD_MIN || dbm > ROAM_THRESHOLD_MAX ? ROAM_THRESHOLD_DEFAULT : dbm;
}

uint32_t CcxWordWithRoaming(uint32_t word, bool on, int thresholdDbm)
{
    word &= ~(kRoamBit | kThresholdMask);
    if (!on)
        return word | static_cast<uint32_t>(-ROAM_THRESHOLD_DEFAULT) << 8;
    const uint32_t magnitude = static_cast<uint32_t>(thresholdDbm < 0 ? -thresholdDbm : thresholdDbm) & 0xFF;
    return word | kRoamBit | magnitude << 8;
}
