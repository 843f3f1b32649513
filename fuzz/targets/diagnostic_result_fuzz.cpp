// The diagnostics' outside answers: any bytes as ping's output file and as
// the diagnostics library's result record with any claimed length.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <vector>

#include "../FuzzCheck.h"
#include "lumio/diagnostics/DiagnosticTexts.h"
#include "lumio/diagnostics/PingResult.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The output file as read: exactly its bytes, no terminator after them.
    std::vector<char> text(data, data + size);
    PingResult ping;
    if (ParsePingResult(text.data(), text.size(), &ping)) {
        FUZZ_REQUIRE(ping.minimum <= ping.maximum);
        FUZZ_REQUIRE(ping.minimum >= 0 && ping.sent >= 0 && ping.received >= 0);
    }
    if (size < 4)
        return 0;
    uint32_t claimed = 0;
    memcpy(&claimed, data, 4);
    std::vector<uint8_t> record(data + 4, data + size);
    SondixResult result;
    if (ReadSondixResult(record.data(), record.size(), claimed, &result)) {
        FUZZ_REQUIRE(record.size() >= kSondixResultBytes);
        FUZZ_REQUIRE(SondixResultLines(0, &result).size() >= 7);
    }
    return 0;
}
