/*
 * Packs and unpacks the CCX control word. Each writer clears the fields it owns before setting
 * them, so the pages can change the same word in turn without disturbing each other's bits. The
 * switch functions work on the unpacked options alone; their result reaches the word through
 * CcxWordWithOptions.
 */
#include "lumio/util/CcxWord.h"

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
    // The byte holds the magnitude: 0x46 reads as -70, while 0 falls outside the range and gives
    // the default.
    const int dbm = -static_cast<int>((word & kThresholdMask) >> 8);
    return dbm < ROAM_THRESHOLD_MIN || dbm > ROAM_THRESHOLD_MAX ? ROAM_THRESHOLD_DEFAULT : dbm;
}

uint32_t CcxWordWithRoaming(uint32_t word, bool on, int thresholdDbm)
{
    word &= ~(kRoamBit | kThresholdMask);
    if (!on)
        return word | static_cast<uint32_t>(-ROAM_THRESHOLD_DEFAULT) << 8;
    // Either sign is accepted: on with -65 or 65 stores 0x41, so a zero word becomes 0x4120.
    const uint32_t magnitude = static_cast<uint32_t>(thresholdDbm < 0 ? -thresholdDbm : thresholdDbm) & 0xFF;
    return word | kRoamBit | magnitude << 8;
}

namespace {
const uint32_t kLimitMask = 0x3FFu << 16;

int Bit(uint32_t word, int n)
{
    return (word >> n) & 1u;
}

uint32_t Flag(int on, int n)
{
    return on ? 1u << n : 0u;
}
} // namespace

CcxOptions CcxOptionsOf(uint32_t word)
{
    CcxOptions o;
    o.ccx = Bit(word, 0);
    o.cckm = Bit(word, 1);
    o.radioMeasure = Bit(word, 2);
    o.nonServing = Bit(word, 3);
    o.cac = Bit(word, 4);
    o.networkEap = Bit(word, 6);
    o.rotation = Bit(word, 7);
    o.limit = static_cast<int>((word & kLimitMask) >> 16);
    o.mfp = Bit(word, 26);
    o.rfRoaming = Bit(word, 27);
    o.drasticRoaming = Bit(word, 28);
    return o;
}

uint32_t CcxWordWithOptions(uint32_t word, const CcxOptions& o)
{
    // Only the flags are cleared here; the limit and bit 28 stay as stored, whatever the options
    // hold.
    if (!o.ccx)
        return word & 0xF3FFFF20u;
    // Non-serving measurement is stored only together with radio measurement.
    const int nonServing = o.radioMeasure ? o.nonServing : 0;
    word &= ~(0xDFu | 1u << 26 | 1u << 27);
    word |= 1u | Flag(o.cckm, 1) | Flag(o.radioMeasure, 2) | Flag(nonServing, 3) | Flag(o.cac, 4) |
            Flag(o.networkEap, 6) | Flag(o.rotation, 7) | Flag(o.mfp, 26) | Flag(o.rfRoaming, 27);
    // The upper half is built unshifted: 4096 is bit 12, which lands on bit 28. With drastic
    // roaming and limit 250 this is 0x10FA, stored as 0x10FA0000.
    const uint32_t high = (o.drasticRoaming ? 4096u : 0u) + (static_cast<uint32_t>(o.limit) & 0x3FFu);
    return (word & 0xEC00FFFFu) | high << 16;
}

void CcxSwitched(CcxOptions& o)
{
    o.cckm = o.networkEap = o.cac = o.rotation = o.rfRoaming = o.mfp = o.drasticRoaming = 0;
    o.radioMeasure = o.nonServing = o.ccx ? 1 : 0;
    // Switching on keeps the limit already chosen.
    if (!o.ccx)
        o.limit = kCcxLimitDefault;
}

void CcxRadioMeasureSwitched(CcxOptions& o)
{
    if (!o.radioMeasure) {
        o.nonServing = 0;
        o.limit = kCcxLimitDefault;
    }
}

void CcxNonServingSwitched(CcxOptions& o)
{
    if (!o.nonServing)
        o.limit = kCcxLimitDefault;
}

uint32_t CcxWordWithBusySense(uint32_t word, bool on)
{
    const uint32_t limit = on ? kCcxBusySenseOn : kCcxBusySenseOff;
    return (word & ~kLimitMask) | limit << 16;
}
