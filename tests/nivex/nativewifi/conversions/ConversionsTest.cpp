// The Native Wi-Fi conversions, the radio walks, the WAPI window and the
// CCX diagnostic texts: pure tables.
#include <gtest/gtest.h>

#include <string.h>

#include "DiagTexts.h"
#include "Dot11Util.h"
#include "NivexTypes.h"
#include "PrivateOid.h"
#include "RadioWalk.h"
#include "WapiClock.h"

namespace {

// One value and its expected translation. Both are unsigned to hold codes from 0x80000000 up; the
// tests cast where a converter takes or returns int.
struct Row {
    uint32_t in;
    uint32_t out;
};

TEST(Dot11Util, AuthenticationBothWays)
{
    // Includes values with no counterpart: 8 and 0 both fall back to 0.
    const Row toNdis[] = {{1, 0}, {2, 1}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {0x80000001u, 13},
                          {0x80000102u, 10}, {0x80000103u, 11}, {8, 0}, {0, 0}};
    for (const Row& r : toNdis)
        EXPECT_EQ(static_cast<int>(r.out), CDot11Util::ConvertDot112NdisAuthType(r.in)) << r.in;
    // Unknown values fall back to 1 here, so 12 and 99 give the same answer as 0.
    const Row toDot11[] = {{0, 1}, {1, 2}, {2, 1}, {3, 3}, {7, 7}, {10, 0x80000102u}, {11, 0x80000103u},
                           {13, 0x80000001u}, {12, 1}, {99, 1}};
    for (const Row& r : toDot11)
        EXPECT_EQ(r.out, CDot11Util::ConvertNdis2Dot11AuthType(static_cast<int>(r.in))) << r.in;
    // The auto-switch mode goes to open and comes back as open.
    EXPECT_EQ(0, CDot11Util::ConvertDot112NdisAuthType(CDot11Util::ConvertNdis2Dot11AuthType(2)));
}

TEST(Dot11Util, EveryWepCipherIsWepNotDisabled)
{
    // Three WEP values, 1, 5 and 0x101, all become 0. Values without a translation, such as 3 and
    // 0x102, become 1, the same result as for no cipher.
    const Row toNdis[] = {{0, 1}, {1, 0}, {5, 0}, {0x101, 0}, {2, 4}, {4, 6}, {0x80000001u, 11},
                          {0x80000002u, 10}, {0x80000003u, 9}, {3, 1}, {0x102, 1}};
    for (const Row& r : toNdis)
        EXPECT_EQ(static_cast<int>(r.out), CDot11Util::ConvertDot112NdisEncryptType(r.in)) << r.in;
    // The way back from 0 gives the general WEP value 0x101, so the key length is lost: 5 becomes
    // 0 and then 0x101.
    const Row toDot11[] = {{0, 0x101}, {1, 0}, {4, 2}, {6, 4}, {9, 0x80000003u}, {10, 0x80000002u},
                           {11, 0x80000001u}, {2, 0}, {5, 0}};
    for (const Row& r : toDot11)
        EXPECT_EQ(r.out, CDot11Util::ConvertNdis2Dot11EncryptType(static_cast<int>(r.in))) << r.in;
}

// The third value in each direction falls back to infrastructure: 3 becomes 1 and returns as 1,
// and 2 becomes 1.
TEST(Dot11Util, NetworkTypes)
{
    EXPECT_EQ(1, CDot11Util::ConvertDot112NdisNetworkType(1));
    EXPECT_EQ(0, CDot11Util::ConvertDot112NdisNetworkType(2));
    EXPECT_EQ(1, CDot11Util::ConvertDot112NdisNetworkType(3));
    EXPECT_EQ(2u, CDot11Util::ConvertNdis2Dot11NetworkType(0));
    EXPECT_EQ(1u, CDot11Util::ConvertNdis2Dot11NetworkType(1));
    EXPECT_EQ(1u, CDot11Util::ConvertNdis2Dot11NetworkType(2));
}

// Each pair is the software state, then the hardware state, of one radio. A non-zero announced
// replaces the real count, so a test can claim more radios than were filled in. At most 64 pairs
// fit.
wlan::WLAN_RADIO_STATE Radio(std::initializer_list<std::pair<DWORD, DWORD>> phys, DWORD announced = 0)
{
    wlan::WLAN_RADIO_STATE r = {};
    DWORD i = 0;
    for (auto& p : phys) {
        r.PhyRadioState[i].dwPhyIndex = i;
        r.PhyRadioState[i].dot11SoftwareRadioState = p.first;
        r.PhyRadioState[i].dot11HardwareRadioState = p.second;
        ++i;
    }
    r.dwNumberOfPhys = announced ? announced : i;
    return r;
}

TEST(RadioWalk, RadioStateAndHardwareSoftware)
{
    using namespace wlan;
    // The fourth row separates the two systems: with one of two software radios off, Windows 7
    // reports software off while Vista still reports it on. An unknown software state counts as
    // on, yet RadioState then gives 0 for hardware. With no radios the hardware counts as on and
    // the software as off.
    struct Case {
        wlan::WLAN_RADIO_STATE radio;
        int on, hardware;           // RadioState
        int hw7, sw7, hwVista, swVista;  // HardwareAndSoftware on Windows 7 and Vista
    } cases[] = {
        {Radio({{kRadioOn, kRadioOn}}), 1, 1, 1, 1, 1, 1},
        {Radio({{kRadioUnknown, kRadioOn}}), 1, 0, 1, 1, 1, 1},
        {Radio({{kRadioOn, kRadioOff}}), 0, 0, 0, 1, 0, 1},
        {Radio({{kRadioOff, kRadioOn}, {kRadioOn, kRadioOn}}), 1, 1, 1, 0, 1, 1},
        {Radio({{kRadioOff, kRadioOn}, {kRadioOff, kRadioOn}}), 0, 1, 1, 0, 1, 0},
        {Radio({}), 0, 1, 1, 0, 1, 0},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        // No valid answer is -1, so an output the walk never set would fail the comparison.
        int on = -1, hardware = -1, hw = -1, sw = -1;
        radiowalk::RadioState(c.radio, &on, &hardware);
        EXPECT_EQ(c.on, on) << i;
        EXPECT_EQ(c.hardware, hardware) << i;
        // 12 selects the Windows 7 rule and 10 below the Vista rule, over the same radios.
        radiowalk::HardwareAndSoftware(c.radio, 12, &hw, &sw);
        EXPECT_EQ(c.hw7, hw) << i;
        EXPECT_EQ(c.sw7, sw) << i;
        radiowalk::HardwareAndSoftware(c.radio, 10, &hw, &sw);
        EXPECT_EQ(c.hwVista, hw) << i;
        EXPECT_EQ(c.swVista, sw) << i;
    }
}

// The count comes from the answer itself and can exceed the array, so the walk has to stop at the
// array's end.
TEST(RadioWalk, AnnouncedCountBeyondSixtyFourIsBounded)
{
    wlan::WLAN_RADIO_STATE r = Radio({}, 0xFFFFFFFFu);
    // With the software state off in all entries, a walk inside the array finds no radio that is
    // on.
    for (int i = 0; i < wlan::kMaxPhyIndex; ++i)
        r.PhyRadioState[i].dot11SoftwareRadioState = wlan::kRadioOff;
    int on = -1, hardware = -1;
    radiowalk::RadioState(r, &on, &hardware);
    EXPECT_EQ(0, on);
    EXPECT_EQ(1, hardware);
}

// Pins down both edges of the window: connecting holds from 0 to 15 inclusive and ends at 16. A
// negative elapsed time is neither connecting nor any progress, and progress stays at 100 once the
// window has passed.
TEST(WapiClock, WindowAndProgress)
{
    const struct { int64_t elapsed; int connecting; int progress; } rows[] = {
        {-1, 0, 0}, {0, 1, 0}, {2, 1, 10}, {3, 1, 20}, {7, 1, 40}, {14, 1, 90}, {15, 1, 100}, {16, 0, 100},
        {20, 0, 100},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.connecting, wapiclock::IsConnecting(r.elapsed)) << r.elapsed;
        EXPECT_EQ(r.progress, wapiclock::Progress(r.elapsed)) << r.elapsed;
    }
}

