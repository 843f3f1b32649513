// A certificate's texts as the outside WAPI module fills them (a length byte
// that may run past its field, bytes of any value), the validity line made
// from them, and the listing's count.
#include <fuzzer/FuzzedDataProvider.h>

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "../FuzzCheck.h"
#include "lumio/wapi/WapiCertRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const uint32_t kind = in.ConsumeIntegralInRange<uint32_t>(0, 2);
    const int count = in.ConsumeIntegral<int>();
    WapiCertField fields[2];
    for (WapiCertField& f : fields) {
        f.Length = in.ConsumeIntegral<uint8_t>();
        const std::vector<uint8_t> bytes = in.ConsumeBytes<uint8_t>(sizeof f.Text);
        memset(f.Text, 0, sizeof f.Text);
        if (!bytes.empty())
            memcpy(f.Text, bytes.data(), bytes.size());
        FUZZ_REQUIRE(WapiFieldText(f).size() <= f.Length);
    }
    const std::string line = WapiValidityText(kind, fields[0], fields[1]);
    FUZZ_REQUIRE(line.size() <= 2 * sizeof fields[0].Text + 1);
    const std::vector<int> order = WapiRemovalOrder(count);
    FUZZ_REQUIRE(order.size() <= static_cast<size_t>(kWapiListMax));
    for (size_t i = 0; i < order.size(); ++i)
        FUZZ_REQUIRE(order[i] == static_cast<int>(order.size() - 1 - i));
    return 0;
}
