/*
 * Checks which peers the block-ack panels offer and how they turn the user's choice into add and
 * delete requests. TableWithPeers supplies a table with one originator and one recipient
 * agreement, from which the peer lists are built. The request tests pass an address as text and
 * compare the resulting record byte by byte, so the position of each field matters as much as its
 * value. Input that cannot be sent is answered with a BaRefusal value.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <memory>

#include "lumio/blockack/BlockAckPanels.h"

namespace {
std::unique_ptr<BaTableRecord> TableWithPeers()
{
    std::unique_ptr<BaTableRecord> t(new BaTableRecord);
    memset(t.get(), 0, sizeof *t);
    const uint8_t peer[6] = {0x00, 0x0C, 0x43, 0x01, 0x02, 0x03};
    memcpy(t->Originator[0].PeerMac, peer, 6);
    t->Originator[0].TidBitmap = 1;
    t->Originator[0].WindowSize[0] = 64;
    t->OriginatorCount = 1;
    const uint8_t other[6] = {0x00, 0x0C, 0x43, 0x0A, 0x0B, 0x0C};
    // The entry sits in slot 3 behind three empty ones, so a search that stops at the first empty
    // slot would miss it.
    memcpy(t->Recipient[3].PeerMac, other, 6);
    t->Recipient[3].TidBitmap = 0x80;
    t->RecipientCount = 200;  // above the entries found: what is found still shows
    return t;
}
} // namespace

TEST(BlockAckPanels, Peers)
{
    const auto table = TableWithPeers();
    const uint8_t bssid[6] = {0x00, 0x0C, 0x43, 0x01, 0x02, 0x03};
    const auto add = AddPanelPeers(bssid, *table, true);
    ASSERT_EQ(1u, add.size());  // the access point and its agreement, once
    EXPECT_EQ("00-0C-43-01-02-03", add[0]);
    const auto addRecipient = AddPanelPeers(bssid, *table, false);
    ASSERT_EQ(2u, addRecipient.size());
    EXPECT_EQ("00-0C-43-0A-0B-0C", addRecipient[1]);
    // A null or all-zero BSSID adds no peer of its own; the one left comes from the table.
    EXPECT_TRUE(AddPanelPeers(nullptr, *table, true).size() == 1);
    const uint8_t none[6] = {};
    EXPECT_EQ(1u, AddPanelPeers(none, *table, true).size());
    EXPECT_EQ(1u, DeletePanelPeers(*table, false).size());
}

TEST(BlockAckPanels, Requests)
{
    VdAddBaRequest r;
    ASSERT_EQ(BaRefusal::None, BuildAddRequest("00-0c-43-01-02-03", true, 5, 255, &r));
    // Byte 0 is the direction (0 originator, 1 recipient), bytes 1 to 6 the address, byte 7 the
    // TID and byte 8 the window size.
    const uint8_t add[14] = {0, 0x00, 0x0C, 0x43, 0x01, 0x02, 0x03, 5, 255, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, memcmp(add, &r, sizeof add));
    ASSERT_EQ(BaRefusal::None, BuildAddRequest("00-0C-43-01-02-03", false, 2, 64, &r));
    EXPECT_EQ(1, r.Direction);
    // Sizes the request's byte cannot carry are refused, not cut to it.
    for (const int size : {0, 256, 300, 512, -1})
        EXPECT_EQ(BaRefusal::WindowSize, BuildAddRequest("00-0C-43-01-02-03", true, 0, size, &r)) << size;
    ASSERT_EQ(BaRefusal::None, BuildAddRequest("00-0C-43-01-02-03", true, 0, 1, &r));
    EXPECT_EQ(1, r.WindowSize);
    EXPECT_EQ(BaRefusal::NoPeer, BuildAddRequest("GG-0C-43-01-02-03", true, 0, 64, &r));
    EXPECT_EQ(BaRefusal::NoPeer, BuildAddRequest("00-0C-43", true, 0, 64, &r));
    EXPECT_EQ(BaRefusal::NoPeer, BuildAddRequest(nullptr, true, 0, 64, &r));

    ASSERT_EQ(BaRefusal::None, BuildDeleteRequest("00-0C-43-01-02-03", true, 3, false, &r));
    const uint8_t one[14] = {0, 0x00, 0x0C, 0x43, 0x01, 0x02, 0x03, 3, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, memcmp(one, &r, sizeof one));
    ASSERT_EQ(BaRefusal::None, BuildDeleteRequest("00-0C-43-01-02-03", false, 3, true, &r));
    // Deleting all sets byte 12 and sends TID 0, although 3 was passed in.
    const uint8_t all[14] = {1, 0x00, 0x0C, 0x43, 0x01, 0x02, 0x03, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(0, memcmp(all, &r, sizeof all));
}
