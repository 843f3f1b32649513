/*
 * Builds the peer lists and request records for adding and deleting Block Ack agreements. The list
 * functions return addresses as text, and the Build functions parse a chosen row's text back into
 * bytes, so that text is the link between the two halves. A refused request leaves the caller's
 * record unwritten.
 */
#include "lumio/blockack/BlockAckPanels.h"

#include <string.h>

#include <algorithm>

#include "nivex/codecs/BaCapability.h"
#include "nivex/codecs/MacText.h"

namespace {
// Compares the exact text and keeps the order of first appearance.
void AddOnce(std::vector<std::string>* peers, const std::string& mac)
{
    if (std::find(peers->begin(), peers->end(), mac) == peers->end())
        peers->push_back(mac);
}

void AddSidePeers(std::vector<std::string>* peers, const BaTableRecord& table, bool originator)
{
    const std::vector<BaPeerRow> rows = originator ? BaTableRows(table.Originator, table.OriginatorCount)
                                                   : BaTableRows(table.Recipient, table.RecipientCount);
    for (const BaPeerRow& row : rows)
        AddOnce(peers, row.texts[0]);
}

// The request's code for the side: 0 is originator, 1 is recipient.
uint8_t SideOf(bool originator)
{
    return originator ? 0 : 1;
}
} // namespace

std::vector<std::string> AddPanelPeers(const uint8_t* bssid, const BaTableRecord& table, bool originator)
{
    std::vector<std::string> peers;
    // An all-zero BSSID counts as not connected, just like a null pointer.
    static const uint8_t kNone[6] = {};
    if (bssid && memcmp(bssid, kNone, 6) != 0)
        peers.push_back(FormatMacText(bssid));
    AddSidePeers(&peers, table, originator);
    return peers;
}

std::vector<std::string> DeletePanelPeers(const BaTableRecord& table, bool originator)
{
    std::vector<std::string> peers;
    AddSidePeers(&peers, table, originator);
    return peers;
}

// Checks the address before the size, so a bad row gives NoPeer even when the size is wrong too. A
// size of 256 has the low byte 0.
BaRefusal BuildAddRequest(const char* rowText, bool originator, int tid, int windowSize, VdAddBaRequest* request)
{
    uint8_t mac[6];
    if (!ParseMacText(rowText, mac))
        return BaRefusal::NoPeer;
    // The request carries the size in one byte, and 0 there reads as a delete.
    if (windowSize < 0 || !BaWindowSizeFits(static_cast<uint32_t>(windowSize)))
        return BaRefusal::WindowSize;
    *request = BaRequest(SideOf(originator), mac, tid & 0xFF, windowSize & 0xFF, false);
    return BaRefusal::None;
}

BaRefusal BuildDeleteRequest(const char* rowText, bool originator, int tid, bool all, VdAddBaRequest* request)
{
    uint8_t mac[6];
    if (!ParseMacText(rowText, mac))
        return BaRefusal::NoPeer;
    *request = BaRequest(SideOf(originator), mac, tid & 0xFF, 0, all);
    return BaRefusal::None;
}
