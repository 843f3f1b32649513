/* The simulated miniport: one device per simulated adapter, linked as
 * \DosDevices\{NetCfgInstanceId}, answering IOCTL_NDIS_QUERY_GLOBAL_STATS the
 * way the maker's driver does, and a control device through which tests build
 * the world and read what the adapters were asked. */
#include <ntddk.h>

#include "SimProtocol.h"
#include "SimTables.h"
#include "SimWps.h"

/* Blocks are freed with ExFreePoolWithTag, which needs the tag they were allocated with, so an
   allocation here that is released by another function has to use this tag too. */
#define SIM_TAG 0x6D695356 /* 'VSim' */
#define SET_FLAG 0x00800000u

/* NDIS_802_11_CONFIGURATION: Length, BeaconPeriod, ATIMWindow, DSConfig,
 * then NDIS_802_11_CONFIGURATION_FH (Length, HopPattern, HopSet, DwellTime). */
#define CONFIGURATION_BYTES 32u
/* The length of the nested record, which goes into its own first word: four words of the outer
   record and these four make the 32 bytes above. */
#define FH_CONFIGURATION_BYTES 16u
#define DEFAULT_BEACON_PERIOD 100u /* Kusec */
/* NDIS_WLAN_BSSID_EX: the BSSID, and its configuration's DSConfig. */
#define BSS_MAC_OFFSET 4u
/* Counted from the start of one entry, not of the list. The field is four bytes wide, so an entry
   must be at least 76 bytes long to hold it. */
#define BSS_DSCONFIG_OFFSET 72u

/* One stored answer. A slot is in use while Data is not NULL, so even an empty value needs a
   block; Key is left behind when a slot is released and means nothing then. */
typedef struct StoredValue {
    unsigned int Key;
    unsigned int Length;
    unsigned char* Data;
} StoredValue;

/* Everything known about one simulated adapter. All zero means a free slot, except that a live
   adapter needs TxKeyIndex 4 for "none", which has to be set after clearing. */
typedef struct SimAdapter {
    /* Cleared under the lock before a reset tears the adapter down, so that a request arriving
       meanwhile is refused instead of working on freed values. */
    int Used;
    /* Whether the symbolic link exists now. A presence request can take the link away and bring it
       back while the device and all its state stay. */
    int Linked;
    PDEVICE_OBJECT Device;
    /* Kept after the link is deleted: it is needed to create the link again, and AdapterByGuid
       compares against it. */
    WCHAR LinkName[80];
    WCHAR DeviceName[64];
    StoredValue Values[NIVEXSIM_MAX_VALUES];
    /* Identifiers exactly as callers send them, with the set bit and top byte in place, so the
       query and the set of one value are made to fail separately. */
    unsigned int Fails[NIVEXSIM_MAX_FAILS];
    unsigned int FailCount;
    /* In the order they were added, which matters: a join takes the first match that accepts the
       settings. */
    NivexSimNetworkEx Networks[NIVEXSIM_MAX_NETWORKS];
    unsigned int NetworkCount;
    /* Keys received through OID_802_11_ADD_KEY since the last reload. */
    unsigned char WepKeys[4][32];
    unsigned int WepKeyLengths[4];
    unsigned int TxKeyIndex; /* 0..3, or 4: none */
    unsigned char Pmk[32];
    int HasPmk;
    /* The port a supplicant opened, for one SSID; the network (index + 1)
     * the adapter is associated with while it waits for the port, and the
     * one it is connected to (0: none). */
    int PortOpen;
    unsigned char PortSsid[32];
    unsigned int PortSsidLength;
    unsigned int WaitingNetwork;
    unsigned int ConnectedNetwork;
    /* The link answers while connected, when the test gave them. */
    NivexSimLink Link;
    /* HasLink says that a test supplied Link; LinkStored says that its answers are among Values at
       the moment. Disconnecting clears the second and keeps the first, so the next connection can
       use Link again. */
    int HasLink;
    int LinkStored;
    /* Bytes a second the link's counters rise by, and when it came up. */
    unsigned int TxPerSecond;
    unsigned int RxPerSecond;
    /* The byte counters are worked out afresh from this moment at each request, not added to step
       by step. */
    ULONGLONG LinkUpTime; /* 100 ns units */
    /* Frames a second the statistics rise by while connected: counted from
     * FramesFrom, of which FramesTx and FramesRx were added already. */
    unsigned int TxFramesPerSecond;
    unsigned int RxFramesPerSecond;
    int CountingFrames;
    ULONGLONG FramesFrom; /* 100 ns units */
    ULONGLONG FramesTx;
    ULONGLONG FramesRx;
    /* The adapter's own pool copy. It is also where joining looks up a channel, even before a scan
       has made the list readable. */
    unsigned char* ScanList;
    unsigned int ScanLength;
    unsigned int ScanDelayMs;
    /* Set by a scan request and cleared once ScanTime plus the delay has passed; there is no
       timer, the next request notices. */
    int ScanPending;
    ULONGLONG ScanTime; /* 100 ns units */
    /* The radio: what OID_802_11_CONFIGURATION answers. */
    unsigned int ChannelKHz;
    unsigned int BeaconPeriod;
    unsigned int AtimWindow;
} SimAdapter;

/* Leads from a device object back to its slot in g_Adapters. */
typedef struct AdapterExtension {
    unsigned int Index;
} AdapterExtension;

static SimAdapter g_Adapters[NIVEXSIM_MAX_ADAPTERS];
/* A ring: entry number n, counted from the last clear, sits at n modulo NIVEXSIM_LOG_ENTRIES, and
   new entries overwrite the oldest. */
static NivexSimLogEntry g_Log[NIVEXSIM_LOG_ENTRIES];
/* Counts what was logged since the last clear, including entries already overwritten, so it can
   exceed the size of the ring. */
static unsigned int g_LogTotal;
/* Numbers the device names. A reset leaves it running, because a deleted device that still has an
   open handle keeps its object for a while and its name must not be asked for again. */
static unsigned int g_Generation;
/* Guards the adapters' state and the log while requests are served. Code holding it runs at
   DISPATCH_LEVEL, which is why the stored copies come from nonpaged pool. */
static KSPIN_LOCK g_Lock;
/* DispatchControl compares against this to tell a control request from one sent to an adapter. */
static PDEVICE_OBJECT g_Control;
static PDRIVER_OBJECT g_Driver;

/* ---- small helpers ---------------------------------------------------- */

static ULONGLONG Now(void)
{
    /* Interrupt time runs in 100 ns units from system start and does not jump when the clock is
       set, so differences are true elapsed time; 10000 units are one millisecond. */
    return KeQueryInterruptTime();
}

/* Appends after the text already in out, which must therefore be zeroed or terminated beforehand.
   Text that does not fit is cut off, and size counts characters, not bytes. */
static void AppendText(WCHAR* out, unsigned int size, const char* text)
{
    unsigned int n = 0;
    while (n < size && out[n])
        ++n;
    /* One place is held back for the terminator. The cast through unsigned char keeps characters
       above 127 from being sign-extended into other wide characters. */
    while (*text && n + 1 < size)
        out[n++] = (WCHAR)(unsigned char)*text++;
    if (n < size)
        out[n] = 0;
}

static void AppendNumber(WCHAR* out, unsigned int size, unsigned int value)
{
    char digits[12];
    int n = 0;
    char text[12];
    int i = 0;
    /* The digits come out lowest first and are then copied in reverse: 120 gives '0', '2', '1' and
       then "120". Testing at the end of the loop lets 0 produce one digit. */
    do {
        digits[n++] = (char)('0' + value % 10);
        value /= 10;
    } while (value && n < 11);
    while (n)
        text[i++] = digits[--n];
    text[i] = 0;
    AppendText(out, size, text);
}

/* The key a value is stored under: the query number. A set number loses bit
 * 23; a published identifier sent with the top byte 0xFF finds its
 * published number. */
static unsigned int ValueKey(unsigned int oid)
{
    /* For example, the set number 0x0D810102 becomes 0x0D010102, so a set and the matching query
       meet in the same stored value. */
    unsigned int key = oid & ~SET_FLAG;
    /* For example, 0xFF810102 has become 0xFF010102 by now; its second byte is 0x01, so it maps to
       0x0D010102. With a second byte above 0x02 the number stays as it is, since that is no
       published identifier sent in disguise. */
    if ((key & 0xFF000000u) == 0xFF000000u && ((key >> 16) & 0xFF) <= 0x02)
        key = 0x0D000000u | (key & 0x00FFFFFFu);
    return key;
}

