// The engine's region reads over the table driver: the driver's country
// region word, its channel masks and the station configuration the
// installer's transmit-burst choice goes into, each with short answers.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "../settings/SettingsTestSupport.h"
#include "ChannelPlan.h"
#include "ShortAnswers.h"

namespace {

// Gives the engine driver answers that are too short and expects them to count as failed queries,
// while the whole answer gives the stated text. Each case names one identifier, its full bytes, a
// call that turns the engine's result into text, and that text. The registry scaffold and the fake
// engine work on the same subkey, so a stored marker can be read back next to the sets that were
// sent.
const char kSubkey[] = "0046";
constexpr ULONG kChannelMasks = 0x0D7101BC;
constexpr ULONG kSetStaConfig = 0x0DF10111;

class RegionAnswersTest : public ::testing::Test {
protected:
    RegistryScaffold reg{kSubkey};
    FakeDriverEngine engine{VNK30, kSubkey};
};

// Each number is followed by a space, so 1, 2, 3 becomes "1 2 3 " and an empty list becomes empty
// text.
std::string ListText(const regions::ChannelList& list)
{
    std::string text;
    for (size_t i = 0; i < list.count; ++i)
        text += std::to_string(list.channels[i]) + " ";
    return text;
}

}  // namespace

TEST_F(RegionAnswersTest, ShortAnswersAreFailedQueries)
{
    // Bits 0 to 2 of the first mask are channels 1 to 3. The zero masks leave the 5 GHz part
    // empty, hence "1 2 3 /".
    const uint16_t masks[3] = {0x0007, 0, 0};
    VdStaConfig config;
    memset(&config, 0, sizeof config);
    config.Word1 = 0x11;
    config.Word6 = 0x66;
    // The set that should go out is the driver's own record with the burst on and Word6 cleared;
    // Word1 must come back as 0x11.
    VdStaConfig burst = config;
    burst.TxBurst = 1;
    burst.Word6 = 0;

    const ShortAnswerCase cases[] = {
        {"the country region word", Oid::QueryCountryRegion.beforeVista, WordBytes(0x0105),
         [&] { return std::to_string(engine.ReadCountryRegionWord()); }, "261"},
        {"the driver's channel masks", kChannelMasks, BytesOf(masks),
         [&] {
             // The lists need two answers, the region word and the masks. The one not under test
             // is supplied whole here, so only the other can make the call fail.
             engine.AnswerValue(Oid::QueryCountryRegion.beforeVista, uint32_t{0x0105});
             const regions::DriverLists lists = engine.GetDriverChannelLists();
             return ListText(lists.band24) + "/" + ListText(lists.band5);
         },
         "1 2 3 /"},
        {"the channel lists' region word", Oid::QueryCountryRegion.beforeVista, WordBytes(0x0105),
         [&] {
             engine.AnswerValue(kChannelMasks, masks);
             const regions::DriverLists lists = engine.GetDriverChannelLists();
             return ListText(lists.band24) + "/" + ListText(lists.band5);
         },
         "1 2 3 /"},
        // Nothing is applied or marked done without the whole configuration.
        {"the station configuration for the burst choice", Oid::QueryStaConfig.beforeVista, BytesOf(config),
         [&] {
             // The engine marks this choice as done in the registry. Clearing the key makes each
             // call start as if it had not run.
             reg.ClearAdapterKey();
             engine.RunOnceInitConfigTxBurst();
             return SentText(engine.SentSets(kSetStaConfig)) + reg.Get("RunOnceInitConfigTxBurst").Text();
         },
         SentText({{kSetStaConfig, BytesOf(burst)}}) + "1"},
    };
    for (const ShortAnswerCase& c : cases)
        ExpectShortAnswersFail(engine, c);
}
