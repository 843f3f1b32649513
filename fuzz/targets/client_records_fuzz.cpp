// What Lumio's feature pages take from the driver and the adapter key: the
// direct-link table, the stored direct-link peer, the Block Ack agreement
// table that the panels list peers from, a region text and the roaming
// threshold text.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "../FuzzCheck.h"
#include "lumio/advanced/AdvanceRules.h"
#include "lumio/blockack/BlockAckPanels.h"
#include "lumio/advanced/CountryRegions.h"
#include "MacText.h"
#include "lumio/wmm/WmmRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    VdDlsEntry links[4];
    memset(links, 0, sizeof links);
    memcpy(links, data, std::min(size, sizeof links));
    const std::vector<DlsRow> rows = DlsRowsOf(links);
    FUZZ_REQUIRE(rows.size() <= 4);
    for (const DlsRow& row : rows)
        FUZZ_REQUIRE(row.mac.size() == 17);

    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string line = text.substr(0, text.find('\0'));
    std::string boxes[6];
    if (StoredPeerBoxes(line.c_str(), boxes))
        for (const std::string& box : boxes)
            FUZZ_REQUIRE(box.size() == 2);
    uint8_t mac[6];
    if (ParseMacText(line.c_str(), mac))
        FUZZ_REQUIRE(FormatMacText(mac).size() == 17);
    const ChannelRange range = ParseChannelRange(line.c_str());
    FUZZ_REQUIRE(range.first >= 0 && range.last >= 0);
    int dbm = 0;
    if (ParseThresholdText(line.c_str(), &dbm))
        FUZZ_REQUIRE(dbm >= -999 && dbm <= 999);

    BaTableRecord table;
    memset(&table, 0, sizeof table);
    memcpy(&table, data, std::min(size, sizeof table));
    FUZZ_REQUIRE(AddPanelPeers(table.Originator[0].PeerMac, table, true).size() <= 33);
    FUZZ_REQUIRE(DeletePanelPeers(table, false).size() <= 32);
    return 0;
}
