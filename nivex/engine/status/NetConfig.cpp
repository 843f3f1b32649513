/*
 * Reads an adapter's TCP/IP settings into a VdNetConfig, writes such a record back, and asks the
 * device for its MAC address. Reading takes two steps over one zeroed record: the interface's
 * registry key fills what it can, then the IP Helper entry overwrites the address fields, so the
 * registry values survive when no entry is found. Writing goes to the registry alone, with the
 * adapter disabled meanwhile. In both directions the DHCP state decides whether the Dhcp-prefixed
 * or the plain value names are used.
 */
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

#include "NetConfig.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "AdapterFunc.h"
#include "Convert.h"
#include "DebugLog.h"
#include "RegAccess.h"

namespace {

const char kInterfacesKey[] = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\";

// Registry texts here are addresses: at most 64 bytes are read.
constexpr DWORD kAddressTextBytes = 64;

// Reads a string (or the first text of a multi-string) value into out,
// always terminated. False when the value is missing, not text, or longer
// than the buffer.
bool ReadText(HKEY key, const char* name, char* out, DWORD size)
{
    out[0] = '\0';
    DWORD type = 0;
    DWORD bytes = size - 1;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(out), &bytes) != ERROR_SUCCESS)
        return false;
    if (type != REG_SZ && type != REG_MULTI_SZ && type != REG_EXPAND_SZ) {
        out[0] = '\0';
        return false;
    }
    out[bytes < size ? bytes : size - 1] = '\0';
    return true;
}

// Leaves out untouched unless the value is a REG_DWORD of exactly four bytes, so the caller's
// preset stands as the default.
bool ReadDword(HKEY key, const char* name, DWORD* out)
{
    DWORD type = 0;
    DWORD value = 0;
    DWORD bytes = sizeof value;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &bytes) != ERROR_SUCCESS ||
        type != REG_DWORD || bytes != sizeof value)
        return false;
    *out = value;
    return true;
}

// A value that ReadText refuses leaves out as it was, which within ReadNetConfig means the zeros
// set beforehand.
void ReadAddress(HKEY key, const char* name, uint8_t out[4])
{
    char text[kAddressTextBytes + 1];
    if (ReadText(key, name, text, sizeof text))
        StrToIPData(text, out);
}

bool IsZeroAddress(const uint8_t address[4])
{
    return !address[0] && !address[1] && !address[2] && !address[3];
}

// The interface key of an instance identifier; false for an empty or
// over-long identifier.
bool InterfaceKeyPath(const char* netCfgInstanceId, char* path, size_t size)
{
    if (!netCfgInstanceId || !*netCfgInstanceId)
        return false;
    const int n = snprintf(path, size, "%s%.*s", kInterfacesKey, 64, netCfgInstanceId);
    return n > 0 && static_cast<size_t>(n) < size;
}

// Unlike ReadAddress this overwrites out in every case: a null text, or one that StrToIPData does
// not answer with 1, gives 0.0.0.0. Parsing into a local array keeps a half-read address out of
// the result.
void CopyIp(const char* text, uint8_t out[4])
{
    uint8_t address[4];
    if (text && StrToIPData(text, address) == 1)
        memcpy(out, address, 4);
    else
        memset(out, 0, 4);
}

}  // namespace

void NetConfig::SplitNameServers(const char* text, VdNetConfig* out)
{
    char first[kAddressTextBytes + 1];
    const char* comma = strchr(text, ',');
    const size_t n = comma ? static_cast<size_t>(comma - text) : strlen(text);
    const size_t kept = n < kAddressTextBytes ? n : kAddressTextBytes;
    memcpy(first, text, kept);
    first[kept] = '\0';
    StrToIPData(first, out->NameServer1);
    if (comma)
        StrToIPData(comma + 1, out->NameServer2);
}

void NetConfig::ReadInterfaceKey(HKEY key, VdNetConfig* out)
{
    DWORD dhcp = 0;
    // A missing or malformed EnableDHCP leaves 0, which selects the static value names.
    ReadDword(key, "EnableDHCP", &dhcp);
    const bool useDhcp = dhcp != 0;
    ReadAddress(key, useDhcp ? "DhcpIPAddress" : "IPAddress", out->IpAddress);
    ReadAddress(key, useDhcp ? "DhcpSubnetMask" : "SubnetMask", out->SubnetMask);
    ReadAddress(key, useDhcp ? "DhcpDefaultGateway" : "DefaultGateway", out->DefaultGateway);
    char servers[kAddressTextBytes + 1];
    if (ReadText(key, useDhcp ? "DhcpNameServer" : "NameServer", servers, sizeof servers))
        SplitNameServers(servers, out);
    if (useDhcp)
        ReadAddress(key, "DhcpServer", out->DhcpServer);
}

