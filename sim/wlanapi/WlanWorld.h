// The simulated Native Wi-Fi service's world: interfaces with their radio
// state, networks, profiles and connection, the registered notification
// clients and the thread that calls them, and the record of calls. One lock
// guards it all; callbacks run on the notification thread without it.
#pragma once

#include <windows.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "CallRecord.h"
#include "SimHosted.h"
#include "SimWlanControl.h"
#include "WlanApiTypes.h"

struct SimProfile {
    std::wstring name;
    std::wstring xml;
    std::vector<BYTE> customData;
    bool hasCustomData = false;
    std::wstring eapUserData;  // the EAP user credentials handed over for it
};

struct SimIface {
    SimWlanInterface info{};
    std::vector<wlan::WLAN_PHY_RADIO_STATE> phys;
    std::vector<SimWlanNetwork> networks;
    std::vector<SimProfile> profiles;
    DWORD state = wlan::kStateDisconnected;
    DWORD scanReason = 0;
    // The connection while state is connected.
    int network = -1;
    DWORD connectionMode = 0;
    std::wstring profileName;
};

struct SimRegistration {
    DWORD sources = 0;
    wlan::WLAN_NOTIFICATION_CALLBACK callback = nullptr;
    void* context = nullptr;
};

class WlanWorld {
public:
    static WlanWorld& Get();

    void Lock() { EnterCriticalSection(&m_lock); }
    void Unlock() { LeaveCriticalSection(&m_lock); }

    // Everything below is used with the lock held, except Post, Drain and
    // WaitForCallbacks, which take it themselves.
    void Reset();
    SimIface* Find(const GUID* guid);
    // Keeps the latest calls only, at most kCallRecordLimit of them and
    // kCallRecordBytes of text, in storage the record takes whole when the
    // world is made: the oldest go first and are counted, and a long run in
    // the client's process costs it no more memory than the first call.
    void Record(const char* function, const std::wstring& arguments);
    void ClearCalls();
    DWORD FailureOf(const char* function) const;
    std::map<std::string, DWORD> failures;
    std::vector<SimIface> interfaces;
    std::map<HANDLE, SimRegistration> clients;
    CallRecord calls{kCallRecordLimit, kCallRecordBytes};
    ULONG_PTR nextHandle = 0x100;
    LONG outstanding = 0;
    SimHostedState hosted;

    // Queues a notification for every client registered for its source.
    void Post(DWORD source, DWORD code, const GUID& iface, const void* data, DWORD size);
    // Queues a piece of work for the notification thread (connect outcomes).
    void PostWork(void (*work)(WlanWorld*, void*), void* argument);
    BOOL Drain(DWORD timeoutMs);
    // Waits until no callback to the client is in progress, unless called
    // on the notification thread itself.
    void WaitForCallbacks(HANDLE client);

    // The simulated miniport's link of the interface's adapter.
    static void DriverLink(int driverIndex, bool up, const wlan::DOT11_SSID& ssid, const UCHAR bssid[6]);

    void* Allocate(size_t size);
    void Free(void* memory);

private:
    WlanWorld();
    static DWORD WINAPI ThreadMain(void* self);
    struct Item {
        DWORD source, code;
        GUID iface;
        std::vector<BYTE> data;
        void (*work)(WlanWorld*, void*);
        void* argument;
    };
    void Enqueue(Item item);
    CRITICAL_SECTION m_lock;
    std::deque<Item> m_queue;
    HANDLE m_wake;
    HANDLE m_idle;  // set while the queue is empty and nothing is delivered
    HANDLE m_thread;
    DWORD m_threadId;
    HANDLE m_delivering;  // the client whose callback runs now
};

// Ends the interface's connection with the reason given, as a disconnect
// notification says it (lock held; nothing when it is not connected).
void DropConnection(WlanWorld& w, SimIface* iface, DWORD reason);

// The service's automatic configuration while the interface is
// disconnected: it connects with the first stored profile that asks for it
// (connectionMode auto) whose network is in range; false when none does
// (lock held).
bool AutoConnect(WlanWorld& w, SimIface* iface);

// Lock for a scope.
struct WorldLock {
    WorldLock() : w(WlanWorld::Get()) { w.Lock(); }
    ~WorldLock() { w.Unlock(); }
    WlanWorld& w;
};
