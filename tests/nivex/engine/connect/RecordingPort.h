// A connect port over the fake driver, with the rate and hash steps recorded.
#pragma once

#include <windows.h>
#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "ConnectSequence.h"
#include "FakeDriverEngine.h"

// Passes OID sets and queries on to a fake driver, while rate and hash calls are recorded in call
// order and answered with success. A test reads the requests from driver and the other calls from
// the two vectors.
class RecordingPort : public ConnectPort {
public:
    int SetOid(ULONG oid, const void* data, ULONG length) override { return driver.SetOID(oid, data, length); }
    int QueryOid(ULONG oid, void* buffer, ULONG length, ULONG* bytesReturned) override
    {
        return driver.QueryOID(oid, buffer, length, bytesReturned);
    }
    int SetRates(int wirelessMode, int mcs) override
    {
        rateCalls.emplace_back(wirelessMode, mcs);
        return 1;
    }
    // Answers 40 bytes counting up from hashSeed.
    int HashPassPhrase(const char* passPhrase, const uint8_t* ssid, int ssidLength, uint8_t* key) override
    {
        // The SSID is counted, not terminated, so its length is passed to the string.
        hashCalls.push_back(HashCall{passPhrase, std::string(reinterpret_cast<const char*>(ssid), ssidLength)});
        // The caller's buffer must hold 40 bytes. The default seed gives 0xA0 to 0xC7; seeds above
        // 0xD8 wrap past 0xFF.
        for (int i = 0; i < 40; ++i)
            key[i] = static_cast<uint8_t>(hashSeed + i);
        return 1;
    }

    FakeDriverEngine driver{VNK10};
    std::vector<std::pair<int, int>> rateCalls;
    struct HashCall {
        std::string passPhrase;
        std::string ssid;
    };
    std::vector<HashCall> hashCalls;
    uint8_t hashSeed = 0xA0;
};
