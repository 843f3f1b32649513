// The wireless mode, MCS and rate index as the adapter key holds them
// (registry values any program can write), through the rate-set builders.
#include <fuzzer/FuzzedDataProvider.h>

#include <stddef.h>
#include <stdint.h>

#include "../FuzzCheck.h"
#include "RateSets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int wirelessMode = in.ConsumeIntegral<int>();
    const int mcs = in.ConsumeIntegral<int>();
    const int rateIndex = in.ConsumeIntegral<int>();

    RateSetNotes notes;
    NDIS_802_11_RATES desired;
    BuildDesiredRates(wirelessMode, mcs, rateIndex, &desired, &notes);
    VdSupportedRates supported;
    BuildSupportedRates(wirelessMode, &supported, &notes);
    FUZZ_REQUIRE(supported.SupportedCount <= sizeof supported.Supported);
    FUZZ_REQUIRE(supported.ExtendedCount <= sizeof supported.Extended);
    return 0;
}
