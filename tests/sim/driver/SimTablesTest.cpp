// The simulated adapter's settings tables, asked through its device as the
// maker's driver is asked: country region, hardware registers, direct links
// and Block Ack agreements, with the byte counts each request must carry.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <string>
#include <vector>

#include "SimWorld.h"

using namespace testsupport;

namespace {

// Each test gets its own simulated world with one access point, and talks to the first adapter
// through DeviceIoControl just as a program would talk to a driver. Request carries a query or a
// set; Set adds the set flag, and the helpers Word, DlsEntry and BaRequest lay out the bytes.
// World.Control() prepares state from outside the device, such as a locked region or a register
// value. Tests that depend on a connection call Join first, since direct links and agreements
// behave differently before it.
constexpr DWORD kNdisIoctl = NIVEXSIM_NDIS_IOCTL;
constexpr unsigned kSet = 0x00800000;  // a set before Vista
const unsigned char kAp[6] = {0x02, 0x56, 0x44, 0x00, 0x00, 0x06};
const unsigned char kPeer[6] = {0x00, 0xA0, 0xC6, 0x12, 0x34, 0x56};

// The result of DeviceIoControl and the byte count it reported; the count starts at 0 before the
// call.
struct Answer {
    bool ok;
    DWORD returned;
};

class SimTables : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Ready()) << world.Error();
        index = world.Index(0);
        // Join asks for this network by name, and its address kAp is the peer the agreement tests
        // use.
        ASSERT_TRUE(world.Control().AddNetwork(index, "Vandek-11n", kAp));
    }

    // One request to the adapter's device, the buffer in and out.
    Answer Request(unsigned oid, void* buffer, DWORD length)
    {
        // Opened and closed for each request, so whatever a later query finds was kept by the
        // adapter and not by a handle.
        HANDLE device = CreateFileA(world.DevicePath(0).c_str(), 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(INVALID_HANDLE_VALUE, device);
        DWORD returned = 0;
        // The identifier is the input buffer, while the data uses the output buffer in both
        // directions; a set therefore reads its data from there.
        const BOOL ok = DeviceIoControl(device, kNdisIoctl, &oid, sizeof oid, buffer, length, &returned, nullptr);
        CloseHandle(device);
        return {ok != FALSE, returned};
    }
    // Takes the bytes by value because Request needs a writable buffer. An empty vector makes a
    // request of length 0, as for a disassociate.
    bool Set(unsigned oid, std::vector<unsigned char> data)
    {
        return Request(oid | kSet, data.data(), static_cast<DWORD>(data.size())).ok;
    }
    void Join()
    {
        // A four-byte length followed by 32 bytes for the name, 36 in all. The length 10 fits the
        // lowest byte, and the name has ten characters without a terminator.
        std::vector<unsigned char> ssid(36, 0);
        ssid[0] = 10;
        memcpy(&ssid[4], "Vandek-11n", 10);
        ASSERT_TRUE(Set(NIVEXSIM_OID_SSID, ssid));
    }

    SimWorld world;
    int index = 0;
};

std::vector<unsigned char> Word(uint32_t w)
{
    std::vector<unsigned char> out(4);
    memcpy(out.data(), &w, 4);
    return out;
}

// Twelve bytes: the timeout at 0, the peer at 4 and the valid flag at 11. Byte 10, the link's
// state, stays 0 here and is filled in by the adapter.
std::vector<unsigned char> DlsEntry(const unsigned char* peer, uint16_t timeout, unsigned char valid)
{
    std::vector<unsigned char> e(12, 0);
    memcpy(&e[0], &timeout, 2);
    memcpy(&e[4], peer, 6);
    e[11] = valid;
    return e;
}

// Fourteen packed bytes, with the peer at the odd offset 1. A window of 0 asks to end an
// agreement, and allTids widens that to each TID of the peer in the given direction.
std::vector<unsigned char> BaRequest(unsigned char direction, const unsigned char* peer, unsigned char tid,
                                     unsigned char window, unsigned char allTids = 0)
{
    std::vector<unsigned char> r(14, 0);
    r[0] = direction;
    memcpy(&r[1], peer, 6);
    r[7] = tid;
    r[8] = window;
    r[12] = allTids;
    return r;
}

}  // namespace

TEST_F(SimTables, ARegionSetKeepsLocksAndHighestRegions)
{
    // 2.4 GHz locked at region 1; 5 GHz region 0 of at most 16.
    ASSERT_TRUE(world.Control().SetWord(index, NIVEXSIM_OID_COUNTRY_REGION_XP, 16u << 24 | 0x81));
    // Asks for 5 in the low byte and 3 in the next. The low byte is locked by its top bit and
    // stays 0x81, the second becomes 3, and the limit 16 in the top byte is untouched, giving
    // 0x10000381.
    EXPECT_TRUE(Set(NIVEXSIM_OID_COUNTRY_REGION_XP, Word(0x0305)));
    uint32_t word = 0;
    ASSERT_TRUE(Request(NIVEXSIM_OID_COUNTRY_REGION_XP, &word, 4).ok);
    EXPECT_EQ(16u << 24 | 0x0381, word);
    // Beyond the highest region, or not a whole word: refused, nothing changes.
    EXPECT_FALSE(Set(NIVEXSIM_OID_COUNTRY_REGION_XP, Word(17u << 8)));
    EXPECT_FALSE(Set(NIVEXSIM_OID_COUNTRY_REGION_XP, {4, 0}));
    ASSERT_TRUE(Request(NIVEXSIM_OID_COUNTRY_REGION_XP, &word, 4).ok);
    EXPECT_EQ(16u << 24 | 0x0381, word);
}

