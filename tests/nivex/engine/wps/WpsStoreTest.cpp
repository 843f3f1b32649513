// The WPS result stored in the adapter key over the table driver: the
// access point's channel comes from the driver, or 1 when it does not
// answer it whole.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "../settings/SettingsTestSupport.h"
#include "DataProtection.h"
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

namespace {

VdWpsProfileList OneCredential(const char* key)
{
    VdWpsProfileList list;
    memset(&list, 0, sizeof list);
    list.Count = 1;
    VdWpsCredential& c = list.Credentials[0];
    c.SSID.SsidLength = 5;
    memcpy(c.SSID.Ssid, "Cedar", 5);
    c.AuthType = 0x20;
    c.EncryType = 8;
    c.KeyLength = static_cast<uint32_t>(strlen(key));
    memcpy(c.Key, key, c.KeyLength);
    return list;
}

VdWpsConfig PinConfig(const char* pin)
{
    VdWpsConfig config;
    memset(&config, 0, sizeof config);
    config.ConfigMode = 1;
    memcpy(config.PinCode, pin, VD_WPS_PIN_LENGTH);
    return config;
}

}  // namespace

// The key and the PIN are kept protected for the machine, never in the
// clear (the library's scrambler alone is no protection); the clear values
// of older versions still read.
TEST(WpsStoreTest, TheKeyAndThePinAreStoredProtected)
{
    RegistryScaffold reg{kSubkey};
    FakeDriverEngine engine{VNK30, kSubkey};
    ASSERT_EQ(NIVR_ERROR_SUCCESS,
              engine.WriteWPSProfileToReg(PinConfig("12345670"), OneCredential("correct horse"), kSubkey, nullptr));
    const std::string key = reg.Get("Key", "WscProfile\\Profile0").Text();
    const std::string pin = reg.Get("PinCode", "WscProfile").Text();
    EXPECT_EQ(0u, key.find(kProtectedTextTag)) << key;
    EXPECT_EQ(0u, pin.find(kProtectedTextTag)) << pin;
    EXPECT_EQ("13", reg.Get("KeyLength", "WscProfile\\Profile0").Text());

    struct Case {
        const char* what;
        bool older;
    };
    for (const Case& c : {Case{"protected", false}, Case{"older clear values", true}}) {
        SCOPED_TRACE(c.what);
        if (c.older) {
            reg.PutText("Key", "correct horse", "WscProfile\\Profile0");
            reg.PutText("PinCode", "12345670", "WscProfile");
        }
        VdWpsConfig config;
        VdWpsProfileList list;
        ASSERT_EQ(NIVR_ERROR_SUCCESS, engine.GetWPSProfile(&config, &list, kSubkey, nullptr));
        EXPECT_EQ(0, memcmp("12345670", config.PinCode, VD_WPS_PIN_LENGTH));
        ASSERT_EQ(1u, list.Count);
        EXPECT_EQ(13u, list.Credentials[0].KeyLength);
        EXPECT_EQ(0, memcmp("correct horse", list.Credentials[0].Key, 13));
    }
    // A value protected elsewhere does not unprotect: no key, not its text.
    reg.PutText("Key", std::string(kProtectedTextTag) + "00112233", "WscProfile\\Profile0");
    VdWpsConfig config;
    VdWpsProfileList list;
    ASSERT_EQ(NIVR_ERROR_SUCCESS, engine.GetWPSProfile(&config, &list, kSubkey, nullptr));
    EXPECT_EQ(0, list.Credentials[0].Key[0]);
}

TEST(WpsStoreTest, AResultThatIsNotStoredWholeIsAFailure)
{
    RegistryScaffold reg{kSubkey};
    FakeDriverEngine engine{VNK30, kSubkey};
    // A volatile "WscProfile" takes values but no lasting subkey: the
    // credential cannot be stored.
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, (reg.KeyPath() + "\\WscProfile").c_str(), 0,
                                             nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr));
    RegCloseKey(key);
    EXPECT_EQ(NIVR_ERROR_FAILURE,
              engine.WriteWPSProfileToReg(PinConfig("12345670"), OneCredential("correct horse"), kSubkey, nullptr));
    reg.ClearAdapterKey();
    EXPECT_EQ(NIVR_ERROR_SUCCESS,
              engine.WriteWPSProfileToReg(PinConfig("12345670"), OneCredential("correct horse"), kSubkey, nullptr));
}
