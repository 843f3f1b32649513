/*
 * Converts the Block Ack capability between page values, the 8-byte record and the packed word,
 * and turns agreement tables into rows and dialog input into requests. The record is the hub: page
 * values reach the word through PackBaCapRecord and then PackBaCapWord, and come back through the
 * two unpack functions in reverse. Page and record number some choices differently, so a mapping
 * changed in one direction must be changed in the other. BaRequest narrows its window size without
 * a check, so BaWindowSizeFits has to be asked first. No function keeps any state.
 */
#include "BaCapability.h"

#include <stdlib.h>
#include <string.h>

#include "MacText.h"

BaCapRecord PackBaCapRecord(const BaPageValues& v)
{
    BaCapRecord r;
    r.PassThrough0 = static_cast<uint8_t>(v.passThrough0);
    r.PassThrough1 = static_cast<uint8_t>(v.passThrough1);
    // A cleared box is stored as 2, not 0; unpacking turns everything but 1 back into a cleared
    // box.
    r.MpduAggregation = v.mpduAggregation == 1 ? 1 : 2;
    // Text without a leading number gives 0. The record keeps the low 8 bits, but the packed word
    // has room for only 3, so just 0 to 7 survive the full trip.
    r.MpduDensity = static_cast<uint8_t>(atoi(v.mpduDensity.c_str()));
    r.AmsduEnable = static_cast<uint8_t>(v.amsdu);
    r.AmsduSize = static_cast<uint8_t>(v.amsduSize);
    // The page's 0, 1, 2 become 3, 0, 1 in the record. A record value of 2 has no page choice of
    // its own: it unpacks to 0 and would be packed again as 3.
    r.SmPowerSave = v.smps == 1 ? 0 : v.smps == 2 ? 1 : 3;
    r.AutoBa = v.baMode == 1 ? 1 : 0;
    return r;
}

void UnpackBaCapRecord(const BaCapRecord& r, BaPageValues* v)
{
    v->passThrough1 = r.PassThrough1;
    v->passThrough0 = r.PassThrough0;
    v->mpduAggregation = r.MpduAggregation == 1 ? 1 : 0;
    v->baMode = r.AutoBa == 1 ? 1 : 0;
    v->mpduDensity = std::to_string(r.MpduDensity);
    if (r.AmsduEnable == 1) {
        v->amsdu = 1;
        v->amsduSize = r.AmsduSize;
    } else {
        // With A-MSDU off the size is left as it was in v, so the page keeps its earlier choice
        // instead of taking one from the record.
        v->amsdu = 0;
    }
    v->smps = r.SmPowerSave == 0 ? 1 : r.SmPowerSave == 1 ? 2 : 0;
}

uint32_t PackBaCapWord(const BaCapRecord& r)
{
    // The masks keep an oversized field from spilling into its neighbour. The default page values
    // give 0x20 and 0x2000 for the two pass-through bytes, 0x10000 for automatic mode, 0x20000 for
    // aggregation, 0x400000 for A-MSDU and 0x3000000 for power save, together 0x03432020.
    return static_cast<uint32_t>(r.PassThrough0) | static_cast<uint32_t>(r.PassThrough1) << 8 |
           static_cast<uint32_t>(r.AutoBa & 1) << 16 | static_cast<uint32_t>(r.MpduAggregation & 3) << 17 |
           static_cast<uint32_t>(r.MpduDensity & 7) << 19 | static_cast<uint32_t>(r.AmsduEnable & 1) << 22 |
           static_cast<uint32_t>(r.AmsduSize & 1) << 23 | static_cast<uint32_t>(r.SmPowerSave & 3) << 24;
}

// Shifts and widths must mirror PackBaCapWord. Bits 26 to 31 are ignored here and are zero in a
// packed word, so they don't survive a round trip.
BaCapRecord UnpackBaCapWord(uint32_t w)
{
    BaCapRecord r;
    r.PassThrough0 = static_cast<uint8_t>(w & 0xFF);
    r.PassThrough1 = static_cast<uint8_t>((w >> 8) & 0xFF);
    r.AutoBa = static_cast<uint8_t>((w >> 16) & 1);
    r.MpduAggregation = static_cast<uint8_t>((w >> 17) & 3);
    r.MpduDensity = static_cast<uint8_t>((w >> 19) & 7);
    r.AmsduEnable = static_cast<uint8_t>((w >> 22) & 1);
    r.AmsduSize = static_cast<uint8_t>((w >> 23) & 1);
    r.SmPowerSave = static_cast<uint8_t>((w >> 24) & 3);
    return r;
}

std::vector<BaPeerRow> BaTableRows(const BaTableEntry* entries, uint8_t count)
{
    std::vector<BaPeerRow> rows;
    // Skipped entries don't count towards count: with count 2 and only slots 0 and 5 in use, the
    // loop goes on to slot 5. The bound of 32 ends the search when count promises more rows than
    // are filled.
    for (int i = 0; i < 32 && rows.size() < count; ++i) {
        const BaTableEntry& e = entries[i];
        if (e.TidBitmap == 0)
            continue;
        BaPeerRow row;
        row.texts[0] = FormatMacText(e.PeerMac);
        for (int tid = 0; tid < 8; ++tid) {
            const bool active = (e.TidBitmap >> tid) & 1;
            // Column 0 holds the address, so TID n stands in column n + 1. A bitmap of 0x05 shows
            // window sizes for TIDs 0 and 2 and a dash for the rest.
            row.texts[1 + tid] = active ? std::to_string(e.WindowSize[tid]) : "-";
            BaAgreement& item = row.items[tid];
            memcpy(item.peer, e.PeerMac, 6);
            item.tid = tid;
            item.windowSize = e.WindowSize[tid];
            item.value = static_cast<uint16_t>(e.TidValue[tid] & 0xFFFF);
            // Inactive TIDs also get a filled item, with the table's window size in it, so users
            // of the row must test active before relying on the other fields.
            item.active = active;
        }
        rows.push_back(row);
    }
    return rows;
}

bool BaWindowSizeFits(uint32_t windowSize)
{
    // The parameter is unsigned, so a negative number converted on the way in becomes very large
    // and is refused.
    return windowSize >= 1 && windowSize <= kBaMaxWindowSize;
}

VdAddBaRequest BaRequest(uint8_t side, const uint8_t peer[6], int tid, int windowSize, bool wholeEntry)
{
    VdAddBaRequest request;
    // Clears any bytes that the assignments below don't reach, so the request never carries
    // leftover stack contents.
    memset(&request, 0, sizeof request);
    request.Direction = side;
    memcpy(request.PeerMac, peer, 6);
    request.Tid = static_cast<uint8_t>(wholeEntry ? 0 : tid);
    // The cast keeps only the low byte: 256 would become 0 and turn an add into a delete. For a
    // whole entry TID and window size are both 0 and AllTids alone carries the meaning.
    request.WindowSize = static_cast<uint8_t>(wholeEntry ? 0 : windowSize);
    request.AllTids = wholeEntry ? 1 : 0;
    return request;
}