TEST(DiagTexts, TextsByCode)
{
    // The caller supplies the buffer, which must have kTextSize characters.
    char text[diagtexts::kTextSize];
    ASSERT_EQ(1, diagtexts::DiagServ(14, text));
    EXPECT_STREQ("[DiagServ]Beginning association test.", text);
    ASSERT_EQ(1, diagtexts::DiagServ(33, text));
    EXPECT_STREQ("[DiagServ]The WLAN authentication method is not correct.", text);
    ASSERT_EQ(1, diagtexts::DiagServ(0x80000004u, text));
    EXPECT_STREQ("Exited diagnostic mode.", text);
    ASSERT_EQ(1, diagtexts::DiagServ(0x80000010u, text));
    EXPECT_STREQ("Network has concluded all tests.", text);
    // A known text shows that an unknown code returns 0 without writing. The codes tried lie just
    // outside the accepted ones above: 0, 34 after 33, and 0x80000011 after 0x80000010.
    strcpy(text, "untouched");
    EXPECT_EQ(0, diagtexts::DiagServ(0, text));
    EXPECT_EQ(0, diagtexts::DiagServ(34, text));
    EXPECT_EQ(0, diagtexts::DiagServ(0x80000011u, text));
    EXPECT_STREQ("untouched", text);
}

