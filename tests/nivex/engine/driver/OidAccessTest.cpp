// The object-identifier primitives against the simulated miniport, and the
// name table of the debug log.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <string>

#include "AdapterFunc.h"
#include "OidNames.h"
#include "SimWorld.h"
#include "SysInfo.h"

using namespace testsupport;

namespace {

// Tests AdapterFunc's query and set calls against a simulated miniport. A test presets answers or
// failures through world.Control(), makes calls on a device path, and then reads the results or
// the request log in world.Log(). Identifiers differ between Windows XP and Vista, so several
// tests choose their numbers with this function, which compares the running system with
// VD_OS_VISTA. Device paths and Control() calls use different keys: DevicePath(n) for the calls,
// Index(n) for the simulation. Only the WithSetFlag test runs without the simulated world.
bool Vista()
{
    int os = 0;
    GetWinOS(&os);
    return os >= VD_OS_VISTA;
}

// GoogleTest builds a new fixture object for each test, so each one has its own SimWorld. If that
// is not ready, the assertion in SetUp keeps the test body from running.
class OidAccessTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.Ready()) << world.Error(); }
    SimWorld world;
};

}  // namespace

TEST(OidSetFlagTest, PerWindowsVersion)
{
    // A set number is the query number with 0x00800000 added, and from Vista on the top byte also
    // becomes 0xFF. So 0x0D710107 turns into 0x0DF10107 on NT 5.2 and 0xFFF10107 on 64-bit Windows
    // 7. Numbers that already have both parts come back unchanged, which makes a second
    // application harmless.
    const struct {
        ULONG oid;
        int os;
        ULONG sent;
    } cases[] = {
        {0x0D810115, VD_OS_WINXP, 0x0D810115},  {0x0D810115, VD_OS_VISTA, 0xFF810115},
        {0x0D01011A, VD_OS_WINXP, 0x0D81011A},  {0x0D01011A, VD_OS_WIN7, 0xFF81011A},
        {0x0DF1010C, VD_OS_WINXP, 0x0DF1010C},  {0xFF8C0002, VD_OS_WIN7, 0xFF8C0002},
        {0xFFF10111, VD_OS_VISTA_X64, 0xFFF10111}, {0x0D710107, VD_OS_NT52, 0x0DF10107},
        {0x0D710107, VD_OS_WIN7_X64, 0xFFF10107},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdapterFunc::WithSetFlag(c.oid, c.os), c.sent) << std::hex << c.oid << " os " << c.os;
}

