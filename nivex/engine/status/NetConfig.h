// The adapter's TCP/IP settings: read from the TCP/IP interface key and the
// IP Helper adapter list, written back to the interface key.
#pragma once

#include <windows.h>
#include <stdint.h>

#include "NivexTypes.h"

// IP Helper records (iphlpapi.h).
struct _IP_ADAPTER_INFO;
struct _IP_ADDR_STRING;

namespace AdapterFunc {

// Fills out for the adapter whose NetCfgInstanceId is given: first from
// HKLM\SYSTEM\CurrentControlSet\Services\Tcpip\Parameters\Interfaces\<id>,
// then from the IP Helper entry of that adapter. 1 when the entry was found,
// -9 when the list has no such adapter, -7 when the list is empty, -99 when
// the list could not be read (the registry values stay).
int ReadNetConfig(const char* netCfgInstanceId, VdNetConfig* out);

// Writes the settings to the interface key through the registry functions
// (and so the registry service), the adapter disabled around the writes.
// Nothing is written when DHCP is on and stays on (1). 1 when every value
// was written; 0 for missing settings, an interface key that does not open
// or a value not written.
int WriteNetConfig(const char* netCfgInstanceId, const char* hardwareId, const VdNetConfig* settings);

// The current MAC address of the device; 1, or 0 when the query failed.
int QueryMacAddrs(const char* devicePath, uint8_t out[6]);

}  // namespace AdapterFunc

namespace NetConfig {

// The registry step of ReadNetConfig on an open interface key.
void ReadInterfaceKey(HKEY key, VdNetConfig* out);

// The name-server text "a.b.c.d,e.f.g.h" into the two name-server fields.
void SplitNameServers(const char* text, VdNetConfig* out);

// The IP Helper entry whose AdapterName is the instance identifier
// (compared without regard to case), or null.
const _IP_ADAPTER_INFO* FindAdapterEntry(const _IP_ADAPTER_INFO* list, const char* netCfgInstanceId);

// Overwrites the address fields from the entry, the name servers from the
// adapter's DNS server list (may be null), and DhcpEnabled.
void ApplyAdapterEntry(const _IP_ADAPTER_INFO& entry, const _IP_ADDR_STRING* dnsServers, VdNetConfig* out);

}  // namespace NetConfig

// The TCP/IP settings of the engine's adapter as the status query reports
// them, read again only when they may have changed: for another interface,
// when the link state changed, when Windows signalled an address change, or
// (where it cannot signal) once the copy is older than kMaxAgeMs.
class NetConfigCache {
public:
    static constexpr DWORD kMaxAgeMs = 2000;

    NetConfigCache();
    ~NetConfigCache();
    NetConfigCache(const NetConfigCache&) = delete;
    NetConfigCache& operator=(const NetConfigCache&) = delete;

    // The settings of the interface into out, and ReadNetConfig's answer.
    int Read(const char* netCfgInstanceId, int linkState, VdNetConfig* out);
    // The next Read reads again.
    void Invalidate() { m_valid = false; }
    // How often the settings were read from Windows.
    unsigned Reads() const { return m_reads; }

private:
    bool AddressChanged();
    void Arm();

    struct Notification;
    Notification* m_notification;  // null where Windows does not signal
    bool m_valid;
    char m_instance[64];
    int m_linkState;
    DWORD m_readAt;
    int m_result;
    unsigned m_reads;
    VdNetConfig m_config;
};
