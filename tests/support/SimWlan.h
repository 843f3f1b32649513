// The simulated Native Wi-Fi service (the wlanapi.dll of the system folder,
// which scripts/wine-run gives the test programs that ask for it, the one
// Nivex loads too) as tests use it: reset, interfaces of the
// standard adapters, networks, notifications and the record of calls.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "SimWlanControl.h"
#include "SimWorld.h"

namespace testsupport {

struct SimWlanCallRecord {
    std::string function;
    std::wstring arguments;  // "key=value" lines
    // The value of one key ("xml" runs to the end of the text).
    std::wstring Value(const std::wstring& key) const;
};

class SimWlan {
public:
    // Loads the service and resets it.
    SimWlan();
    ~SimWlan();
    SimWlan(const SimWlan&) = delete;
    SimWlan& operator=(const SimWlan&) = delete;

    bool Loaded() const { return m_module != nullptr; }
    HMODULE Module() const { return m_module; }

    // The interface of standard adapter i, named by its description, linked
    // to its driver index.
    GUID AddStandardInterface(const SimWorld& world, size_t i);
    static GUID GuidOf(const std::string& text);

    // A network of one access point; key: pass phrase or WEP bytes.
    static SimWlanNetwork Network(const std::string& ssid, const unsigned char bssid[6], DWORD auth, DWORD cipher,
                                  DWORD keyKind = kSimKeyNone, const std::string& key = std::string(),
                                  ULONG keyIndex = 0);
    bool AddNetwork(const GUID& iface, const SimWlanNetwork& network);
    bool SetScanResult(const GUID& iface, DWORD reason);
    bool SetRadio(const GUID& iface, const std::vector<wlan::WLAN_PHY_RADIO_STATE>& phys);
    // The interface goes (its removal notification; networks and profiles go with it).
    bool RemoveInterface(const GUID& iface);
    // The access point drops the link for this reason (disconnect notifications).
    bool DropLink(const GUID& iface, DWORD reason);
    // The signal the interface hears (dBm), with its notification while connected.
    bool SetSignal(const GUID& iface, LONG rssi);
    // The service's automatic configuration connects a stored auto profile.
    bool AutoConnect(const GUID& iface);
    void Notify(DWORD source, DWORD code, const GUID& iface, const void* data = nullptr, DWORD size = 0);
    void Fail(const char* function, DWORD error);
    bool Drain(DWORD timeoutMs = 5000);

    std::vector<SimWlanCallRecord> Calls();
    std::vector<SimWlanCallRecord> CallsOf(const char* function);
    void ClearCalls();
    LONG OutstandingMemory();
    DWORD Registrations();
    // The service forgets every registration (no callback comes any more).
    void ForgetRegistrations();

    template <typename Fn>
    Fn Get(const char* name) const
    {
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
    }

private:
    HMODULE m_module;
};

// Pumps the calling thread's messages until the window got one with this
// number or the time is over; the messages seen (number, wParam, lParam).
struct SeenMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
class MessageWindow {
public:
    MessageWindow();
    ~MessageWindow();
    HWND Handle() const { return m_hwnd; }
    // Pumps until the message arrived (true) or timeoutMs passed.
    bool WaitFor(UINT message, DWORD timeoutMs = 5000);
    // Pumps what is queued now.
    void Pump();
    std::vector<SeenMessage> Seen() const { return m_seen; }
    size_t Count(UINT message) const;
    void Clear() { m_seen.clear(); }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND m_hwnd;
    std::vector<SeenMessage> m_seen;
};

}  // namespace testsupport
