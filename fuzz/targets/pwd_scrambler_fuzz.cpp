// A password-like value as the registry and profile export files keep it:
// the scrambled form is decoded into a buffer of any size, and a plain text
// scrambled and decoded again comes back whole.
#include <fuzzer/FuzzedDataProvider.h>

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "../FuzzCheck.h"
#include "PwdScrambler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const size_t outSize = in.ConsumeIntegralInRange<size_t>(0, PwdScramblerForm::kScrambledBufferSize);
    const uint8_t key = in.ConsumeIntegral<uint8_t>();
    const std::vector<uint8_t> bytes = in.ConsumeRemainingBytes<uint8_t>();

    // The stored text, exactly as long as it is: no terminator to lean on.
    const int textLength = static_cast<int>(bytes.size());
    char* text = new char[bytes.size() + 1];
    if (!bytes.empty())
        memcpy(text, bytes.data(), bytes.size());
    CPwdScrambler scrambler;
    const int scrambled = CPwdScrambler::IsScrambled(text, textLength);
    char* out = new char[outSize ? outSize : 1];
    const int decoded = scrambler.Decode(text, out, textLength, outSize);
    if (outSize == 0) {
        FUZZ_REQUIRE(decoded == -1);
    } else {
        FUZZ_REQUIRE(decoded >= 0 && static_cast<size_t>(decoded) < outSize);
        FUZZ_REQUIRE(scrambled || static_cast<size_t>(decoded) <= bytes.size());
    }
    delete[] out;

    // Round trip of the bytes as a plain text.
    if (textLength >= 1 && static_cast<size_t>(textLength) <= PwdScramblerForm::kMaxPlainLength &&
        !memchr(text, 0, bytes.size())) {
        char form[PwdScramblerForm::kScrambledBufferSize];
        const int formLength = CPwdScrambler::EncodeWithKey(text, form, textLength, sizeof form, key);
        FUZZ_REQUIRE(static_cast<size_t>(formLength) == PwdScramblerForm::ScrambledLength(bytes.size()));
        FUZZ_REQUIRE(CPwdScrambler::IsScrambled(form, formLength) == 1);
        char back[PwdScramblerForm::kMaxPlainLength + 1];
        FUZZ_REQUIRE(scrambler.Decode(form, back, formLength, sizeof back) == textLength);
        FUZZ_REQUIRE(memcmp(back, text, bytes.size()) == 0);
    }
    delete[] text;
    return 0;
}
