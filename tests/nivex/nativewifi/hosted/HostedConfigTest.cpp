// The hosted network's and the IHV channel's pure rules as tables: keys the
// hosted network takes, the status record built from the service's answer,
// Hoskel's command lines, the IHV requests and access descriptors.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "HostedConfig.h"
#include "IhvRequest.h"

namespace {

// Feeds fixed inputs to small functions that need no service or driver and compares the results.
// The key, argument and request checks sit on both sides of their limits, so a changed limit shows
// up as one failing row. ServiceStatus builds the service's variable-length answer in memory for
// the two status tests, which hand it to StatusFromService. The tests share no state and can run
// in any order.
TEST(HostedKeys, PassPhrasesAndHexadecimalKeys)
{
    const struct {
        // A std::string rather than a char pointer, so the row with a zero byte inside keeps its
        // full length of 10.
        std::string key;
        hosted::KeyKind kind;
    } cases[] = {
        {"12345678", hosted::KeyKind::PassPhrase},
        {std::string(63, 'p'), hosted::KeyKind::PassPhrase},
        {"with blanks ok", hosted::KeyKind::PassPhrase},
        {"1234567", hosted::KeyKind::Invalid},
        {std::string(64, 'a'), hosted::KeyKind::HexKey},
        {std::string(63, 'a') + "g", hosted::KeyKind::Invalid},
        {std::string(65, 'a'), hosted::KeyKind::Invalid},
        {"pass\tphrase", hosted::KeyKind::Invalid},
        {std::string("nul\0inside", 10), hosted::KeyKind::Invalid},
        {"", hosted::KeyKind::Invalid},
    };
    // Length decides first: 8 to 63 printable characters are a pass phrase, exactly 64 must all be
    // hexadecimal digits, so 63 times 'a' plus 'g' is refused. The enum is cast to int so that a
    // failure prints a number.
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(c.kind),
                  static_cast<int>(hosted::KeyKindOf(reinterpret_cast<const uint8_t*>(c.key.data()),
                                                     static_cast<uint32_t>(c.key.size()))))
            << c.key;
}

// Builds a service answer with the given number of stations. Station i has i as the last byte of
// its address, and the odd ones are authenticated, so a test can tell from an entry which station
// it came from.
std::vector<uint8_t> ServiceStatus(DWORD peers)
{
    // Room for at least one station even when peers is 0, because the list is the last member of
    // the record. The vector starts zeroed, so members not set below are 0.
    std::vector<uint8_t> bytes(offsetof(wlan::WLAN_HOSTED_NETWORK_STATUS, PeerList) +
                               (peers ? peers : 1) * sizeof(wlan::WLAN_HOSTED_NETWORK_PEER_STATE));
    auto* s = reinterpret_cast<wlan::WLAN_HOSTED_NETWORK_STATUS*>(bytes.data());
    s->HostedNetworkState = wlan::kHostedNetworkActive;
    s->IPDeviceID.Data1 = 0x12345678;
    memcpy(s->wlanHostedNetworkBSSID, "\x02\x0C\x43\x01\x02\x03", 6);
    s->dot11PhyType = wlan::kPhyErp;
    s->ulChannelFrequency = 2437000;
    s->dwNumberOfPeers = peers;
    for (DWORD i = 0; i < peers; ++i) {
        s->PeerList[i].PeerMacAddress[5] = static_cast<UCHAR>(i);
        s->PeerList[i].PeerAuthState = i % 2 ? wlan::kHostedPeerAuthenticated : wlan::kHostedPeerInvalid;
    }
    return bytes;
}

TEST(HostedStatus, StationsAreCopiedInOrderAndTheRestStaysZero)
{
    std::vector<uint8_t> bytes = ServiceStatus(3);
    VdHostedNetworkStatus status;
    // Filled with 0xCC first, so a byte that StatusFromService leaves unwritten cannot pass for a
    // zero.
    memset(&status, 0xCC, sizeof status);
    hosted::StatusFromService(*reinterpret_cast<wlan::WLAN_HOSTED_NETWORK_STATUS*>(bytes.data()), &status);
    EXPECT_EQ(1u, status.Active);
    // Data1 is 0x12345678 and is stored low byte first, so byte 0 is 0x78 and byte 3 is 0x12.
    EXPECT_EQ(0x78, status.IPDeviceID[0]);
    EXPECT_EQ(0x12, status.IPDeviceID[3]);
    EXPECT_EQ(0x43, status.Bssid[2]);
    EXPECT_EQ(0, status.Reserved[0]);
    EXPECT_EQ(2437000u, status.ChannelFrequency);
    EXPECT_EQ(3u, status.NumberOfPeers);
    EXPECT_EQ(2, status.Peers[2].MacAddress[5]);
    EXPECT_EQ(0u, status.Peers[0].Authenticated);
    EXPECT_EQ(1u, status.Peers[1].Authenticated);
    // From the fourth station to the end of the record every byte must be zero. The length is the
    // record's size less what lies before Peers and less the three filled entries.
    const uint8_t* rest = reinterpret_cast<const uint8_t*>(&status.Peers[3]);
    for (size_t i = 0; i < sizeof status - offsetof(VdHostedNetworkStatus, Peers) - 3 * sizeof(VdHostedPeer); ++i)
        ASSERT_EQ(0, rest[i]) << i;
}

