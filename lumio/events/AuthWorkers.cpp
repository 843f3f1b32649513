// The after-authentication worker: it waits for the adapter's address,
// probes IPX, finds the domain controller and its NETLOGON share, writing
// what it finds into the authentication log, then ends the log's session.
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
#include <dsgetdc.h>
#include <lm.h>
#include <wsipx.h>

#include <string.h>

#include <vector>

#include "lumio/events/AuthEvents.h"
#include "lumio/events/AuthLog.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/events/StatusCallback.h"
#include "lumio/links/SupplicantLink.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/util/NivexWorker.h"

namespace {

// The format must take exactly one string. The line is as large as a log slot.
void LogFormatted(const char* format, const char* text)
{
    char line[AuthLogRing::kSlotBytes];
    FormatBounded(line, sizeof line, format, text);
    WriteAuthLog(line);
}

// The IP address text of the adapter whose hardware address is mac, or an
// empty text.
void AddressOfAdapter(const unsigned char mac[6], char* out, size_t outSize)
{
    out[0] = 0;
    ULONG size = 0;
    // The first call passes no buffer and only asks for the size, so the overflow error is the
    // expected answer. Anything else means there is no list to read.
    if (::GetAdaptersInfo(nullptr, &size) != ERROR_BUFFER_OVERFLOW || size == 0)
        return;
    std::vector<unsigned char> buffer(size);
    auto* info = reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data());
    // The adapter list can grow between the two calls; the call then fails and the text stays
    // empty.
    if (::GetAdaptersInfo(info, &size) != ERROR_SUCCESS)
        return;
    // The entries link to each other inside buffer, which must therefore outlive this loop.
    for (const IP_ADAPTER_INFO* a = info; a; a = a->Next) {
        if (a->AddressLength == 6 && memcmp(a->Address, mac, 6) == 0) {
            // Only the first address of the adapter's list is taken.
            CopyBoundedText(out, outSize, a->IpAddressList.IpAddress.String,
                            sizeof a->IpAddressList.IpAddress.String);
            return;
        }
    }
}

// False when the worker was asked to stop while it waited.
bool WaitForAddress()
{
    char address[16] = "";
    for (int attempt = 0; attempt < 15; ++attempt) {
        // The wait comes before the query in each round, so a stop request ends the worker without
        // another call into Nivex.
        if (NivexWorkerStopping(1000))
            return false;
        NDIS_802_11_MAC_ADDRESS mac = {};
        auto query = g_WlanApi.NIVR_QueryCurrAddress;
        if (!query)
            break;
        // Asked anew in each round, so the search uses the adapter's current hardware address.
        query(&mac);
        AddressOfAdapter(mac, address, sizeof address);
        if (strcmp(address, "0.0.0.0") != 0)
            break;
    }
    LogFormatted("Static IP address is %s", address);
    return true;
}

int ProbeIpx()
{
    WSADATA data;
    if (::WSAStartup(MAKEWORD(2, 0), &data) != 0) {
        ::WSACleanup();
        return 9;
    }
    int result = 0;
    // Opening an IPX datagram socket is the whole test: it fails when the protocol is not
    // installed. Nothing is sent, and the socket is closed at once.
    SOCKET s = ::socket(AF_IPX, SOCK_DGRAM, NSPROTO_IPX);
    if (s == INVALID_SOCKET)
        result = 7;
    else
        ::closesocket(s);
    ::WSACleanup();
    return result;
}

void ProbeNetlogon(const char* controller)
{
    char path[MAX_PATH];
    // DsGetDcName returns the controller name with its leading "\\", so "\\DC1" gives the network
    // path "\\DC1\NETLOGON\NonExist". The error from opening it tells whether the controller
    // answered.
    FormatBounded(path, sizeof path, "%s\\NETLOGON\\NonExist", controller);
    for (int attempt = 0; attempt < 7; ++attempt) {
        HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        // Read straight after the open, before formatting or logging can change the thread's last
        // error.
        const DWORD error = ::GetLastError();
        char line[AuthLogRing::kSlotBytes];
        FormatBounded(line, sizeof line, "Create File - %s, returned - %lu", path, static_cast<unsigned long>(error));
        WriteAuthLog(line);
        if (NetlogonAnswered(error)) {
            if (file != INVALID_HANDLE_VALUE)
                ::CloseHandle(file);
            WriteAuthLog("Access remote file is succeed.");
            return;
        }
        ::Sleep(500);
        if (file != INVALID_HANDLE_VALUE) {
            ::CloseHandle(file);
            return;
        }
    }
    WriteAuthLog("Failed to access remote file.");
}

void FindDomainController()
{
    HKEY key = nullptr;
    char domain[2056] = "";
    // One byte is held back for a terminating zero, because a registry string may be stored
    // without one. A value of 2055 bytes still fits, with its zero at index 2055.
    DWORD size = sizeof domain - 1, type = 0;
    bool found = ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\Vandek",
                                 0, KEY_READ, &key) == ERROR_SUCCESS;
    if (found) {
        found = ::RegQueryValueExA(key, "WinlogonDomain", nullptr, &type, reinterpret_cast<BYTE*>(domain), &size) ==
                    ERROR_SUCCESS &&
                type == REG_SZ;
        ::RegCloseKey(key);
    }
    // Ends the text after the bytes read, or empties it when the key or value is missing or is not
    // a string. found is tested first because size says nothing about the buffer's content after a
    // failed read.
    domain[found && size < sizeof domain ? size : 0] = 0;
    if (!found || !domain[0]) {
        WriteAuthLog("Domain Controller is not found.");
        return;
    }
    LogFormatted("Finding Domain Controller - %s", domain);
    DOMAIN_CONTROLLER_INFOA* info = nullptr;
    // The flags skip the cached answer, so a controller is really looked for now, and ask for the
    // flat (NetBIOS) name.
    if (::DsGetDcNameA(nullptr, domain, nullptr, nullptr, DS_FORCE_REDISCOVERY | DS_RETURN_FLAT_NAME, &info) !=
            ERROR_SUCCESS ||
        !info || !info->DomainControllerName) {
        WriteAuthLog("Domain Controller is not found.");
        if (info)
            ::NetApiBufferFree(info);
        return;
    }
    LogFormatted("Domain Controller Name = %s", info->DomainControllerName);
    // The name lives in the block that info points to, so the block is freed only after the probe
    // has finished with it.
    ProbeNetlogon(info->DomainControllerName);
    ::NetApiBufferFree(info);
}

} // namespace

// Runs the steps in order on a worker thread: address, IPX, domain controller, then the closing
// entry. Results reach the panel only through the log; the return value is 0 in each case.
UINT __cdecl AuthenticatedThreadProc(LPVOID)
{
    // A worker that fails to get the claim leaves without releasing it. After a successful claim
    // each path goes through ReleaseAuthWorker below, or later workers could not claim it.
    if (!ISupplicantLink::ClaimAuthWorker())
        return 0;
    // The steps only serve the authentication-status panel.
    // Lumio stops it before it releases Nivex (program exit): then it ends
    // at once, without another call into Nivex.
    if (AuthLogWindowOpen() && WaitForAddress()) {
        WriteAuthLog("Detecting IPX Frame Type.");
        WriteAuthLog(IpxProbeText(ProbeIpx()));
        FindDomainController();
        // A last wait before the closing entry, which is left out when the worker is told to stop.
        if (!NivexWorkerStopping(2000))
            WriteAuthLogDone();
    }
    ISupplicantLink::ReleaseAuthWorker();
    return 0;
}
