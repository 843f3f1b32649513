// What the add and delete Block Ack panels offer and send: the peers of
// their lists and the requests built from a chosen row.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "nivex/include/NivexTypes.h"

// The add panel's peers: the connected access point (when there is one)
// first, then the peers of that side's agreements, each once.
std::vector<std::string> AddPanelPeers(const uint8_t* connectedBssid, const BaTableRecord& table, bool originator);
// The delete panel's peers: those of that side's agreements.
std::vector<std::string> DeletePanelPeers(const BaTableRecord& table, bool originator);

enum class BaRefusal { None, NoPeer, WindowSize };
// The add request for a row's address, the TID and the window size; a
// window size whose low byte is 0 would ask for a delete and is refused.
BaRefusal BuildAddRequest(const char* rowText, bool originator, int tid, int windowSize, VdAddBaRequest* request);
// The delete request: the add request with window size 0, for one TID or,
// with all, for every TID of the peer.
BaRefusal BuildDeleteRequest(const char* rowText, bool originator, int tid, bool all, VdAddBaRequest* request);
