// The demonstration world: its file as users edit it, refused with the line
// at fault, and the scan list and beacon elements it puts in the air.
#include <gtest/gtest.h>

#include <string.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DemoWorld.h"
#include "tests/support/BuildPaths.h"

using namespace demoworld;

namespace {

// Feeds world files to ParseWorld and checks the networks read or the exact error, then takes
// apart the bytes that ScanList makes from a parsed world. The scan list is walked by hand: Word
// reads its 32-bit fields at fixed offsets, and ElementOf finds the information elements behind
// them. Word copies the bytes, since entries need not be aligned, and does no bounds check, so
// callers must know that four bytes remain at the offset.
uint32_t Word(const std::vector<uint8_t>& b, size_t at)
{
    uint32_t v = 0;
    memcpy(&v, b.data() + at, 4);
    return v;
}

// The element of this id (and, for 221, this vendor prefix), or empty.
std::vector<uint8_t> ElementOf(const std::vector<uint8_t>& ies, uint8_t id, const char* vendor = nullptr)
{
    // An element is an id byte, a length byte and that many bytes of payload. The walk ends before
    // a header or payload that would run past the buffer. The length is tested before the vendor
    // prefix is compared, so a short element 221 is not read beyond its end.
    for (size_t at = 0; at + 2 <= ies.size() && at + 2 + ies[at + 1] <= ies.size(); at += 2 + ies[at + 1])
        if (ies[at] == id && (!vendor || (ies[at + 1] >= 4 && memcmp(&ies[at + 2], vendor, 4) == 0)))
            return std::vector<uint8_t>(ies.begin() + at + 2, ies.begin() + at + 2 + ies[at + 1]);
    // An element with an empty payload gives this same result, as the SSID element of a hidden
    // network does.
    return {};
}

const char kOne[] = "[Network1]\nSsid=One\nBssid=02:56:44:00:00:01\n";

}  // namespace

TEST(DemoWorld, TheShippedWorldHoldsEveryKindOfNetwork)
{
    // The source tree's file, as Wine sees the build machine's path.
    std::ifstream in(std::string("Z:") + LUMIO_WORLD_FILE, std::ios::binary);
    // If the file cannot be opened the text stays empty and no flag below is set, so the test
    // fails either way.
    std::stringstream text;
    text << in.rdbuf();
    std::vector<DemoNetwork> world;
    std::string error;
    ASSERT_TRUE(ParseWorld(text.str(), &world, &error)) << error;
    bool open = false, wep = false, psk = false, enterprise = false, wps = false, ht = false, hidden = false;
    for (const DemoNetwork& n : world) {
        open |= n.security == Security::Open;
        // Only a 13-byte key counts, the one written as 26 hexadecimal digits; a network with the
        // 5-byte form does not satisfy this.
        wep |= n.security == Security::Wep && n.key.size() == 13;
        psk |= n.security == Security::Wpa2Psk;
        enterprise |= n.security == Security::Wpa2Enterprise && !n.identity.empty() && !n.password.empty();
        wps |= n.wps;
        ht |= n.ht;
        hidden |= n.hidden;
    }
    EXPECT_TRUE(open && wep && psk && enterprise && wps && ht && hidden);
}

TEST(DemoWorld, ValuesAreReadWithTheirForms)
{
    std::vector<DemoNetwork> world;
    std::string error;
    // One section mixes the loose forms: CRLF line ends, blanks around keys and values, names in
    // either case, a Bssid without colons and a key with them.
    ASSERT_TRUE(ParseWorld("; comment\r\n[network a]\r\n  ssid = Corner Cafe \r\nBSSID=0256440000AB\r\n"
                           "Channel=149\r\nSignal=-71\r\nSecurity=wep\r\nKey=01:02:03:04:05\r\nWPS=yes\r\nht=1\r\n"
                           "Hidden=0\r\n",
                           &world, &error))
        << error;
    ASSERT_EQ(1u, world.size());
    const DemoNetwork& n = world[0];
    EXPECT_EQ("Corner Cafe", n.ssid);
    const uint8_t bssid[6] = {0x02, 0x56, 0x44, 0x00, 0x00, 0xAB};
    EXPECT_EQ(0, memcmp(bssid, n.bssid, 6));
    EXPECT_EQ(149u, n.channel);
    EXPECT_EQ(-71, n.rssi);
    EXPECT_EQ(Security::Wep, n.security);
    // The key is kept as raw bytes, not as its digits, so the length is given explicitly.
    EXPECT_EQ(std::string("\x01\x02\x03\x04\x05", 5), n.key);
    EXPECT_TRUE(n.wps);
    EXPECT_TRUE(n.ht);
    EXPECT_FALSE(n.hidden);

    // An EAP-TLS network: the identity and the client certificate's thumbprint.
    ASSERT_TRUE(ParseWorld("[Network1]\nSsid=CorpTLS\nBssid=025644000009\nSecurity=WPA2-Enterprise\n"
                           "Identity=alice\nClientCert=00:11:22:33:44:55:66:77:88:99:aa:bb:cc:dd:ee:ff:01:02:03:04\n",
                           &world, &error))
        << error;
    ASSERT_EQ(20u, world[0].clientCert.size());
    EXPECT_EQ('\x04', world[0].clientCert[19]);
    EXPECT_TRUE(world[0].password.empty());
}

