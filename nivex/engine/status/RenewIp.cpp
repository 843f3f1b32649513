// Releasing and renewing the adapter's DHCP address through IP Helper.
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "AdapterFunc.h"
#include "DebugLog.h"
#include "MS80211.h"
#include "SysInfo.h"

namespace {

// Whether DHCP serves the IP Helper adapter named by the instance identifier.
bool IsDhcpEnabled(const char* instanceId)
{
    ULONG size = 648;
    std::vector<unsigned char> buffer(size);
    DWORD rc = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
    // The first call works with a guessed size; on overflow it has put the needed one into size,
    // and the second call uses that.
    if (rc == ERROR_BUFFER_OVERFLOW) {
        buffer.resize(size);
        rc = GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &size);
    }
    if (rc != NO_ERROR) {
        DebugLog("[VQ][Nivex] RenewIPAddr: GetAdaptersInfo failed %lu\n", rc);
        return false;
    }
    for (const IP_ADAPTER_INFO* a = reinterpret_cast<const IP_ADAPTER_INFO*>(buffer.data()); a; a = a->Next)
        if (strcmp(a->AdapterName, instanceId) == 0)
            return a->DhcpEnabled != 0;
    return false;
}

// Runs the IP Helper call on the interface "\DEVICE\TCPIP_" + instance identifier.
void ForInterface(const char* instanceId, DWORD(WINAPI* call)(PIP_ADAPTER_INDEX_MAP), const char* what)
{
    ULONG size = 264;
    std::vector<unsigned char> buffer(size);
    DWORD rc = GetInterfaceInfo(reinterpret_cast<IP_INTERFACE_INFO*>(buffer.data()), &size);
    // GetInterfaceInfo reports a short buffer with this code, where GetAdaptersInfo uses
    // ERROR_BUFFER_OVERFLOW.
    if (rc == ERROR_INSUFFICIENT_BUFFER) {
        buffer.resize(size);
        rc = GetInterfaceInfo(reinterpret_cast<IP_INTERFACE_INFO*>(buffer.data()), &size);
    }
    if (rc != NO_ERROR) {
        DebugLog("[VQ][Nivex] RenewIPAddr: GetInterfaceInfo failed %lu\n", rc);
        return;
    }
    char wanted[128];
    // An identifier "{12AB}" gives "\DEVICE\TCPIP_{12AB}". The caller's identifier has at most 63
    // characters, so 14 + 63 + 1 = 78 of the 128 bytes are needed.
    snprintf(wanted, sizeof wanted, "\\DEVICE\\TCPIP_%s", instanceId);
    IP_INTERFACE_INFO* info = reinterpret_cast<IP_INTERFACE_INFO*>(buffer.data());
    for (LONG i = 0; i < info->NumAdapters; ++i) {
        char name[MAX_ADAPTER_NAME * 2] = "";
        WideCharToMultiByte(CP_ACP, 0, info->Adapter[i].Name, -1, name, sizeof name, nullptr, nullptr);
        if (_stricmp(name, wanted) != 0)
            continue;
        DWORD result = call(&info->Adapter[i]);
        if (result != NO_ERROR)
            DebugLog("[VQ][Nivex] RenewIPAddr: %s failed %lu\n", what, result);
    }
}

}  // namespace

// Success means that the adapter's identifier was found, not that an address was renewed: an
// adapter without DHCP is left alone and also gives NIVR_ERROR_SUCCESS.
int MS80211::RenewIPAddr()
{
    if (g_nOsCode < VD_OS_WIN2000)
        return 0;
    // One byte more than the field, so a text filling DriverInstance is copied whole with its
    // terminator.
    char subkey[sizeof m_Adapter.DriverInstance + 1];
    lstrcpynA(subkey, m_Adapter.DriverInstance, sizeof subkey);
    char instanceId[64] = "";
    char kernelName[256] = "";
    if (!AdapterFunc::GetNetCfgInstanceId(subkey, instanceId, kernelName)) {
        DebugLog("<-- [VQ][Nivex] Failed to releaseIpAddress\n");
        return 0;
    }
    if (IsDhcpEnabled(instanceId))
        ForInterface(instanceId, &IpReleaseAddress, "IpReleaseAddress");
    // DHCP is asked for afresh after the release, and the renewal runs even when the release
    // failed.
    if (IsDhcpEnabled(instanceId))
        ForInterface(instanceId, &IpRenewAddress, "IpRenewAddress");
    return NIVR_ERROR_SUCCESS;
}
