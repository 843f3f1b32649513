// A profile's PAC list as the registry holds it (a multi-string any program
// can write), decoded into a caller's table of any size.
#include <fuzzer/FuzzedDataProvider.h>

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "../FuzzCheck.h"
#include "PacList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int capacity = in.ConsumeIntegralInRange<int>(0, 4);
    const std::vector<uint8_t> bytes = in.ConsumeRemainingBytes<uint8_t>();

    char* value = new char[bytes.size() ? bytes.size() : 1];
    if (!bytes.empty())
        memcpy(value, bytes.data(), bytes.size());
    std::vector<VdPacListEntry> table(static_cast<size_t>(capacity ? capacity : 1));
    const int count = DecodePacList(value, bytes.size(), capacity ? table.data() : nullptr, capacity);
    FUZZ_REQUIRE(count >= 0 && DecodePacList(value, bytes.size(), nullptr, 0) == count);
    const int kept = count < capacity ? count : capacity;
    for (int i = 0; i < kept; ++i) {
        FUZZ_REQUIRE(IsTerminated(table[static_cast<size_t>(i)].FilePath));
        FUZZ_REQUIRE(IsTerminated(table[static_cast<size_t>(i)].FileName));
    }
    // What was kept is written back as a value that decodes to as many entries.
    const std::string again = EncodePacList(table.data(), kept);
    FUZZ_REQUIRE(DecodePacList(again.data(), again.size(), nullptr, 0) == kept);
    delete[] value;
    return 0;
}
