// The information-element parser of scan entries (NDIS_WLAN_BSSID_EX) and the
// walk over a scan list. Everything here comes from the air: every read stays
// inside the element, the element area, the entry and the buffer it is given.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "NivexTypes.h"

// Bytes of an NDIS_WLAN_BSSID_EX before its information elements.
constexpr size_t kBssEntryFixedSize = offsetof(NDIS_WLAN_BSSID_EX, IEs);
// The first 12 bytes of the elements: timestamp, beacon interval, capabilities.
constexpr size_t kFixedIeSize = 12;

enum class IeParserForm {
    // The driver path: the walk needs Length above 120 and IELength of at
    // least 16 and starts after the fixed 12 bytes; in an ad hoc network an
    // RSN pre-shared-key suite counts as WPA2-PSK ad hoc; one empty element
    // is stepped over, a second one in a row ends the walk.
    Driver,
    // The Native Wi-Fi path's list: the walk needs IELength of at least 4 and
    // starts at the first byte; an RSN pre-shared-key suite always counts as
    // WPA2-PSK; empty elements as on the driver path (the first element,
    // a hidden network's empty SSID, is read like any other).
    NativeWiFi,
};

// Parses the entry that starts at entry and of which available bytes are
// readable (the entry's own Length bounds it further). Always clears out
// and returns 1 (0 only for null pointers).
int ParseBssEntry(const uint8_t* entry, size_t available, VdIeInfo* out, IeParserForm form);

// Walks a scan list of size bytes: the offset of each entry in turn. An entry
// is taken only while its Length covers the fixed part and it lies inside the
// buffer; the walk ends at the first that does not, or after NumberOfItems.
class BssListWalker {
public:
    BssListWalker(const void* list, size_t size);

    // The next entry and its readable byte count; false at the end.
    bool Next(const NDIS_WLAN_BSSID_EX** entry, size_t* length);

private:
    const uint8_t* m_base;
    size_t m_size;
    size_t m_offset;
    uint32_t m_remaining;
};
