// The functions through which tests steer the simulated service.
#include <string.h>

#include "SimProtocol.h"
#include "WlanWorld.h"

using namespace wlan;

extern "C" {

void WINAPI SimWlanReset()
{
    WorldLock l;
    l.w.Reset();
}

// Returns the place of the new interface in the list, or -1 for a null argument or a GUID that is
// already there. Tests should go on with the GUID, since the places shift when an earlier
// interface is removed.
int WINAPI SimWlanAddInterface(const SimWlanInterface* info)
{
    WorldLock l;
    if (!info || l.w.Find(&info->Guid))
        return -1;
    SimIface iface;
    iface.info = *info;
    // The caller's text may fill the whole array, so its end is set here.
    iface.info.Description[255] = 0;
    // Two PHYs, both radios on.
    iface.phys.push_back(WLAN_PHY_RADIO_STATE{0, kRadioOn, kRadioOn});
    iface.phys.push_back(WLAN_PHY_RADIO_STATE{1, kRadioOn, kRadioOn});
    l.w.interfaces.push_back(iface);
    l.w.Post(kSourceAcm, kAcmInterfaceArrival, info->Guid, nullptr, 0);
    return static_cast<int>(l.w.interfaces.size() - 1);
}

BOOL WINAPI SimWlanRemoveInterface(const GUID* guid)
{
    WorldLock l;
    // A null guid ends the loop at once and gives FALSE. Erasing inside the loop is in order
    // because the function returns right after it.
    for (size_t i = 0; guid && i < l.w.interfaces.size(); ++i)
        if (IsEqualGUID(l.w.interfaces[i].info.Guid, *guid)) {
            l.w.interfaces.erase(l.w.interfaces.begin() + static_cast<std::ptrdiff_t>(i));
            l.w.Post(kSourceAcm, kAcmInterfaceRemoval, *guid, nullptr, 0);
            return TRUE;
        }
    return FALSE;
}

BOOL WINAPI SimWlanAddNetwork(const GUID* guid, const SimWlanNetwork* network)
{
    WorldLock l;
    SimIface* iface = l.w.Find(guid);
    // These limits are those of the fixed arrays in SimWlanNetwork. They are checked once here,
    // before the network is copied into the interface.
    if (!iface || !network || network->Ssid.uSSIDLength > 32 || network->BssCount > 4 ||
        network->KeyLength > sizeof network->Key)
        return FALSE;
    iface->networks.push_back(*network);
    return TRUE;
}

// Replaces the whole list of PHYs. A count of 0 empties it, and only then may phys be null. No
// notification is posted from here.
BOOL WINAPI SimWlanSetRadio(const GUID* guid, DWORD count, const WLAN_PHY_RADIO_STATE* phys)
{
    WorldLock l;
    SimIface* iface = l.w.Find(guid);
    if (!iface || count > kMaxPhyIndex || (count && !phys))
        return FALSE;
    iface->phys.assign(phys, phys + count);
    return TRUE;
}

BOOL WINAPI SimWlanSetScanResult(const GUID* guid, DWORD reason)
{
    WorldLock l;
    SimIface* iface = l.w.Find(guid);
    if (!iface)
        return FALSE;
    iface->scanReason = reason;
    return TRUE;
}

// An error of 0 takes the function's entry away instead of storing a 0.
void WINAPI SimWlanFailFunction(const char* function, DWORD error)
{
    WorldLock l;
    if (!function)
        return;
    if (error)
        l.w.failures[function] = error;
    else
        l.w.failures.erase(function);
}

// Posts whatever the test gives, without a check that it fits the state of the world. A null guid
// is sent as a GUID of zeros.
void WINAPI SimWlanNotify(DWORD source, DWORD code, const GUID* guid, const void* data, DWORD size)
{
    WorldLock l;
    l.w.Post(source, code, guid ? *guid : GUID(), data, size);
}

// The one function here that doesn't take WorldLock itself before it calls into the world.
BOOL WINAPI SimWlanDrain(DWORD timeoutMs)
{
    return WlanWorld::Get().Drain(timeoutMs);
}

DWORD WINAPI SimWlanCallCount()
{
    WorldLock l;
    return static_cast<DWORD>(l.w.calls.Size());
}

// Returns the length of the arguments with their terminator, however much was copied: 10
// characters give 11, empty arguments 1. So 0 can only mean that there is no such call, and a
// caller may ask with null buffers first to learn the size it needs.
DWORD WINAPI SimWlanReadCall(DWORD index, char* function, DWORD functionSize, WCHAR* arguments, DWORD argumentsSize)
{
    WorldLock l;
    std::string name;
    std::wstring text;
    if (!l.w.calls.Read(index, &name, &text))
        return 0;
    if (function && functionSize) {
        // strncpy writes no terminator when the text fills the buffer, hence the line after it.
        strncpy(function, name.c_str(), functionSize - 1);
        function[functionSize - 1] = 0;
    }
    if (arguments && argumentsSize) {
        wcsncpy(arguments, text.c_str(), argumentsSize - 1);
        arguments[argumentsSize - 1] = 0;
    }
    return static_cast<DWORD>(text.size() + 1);
}

void WINAPI SimWlanClearCalls()
{
    WorldLock l;
    l.w.ClearCalls();
}

DWORD WINAPI SimWlanDroppedCalls()
{
    WorldLock l;
    return l.w.calls.Dropped();
}

LONG WINAPI SimWlanOutstandingMemory()
{
    WorldLock l;
    return l.w.outstanding;
}

DWORD WINAPI SimWlanRegistrations()
{
    WorldLock l;
    DWORD n = 0;
    // A client counts only while it has registered for some source; an open one without a
    // registration doesn't.
    for (auto& c : l.w.clients)
        n += c.second.sources ? 1 : 0;
    return n;
}

void WINAPI SimWlanForgetRegistrations()
{
    WorldLock l;
    // The clients stay in the map and only their registrations go back to the default.
    for (auto& c : l.w.clients)
        c.second = SimRegistration();
}

// Link events from the service's side: the access point drops the link,
// the signal changes.

BOOL WINAPI SimWlanDropLink(const GUID* guid, DWORD reason)
{
    WorldLock l;
    SimIface* iface = l.w.Find(guid);
    // The network index is used only once the interface is known to be connected.
    if (!iface || iface->state != kStateConnected)
        return FALSE;
    const SimWlanNetwork& n = iface->networks[iface->network];
    WLAN_MSM_NOTIFICATION_DATA msm{};
    msm.wlanConnectionMode = iface->connectionMode;
    wcsncpy(msm.strProfileName, iface->profileName.c_str(), kMaxNameLength - 1);
    msm.dot11Ssid = n.Ssid;
    msm.dot11BssType = n.BssType;
    memcpy(msm.dot11MacAddr, n.Bss[0].Bssid, 6);
    msm.wlanReasonCode = reason;
    // Filled from the interface's connection and posted before DropConnection takes that
    // connection down.
    l.w.Post(kSourceMsm, kMsmDisconnected, *guid, &msm, sizeof msm);
    DropConnection(l.w, iface, reason);
    return TRUE;
}

BOOL WINAPI SimWlanAutoConnect(const GUID* guid)
{
    WorldLock l;
    SimIface* iface = l.w.Find(guid);
    return iface && AutoConnect(l.w, iface);
}

// Takes 0 down to -127 dBm. The quality is linear between the two ends: -75 gives 2 * 25 = 50. A
// connected network's stations are changed and the notification is posted before the driver is
// reached, so FALSE can come back with that part already done.
BOOL WINAPI SimWlanSetSignal(const GUID* guid, LONG rssi)
{
    WorldLock l;
    SimIface* iface = l.w.Find(guid);
    if (!iface || rssi > 0 || rssi < -127)
        return FALSE;
    // Quality as Windows scales it: -100 dBm is 0, -50 dBm and above 100.
    const ULONG quality = rssi >= -50 ? 100 : rssi <= -100 ? 0 : static_cast<ULONG>(2 * (rssi + 100));
    if (iface->state == kStateConnected) {
        SimWlanNetwork& n = iface->networks[iface->network];
        for (ULONG i = 0; i < n.BssCount && i < 4; ++i) {
            n.Bss[i].Rssi = rssi;
            n.Bss[i].LinkQuality = quality;
        }
        l.w.Post(kSourceMsm, kMsmSignalQualityChange, *guid, &quality, sizeof quality);
    }
    // The adapter's own signal words, which its private identifiers answer.
    if (iface->info.DriverIndex < 0)
        return TRUE;
    HANDLE control = CreateFileA(NIVEXSIM_CONTROL_DEVICE_PATH, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    if (control == INVALID_HANDLE_VALUE)
        return FALSE;
    BOOL stored = TRUE;
    for (unsigned oid : {NIVEXSIM_OID_RSSI_VISTA, NIVEXSIM_OID_RSSI}) {
        // The driver gets the header and the value behind it as one buffer; the header names the
        // adapter, the identifier and the size of the value.
        struct {
            NivexSimValue header;
            LONG value;
        } request{{static_cast<unsigned>(iface->info.DriverIndex), oid, sizeof(LONG)}, rssi};
        DWORD returned = 0;
        // The &= keeps a failure of the first identifier in the result while the second is still
        // sent.
        stored &= DeviceIoControl(control, NIVEXSIM_IOCTL_SET_VALUE, &request, sizeof request, nullptr, 0, &returned,
                                  nullptr);
    }
    CloseHandle(control);
    return stored;
}

}  // extern "C"