/* The slot returned belongs to the table, and its Data is freed as soon as the key is stored again
   or removed, so callers look the value up afresh and use it under the lock. */
static StoredValue* FindValue(SimAdapter* a, unsigned int key)
{
    unsigned int i;
    for (i = 0; i < NIVEXSIM_MAX_VALUES; ++i)
        if (a->Values[i].Data && a->Values[i].Key == key)
            return &a->Values[i];
    return NULL;
}

/* Removing a key that is not stored does nothing, so callers need not check first. */
static void RemoveValue(SimAdapter* a, unsigned int key)
{
    StoredValue* v = FindValue(a, key);
    if (v) {
        ExFreePoolWithTag(v->Data, SIM_TAG);
        v->Data = NULL;
        v->Length = 0;
    }
}

/* Stores a copy; a zero-length value is kept as present and empty. */
static int StoreValue(SimAdapter* a, unsigned int key, const void* data, unsigned int length)
{
    unsigned int i;
    unsigned char* copy;
    if (length > NIVEXSIM_MAX_VALUE)
        return 0;
    /* At least one byte is allocated, because a NULL Data would mark the slot as free and an empty
       value would look like a missing one. */
    copy = (unsigned char*)ExAllocatePoolWithTag(NonPagedPool, length ? length : 1, SIM_TAG);
    if (!copy)
        return 0;
    if (length)
        memcpy(copy, data, length);
    /* The old value goes only after the copy is made: a failed allocation leaves it in place, and
       data may even point into it. Removing it also frees its slot, so replacing a value works in
       a full table and just a new key can fail there. */
    RemoveValue(a, key);
    for (i = 0; i < NIVEXSIM_MAX_VALUES; ++i) {
        if (!a->Values[i].Data) {
            a->Values[i].Key = key;
            a->Values[i].Length = length;
            a->Values[i].Data = copy;
            return 1;
        }
    }
    ExFreePoolWithTag(copy, SIM_TAG);
    return 0;
}

/* Replaces whatever was stored under the key, of any length, with these four bytes. */
static void StoreWord(SimAdapter* a, unsigned int key, unsigned int word)
{
    StoreValue(a, key, &word, sizeof word);
}

static void Log(unsigned int adapter, unsigned int oid, unsigned int length, const void* data, unsigned int dataLength,
                unsigned int succeeded)
{
    /* The total is also the next entry's number, so it picks the slot first and is raised at the
       end. The caller holds the lock, which keeps two entries from taking the same slot. */
    NivexSimLogEntry* e = &g_Log[g_LogTotal % NIVEXSIM_LOG_ENTRIES];
    /* The slot may hold an overwritten entry; without clearing, its longer data would show behind
       shorter new data. */
    memset(e, 0, sizeof *e);
    e->Adapter = adapter;
    e->Oid = oid;
    e->IsSet = (oid & SET_FLAG) ? 1 : 0;
    e->Length = length;
    e->Succeeded = succeeded;
    /* Only the beginning of longer data is kept; Length still tells how long the request's buffer
       was. */
    if (data && dataLength)
        memcpy(e->Data, data, dataLength < NIVEXSIM_LOG_BYTES ? dataLength : NIVEXSIM_LOG_BYTES);
    ++g_LogTotal;
}

/* Must run without the spin lock, since deleting devices and links needs PASSIVE_LEVEL. A slot
   without a device is left alone, so it can be called for the whole table. */
static void FreeAdapter(SimAdapter* a)
{
    unsigned int i;
    UNICODE_STRING link;
    if (!a->Device)
        return;
    /* The link goes before the device, so the name does not lead to a deleted device, and before
       the memset, which wipes LinkName. */
    if (a->Linked) {
        RtlInitUnicodeString(&link, a->LinkName);
        IoDeleteSymbolicLink(&link);
    }
    if (a->Device)
        IoDeleteDevice(a->Device);
    for (i = 0; i < NIVEXSIM_MAX_VALUES; ++i)
        if (a->Values[i].Data)
            ExFreePoolWithTag(a->Values[i].Data, SIM_TAG);
    if (a->ScanList)
        ExFreePoolWithTag(a->ScanList, SIM_TAG);
    /* Makes the slot entirely free again: Used, Device and the pointers just released all become
       zero. */
    memset(a, 0, sizeof *a);
}

/* Finishes a request. The IRP may be gone once IoCompleteRequest is called, so the status returned
   is the argument and not read back from it. Callers release the spin lock first. */
static NTSTATUS Complete(PIRP irp, NTSTATUS status, ULONG_PTR information)
{
    irp->IoStatus.Status = status;
    irp->IoStatus.Information = information;
    IoCompleteRequest(irp, IO_NO_INCREMENT);
    return status;
}

/* ---- the adapter's behaviour ------------------------------------------ */

static void ForgetKeys(SimAdapter* a)
{
    memset(a->WepKeys, 0, sizeof a->WepKeys);
    memset(a->WepKeyLengths, 0, sizeof a->WepKeyLengths);
    memset(a->Pmk, 0, sizeof a->Pmk);
    a->HasPmk = 0;
    /* Zero would name the first WEP key as the transmit key, so "none" has to be set explicitly. */
    a->TxKeyIndex = 4;
}

/* An NDIS_802_11_KEY: u32 Length, u32 KeyIndex (bit 31 transmit key), u32
 * KeyLength, BSSID, KeyRSC at 24, KeyMaterial at 32. A 32-byte transmit key
 * is the pairwise master key; shorter ones are WEP keys of their index. */
static void OnAddKey(SimAdapter* a, const unsigned char* data, unsigned int length)
{
    unsigned int keyIndex, keyLength, index;
    if (length < 32)
        return;
    keyIndex = *(const unsigned int*)(data + 4);
    keyLength = *(const unsigned int*)(data + 8);
    /* The limit of 32 is tested first, so the sum cannot wrap around and the copies below stay
       inside both the request and the key arrays. */
    if (keyLength > 32 || 32 + keyLength > length)
        return;
    index = keyIndex & 0xFFu;
    /* All three conditions are needed for the master key. A 32-byte key with index 1, or without
       the transmit bit, falls through and is kept as the key of its index. */
    if (keyLength == 32 && (keyIndex & 0x80000000u) && index == 0) {
        memcpy(a->Pmk, data + 32, 32);
        a->HasPmk = 1;
        return;
    }
    if (index > 3)
        return;
    /* Clears the whole slot, so that a 5-byte key replacing a 13-byte one leaves no old bytes
       behind it. */
    memset(a->WepKeys[index], 0, sizeof a->WepKeys[index]);
    memcpy(a->WepKeys[index], data + 32, keyLength);
    a->WepKeyLengths[index] = keyLength;
    /* A key without bit 31 is stored but leaves the present choice of transmit key as it was. */
    if (keyIndex & 0x80000000u)
        a->TxKeyIndex = index;
}

static void OnRemoveWep(SimAdapter* a, const unsigned char* data, unsigned int length)
{
    unsigned int index;
    if (length < 4)
        return;
    index = *(const unsigned int*)data;
    if (index > 3)
        return;
    memset(a->WepKeys[index], 0, sizeof a->WepKeys[index]);
    a->WepKeyLengths[index] = 0;
    /* Taking away the transmit key leaves none selected, so WEP networks refuse the adapter until
       a key is added with the transmit bit again. */
    if (a->TxKeyIndex == index)
        a->TxKeyIndex = 4;
}

/* Compares what the adapter was given with what the network expects; a key kind not listed here
   never matches. */
