// A profile's WEP key slot (64 bytes of key text, not always terminated) and
// its pre-shared key digits, as the connect sequence turns them into key
// records for the driver.
#include <fuzzer/FuzzedDataProvider.h>

#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "../FuzzCheck.h"
#include "Hex.h"
#include "WepKey.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int keyType = in.ConsumeIntegral<int>();
    const int keyNumber = in.ConsumeIntegralInRange<int>(1, 4);
    const int transmitKeyNumber = in.ConsumeIntegral<int>();
    const size_t pskLength = in.ConsumeIntegralInRange<size_t>(0, 64);

    // The key slot: exactly its 64 bytes, so a read past the slot is caught.
    std::vector<uint8_t> slotBytes = in.ConsumeBytes<uint8_t>(kWepKeyTextSize);
    slotBytes.resize(kWepKeyTextSize);
    char* slot = new char[kWepKeyTextSize];
    memcpy(slot, slotBytes.data(), kWepKeyTextSize);

    uint8_t* record = new uint8_t[kWepKeyRecordSize]();
    NDIS_802_11_KEY* key = reinterpret_cast<NDIS_802_11_KEY*>(record);
    if (BuildWepKeyRecord(key, slot, keyType, keyNumber, transmitKeyNumber) == 1) {
        FUZZ_REQUIRE(key->Length <= kWepKeyRecordSize);
        FUZZ_REQUIRE(key->KeyLength + kWepKeyLengthExtra == key->Length);
    }
    delete[] record;
    delete[] slot;

    // The 64 pre-shared-key bytes of a profile, of which pskLength count.
    std::vector<uint8_t> psk = in.ConsumeRemainingBytes<uint8_t>();
    psk.resize(64);
    char* digits = new char[64];
    memcpy(digits, psk.data(), 64);
    uint8_t* pmk = new uint8_t[kWpaNoneKeyLength];
    FUZZ_REQUIRE(HexDecode(digits, pskLength, pmk, kWpaNoneKeyLength) <= kWpaNoneKeyLength);
    uint8_t* block = new uint8_t[kWpaNoneKeyBlockSize]();
    BuildWpaNoneKeyRecord(block, pmk);
    delete[] block;
    delete[] pmk;
    delete[] digits;
    return 0;
}
