// A WPS credential as the driver or the registry hands it over, turned into a
// station profile; BSSID texts of the registry; and the channel lists of a
// driver's region word and channel masks.
#include <fuzzer/FuzzedDataProvider.h>

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "../FuzzCheck.h"
#include "ChannelPlan.h"
#include "WpsRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);

    VdWpsCredential credential;
    std::vector<uint8_t> bytes = in.ConsumeBytes<uint8_t>(sizeof credential);
    bytes.resize(sizeof credential);
    memcpy(&credential, bytes.data(), sizeof credential);
    VdProfile* profile = new VdProfile;
    wps::CredentialToProfile(profile, credential, in.ConsumeIntegral<int>());
    FUZZ_REQUIRE(profile->SSID.SsidLength <= sizeof profile->SSID.Ssid);
    FUZZ_REQUIRE(profile->WPAPSKLen <= sizeof profile->WPAPSK);
    for (const VdWepKeyEntry& slot : profile->WEPKey)
        FUZZ_REQUIRE(IsTerminated(slot.Key));
    delete profile;

    // A registry text: exactly its bytes, so a read past the end is caught.
    const std::string text = in.ConsumeRandomLengthString(24);
    char* copy = new char[text.size() + 1];
    memcpy(copy, text.c_str(), text.size() + 1);
    uint8_t mac[6] = {};
    if (wps::ParseMac(copy, mac))
        FUZZ_REQUIRE(strlen(copy) == 12);
    delete[] copy;

    regions::ChannelQuery query;
    query.networkType = in.ConsumeIntegral<int>();
    query.wirelessMode = in.ConsumeIntegral<int>();
    query.adhocMode = in.ConsumeIntegral<int>();
    query.filter = in.ConsumeIntegral<int>();
    query.chipFamily = in.ConsumeIntegral<int>();
    query.regionWord = in.ConsumeIntegral<uint32_t>();
    query.adhoc5GDisabled = in.ConsumeBool();
    query.ieee80211h = in.ConsumeBool();
    const regions::DriverLists driver = regions::DriverListsFromMasks(
        in.ConsumeIntegral<uint16_t>(), in.ConsumeIntegral<uint16_t>(), in.ConsumeIntegral<uint16_t>());
    FUZZ_REQUIRE(regions::AvailableChannels(query, driver).count <= regions::kMaxChannels);
    FUZZ_REQUIRE(regions::AllowedChannels(query.chipFamily, query.regionWord, query.wirelessMode, driver).count <=
                 regions::kMaxChannels);
    return 0;
}