TEST_F(OidAccessTest, QueryAnswersAndFailures)
{
    const std::string path = world.DevicePath(0);
    // The same firmware question has a different number from Vista on; the simulation is asked
    // under the one that suits the running system.
    const ULONG firmware = Vista() ? 0xFF0C0005 : 0x0D710129;

    uint32_t version = 0;
    // Starts at a value no answer here would give, so the check for 4 proves that the call wrote
    // it.
    ULONG returned = 99;
    EXPECT_EQ(AdapterFunc::QueryOID(path.c_str(), firmware, &version, 4, &returned), 1);
    EXPECT_EQ(version, world.Adapters()[0].firmwareVersion);
    EXPECT_EQ(returned, 4u);
    EXPECT_EQ(AdapterFunc::IsVendorAdapter(path.c_str()), 1);
    EXPECT_EQ(AdapterFunc::IsVendorAdapter(world.DevicePath(2).c_str()), 0) << "the foreign adapter";

    // Too small: failure, and the size needed.
    unsigned char mac[6] = {};
    // The address takes six bytes and four are offered: the call fails, yet returned says 6, so a
    // caller can retry with a buffer of the right size.
    returned = 0;
    EXPECT_EQ(AdapterFunc::QueryOID(path.c_str(), 0x01010102, mac, 4, &returned), 0);
    EXPECT_EQ(returned, 6u);
    EXPECT_EQ(AdapterFunc::QueryOID(path.c_str(), 0x01010102, mac, 6, &returned), 1);
    EXPECT_EQ(memcmp(mac, world.Adapters()[0].mac, 6), 0);

    // An identifier the driver does not know, an injected failure.
    EXPECT_EQ(AdapterFunc::QueryOID(path.c_str(), 0x0D7101FF, &version, 4, &returned), 0);
    // With the firmware query made to fail, the same adapter is no longer recognised as the
    // vendor's. IsVendorAdapter thus depends on that query succeeding, not on the path alone.
    ASSERT_TRUE(world.Control().FailOid(world.Index(0), firmware, true));
    EXPECT_EQ(AdapterFunc::QueryOID(path.c_str(), firmware, &version, 4, &returned), 0);
    EXPECT_EQ(AdapterFunc::IsVendorAdapter(path.c_str()), 0);

    // No path, a removed device: the driver is never reached, nothing returned.
    world.Control().ClearLog();
    const char* empty[] = {"", nullptr};
    for (const char* p : empty) {
        // Set again on each turn, because the call must overwrite it with 0 even when it gives up
        // early.
        returned = 77;
        EXPECT_EQ(AdapterFunc::QueryOID(p, 0x01010102, mac, 6, &returned), 0);
        EXPECT_EQ(returned, 0u);
        EXPECT_EQ(AdapterFunc::SetOID(p, 0x0D810115, nullptr, 0), 0);
    }
    ASSERT_TRUE(world.Control().SetPresent(world.Index(0), false));
    returned = 77;
    EXPECT_EQ(AdapterFunc::IsDeviceExist(path.c_str()), 0);
    EXPECT_EQ(AdapterFunc::QueryOID(path.c_str(), 0x01010102, mac, 6, &returned), 0);
    EXPECT_EQ(returned, 0u);
    EXPECT_EQ(AdapterFunc::SetOID(path.c_str(), 0x0D810115, nullptr, 0), 0);
    EXPECT_TRUE(world.Log().empty());
    // Putting the device back makes the same path usable again, which shows that the removal was
    // not remembered.
    ASSERT_TRUE(world.Control().SetPresent(world.Index(0), true));
    EXPECT_EQ(AdapterFunc::IsDeviceExist(path.c_str()), 1);
}

TEST_F(OidAccessTest, SetCarriesTheFlagAndStoresTheValue)
{
    const std::string path = world.DevicePath(1);
    const int index = world.Index(1);
    const bool vista = Vista();

    // Disassociate with no data, a maker's set, a query number given to the set.
    const struct {
        ULONG oid;
        ULONG sent;
    } cases[] = {
        {0x0D810115, vista ? 0xFF810115UL : 0x0D810115UL},
        {vista ? 0xFF8C0002UL : 0x0DF1010CUL, vista ? 0xFF8C0002UL : 0x0DF1010CUL},
        {0x0D010102, vista ? 0xFF810102UL : 0x0D810102UL},
    };
    // A network name record: a 32-bit length, lowest byte first, then the text, with zeros up to
    // 36 bytes.
    const unsigned char data[36] = {4, 0, 0, 0, 'h', 'o', 'm', 'e'};
    for (const auto& c : cases) {
        // Cleared for each case, so that the size check below means exactly one request per set.
        world.Control().ClearLog();
        // The disassociate case passes a null pointer with length 0, which must count as a valid
        // set and reach the driver with no data.
        const ULONG length = c.oid == 0x0D810115 ? 0 : sizeof data;
        EXPECT_EQ(AdapterFunc::SetOID(path.c_str(), c.oid, length ? data : nullptr, length), 1) << std::hex << c.oid;
        const auto log = world.Log();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].Adapter, static_cast<unsigned>(index));
        EXPECT_EQ(log[0].Oid, c.sent);
        EXPECT_EQ(log[0].IsSet, 1u);
        EXPECT_EQ(log[0].Length, length);
        // Compares 64 bytes of the logged data at most; the lengths used here are 0 and 36, so the
        // whole input is compared.
        EXPECT_EQ(memcmp(log[0].Data, data, length < 64 ? length : 64), 0);
    }

    // What was set is what a query answers; the caller's data stay as they were.
    const uint32_t mode = 9;
    // The pair differs only by the set flag: 0xFF8C0002 without 0x00800000 is 0xFF0C0002, and
    // 0x0DF1010C becomes 0x0D71010C. The value stored by the set must be found under the query
    // number.
    const ULONG setOid = vista ? 0xFF8C0002 : 0x0DF1010C;
    const ULONG queryOid = vista ? 0xFF0C0002 : 0x0D71010C;
    ASSERT_EQ(AdapterFunc::SetOID(path.c_str(), setOid, &mode, 4), 1);
    uint32_t read = 0;
    ULONG returned = 0;
    EXPECT_EQ(AdapterFunc::QueryOID(path.c_str(), queryOid, &read, 4, &returned), 1);
    EXPECT_EQ(read, 9u);
    // A static constant can be placed in read-only memory, where a write by SetOID into the
    // caller's data would fault.
    static const uint32_t kReadOnly = 5;
    EXPECT_EQ(AdapterFunc::SetOID(path.c_str(), setOid, &kReadOnly, 4), 1) << "data in read-only memory";

    // The failure is registered under the number that reaches the driver. From Vista on that is
    // 0xFF810115, though the caller passes 0x0D810115.
    ASSERT_TRUE(world.Control().FailOid(index, vista ? 0xFF810115 : 0x0D810115, true));
    EXPECT_EQ(AdapterFunc::SetOID(path.c_str(), 0x0D810115, nullptr, 0), 0);
}

