/* The simulated adapters' tables: what SimProtocol.h describes under "the
 * adapter's settings tables". */
#include "SimTables.h"

#include "SimProtocol.h"

/* The set numbers' query numbers (a set loses bit 23). */
#define DLS_PARAM_SET_XP NIVEXSIM_OID_DLS_PARAM_XP
/* The set numbers share their query numbers' values once bit 23 is gone, so the isSet argument,
   not the key, tells a set from a query in SimTablesRequest. */
#define DLS_PARAM_SET_VISTA NIVEXSIM_OID_DLS_PARAM_VISTA
#define ADD_BA_XP NIVEXSIM_OID_BA_TABLE_XP
#define ADD_BA_VISTA NIVEXSIM_OID_BA_TABLE_VISTA

#define REGISTER_BYTES 12u
#define UNPROGRAMMED_EEPROM 0xFFFFu

/* VdDlsEntry: u16 Timeout, 2 bytes, PeerMac at 4, Status at 10, Valid at 11. */
#define DLS_ENTRIES 4u
#define DLS_ENTRY_BYTES 12u
#define DLS_TABLE_BYTES (DLS_ENTRIES * DLS_ENTRY_BYTES)
#define DLS_ESTABLISHED 2u
#define DLS_WAITING 1u

/* VdAddBaRequest: Direction, PeerMac at 1, Tid at 7, WindowSize at 8,
 * AllTids at 12. BaTableRecord: 32 originator and 32 recipient entries of
 * 48 bytes (PeerMac, TidBitmap at 6, WindowSize[8] at 7), the two counts at
 * 3072 and 3073. */
#define ADD_BA_BYTES 14u
#define BA_CAP_BYTES 8u
#define BA_SIDE_ENTRIES 32u
#define BA_ENTRY_BYTES 48u
#define BA_TABLE_BYTES 3076u
#define BA_COUNTS_OFFSET 3072u
#define BA_TIDS 8u

/* Type and Offset together identify a register. SimTablesControl overwrites a matching pair
   instead of adding a second one, so a lookup can stop at the first match. */
typedef struct Register {
    unsigned int Type;
    unsigned int Offset;
    unsigned int Value;
} Register;

/* The link's status is not stored: QueryLinks derives it from whether the adapter is connected at
   that moment. */
typedef struct DlsLink {
    int Used;
    unsigned char Peer[6];
    unsigned short Timeout;
} DlsLink;

/* A zero TidBitmap marks the slot as free, so there is no separate flag. Bit n covers TID n, whose
   window is WindowSize[n]. */
typedef struct BaPeer {
    unsigned char Peer[6];
    unsigned char TidBitmap;
    unsigned char WindowSize[BA_TIDS];
} BaPeer;

/* All bytes zero is the valid empty state, which is why clearing with memset is enough to reset an
   adapter or a part of its tables. */
typedef struct TableState {
    Register Registers[NIVEXSIM_MAX_REGISTERS];
    unsigned int RegisterCount;
    DlsLink Links[DLS_ENTRIES];
    BaPeer Agreements[2][BA_SIDE_ENTRIES]; /* [0] originator, [1] recipient */
} TableState;

/* Static storage starts zeroed, so every adapter begins empty without an initialising call.
   Nothing here takes a lock, so callers must keep calls for one adapter from overlapping. */
static TableState g_Tables[NIVEXSIM_MAX_ADAPTERS];

/* The lowest bit of the first byte marks group addresses, broadcast included: 01:00:5E:00:00:01 is
   refused, while 02:00:00:00:00:01 passes. */
static int IsGroupOrZero(const unsigned char* mac)
{
    static const unsigned char zero[6] = {0, 0, 0, 0, 0, 0};
    return (mac[0] & 1) != 0 || memcmp(mac, zero, 6) == 0;
}

/* Hands the caller the size to retry with; the output buffer is left untouched. */
static NTSTATUS TooShort(unsigned int needed, ULONG_PTR* information)
{
    *information = needed;
    return STATUS_BUFFER_OVERFLOW;
}

/* ---- hardware registers ---------------------------------------------- */

