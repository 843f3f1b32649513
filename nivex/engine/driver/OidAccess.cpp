// Driver object-identifier access: one request per open of the adapter's
// device, through IOCTL_NDIS_QUERY_GLOBAL_STATS.
#include <windows.h>
#include <stdlib.h>
#include <string.h>

#include "AdapterFunc.h"
#include "DebugLog.h"
#include "MS80211.h"
#include "OidNames.h"
#include "Secret.h"
#include "SysInfo.h"

namespace {

// The access bits of this control code are zero (FILE_ANY_ACCESS), which is why the handles from
// OpenDevice, opened with no access rights, can send it. The input buffer carries the identifier
// and the output buffer the data, for queries and sets alike.
constexpr DWORD kIoctlNdisQueryGlobalStats = 0x00170002;

// The identifier's log line, with the value when the payload is 1, 2 or 4 bytes.
void LogOid(const char* head, ULONG oid, const void* data, ULONG length)
{
    const char* name = OidNameOf(oid);
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    if (bytes && length == 1) {
        DebugLog("%s, Oid=0x%08lx, \t\t%s, ulData=0x%02x\n", head, oid, name, bytes[0]);
    } else if (bytes && length == 2) {
        uint16_t value;
        // Copied rather than read through a cast pointer, since the caller's buffer need not be
        // aligned for the wider type.
        memcpy(&value, bytes, sizeof value);
        DebugLog("%s, Oid=0x%08lx, \t\t%s, ulData=0x%04x\n", head, oid, name, value);
    } else if (bytes && length == 4) {
        uint32_t value;
        memcpy(&value, bytes, sizeof value);
        DebugLog("%s, Oid=0x%08lx, \t\t%s, ulData=0x%08lx\n", head, oid, name, static_cast<unsigned long>(value));
    } else {
        DebugLog("%s, Oid=0x%08lx, \t\t%s\n", head, oid, name);
    }
}

HANDLE OpenDevice(const char* devicePath)
{
    return CreateFileA(devicePath, 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
}

}  // namespace

ULONG AdapterFunc::WithSetFlag(ULONG oid, int osCode)
{
    // With an OS code below 10, 0x0D010101 becomes 0x0D810101; from Vista on, 0xFF0C0005 becomes
    // 0xFF8C0005. Bits already set stay set, so applying the flag twice changes nothing.
    return oid | (osCode < VD_OS_VISTA ? 0x00800000UL : 0xFF800000UL);
}

int AdapterFunc::QueryOID(const char* devicePath, ULONG oid, void* buffer, ULONG length, ULONG* bytesReturned)
{
    if (!devicePath || !*devicePath) {
        DebugLog("[VQ][Nivex] QueryOID Get Mac file failed!");
        if (bytesReturned)
            *bytesReturned = 0;
        return 0;
    }
    HANDLE device = OpenDevice(devicePath);
    if (device == INVALID_HANDLE_VALUE) {
        DebugLog("[VQ][Nivex] QueryOID create Mac file failed!");
        if (bytesReturned)
            *bytesReturned = 0;
        return 0;
    }
    DWORD returned = 0;
    ULONG request = oid;
    BOOL ok = DeviceIoControl(device, kIoctlNdisQueryGlobalStats, &request, sizeof request, buffer, length, &returned,
                              nullptr);
    // Taken at once, because the logging and CloseHandle below may replace the thread's last
    // error. It is put back just before the failure return, so the caller can still read the
    // driver's reason.
    DWORD error = GetLastError();
    // Passed on after a failed request too, so that a caller whose buffer was too small learns the
    // size from it.
    if (bytesReturned)
        *bytesReturned = returned;
    if (!ok)
        DebugLog("[VQ][Nivex] QueryOID Failed!");
    CloseHandle(device);

    // A failed query hands over a null pointer, so the log line shows no value from a buffer the
    // driver did not fill. The length is the buffer's size, not the count returned.
    LogOid("[VQ][Nivex] QueryOid Check: AdapterFunc::QueryOID", oid, ok ? buffer : nullptr, length);
    if (!ok) {
        DebugLog("[VQ][Nivex] QueryOid Check: AdapterFunc::QueryOid Failed !! %lu(%08lx) \n",
                 static_cast<unsigned long>(error), oid);
        SetLastError(error);
        return 0;
    }
    return 1;
}

int AdapterFunc::CheckQueryAnswer(int ok, ULONG returned, void* buffer, ULONG length, ULONG needed)
{
    // Both bounds matter: with length 8 and needed 4, counts from 4 to 8 pass, while 2 or 12 fail
    // and the buffer is zeroed.
    if (ok && returned >= needed && returned <= length)
        return 1;
    if (ok)
        DebugLog("[VQ][Nivex] QueryOid Check: answer of %lu bytes, %lu needed\n", static_cast<unsigned long>(returned),
                 static_cast<unsigned long>(needed));
    if (buffer && length)
        memset(buffer, 0, length);
    return 0;
}

uint32_t AdapterFunc::AnsweredEntries(uint32_t announced, ULONG returned, ULONG head, ULONG entrySize,
                                      uint32_t capacity)
{
    // The subtraction below is unsigned: an answer shorter than the head would wrap to a huge
    // entry count. A zero entry size would divide by zero.
    if (returned < head || entrySize == 0)
        return 0;
    // An answer of 100 bytes with a head of 4 and entries of 40 holds 96 / 40 = 2 whole entries.
    // An announced count of 5 is thus cut to 2, and to 1 when the capacity is 1.
    const ULONG held = (returned - head) / entrySize;
    uint32_t count = announced < held ? announced : static_cast<uint32_t>(held);
    return count < capacity ? count : capacity;
}

int AdapterFunc::QueryOIDChecked(const char* devicePath, ULONG oid, void* buffer, ULONG length, ULONG needed)
{
    if (!buffer)
        return 0;
    // length must be the buffer's true size, because all of it is cleared here, before the path is
    // even looked at.
    memset(buffer, 0, length);
    ULONG returned = 0;
    const int ok = QueryOID(devicePath, oid, buffer, length, &returned);
    return CheckQueryAnswer(ok, returned, buffer, length, needed);
}

int AdapterFunc::SetOID(const char* devicePath, ULONG oid, const void* data, ULONG length)
{
    LogOid("[VQ][Nivex] SetOid Check: AdapterFunc::OIDSetInfo()", oid, data, length);
    if (!devicePath || !*devicePath) {
        DebugLog("[VQ][Nivex] SetOID Get Mac file failed!");
        return 0;
    }
    HANDLE device = OpenDevice(devicePath);
    if (device == INVALID_HANDLE_VALUE) {
        DebugLog("[VQ][Nivex] SetOID create Mac file failed!");
        return 0;
    }
    int os = VD_OS_UNKNOWN;
    GetWinOS(&os);
    const ULONG request = WithSetFlag(oid, os);

    // The data travel in the output buffer, which the system may write back:
    // a private copy keeps the caller's (possibly read-only) data untouched.
    void* copy = nullptr;
    // Without data, or with length 0, copy stays null and the request goes out with an empty
    // output buffer.
    if (data && length) {
        copy = malloc(length);
        if (!copy) {
            CloseHandle(device);
            DebugLog("[VQ][Nivex] SetOID failed!\n");
            return 0;
        }
        memcpy(copy, data, length);
    }
    DWORD returned = 0;
    ULONG in = request;
    BOOL ok = DeviceIoControl(device, kIoctlNdisQueryGlobalStats, &in, sizeof in, copy, copy ? length : 0, &returned,
                              nullptr);
    // Kept before the wipe, the close and the logging, each of which could replace it, and
    // restored for the caller on failure.
    DWORD error = GetLastError();
    // The copy may carry key material: wiped before it goes back.
    if (copy)
        SecureWipe(copy, length);
    free(copy);
    CloseHandle(device);
    if (!ok) {
        DebugLog("[VQ][Nivex] SetOID failed!\n");
        DebugLog("[VQ][Nivex] SetOid Check: AdapterFunc::SetOID Failed !! %lu(%08lx) \n",
                 static_cast<unsigned long>(error), request);
        SetLastError(error);
        return 0;
    }
    return 1;
}

int AdapterFunc::IsVendorAdapter(const char* devicePath)
{
    int os = VD_OS_UNKNOWN;
    GetWinOS(&os);
    const ULONG oid = os < VD_OS_VISTA ? 0x0D710129UL : 0xFF0C0005UL;
    ULONG version = 0;
    // Needed and length are both four bytes here, so only an answer of exactly four bytes counts;
    // a longer or shorter one gives 0.
    return QueryOIDChecked(devicePath, oid, &version, sizeof version, sizeof version);
}

int MS80211::QueryOID(ULONG oid, void* buffer, ULONG length, ULONG* bytesReturned)
{
    return AdapterFunc::QueryOID(m_Adapter.DevicePath, oid, buffer, length, bytesReturned);
}

// The member counterpart of AdapterFunc::QueryOIDChecked: the query goes through the member
// QueryOID, which supplies the engine adapter's device path, and the same CheckQueryAnswer rule
// decides. A null buffer fails before any request is made.
int MS80211::QueryChecked(ULONG oid, void* buffer, ULONG length, ULONG needed)
{
    if (!buffer)
        return 0;
    memset(buffer, 0, length);
    ULONG returned = 0;
    const int ok = QueryOID(oid, buffer, length, &returned);
    return AdapterFunc::CheckQueryAnswer(ok, returned, buffer, length, needed);
}

int MS80211::SetOID(ULONG oid, const void* data, ULONG length)
{
    return AdapterFunc::SetOID(m_Adapter.DevicePath, oid, data, length);
}

ULONG OidForOs(OidPair pair)
{
    return OidNumberFor(pair, g_nOsCode);
}