TEST(DemoWorld, AFaultyFileIsRefusedWithItsLineAndChangesNothing)
{
    std::string many;
    for (int i = 0; i < 17; ++i)
        many += "[Network" + std::to_string(i) + "]\nSsid=N\nBssid=02564400" + (i < 10 ? "0" : "") +
                std::to_string(i) + "00\n";
    // A fault within one line is reported with that line. What shows only when a section is
    // complete, such as a missing Ssid or a key that does not suit the Security, is reported with
    // the line of the section's header. The file of semicolons is one huge comment line and must
    // be refused for its total size.
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"Ssid=One\n", "line 1: a value before the first [Network] section"},
        {"[Radio]\n", "line 1: unknown section; each network is a [Network...] section"},
        {"[Network1\n", "line 1: a section name ends with ]"},
        {std::string(kOne) + "Colour=red\n", "line 4: unknown key Colour"},
        {std::string(kOne) + "just text\n", "line 4: expected Key=Value"},
        {"[Network1]\nSsid=" + std::string(33, 'x') + "\n", "line 2: Ssid takes 1 to 32 characters"},
        {"[Network1]\nSsid=\n", "line 2: Ssid takes 1 to 32 characters"},
        {"[Network1]\nBssid=02:56:44:00:00\n", "line 2: Bssid takes 12 hexadecimal digits"},
        {"[Network1]\nBssid=02:56:44:00:00:0G\n", "line 2: Bssid takes 12 hexadecimal digits"},
        {"[Network1]\nBssid=02:56:44:00:00:01:02\n", "line 2: Bssid takes 12 hexadecimal digits"},
        {std::string(kOne) + "Channel=15\n", "line 4: Channel takes 1 to 14 or a 5 GHz channel"},
        {std::string(kOne) + "Channel=37\n", "line 4: Channel takes 1 to 14 or a 5 GHz channel"},
        {std::string(kOne) + "Channel=99999999999\n", "line 4: Channel takes 1 to 14 or a 5 GHz channel"},
        {std::string(kOne) + "Signal=-10\n", "line 4: Signal takes -100 to -20 (dBm)"},
        {std::string(kOne) + "Security=WPA3\n", "line 4: Security takes Open, WEP, WPA2-PSK or WPA2-Enterprise"},
        {std::string(kOne) + "HT=maybe\n", "line 4: HT takes 1 or 0"},
        {"[Network1]\nBssid=02:56:44:00:00:01\n", "the network of line 1 has no Ssid"},
        {"[Network1]\nSsid=One\n[Network2]\n", "the network of line 1 has no Bssid"},
        {std::string(kOne) + "Security=WEP\nKey=01020304\n",
         "the network of line 1 needs a WEP Key of 10 or 26 hexadecimal digits"},
        {std::string(kOne) + "Security=WEP\nKey=0102030405060708090A0B0C0Z\n",
         "the network of line 1 needs a WEP Key of 10 or 26 hexadecimal digits"},
        {std::string(kOne) + "Security=WPA2-PSK\nKey=short\n",
         "the network of line 1 needs a WPA2-PSK Key of 8 to 63 characters"},
        {std::string(kOne) + "Security=WPA2-Enterprise\nIdentity=alice\n",
         "the network of line 1 needs an Identity and a Password (or a ClientCert) for WPA2-Enterprise"},
        {std::string(kOne) + "ClientCert=00112233445566778899aabbccddeeff001122\n",
         "line 4: ClientCert takes 40 hexadecimal digits"},
        {std::string(kOne) + "[Network2]\nSsid=Two\nBssid=025644000001\n",
         "two networks share the Bssid of network Two"},
        {std::string(kOne) + "Password=" + std::string(600, 'p') + "\n", "line 4: longer than 512 characters"},
        {many, "line 49: more than 16 networks"},
        {std::string(kMaxFileBytes + 1, ';'), "the file is longer than 64 KiB"},
    };
    for (const auto& c : cases) {
        // The entry put in beforehand must survive, which shows that a refused file leaves the
        // caller's list as it was.
        std::vector<DemoNetwork> world(1);
        world[0].ssid = "kept";
        std::string error;
        EXPECT_FALSE(ParseWorld(c.text, &world, &error)) << c.reason;
        EXPECT_EQ(c.reason, error);
        ASSERT_EQ(1u, world.size());
        EXPECT_EQ("kept", world[0].ssid);
    }
}