TEST_F(SimTables, RegistersAnswerByTypeAndOffset)
{
    ASSERT_TRUE(world.Control().SetRegister(index, NIVEXSIM_EEPROM, 54, 0x0200));
    struct Row {
        uint32_t type, offset;
        DWORD length;
        bool ok;
        uint32_t value;
    };
    // A request is three words: type, offset and room for the value, so 12 bytes is the least that
    // works. Type 3 reads what was stored under NIVEXSIM_EEPROM, and an offset never stored reads
    // 0xFFFF.
    const Row rows[] = {
        {3, 54, 12, true, 0x0200},
        {3, 20, 12, true, 0xFFFF},  // not programmed
        {1, 54, 12, false, 0},      // no such register
        {3, 54, 8, false, 0},       // no room for the value
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.offset);
        uint32_t reg[3] = {r.type, r.offset, 0};
        const Answer a = Request(NIVEXSIM_OID_HW_REGISTER_XP, reg, r.length);
        EXPECT_EQ(r.ok, a.ok);
        if (r.ok) {
            EXPECT_EQ(12u, a.returned);
            EXPECT_EQ(r.value, reg[2]);
        }
    }
}

TEST_F(SimTables, DirectLinksAreSetUpEstablishedWhileConnectedAndTornDown)
{
    // The table has four entries of 12 bytes, 48 in all, so a buffer of 47 is refused.
    unsigned char table[48] = {};
    EXPECT_FALSE(Request(NIVEXSIM_OID_DLS_PARAM_XP, table, 47).ok);
    ASSERT_TRUE(Set(NIVEXSIM_OID_DLS_PARAM_XP, DlsEntry(kPeer, 90, 1)));
    ASSERT_TRUE(Request(NIVEXSIM_OID_DLS_PARAM_XP, table, 48).ok);
    EXPECT_EQ(0, memcmp(kPeer, table + 4, 6));
    EXPECT_EQ(90, table[0]);
    EXPECT_EQ(1, table[10]);  // waiting: not connected
    Join();
    ASSERT_TRUE(Request(NIVEXSIM_OID_DLS_PARAM_XP, table, 48).ok);
    EXPECT_EQ(0, table[11]) << "joining again ends the links";
    // The join cleared the table, so the link is set up again; made while connected, its state is
    // 2 at once instead of 1.
    ASSERT_TRUE(Set(NIVEXSIM_OID_DLS_PARAM_XP, DlsEntry(kPeer, 90, 1)));
    ASSERT_TRUE(Request(NIVEXSIM_OID_DLS_PARAM_XP, table, 48).ok);
    EXPECT_EQ(2, table[10]);
    EXPECT_EQ(1, table[11]);

    // Refused: a group or zero peer, the adapter itself, a short entry, a fifth peer.
    const unsigned char group[6] = {0x01, 0x00, 0x5E, 0, 0, 1};
    const unsigned char zero[6] = {};
    EXPECT_FALSE(Set(NIVEXSIM_OID_DLS_PARAM_XP, DlsEntry(group, 60, 1)));
    EXPECT_FALSE(Set(NIVEXSIM_OID_DLS_PARAM_XP, DlsEntry(zero, 60, 1)));
    EXPECT_FALSE(Set(NIVEXSIM_OID_DLS_PARAM_XP, DlsEntry(world.Adapters()[0].mac, 60, 1)));
    std::vector<unsigned char> shortEntry = DlsEntry(kPeer, 60, 1);
    shortEntry.pop_back();
    EXPECT_FALSE(Set(NIVEXSIM_OID_DLS_PARAM_XP, shortEntry));
    // With kPeer already present, these three fill the four entries, so the next new peer is
    // refused for lack of room. This also shows that the refused requests above took no entry.
    for (unsigned char last = 1; last <= 3; ++last) {
        unsigned char other[6] = {0x00, 0xA0, 0xC6, 0, 0, last};
        EXPECT_TRUE(Set(NIVEXSIM_OID_DLS_PARAM_XP, DlsEntry(other, 60, 1)));
    }
    const unsigned char fifth[6] = {0x00, 0xA0, 0xC6, 0, 0, 9};
    EXPECT_FALSE(Set(NIVEXSIM_OID_DLS_PARAM_XP, DlsEntry(fifth, 60, 1)));

    // Torn down: the peer's entry goes.
    EXPECT_TRUE(Set(NIVEXSIM_OID_DLS_PARAM_XP, DlsEntry(kPeer, 0, 0)));
    ASSERT_TRUE(Request(NIVEXSIM_OID_DLS_PARAM_XP, table, 48).ok);
    // Looks through all four entries, since the test does not rely on where the peer's entry was.
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(0, memcmp(kPeer, table + 12 * i + 4, 6)) << i;
}

