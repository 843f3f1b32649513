// The WPS result stored in the adapter key over the table driver: the
// access point's channel comes from the driver, or 1 when it does not
// answer it whole.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "../settings/SettingsTestSupport.h"
#include "ShortAnswers.h"
#include "WpsOids.h"

namespace {

const char kSubkey[] = "0047";

}  // namespace

TEST(WpsStoreTest, ShortChannelAnswerStoresTheDefault)
{
    RegistryScaffold reg{kSubkey};
    FakeDriverEngine engine{VNK30, kSubkey};
    VdWpsConfig config;
    memset(&config, 0, sizeof config);
    VdWpsProfileList list;
    memset(&list, 0, sizeof list);
    ExpectShortAnswersFail(engine, {"the access point's channel", OidForOs(WpsOid::kApChannelQuery), WordBytes(11),
                                    [&] {
                                        reg.ClearAdapterKey();
                                        engine.WriteWPSProfileToReg(config, list, kSubkey, nullptr);
                                        int mode = 0, count = 0, channel = 0;
                                        ReadWpsJoinSettings(kSubkey, &mode, &count, &channel);
                                        return std::to_string(channel);
                                    },
                                    "11"});
}
