// What the engine writes and reads in the adapter key around a connect:
// the profile's values before it; the active profile, "WirelessMode" and
// "TransmitSetting" during it.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <string>
#include <vector>

#include "AdapterKey.h"

#include "ConnectSequence.h"
#include "FakeDriverEngine.h"
#include "ProfileDefaults.h"
#include "RegProxy.h"
#include "SysInfo.h"

using namespace ConnectOid;

namespace {

const char kSubkey[] = "9h41";
const char kClassKey[] = "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}";

std::string AdapterKey()
{
    return testsupport::AdapterKeyPath(kSubkey);
}

class ConnectRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Values left by a run that was broken off would otherwise count as stored settings.
        testsupport::DeleteRegTree(AdapterKey());
        // The proxy and the system code are process-wide globals, so the old values are kept for
        // TearDown to put back.
        savedProxy = g_pRegProxy;
        savedOs = g_nOsCode;
        g_pRegProxy = &proxy;
        g_nOsCode = VD_OS_WINXP;
        engine.SelectAdapter(kSubkey, "PCI\\VEN_1814&DEV_0781");
    }
    void TearDown() override
    {
        // This must happen before the fixture is destroyed, or the global would point at a proxy
        // member that no longer exists.
        g_pRegProxy = savedProxy;
        g_nOsCode = savedOs;
        testsupport::DeleteRegTree(AdapterKey());
    }

    // No fall-back to the service, values stored as plain text.
    CRegProxy proxy{0, 0, 0, 1, 0};
    CRegProxy* savedProxy = nullptr;
    int savedOs = 0;
    FakeDriverEngine engine{VNK10};
};

}  // namespace

TEST_F(ConnectRegistryTest, ProfileValuesGoToTheAdapterKeyOrTheProfileKey)
{
    VdProfile p;
    SetProfileDefaults(&p);
    p.SSID.SsidLength = 6;
    memcpy(p.SSID.Ssid, "Office", 6);
    // The profile holds the frequency in kHz, the registry the channel number: (2462 - 2407) / 5 =
    // 11.
    p.Channel = 2462000;
    p.AuthMode = 4;
    p.CipherMode = 6;
    // The 17 characters are copied without a terminator; WPAPSKLen says where they end.
    memcpy(p.WPAPSK, "office-passphrase", 17);
    p.WPAPSKLen = 17;
    // Type 1 is a key given as characters. It is stored as the hexadecimal digits of its bytes, so
    // 'A' to 'E' become 41 to 45.
    strcpy(p.WEPKey[0].Key, "ABCDE");
    p.WEPKey[0].KeyType = 1;

    EXPECT_EQ(1, engine.SetRegForConnect(&p, ""));
    std::string text;
    ASSERT_TRUE(testsupport::GetRegText(AdapterKey(), "SSID", &text));
    EXPECT_EQ("Office", text);
    ASSERT_TRUE(testsupport::GetRegText(AdapterKey(), "Channel", &text));
    EXPECT_EQ("11", text);
    ASSERT_TRUE(testsupport::GetRegText(AdapterKey(), "AuthenType", &text));
    EXPECT_EQ("4", text);
    ASSERT_TRUE(testsupport::GetRegText(AdapterKey(), "Encryption", &text));
    EXPECT_EQ("6", text);
    ASSERT_TRUE(testsupport::GetRegText(AdapterKey(), "WPAPSK", &text));
    EXPECT_EQ("office-passphrase", text) << "plain text without NUL when EncryptedPassword is 0";
    ASSERT_TRUE(testsupport::GetRegText(AdapterKey(), "WEPKey1", &text));
    EXPECT_EQ("4142434445", text);

    // With this system code and a profile name the same record goes under the profile's key, where
    // the two modes are called AuthMode and CipherMode instead of AuthenType and Encryption.
    g_nOsCode = VD_OS_WIN7;
    EXPECT_EQ(1, engine.SetRegForConnect(&p, "Office"));
    const std::string profileKey = AdapterKey() + "\\Profile\\Station\\Office";
    ASSERT_TRUE(testsupport::GetRegText(profileKey, "AuthMode", &text));
    EXPECT_EQ("4", text);
    ASSERT_TRUE(testsupport::GetRegText(profileKey, "CipherMode", &text));
    EXPECT_EQ("6", text);
    EXPECT_FALSE(testsupport::GetRegText(profileKey, "AuthenType", &text));
}

TEST_F(ConnectRegistryTest, WriteThatFailsIsReported)
{
    VdProfile p;
    SetProfileDefaults(&p);
    g_pRegProxy = nullptr;  // no registry access at all
    EXPECT_EQ(0, engine.SetRegForConnect(&p, ""));
    // Put back before the second half, so that the failure there comes from the missing subkey and
    // not from the missing proxy.
    g_pRegProxy = &proxy;

    // Without an adapter subkey nothing is written into the class key itself.
    FakeDriverEngine unselected{VNK10};
    EXPECT_EQ(0, unselected.SetRegForConnect(&p, ""));
    std::string text;
    EXPECT_FALSE(testsupport::GetRegText(kClassKey, "SSID", &text));
}