const IP_ADAPTER_INFO* NetConfig::FindAdapterEntry(const IP_ADAPTER_INFO* list, const char* netCfgInstanceId)
{
    if (!netCfgInstanceId || !*netCfgInstanceId)
        return nullptr;
    for (const IP_ADAPTER_INFO* entry = list; entry; entry = entry->Next) {
        // One byte more than the field, so the comparison ends even if AdapterName fills its array
        // without a terminator.
        char name[sizeof entry->AdapterName + 1];
        memcpy(name, entry->AdapterName, sizeof entry->AdapterName);
        name[sizeof entry->AdapterName] = '\0';
        if (_stricmp(name, netCfgInstanceId) == 0)
            return entry;
    }
    return nullptr;
}

// The first address and the first gateway of the entry count; further ones are not looked at. A
// null dnsServers clears both name servers, including those the registry step had filled.
void NetConfig::ApplyAdapterEntry(const IP_ADAPTER_INFO& entry, const IP_ADDR_STRING* dnsServers, VdNetConfig* out)
{
    CopyIp(entry.IpAddressList.IpAddress.String, out->IpAddress);
    CopyIp(entry.IpAddressList.IpMask.String, out->SubnetMask);
    CopyIp(entry.GatewayList.IpAddress.String, out->DefaultGateway);
    CopyIp(entry.DhcpServer.IpAddress.String, out->DhcpServer);
    CopyIp(dnsServers ? dnsServers->IpAddress.String : nullptr, out->NameServer1);
    CopyIp(dnsServers && dnsServers->Next ? dnsServers->Next->IpAddress.String : nullptr, out->NameServer2);
    out->DhcpEnabled = entry.DhcpEnabled ? 1 : 0;
}

int AdapterFunc::ReadNetConfig(const char* netCfgInstanceId, VdNetConfig* out)
{
    if (!out)
        return NIVR_ERROR_OTHER;
    memset(out, 0, sizeof *out);

    char path[192];
    HKEY key = nullptr;
    // A key that does not open is no error: the IP Helper step can still fill the record.
    if (InterfaceKeyPath(netCfgInstanceId, path, sizeof path) &&
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
        NetConfig::ReadInterfaceKey(key, out);
        RegCloseKey(key);
    }

    ULONG size = 0;
    // Without a buffer the call reports the size it needs, so ERROR_BUFFER_OVERFLOW is the
    // expected answer here.
    DWORD rc = GetAdaptersInfo(nullptr, &size);
    if (rc == ERROR_NO_DATA)
        return NIVR_ERROR_DEVICE_LIST;
    if (rc != ERROR_BUFFER_OVERFLOW || size == 0)
        return NIVR_ERROR_OTHER;
    std::vector<uint8_t> buffer(size);
    IP_ADAPTER_INFO* list = reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data());
    // The list can grow between the two calls; the function then ends with NIVR_ERROR_OTHER and
    // the registry values stay in out.
    rc = GetAdaptersInfo(list, &size);
    if (rc == ERROR_NO_DATA)
        return NIVR_ERROR_DEVICE_LIST;
    if (rc != ERROR_SUCCESS)
        return NIVR_ERROR_OTHER;

    const IP_ADAPTER_INFO* entry = NetConfig::FindAdapterEntry(list, netCfgInstanceId);
    if (!entry)
        return NIVR_ERROR_NO_DEVICE;

    // The name servers are the adapter's DNS servers.
    std::vector<uint8_t> perAdapter;
    // Points into perAdapter, as entry points into buffer: both vectors must live until
    // ApplyAdapterEntry has copied the texts. Stays null when the per-adapter query fails.
    const IP_ADDR_STRING* dns = nullptr;
    ULONG perSize = 0;
    if (GetPerAdapterInfo(entry->Index, nullptr, &perSize) == ERROR_BUFFER_OVERFLOW && perSize) {
        perAdapter.resize(perSize);
        IP_PER_ADAPTER_INFO* info = reinterpret_cast<IP_PER_ADAPTER_INFO*>(perAdapter.data());
        if (GetPerAdapterInfo(entry->Index, info, &perSize) == ERROR_SUCCESS)
            dns = &info->DnsServerList;
    }
    NetConfig::ApplyAdapterEntry(*entry, dns, out);
    return NIVR_ERROR_SUCCESS;
}