// The radio answers its configuration as a real miniport does; a set of a
// whole record tunes it, and a value a test preset is answered until then.
TEST_F(OidAccessTest, TheRadioAnswersItsConfiguration)
{
    const std::string path = world.DevicePath(0);
    const int index = world.Index(0);
    const ULONG kConfiguration = 0x0D010211;
    // Fills the record with 0xEE first, so a field the driver leaves out cannot pass as a zero or
    // as the previous answer. The returned size must be the full 32 bytes on each use.
    auto Query = [&](NDIS_802_11_CONFIGURATION* out) {
        memset(out, 0xEE, sizeof *out);
        ULONG returned = 0;
        const int result = AdapterFunc::QueryOID(path.c_str(), kConfiguration, out, sizeof *out, &returned);
        EXPECT_EQ(32u, returned);
        return result;
    };
    // Zeroes the whole record before filling it, since the tests compare all 32 bytes with memcmp.
    // Both Length fields hold the size of their own structure.
    auto Record = [](ULONG beaconPeriod, ULONG kHz) {
        NDIS_802_11_CONFIGURATION c;
        memset(&c, 0, sizeof c);
        c.Length = sizeof c;
        c.BeaconPeriod = beaconPeriod;
        c.DSConfig = kHz;
        c.FHConfig.Length = sizeof c.FHConfig;
        return c;
    };
    NDIS_802_11_CONFIGURATION read;
    // The sizes 31 and 32 below are literals and are right only for this layout.
    ASSERT_EQ(32u, sizeof read);

    ULONG returned = 0;
    // One byte too few is refused like any short buffer, with the needed size reported.
    EXPECT_EQ(0, AdapterFunc::QueryOID(path.c_str(), kConfiguration, &read, 31, &returned));
    EXPECT_EQ(32u, returned) << "the size needed";
    ASSERT_EQ(1, Query(&read));
    NDIS_802_11_CONFIGURATION expected = Record(100, 2412000);
    EXPECT_EQ(0, memcmp(&expected, &read, sizeof read)) << "channel 1 at first";

    // A short record, a record that says it is short, one without a channel.
    NDIS_802_11_CONFIGURATION noLength = Record(200, 5180000);
    noLength.Length = 8;
    NDIS_802_11_CONFIGURATION noChannel = Record(200, 0);
    // Each entry breaks one condition: 16 bytes of a good record, a full record whose Length says
    // 8, and a full record with frequency 0.
    const struct {
        const NDIS_802_11_CONFIGURATION* record;
        ULONG length;
    } refused[] = {{&expected, 16}, {&noLength, 32}, {&noChannel, 32}};
    for (const auto& r : refused) {
        // Adding the flag gives 0x0D810211. After each refusal the frequency must still be 2412000
        // kHz, so a rejected record changes nothing.
        EXPECT_EQ(0, AdapterFunc::SetOID(path.c_str(), kConfiguration | 0x00800000, r.record, r.length));
        ASSERT_EQ(1, Query(&read));
        EXPECT_EQ(2412000u, read.DSConfig);
    }

    // 5180000 kHz is channel 36 in the 5 GHz band, which cannot be confused with the starting
    // channel.
    const NDIS_802_11_CONFIGURATION tuned = Record(200, 5180000);
    ASSERT_EQ(1, AdapterFunc::SetOID(path.c_str(), kConfiguration | 0x00800000, &tuned, sizeof tuned));
    ASSERT_EQ(1, Query(&read));
    EXPECT_EQ(0, memcmp(&tuned, &read, sizeof read));

    // A preset answer is given until the next set tunes the radio again.
    NDIS_802_11_CONFIGURATION preset = Record(100, 2484000);
    preset.ATIMWindow = 3;
    ASSERT_TRUE(world.Control().SetValue(index, kConfiguration, &preset, sizeof preset));
    ASSERT_EQ(1, Query(&read));
    EXPECT_EQ(0, memcmp(&preset, &read, sizeof read));
    // Sets the same record as before. It must displace the preset even though the radio was
    // already tuned to these values.
    ASSERT_EQ(1, AdapterFunc::SetOID(path.c_str(), kConfiguration | 0x00800000, &tuned, sizeof tuned));
    ASSERT_EQ(1, Query(&read));
    EXPECT_EQ(0, memcmp(&tuned, &read, sizeof read));
}

