// A pass phrase and an SSID, as NIVR_PasswordHash and the connect sequence
// hash them. The 4096 rounds repeat one HMAC over 20 bytes, so the rounds
// are kept few here: every byte that comes from outside is still read.
#include <fuzzer/FuzzedDataProvider.h>

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "../FuzzCheck.h"
#include "PasswordHash.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int ssidLength = in.ConsumeIntegralInRange<int>(-1, 40);
    const int iterations = in.ConsumeIntegralInRange<int>(0, 2);
    std::vector<uint8_t> ssid = in.ConsumeBytes<uint8_t>(ssidLength > 0 ? ssidLength : 0);
    const std::string passPhrase = in.ConsumeRemainingBytesAsString();
    const char* text = passPhrase.c_str();
    const size_t textLength = strlen(text);

    if (ssidLength < 0 || static_cast<size_t>(ssidLength) != ssid.size() ||
        ssidLength > AdapterFunc::kSsidMaxLength || textLength > static_cast<size_t>(AdapterFunc::kPassPhraseMaxLength)) {
        // Refused without a write.
        uint8_t* key = new uint8_t[AdapterFunc::kPasswordHashSize];
        memset(key, 0xA5, AdapterFunc::kPasswordHashSize);
        if (ssidLength >= 0 && static_cast<size_t>(ssidLength) == ssid.size()) {
            FUZZ_REQUIRE(AdapterFunc::PasswordHash(text, ssid.data(), ssidLength, key) == 0);
            for (int i = 0; i < AdapterFunc::kPasswordHashSize; ++i)
                FUZZ_REQUIRE(key[i] == 0xA5);
        }
        delete[] key;
        return 0;
    }

    uint8_t* out = new uint8_t[kSha1DigestSize * 2];
    Pbkdf2Sha1Block(text, ssid.data(), ssidLength, iterations, 1, out);
    Pbkdf2Sha1Block(text, ssid.data(), ssidLength, iterations, 2, out + kSha1DigestSize);
    HmacSha1(ssid.data(), ssidLength, reinterpret_cast<const uint8_t*>(text), static_cast<int>(textLength), out);
    delete[] out;
    return 0;
}