static int KeyMatches(SimAdapter* a, const NivexSimNetworkEx* net)
{
    switch (net->KeyKind) {
    case NIVEXSIM_KEY_NONE:
        return 1;
    case NIVEXSIM_KEY_PMK:
        return a->HasPmk && memcmp(a->Pmk, net->Key, 32) == 0;
    case NIVEXSIM_KEY_WEP:
        /* The network's index is checked before it is used on the arrays. The right key in the
           right slot is not enough: that slot must also be the transmit key, and the lengths must
           agree. */
        return net->KeyIndex < 4 && a->TxKeyIndex == net->KeyIndex &&
               a->WepKeyLengths[net->KeyIndex] == net->KeyLength && net->KeyLength <= 32 &&
               memcmp(a->WepKeys[net->KeyIndex], net->Key, net->KeyLength) == 0;
    case NIVEXSIM_KEY_PORT:
        /* The port counts for the SSID it was opened for, so an open port of another network does
           not let the adapter in. */
        return a->PortOpen && a->PortSsidLength == net->Network.SsidLength &&
               memcmp(a->PortSsid, net->Network.Ssid, a->PortSsidLength) == 0;
    default:
        return 0;
    }
}

/* Whether a preset network takes the adapter's current settings: its
 * authentication mode, encryption and key. */
static int NetworkAccepts(SimAdapter* a, const NivexSimNetworkEx* ex)
{
    const NivexSimNetwork* net = &ex->Network;
    StoredValue* v;
    if (!KeyMatches(a, ex))
        return 0;
    if (net->AuthMode != NIVEXSIM_ANY) {
        /* A setting that was never stored counts as a mismatch; a network that does not care uses
           NIVEXSIM_ANY. */
        v = FindValue(a, NIVEXSIM_OID_AUTHENTICATION_MODE);
        if (!v || v->Length < 4 || *(unsigned int*)v->Data != net->AuthMode)
            return 0;
    }
    if (net->Encryption != NIVEXSIM_ANY) {
        v = FindValue(a, NIVEXSIM_OID_ENCRYPTION_STATUS);
        if (!v || v->Length < 4 || *(unsigned int*)v->Data != net->Encryption)
            return 0;
    }
    return 1;
}

/* Publishes the test's link answers under both the XP and the Vista numbers, so either kind of
   client finds them. Without link data it stores nothing, and queries for these values find what a
   test preset, if anything. */
static void StoreLink(SimAdapter* a)
{
    unsigned int length = a->Link.StatusLength == 16 ? 16 : 20;
    if (!a->HasLink)
        return;
    StoreValue(a, NIVEXSIM_OID_LINK_STATUS_XP, a->Link.Status, length);
    StoreValue(a, NIVEXSIM_OID_LINK_STATUS_VISTA, a->Link.Status, length);
    StoreWord(a, NIVEXSIM_OID_LAST_TX_RATE_XP, a->Link.LastTxRate);
    StoreWord(a, NIVEXSIM_OID_LAST_TX_RATE_VISTA, a->Link.LastTxRate);
    StoreWord(a, NIVEXSIM_OID_LAST_RX_RATE_XP, a->Link.LastRxRate);
    StoreWord(a, NIVEXSIM_OID_LAST_RX_RATE_VISTA, a->Link.LastRxRate);
    StoreWord(a, NIVEXSIM_OID_RSSI, (unsigned int)a->Link.Rssi);
    a->LinkStored = 1;
    /* The byte counters in Status are the starting point from this moment, so storing the link
       again restarts the rise from the values given. */
    a->LinkUpTime = Now();
}

/* The link record's byte counters: what the test gave, plus the traffic
 * since the link came up. */
static void UpdateTraffic(SimAdapter* a)
{
    static const unsigned int oids[2] = {NIVEXSIM_OID_LINK_STATUS_XP, NIVEXSIM_OID_LINK_STATUS_VISTA};
    ULONGLONG ms;
    unsigned int counters[2], i;
    if (!a->LinkStored || (!a->TxPerSecond && !a->RxPerSecond))
        return;
    /* With Status[2] at 500, a rate of 2000 and 15000000 units gone, ms is 1500 and the counter
       shows 500 + 3000 = 3500. Working from the start each time keeps rounding from piling up; ms
       is 64 bits wide, so the product is too, and only the stored counter wraps at 32 bits. */
    ms = (Now() - a->LinkUpTime) / 10000u;
    counters[0] = a->Link.Status[2] + (unsigned int)(a->TxPerSecond * ms / 1000u);
    counters[1] = a->Link.Status[3] + (unsigned int)(a->RxPerSecond * ms / 1000u);
    for (i = 0; i < 2; ++i) {
        StoredValue* v = FindValue(a, oids[i]);
        /* The two counters are the third and fourth words, bytes 8 to 15, so a record of 16 bytes
           is long enough and a shorter preset one is left alone. */
        if (v && v->Length >= 16)
            memcpy(v->Data + 8, counters, sizeof counters);
    }
}

/* ---- the statistics counters ------------------------------------------ */

/* NDIS_802_11_STATISTICS: a 32-bit length, then 64-bit counters from byte 8;
 * frames sent first, frames received tenth. From Vista on the driver's
 * record also counts the frames received at byte 176. */
#define STAT_TX_FRAMES 8u
/* The tenth counter: 8 + 9 * 8 = 80. */
#define STAT_RX_FRAMES 80u
#define STAT_RX_OK_VISTA 176u
/* Where the counters begin; a reset clears from here on and so keeps the length in front. */
#define STAT_COUNTERS 8u

/* Adds to the 64-bit counter at offset of a stored record that holds it. */
static void AddToCounter(SimAdapter* a, unsigned int key, unsigned int offset, ULONGLONG amount)
{
    StoredValue* v = FindValue(a, key);
    ULONGLONG counter;
    /* A missing or shorter record is skipped, so a test may preset just one of the two records, or
       one that ends before the counter. */
    if (!v || v->Length < offset + 8u)
        return;
    memcpy(&counter, v->Data + offset, 8);
    counter += amount;
    memcpy(v->Data + offset, &counter, 8);
}

/* The 32-bit counterpart of AddToCounter, for values that are a single word; it wraps around at 32
   bits. */
static void AddToWord(SimAdapter* a, unsigned int key, unsigned int amount)
{
    StoredValue* v = FindValue(a, key);
    unsigned int word;
    if (!v || v->Length < 4u)
        return;
    memcpy(&word, v->Data, 4);
    word += amount;
    memcpy(v->Data, &word, 4);
}

/* The frames sent and received since the last update go into the counters. */
static void CountFrames(SimAdapter* a)
{
    ULONGLONG ms, tx, rx;
    if (!a->CountingFrames)
        return;
    ms = (Now() - a->FramesFrom) / 10000u;
    /* The total since FramesFrom is worked out and only the part not yet added goes in, so
       fractions are not lost. At 3 frames a second and a request every 200 ms, each step alone
       would round to 0, but the totals run 0, 1, 1, 2, 3. */
    tx = (ULONGLONG)a->TxFramesPerSecond * ms / 1000u;
    rx = (ULONGLONG)a->RxFramesPerSecond * ms / 1000u;
    /* The differences are added to the stored records, so a value the test preset is the base they
       grow from. All records must be served before FramesTx and FramesRx move on below. */
    AddToCounter(a, NIVEXSIM_OID_STATISTICS_XP, STAT_TX_FRAMES, tx - a->FramesTx);
    AddToCounter(a, NIVEXSIM_OID_STATISTICS_VISTA, STAT_TX_FRAMES, tx - a->FramesTx);
    AddToCounter(a, NIVEXSIM_OID_STATISTICS_XP, STAT_RX_FRAMES, rx - a->FramesRx);
    AddToCounter(a, NIVEXSIM_OID_STATISTICS_VISTA, STAT_RX_FRAMES, rx - a->FramesRx);
    AddToCounter(a, NIVEXSIM_OID_STATISTICS_VISTA, STAT_RX_OK_VISTA, rx - a->FramesRx);
    AddToWord(a, NIVEXSIM_OID_GEN_RCV_OK, (unsigned int)(rx - a->FramesRx));
    a->FramesTx = tx;
    a->FramesRx = rx;
}

/* Frames are counted from now on (the link came up, or the counters were
 * cleared). */
static void CountFramesFromNow(SimAdapter* a)
{
    /* Starts a fresh period with nothing added yet. Frames of the old period not yet in the
       records are dropped, so a caller that wants them runs CountFrames first. */
    a->CountingFrames = 1;
    a->FramesFrom = Now();
    a->FramesTx = 0;
    a->FramesRx = 0;
}

