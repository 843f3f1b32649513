// A station profile as the host hands it over (every field as it comes,
// texts not always terminated, lengths of any value), turned into the
// registry values that are written for it.
#include <fuzzer/FuzzedDataProvider.h>

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "../FuzzCheck.h"
#include "ProfileRegValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const int osCode = in.ConsumeIntegral<int>();
    const std::string userName = in.ConsumeRandomLengthString(300);
    std::vector<uint8_t> record = in.ConsumeRemainingBytes<uint8_t>();
    record.resize(sizeof(VdProfile));
    VdProfile* profile = new VdProfile;
    memcpy(profile, record.data(), sizeof *profile);

    for (const ProfileRegValue& value : ProfileRegValues(*profile, osCode, userName.c_str())) {
        FUZZ_REQUIRE(value.name && *value.name);
        // Nothing longer than the largest field shown as hexadecimal digits.
        FUZZ_REQUIRE(value.text.Size() <= 2 * sizeof profile->EapConfigBlob + 300);
    }
    delete profile;
    return 0;
}