static NTSTATUS QueryRegister(TableState* t, unsigned char* out, unsigned int outLength, ULONG_PTR* information)
{
    unsigned int type, offset, i;
    if (outLength < REGISTER_BYTES)
        return TooShort(REGISTER_BYTES, information);
    /* The buffer carries both the question and the answer, so Type and Offset are read from it
       first and it must not be cleared beforehand. */
    memcpy(&type, out, 4);
    memcpy(&offset, out + 4, 4);
    for (i = 0; i < t->RegisterCount; ++i) {
        if (t->Registers[i].Type == type && t->Registers[i].Offset == offset) {
            memcpy(out + 8, &t->Registers[i].Value, 4);
            *information = REGISTER_BYTES;
            return STATUS_SUCCESS;
        }
    }
    /* Presets are searched before this check, so a preset register of any type answers; only
       unmatched ones depend on the type. */
    if (type != NIVEXSIM_EEPROM)
        return STATUS_NOT_SUPPORTED;
    i = UNPROGRAMMED_EEPROM;
    memcpy(out + 8, &i, 4);
    *information = REGISTER_BYTES;
    return STATUS_SUCCESS;
}

/* ---- direct links ----------------------------------------------------- */

static NTSTATUS QueryLinks(TableState* t, int connected, unsigned char* out, unsigned int outLength,
                           ULONG_PTR* information)
{
    unsigned int i;
    if (outLength < DLS_TABLE_BYTES)
        return TooShort(DLS_TABLE_BYTES, information);
    /* Clearing first leaves free slots and the two unused bytes of each entry as zero. */
    memset(out, 0, DLS_TABLE_BYTES);
    for (i = 0; i < DLS_ENTRIES; ++i) {
        unsigned char* e = out + i * DLS_ENTRY_BYTES;
        if (!t->Links[i].Used)
            continue;
        memcpy(e, &t->Links[i].Timeout, 2);
        memcpy(e + 4, t->Links[i].Peer, 6);
        e[10] = (unsigned char)(connected ? DLS_ESTABLISHED : DLS_WAITING);
        e[11] = 1;
    }
    *information = DLS_TABLE_BYTES;
    return STATUS_SUCCESS;
}

/* Works without a connection. A null own address only skips the comparison with the adapter
   itself. */
static NTSTATUS SetLink(TableState* t, const unsigned char* own, const unsigned char* in, unsigned int length)
{
    unsigned int i, free = DLS_ENTRIES;
    unsigned short timeout;
    const unsigned char* peer = in + 4;
    /* The length test has to stay first, since the later tests read up to byte 11 of the entry. */
    if (length < DLS_ENTRY_BYTES || in[11] > 1 || IsGroupOrZero(peer) || (own && memcmp(peer, own, 6) == 0))
        return STATUS_INVALID_PARAMETER;
    memcpy(&timeout, in, 2);
    /* Afterwards i is the peer's slot, or DLS_ENTRIES if it has none, and free is the first empty
       slot passed. With slots A, empty, B, empty and a new peer C, i is 4 and free is 1. */
    for (i = 0; i < DLS_ENTRIES; ++i) {
        if (t->Links[i].Used && memcmp(t->Links[i].Peer, peer, 6) == 0)
            break;
        if (!t->Links[i].Used && free == DLS_ENTRIES)
            free = i;
    }
    /* Tearing down a link that does not exist succeeds too. */
    if (in[11] == 0) {
        if (i < DLS_ENTRIES)
            memset(&t->Links[i], 0, sizeof t->Links[i]);
        return STATUS_SUCCESS;
    }
    if (i == DLS_ENTRIES) {
        if (free == DLS_ENTRIES)
            return STATUS_INSUFFICIENT_RESOURCES;
        i = free;
    }
    t->Links[i].Used = 1;
    memcpy(t->Links[i].Peer, peer, 6);
    t->Links[i].Timeout = timeout;
    return STATUS_SUCCESS;
}

/* ---- Block Ack agreements --------------------------------------------- */