static void StopCountingFrames(SimAdapter* a)
{
    /* Must come before the flag is cleared, since CountFrames does nothing without it and the last
       frames would be missing. */
    CountFrames(a);
    a->CountingFrames = 0;
}

static void ZeroWord(SimAdapter* a, unsigned int key)
{
    /* Does not create the value: a counter the adapter does not have stays unsupported after a
       reset. */
    StoredValue* v = FindValue(a, key);
    if (v && v->Length >= 4u)
        memset(v->Data, 0, 4);
}

/* The reset identifier: every counter goes back to zero. */
static void ResetCounters(SimAdapter* a)
{
    static const unsigned int records[2] = {NIVEXSIM_OID_STATISTICS_XP, NIVEXSIM_OID_STATISTICS_VISTA};
    static const unsigned int links[2] = {NIVEXSIM_OID_LINK_STATUS_XP, NIVEXSIM_OID_LINK_STATUS_VISTA};
    unsigned int i;
    for (i = 0; i < 2; ++i) {
        StoredValue* v = FindValue(a, records[i]);
        /* Just the counters are cleared; the first eight bytes with the record's length stay
           valid. */
        if (v && v->Length > STAT_COUNTERS)
            memset(v->Data + STAT_COUNTERS, 0, v->Length - STAT_COUNTERS);
        v = FindValue(a, links[i]);
        if (v && v->Length >= 16u)
            memset(v->Data + 8, 0, 8);
    }
    ZeroWord(a, NIVEXSIM_OID_GEN_RCV_OK);
    ZeroWord(a, NIVEXSIM_OID_GEN_RCV_NO_BUFFER);
    /* The link's byte counters rise from zero again. */
    a->Link.Status[2] = 0;
    /* The stored records were cleared above, but UpdateTraffic rebuilds them from Link.Status and
       LinkUpTime, so without changing those the old counts would return with the next request. */
    a->Link.Status[3] = 0;
    a->LinkUpTime = Now();
    /* Restarting the period keeps frames from before the reset out of the cleared counters. */
    if (a->CountingFrames)
        CountFramesFromNow(a);
}

/* Takes down any link and any wait for a port; it does no harm when there is none, so each join
   begins with it. The stored SSID stays, because OnSsidSet gets here after the new SSID was
   stored. */
static void Disconnect(SimAdapter* a)
{
    SimTablesLinkDown((unsigned int)(a - g_Adapters));
    /* The statistics records outlive the link, so the frames up to now are added before counting
       stops. */
    StopCountingFrames(a);
    a->WaitingNetwork = 0;
    a->ConnectedNetwork = 0;
    /* Here 1 stands for disconnected; connecting stores 0. */
    StoreWord(a, NIVEXSIM_OID_MEDIA_CONNECT_STATUS, 1);
    RemoveValue(a, NIVEXSIM_OID_BSSID);
    /* Only answers that StoreLink put there are withdrawn; values a test preset without a link
       stay readable. */
    if (a->LinkStored) {
        RemoveValue(a, NIVEXSIM_OID_LINK_STATUS_XP);
        RemoveValue(a, NIVEXSIM_OID_LINK_STATUS_VISTA);
        RemoveValue(a, NIVEXSIM_OID_LAST_TX_RATE_XP);
        RemoveValue(a, NIVEXSIM_OID_LAST_TX_RATE_VISTA);
        RemoveValue(a, NIVEXSIM_OID_LAST_RX_RATE_XP);
        RemoveValue(a, NIVEXSIM_OID_LAST_RX_RATE_VISTA);
        RemoveValue(a, NIVEXSIM_OID_RSSI);
        a->LinkStored = 0;
    }
}

/* The radio's record, CONFIGURATION_BYTES of it. */
static void WriteConfiguration(const SimAdapter* a, unsigned char* out)
{
    /* The words not set below, the nested record's hop fields and dwell time, are answered as
       zero. The caller makes sure that out has room for all 32 bytes. */
    unsigned int words[CONFIGURATION_BYTES / 4];
    memset(words, 0, sizeof words);
    words[0] = CONFIGURATION_BYTES;
    words[1] = a->BeaconPeriod;
    words[2] = a->AtimWindow;
    words[3] = a->ChannelKHz;
    words[4] = FH_CONFIGURATION_BYTES;
    memcpy(out, words, sizeof words);
}

/* A set tunes the radio; it takes a whole record with a channel only. */
static int OnConfigurationSet(SimAdapter* a, const unsigned char* data, unsigned int length)
{
    unsigned int words[4];
    if (length < CONFIGURATION_BYTES)
        return 0;
    memcpy(words, data, sizeof words);
    /* The length inside the record is checked as well as that of the buffer, and nothing is
       changed until both checks are passed, so a refused set leaves the radio as it was. */
    if (words[0] < CONFIGURATION_BYTES || words[3] == 0)
        return 0;
    a->BeaconPeriod = words[1];
    a->AtimWindow = words[2];
    a->ChannelKHz = words[3];
    return 1;
}

/* The channel (kHz) of a BSS in the scan list the test gave, 0 when it is not
 * there. The walk stops at the list's count and at its end. */
static unsigned int ScannedChannel(const SimAdapter* a, const unsigned char* bssid)
{
    unsigned int count, i, length, kHz, offset = 4;
    if (!a->ScanList || a->ScanLength < 4)
        return 0;
    memcpy(&count, a->ScanList, 4);
    /* offset starts at 4 and grows by lengths that fit in the rest, so the subtraction cannot
       wrap. In a list of 200 bytes whose first entry is 120 long, offset becomes 124 and the 76
       bytes left are just enough for another entry. */
    for (i = 0; i < count && a->ScanLength - offset >= BSS_DSCONFIG_OFFSET + 4; ++i) {
        const unsigned char* entry = a->ScanList + offset;
        memcpy(&length, entry, 4);
        /* A length too short for the channel field, zero included, would read past the entry or
           keep the walk in one place; one beyond the end would leave the list. */
        if (length < BSS_DSCONFIG_OFFSET + 4 || length > a->ScanLength - offset)
            break;
        if (memcmp(entry + BSS_MAC_OFFSET, bssid, 6) == 0) {
            memcpy(&kHz, entry + BSS_DSCONFIG_OFFSET, 4);
            return kHz;
        }
        offset += length;
    }
    return 0;
}

/* Joining a BSS tunes the radio to its channel, when the scan list has it. */
static void TuneTo(SimAdapter* a, const unsigned char* bssid)
{
    /* A result of 0 means the BSS is not in the list or gives no channel; the radio then stays
       where it was. */
    unsigned int kHz = ScannedChannel(a, bssid);
    if (kHz)
        a->ChannelKHz = kHz;
}

/* OID_802_11_SSID answers the joined network, whether its SSID or its
 * BSSID was set. */
static void StoreSsid(SimAdapter* a, unsigned int ssidLength, const unsigned char* ssid)
{
    /* A 32-bit length followed by 32 bytes of SSID. The full 36 bytes are stored whatever the
       SSID's length, with zeros after it. */
    unsigned char record[36];
    memset(record, 0, sizeof record);
    if (ssidLength > 32)
        ssidLength = 32;
    memcpy(record, &ssidLength, 4);
    memcpy(record + 4, ssid, ssidLength);
    StoreValue(a, NIVEXSIM_OID_SSID, record, sizeof record);
}

/* Joins network i of the adapter's list. Callers have checked that it accepts the settings and
   that the previous link is down. */
static void ConnectTo(SimAdapter* a, unsigned int i)
{
    TuneTo(a, a->Networks[i].Network.Bssid);
    StoreSsid(a, a->Networks[i].Network.SsidLength, a->Networks[i].Network.Ssid);
    a->WaitingNetwork = 0;
    /* Stored as index + 1, so that 0 can mean none; users subtract 1 again. */
    a->ConnectedNetwork = i + 1;
    StoreWord(a, NIVEXSIM_OID_MEDIA_CONNECT_STATUS, 0);
    /* This stored value is also what JoinedBssid hands to the adapter's tables, so it marks the
       adapter as connected for them. */
    StoreValue(a, NIVEXSIM_OID_BSSID, a->Networks[i].Network.Bssid, 6);
    StoreLink(a);
    CountFramesFromNow(a);
}