TEST_F(ConnectRegistryTest, StoredWirelessModeChoosesTheRates)
{
    VdProfile p;
    SetProfileDefaults(&p);
    // The baseline: SetUp has emptied the adapter key, so no wireless mode is stored and no rates
    // are sent.
    EXPECT_EQ(1, engine.SetOIDForConnect(&p));
    const size_t without = engine.SetOids().size();

    testsupport::SetRegText(AdapterKey(), "WirelessMode", "4");
    testsupport::SetRegText(AdapterKey(), "TransRate", "0");
    // Without this the second count would include the first run's sets and be larger in any case.
    engine.ClearRequests();
    EXPECT_EQ(1, engine.SetOIDForConnect(&p));
    EXPECT_GT(engine.SetOids().size(), without) << "the rate sets go out";
    EXPECT_EQ(kSsid, engine.SetOids().back());
}

TEST_F(ConnectRegistryTest, ActiveProfileKeepsItsOwnPowerSaveMode)
{
    // An empty "CurProfile" counts like a missing one: the adapter's mode 0 replaces the profile's
    // 1.
    struct Case {
        const char* active;  // "CurProfile"; null: no value
        uint32_t sent;
    };
    // Without a stored "PSMode" the adapter's mode is 0.
    const Case cases[] = {{"Office", 1}, {"", 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        // Each case starts from an empty key, so the null case has no value rather than the one
        // written before it.
        testsupport::DeleteRegTree(AdapterKey());
        if (c.active)
            testsupport::SetRegText(AdapterKey(), "CurProfile", c.active);
        engine.ClearRequests();
        VdProfile p;
        SetProfileDefaults(&p);
        p.ProfilePSMode = 1;
        EXPECT_EQ(1, engine.SetOIDForConnect(&p));
        ASSERT_EQ(1u, engine.SentSets(kPowerMode).size());
        EXPECT_EQ(WordBytes(c.sent), engine.SentSets(kPowerMode)[0].bytes) << (c.active ? c.active : "(none)");
    }
}

TEST_F(ConnectRegistryTest, StoredTransmitSettingGivesTheHtModeAndTheMcs)
{
    FakeDriverEngine n{VNK31};  // an 802.11n family
    n.SelectAdapter(kSubkey, "PCI\\VEN_1814&DEV_0781");
    // The fields are packed from the low end: mode 9 in bits 0 to 3, MCS 15 from bit 4, bandwidth
    // in bit 11, short GI in bit 12, transmit mode 2 from bit 14 and HT mode in bit 16.
    const uint32_t t = 9 | 15 << 4 | 1 << 11 | 1 << 12 | 2 << 14 | 1 << 16;
    testsupport::SetRegDword(AdapterKey(), "TransmitSetting", t);
    testsupport::SetRegText(AdapterKey(), "WirelessMode", "9");

    // Both runs read the same stored setting with its bandwidth bit set. Channel 11 (2462000)
    // keeps it, while channel 14 (2484000) has it cleared.
    struct Case {
        uint32_t channel;
        uint8_t bandwidth;
    };
    for (const Case& c : {Case{2462000, 1}, Case{2484000, 0}}) {
        n.ClearRequests();
        VdProfile p;
        SetProfileDefaults(&p);
        p.Channel = c.channel;
        EXPECT_EQ(1, n.SetOIDForConnect(&p));
        std::vector<FakeDriverEngine::Sent> ht = n.SentSets(kSetHtPhyMode);
        ASSERT_EQ(1u, ht.size());
        VdHtPhyMode mode;
        // The size is checked first because the copy below reads a whole VdHtPhyMode from the
        // recorded bytes.
        ASSERT_EQ(sizeof mode, ht[0].bytes.size());
        memcpy(&mode, ht[0].bytes.data(), sizeof mode);
        EXPECT_EQ(9u, mode.PhyMode);
        EXPECT_EQ(15, mode.Mcs);
        EXPECT_EQ(c.bandwidth, mode.Bandwidth) << c.channel;
        EXPECT_EQ(1, mode.ShortGi);
        EXPECT_EQ(2, mode.TransmitMode);
        EXPECT_EQ(1, mode.HtMode);

        // The rates of mode 9 for an MCS other than 33: 54 Mbit/s alone.
        std::vector<FakeDriverEngine::Sent> rates = n.SentSets(0x0D810210);
        ASSERT_EQ(1u, rates.size());
        // Rates count in units of 0.5 Mbit/s, so 108 is 54 Mbit/s; the seven other slots stay 0.
        const std::vector<uint8_t> desired = {108, 0, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(desired, rates[0].bytes);
        std::vector<ULONG> sets = n.SetOids();
        EXPECT_EQ(kSsid, sets.back());
    }
}
