/*
 * Keeps the last answer of ReadNetConfig and decides on each Read whether it still holds. An event
 * armed with NotifyAddrChange marks address changes; where it cannot be armed, the record is
 * dropped and the age of the copy decides instead. No lock is taken, so calls on one object must
 * not overlap.
 */
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

#include <string.h>

#include "NetConfig.h"

// The address-change wait. Windows before Vista cannot cancel it, and the
// system writes into the record when it completes: without a way to cancel
// the record is left to the process rather than freed under the system.
struct NetConfigCache::Notification {
    OVERLAPPED overlapped;
    HANDLE handle;
    // True while the system may still write into overlapped, so the record must not be freed then.
    bool pending;
};

namespace {

typedef BOOL(WINAPI* CancelIpChangeFn)(LPOVERLAPPED);

CancelIpChangeFn CancelIpChange()
{
    HMODULE iphlpapi = GetModuleHandleA("iphlpapi.dll");
    return iphlpapi ? reinterpret_cast<CancelIpChangeFn>(
                          reinterpret_cast<void*>(GetProcAddress(iphlpapi, "CancelIPChangeNotify")))
                    : nullptr;
}

}  // namespace

NetConfigCache::NetConfigCache()
    : m_notification(nullptr), m_valid(false), m_instance(), m_linkState(-1), m_readAt(0), m_result(0), m_reads(0),
      m_config()
{
    Notification* n = new Notification();
    n->overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!n->overlapped.hEvent) {
        delete n;
        return;
    }
    m_notification = n;
    Arm();
}

NetConfigCache::~NetConfigCache()
{
    if (!m_notification)
        return;
    if (!m_notification->pending) {
        CloseHandle(m_notification->overlapped.hEvent);
        delete m_notification;
        return;
    }
    CancelIpChangeFn cancel = CancelIpChange();
    if (cancel && cancel(&m_notification->overlapped)) {
        WaitForSingleObject(m_notification->overlapped.hEvent, 1000);
        CloseHandle(m_notification->overlapped.hEvent);
        delete m_notification;
    }
    // Else the pending wait keeps its record.
}

void NetConfigCache::Arm()
{
    Notification* n = m_notification;
    // Reset before registering: the other way round, a change signalled right after the
    // registration would be wiped out.
    ResetEvent(n->overlapped.hEvent);
    n->handle = nullptr;
    const DWORD rc = NotifyAddrChange(&n->handle, &n->overlapped);
    // For an overlapped request ERROR_IO_PENDING is the success answer.
    n->pending = rc == ERROR_IO_PENDING;
    if (!n->pending) {
        // No signal from this Windows: the copy ages out instead.
        CloseHandle(n->overlapped.hEvent);
        delete n;
        m_notification = nullptr;
    }
}

bool NetConfigCache::AddressChanged()
{
    if (!m_notification)
        return false;
    if (WaitForSingleObject(m_notification->overlapped.hEvent, 0) != WAIT_OBJECT_0)
        return false;
    m_notification->pending = false;
    // One registration signals once. Arming again before Read fetches the settings means that a
    // change during the fetch is seen by the next Read.
    Arm();
    return true;
}

int NetConfigCache::Read(const char* netCfgInstanceId, int linkState, VdNetConfig* out)
{
    const char* id = netCfgInstanceId ? netCfgInstanceId : "";
    // Called outside the condition below, where short-circuiting could skip it and leave the
    // signal for a needless second read. It also precedes the age test because Arm may drop
    // m_notification.
    const bool changed = AddressChanged();
    // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFF00 to 0x00000800 gives
    // 0x900 = 2304 ms, which is aged.
    const bool aged = !m_notification && GetTickCount() - m_readAt >= kMaxAgeMs;
    if (!m_valid || changed || aged || linkState != m_linkState || strncmp(id, m_instance, sizeof m_instance) != 0) {
        // A failed answer is kept like a good one and repeated until one of the conditions asks
        // for a new read.
        m_result = AdapterFunc::ReadNetConfig(id, &m_config);
        strncpy(m_instance, id, sizeof m_instance - 1);
        m_instance[sizeof m_instance - 1] = '\0';
        m_linkState = linkState;
        m_readAt = GetTickCount();
        m_valid = true;
        ++m_reads;
    }
    memcpy(out, &m_config, sizeof *out);
    return m_result;
}