static NTSTATUS QueryAgreements(TableState* t, unsigned char* out, unsigned int outLength, ULONG_PTR* information)
{
    unsigned int side, i;
    if (outLength < BA_TABLE_BYTES)
        return TooShort(BA_TABLE_BYTES, information);
    memset(out, 0, BA_TABLE_BYTES);
    for (side = 0; side < 2; ++side) {
        unsigned char count = 0;
        for (i = 0; i < BA_SIDE_ENTRIES; ++i) {
            const BaPeer* p = &t->Agreements[side][i];
            /* Recipient entries follow all the originator ones: side 1, slot 2 lands at (32 + 2) *
               48 = byte 1632. */
            unsigned char* e = out + (side * BA_SIDE_ENTRIES + i) * BA_ENTRY_BYTES;
            /* Slots are not compacted, so the count is the number of used entries, not the index
               of the last one: slots 0 and 2 in use give a count of 2. */
            if (!p->TidBitmap)
                continue;
            memcpy(e, p->Peer, 6);
            e[6] = p->TidBitmap;
            memcpy(e + 7, p->WindowSize, BA_TIDS);
            ++count;
        }
        out[BA_COUNTS_OFFSET + side] = count;
    }
    *information = BA_TABLE_BYTES;
    return STATUS_SUCCESS;
}

/* The joined address is the access point's, or null while disconnected. It matters only for
   adding; an agreement can be ended without a connection. */
static NTSTATUS AddOrEndAgreement(TableState* t, const unsigned char* joined, const unsigned char* in,
                                  unsigned int length)
{
    unsigned int side, tid, window, i, free = BA_SIDE_ENTRIES;
    const unsigned char* peer = in + 1;
    BaPeer* p;
    if (length < ADD_BA_BYTES || in[0] > 1 || in[7] >= BA_TIDS || in[12] > 1 || IsGroupOrZero(peer))
        return STATUS_INVALID_PARAMETER;
    side = in[0];
    tid = in[7];
    window = in[8];
    /* Only slots with a nonzero bitmap are compared, because a slot freed TID by TID still holds
       its old peer address. */
    for (i = 0; i < BA_SIDE_ENTRIES; ++i) {
        if (t->Agreements[side][i].TidBitmap && memcmp(t->Agreements[side][i].Peer, peer, 6) == 0)
            break;
        if (!t->Agreements[side][i].TidBitmap && free == BA_SIDE_ENTRIES)
            free = i;
    }
    if (window == 0) {
        if (i == BA_SIDE_ENTRIES)
            return STATUS_SUCCESS;
        p = &t->Agreements[side][i];
        if (in[12])
            memset(p, 0, sizeof *p);
        else {
            /* Ending TID 2 turns a bitmap of 0x05 into 0x01. When the last bit goes, the slot
               becomes free by itself. */
            p->TidBitmap &= (unsigned char)~(1u << tid);
            p->WindowSize[tid] = 0;
        }
        return STATUS_SUCCESS;
    }
    if (!joined || memcmp(joined, peer, 6) != 0)
        return STATUS_UNSUCCESSFUL;
    if (i == BA_SIDE_ENTRIES) {
        if (free == BA_SIDE_ENTRIES)
            return STATUS_INSUFFICIENT_RESOURCES;
        i = free;
        /* Removes what an earlier peer left in the slot before the new one takes it. */
        memset(&t->Agreements[side][i], 0, sizeof t->Agreements[side][i]);
        memcpy(t->Agreements[side][i].Peer, peer, 6);
    }
    p = &t->Agreements[side][i];
    /* Renewing a TID leaves its bit set and just replaces the window. The peer's other TIDs keep
       theirs. */
    p->TidBitmap |= (unsigned char)(1u << tid);
    p->WindowSize[tid] = (unsigned char)window;
    return STATUS_SUCCESS;
}

/* ---- entry points ----------------------------------------------------- */

void SimTablesForget(unsigned int adapter)
{
    if (adapter < NIVEXSIM_MAX_ADAPTERS)
        memset(&g_Tables[adapter], 0, sizeof g_Tables[adapter]);
}

/* Preset registers survive, as they do not depend on the link. The queries drop nothing
   themselves, so without this call old links would merely show as waiting. */