TEST(DiagTexts, MessagesOfIhvEvents)
{
    // The first two codes share one message and differ in the last parameter, 1 and 0. Diagnostic
    // codes such as 14 travel in the first parameter, so the receiver can look up the text.
    // 0x80000004 has a message of its own and carries no code.
    const struct { uint32_t code; bool posts; unsigned message; uintptr_t w; intptr_t l; } rows[] = {
        {0x80000000u, true, NIVRM_IHV_STATE, 0, 1}, {0x80000001u, true, NIVRM_IHV_STATE, 0, 0},
        {0x80000002u, false, 0, 0, 0},             {0x80000003u, true, NIVRM_IHV_EVENT, 0, 0},
        {0x80000004u, true, NIVRM_DIAG_EXITED, 0, 0}, {14, true, NIVRM_DIAG_EVENT, 14, 0},
        {0x80000005u, true, NIVRM_DIAG_EVENT, 0x80000005u, 0}, {0, false, 0, 0, 0}, {34, false, 0, 0, 0},
        {0x80000011u, false, 0, 0, 0},
    };
    for (const auto& r : rows) {
        diagtexts::IhvMessage m = {};
        ASSERT_EQ(r.posts, diagtexts::MessageOfIhvEvent(r.code, &m)) << r.code;
        // When nothing is to be posted, the message fields have no meaning and are not compared.
        if (r.posts) {
            EXPECT_EQ(r.message, m.message) << r.code;
            EXPECT_EQ(r.w, m.wParam) << r.code;
            EXPECT_EQ(r.l, m.lParam) << r.code;
        }
    }
}

TEST(PrivateOid, RecordsAndValues)
{
    const uint8_t bssid[6] = {1, 2, 3, 4, 5, 6};
    // Left unset on purpose of the comparison below: the padding bytes must be written by the
    // builder too.
    uint8_t record[20];
    privateoid::BuildAddressRecord(bssid, record);
    // Bytes 2 and 3 hold 20, the record's own size, low byte first. The address starts at byte 12
    // and ends at 17, and two zero bytes fill the record up.
    const uint8_t expected[20] = {0x80, 1, 20, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 3, 4, 5, 6, 0, 0};
    EXPECT_EQ(0, memcmp(expected, record, 20));
    // Levels 1 to 6 have values; 0 and 7, one step outside on either side, give 0xFFFFFFFF.
    const uint32_t levels[][2] = {{0, 0xFFFFFFFFu}, {1, 100}, {2, 75}, {3, 50}, {4, 25}, {5, 10}, {6, 6},
                                  {7, 0xFFFFFFFFu}};
    for (const auto& l : levels)
        EXPECT_EQ(l[1], privateoid::TxPowerValue(l[0])) << l[0];
}

TEST(PrivateOid, PhyTypesBoundedByCountAndAnswer)
{
    // An eight-byte head, then up to 64 types of four bytes each.
    uint8_t answer[8 + 4 * 64] = {};
    uint32_t list[privateoid::kMaxPhyTypes];
    // Writing the low byte is enough, since the other bytes are zero and the numbers are stored
    // low byte first.
    answer[0] = 3;
    answer[8] = 4, answer[12] = 6, answer[16] = 7;
    EXPECT_EQ(3, privateoid::ParsePhyTypes(answer, sizeof answer, list));
    EXPECT_EQ(4u, list[0]);
    EXPECT_EQ(6u, list[1]);
    EXPECT_EQ(7u, list[2]);
    answer[0] = 200;  // more than 64 announced
    EXPECT_EQ(64, privateoid::ParsePhyTypes(answer, sizeof answer, list));
    // 200 are still announced, but 16 bytes hold the head and (16 - 8) / 4 = 2 types, so the
    // smaller number counts.
    EXPECT_EQ(2, privateoid::ParsePhyTypes(answer, 16, list));  // the answer holds two
    // Four bytes are less than the head, so nothing is read as a type.
    EXPECT_EQ(0, privateoid::ParsePhyTypes(answer, 4, list));
}