TEST(HostedStatus, NoMoreThanFiftyStations)
{
    std::vector<uint8_t> bytes = ServiceStatus(60);
    VdHostedNetworkStatus status;
    hosted::StatusFromService(*reinterpret_cast<wlan::WLAN_HOSTED_NETWORK_STATUS*>(bytes.data()), &status);
    // The count stays the service's own 60, while the entries fill from the front: Peers[49] holds
    // station 49. Code that walks Peers therefore needs its own bound and cannot rely on
    // NumberOfPeers.
    EXPECT_EQ(60u, status.NumberOfPeers);
    EXPECT_EQ(49, status.Peers[49].MacAddress[5]);
}

TEST(Hoskel, ArgumentsAndCommandLines)
{
    // An accepted text is later put between quotes. A quote inside would end the argument early,
    // and a backslash at the end would escape the closing quote, so both are refused.
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"USB\\VID_148F&PID_2770", true},
        {"PCI\\VEN_1814&DEV_0781 rev", true},
        {"", false},
        {nullptr, false},
        {"a\"b", false},
        {"ends with\\", false},
        {"line\nbreak", false},
        {"0123456789012345678901234567890123456789012345678901234567890123", false},  // 64
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.ok, hosted::IsHoskelArgument(c.text)) << (c.text ? c.text : "(null)");
    // Program and hardware ID are quoted separately, so a blank in either does not split it into
    // two arguments.
    EXPECT_EQ("\"C:\\Lumio\\Hoskel.exe\" \"USB\\VID_148F\"",
              hosted::HoskelStartCommandLine("C:\\Lumio\\Hoskel.exe", "USB\\VID_148F"));
    EXPECT_EQ("\"C:\\Lumio\\Hoskel.exe\" ICS_DOWN", hosted::HoskelStopCommandLine("C:\\Lumio\\Hoskel.exe"));
}

TEST(IhvRequests, LayoutOfTheTwoRequests)
{
    // One buffer serves all the calls below, so each successful build has to overwrite what the
    // call before left.
    uint8_t request[ihv::kRequestSize];
    ASSERT_TRUE(ihv::BuildRequest(ihv::kStartS64, L"AP\u00e9", request));
    // Bytes 0 to 3 are the same for both requests; bytes 4 to 7 hold the request's number, low
    // byte first: 0 here, 1 for the abort below.
    const uint8_t head[8] = {0x00, 0x40, 0x96, 1, 0, 0, 0, 0};
    EXPECT_EQ(0, memcmp(head, request, 8));
    // The text starts at byte 8 as UTF-16, low byte first, so the accented letter is E9 00, and a
    // zero character follows.
    const uint8_t text[8] = {'A', 0, 'P', 0, 0xE9, 0, 0, 0};
    EXPECT_EQ(0, memcmp(text, request + 8, 8));

    ASSERT_TRUE(ihv::BuildRequest(ihv::kClientAbort, nullptr, request));
    EXPECT_EQ(1, request[4]);
    // The abort carries no text; the letters left by the request before must be gone.
    for (size_t i = 8; i < ihv::kRequestSize; ++i)
        ASSERT_EQ(0, request[i]) << i;

    ASSERT_TRUE(ihv::BuildRequest(ihv::kStartS64, std::wstring(127, L'x').c_str(), request));
    // The longest text is 127 characters: its zero is at 8 + 254 = 262, the last two bytes of the
    // 264. With 128 characters the zero would have no room.
    EXPECT_EQ(0, request[8 + 2 * 127]);
    EXPECT_FALSE(ihv::BuildRequest(ihv::kStartS64, std::wstring(128, L'x').c_str(), request));
    // Byte 3 was 1 after the successful build, so a zero here shows that the refused call cleared
    // the buffer.
    EXPECT_EQ(0, request[0] | request[3]);
}

TEST(IhvRequests, StandardUsersNeverGetDeleteOwnerOrPermissionRights)
{
    for (const wchar_t* sddl : {ihv::kStandardUsersAllowed, ihv::kStandardUsersReadOnly}) {
        const std::wstring text(sddl);
        size_t at = 0;
        // Visits each entry for the built-in Users group, found by the tail that ends it.
        while ((at = text.find(L";;;BU)", at)) != std::wstring::npos) {
            const size_t open = text.rfind(L"(A;;", at);
            // The rights lie between the entry's "(A;;" and its tail. For "(A;;CCDCWPRC;;;BU)"
            // open is 0 and at is 12, which gives 8 characters from position 4: CCDCWPRC.
            const std::wstring rights = text.substr(open + 4, at - open - 4);
            // The SDDL codes for delete, change permissions, change owner, generic all, file all
            // and generic write.
            for (const wchar_t* forbidden : {L"SD", L"WD", L"WO", L"GA", L"FA", L"GW"})
                EXPECT_EQ(std::wstring::npos, rights.find(forbidden)) << rights;
            // Six is the length of the tail just found; without this step the search would find
            // the same entry forever.
            at += 6;
        }
    }
    EXPECT_NE(std::wstring::npos, std::wstring(ihv::kStandardUsersAllowed).find(L"(A;;CCDCWPRC;;;BU)"));
}

}  // namespace
