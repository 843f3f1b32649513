// The records the access-point library fills for Ostra: the Block Ack
// agreement table, the event table and the configuration record, each taken
// from the library's bytes as they come.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <algorithm>

#include "../FuzzCheck.h"
#include "ApConfigRules.h"
#include "BaCapability.h"
#include "EventStore.h"

namespace {

// Lays the same input over several fixed-size records and checks that the code reading them keeps
// its limits, whatever counts and lengths the bytes claim. From copies no more than the record
// holds and leaves the rest zero, so a short input still gives a complete record. Record must be a
// plain type that can be filled bytewise.
template <typename Record>
Record From(const uint8_t* data, size_t size)
{
    Record record;
    memset(&record, 0, sizeof record);
    memcpy(&record, data, std::min(size, sizeof record));
    return record;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const BaTableRecord table = From<BaTableRecord>(data, size);
    for (const auto& side : {BaTableRows(table.Originator, table.OriginatorCount),
                             BaTableRows(table.Recipient, table.RecipientCount)}) {
        FUZZ_REQUIRE(side.size() <= 32);
        for (const BaPeerRow& row : side)
            FUZZ_REQUIRE(row.texts[0].size() == 17);
    }

    EventStore store;
    const std::string texts[6] = {"0", "1", "2", "3", "4", "5"};
    // Each round starts one byte later, so one input gives the store differing tables. Past the
    // end the offset stays at size and the table is all zero.
    for (int round = 0; round < 12; ++round) {
        store.Append(From<ApEventTable>(data + std::min<size_t>(size, round), size - std::min<size_t>(size, round)));
        FUZZ_REQUIRE(store.Size() <= EventStore::kCapacity);
        FUZZ_REQUIRE(store.ReadIndex() <= store.Size());
    }
    for (size_t i = 0; i < store.Size(); ++i)
        FUZZ_REQUIRE(EventText(store.At(i), texts).size() <= 21);

    const ApConfigData config = From<ApConfigData>(data, size);
    FUZZ_REQUIRE(ApSsidText(config).size() <= AP_SSID_MAX);
    const HtLoaded ht = ParseHtPhyMode(config.HT_PhyMode, config.bAllowBW40, config.WirelessMode,
                                       static_cast<int>(config.lFreq % 200));
    FUZZ_REQUIRE(ht.mcs >= 0 && ht.mcs <= 127);
    BaPageValues values;
    UnpackBaCapRecord(UnpackBaCapWord(config.nTXRate), &values);
    // A packed word may use only its low 26 bits; the shift binds tighter than the comparison.
    FUZZ_REQUIRE(PackBaCapWord(PackBaCapRecord(values)) >> 26 == 0);
    return 0;
}