// Only 4, 5 and 6 have a network type of their own; the other values tried, up to the largest,
// give 5.
TEST(PrivateOid, NetworkTypeOfEachPhyType)
{
    const Row rows[] = {{4, 2}, {5, 1}, {6, 3}, {0, 5}, {1, 5}, {2, 5}, {3, 5}, {7, 5}, {8, 5}, {0xFFFFFFFFu, 5}};
    for (const Row& r : rows)
        EXPECT_EQ(r.out, privateoid::NetworkTypeOfPhyType(r.in)) << r.in;
}

TEST(PrivateOid, NetworkTypeListHoldsWhatFitsTheCallersRecord)
{
    // The places not listed are zero, which NetworkTypeOfPhyType would turn into 5.
    const uint32_t phys[privateoid::kMaxPhyTypes] = {4, 5, 6, 7, 4, 5};
    // The first word is the number of types, followed by room for four.
    struct Case {
        uint32_t count;
        uint32_t written[5];
    };
    // Two types, 4 and 5, give a count of 2, then 2 and 1, then zeros. From four on the output no
    // longer changes: six types still give a count of 4 and the first four translations.
    const Case cases[] = {
        {0, {0, 0, 0, 0, 0}},
        {2, {2, 2, 1, 0, 0}},
        {4, {4, 2, 1, 3, 5}},
        {6, {4, 2, 1, 3, 5}},
        {privateoid::kMaxPhyTypes, {4, 2, 1, 3, 5}},
    };
    for (const Case& c : cases) {
        uint8_t out[VD_NETWORK_TYPE_LIST_SIZE + 8];
        // The filler shows two things: unused places inside the record must be cleared to zero,
        // and the eight bytes behind it must keep 0xCC.
        memset(out, 0xCC, sizeof out);
        privateoid::FillNetworkTypeList(phys, c.count, out);
        EXPECT_EQ(0, memcmp(out, c.written, VD_NETWORK_TYPE_LIST_SIZE)) << c.count;
        for (size_t i = VD_NETWORK_TYPE_LIST_SIZE; i < sizeof out; ++i)
            EXPECT_EQ(0xCC, out[i]) << c.count << " types wrote byte " << i;
    }
}

TEST(PrivateOid, StatisticsAreTakenFromAWholeAnswerOnly)
{
    uint8_t answer[privateoid::kStatisticsSize];
    // Each byte holds its own position, so a copied byte tells where in the answer it came from.
    for (size_t i = 0; i < sizeof answer; ++i)
        answer[i] = static_cast<uint8_t>(i);
    // Ranges from an empty answer to one a single byte short. The 176 stops right before the
    // received counter.
    for (ULONG returned : {0ul, 8ul, 176ul, privateoid::kStatisticsSize - 1}) {
        NDIS_802_11_STATISTICS stats;
        memset(&stats, 0xEE, sizeof stats);
        uint64_t received = 5;
        EXPECT_FALSE(privateoid::TakeStatistics(answer, returned, &stats, &received)) << returned;
        // A refusal must leave both outputs alone, so the starting values 5 and 0xEE have to
        // survive.
        EXPECT_EQ(5u, received) << returned;
        EXPECT_EQ(0xEE, reinterpret_cast<const uint8_t*>(&stats)[8]) << returned;
    }
    NDIS_802_11_STATISTICS stats;
    memset(&stats, 0, sizeof stats);
    uint64_t received = 0;
    ASSERT_TRUE(privateoid::TakeStatistics(answer, sizeof answer, &stats, &received));
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&stats);
    EXPECT_EQ(0, bytes[0]) << "the record's own length stays";
    // Bytes 8 to 79 keep their position from the answer. Byte 80 would read 80 if it were copied
    // too, but it must be 0, while byte 103 is taken over again.
    EXPECT_EQ(8, bytes[8]);
    EXPECT_EQ(79, bytes[79]);
    EXPECT_EQ(0, bytes[80]);
    EXPECT_EQ(103, bytes[103]);
    uint64_t expected;
    // The received counter is the eight bytes at offset 176; copying them avoids an unaligned read
    // from the byte array.
    memcpy(&expected, answer + 176, 8);
    EXPECT_EQ(expected, received);
}

}  // namespace
