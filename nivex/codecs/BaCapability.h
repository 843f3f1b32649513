// The Block Ack capability as a page shows it, its 8-byte record and its
// packed 32-bit word, and the rows of the agreement tables: one codec for
// Lumio's 802.11n page and Ostra's Block Ack page.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "NivexTypes.h"

struct BaPageValues {
    int mpduAggregation = 1;  // check box
    int baMode = 1;           // 0 manual, 1 automatic
    std::string mpduDensity = "0";
    int amsdu = 1;
    int amsduSize = 0;        // 0 "Max: 3839", 1 "Max: 7935"
    int smps = 0;             // 0 SM enable, 1 static, 2 dynamic
    int passThrough0 = 32;
    int passThrough1 = 32;
};

BaCapRecord PackBaCapRecord(const BaPageValues& values);
void UnpackBaCapRecord(const BaCapRecord& record, BaPageValues* values);
uint32_t PackBaCapWord(const BaCapRecord& record);
BaCapRecord UnpackBaCapWord(uint32_t word);

// One agreement per TID of a listed peer.
struct BaAgreement {
    uint8_t peer[6];
    int tid;
    int windowSize;
    uint16_t value;  // the table's per-TID value
    bool active;
};

// One listed peer: its row texts (MAC, then TID 0..7) and its eight agreements.
struct BaPeerRow {
    std::string texts[9];
    BaAgreement items[8];
};

// The rows of one side of the table: entries in order (at most 32), those
// with an empty TID bitmap skipped, stopping after count rows.
std::vector<BaPeerRow> BaTableRows(const BaTableEntry* entries, uint8_t count);

// Whether a typed window size goes into an add request as it is: its byte
// holds 1 to 255, and 0 there reads as a delete.
constexpr uint32_t kBaMaxWindowSize = 255;
bool BaWindowSizeFits(uint32_t windowSize);

// The request of the add and delete dialogs: side 0 originator, 1 recipient.
VdAddBaRequest BaRequest(uint8_t side, const uint8_t peer[6], int tid, int windowSize, bool wholeEntry);
