/*
 * Checks the event log's bookkeeping: it keeps at most 100 events, drops the oldest and moves the
 * read index along with them. It also checks the text made from an event.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "ostra/status/EventStore.h"

namespace {

// Numbers the events in sequence from firstCode, past count as well, so a code tells which event
// is which.
ApEventTable Table(uint32_t count, uint16_t firstCode)
{
    ApEventTable t;
    memset(&t, 0, sizeof t);
    t.Count = count;
    for (uint32_t i = 0; i < AP_EVENT_TABLE_MAX; ++i)
        t.Events[i].Code = static_cast<uint16_t>(firstCode + i);
    return t;
}

}  // namespace

TEST(EventStore, KeepsTheNewestHundredAndMovesTheReadIndex)
{
    EventStore store;
    // Nine tables give codes 0 to 89 and the next five 90 to 94, 95 events in all. Eight more make
    // 103, so three must go and code 3 becomes the oldest.
    for (int i = 0; i < 9; ++i)
        store.Append(Table(10, static_cast<uint16_t>(i * 10)));
    store.Append(Table(5, 90));
    ASSERT_EQ(95u, store.Size());
    store.SetReadIndex(2);
    store.Append(Table(8, 95));
    EXPECT_EQ(100u, store.Size());
    EXPECT_EQ(3, store.At(0).Code);  // the three oldest left
    EXPECT_EQ(0u, store.ReadIndex());  // lowered by 3, not below 0
    store.SetReadIndex(50);
    store.Append(Table(4, 200));
    // Four in, four out: 50 - 4 = 46.
    EXPECT_EQ(46u, store.ReadIndex());
    store.Clear();
    EXPECT_EQ(0u, store.Size());
    EXPECT_EQ(0u, store.ReadIndex());
}

TEST(EventStore, CountFromTheLibraryIsClampedToTheTable)
{
    EventStore store;
    store.Append(Table(0xFFFFFFFF, 0));
    EXPECT_EQ(AP_EVENT_TABLE_MAX, store.Size());
    store.SetReadIndex(500);
    EXPECT_EQ(store.Size(), store.ReadIndex());
}

TEST(EventStore, EventTexts)
{
    const std::string texts[6] = {"started", "joined", "left", "refused %s%s%n", "four", "five"};
    ApEventLogRecord e;
    memset(&e, 0, sizeof e);
    const uint8_t mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    memcpy(e.Mac, mac, 6);
    e.Code = 3;  // a language text with conversions is shown as it is
    EXPECT_EQ(" 00-11-22-33-44-55 refused %s%s%n", EventText(e, texts));
    e.Code = 0;
    EXPECT_EQ("started", EventText(e, texts));
    e.Code = 6;
    EXPECT_EQ("", EventText(e, texts));
}