static void OnSsidSet(SimAdapter* a, const unsigned char* data, unsigned int length)
{
    unsigned int i, ssidLength;
    if (length < 4)
        return;
    ssidLength = *(const unsigned int*)data;
    /* The old link is dropped before the SSID is examined, so a set with an impossible length or
       an unknown SSID leaves the adapter disconnected. */
    Disconnect(a);
    /* Checking against 32 first keeps the addition from wrapping. */
    if (ssidLength > 32 || ssidLength + 4 > length)
        return;
    for (i = 0; i < a->NetworkCount; ++i) {
        const NivexSimNetwork* net = &a->Networks[i].Network;
        if (net->SsidLength != ssidLength || memcmp(net->Ssid, data + 4, ssidLength) != 0)
            continue;
        if (NetworkAccepts(a, &a->Networks[i])) {
            ConnectTo(a, i);
            return;
        }
        /* The first refused network with a port key is remembered, but the search goes on: a later
           network of the same SSID that accepts wins, and ConnectTo clears the wait. */
        if (a->Networks[i].KeyKind == NIVEXSIM_KEY_PORT && !a->WaitingNetwork)
            a->WaitingNetwork = i + 1;
    }
}

/* The supplicant opened or closed the port. */
static void OnPort(SimAdapter* a, const NivexSimPort* in)
{
    /* Called with SsidLength already checked to be at most 32. Opening the port completes a
       waiting join; closing it drops a connection that depends on the port. That also clears the
       wait, so opening it again joins nothing until an SSID or BSSID is set. */
    a->PortOpen = in->Open ? 1 : 0;
    a->PortSsidLength = in->SsidLength;
    memset(a->PortSsid, 0, sizeof a->PortSsid);
    memcpy(a->PortSsid, in->Ssid, in->SsidLength);
    if (a->WaitingNetwork && NetworkAccepts(a, &a->Networks[a->WaitingNetwork - 1]))
        ConnectTo(a, a->WaitingNetwork - 1);
    else if (!a->PortOpen && a->ConnectedNetwork &&
             a->Networks[a->ConnectedNetwork - 1].KeyKind == NIVEXSIM_KEY_PORT)
        Disconnect(a);
}

/* The adapter whose device is linked as \DosDevices\<guid>. */
static SimAdapter* AdapterByGuid(const char* guid)
{
    unsigned int i, n;
    static const char prefix[] = "\\DosDevices\\";
    for (i = 0; i < NIVEXSIM_MAX_ADAPTERS; ++i) {
        const WCHAR* link = g_Adapters[i].LinkName;
        if (!g_Adapters[i].Used)
            continue;
        for (n = 0; prefix[n] && link[n] == (WCHAR)prefix[n]; ++n)
            ;
        if (prefix[n])
            continue;
        link += n;
        for (n = 0; guid[n] && link[n] == (WCHAR)(unsigned char)guid[n]; ++n)
            ;
        /* Both texts must end together; otherwise a GUID that is merely the beginning of another
           would match. The comparison is case-sensitive. */
        if (!guid[n] && !link[n])
            return &g_Adapters[i];
    }
    return NULL;
}

/* The Native Wi-Fi service's link, with the lock held. */
static NTSTATUS SetLinkState(const unsigned char* buffer, ULONG inLength)
{
    const NivexSimLinkState* in = (const NivexSimLinkState*)buffer;
    SimAdapter* a;
    if (inLength < sizeof *in || in->Adapter >= NIVEXSIM_MAX_ADAPTERS || !g_Adapters[in->Adapter].Used ||
        in->SsidLength > 32)
        return STATUS_INVALID_PARAMETER;
    a = &g_Adapters[in->Adapter];
    /* Done for link up as well as link down, so a second "up" starts with fresh counters instead
       of continuing the old link. */
    Disconnect(a);
    if (!in->Up)
        return STATUS_SUCCESS;
    /* The same steps as ConnectTo but with no preset network behind them: ConnectedNetwork stays
       0, so closing a supplicant's port does not take this link down. */
    StoreSsid(a, in->SsidLength, in->Ssid);
    StoreWord(a, NIVEXSIM_OID_MEDIA_CONNECT_STATUS, 0);
    StoreValue(a, NIVEXSIM_OID_BSSID, in->Bssid, 6);
    TuneTo(a, in->Bssid);
    StoreLink(a);
    CountFramesFromNow(a);
    return STATUS_SUCCESS;
}

/* Joining by BSSID: a preset network of that BSSID that takes the settings. */
static void OnBssidSet(SimAdapter* a, const unsigned char* data, unsigned int length)
{
    unsigned int i;
    if (length < 6)
        return;
    /* This also removes the BSSID that AdapterRequest has just stored, so the value is readable
       again only if a network is joined. data is the caller's buffer and not that stored value, so
       it can still be compared below. */
    Disconnect(a);
    for (i = 0; i < a->NetworkCount; ++i) {
        const NivexSimNetwork* net = &a->Networks[i].Network;
        if (memcmp(net->Bssid, data, 6) != 0)
            continue;
        if (NetworkAccepts(a, &a->Networks[i])) {
            ConnectTo(a, i);
            return;
        }
        if (a->Networks[i].KeyKind == NIVEXSIM_KEY_PORT && !a->WaitingNetwork)
            a->WaitingNetwork = i + 1;
    }
}

/* The scan list turns readable once the delay after a scan request is over. */
static void UpdateScan(SimAdapter* a)
{
    /* The delay is in milliseconds and the clock in 100 ns units. With a delay of 0 the condition
       is already over during the scan request itself. */
    if (!a->ScanPending || Now() < a->ScanTime + (ULONGLONG)a->ScanDelayMs * 10000u)
        return;
    a->ScanPending = 0;
    /* When the test gave no list, the one stored before stays, which for a new adapter is the
       empty list. */
    if (a->ScanList)
        StoreValue(a, NIVEXSIM_OID_BSSID_LIST, a->ScanList, a->ScanLength);
}

/* A country-region set: the region of each unlocked band, within its
 * highest region; the locks and the highest regions stay. */
static NTSTATUS OnCountryRegionSet(SimAdapter* a, const unsigned char* data, unsigned int length)
{
    unsigned int word, old = 0, band, shift, result;
    StoredValue* v = FindValue(a, NIVEXSIM_OID_COUNTRY_REGION_XP);
    if (!v)
        v = FindValue(a, NIVEXSIM_OID_COUNTRY_REGION_VISTA);
    if (length != 4)
        return STATUS_INVALID_PARAMETER;
    memcpy(&word, data, 4);
    if (v && v->Length >= 4)
        memcpy(&old, v->Data, 4);
    /* The low two bytes hold a band each, region in seven bits and lock in bit 7; the next two
       hold the highest regions. With old 0x05078301, setting 0x0004 gives 0x05078304: band 0 moves
       from 1 to 4, while band 1 is locked and stays. */
    result = old;
    for (band = 0; band < 2; ++band) {
        const unsigned int highest = (old >> (16 + 8 * band)) & 0xFFu;
        const unsigned int region = (word >> (8 * band)) & 0x7Fu;
        shift = 8 * band;
        if (old & (0x80u << shift))
            continue; /* locked */
        /* A highest region of 0 sets no limit. Nothing has been stored yet, so a refused second
           band does not leave the first one changed. */
        if (highest && region > highest)
            return STATUS_INVALID_PARAMETER;
        result = (result & ~(0x7Fu << shift)) | (region << shift);
    }
    StoreWord(a, NIVEXSIM_OID_COUNTRY_REGION_XP, result);
    StoreWord(a, NIVEXSIM_OID_COUNTRY_REGION_VISTA, result);
    return STATUS_SUCCESS;
}

/* The BSSID the adapter is connected to, NULL while it is not. */
static const unsigned char* JoinedBssid(SimAdapter* a)
{
    StoredValue* v = FindValue(a, NIVEXSIM_OID_BSSID);
    return v && v->Length >= 6 ? v->Data : NULL;
}

/* The adapter's address as stored now; a test may replace or remove it, and a missing or short one
   gives NULL. */
static const unsigned char* OwnAddress(SimAdapter* a)
{
    StoredValue* v = FindValue(a, NIVEXSIM_OID_CURRENT_ADDRESS);
    return v && v->Length >= 6 ? v->Data : NULL;
}

