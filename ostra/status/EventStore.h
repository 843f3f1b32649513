// The access point's events as the tray window collects them and the event
// log page shows them: at most 100, oldest first, with the index of the
// first event the page has not shown yet.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <deque>
#include <string>

#include "ostra/include/TolvanTypes.h"

class EventStore {
public:
    enum : size_t { kCapacity = 100 };

    // Appends the table's new events, its count clamped to the table's 10
    // slots; the oldest events leave to keep 100, and the read index follows.
    void Append(const ApEventTable& table);
    size_t Size() const { return events_.size(); }
    const ApEventLogRecord& At(size_t i) const { return events_[i]; }
    size_t ReadIndex() const { return readIndex_; }
    void SetReadIndex(size_t index) { readIndex_ = index > events_.size() ? events_.size() : index; }
    void Clear();

private:
    std::deque<ApEventLogRecord> events_;
    size_t readIndex_ = 0;
};

// The event log's text of an event: code 0 its text alone; codes 1 to 5 a
// space, the station's address, a space and the code's text; others empty.
// The texts are used as they are, never as formats.
std::string EventText(const ApEventLogRecord& event, const std::string texts[6]);
