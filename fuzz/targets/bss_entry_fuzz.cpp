// One scan entry as NIVR_ParseInfoElement takes it: the bytes are the entry,
// read by both parser forms (driver path and Native Wi-Fi path).
#include <stddef.h>
#include <stdint.h>

#include <initializer_list>

#include "../FuzzCheck.h"
#include "InfoElements.h"

namespace {

void CheckRecord(const VdIeInfo& info)
{
    FUZZ_REQUIRE(IsTerminated(info.WpsConfigMethods));
    FUZZ_REQUIRE(IsTerminated(info.WpsDevicePasswordId));
    FUZZ_REQUIRE(IsTerminated(info.WpsSelectedRegistrar));
    FUZZ_REQUIRE(IsTerminated(info.WpsState));
    FUZZ_REQUIRE(IsTerminated(info.WpsVersion));
    FUZZ_REQUIRE(IsTerminated(info.WpsUuid));
    FUZZ_REQUIRE(IsTerminated(info.WpsApSetupLocked));
    FUZZ_REQUIRE(IsTerminated(info.WpsRfBands));
    FUZZ_REQUIRE(info.AuthBits <= 0xFFu && info.CipherBits <= 0x0Fu);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (IeParserForm form : {IeParserForm::Driver, IeParserForm::NativeWiFi}) {
        VdIeInfo info;
        FUZZ_REQUIRE(ParseBssEntry(data, size, &info, form) == 1);
        CheckRecord(info);
    }
    return 0;
}