/* Takes the number before ValueKey has changed it, to match how Fails is filled. */
static int IsFailing(SimAdapter* a, unsigned int oid)
{
    unsigned int i;
    for (i = 0; i < a->FailCount; ++i)
        if (a->Fails[i] == oid)
            return 1;
    return 0;
}

static unsigned char* OutputBuffer(PIRP irp)
{
    PMDL mdl = irp->MdlAddress;
    if (!mdl)
        return NULL;
    if (mdl->MdlFlags & (MDL_MAPPED_TO_SYSTEM_VA | MDL_SOURCE_IS_NONPAGED_POOL))
        return (unsigned char*)mdl->MappedSystemVa;
    return (unsigned char*)mdl->StartVa + mdl->ByteOffset;
}

static NTSTATUS AdapterRequest(unsigned int index, PIRP irp, PIO_STACK_LOCATION stack)
{
    ULONG inLength = stack->Parameters.DeviceIoControl.InputBufferLength;
    ULONG outLength = stack->Parameters.DeviceIoControl.OutputBufferLength;
    unsigned char* out = OutputBuffer(irp);
    unsigned int oid, key;
    KIRQL irql;
    SimAdapter* a;
    StoredValue* v;
    NTSTATUS status = STATUS_SUCCESS;
    ULONG_PTR information = 0;

    /* The input holds just the identifier. The data of a set arrives in the output buffer, the
       same one that receives the answer to a query, so out is read or written depending on the set
       bit. */
    if (stack->Parameters.DeviceIoControl.IoControlCode != NIVEXSIM_NDIS_IOCTL || inLength < 4 ||
        !irp->AssociatedIrp.SystemBuffer)
        return Complete(irp, STATUS_INVALID_DEVICE_REQUEST, 0);
    if (outLength && !out)
        return Complete(irp, STATUS_INVALID_PARAMETER, 0);
    oid = *(unsigned int*)irp->AssociatedIrp.SystemBuffer;
    key = ValueKey(oid);

    KeAcquireSpinLock(&g_Lock, &irql);
    a = &g_Adapters[index];
    /* A reset can clear the slot while a handle to its device is still open, so this is checked
       under the lock at each request. */
    if (!a->Used) {
        KeReleaseSpinLock(&g_Lock, irql);
        return Complete(irp, STATUS_DEVICE_REMOVED, 0);
    }
    /* What depends on time has no timer; it is brought up to date here, before any branch can read
       or reset it. */
    UpdateScan(a);
    UpdateTraffic(a);
    CountFrames(a);
    /* Comes before the branches that act, so a request made to fail changes none of the adapter's
       settings. After it, WPS and the tables get their turn before the plain stored values do. */
    if (IsFailing(a, oid)) {
        status = STATUS_UNSUCCESSFUL;
    } else if (SimWpsRequest(index, key, (oid & SET_FLAG) != 0, out, outLength, &status, &information)) {
        /* answered by the adapter's WPS */
    } else if (SimTablesRequest(index, key, (oid & SET_FLAG) != 0, out, outLength, OwnAddress(a), JoinedBssid(a),
                                FindValue(a, key) != NULL, &status, &information)) {
        /* answered by the adapter's tables */
    } else if ((oid & SET_FLAG) &&
               (key == NIVEXSIM_OID_COUNTRY_REGION_XP || key == NIVEXSIM_OID_COUNTRY_REGION_VISTA)) {
        status = OnCountryRegionSet(a, out, outLength);
    } else if ((oid & SET_FLAG) &&
               (key == NIVEXSIM_OID_RESET_COUNTERS_XP || key == NIVEXSIM_OID_RESET_COUNTERS_VISTA)) {
        ResetCounters(a);
    } else if ((oid & SET_FLAG) && key == NIVEXSIM_OID_CONFIGURATION) {
        /* From now on the radio answers, not a value a test preset. */
        if (OnConfigurationSet(a, out, outLength))
            RemoveValue(a, key);
        else
            status = STATUS_INVALID_PARAMETER;
    } else if (oid & SET_FLAG) {
        /* The value is stored first and acted on afterwards, so the handlers find the new settings
           in place. They return nothing: a set with too little data for its handler still succeeds
           and is kept. */
        if (!StoreValue(a, key, out, outLength))
            status = STATUS_INSUFFICIENT_RESOURCES;
        else if (key == NIVEXSIM_OID_SSID)
            OnSsidSet(a, out, outLength);
        else if (key == NIVEXSIM_OID_BSSID)
            OnBssidSet(a, out, outLength);
        else if (key == NIVEXSIM_OID_DISASSOCIATE)
            Disconnect(a);
        else if (key == NIVEXSIM_OID_ADD_KEY)
            OnAddKey(a, out, outLength);
        else if (key == NIVEXSIM_OID_REMOVE_WEP)
            OnRemoveWep(a, out, outLength);
        else if (key == NIVEXSIM_OID_RELOAD_DEFAULTS)
            ForgetKeys(a);
        else if (key == NIVEXSIM_OID_BSSID_LIST_SCAN) {
            a->ScanPending = 1;
            a->ScanTime = Now();
            /* Lets a scan without delay deliver its list at once instead of with the next request. */
            UpdateScan(a);
        }
    } else if (key == NIVEXSIM_OID_CONFIGURATION && !FindValue(a, key)) {
        /* Set in both cases, so that a caller with too small a buffer learns the size. This branch
           applies while no test has preset a value for the record. */
        information = CONFIGURATION_BYTES;
        if (outLength < CONFIGURATION_BYTES)
            status = STATUS_BUFFER_OVERFLOW;
        else
            WriteConfiguration(a, out);
    } else if (!(v = FindValue(a, key))) {
        status = STATUS_NOT_SUPPORTED;
    } else if (v->Length > outLength) {
        /* A warning status, so that the caller learns the size it needs. */
        status = STATUS_BUFFER_OVERFLOW;
        information = v->Length;
    } else {
        /* An empty value is a success with no bytes, unlike a missing one, which is not supported. */
        if (v->Length)
            memcpy(out, v->Data, v->Length);
        information = v->Length;
    }
    /* Failed requests are logged too, under the same hold of the lock, so the order of entries is
       the order in which requests took effect. */
    Log(index, oid, outLength, (oid & SET_FLAG) ? out : NULL, (oid & SET_FLAG) ? outLength : 0,
        NT_SUCCESS(status) ? 1 : 0);
    KeReleaseSpinLock(&g_Lock, irql);
    return Complete(irp, status, information);
}

/* ---- the control device ---------------------------------------------- */

