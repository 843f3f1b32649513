// The demonstration world's file, as a user edits it: whatever it holds, a
// world is read whole or refused, and what it puts in the air is a scan list
// whose walk stays inside it.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "../FuzzCheck.h"
#include "DemoWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<demoworld::DemoNetwork> networks;
    std::string error;
    if (!demoworld::ParseWorld(text, &networks, &error)) {
        FUZZ_REQUIRE(!error.empty() && networks.empty());
        return 0;
    }
    FUZZ_REQUIRE(networks.size() <= demoworld::kMaxNetworks);
    for (const demoworld::DemoNetwork& n : networks) {
        FUZZ_REQUIRE(!n.ssid.empty() && n.ssid.size() <= 32);
        FUZZ_REQUIRE(n.security != demoworld::Security::Wep || n.key.size() == 5 || n.key.size() == 13);
        const std::vector<uint8_t> ies = demoworld::BeaconElements(n);
        FUZZ_REQUIRE(ies.size() <= 255);
    }
    const std::vector<uint8_t> list = demoworld::ScanList(networks);
    uint32_t count = 0;
    FUZZ_REQUIRE(list.size() >= 4);
    memcpy(&count, list.data(), 4);
    FUZZ_REQUIRE(count == networks.size());
    size_t at = 4;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = 0;
        FUZZ_REQUIRE(list.size() - at >= 116);
        memcpy(&length, list.data() + at, 4);
        FUZZ_REQUIRE(length >= 116 && length % 4 == 0 && length <= list.size() - at);
        at += length;
    }
    FUZZ_REQUIRE(at == list.size());
    return 0;
}