TEST_F(SimTables, AgreementsWithTheAccessPointComeAndGo)
{
    // Two halves of 1536 bytes, direction 0 first and direction 1 second, then a count for each at
    // 3072 and 3073: 3076 bytes in all.
    std::vector<unsigned char> table(3076);
    auto query = [&] { return Request(NIVEXSIM_OID_BA_TABLE_XP, table.data(), 3076).ok; };
    EXPECT_FALSE(Request(NIVEXSIM_OID_BA_TABLE_XP, table.data(), 3075).ok);
    // Not connected: no agreement.
    EXPECT_FALSE(Set(NIVEXSIM_OID_BA_TABLE_XP, BaRequest(0, kAp, 0, 64)));
    Join();
    EXPECT_TRUE(Set(NIVEXSIM_OID_BA_TABLE_XP, BaRequest(0, kAp, 0, 64)));
    EXPECT_TRUE(Set(NIVEXSIM_OID_BA_TABLE_XP, BaRequest(0, kAp, 5, 32)));
    EXPECT_TRUE(Set(NIVEXSIM_OID_BA_TABLE_XP, BaRequest(1, kAp, 2, 16)));
    // Refused: another peer, TID 8, a short request.
    EXPECT_FALSE(Set(NIVEXSIM_OID_BA_TABLE_XP, BaRequest(0, kPeer, 0, 64)));
    EXPECT_FALSE(Set(NIVEXSIM_OID_BA_TABLE_XP, BaRequest(0, kAp, 8, 64)));
    std::vector<unsigned char> shortRequest = BaRequest(0, kAp, 1, 64);
    shortRequest.pop_back();
    EXPECT_FALSE(Set(NIVEXSIM_OID_BA_TABLE_XP, shortRequest));

    ASSERT_TRUE(query());
    // Counts peers, not agreements: TIDs 0 and 5 with the access point make one.
    EXPECT_EQ(1, table[3072]);
    EXPECT_EQ(1, table[3073]);
    EXPECT_EQ(0, memcmp(kAp, &table[0], 6));
    // A peer's record holds its address, then a bit mask of TIDs at 6, then one window byte per
    // TID from 7. TIDs 0 and 5 give 0x01 | 0x20 = 0x21, and TID 5's window is at 7 + 5.
    EXPECT_EQ(0x21, table[6]);  // TIDs 0 and 5
    EXPECT_EQ(64, table[7]);
    EXPECT_EQ(32, table[7 + 5]);
    EXPECT_EQ(0x04, table[1536 + 6]);
    EXPECT_EQ(16, table[1536 + 7 + 2]);

    // Window 0 ends one TID; with AllTids every agreement with the peer.
    EXPECT_TRUE(Set(NIVEXSIM_OID_BA_TABLE_XP, BaRequest(0, kAp, 0, 0)));
    ASSERT_TRUE(query());
    // Only bit 0 went: 0x21 became 0x20, so TID 5 lives on.
    EXPECT_EQ(0x20, table[6]);
    // Names TID 0, which has already ended, yet TID 5 goes too because of the last argument.
    // Direction 1 keeps its agreement, so its count stays 1 until the link drops.
    EXPECT_TRUE(Set(NIVEXSIM_OID_BA_TABLE_XP, BaRequest(0, kAp, 0, 0, 1)));
    ASSERT_TRUE(query());
    EXPECT_EQ(0, table[3072]);
    EXPECT_EQ(1, table[3073]);
    // The link goes down: so do the agreements.
    EXPECT_TRUE(Set(NIVEXSIM_OID_DISASSOCIATE, {}));
    ASSERT_TRUE(query());
    EXPECT_EQ(0, table[3073]);
}

TEST_F(SimTables, TheCapabilityRecordIsKeptOnlyWhole)
{
    const std::vector<unsigned char> record = {32, 32, 1, 5, 1, 0, 3, 0};
    // Seven of the eight bytes, refused for length alone, since the same values are accepted whole
    // on the next line.
    EXPECT_FALSE(Set(NIVEXSIM_OID_BA_CAP_XP, std::vector<unsigned char>(record.begin(), record.end() - 1)));
    ASSERT_TRUE(Set(NIVEXSIM_OID_BA_CAP_XP, record));
    unsigned char back[8] = {};
    ASSERT_TRUE(Request(NIVEXSIM_OID_BA_CAP_XP, back, 8).ok);
    EXPECT_EQ(0, memcmp(record.data(), back, 8));
}
