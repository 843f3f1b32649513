/*
 * Turns each call into one control request to the simulated driver, so that a test can set up
 * adapters, networks, links and WPS and read back the request log. The methods pack their
 * arguments into the protocol's records and pass them to Send, which all requests go through and
 * which fails while no device is open. The device handle is the only state kept here; what a call
 * sets up lives in the driver. Adapter indexes come from AddAdapter and are handed back in the
 * later calls.
 */
#include "SimControl.h"

#include <windows.h>
#include <string.h>

namespace nivexsim {

// A failed open does not throw; the object stays usable, Open() is false and Reopen can be tried
// later.
SimControl::SimControl() : m_handle(nullptr)
{
    Reopen();
}

bool SimControl::Reopen()
{
    if (m_handle)
        CloseHandle(m_handle);
    // Cleared before the new attempt, so that a failed open leaves no closed handle for Send or
    // the destructor to use.
    m_handle = nullptr;
    HANDLE h = CreateFileA(NIVEXSIM_CONTROL_DEVICE_PATH, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    // CreateFileA reports failure with INVALID_HANDLE_VALUE, which is not null; storing it would
    // make Open() true.
    if (h != INVALID_HANDLE_VALUE)
        m_handle = h;
    return m_handle != nullptr;
}

SimControl::~SimControl()
{
    if (m_handle)
        CloseHandle(m_handle);
}

// Waits for the driver's answer. Without a handle *returned is not written, so callers start their
// count at 0. The cast is there because DeviceIoControl takes its input as a non-const pointer.
bool SimControl::Send(unsigned code, const void* in, unsigned inLength, void* out, unsigned outLength,
                      unsigned* returned)
{
    if (!m_handle)
        return false;
    DWORD got = 0;
    BOOL ok = DeviceIoControl(m_handle, code, const_cast<void*>(in), inLength, out, outLength, &got, nullptr);
    if (returned)
        *returned = got;
    return ok != FALSE;
}

bool SimControl::Reset()
{
    return Send(NIVEXSIM_IOCTL_RESET, nullptr, 0);
}

// Returns -1 if the GUID does not fit, the request fails or the answer is not exactly one index. A
// null mac sends zeros.
int SimControl::AddAdapter(const std::string& guid, bool vendor, unsigned firmwareVersion, const unsigned char mac[6])
{
    NivexSimAdapter in;
    memset(&in, 0, sizeof in);
    // The GUID must leave one byte free: the cleared record supplies its terminator.
    if (guid.size() >= sizeof in.Guid)
        return -1;
    memcpy(in.Guid, guid.c_str(), guid.size());
    in.Vendor = vendor ? 1 : 0;
    in.FirmwareVersion = firmwareVersion;
    if (mac)
        memcpy(in.Mac, mac, 6);
    unsigned index = 0;
    unsigned got = 0;
    if (!Send(NIVEXSIM_IOCTL_ADD_ADAPTER, &in, sizeof in, &index, sizeof index, &got) || got != sizeof index)
        return -1;
    return static_cast<int>(index);
}

// Sends the header and the value's bytes in one buffer, since a request has a single input.
// SetWord, for example, sends length 4 and four bytes behind the header. data may be null when
// length is 0.
bool SimControl::SetValue(int adapter, unsigned oid, const void* data, unsigned length)
{
    std::vector<unsigned char> in(sizeof(NivexSimValue) + length);
    NivexSimValue header = {static_cast<unsigned>(adapter), oid, length};
    memcpy(in.data(), &header, sizeof header);
    if (length)
        memcpy(in.data() + sizeof header, data, length);
    return Send(NIVEXSIM_IOCTL_SET_VALUE, in.data(), static_cast<unsigned>(in.size()));
}

bool SimControl::RemoveValue(int adapter, unsigned oid)
{
    // The length 0xFFFFFFFF stands for removal and no data follows it. An empty value goes out
    // with length 0, so the two stay distinct.
    NivexSimValue in = {static_cast<unsigned>(adapter), oid, 0xFFFFFFFFu};
    return Send(NIVEXSIM_IOCTL_SET_VALUE, &in, sizeof in);
}

bool SimControl::FailOid(int adapter, unsigned oid, bool fail)
{
    NivexSimFail in = {static_cast<unsigned>(adapter), oid, fail ? 1u : 0u};
    return Send(NIVEXSIM_IOCTL_FAIL_OID, &in, sizeof in);
}

bool SimControl::SetPresent(int adapter, bool present)
{
    NivexSimPresence in = {static_cast<unsigned>(adapter), present ? 1u : 0u};
    return Send(NIVEXSIM_IOCTL_PRESENCE, &in, sizeof in);
}

// Packed like SetValue, header first and list behind it; the delay travels in the header.
bool SimControl::SetScanList(int adapter, const void* list, unsigned length, unsigned delayMs)
{
    std::vector<unsigned char> in(sizeof(NivexSimScanList) + length);
    NivexSimScanList header = {static_cast<unsigned>(adapter), delayMs, length};
    memcpy(in.data(), &header, sizeof header);
    if (length)
        memcpy(in.data() + sizeof header, list, length);
    return Send(NIVEXSIM_IOCTL_SCAN_LIST, in.data(), static_cast<unsigned>(in.size()));
}

bool SimControl::AddNetwork(int adapter, const std::string& ssid, const unsigned char bssid[6], unsigned authMode,
                            unsigned encryption)
{
    NivexSimNetwork in;
    memset(&in, 0, sizeof in);
    // The SSID travels with its length and needs no terminator, so it may fill the whole field.
    if (ssid.size() > sizeof in.Ssid)
        return false;
    in.Adapter = static_cast<unsigned>(adapter);
    in.SsidLength = static_cast<unsigned>(ssid.size());
    memcpy(in.Ssid, ssid.data(), ssid.size());
    if (bssid)
        memcpy(in.Bssid, bssid, 6);
    in.AuthMode = authMode;
    in.Encryption = encryption;
    return Send(NIVEXSIM_IOCTL_ADD_NETWORK, &in, sizeof in);
}

// Uses the control code of AddNetwork with a longer record that holds the plain one as Network. An
// oversized SSID or key, or a key length without a key, is refused before anything is sent.
bool SimControl::AddSecuredNetwork(int adapter, const std::string& ssid, const unsigned char bssid[6],
                                   unsigned authMode, unsigned encryption, unsigned keyKind, unsigned keyIndex,
                                   const void* key, unsigned keyLength)
{
    NivexSimNetworkEx in;
    memset(&in, 0, sizeof in);
    if (ssid.size() > sizeof in.Network.Ssid || keyLength > sizeof in.Key || (keyLength && !key))
        return false;
    in.Network.Adapter = static_cast<unsigned>(adapter);
    in.Network.SsidLength = static_cast<unsigned>(ssid.size());
    memcpy(in.Network.Ssid, ssid.data(), ssid.size());
    if (bssid)
        memcpy(in.Network.Bssid, bssid, 6);
    in.Network.AuthMode = authMode;
    in.Network.Encryption = encryption;
    in.KeyKind = keyKind;
    in.KeyIndex = keyIndex;
    in.KeyLength = keyLength;
    if (keyLength)
        memcpy(in.Key, key, keyLength);
    return Send(NIVEXSIM_IOCTL_ADD_NETWORK, &in, sizeof in);
}

bool SimControl::SetLink(int adapter, const NivexSimLink& link)
{
    // Works on a copy, so the caller's record keeps its own Adapter and can be reused for other
    // adapters.
    NivexSimLink in = link;
    in.Adapter = static_cast<unsigned>(adapter);
    return Send(NIVEXSIM_IOCTL_SET_LINK, &in, sizeof in);
}

bool SimControl::SetTraffic(int adapter, unsigned txBytesPerSecond, unsigned rxBytesPerSecond,
                            unsigned txFramesPerSecond, unsigned rxFramesPerSecond)
{
    // Filled by position: bytes before frames, and sent before received within each pair.
    NivexSimTraffic in = {static_cast<unsigned>(adapter), txBytesPerSecond, rxBytesPerSecond, txFramesPerSecond,
                          rxFramesPerSecond};
    return Send(NIVEXSIM_IOCTL_LINK_TRAFFIC, &in, sizeof in);
}

// The driver numbers registrars in the order they are added, from 0; WpsTaken expects that number.
bool SimControl::AddWpsRegistrar(int adapter, const NivexSimWpsRegistrar& registrar)
{
    NivexSimWpsRegistrar in = registrar;
    in.Adapter = static_cast<unsigned>(adapter);
    return Send(NIVEXSIM_IOCTL_WPS_REGISTRAR, &in, sizeof in);
}

// A negative registrar turns into a huge unsigned index, -1 into 0xFFFFFFFF, which the driver
// refuses as beyond its count. list must have room for NIVEXSIM_WPS_LIST_BYTES.
bool SimControl::WpsTaken(int adapter, int registrar, void* list)
{
    NivexSimWpsTaken in = {static_cast<unsigned>(adapter), static_cast<unsigned>(registrar)};
    unsigned char out[NIVEXSIM_WPS_LIST_BYTES] = {};
    static_assert(sizeof out >= sizeof in, "the answer's room holds the question");
    memcpy(out, &in, sizeof in);
    unsigned returned = 0;
    // The same buffer carries the question in and the list out. The caller's list is written only
    // after a complete answer.
    if (!Send(NIVEXSIM_IOCTL_WPS_TAKEN, out, sizeof in, out, sizeof out, &returned) || returned != sizeof out)
        return false;
    memcpy(list, out, sizeof out);
    return true;
}

bool SimControl::PressWpsButton(int adapter)
{
    NivexSimWpsButton in;
    in.Adapter = static_cast<unsigned>(adapter);
    return Send(NIVEXSIM_IOCTL_WPS_BUTTON, &in, sizeof in);
}

bool SimControl::SetRegister(int adapter, unsigned type, unsigned offset, unsigned value)
{
    NivexSimRegister in;
    in.Adapter = static_cast<unsigned>(adapter);
    in.Type = type;
    in.Offset = offset;
    in.Value = value;
    return Send(NIVEXSIM_IOCTL_SET_REGISTER, &in, sizeof in);
}

// Makes room for a full log up front, so one request is enough. On failure entries is left empty
// and *total untouched.
bool SimControl::ReadLog(std::vector<NivexSimLogEntry>* entries, unsigned* total)
{
    std::vector<unsigned char> out(sizeof(NivexSimLogHeader) + NIVEXSIM_LOG_ENTRIES * sizeof(NivexSimLogEntry));
    unsigned got = 0;
    entries->clear();
    if (!Send(NIVEXSIM_IOCTL_READ_LOG, nullptr, 0, out.data(), static_cast<unsigned>(out.size()), &got) ||
        got < sizeof(NivexSimLogHeader))
        return false;
    NivexSimLogHeader header;
    // Copied out because a byte buffer promises no alignment for the header.
    memcpy(&header, out.data(), sizeof header);
    // The count is bounded first, which keeps the multiplication small; then the bytes received
    // must cover that many entries, or the copy below would take in bytes the driver never wrote.
    if (header.Returned > NIVEXSIM_LOG_ENTRIES || got < sizeof header + header.Returned * sizeof(NivexSimLogEntry))
        return false;
    if (total)
        *total = header.Total;
    entries->resize(header.Returned);
    if (header.Returned)
        memcpy(entries->data(), out.data() + sizeof header, header.Returned * sizeof(NivexSimLogEntry));
    return true;
}

// Names the adapter by GUID and not by index. The GUID needs room for its terminator, while the
// SSID may fill its field.
bool SimControl::SetSupplicantPort(const std::string& guid, bool open, const std::string& ssid)
{
    NivexSimPort in;
    memset(&in, 0, sizeof in);
    if (guid.size() >= sizeof in.Guid || ssid.size() > sizeof in.Ssid)
        return false;
    memcpy(in.Guid, guid.c_str(), guid.size());
    in.Open = open ? 1 : 0;
    in.SsidLength = static_cast<unsigned>(ssid.size());
    memcpy(in.Ssid, ssid.data(), ssid.size());
    return Send(NIVEXSIM_IOCTL_SUPPLICANT_PORT, &in, sizeof in);
}

bool SimControl::ClearLog()
{
    return Send(NIVEXSIM_IOCTL_CLEAR_LOG, nullptr, 0);
}

}  // namespace nivexsim
