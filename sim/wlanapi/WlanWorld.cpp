/*
 * Keeps the state of a simulated Wi-Fi service in one process-wide object and carries its
 * notifications to the registered clients. Notifications and pieces of work share one queue, which
 * a single thread empties from the front, so they run in the order they were queued. That thread
 * holds the lock while it reads the queue and the client table, and lets go of it around a
 * callback or work function. Drain and WaitForCallbacks watch its progress from other threads by
 * polling. DriverLink stands apart: it hands a link change to a driver's control device and uses
 * none of this state.
 */
#include "WlanWorld.h"

#include <string.h>

#include "PublishedLayout.h"
#include "DemoWorldLoad.h"
#include "SimProtocol.h"


WlanWorld& WlanWorld::Get()
{
    static WlanWorld* world = new WlanWorld();  // lives as long as the process
    return *world;
}

WlanWorld::WlanWorld() : m_delivering(nullptr)
{
    // The notification thread runs in this module's code until the process
    // ends: the module stays loaded as long.
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&WlanWorld::Get), &self);
    // The lock and both events must exist before the thread starts, since ThreadMain waits on
    // m_wake at once. m_wake resets itself when it wakes the thread; m_idle stays set until
    // Enqueue clears it, and starts set because nothing is queued yet.
    InitializeCriticalSection(&m_lock);
    m_wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    m_idle = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    m_thread = CreateThread(nullptr, 0, ThreadMain, this, 0, &m_threadId);
    interfaces = DemoInterfaces(self);
    hosted.peers = DemoHostedPeers(self);
}

void WlanWorld::Reset()
{
    // Pointers that Find gave out end here. Clients, queued items, nextHandle and the outstanding
    // count stay as they are.
    interfaces.clear();
    ClearCalls();
    failures.clear();
    hosted = SimHostedState();
}

SimIface* WlanWorld::Find(const GUID* guid)
{
    if (!guid)
        return nullptr;
    // The result points into the vector, so it holds only until interfaces changes.
    for (SimIface& i : interfaces)
        if (IsEqualGUID(i.info.Guid, *guid))
            return &i;
    return nullptr;
}

void WlanWorld::Record(const char* function, const std::wstring& arguments)
{
    calls.Add(function, arguments);
}

void WlanWorld::ClearCalls()
{
    calls.Clear();
}

DWORD WlanWorld::FailureOf(const char* function) const
{
    auto it = failures.find(function);
    return it == failures.end() ? 0 : it->second;
}

void* WlanWorld::Allocate(size_t size)
{
    // A request for 0 bytes still gets a block, so null means that the heap refused.
    void* p = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size ? size : 1);
    if (p)
        ++outstanding;
    return p;
}

void WlanWorld::Free(void* memory)
{
    // The count falls only when the heap has taken the block back; null changes nothing.
    if (memory && HeapFree(GetProcessHeap(), 0, memory))
        --outstanding;
}

void WlanWorld::Enqueue(Item item)
{
    m_queue.push_back(std::move(item));
    ResetEvent(m_idle);
    SetEvent(m_wake);
}

void WlanWorld::Post(DWORD source, DWORD code, const GUID& iface, const void* data, DWORD size)
{
    Item item{source, code, iface, {}, nullptr, nullptr};
    // The bytes are copied, so the caller's buffer may go once Post returns. Null data or size 0
    // leaves the vector empty, and the client then gets a null pointer with size 0.
    if (data && size)
        item.data.assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
    Enqueue(std::move(item));
}

void WlanWorld::PostWork(void (*work)(WlanWorld*, void*), void* argument)
{
    Item item{0, 0, GUID(), {}, work, argument};
    Enqueue(std::move(item));
}

BOOL WlanWorld::Drain(DWORD timeoutMs)
{
    // Work items may queue notifications: wait until nothing is left.
    DWORD start = GetTickCount();
    for (;;) {
        // The unsigned difference stays right when the tick count wraps: start 0xFFFFFFF0 and now
        // 0x10 give 0x20, 32 ms. A timeout of 0 returns FALSE before the queue is looked at.
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= timeoutMs)
            return FALSE;
        if (WaitForSingleObject(m_idle, timeoutMs - elapsed) != WAIT_OBJECT_0)
            return FALSE;
        Lock();
        bool empty = m_queue.empty() && !m_delivering;
        Unlock();
        if (empty)
            return TRUE;
        Sleep(1);
    }
}

