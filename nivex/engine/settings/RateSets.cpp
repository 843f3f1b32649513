#include "RateSets.h"

#include <string.h>

namespace {

constexpr uint8_t kHtAuto[] = {108, 96, 72, 48, 22, 11, 4, 2};
constexpr uint8_t kOfdmAll[] = {108, 96, 72, 48, 36, 24, 18, 12};
constexpr uint8_t kMixedAll[] = {108, 96, 72, 48, 22, 11, 4, 2};
constexpr uint8_t kCckAll[] = {22, 11, 4, 2};
// Single rates of the A and G modes by index 1 to 8.
constexpr uint8_t kOfdmSingle[] = {12, 18, 24, 36, 48, 72, 96, 108};
// Single rates of the mixed and B modes by index 1 to 12.
constexpr uint8_t kMixedSingle[] = {2, 4, 11, 22, 12, 18, 24, 36, 48, 72, 96, 108};

template <size_t N>
void Put(NDIS_802_11_RATES* out, const uint8_t (&rates)[N])
{
    static_assert(N <= sizeof(NDIS_802_11_RATES), "");
    memcpy(*out, rates, N);
}

void PutOne(NDIS_802_11_RATES* out, uint8_t rate)
{
    (*out)[0] = rate;
}

}  // namespace

bool IsHtRateMode(int wirelessMode)
{
    return wirelessMode == VD_PHY_ABGN || wirelessMode == VD_PHY_N || wirelessMode == VD_PHY_AN ||
           wirelessMode == VD_PHY_BGN;
}

void BuildDesiredRates(int wirelessMode, int mcs, int rateIndex, NDIS_802_11_RATES* out, RateSetNotes* notes)
{
    memset(*out, 0, sizeof *out);

    if (IsHtRateMode(wirelessMode)) {
        if (mcs == 33)
            Put(out, kHtAuto);
        else
            PutOne(out, 108);
        return;
    }

    if (wirelessMode == VD_PHY_A || wirelessMode == VD_PHY_G) {
        if (rateIndex >= 1 && rateIndex <= 8) {
            PutOne(out, kOfdmSingle[rateIndex - 1]);
            return;
        }
        if (rateIndex != 0)
            ++notes->ratesErrors;
        Put(out, kOfdmAll);
        return;
    }

    const bool known = wirelessMode == VD_PHY_BG || wirelessMode == VD_PHY_B || wirelessMode == VD_PHY_ABG;
    if (!known)
        ++notes->phyModeErrors;
    if (rateIndex >= 1 && rateIndex <= 12) {
        PutOne(out, kMixedSingle[rateIndex - 1]);
        return;
    }
    if (rateIndex != 0)
        ++notes->ratesErrors;
    if (wirelessMode == VD_PHY_B) {
        Put(out, kCckAll);
        return;
    }
    if (!known)
        ++notes->phyModeErrors;
    Put(out, kMixedAll);
}

void BuildSupportedRates(int wirelessMode, VdSupportedRates* out, RateSetNotes* notes)
{
    memset(out, 0, sizeof *out);
    if (wirelessMode == VD_PHY_B) {
        const uint8_t rates[] = {0x82, 0x84, 0x8B, 0x96};
        out->SupportedCount = sizeof rates;
        memcpy(out->Supported, rates, sizeof rates);
        return;
    }
    if (wirelessMode == VD_PHY_A || wirelessMode == VD_PHY_G) {
        const uint8_t rates[] = {0x8C, 0x12, 0x98, 0x24, 0xB0, 0x48, 0x60, 0x6C};
        out->SupportedCount = sizeof rates;
        memcpy(out->Supported, rates, sizeof rates);
        return;
    }
    if (wirelessMode != VD_PHY_BG && wirelessMode != VD_PHY_ABG)
        ++notes->phyModeErrors;
    const uint8_t rates[] = {0x82, 0x84, 0x8B, 0x96, 0x12, 0x24, 0x48, 0x6C};
    const uint8_t extended[] = {0x8C, 0x98, 0xB0, 0x60};
    out->SupportedCount = sizeof rates;
    memcpy(out->Supported, rates, sizeof rates);
    out->ExtendedCount = sizeof extended;
    memcpy(out->Extended, extended, sizeof extended);
}