void SimTablesLinkDown(unsigned int adapter)
{
    if (adapter >= NIVEXSIM_MAX_ADAPTERS)
        return;
    memset(g_Tables[adapter].Links, 0, sizeof g_Tables[adapter].Links);
    memset(g_Tables[adapter].Agreements, 0, sizeof g_Tables[adapter].Agreements);
}

/* Returns 1 when the request was settled here, with status and information filled in, and 0 when
   the caller must answer it. For a set, out holds the incoming data and outLength its length. */
int SimTablesRequest(unsigned int adapter, unsigned int key, int isSet, unsigned char* out, unsigned int outLength,
                     const unsigned char* own, const unsigned char* joined, int hasPreset, NTSTATUS* status,
                     ULONG_PTR* information)
{
    TableState* t;
    if (adapter >= NIVEXSIM_MAX_ADAPTERS)
        return 0;
    t = &g_Tables[adapter];
    *status = STATUS_SUCCESS;
    *information = 0;
    if (isSet) {
        switch (key) {
        case DLS_PARAM_SET_XP:
        case DLS_PARAM_SET_VISTA:
            *status = SetLink(t, own, out, outLength);
            return 1;
        case ADD_BA_XP:
        case ADD_BA_VISTA:
            *status = AddOrEndAgreement(t, joined, out, outLength);
            return 1;
        case NIVEXSIM_OID_BA_CAP_XP:
        case NIVEXSIM_OID_BA_CAP_VISTA:
            /* Kept by the value store, when whole. */
            if (outLength == BA_CAP_BYTES)
                return 0;
            *status = STATUS_INVALID_PARAMETER;
            return 1;
        default:
            return 0;
        }
    }
    switch (key) {
    case NIVEXSIM_OID_HW_REGISTER_XP:
    case NIVEXSIM_OID_HW_REGISTER_VISTA:
        /* A value preset under the identifier takes precedence over the register table, so the
           request goes back to the caller. */
        if (hasPreset)
            return 0;
        *status = QueryRegister(t, out, outLength, information);
        return 1;
    case NIVEXSIM_OID_DLS_PARAM_XP:
    case NIVEXSIM_OID_DLS_PARAM_VISTA:
        *status = QueryLinks(t, joined != NULL, out, outLength, information);
        return 1;
    case NIVEXSIM_OID_BA_TABLE_XP:
    case NIVEXSIM_OID_BA_TABLE_VISTA:
        *status = QueryAgreements(t, out, outLength, information);
        return 1;
    /* Block Ack capability queries end here as well, since that record is not held in these
       tables. */
    default:
        return 0;
    }
}

/* Returns 0 for any other control code, leaving status untouched; 1 means the code was handled,
   even if it failed. */
int SimTablesControl(unsigned int adapter, int adapterValid, unsigned int code, const unsigned char* in,
                     unsigned int inLength, NTSTATUS* status)
{
    const NivexSimRegister* r = (const NivexSimRegister*)in;
    TableState* t;
    unsigned int i;
    if (code != NIVEXSIM_IOCTL_SET_REGISTER)
        return 0;
    if (!adapterValid || adapter >= NIVEXSIM_MAX_ADAPTERS || inLength < sizeof *r) {
        *status = STATUS_INVALID_PARAMETER;
        return 1;
    }
    t = &g_Tables[adapter];
    *status = STATUS_SUCCESS;
    for (i = 0; i < t->RegisterCount; ++i)
        if (t->Registers[i].Type == r->Type && t->Registers[i].Offset == r->Offset)
            break;
    /* No match leaves i at the old count, which is the next free slot: with 15 registers stored, i
       is 15 and the count becomes 16. A full table still accepts new values for registers it
       already holds. */
    if (i == t->RegisterCount) {
        if (t->RegisterCount >= NIVEXSIM_MAX_REGISTERS) {
            *status = STATUS_INSUFFICIENT_RESOURCES;
            return 1;
        }
        ++t->RegisterCount;
    }
    t->Registers[i].Type = r->Type;
    t->Registers[i].Offset = r->Offset;
    t->Registers[i].Value = r->Value;
    return 1;
}