TEST_F(OidAccessTest, ScanListAfterTheDelayAndPresetNetwork)
{
    const std::string path = world.DevicePath(0);
    const int index = world.Index(0);
    // A 32-bit count of 1 followed by four bytes that only have to come back unchanged; the
    // simulation is to hold the list back for 300 ms after a scan starts.
    unsigned char list[8] = {1, 0, 0, 0, 0xAA, 0xBB, 0xCC, 0xDD};
    ASSERT_TRUE(world.Control().SetScanList(index, list, sizeof list, 300));
    unsigned char buffer[64] = {};
    ULONG returned = 0;
    ASSERT_EQ(AdapterFunc::QueryOID(path.c_str(), 0x0D010217, buffer, sizeof buffer, &returned), 1);
    EXPECT_EQ(returned, 4u) << "no scan yet: an empty list";
    // This set starts the scan. The query after it must run within the 300 ms, and it still gets
    // the 4-byte empty list.
    ASSERT_EQ(AdapterFunc::SetOID(path.c_str(), 0x0D81011A, nullptr, 0), 1);
    ASSERT_EQ(AdapterFunc::QueryOID(path.c_str(), 0x0D010217, buffer, sizeof buffer, &returned), 1);
    EXPECT_EQ(returned, 4u) << "the scan has not finished";
    // Waits 150 ms longer than the delay, to allow for coarse timers and a busy machine.
    Sleep(450);
    ASSERT_EQ(AdapterFunc::QueryOID(path.c_str(), 0x0D010217, buffer, sizeof buffer, &returned), 1);
    EXPECT_EQ(returned, sizeof list);
    EXPECT_EQ(memcmp(buffer, list, sizeof list), 0);

    const unsigned char bssid[6] = {2, 4, 6, 8, 10, 12};
    ASSERT_TRUE(world.Control().AddNetwork(index, "home", bssid));
    // Starts at 7 because 0 and 1 are both real answers.
    uint32_t media = 7;
    ASSERT_EQ(AdapterFunc::QueryOID(path.c_str(), 0x00010114, &media, 4, &returned), 1);
    EXPECT_EQ(media, 1u) << "disconnected";
    // No network of this name was added. The set itself still succeeds, so its result does not
    // tell whether a connection was made; only the media query does.
    const unsigned char other[36] = {5, 0, 0, 0, 'o', 't', 'h', 'e', 'r'};
    ASSERT_EQ(AdapterFunc::SetOID(path.c_str(), 0x0D810102, other, sizeof other), 1);
    ASSERT_EQ(AdapterFunc::QueryOID(path.c_str(), 0x00010114, &media, 4, &returned), 1);
    EXPECT_EQ(media, 1u);
    const unsigned char home[36] = {4, 0, 0, 0, 'h', 'o', 'm', 'e'};
    ASSERT_EQ(AdapterFunc::SetOID(path.c_str(), 0x0D810102, home, sizeof home), 1);
    ASSERT_EQ(AdapterFunc::QueryOID(path.c_str(), 0x00010114, &media, 4, &returned), 1);
    EXPECT_EQ(media, 0u) << "connected";
    unsigned char read[6] = {};
    // After joining by name, the adapter reports the address that AddNetwork registered for that
    // name.
    ASSERT_EQ(AdapterFunc::QueryOID(path.c_str(), 0x0D010101, read, 6, &returned), 1);
    EXPECT_EQ(memcmp(read, bssid, 6), 0);
}