TEST(DemoWorld, TheScanListCarriesEachNetworkAsItsBeaconsShowIt)
{
    std::vector<DemoNetwork> world;
    std::string error;
    // Network1 gives no Security and is expected open; Network2 gives no Signal and is expected at
    // -60.
    ASSERT_TRUE(ParseWorld("[Network1]\nSsid=Open One\nBssid=025644000001\nChannel=6\nSignal=-42\n"
                           "[Network2]\nSsid=Backroom\nBssid=025644000002\nChannel=36\nSecurity=WPA2-PSK\n"
                           "Key=hidden in the back\nHidden=1\nHT=1\nWPS=1\n",
                           &world, &error))
        << error;
    const std::vector<uint8_t> list = ScanList(world);
    // The list opens with a 32-bit count of its entries, so the first entry starts at offset 4.
    ASSERT_EQ(2u, Word(list, 0));
    // NDIS_WLAN_BSSID_EX: Length, MAC, SSID, Privacy, Rssi, NetworkTypeInUse,
    // Configuration (DSConfig at 12), InfrastructureMode, rates, IELength, IEs.
    size_t at = 4;
    // Frequencies follow from the channels: 2407 + 5 * 6 = 2437 MHz and 5000 + 5 * 36 = 5180 MHz,
    // held in kHz. The hidden network has an SSID length of 0 although its file names it Backroom.
    const struct {
        uint32_t ssidLength;
        uint32_t privacy, networkType, kHz;
        int rssi;
        bool ht, wps;
        uint8_t akm;
    } expected[] = {
        {8, 0, 3, 2437000, -42, false, false, 0},
        {0, 1, 2, 5180000, -60, true, true, 2},
    };
    for (const auto& e : expected) {
        const uint32_t length = Word(list, at);
        // Fatal, because the copy below would otherwise run past the end of the list.
        ASSERT_LE(at + length, list.size());
        const std::vector<uint8_t> entry(list.begin() + at, list.begin() + at + length);
        EXPECT_EQ(e.ssidLength, Word(entry, 12));
        EXPECT_EQ(e.privacy, Word(entry, 48));
        // The signal is a signed number in a 32-bit field; -42 reads back as 0xFFFFFFD6.
        EXPECT_EQ(static_cast<uint32_t>(e.rssi), Word(entry, 52));
        EXPECT_EQ(e.networkType, Word(entry, 56));
        EXPECT_EQ(e.kHz, Word(entry, 72));
        EXPECT_EQ(1u, Word(entry, 92));
        const uint32_t ieLength = Word(entry, 112);
        ASSERT_LE(116 + ieLength, length);
        // The beacon's fixed fields first: interval 100 TU, ESS and privacy.
        EXPECT_EQ(100, entry[116 + 8]);
        EXPECT_EQ(e.privacy ? 0x11 : 0x01, entry[116 + 10]);
        // The elements start after 12 fixed bytes: 8 of timestamp, 2 of interval and 2 of
        // capabilities.
        const std::vector<uint8_t> ies(entry.begin() + 116 + 12, entry.begin() + 116 + ieLength);
        EXPECT_EQ(e.ssidLength, ElementOf(ies, 0).size()) << "the SSID element";
        // An HT network must carry both the capabilities element, 45, and the operation element,
        // 61.
        EXPECT_EQ(e.ht, !ElementOf(ies, 45).empty() && !ElementOf(ies, 61).empty());
        EXPECT_EQ(e.wps, !ElementOf(ies, 221, "\x00\x50\xF2\x04").empty());
        // With one pairwise cipher, the key management suite fills bytes 14 to 17: version 2,
        // group cipher 4, count 2, cipher 4, count 2. Its last byte is the type, 2 for a
        // pre-shared key; an open network has no such element and counts as 0.
        const std::vector<uint8_t> rsn = ElementOf(ies, 48);
        EXPECT_EQ(e.akm, rsn.size() >= 18 ? rsn[17] : 0) << "the RSN element's key management";
        at += length;
    }
    // The entry lengths must add up to the whole list, with no bytes left over after the last one.
    EXPECT_EQ(list.size(), at);
}