static NTSTATUS AddAdapter(const NivexSimAdapter* in, unsigned int* index)
{
    unsigned int i;
    SimAdapter* a = NULL;
    UNICODE_STRING name, link;
    PDEVICE_OBJECT device;
    NTSTATUS status;

    for (i = 0; i < NIVEXSIM_MAX_ADAPTERS; ++i)
        if (!g_Adapters[i].Used) {
            a = &g_Adapters[i];
            break;
        }
    /* The terminator must lie inside the array, because AppendText reads the GUID up to it. */
    if (!a || in->Guid[0] != '{' || !memchr(in->Guid, 0, sizeof in->Guid))
        return STATUS_INVALID_PARAMETER;

    memset(a, 0, sizeof *a);
    /* The WPS and table modules keep their own state by slot number, so what an earlier adapter
       left in this slot has to be dropped before it is used again. */
    SimWpsForget(i);
    SimTablesForget(i);
    AppendText(a->DeviceName, 64, "\\Device\\NivexSim");
    AppendNumber(a->DeviceName, 64, ++g_Generation);
    RtlInitUnicodeString(&name, a->DeviceName);
    status = IoCreateDevice(g_Driver, sizeof(AdapterExtension), &name, FILE_DEVICE_PHYSICAL_NETCARD, 0, FALSE,
                            &device);
    if (!NT_SUCCESS(status))
        return status;
    ((AdapterExtension*)device->DeviceExtension)->Index = i;
    /* The I/O manager clears this flag only for devices created in DriverEntry; one created later
       could not be opened without it. */
    device->Flags &= ~DO_DEVICE_INITIALIZING;

    /* Set once the device exists: when creating it fails, the slot is still free for the next
       attempt. */
    a->Used = 1;
    a->Device = device;
    a->TxKeyIndex = 4;
    a->ChannelKHz = NIVEXSIM_DEFAULT_CHANNEL_KHZ;
    a->BeaconPeriod = DEFAULT_BEACON_PERIOD;
    AppendText(a->LinkName, 80, "\\DosDevices\\");
    AppendText(a->LinkName, 80, in->Guid);
    RtlInitUnicodeString(&link, a->LinkName);
    /* A link that cannot be made does not undo the adapter; Linked records it, and a presence
       request can try again. */
    a->Linked = NT_SUCCESS(IoCreateSymbolicLink(&link, &name));

    StoreWord(a, NIVEXSIM_OID_MEDIA_CONNECT_STATUS, 1);
    StoreValue(a, NIVEXSIM_OID_CURRENT_ADDRESS, in->Mac, 6);
    /* Started: no client waits for the adapter to come up. */
    StoreWord(a, NIVEXSIM_OID_INIT_STATE_XP, 1);
    StoreWord(a, NIVEXSIM_OID_INIT_STATE_VISTA, 1);
    /* Without Vendor no firmware version is stored under either number. */
    if (in->Vendor) {
        StoreWord(a, NIVEXSIM_OID_FIRMWARE_VERSION_XP, in->FirmwareVersion);
        StoreWord(a, NIVEXSIM_OID_FIRMWARE_VERSION_VISTA, in->FirmwareVersion);
    }
    {
        unsigned int empty = 0; /* an empty NDIS_802_11_BSSID_LIST_EX */
        StoreValue(a, NIVEXSIM_OID_BSSID_LIST, &empty, sizeof empty);
    }
    *index = i;
    return STATUS_SUCCESS;
}

/* Turns an index from a request into an adapter, or NULL when it is out of range or the slot is
   free. */
static SimAdapter* Adapter(unsigned int index)
{
    if (index >= NIVEXSIM_MAX_ADAPTERS || !g_Adapters[index].Used)
        return NULL;
    return &g_Adapters[index];
}

static NTSTATUS ControlRequest(PIRP irp, PIO_STACK_LOCATION stack)
{
    ULONG code = stack->Parameters.DeviceIoControl.IoControlCode;
    ULONG inLength = stack->Parameters.DeviceIoControl.InputBufferLength;
    ULONG outLength = stack->Parameters.DeviceIoControl.OutputBufferLength;
    /* Input is read from and answers are written to this one buffer, so a case that returns data
       must be done with its input before it writes. */
    unsigned char* buffer = (unsigned char*)irp->AssociatedIrp.SystemBuffer;
    NTSTATUS status = STATUS_SUCCESS;
    ULONG_PTR information = 0;
    SimAdapter* a;
    KIRQL irql;
    unsigned int i;

    /* Device objects are made and deleted outside the lock. */
    if (code == NIVEXSIM_IOCTL_RESET) {
        for (i = 0; i < NIVEXSIM_MAX_ADAPTERS; ++i) {
            KeAcquireSpinLock(&g_Lock, &irql);
            /* Taking the lock for this waits for a request in progress to finish, and later ones
               are then refused, so FreeAdapter can work on the slot without the lock. */
            g_Adapters[i].Used = 0;
            KeReleaseSpinLock(&g_Lock, irql);
            FreeAdapter(&g_Adapters[i]);
        }
        KeAcquireSpinLock(&g_Lock, &irql);
        g_LogTotal = 0;
        KeReleaseSpinLock(&g_Lock, irql);
        return Complete(irp, STATUS_SUCCESS, 0);
    }
    if (code == NIVEXSIM_IOCTL_ADD_ADAPTER) {
        unsigned int index = 0;
        if (inLength < sizeof(NivexSimAdapter) || outLength < 4)
            return Complete(irp, STATUS_INVALID_PARAMETER, 0);
        status = AddAdapter((const NivexSimAdapter*)buffer, &index);
        if (NT_SUCCESS(status)) {
            *(unsigned int*)buffer = index;
            information = 4;
        }
        return Complete(irp, status, information);
    }
    if (code == NIVEXSIM_IOCTL_PRESENCE) {
        const NivexSimPresence* in = (const NivexSimPresence*)buffer;
        UNICODE_STRING link, name;
        if (inLength < sizeof *in || !(a = Adapter(in->Adapter)))
            return Complete(irp, STATUS_INVALID_PARAMETER, 0);
        RtlInitUnicodeString(&link, a->LinkName);
        /* Only the link is touched; the adapter keeps its settings and open handles. Asking for
           the state it is already in succeeds and does nothing. */
        if (!in->Present && a->Linked) {
            IoDeleteSymbolicLink(&link);
            a->Linked = 0;
        } else if (in->Present && !a->Linked) {
            RtlInitUnicodeString(&name, a->DeviceName);
            status = IoCreateSymbolicLink(&link, &name);
            a->Linked = NT_SUCCESS(status);
        }
        return Complete(irp, status, 0);
    }

    /* From here on a case has to leave through break and not return, since the lock is released
       after the switch. */
    KeAcquireSpinLock(&g_Lock, &irql);
    switch (code) {
    case NIVEXSIM_IOCTL_SET_VALUE: {
        const NivexSimValue* in = (const NivexSimValue*)buffer;
        /* The length 0xFFFFFFFF asks for removal and must be recognised before the length is
           compared with the data that came along. A length of 0 is different: it stores an empty
           value. */
        if (inLength < sizeof *in || !(a = Adapter(in->Adapter)))
            status = STATUS_INVALID_PARAMETER;
        else if (in->Length == 0xFFFFFFFFu)
            RemoveValue(a, ValueKey(in->Oid));
        else if (in->Length > inLength - sizeof *in)
            status = STATUS_INVALID_PARAMETER;
        else if (!StoreValue(a, ValueKey(in->Oid), buffer + sizeof *in, in->Length))
            status = STATUS_INSUFFICIENT_RESOURCES;
        break;
    }
    case NIVEXSIM_IOCTL_FAIL_OID: {
        const NivexSimFail* in = (const NivexSimFail*)buffer;
        if (inLength < sizeof *in || !(a = Adapter(in->Adapter))) {
            status = STATUS_INVALID_PARAMETER;
            break;
        }
        /* Ends with i equal to FailCount when the identifier is not listed. Adding one twice or
           removing one that is absent then changes nothing and still succeeds. */
        for (i = 0; i < a->FailCount && a->Fails[i] != in->Oid; ++i)
            ;
        if (in->Fail && i == a->FailCount) {
            if (a->FailCount < NIVEXSIM_MAX_FAILS)
                a->Fails[a->FailCount++] = in->Oid;
            else
                status = STATUS_INSUFFICIENT_RESOURCES;
        } else if (!in->Fail && i < a->FailCount) {
            /* The last entry fills the gap; the order of the list does not matter to IsFailing. */
            a->Fails[i] = a->Fails[--a->FailCount];
        }
        break;
    }
    case NIVEXSIM_IOCTL_SCAN_LIST: {
        const NivexSimScanList* in = (const NivexSimScanList*)buffer;
        unsigned char* copy = NULL;
        /* The size of the header is checked first, so the subtraction cannot go below zero. */
        if (inLength < sizeof *in || !(a = Adapter(in->Adapter)) || in->Length > inLength - sizeof *in ||
            in->Length > NIVEXSIM_MAX_VALUE) {
            status = STATUS_INVALID_PARAMETER;
            break;
        }
        /* The new copy is made before the old list is freed, so running out of memory leaves the
           old one in use. A length of 0 takes the list away. */
        if (in->Length && !(copy = (unsigned char*)ExAllocatePoolWithTag(NonPagedPool, in->Length, SIM_TAG))) {
            status = STATUS_INSUFFICIENT_RESOURCES;
            break;
        }
        if (copy)
            memcpy(copy, buffer + sizeof *in, in->Length);
        if (a->ScanList)
            ExFreePoolWithTag(a->ScanList, SIM_TAG);
        a->ScanList = copy;
        a->ScanLength = in->Length;
        a->ScanDelayMs = in->DelayMs;
        break;
    }
    case NIVEXSIM_IOCTL_ADD_NETWORK: {
        const NivexSimNetwork* in = (const NivexSimNetwork*)buffer;
        /* The shorter record is the smallest accepted; a request long enough for the extended one
           brings the key as well, and otherwise the key fields stay zero. */
        if (inLength < sizeof *in || !(a = Adapter(in->Adapter)) || in->SsidLength > 32 ||
            a->NetworkCount >= NIVEXSIM_MAX_NETWORKS) {
            status = STATUS_INVALID_PARAMETER;
            break;
        }
        {
            NivexSimNetworkEx* net = &a->Networks[a->NetworkCount];
            memset(net, 0, sizeof *net);
            if (inLength >= sizeof(NivexSimNetworkEx))
                *net = *(const NivexSimNetworkEx*)buffer;
            else
                net->Network = *in;
            if (net->KeyLength > sizeof net->Key) {
                status = STATUS_INVALID_PARAMETER;
                break;
            }
            /* The network counts only from here, so an entry refused above is left outside the
               list and overwritten by the next one. */
            ++a->NetworkCount;
        }
        break;
    }
    case NIVEXSIM_IOCTL_SET_LINK: {
        const NivexSimLink* in = (const NivexSimLink*)buffer;
        if (inLength < sizeof *in || !(a = Adapter(in->Adapter)) ||
            (in->StatusLength != 16 && in->StatusLength != 20)) {
            status = STATUS_INVALID_PARAMETER;
            break;
        }
        a->Link = *in;
        a->HasLink = 1;
        /* While the link is up the new answers show at once, and the byte counters rise from the
           new figures; otherwise they wait for the next connection. */
        if (a->LinkStored)
            StoreLink(a);
        break;
    }
    case NIVEXSIM_IOCTL_LINK_STATE:
        status = SetLinkState(buffer, inLength);
        break;
    case NIVEXSIM_IOCTL_LINK_TRAFFIC: {
        const NivexSimTraffic* in = (const NivexSimTraffic*)buffer;
        if (inLength < sizeof *in || !(a = Adapter(in->Adapter))) {
            status = STATUS_INVALID_PARAMETER;
            break;
        }
        /* What counted at the old rates stays counted. */
        CountFrames(a);
        /* Begins a new period, so the new frame rates apply from now on: 2 seconds at 10 a second
           add 20 frames, and a change to 50 does not count those seconds again. */
        if (a->CountingFrames)
            CountFramesFromNow(a);
        a->TxPerSecond = in->TxBytesPerSecond;
        a->RxPerSecond = in->RxBytesPerSecond;
        a->TxFramesPerSecond = in->TxFramesPerSecond;
        a->RxFramesPerSecond = in->RxFramesPerSecond;
        break;
    }
    case NIVEXSIM_IOCTL_READ_LOG: {
        NivexSimLogHeader* header = (NivexSimLogHeader*)buffer;
        /* The number of entries still in the ring, which is less than the total once it has gone
           round. */
        unsigned int kept = g_LogTotal < NIVEXSIM_LOG_ENTRIES ? g_LogTotal : NIVEXSIM_LOG_ENTRIES;
        unsigned int room, first;
        if (outLength < sizeof *header) {
            status = STATUS_INVALID_PARAMETER;
            break;
        }
        room = (outLength - sizeof *header) / sizeof(NivexSimLogEntry);
        if (room > kept)
            room = kept;
        /* With 10 entries logged and room for 3, first is 7 and entries 7, 8 and 9 are returned,
           oldest first. */
        first = g_LogTotal - room; /* the newest entries that fit */
        for (i = 0; i < room; ++i)
            memcpy(buffer + sizeof *header + i * sizeof(NivexSimLogEntry),
                   &g_Log[(first + i) % NIVEXSIM_LOG_ENTRIES], sizeof(NivexSimLogEntry));
        /* Total may be larger than Returned; the difference tells the reader how many older
           entries are not in the answer. */
        header->Total = g_LogTotal;
        header->Returned = room;
        information = sizeof *header + room * sizeof(NivexSimLogEntry);
        break;
    }
    case NIVEXSIM_IOCTL_CLEAR_LOG:
        g_LogTotal = 0;
        break;
    case NIVEXSIM_IOCTL_SUPPLICANT_PORT: {
        const NivexSimPort* in = (const NivexSimPort*)buffer;
        /* The GUID must be terminated within its array, since AdapterByGuid compares up to the
           terminator. */
        if (inLength < sizeof *in || !memchr(in->Guid, 0, sizeof in->Guid) || in->SsidLength > 32 ||
            !(a = AdapterByGuid(in->Guid))) {
            status = STATUS_INVALID_PARAMETER;
            break;
        }
        OnPort(a, in);
        break;
    }
    default:
        /* Other codes are offered to the WPS module and then to the tables. Both take the first
           word of the request as the adapter's index and are told whether it exists; a nonzero
           result means the code was theirs and status is set. */
        if (inLength >= 4 && SimWpsControl(*(const unsigned int*)buffer, Adapter(*(const unsigned int*)buffer) != NULL,
                                           code, buffer, inLength, outLength, &status, &information))
            break;
        if (inLength >= 4 && SimTablesControl(*(const unsigned int*)buffer,
                                              Adapter(*(const unsigned int*)buffer) != NULL, code, buffer, inLength,
                                              &status))
            break;
        status = STATUS_INVALID_DEVICE_REQUEST;
        break;
    }
    KeReleaseSpinLock(&g_Lock, irql);
    return Complete(irp, status, information);
}