TEST_F(OidAccessTest, TheAdapterIsStartedAndReportsTheNetworkItJoined)
{
    const std::string path = world.DevicePath(0);
    const int index = world.Index(0);
    ULONG returned = 0;
    uint32_t state = 0;
    // The state is found under both numbers whatever Windows runs the test, since queries are sent
    // as given.
    ASSERT_EQ(AdapterFunc::QueryOID(path.c_str(), 0x0D710181, &state, 4, &returned), 1) << "as Windows XP asks";
    EXPECT_EQ(state, 1u);
    state = 0;
    ASSERT_EQ(AdapterFunc::QueryOID(path.c_str(), 0xFF710181, &state, 4, &returned), 1) << "as Vista and later ask";
    EXPECT_EQ(state, 1u);

    // The two addresses differ in the last byte only, so a join must compare all six bytes to find
    // the right network.
    const unsigned char homeBssid[6] = {2, 4, 6, 8, 10, 12};
    const unsigned char cafeBssid[6] = {2, 4, 6, 8, 10, 14};
    ASSERT_TRUE(world.Control().AddNetwork(index, "home", homeBssid));
    ASSERT_TRUE(world.Control().AddNetwork(index, "Corner Cafe", cafeBssid));
    // Data are std::string with explicit lengths because they contain zero bytes: the name record
    // is 8 bytes plus 28 zeros, 36 in all. The third join returns to the first network, which
    // shows that a later join replaces the one before it.
    const struct {
        const char* how;
        ULONG oid;
        std::string data;
        std::string ssid;
    } joins[] = {
        {"by BSSID", 0x0D810101, std::string(reinterpret_cast<const char*>(cafeBssid), 6), "Corner Cafe"},
        {"by SSID", 0x0D810102, std::string("\x04\0\0\0home", 8) + std::string(28, '\0'), "home"},
        {"by BSSID again", 0x0D810101, std::string(reinterpret_cast<const char*>(cafeBssid), 6), "Corner Cafe"},
    };
    for (const auto& join : joins) {
        ASSERT_EQ(AdapterFunc::SetOID(path.c_str(), join.oid, join.data.data(), static_cast<ULONG>(join.data.size())),
                  1)
            << join.how;
        unsigned char record[36] = {};
        ASSERT_EQ(AdapterFunc::QueryOID(path.c_str(), 0x0D010102, record, sizeof record, &returned), 1) << join.how;
        uint32_t length = 0;
        memcpy(&length, record, 4);
        // Must stop the test here: 32 bytes follow the length field, and a larger length would
        // make the next line read past the record.
        ASSERT_LE(length, 32u) << join.how;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(record + 4), length), join.ssid) << join.how;
    }
}
