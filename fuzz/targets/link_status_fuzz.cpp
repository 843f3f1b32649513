// The driver's link-status answers: rate words, signal and noise readings,
// byte counters and the statistics record, through the link-status math.
#include <fuzzer/FuzzedDataProvider.h>

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "../FuzzCheck.h"
#include "HTTable.h"
#include "LinkStatusMath.h"

// Draws numbers from the input and feeds them to the rate, signal, noise and throughput
// calculations, requiring results to stay in range. The order of the draws decides which bytes
// reach which calculation, so moving one changes what a kept input exercises. Integers are taken
// from the end of the input, the statistics bytes from the front of what remains.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CHTTable table;
    FuzzedDataProvider in(data, size);

    const uint32_t rateWord = in.ConsumeIntegral<uint32_t>();
    const double rate = RateWordToMbps(rateWord, table);
    FUZZ_REQUIRE(rate >= 0.0 && rate <= 600.0);
    FUZZ_REQUIRE(LegacyRxRateMbps(in.ConsumeIntegral<uint32_t>()) <= 54.0);
    double looked = 0.0;
    table.Lookup(in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>(), &looked);

    const uint32_t quality = LinkQualityPercent(in.ConsumeIntegral<uint32_t>());
    FUZZ_REQUIRE(quality <= 100);
    FUZZ_REQUIRE(SmoothPercent(quality, in.ConsumeIntegralInRange<uint32_t>(0, 100)) <= 100);
    uint32_t previous = in.ConsumeIntegral<uint32_t>();
    FUZZ_REQUIRE(ThroughputKbps(in.ConsumeBool(), in.ConsumeIntegral<uint32_t>(), &previous) >= 0.0);

    int dBm = NoiseDbmLegacy(in.ConsumeIntegral<uint32_t>());
    FUZZ_REQUIRE(NoisePercent(dBm) >= 0 && NoisePercent(dBm) <= 100);
    const int rssi1 = in.ConsumeIntegral<int32_t>();
    const int rssi2 = in.ConsumeIntegral<int32_t>();
    const int rssi3 = in.ConsumeIntegral<int32_t>();
    const uint32_t snr0 = in.ConsumeIntegral<uint32_t>();
    const uint32_t snr1 = in.ConsumeIntegral<uint32_t>();
    // dBm is checked only when a reading was made. rateWord and rate are the pair from the start,
    // so they belong together.
    if (NoiseDbmNewer(rssi1, rssi2, rssi3, snr0, snr1, rateWord, rate, &dBm))
        FUZZ_REQUIRE(NoisePercent(dBm) >= 0 && NoisePercent(dBm) <= 100);

    // The statistics answer is read whole: the engine asks for exactly this many bytes.
    std::vector<uint8_t> answer = in.ConsumeBytes<uint8_t>(kDriverStatisticsSize);
    // ConsumeBytes returns fewer bytes when the input runs out; zeros fill the answer up, since
    // RemapStatistics is given no length.
    answer.resize(kDriverStatisticsSize);
    NDIS_802_11_STATISTICS statistics;
    RemapStatistics(answer.data(), &statistics);
    return 0;
}