/* ---- dispatch ---------------------------------------------------------- */

static NTSTATUS NTAPI DispatchOpenClose(PDEVICE_OBJECT device, PIRP irp)
{
    (void)device;
    /* Nothing is kept for a handle, so opening and closing have no work to do. */
    return Complete(irp, STATUS_SUCCESS, 0);
}

static NTSTATUS NTAPI DispatchControl(PDEVICE_OBJECT device, PIRP irp)
{
    PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
    /* Must be decided first: the control device was created with an extension of 0 bytes, so it
       has no index to read. */
    if (device == g_Control)
        return ControlRequest(irp, stack);
    return AdapterRequest(((AdapterExtension*)device->DeviceExtension)->Index, irp, stack);
}

static VOID NTAPI Unload(PDRIVER_OBJECT driver)
{
    unsigned int i;
    UNICODE_STRING link;
    (void)driver;
    /* Covers free slots too, which FreeAdapter passes over. */
    for (i = 0; i < NIVEXSIM_MAX_ADAPTERS; ++i)
        FreeAdapter(&g_Adapters[i]);
    RtlInitUnicodeString(&link, L"\\DosDevices\\NivexSimControl");
    IoDeleteSymbolicLink(&link);
    if (g_Control)
        IoDeleteDevice(g_Control);
}

NTSTATUS NTAPI DriverEntry(PDRIVER_OBJECT driver, PUNICODE_STRING registryPath)
{
    UNICODE_STRING name, link;
    NTSTATUS status;
    (void)registryPath;

    /* The lock has to be ready before a device exists through which a request could arrive. */
    KeInitializeSpinLock(&g_Lock);
    /* Kept for AddAdapter, which creates further devices long after this function has returned. */
    g_Driver = driver;
    RtlInitUnicodeString(&name, L"\\Device\\NivexSimControl");
    RtlInitUnicodeString(&link, L"\\DosDevices\\NivexSimControl");
    status = IoCreateDevice(driver, 0, &name, FILE_DEVICE_UNKNOWN, 0, FALSE, &g_Control);
    if (!NT_SUCCESS(status))
        return status;
    status = IoCreateSymbolicLink(&link, &name);
    if (!NT_SUCCESS(status)) {
        /* Unload is not called when DriverEntry fails, so what was created so far is undone here. */
        IoDeleteDevice(g_Control);
        return status;
    }
    /* Other request types keep the I/O manager's default handler, which rejects them. */
    driver->MajorFunction[IRP_MJ_CREATE] = DispatchOpenClose;
    driver->MajorFunction[IRP_MJ_CLOSE] = DispatchOpenClose;
    driver->MajorFunction[IRP_MJ_DEVICE_CONTROL] = DispatchControl;
    driver->DriverUnload = Unload;
    return STATUS_SUCCESS;
}
