// The access-point defaults: written once under "ApDefault" of the adapter
// key, named after the adapter's MAC address.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "AdvanceSettings.h"
#include "SettingsTestSupport.h"
#include "ShortAnswers.h"

namespace {

// Runs the writer of the access-point defaults against a scratch adapter key and a fake driver.
// The address answer supplies the end of the network name, and the chip family and the Windows
// version decide the mode and some value names. The defaults are written only while the
// "ApDefault" key is missing, so a test that wants them written again has to clear the adapter key
// first.
const char kSubkey[] = "0044";

class ApDefaultsTest : public ::testing::Test {
protected:
    RegistryScaffold reg{kSubkey};
    FakeDriverEngine engine{VNK30, kSubkey};

    // Only the last byte varies, because the default name ends with it as two hex digits: 0x5A
    // gives "RiveVO-5A".
    void AnswerMac(uint8_t last)
    {
        const uint8_t mac[6] = {0x00, 0x0C, 0x43, 0x12, 0x34, last};
        engine.Answer(SettingsOid::kCurrentAddress, mac, sizeof mac);
    }
};

struct Expected {
    const char* name;
    const char* text;
};

}  // namespace

TEST_F(ApDefaultsTest, WritesEveryDefaultOnce)
{
    AnswerMac(0x5A);
    // Type 2 and the VNK30 family give the adapter both 5 GHz and 802.11n, and the default mode is
    // still 9, B/G/N.
    AnswerNetworkTypes(engine, {1, 2});
    engine.SetChipFamily(VNK30);
    AdapterFunc::InitAPSetting(kSubkey, engine);
    ASSERT_TRUE(reg.KeyExists("ApDefault"));

    const Expected texts[] = {
        {"SSID", "RiveVO-5A"},
        {"Radio", "0"},
        {"WirelessMode", "9"},
        {"TransRate", "0"},
        {"TurboRate", "0"},
        {"BGProtection", "0"},
        {"ShortSlot", "1"},
        {"Channel", "1"},
        {"PreambleType", "0"},
        {"TXPower", "0"},
        {"RtsThresh", "2347"},
        {"FragThresh", "0"},
        {"AuthenType", "0"},
        {"Encryption", "1"},
        {"WPAPSK", ""},
        {"WAPIPSK_KEYTYPE", "0"},
        {"WEPKey1Type", "0"},
        {"WEPKey4Type", "0"},
        {"WEPKeyUse", "1"},
        {"WEPKey1", ""},
        {"WEPKey4", ""},
        {"RekeyInterval", "60"},
        {"RekeyMethod", "0"},
        {"RadiusIP", ""},
        {"RadiusPort", ""},
        {"RadiusKey", ""},
        {"AccessControlPolicy", "0"},
        {"WdsEnable", "1"},
        {"AutoChannelSelect", "0"},
        {"NoForwarding", "0"},
        {"HideSSID", "0"},
        {"BeaconPeriod", "100"},
        {"AllowBW40Capability", "1"},
        {"CountryRegion", "0"},
        {"CountryRegionABand", "0"},
    };
    for (const Expected& e : texts) {
        const auto v = reg.Get(e.name, "ApDefault");
        ASSERT_TRUE(v.present) << e.name;
        EXPECT_EQ(v.type, static_cast<DWORD>(REG_SZ)) << e.name;
        EXPECT_EQ(v.Text(), e.text) << e.name;
    }
    for (const char* list : {"AccessControlList", "WdsList"}) {
        const auto v = reg.Get(list, "ApDefault");
        EXPECT_EQ(v.type, static_cast<DWORD>(REG_MULTI_SZ)) << list;
        // An empty list is stored as a single zero byte.
        EXPECT_EQ(v.bytes, std::vector<uint8_t>(1, 0)) << list;
    }
    // The Vista names are not there before Vista.
    EXPECT_FALSE(reg.Get("AuthMode", "ApDefault").present);
    EXPECT_FALSE(reg.Get("CipherMode", "ApDefault").present);

    // A second call leaves the key alone, also what the utility changed.
    reg.PutText("SSID", "Mine", "ApDefault");
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, (reg.KeyPath() + "\\ApDefault").c_str(), 0, KEY_ALL_ACCESS, &key),
              ERROR_SUCCESS);
    RegDeleteValueA(key, "HideSSID");
    RegCloseKey(key);
    // With a new address, a rewritten name would end in 77.
    AnswerMac(0x77);
    AdapterFunc::InitAPSetting(kSubkey, engine);
    EXPECT_EQ(reg.Get("SSID", "ApDefault").Text(), "Mine");
    EXPECT_FALSE(reg.Get("HideSSID", "ApDefault").present);
}

// No address is answered here, so the name ends in 00. From Vista on, AuthMode 1 and CipherMode 0
// take the place of AuthenType and Encryption.
TEST_F(ApDefaultsTest, VistaNamesFittedModeAndNoAddress)
{
    g_nOsCode = VD_OS_WIN7;
    engine.SetChipFamily(VNK20);  // no 802.11n: B/G/N becomes B/G
    AdapterFunc::InitAPSetting(kSubkey, engine);
    EXPECT_EQ(reg.Get("SSID", "ApDefault").Text(), "RiveVO-00");
    EXPECT_EQ(reg.Get("WirelessMode", "ApDefault").Text(), "0");
    EXPECT_EQ(reg.Get("AuthMode", "ApDefault").Text(), "1");
    EXPECT_EQ(reg.Get("CipherMode", "ApDefault").Text(), "0");
    EXPECT_FALSE(reg.Get("AuthenType", "ApDefault").present);
    EXPECT_FALSE(reg.Get("Encryption", "ApDefault").present);
}

TEST_F(ApDefaultsTest, NothingWithoutTheRegistryAccessObject)
{
    CRegProxy* proxy = g_pRegProxy;
    g_pRegProxy = nullptr;
    AnswerMac(1);
    AdapterFunc::InitAPSetting(kSubkey, engine);
    // The global pointer is restored before the checks, so later tests get it back whatever they
    // find.
    g_pRegProxy = proxy;
    EXPECT_FALSE(reg.KeyExists("ApDefault"));
    // The call gives up before it asks the driver anything, even though an address is ready.
    EXPECT_TRUE(engine.QueriedOids().empty());
}

TEST_F(ApDefaultsTest, ShortAddressAnswerIsAFailedQuery)
{
    const uint8_t mac[6] = {0x00, 0x0C, 0x43, 0x12, 0x34, 0x5C};
    ExpectShortAnswersFail(engine, {"the adapter's address", SettingsOid::kCurrentAddress,
                                    std::vector<uint8_t>(mac, mac + sizeof mac),
                                    [&] {
                                        // The defaults are written only once, so without clearing
                                        // the key a later run would read the name left by an
                                        // earlier one and not the result of its own answer.
                                        reg.ClearAdapterKey();
                                        AdapterFunc::InitAPSetting(kSubkey, engine);
                                        return reg.Get("SSID", "ApDefault").Text();
                                    },
                                    "RiveVO-5C"});
}
