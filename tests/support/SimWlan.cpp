/*
 * Drives a simulated Wi-Fi service through exports looked up by name at each call, and records
 * messages that reach a message-only window. The constructor keeps the loaded module only if it
 * has the simulator's reset export; otherwise Loaded() is false. The other methods call the
 * pointers they look up directly, so a test checks Loaded() first. AddStandardInterface returns
 * the GUID by which later calls name the interface. MessageWindow stands apart: Proc stores
 * messages while Pump or WaitFor dispatches them on the thread that created the window.
 */
#include "SimWlan.h"

#include <string.h>

namespace testsupport {

// Walks the text line by line and compares the prefix only at line starts, so a key name inside
// another value is not taken for the key. With "ssid=Home\nauth=7" and key "auth", the first line
// ends at 9, the search resumes at 10 and the value starts at 15: "7". An absent key and an empty
// value both give an empty string.
std::wstring SimWlanCallRecord::Value(const std::wstring& key) const
{
    const std::wstring prefix = key + L"=";
    size_t at = 0;
    while (at < arguments.size()) {
        size_t end = arguments.find(L'\n', at);
        if (arguments.compare(at, prefix.size(), prefix) == 0) {
            // The xml value may hold line breaks itself, so it cannot end at the next one; nothing
            // after it can be found as a key of its own.
            if (key == L"xml")
                return arguments.substr(at + prefix.size());
            return arguments.substr(at + prefix.size(), end == std::wstring::npos ? std::wstring::npos
                                                                                  : end - at - prefix.size());
        }
        if (end == std::wstring::npos)
            break;
        at = end + 1;
    }
    return std::wstring();
}

namespace {

// wlanapi.dll by its full path in the system folder, as Nivex loads it.
HMODULE LoadSystemWlanApi()
{
    char folder[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryA(folder, MAX_PATH);
    // The call returns 0 on failure and the needed size when the buffer is too small; in neither
    // case does folder hold a usable path.
    if (n == 0 || n >= MAX_PATH)
        return nullptr;
    return LoadLibraryA((std::string(folder, n) + "\\wlanapi.dll").c_str());
}

}  // namespace

SimWlan::SimWlan() : m_module(LoadSystemWlanApi())
{
    if (m_module && !Get<PfnSimWlanReset>("SimWlanReset")) {
        FreeLibrary(m_module);  // Wine's own, not the simulated one
        // Null also keeps the destructor from calling exports that this module lacks and from
        // freeing it a second time.
        m_module = nullptr;
    }
    if (m_module)
        Get<PfnSimWlanReset>("SimWlanReset")();
}

SimWlan::~SimWlan()
{
    if (m_module) {
        // The result is ignored: reset and unload follow even if the default 5000 ms run out. Both
        // export calls have to come before FreeLibrary.
        Drain();
        Get<PfnSimWlanReset>("SimWlanReset")();
        FreeLibrary(m_module);
    }
}

GUID SimWlan::GuidOf(const std::string& text)
{
    GUID guid = {};
    // Widening char by char is enough here, because the text of a GUID is plain ASCII.
    std::wstring wide(text.begin(), text.end());
    CLSIDFromString(wide.c_str(), &guid);
    return guid;
}

GUID SimWlan::AddStandardInterface(const SimWorld& world, size_t i)
{
    // at() throws for an index outside the standard list, so a wrong i ends the test here and adds
    // no interface.
    const nivexsim::AdapterSpec& a = world.Adapters().at(i);
    SimWlanInterface info = {};
    info.Guid = GuidOf(a.guid);
    // Windows names the interface as the adapter shows in the device list.
    const std::string& name = a.friendlyName.empty() ? a.deviceDesc : a.friendlyName;
    MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, info.Description, 255);
    // This is -1 for an adapter without a device, or when the world did not come up.
    info.DriverIndex = world.Index(i);
    Get<PfnSimWlanAddInterface>("SimWlanAddInterface")(&info);
    return info.Guid;
}

// Builds the record in memory only; the service learns of it through AddNetwork. The SSID and key
// are copied at full length, so the caller keeps them within their fields. Signal, rates and
// channel are the same for each network made here; a test that needs others changes the returned
// record before adding it.
SimWlanNetwork SimWlan::Network(const std::string& ssid, const unsigned char bssid[6], DWORD auth, DWORD cipher,
                                DWORD keyKind, const std::string& key, ULONG keyIndex)
{
    SimWlanNetwork n = {};
    n.Ssid.uSSIDLength = static_cast<ULONG>(ssid.size());
    memcpy(n.Ssid.ucSSID, ssid.data(), ssid.size());
    n.BssType = wlan::kBssInfrastructure;
    n.AuthAlgorithm = auth;
    n.CipherAlgorithm = cipher;
    n.KeyKind = keyKind;
    n.KeyIndex = keyIndex;
    n.KeyLength = static_cast<ULONG>(key.size());
    memcpy(n.Key, key.data(), key.size());
    n.BssCount = 1;
    SimWlanBss& b = n.Bss[0];
    memcpy(b.Bssid, bssid, 6);
    b.Rssi = -52;
    b.LinkQuality = 80;
    b.PhyType = wlan::kPhyErp;
    b.FrequencyKHz = 2437000;
    b.BeaconPeriod = 100;
    // The second bit follows the cipher: 0x0011 for a network with one, 0x0001 for kCipherNone.
    b.Capability = static_cast<USHORT>(0x0001 | (cipher != wlan::kCipherNone ? 0x0010 : 0));
    const USHORT rates[] = {0x8002, 0x8004, 0x000B, 0x0016, 0x000C, 0x0012, 0x0018, 0x0024};
    // Has to match the number of entries in rates, which are copied as one block.
    b.RateCount = 8;
    memcpy(b.Rates, rates, sizeof rates);
    // SSID and DS parameter set elements.
    b.Ies[0] = 0;
    b.Ies[1] = static_cast<UCHAR>(ssid.size());
    memcpy(b.Ies + 2, ssid.data(), ssid.size());
    // Each element is an identifier, a length and that many bytes. For the SSID "Home" the first
    // takes 2 + 4 = 6 bytes, the second follows at offset 6, and IeSize becomes 9. The last byte
    // is channel 6, which has to agree with the 2437000 kHz above.
    size_t at = 2 + ssid.size();
    b.Ies[at++] = 3;
    b.Ies[at++] = 1;
    b.Ies[at++] = 6;
    b.IeSize = static_cast<ULONG>(at);
    return n;
}

bool SimWlan::AddNetwork(const GUID& iface, const SimWlanNetwork& network)
{
    return Get<PfnSimWlanAddNetwork>("SimWlanAddNetwork")(&iface, &network) != FALSE;
}

bool SimWlan::RemoveInterface(const GUID& iface)
{
    return Get<PfnSimWlanRemoveInterface>("SimWlanRemoveInterface")(&iface) != FALSE;
}

bool SimWlan::DropLink(const GUID& iface, DWORD reason)
{
    return Get<PfnSimWlanDropLink>("SimWlanDropLink")(&iface, reason) != FALSE;
}

bool SimWlan::SetSignal(const GUID& iface, LONG rssi)
{
    return Get<PfnSimWlanSetSignal>("SimWlanSetSignal")(&iface, rssi) != FALSE;
}

bool SimWlan::AutoConnect(const GUID& iface)
{
    return Get<PfnSimWlanAutoConnect>("SimWlanAutoConnect")(&iface) != FALSE;
}

bool SimWlan::SetScanResult(const GUID& iface, DWORD reason)
{
    return Get<PfnSimWlanSetScanResult>("SimWlanSetScanResult")(&iface, reason) != FALSE;
}

bool SimWlan::SetRadio(const GUID& iface, const std::vector<wlan::WLAN_PHY_RADIO_STATE>& phys)
{
    // An empty list is sent as count 0 with a null pointer, so the result of data() on an empty
    // vector is not relied on.
    return Get<PfnSimWlanSetRadio>("SimWlanSetRadio")(&iface, static_cast<DWORD>(phys.size()),
                                                      phys.empty() ? nullptr : phys.data()) != FALSE;
}

void SimWlan::Notify(DWORD source, DWORD code, const GUID& iface, const void* data, DWORD size)
{
    Get<PfnSimWlanNotify>("SimWlanNotify")(source, code, &iface, data, size);
}

void SimWlan::Fail(const char* function, DWORD error)
{
    Get<PfnSimWlanFailFunction>("SimWlanFailFunction")(function, error);
}

bool SimWlan::Drain(DWORD timeoutMs)
{
    return Get<PfnSimWlanDrain>("SimWlanDrain")(timeoutMs) != FALSE;
}

// Takes the count once and then reads each record by its index, so calls recorded during the loop
// are left out of the result.
std::vector<SimWlanCallRecord> SimWlan::Calls()
{
    std::vector<SimWlanCallRecord> out;
    auto count = Get<PfnSimWlanCallCount>("SimWlanCallCount");
    auto read = Get<PfnSimWlanReadCall>("SimWlanReadCall");
    DWORD n = count();
    for (DWORD i = 0; i < n; ++i) {
        char function[64] = {};
        // The first read passes no buffer and only learns the length of the arguments; the second
        // fetches them. The extra element leaves room for the terminator, at which the wstring
        // below stops.
        DWORD need = read(i, function, sizeof function, nullptr, 0);
        std::vector<WCHAR> args(need + 1);
        read(i, function, sizeof function, args.data(), static_cast<DWORD>(args.size()));
        out.push_back(SimWlanCallRecord{function, std::wstring(args.data())});
    }
    return out;
}

// Takes a new snapshot through Calls() and keeps its order, so a test can check the sequence of
// calls to one function.
std::vector<SimWlanCallRecord> SimWlan::CallsOf(const char* function)
{
    std::vector<SimWlanCallRecord> out;
    for (const SimWlanCallRecord& c : Calls())
        if (c.function == function)
            out.push_back(c);
    return out;
}

void SimWlan::ClearCalls()
{
    Get<PfnSimWlanClearCalls>("SimWlanClearCalls")();
}

LONG SimWlan::OutstandingMemory()
{
    return Get<PfnSimWlanOutstandingMemory>("SimWlanOutstandingMemory")();
}

DWORD SimWlan::Registrations()
{
    return Get<PfnSimWlanRegistrations>("SimWlanRegistrations")();
}

void SimWlan::ForgetRegistrations()
{
    Get<PfnSimWlanForgetRegistrations>("SimWlanForgetRegistrations")();
}

MessageWindow::MessageWindow() : m_hwnd(nullptr)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "NivexTestMessageWindow";
    // For a second MessageWindow in the process this fails because the class exists already. The
    // result is ignored, since the name still leads to the same Proc.
    RegisterClassA(&wc);
    m_hwnd = CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    // Messages sent during CreateWindowA arrive before this pointer is set, which is why Proc
    // tests self for null.
    SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

MessageWindow::~MessageWindow()
{
    // Has to run on the thread that created the window; Windows refuses DestroyWindow from another
    // one.
    if (m_hwnd)
        DestroyWindow(m_hwnd);
}

LRESULT CALLBACK MessageWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<MessageWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // Only WM_USER to WM_USER + 99 is recorded. Count stays 0 for other numbers, and WaitFor on
    // them runs to its timeout.
    if (self && message >= WM_USER && message < WM_USER + 100)
        self->m_seen.push_back(SeenMessage{message, wParam, lParam});
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

void MessageWindow::Pump()
{
    MSG msg;
    // The null window filter takes messages for all windows of this thread, so windows and timers
    // of the code under test run here too.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Looks at everything recorded since the last Clear, so a message seen earlier satisfies it at
// once. Call Clear first to wait for a new one. With a timeout of 0 it still pumps once.
bool MessageWindow::WaitFor(UINT message, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        Pump();
        if (Count(message))
            return true;
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to
        // 0x00000100 it gives 512 ms.
        if (GetTickCount() - start >= timeoutMs)
            return false;
        // Wakes on new input, or after 20 ms at the latest so that the timeout gets checked.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

size_t MessageWindow::Count(UINT message) const
{
    size_t n = 0;
    for (const SeenMessage& m : m_seen)
        n += m.message == message ? 1 : 0;
    return n;
}

}  // namespace testsupport
