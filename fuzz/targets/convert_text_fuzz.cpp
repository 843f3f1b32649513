// Texts from the registry and the host: addresses, hexadecimal digits and
// separated lists; and the numbers that the conversion tables map.
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "../FuzzCheck.h"
#include "Convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* s = text.c_str();

    unsigned char address[4];
    if (StrToIPData(s, address) == 1) {
        char back[16];
        FUZZ_REQUIRE(IPDataToStr(address, back) < static_cast<int>(sizeof back));
    }

    // The decoder's buffer holds half the text's length, as its callers size it.
    const size_t digits = strlen(s);
    std::vector<unsigned char> bytes(digits / 2 + 1);
    FUZZ_REQUIRE(HexToBytes(s, bytes.data()) == static_cast<int>(digits / 2));

    if (size >= 1) {
        CStringArray pieces;
        const CString separator(s, size > 2 ? 2 : 1);
        SplitString(CString(s), separator, &pieces);
    }

    int number = 0;
    memcpy(&number, data, size < sizeof number ? size : sizeof number);
    const int percent = RssiToPercent(number);
    FUZZ_REQUIRE(percent >= 0 && percent <= 100);
    FrequencyToChannel(number);
    ChannelToFrequency(number);
    return 0;
}