void WlanWorld::WaitForCallbacks(HANDLE client)
{
    Lock();
    // The lock is let go between looks because ThreadMain needs it to clear m_delivering. A caller
    // must not hold it already: the critical section is recursive, so the Unlock here would leave
    // the outer hold in place and the wait would not end.
    while (m_delivering == client && GetCurrentThreadId() != m_threadId) {
        Unlock();
        Sleep(1);
        Lock();
    }
    Unlock();
}

DWORD WINAPI WlanWorld::ThreadMain(void* self)
{
    WlanWorld* w = static_cast<WlanWorld*>(self);
    for (;;) {
        WaitForSingleObject(w->m_wake, INFINITE);
        w->Lock();
        // One wake may stand for several queued items, so the queue is emptied before the next
        // wait.
        while (!w->m_queue.empty()) {
            Item item = std::move(w->m_queue.front());
            w->m_queue.pop_front();
            if (item.work) {
                w->Unlock();
                item.work(w, item.argument);
                w->Lock();
                continue;
            }
            // Each registered client in turn, without the lock while it runs.
            std::vector<HANDLE> targets;
            // Handles are gathered first because a callback runs unlocked and may change the
            // client table. Sources are a bit mask: a client with 0x18 takes an item of source
            // 0x08.
            for (auto& c : w->clients)
                if (c.second.sources & item.source)
                    targets.push_back(c.first);
            for (HANDLE client : targets) {
                // Looked up again, as the client may have gone or changed its sources during an
                // earlier callback.
                auto it = w->clients.find(client);
                if (it == w->clients.end() || !(it->second.sources & item.source))
                    continue;
                // A copy, so the callback and its context can be used after the unlock.
                // m_delivering is set while the lock is still held, so WaitForCallbacks cannot
                // miss a callback about to start.
                SimRegistration reg = it->second;
                w->m_delivering = client;
                w->Unlock();
                // Laid out at the published offsets of this width, not
                // through the header the client shares.
                alignas(8) BYTE data[published::kNotifySize] = {};
                const DWORD size = static_cast<DWORD>(item.data.size());
                // Points into item.data, which lives until each target has been called; a client
                // that wants the bytes later has to copy them.
                const void* payload = item.data.empty() ? nullptr : item.data.data();
                memcpy(data + published::kNotifySource, &item.source, sizeof(DWORD));
                memcpy(data + published::kNotifyCode, &item.code, sizeof(DWORD));
                memcpy(data + published::kNotifyGuid, &item.iface, sizeof(GUID));
                memcpy(data + published::kNotifyDataSize, &size, sizeof size);
                memcpy(data + published::kNotifyData, &payload, sizeof payload);
                reg.callback(reinterpret_cast<wlan::WLAN_NOTIFICATION_DATA*>(data), reg.context);
                w->Lock();
                w->m_delivering = nullptr;
            }
        }
        SetEvent(w->m_idle);
        w->Unlock();
    }
    return 0;
}

void WlanWorld::DriverLink(int driverIndex, bool up, const wlan::DOT11_SSID& ssid, const UCHAR bssid[6])
{
    if (driverIndex < 0)
        return;
    HANDLE control = CreateFileA(NIVEXSIM_CONTROL_DEVICE_PATH, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    if (control == INVALID_HANDLE_VALUE)
        return;
    NivexSimLinkState state{};
    state.Adapter = static_cast<unsigned>(driverIndex);
    state.Up = up ? 1 : 0;
    // The length is capped at 32 before it serves as the copy size. A null bssid leaves the
    // address zero.
    state.SsidLength = ssid.uSSIDLength <= 32 ? ssid.uSSIDLength : 32;
    memcpy(state.Ssid, ssid.ucSSID, state.SsidLength);
    if (bssid)
        memcpy(state.Bssid, bssid, 6);
    DWORD returned = 0;
    DeviceIoControl(control, NIVEXSIM_IOCTL_LINK_STATE, &state, sizeof state, nullptr, 0, &returned, nullptr);
    CloseHandle(control);
}