int AdapterFunc::WriteNetConfig(const char* netCfgInstanceId, const char* hardwareId, const VdNetConfig* settings)
{
    if (!settings)
        return NIVR_ERROR_FAILURE;
    char path[192];
    if (!InterfaceKeyPath(netCfgInstanceId, path, sizeof path))
        return NIVR_ERROR_FAILURE;
    // Through the registry functions, so that a write Windows refuses to a
    // standard user goes to the registry service.
    DWORD type = 0;
    DWORD dhcp = 0;
    DWORD length = sizeof dhcp;
    const int read = AdapterFunc::ReadRegValue(HKEY_LOCAL_MACHINE, path, "EnableDHCP", &type, &dhcp, &length);
    // These two answers end the write while the adapter is still enabled; any other failed read
    // counts below as DHCP off.
    if (read == NIVR_ERROR_REG_OPEN || read == NIVR_ERROR_INVALID_CALLER) {
        DebugLog("[VQ][Nivex] WriteNetConfig: TCP/IP interface key not opened\n");
        return NIVR_ERROR_FAILURE;
    }
    if (read != NIVR_ERROR_SUCCESS || type != REG_DWORD || length != sizeof dhcp)
        dhcp = 0;
    if (dhcp != 0 && settings->DhcpEnabled != 0)
        return NIVR_ERROR_SUCCESS;  // nothing to change

    bool written = true;
    // A failed write is noted and the remaining ones still run, so control reaches the call that
    // enables the adapter again.
    auto writeText = [&](const char* name, const char* text) {
        if (AdapterFunc::WriteRegValue(HKEY_LOCAL_MACHINE, path, name, text, REG_SZ,
                                       static_cast<DWORD>(strlen(text) + 1)) != NIVR_ERROR_SUCCESS)
            written = false;
    };
    auto writeAddress = [&](const char* name, const uint8_t address[4]) {
        // An all-zero address counts as not given: the old registry value stays rather than being
        // cleared.
        if (IsZeroAddress(address))
            return;
        char text[16];
        IPDataToStr(address, text);
        writeText(name, text);
    };

    // Between here and the enabling call there must be no early return, or the adapter would stay
    // disabled.
    AdapterFunc::DevConEnable(0, hardwareId);
    const bool useDhcp = settings->DhcpEnabled != 0;
    const DWORD enable = useDhcp ? 1 : 0;
    if (AdapterFunc::WriteRegValue(HKEY_LOCAL_MACHINE, path, "EnableDHCP", &enable, REG_DWORD, sizeof enable) !=
        NIVR_ERROR_SUCCESS)
        written = false;
    writeAddress(useDhcp ? "DhcpIPAddress" : "IPAddress", settings->IpAddress);
    writeAddress(useDhcp ? "DhcpSubnetMask" : "SubnetMask", settings->SubnetMask);
    writeAddress(useDhcp ? "DhcpDefaultGateway" : "DefaultGateway", settings->DefaultGateway);
    if (!IsZeroAddress(settings->NameServer1)) {
        // Two addresses of full length with a comma take 15 + 1 + 15 + 1 = 32 of the 40 bytes. A
        // second server is written only together with a first.
        char servers[40];
        IPDataToStr(settings->NameServer1, servers);
        if (!IsZeroAddress(settings->NameServer2)) {
            strcat(servers, ",");
            IPDataToStr(settings->NameServer2, servers + strlen(servers));
        }
        writeText(useDhcp ? "DhcpNameServer" : "NameServer", servers);
    }
    AdapterFunc::DevConEnable(1, hardwareId);
    if (!written)
        DebugLog("[VQ][Nivex] WriteNetConfig: a TCP/IP value was not written\n");
    return written ? NIVR_ERROR_SUCCESS : NIVR_ERROR_FAILURE;
}

int AdapterFunc::QueryMacAddrs(const char* devicePath, uint8_t out[6])
{
    // Filled locally so that out is unchanged when the query fails.
    uint8_t mac[6];
    if (!AdapterFunc::QueryOIDChecked(devicePath, OID_802_3_CURRENT_ADDRESS, mac, sizeof mac, sizeof mac)) {
        DebugLog("[VQ][Nivex] GetMacAddrs: Query OID_802_3_CURRENT_ADDRESS Failed!");
        return 0;
    }
    memcpy(out, mac, sizeof mac);
    return 1;
}
