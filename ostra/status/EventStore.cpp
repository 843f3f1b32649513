/*
 * Holds a bounded queue of access point records and turns single records into log lines.
 */
#include "ostra/status/EventStore.h"

#include "ostra/access/AccessList.h"

void EventStore::Append(const ApEventTable& table)
{
    const size_t n = table.Count > AP_EVENT_TABLE_MAX ? AP_EVENT_TABLE_MAX : table.Count;
    for (size_t i = 0; i < n; ++i) {
        if (events_.size() == kCapacity) {
            // With 100 stored and a read index of 40, dropping the oldest shifts the rest down, so
            // 39 names the same unread event.
            events_.pop_front();
            if (readIndex_ > 0)
                --readIndex_;
        }
        events_.push_back(table.Events[i]);
    }
}

void EventStore::Clear()
{
    events_.clear();
    readIndex_ = 0;
}

std::string EventText(const ApEventLogRecord& event, const std::string texts[6])
{
    if (event.Code == 0)
        return texts[0];
    if (event.Code > 5)
        return std::string();
    return " " + FormatMac(event.Mac) + " " + texts[event.Code];
}
