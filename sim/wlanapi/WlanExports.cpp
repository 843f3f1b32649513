// The published functions of the simulated wlanapi.dll.
#include <string.h>
#include <wchar.h>

#include <string>

#include "EapCheck.h"
#include "PasswordHash.h"
#include "ProfileDocument.h"
#include "PublishedLayout.h"
#include "WlanWorld.h"

using namespace wlan;

namespace {

// Answers the published Native Wi-Fi calls out of one shared WlanWorld, whose interfaces, networks
// and profiles tests have scripted. An export that acts on an interface takes the WorldLock,
// records its arguments, passes Check and only then reads or changes the interface. Replies are
// blocks from Hand, which the client gives back through WlanFreeMemory. Connecting is split in
// two: WlanConnect and AutoConnect queue a ConnectJob, and RunConnect later decides with Admits,
// changes the state and posts the notifications. DropConnection is the shared way out of a
// connection. Waiting for callbacks happens only after the lock has been released.
constexpr DWORD kInvalidState = 5023;  // ERROR_INVALID_STATE

// Formats a GUID for the call record. Null has its own text because calls are recorded before
// their arguments are checked.
std::wstring Guid(const GUID* g)
{
    if (!g)
        return L"null";
    // The braced form of a GUID takes 38 characters and a terminator, so 40 are enough.
    wchar_t text[40];
    StringFromGUID2(*g, text, 40);
    return text;
}

// With n = 0 the pointer is not read, so a null buffer is accepted as long as its size is passed
// as 0.
std::wstring Hex(const UCHAR* bytes, size_t n)
{
    static const wchar_t digits[] = L"0123456789ABCDEF";
    std::wstring out;
    for (size_t i = 0; i < n; ++i) {
        // High half first: 0xA7 gives index 10 for 'A', then 7 for '7'.
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::wstring Num(unsigned long v)
{
    return std::to_wstring(v);
}

// Null and the empty string stay distinguishable in the record.
std::wstring Text(LPCWSTR s)
{
    return s ? std::wstring(s) : std::wstring(L"(null)");
}

std::wstring SsidText(const DOT11_SSID* s)
{
    if (!s)
        return L"(null)";
    // The length comes straight from the client and has not been checked yet, so it is cut to the
    // 32 bytes an SSID can have before the bytes are read.
    return Hex(s->ucSSID, s->uSSIDLength <= 32 ? s->uSSIDLength : 32);
}

// Checks the handle and interface common to most calls; the error or 0.
DWORD Check(WlanWorld& w, HANDLE client, const GUID* guid, SimIface** iface, const char* function)
{
    // A failure a test has injected wins over everything else, so it is answered even when the
    // handle or the interface is wrong too.
    if (DWORD fail = w.FailureOf(function))
        return fail;
    if (!client || !w.clients.count(client))
        return ERROR_INVALID_HANDLE;
    // A null guid skips the lookup and leaves *iface untouched, which is how WlanEnumInterfaces
    // checks its handle only. With a guid, *iface is set here, to null when the interface is
    // unknown.
    if (guid && !(*iface = w.Find(guid)))
        return ERROR_NOT_FOUND;
    return 0;
}

// Names are compared exactly, case included. The result points into iface->profiles, so adding or
// erasing a profile invalidates it: use it under the same lock and do not keep it. A null name
// finds nothing, which the callers turn into ERROR_NOT_FOUND.
SimProfile* FindProfile(SimIface* iface, LPCWSTR name)
{
    if (!name)
        return nullptr;
    for (SimProfile& p : iface->profiles)
        if (p.name == name)
            return &p;
    return nullptr;
}

bool SameSsid(const DOT11_SSID& a, const DOT11_SSID& b)
{
    // The bound of 32 is tested before memcmp so that two equal but oversized lengths cannot read
    // past the arrays. Two empty SSIDs count as the same.
    return a.uSSIDLength == b.uSSIDLength && a.uSSIDLength <= 32 && memcmp(a.ucSSID, b.ucSSID, a.uSSIDLength) == 0;
}

// The cipher alone decides; the authentication algorithm is not looked at.
bool Secured(const SimWlanNetwork& n)
{
    return n.CipherAlgorithm != kCipherNone;
}

// Admits treats these three as one family, so the key length a profile's cipher names need not be
// the one the network names.
bool WepCipher(DWORD c)
{
    return c == kCipherWep || c == kCipherWep40 || c == kCipherWep104;
}

// The 32-byte key a pass phrase or 64 hexadecimal digits stand for.
std::string PairwiseKey(const std::string& material, bool passPhrase, const DOT11_SSID& ssid)
{
    // The buffer has the size PasswordHash works with, but only its first 32 bytes are returned as
    // the key.
    uint8_t key[AdapterFunc::kPasswordHashSize] = {};
    if (passPhrase) {
        // The SSID takes part in the hash, so one pass phrase gives different keys on different
        // networks. A failed hash is reported as an empty string, which Admits must tell from a
        // real key.
        if (!AdapterFunc::PasswordHash(material.c_str(), ssid.ucSSID, static_cast<int>(ssid.uSSIDLength), key))
            return std::string();
        return std::string(reinterpret_cast<char*>(key), 32);
    }
    std::string out;
    // Two digits make one byte: "A1B2" becomes A1 B2, and 64 digits become the 32 bytes that the
    // pass phrase branch also returns. A last digit without a partner is dropped.
    for (size_t i = 0; i + 1 < material.size(); i += 2)
        out += static_cast<char>(std::stoi(material.substr(i, 2), nullptr, 16));
    return out;
}

// Whether a profile's security and key open the network; the reason code
// of the refusal otherwise.
DWORD Admits(const ProfileDocument& p, const std::wstring& xml, const std::wstring& eapUserData,
             const SimWlanNetwork& n)
{
    // Ciphers must be equal, except that WEP variants match each other: a kCipherWep profile fits
    // a kCipherWep104 network.
    bool cipherMatches = p.cipherAlgorithm == n.CipherAlgorithm ||
                         (WepCipher(p.cipherAlgorithm) && WepCipher(n.CipherAlgorithm));
    bool authMatches = p.authAlgorithm == n.AuthAlgorithm ||
                       (WepCipher(n.CipherAlgorithm) && p.authAlgorithm == kAuthOpen && n.AuthAlgorithm == kAuthOpen);
    if (!cipherMatches || !authMatches || p.bssType != n.BssType)
        return 0x00020001;  // the network is not compatible with the profile
    if (n.KeyKind == kSimKeyPassPhrase) {
        // The network's side is a pass phrase, while the profile may hold a phrase or the digits
        // of the finished key. Comparing the derived keys instead of the texts lets either form
        // open the network.
        std::string want = PairwiseKey(std::string(reinterpret_cast<const char*>(n.Key), n.KeyLength), true, n.Ssid);
        std::string have = p.hasKey ? PairwiseKey(p.keyMaterial, p.passPhrase, n.Ssid) : std::string();
        // The test for an empty key is needed: if the network's key could not be derived and the
        // profile has none, both strings would be empty and equal, and the network would be
        // joined.
        if (want.empty() || want != have)
            return kReasonPskMismatchSuspected;
    } else if (n.KeyKind == kSimKeyPeapMschapV2) {
        // A profile without 802.1X is refused before its document and credentials are examined.
        if (!p.oneX)
            return kReasonSecurityFailure;
        return AdmitsPeapMschapV2(xml, eapUserData, n);
    } else if (n.KeyKind == kSimKeyEapTls) {
        if (!p.oneX)
            return kReasonSecurityFailure;
        return AdmitsEapTls(xml, eapUserData, n);
    } else if (n.KeyKind == kSimKeyWep) {
        // The key index has to agree as well as the bytes: the right key stored under index 1 does
        // not open a network that uses index 0. Both mismatches give the same reason code.
        std::string have = WepKeyBytes(p.keyMaterial);
        if (p.keyIndex != n.KeyIndex || have != std::string(reinterpret_cast<const char*>(n.Key), n.KeyLength))
            return kReasonPskMismatchSuspected;
    }
    // A network with no key gets here on matching cipher, authentication and BSS type alone.
    return 0;
}

// Everything RunConnect needs, held by value. The request returns before the job runs, and by then
// the stored profile may have been replaced or deleted and the client's parameters may be gone.
// RunConnect deletes the job.
struct ConnectJob {
    // A GUID and not a SimIface pointer, because the interface can be removed while the job waits.
    GUID iface;
    ProfileDocument profile;
    bool haveProfile;
    DWORD mode;
    DWORD flags;
    std::wstring xml;          // the profile document, and
    std::wstring eapUserData;  // the EAP credentials stored with it
};

// Builds the payload of the ACM notifications about a connection attempt. Starting from a zeroed
// record and copying at most kMaxNameLength - 1 characters cuts a long profile name and leaves it
// terminated.
WLAN_CONNECTION_NOTIFICATION_DATA ConnectionData(const ConnectJob& job, DWORD reason, bool secured)
{
    WLAN_CONNECTION_NOTIFICATION_DATA d{};
    d.wlanConnectionMode = job.mode;
    wcsncpy(d.strProfileName, job.profile.name.c_str(), kMaxNameLength - 1);
    d.dot11Ssid = job.profile.ssid;
    d.dot11BssType = job.profile.bssType;
    d.bSecurityEnabled = secured;
    d.wlanReasonCode = reason;
    return d;
}

// The outcome of a connection request, on the notification thread.
void RunConnect(WlanWorld* w, void* argument)
{
    ConnectJob* job = static_cast<ConnectJob*>(argument);
    // The job runs after the requesting export has returned and given up its lock, so it takes the
    // world's lock itself.
    w->Lock();
    // Looked up anew; if the interface has gone meanwhile, nothing is posted and the job is only
    // freed.
    SimIface* iface = w->Find(&job->iface);
    if (iface) {
        WLAN_CONNECTION_NOTIFICATION_DATA start = ConnectionData(*job, 0, job->profile.cipherAlgorithm != kCipherNone);
        // The order of posting is what clients see: start, associated, connected, complete for a
        // success, and start, attempt failed, complete for a refusal.
        w->Post(kSourceAcm, kAcmConnectionStart, job->iface, &start, sizeof start);
        // This reason stands when the radio is off or no network matches; once a network has
        // matched, the answer of Admits replaces it.
        DWORD reason = kReasonNetworkNotAvailable;
        int found = -1;
        bool radioOn = false;
        // One PHY with both its switches on is enough. The two must be on in the same PHY:
        // software on in one and hardware on in another leaves the radio off, as does an interface
        // without PHYs.
        for (const auto& phy : iface->phys)
            radioOn |= phy.dot11SoftwareRadioState == kRadioOn && phy.dot11HardwareRadioState == kRadioOn;
        for (size_t i = 0; radioOn && i < iface->networks.size(); ++i) {
            const SimWlanNetwork& n = iface->networks[i];
            // A network without access points counts as out of range; the success path below
            // relies on Bss[0] being filled.
            if (!SameSsid(n.Ssid, job->profile.ssid) || n.BssType != job->profile.bssType || !n.BssCount)
                continue;
            reason = Admits(job->profile, job->xml, job->eapUserData, n);
            if (!reason)
                found = static_cast<int>(i);
            // The first network with this SSID and BSS type settles the outcome. A refusal ends
            // the search even if a later one of the same name would admit the profile.
            break;
        }
        if (found >= 0) {
            const SimWlanNetwork& n = iface->networks[found];
            // State and index change together under the lock: while the state is connected, other
            // functions index iface->networks with iface->network without checking it.
            iface->state = kStateConnected;
            iface->network = found;
            iface->connectionMode = job->mode;
            iface->profileName = job->profile.name;
            // The adapter's link goes up before the MSM notifications are posted. The access point
            // joined is the network's first, the same one WlanQueryInterface reports.
            WlanWorld::DriverLink(iface->info.DriverIndex, true, n.Ssid, n.Bss[0].Bssid);
            WLAN_MSM_NOTIFICATION_DATA msm{};
            msm.wlanConnectionMode = job->mode;
            wcsncpy(msm.strProfileName, job->profile.name.c_str(), kMaxNameLength - 1);
            msm.dot11Ssid = n.Ssid;
            msm.dot11BssType = n.BssType;
            memcpy(msm.dot11MacAddr, n.Bss[0].Bssid, 6);
            // Taken from the network joined, whereas the ACM records around it take this flag from
            // the profile's cipher.
            msm.bSecurityEnabled = Secured(n);
            w->Post(kSourceMsm, kMsmAssociated, job->iface, &msm, sizeof msm);
            w->Post(kSourceMsm, kMsmConnected, job->iface, &msm, sizeof msm);
        } else {
            WLAN_CONNECTION_NOTIFICATION_DATA fail = ConnectionData(*job, reason, start.bSecurityEnabled);
            w->Post(kSourceAcm, kAcmConnectionAttemptFail, job->iface, &fail, sizeof fail);
        }
        // Completion is posted for success and failure alike; the reason code tells them apart, 0
        // meaning connected.
        WLAN_CONNECTION_NOTIFICATION_DATA done =
            ConnectionData(*job, found >= 0 ? 0 : reason, start.bSecurityEnabled);
        w->Post(kSourceAcm, kAcmConnectionComplete, job->iface, &done, sizeof done);
    }
    w->Unlock();
    // Also reached when the interface was not found, so the job is freed on both paths.
    delete job;
}

}  // namespace

// Ends a connection: clears the state, takes the adapter's link down and posts one ACM disconnect
// with the given reason. It does nothing when the interface is not connected, so callers need not
// test first. It takes no lock itself; the exports call it with theirs held.
void DropConnection(WlanWorld& w, SimIface* iface, DWORD reason)
{
    if (iface->state != kStateConnected)
        return;
    const SimWlanNetwork& n = iface->networks[iface->network];
    WLAN_CONNECTION_NOTIFICATION_DATA d{};
    d.wlanConnectionMode = iface->connectionMode;
    wcsncpy(d.strProfileName, iface->profileName.c_str(), kMaxNameLength - 1);
    d.dot11Ssid = n.Ssid;
    d.dot11BssType = n.BssType;
    d.bSecurityEnabled = Secured(n);
    d.wlanReasonCode = reason;
    // The notification data is filled before this point, and n refers to the network itself, so
    // resetting the index does not disturb its use in DriverLink below.
    iface->state = kStateDisconnected;
    iface->network = -1;
    WlanWorld::DriverLink(iface->info.DriverIndex, false, n.Ssid, nullptr);
    w.Post(kSourceAcm, kAcmDisconnected, iface->info.Guid, &d, sizeof d);
}

namespace {

// Allocates a reply through the world, as WlanFreeMemory expects. The size is in bytes, not
// elements, because the list replies are longer than their declared type.
template <typename T>
T* Hand(WlanWorld& w, size_t size)
{
    return static_cast<T*>(w.Allocate(size));
}

}  // namespace

extern "C" {

DWORD WINAPI WlanOpenHandle(DWORD clientVersion, PVOID, PDWORD negotiated, PHANDLE client)
{
    WorldLock l;
    l.w.Record("WlanOpenHandle", L"version=" + Num(clientVersion));
    if (DWORD fail = l.w.FailureOf("WlanOpenHandle"))
        return fail;
    // Versions 1 and 2 are accepted, and the negotiated version simply repeats the one asked for.
    if (!negotiated || !client || (clientVersion != 1 && clientVersion != 2))
        return ERROR_INVALID_PARAMETER;
    *negotiated = clientVersion;
    // The handle is a running number and not an address, so it must not be dereferenced.
    HANDLE h = reinterpret_cast<HANDLE>(l.w.nextHandle++);
    // Being a key of this map is what makes a handle valid. The empty registration means no
    // notifications until WlanRegisterNotification fills it.
    l.w.clients[h] = SimRegistration();
    *client = h;
    return 0;
}

DWORD WINAPI WlanCloseHandle(HANDLE client, PVOID)
{
    {
        // The block ends the lock before the wait below. A callback in progress may be calling one
        // of these exports and need the lock to finish, so waiting with it held could deadlock.
        // Erasing the client first takes its registration away before the wait begins.
        WorldLock l;
        l.w.Record("WlanCloseHandle", L"");
        if (!l.w.clients.count(client))
            return ERROR_INVALID_HANDLE;
        l.w.clients.erase(client);
    }
    WlanWorld::Get().WaitForCallbacks(client);
    return 0;
}

VOID WINAPI WlanFreeMemory(PVOID memory)
{
    WlanWorld::Get().Free(memory);
}

DWORD WINAPI WlanEnumInterfaces(HANDLE client, PVOID, WLAN_INTERFACE_INFO_LIST** list)
{
    WorldLock l;
    // Only fills Check's parameter; without a guid it stays null and is not used.
    SimIface* none = nullptr;
    l.w.Record("WlanEnumInterfaces", L"");
    if (DWORD e = Check(l.w, client, nullptr, &none, "WlanEnumInterfaces"))
        return e;
    if (!list)
        return ERROR_INVALID_PARAMETER;
    size_t n = l.w.interfaces.size();
    // An empty list still gets room for one entry. With three interfaces the block is the list's
    // header plus three entries.
    auto* out = Hand<WLAN_INTERFACE_INFO_LIST>(l.w, offsetof(WLAN_INTERFACE_INFO_LIST, InterfaceInfo) +
                                                        (n ? n : 1) * sizeof(WLAN_INTERFACE_INFO));
    if (!out)
        return ERROR_NOT_ENOUGH_MEMORY;
    out->dwNumberOfItems = static_cast<DWORD>(n);
    for (size_t i = 0; i < n; ++i) {
        out->InterfaceInfo[i].InterfaceGuid = l.w.interfaces[i].info.Guid;
        // Copies the whole fixed array, terminator included, so source and destination must keep
        // the same length.
        memcpy(out->InterfaceInfo[i].strInterfaceDescription, l.w.interfaces[i].info.Description,
               sizeof out->InterfaceInfo[i].strInterfaceDescription);
        out->InterfaceInfo[i].isState = l.w.interfaces[i].state;
    }
    *list = out;
    return 0;
}

DWORD WINAPI WlanScan(HANDLE client, const GUID* guid, const DOT11_SSID* ssid, const void*, PVOID)
{
    WorldLock l;
    SimIface* iface = nullptr;
    l.w.Record("WlanScan", L"interface=" + Guid(guid) + L"\nssid=" + SsidText(ssid));
    if (DWORD e = Check(l.w, client, guid, &iface, "WlanScan"))
        return e;
    // The call succeeds either way, and the scripted outcome arrives only as a notification: scan
    // complete without data, or scan failed with the reason code as its payload. The list of
    // networks does not change.
    if (iface->scanReason) {
        DWORD reason = iface->scanReason;
        l.w.Post(kSourceAcm, kAcmScanFail, *guid, &reason, sizeof reason);
    } else {
        l.w.Post(kSourceAcm, kAcmScanComplete, *guid, nullptr, 0);
    }
    return 0;
}

DWORD WINAPI WlanQueryInterface(HANDLE client, const GUID* guid, DWORD opcode, PVOID, PDWORD size, PVOID* data,
                                PDWORD valueType)
{
    WorldLock l;
    SimIface* iface = nullptr;
    l.w.Record("WlanQueryInterface", L"interface=" + Guid(guid) + L"\nopcode=" + Num(opcode));
    if (DWORD e = Check(l.w, client, guid, &iface, "WlanQueryInterface"))
        return e;
    if (!size || !data)
        return ERROR_INVALID_PARAMETER;
    // Optional output, written before the opcode is examined, so it is set even when the query is
    // then refused.
    if (valueType)
        *valueType = 0;
    switch (opcode) {
    case kOpcodeInterfaceState: {
        auto* out = Hand<DWORD>(l.w, sizeof(DWORD));
        *out = iface->state;
        *size = sizeof(DWORD);
        *data = out;
        return 0;
    }
    case kOpcodeRadioState: {
        // The reply has the full size of the record however few PHYs the interface has.
        auto* out = Hand<WLAN_RADIO_STATE>(l.w, sizeof(WLAN_RADIO_STATE));
        out->dwNumberOfPhys = static_cast<DWORD>(iface->phys.size());
        for (size_t i = 0; i < iface->phys.size() && i < kMaxPhyIndex; ++i)
            out->PhyRadioState[i] = iface->phys[i];
        *size = sizeof(WLAN_RADIO_STATE);
        *data = out;
        return 0;
    }
    case kOpcodeCurrentConnection: {
        // Besides giving the proper error, this guards the lookup below: DropConnection sets the
        // network index to -1.
        if (iface->state != kStateConnected)
            return kInvalidState;
        const SimWlanNetwork& n = iface->networks[iface->network];
        auto* out = Hand<WLAN_CONNECTION_ATTRIBUTES>(l.w, sizeof(WLAN_CONNECTION_ATTRIBUTES));
        out->isState = iface->state;
        out->wlanConnectionMode = iface->connectionMode;
        wcsncpy(out->strProfileName, iface->profileName.c_str(), kMaxNameLength - 1);
        out->wlanAssociationAttributes.dot11Ssid = n.Ssid;
        out->wlanAssociationAttributes.dot11BssType = n.BssType;
        // Address, PHY type and signal quality come from the network's first access point, the one
        // RunConnect announced as joined.
        memcpy(out->wlanAssociationAttributes.dot11Bssid, n.Bss[0].Bssid, 6);
        out->wlanAssociationAttributes.dot11PhyType = n.Bss[0].PhyType;
        out->wlanAssociationAttributes.wlanSignalQuality = n.Bss[0].LinkQuality;
        out->wlanSecurityAttributes.bSecurityEnabled = Secured(n);
        out->wlanSecurityAttributes.dot11AuthAlgorithm = n.AuthAlgorithm;
        out->wlanSecurityAttributes.dot11CipherAlgorithm = n.CipherAlgorithm;
        *size = sizeof(WLAN_CONNECTION_ATTRIBUTES);
        *data = out;
        return 0;
    }
    case kOpcodeChannelNumber: {
        if (iface->state != kStateConnected)
            return kInvalidState;
        ULONG f = iface->networks[iface->network].Bss[0].FrequencyKHz;
        // Integer arithmetic in kHz: 2437000 gives (2437000 - 2407000) / 5000 = 6, and 5180000
        // gives 180000 / 5000 = 36. Channel 14 is off the 5 MHz grid: the formula would give 15
        // for 2484000, so it is singled out.
        ULONG channel = f == 2484000 ? 14 : f < 2484000 ? (f - 2407000) / 5000 : (f - 5000000) / 5000;
        auto* out = Hand<ULONG>(l.w, sizeof(ULONG));
        *out = channel;
        *size = sizeof(ULONG);
        *data = out;
        return 0;
    }
    case kOpcodeSupportedAdhocAuthCipherPairs:
    case kOpcodeSupportedInfrastructureAuthCipherPairs: {
        static const DOT11_AUTH_CIPHER_PAIR adhoc[] = {{kAuthOpen, kCipherNone}, {kAuthOpen, kCipherWep},
                                                       {kAuthRsnaPsk, kCipherCcmp}};
        static const DOT11_AUTH_CIPHER_PAIR infra[] = {{kAuthOpen, kCipherNone}, {kAuthOpen, kCipherWep},
                                                       {kAuthWpaPsk, kCipherTkip}, {kAuthRsnaPsk, kCipherCcmp}};
        const DOT11_AUTH_CIPHER_PAIR* pairs = opcode == kOpcodeSupportedAdhocAuthCipherPairs ? adhoc : infra;
        // These counts must follow the two tables above; after adding or removing a pair, change
        // the number here as well.
        DWORD n = opcode == kOpcodeSupportedAdhocAuthCipherPairs ? 3 : 4;
        DWORD bytes = sizeof(DWORD) + n * sizeof(DOT11_AUTH_CIPHER_PAIR);
        auto* out = Hand<WLAN_AUTH_CIPHER_PAIR_LIST>(l.w, bytes);
        out->dwNumberOfItems = n;
        memcpy(out->pAuthCipherPairList, pairs, n * sizeof(DOT11_AUTH_CIPHER_PAIR));
        *size = bytes;
        *data = out;
        return 0;
    }
    default:
        return ERROR_NOT_SUPPORTED;
    }
}

DWORD WINAPI WlanSetInterface(HANDLE client, const GUID* guid, DWORD opcode, DWORD size, const void* data, PVOID)
{
    WorldLock l;
    SimIface* iface = nullptr;
    std::wstring args = L"interface=" + Guid(guid) + L"\nopcode=" + Num(opcode) + L"\nsize=" + Num(size);
    // Recording comes before validation, so the record's fields are read only when data is present
    // and long enough. An oversized record is still logged with its values, then refused below,
    // where the size has to match exactly.
    if (opcode == kOpcodeRadioState && data && size >= sizeof(WLAN_PHY_RADIO_STATE)) {
        auto* phy = static_cast<const WLAN_PHY_RADIO_STATE*>(data);
        args += L"\nphy=" + Num(phy->dwPhyIndex) + L"\nsoftware=" + Num(phy->dot11SoftwareRadioState);
    }
    l.w.Record("WlanSetInterface", args);
    if (DWORD e = Check(l.w, client, guid, &iface, "WlanSetInterface"))
        return e;
    if (opcode != kOpcodeRadioState)
        return ERROR_NOT_SUPPORTED;
    if (!data || size != sizeof(WLAN_PHY_RADIO_STATE))
        return ERROR_INVALID_PARAMETER;
    auto* in = static_cast<const WLAN_PHY_RADIO_STATE*>(data);
    if (in->dot11SoftwareRadioState != kRadioOn && in->dot11SoftwareRadioState != kRadioOff)
        return ERROR_INVALID_PARAMETER;
    for (auto& phy : iface->phys) {
        if (phy.dwPhyIndex != in->dwPhyIndex)
            continue;
        // With the hardware switch off any software change is denied, even one to off.
        if (phy.dot11HardwareRadioState == kRadioOff)
            return ERROR_ACCESS_DENIED;
        phy.dot11SoftwareRadioState = in->dot11SoftwareRadioState;
        // Switching a PHY off ends the connection first, so the disconnect is posted ahead of the
        // radio change.
        if (in->dot11SoftwareRadioState == kRadioOff)
            DropConnection(l.w, iface, kReasonSuccess);
        // The payload is the PHY's record after the change, hardware state included.
        l.w.Post(kSourceMsm, kMsmRadioStateChange, *guid, &phy, sizeof phy);
        return 0;
    }
    // Reached when no PHY of the interface has the requested index.
    return ERROR_INVALID_PARAMETER;
}

DWORD WINAPI WlanGetAvailableNetworkList(HANDLE client, const GUID* guid, DWORD flags, PVOID,
                                         WLAN_AVAILABLE_NETWORK_LIST** list)
{
    WorldLock l;
    SimIface* iface = nullptr;
    l.w.Record("WlanGetAvailableNetworkList", L"interface=" + Guid(guid) + L"\nflags=" + Num(flags));
    if (DWORD e = Check(l.w, client, guid, &iface, "WlanGetAvailableNetworkList"))
        return e;
    if (!list)
        return ERROR_INVALID_PARAMETER;
    // A network with a profile is listed twice: once per profile, with the
    // profile flag, and once on its own.
    std::vector<WLAN_AVAILABLE_NETWORK> entries;
    for (size_t i = 0; i < iface->networks.size(); ++i) {
        const SimWlanNetwork& n = iface->networks[i];
        WLAN_AVAILABLE_NETWORK e{};
        e.dot11Ssid = n.Ssid;
        e.dot11BssType = n.BssType;
        e.uNumberOfBssids = n.BssCount;
        e.bNetworkConnectable = TRUE;
        e.uNumberOfPhyTypes = 1;
        // Without access points Bss[0] holds nothing meaningful, so the network is listed with an
        // unknown PHY and quality 0.
        e.dot11PhyTypes[0] = n.BssCount ? n.Bss[0].PhyType : kPhyUnknown;
        e.wlanSignalQuality = n.BssCount ? n.Bss[0].LinkQuality : 0;
        e.bSecurityEnabled = Secured(n);
        e.dot11DefaultAuthAlgorithm = n.AuthAlgorithm;
        e.dot11DefaultCipherAlgorithm = n.CipherAlgorithm;
        // The profile name is compared as well further down: of several profiles for the joined
        // network, only the one in use gets the connected flag, and the entry without a profile
        // does not get it.
        bool connected = iface->state == kStateConnected && iface->network == static_cast<int>(i);
        for (const SimProfile& p : iface->profiles) {
            ProfileDocument doc;
            DWORD reason = 0;
            // Stored documents are parsed afresh for each network. The SSID alone ties a profile
            // to a network here; BSS type and security are compared only when connecting.
            if (ParseProfileDocument(p.xml.c_str(), &doc, &reason) && SameSsid(doc.ssid, n.Ssid)) {
                WLAN_AVAILABLE_NETWORK withProfile = e;
                wcsncpy(withProfile.strProfileName, p.name.c_str(), kMaxNameLength - 1);
                withProfile.dwFlags = kAvailableNetworkHasProfile |
                                      (connected && p.name == iface->profileName ? kAvailableNetworkConnected : 0);
                entries.push_back(withProfile);
            }
        }
        // Added whether or not profiles matched: two networks, one of them with two matching
        // profiles, give 2 + 1 + 1 = 4 entries.
        entries.push_back(e);
    }
    size_t count = entries.size();
    auto* out = Hand<WLAN_AVAILABLE_NETWORK_LIST>(
        l.w, offsetof(WLAN_AVAILABLE_NETWORK_LIST, Network) + (count ? count : 1) * sizeof(WLAN_AVAILABLE_NETWORK));
    out->dwNumberOfItems = static_cast<DWORD>(count);
    for (size_t i = 0; i < count; ++i)
        out->Network[i] = entries[i];
    *list = out;
    return 0;
}

// Whether the access point's beacon elements carry an SSID element that is
// empty or all zero bytes: a hidden network's.
static bool BeaconHidesSsid(const SimWlanBss& b)
{
    // A size beyond the array is treated as no elements at all, the same rule
    // WlanGetNetworkBssList uses when it copies them.
    const ULONG size = b.IeSize <= sizeof b.Ies ? b.IeSize : 0;
    // Each element is an identifier byte, a length byte and that many bytes of content, so the
    // next one starts 2 + length further on.
    for (ULONG at = 0; at + 2 <= size; at += 2u + b.Ies[at + 1]) {
        const ULONG length = b.Ies[at + 1];
        // An element that runs past the end stops the walk, and the network counts as visible.
        if (at + 2 + length > size)
            return false;
        // Identifier 0 is the SSID element, and the first one found decides: 00 00 is hidden, 00
        // 02 00 00 is hidden, 00 02 61 62 is not.
        if (b.Ies[at] != 0)
            continue;
        for (ULONG k = 0; k < length; ++k)
            if (b.Ies[at + 2 + k] != 0)
                return false;
        return true;
    }
    return false;
}

DWORD WINAPI WlanGetNetworkBssList(HANDLE client, const GUID* guid, const DOT11_SSID* ssid, DWORD bssType,
                                   BOOL securityEnabled, PVOID, WLAN_BSS_LIST** list)
{
    WorldLock l;
    SimIface* iface = nullptr;
    l.w.Record("WlanGetNetworkBssList", L"interface=" + Guid(guid) + L"\nssid=" + SsidText(ssid) +
                                            L"\nbssType=" + Num(bssType) + L"\nsecurity=" + Num(securityEnabled));
    if (DWORD e = Check(l.w, client, guid, &iface, "WlanGetNetworkBssList"))
        return e;
    if (!list || (ssid && ssid->uSSIDLength > 32))
        return ERROR_INVALID_PARAMETER;
    // Pointers into iface->networks; they hold because the lock is kept until the reply is
    // complete.
    std::vector<const SimWlanBss*> picked;
    for (const SimWlanNetwork& n : iface->networks) {
        // BSS type and security filter only together with an SSID; without one, the access points
        // of all networks are listed. Security is reduced to 0 or 1 because a client may pass any
        // nonzero BOOL.
        if (ssid && (!SameSsid(n.Ssid, *ssid) || (bssType != kBssAny && n.BssType != bssType) ||
                     (securityEnabled ? 1 : 0) != (Secured(n) ? 1 : 0)))
            continue;
        for (ULONG b = 0; b < n.BssCount && b < 4; ++b)
            picked.push_back(&n.Bss[b]);
    }
    // Entries first, each entry's information elements behind all of them.
    size_t head = offsetof(WLAN_BSS_LIST, wlanBssEntries) + (picked.empty() ? 1 : picked.size()) * sizeof(WLAN_BSS_ENTRY);
    size_t total = head;
    // The size must be summed by the same rule as the copy below, or the elements would overrun
    // the block. Two access points with 10 and 20 bytes add 30, placed at head and head + 10.
    for (const SimWlanBss* b : picked)
        total += b->IeSize <= sizeof b->Ies ? b->IeSize : 0;
    auto* out = Hand<WLAN_BSS_LIST>(l.w, total);
    out->dwTotalSize = static_cast<DWORD>(total);
    out->dwNumberOfItems = static_cast<DWORD>(picked.size());
    size_t ieAt = head;
    for (size_t i = 0; i < picked.size(); ++i) {
        const SimWlanBss& b = *picked[i];
        // picked keeps only the access point, so its network is found by which Bss array the
        // address lies in. One is found for each entry, since the pointers were taken from these
        // same networks.
        const SimWlanNetwork* owner = nullptr;
        for (const SimWlanNetwork& n : iface->networks)
            if (&b >= n.Bss && &b < n.Bss + 4)
                owner = &n;
        WLAN_BSS_ENTRY& e = out->wlanBssEntries[i];
        e.dot11Ssid = owner->Ssid;
        // A hidden network's beacons carry an empty SSID element, and
        // Windows lists its access point so: without a name.
        if (BeaconHidesSsid(b))
            e.dot11Ssid.uSSIDLength = 0;
        memcpy(e.dot11Bssid, b.Bssid, 6);
        e.dot11BssType = owner->BssType;
        e.dot11BssPhyType = b.PhyType;
        e.lRssi = b.Rssi;
        e.uLinkQuality = b.LinkQuality;
        e.bInRegDomain = TRUE;
        e.usBeaconPeriod = b.BeaconPeriod;
        e.usCapabilityInformation = b.Capability;
        e.ulChCenterFrequency = b.FrequencyKHz;
        // Bounded by the 16 entries of Rates. The length field below counts bytes and not rates: 8
        // rates give 16.
        ULONG rates = b.RateCount <= 16 ? b.RateCount : 16;
        e.wlanRateSet.uRateSetLength = rates * sizeof(USHORT);
        memcpy(e.wlanRateSet.usRateSet, b.Rates, rates * sizeof(USHORT));
        ULONG ies = b.IeSize <= sizeof b.Ies ? b.IeSize : 0;
        // The offset counts from this entry and not from the start of the list. An entry 368 bytes
        // into the block whose elements lie at 738 gets 370.
        e.ulIeOffset = static_cast<ULONG>(ieAt - (reinterpret_cast<BYTE*>(&e) - reinterpret_cast<BYTE*>(out)));
        e.ulIeSize = ies;
        memcpy(reinterpret_cast<BYTE*>(out) + ieAt, b.Ies, ies);
        ieAt += ies;
    }
    *list = out;
    return 0;
}

DWORD WINAPI WlanDisconnect(HANDLE client, const GUID* guid, PVOID)
{
    WorldLock l;
    SimIface* iface = nullptr;
    l.w.Record("WlanDisconnect", L"interface=" + Guid(guid));
    if (DWORD e = Check(l.w, client, guid, &iface, "WlanDisconnect"))
        return e;
    // Success is returned also when there was no connection; then no notification is posted.
    DropConnection(l.w, iface, kReasonSuccess);
    return 0;
}

// A client's connection parameters, read at the published offsets of this
// width (not through the header the client shares).
struct ConnectRequest {
    DWORD mode;
    // This and the two pointers below still lead into the client's memory. They may be used during
    // the call only; what RunConnect needs later is copied into the job.
    const wchar_t* profile;
    const DOT11_SSID* ssid;
    const void* bssids;
    DWORD bssType;
    DWORD flags;
};

ConnectRequest ReadConnectRequest(const void* record)
{
    const auto* bytes = static_cast<const BYTE*>(record);
    ConnectRequest r{};
    // memcpy reads each field at its given offset without depending on alignment or on the
    // declared structure.
    memcpy(&r.mode, bytes + published::kConnectMode, sizeof r.mode);
    memcpy(&r.profile, bytes + published::kConnectProfile, sizeof r.profile);
    memcpy(&r.ssid, bytes + published::kConnectSsid, sizeof r.ssid);
    memcpy(&r.bssids, bytes + published::kConnectBssids, sizeof r.bssids);
    memcpy(&r.bssType, bytes + published::kConnectBssType, sizeof r.bssType);
    memcpy(&r.flags, bytes + published::kConnectFlags, sizeof r.flags);
    return r;
}

DWORD WINAPI WlanConnect(HANDLE client, const GUID* guid, const WLAN_CONNECTION_PARAMETERS* params, PVOID)
{
    WorldLock l;
    SimIface* iface = nullptr;
    std::wstring args = L"interface=" + Guid(guid);
    // A null record gives a zeroed request, but r stays null so that the call can still be
    // recorded and then refused.
    const ConnectRequest request = params ? ReadConnectRequest(params) : ConnectRequest{};
    const ConnectRequest* const r = params ? &request : nullptr;
    // The profile text goes last because a document may span many lines. In temporary mode the
    // profile parameter is the document itself, so its key is "xml" instead of "profile".
    if (r)
        args += L"\nmode=" + Num(r->mode) + L"\nssid=" + SsidText(r->ssid) +
                L"\nbssids=" + (r->bssids ? L"given" : L"none") + L"\nbssType=" +
                Num(r->bssType) + L"\nflags=" + Num(r->flags) +
                (r->mode == kModeTemporaryProfile ? L"\nxml=" : L"\nprofile=") +
                Text(r->profile);
    l.w.Record("WlanConnect", args);
    if (DWORD e = Check(l.w, client, guid, &iface, "WlanConnect"))
        return e;
    if (!r)
        return ERROR_INVALID_PARAMETER;
    // Allocated before the mode is examined, so each refusal below has to delete it; only the
    // successful path hands it to the queue.
    auto* job = new ConnectJob{*guid, ProfileDocument(), false, r->mode, r->flags, {}, {}};
    DWORD reason = 0;
    switch (r->mode) {
    case kModeProfile: {
        SimProfile* p = FindProfile(iface, r->profile);
        if (!p || !ParseProfileDocument(p->xml.c_str(), &job->profile, &reason)) {
            delete job;
            // An unknown name and a stored document that does not parse are told apart by whether
            // the profile was found.
            return p ? ERROR_BAD_PROFILE : ERROR_NOT_FOUND;
        }
        // Copied so that the attempt uses the profile as it is now, whatever happens to the stored
        // one afterwards.
        job->xml = p->xml;
        job->eapUserData = p->eapUserData;
        break;
    }
    case kModeTemporaryProfile:
        if (!ParseProfileDocument(r->profile, &job->profile, &reason)) {
            delete job;
            return ERROR_BAD_PROFILE;
        }
        // A temporary profile is not stored on the interface and has no EAP credentials, so
        // eapUserData stays empty.
        job->xml = r->profile;
        break;
    case kModeDiscoverySecure:
    case kModeDiscoveryUnsecure:
        // Discovery modes name the network by SSID alone; a non-empty profile string is an error,
        // a null or empty one is accepted.
        if (!r->ssid || r->ssid->uSSIDLength > 32 ||
            (r->profile && *r->profile)) {
            delete job;
            return ERROR_INVALID_PARAMETER;
        }
        // Without a profile only an open network can be joined.
        job->profile.ssid = *r->ssid;
        // Matching needs one definite BSS type, so anything but independent, kBssAny included,
        // becomes infrastructure.
        job->profile.bssType = r->bssType == kBssIndependent ? kBssIndependent : kBssInfrastructure;
        // Admits compares with this pair, so a network using another cipher or authentication is
        // refused as incompatible. It also makes the start notification say secured.
        if (r->mode == kModeDiscoverySecure)
            job->profile.cipherAlgorithm = kCipherCcmp, job->profile.authAlgorithm = kAuthRsnaPsk;
        break;
    default:
        delete job;
        return ERROR_INVALID_PARAMETER;
    }
    // Done only after the request has passed every check, so a refused call leaves the current
    // connection alone. The disconnect is posted before the job is queued, ahead of the new
    // attempt's start.
    DropConnection(l.w, iface, kReasonSuccess);
    // Returning 0 means the attempt was accepted; whether it succeeds is known only from the
    // notifications.
    l.w.PostWork(RunConnect, job);
    return 0;
}

}  // extern "C"

// Takes the profiles in stored order and queues the first one that asks for automatic connection
// and has a network in range. True means an attempt was queued, not that it will succeed: the key
// is checked later in RunConnect, and a refusal there does not lead on to the next profile.
bool AutoConnect(WlanWorld& w, SimIface* iface)
{
    if (iface->state == kStateConnected)
        return false;
    for (const SimProfile& p : iface->profiles) {
        ProfileDocument document;
        DWORD reason = 0;
        // A stored document that does not parse is passed over instead of ending the search.
        if (!ParseProfileDocument(p.xml.c_str(), &document, &reason) || !document.autoConnect)
            continue;
        for (const SimWlanNetwork& n : iface->networks) {
            // The same test of SSID, BSS type and access points that RunConnect makes, so a
            // network chosen here is one it can find too.
            if (!SameSsid(n.Ssid, document.ssid) || n.BssType != document.bssType || !n.BssCount)
                continue;
            auto* job = new ConnectJob{iface->info.Guid, document, true, kModeProfile, 0, p.xml, p.eapUserData};
            w.PostWork(RunConnect, job);
            return true;
        }
    }
    return false;
}

extern "C" {

DWORD WINAPI WlanSetProfileEapXmlUserData(HANDLE client, const GUID* guid, LPCWSTR name, DWORD flags,
                                          LPCWSTR userData, PVOID)
{
    WorldLock l;
    SimIface* iface = nullptr;
    l.w.Record("WlanSetProfileEapXmlUserData", L"interface=" + Guid(guid) + L"\nprofile=" + Text(name) +
                                                   L"\nflags=" + Num(flags) + L"\nxml=" + Text(userData));
    if (DWORD e = Check(l.w, client, guid, &iface, "WlanSetProfileEapXmlUserData"))
        return e;
    SimProfile* profile = FindProfile(iface, name);
    if (!profile)
        return ERROR_NOT_FOUND;
    // The new credentials replace the old ones whole; null clears them. They take effect with the
    // next connection, since a queued job holds its own copy.
    profile->eapUserData = userData ? userData : L"";
    return 0;
}

DWORD WINAPI WlanRegisterNotification(HANDLE client, DWORD sources, BOOL ignoreDuplicate,
                                      WLAN_NOTIFICATION_CALLBACK callback, PVOID context, PVOID, PDWORD previous)
{
    {
        // As in WlanCloseHandle, the block gives up the lock before the wait at the end. Check is
        // not used because the call concerns no interface.
        WorldLock l;
        l.w.Record("WlanRegisterNotification",
                   L"sources=" + Num(sources) + L"\nignoreDuplicate=" + Num(ignoreDuplicate) +
                       L"\ncallback=" + (callback ? L"given" : L"none"));
        if (DWORD fail = l.w.FailureOf("WlanRegisterNotification"))
            return fail;
        auto it = l.w.clients.find(client);
        if (it == l.w.clients.end())
            return ERROR_INVALID_HANDLE;
        // Reports the mask in force before this call, even if the call is then refused for a
        // missing callback.
        if (previous)
            *previous = it->second.sources;
        if (sources != kSourceNone) {
            if (!callback)
                return ERROR_INVALID_PARAMETER;
            // A handle has one registration, and a new one replaces mask, callback and context
            // together. This path returns without waiting for callbacks.
            it->second = SimRegistration{sources, callback, context};
            return 0;
        }
        // The client stays in the map with an empty registration, so its handle remains usable for
        // other calls.
        it->second = SimRegistration();
    }
    // Ending a registration waits for a callback in progress.
    WlanWorld::Get().WaitForCallbacks(client);
    return 0;
}

DWORD WINAPI WlanReasonCodeToString(DWORD reason, DWORD size, PWCHAR buffer, PVOID)
{
    if (!buffer || !size)
        return ERROR_INVALID_PARAMETER;
    // Three codes have a text of their own; all others share the last one.
    const wchar_t* text = reason == 0 ? L"The operation was successful."
                          : reason == kReasonPskMismatchSuspected ? L"The pre-shared key may be wrong."
                          : reason == kReasonNetworkNotAvailable ? L"The network is not available."
                                                                 : L"An unknown reason.";
    // wcsncpy writes no terminator when the text fills the space, so the last place is set by
    // hand. The size counts characters: with 5, the success text becomes "The " and its
    // terminator.
    wcsncpy(buffer, text, size - 1);
    buffer[size - 1] = 0;
    return 0;
}

DWORD WINAPI WlanSetProfile(HANDLE client, const GUID* guid, DWORD flags, LPCWSTR xml, LPCWSTR security,
                            BOOL overwrite, PVOID, DWORD* reasonCode)
{
    WorldLock l;
    SimIface* iface = nullptr;
    l.w.Record("WlanSetProfile", L"interface=" + Guid(guid) + L"\nflags=" + Num(flags) + L"\nsecurity=" +
                                     (security ? security : L"none") + L"\noverwrite=" + Num(overwrite) +
                                     L"\nxml=" + Text(xml));
    if (DWORD e = Check(l.w, client, guid, &iface, "WlanSetProfile"))
        return e;
    if (!reasonCode)
        return ERROR_INVALID_PARAMETER;
    ProfileDocument doc;
    // The parser writes the client's reason code directly, which is why a null pointer is refused
    // beforehand.
    if (!ParseProfileDocument(xml, &doc, reasonCode))
        return ERROR_BAD_PROFILE;
    // The profile's name comes from the document itself; the call has no separate argument for it.
    if (SimProfile* existing = FindProfile(iface, doc.name.c_str())) {
        if (!overwrite)
            return ERROR_ALREADY_EXISTS;
        existing->xml = xml;
        // Custom data and EAP credentials do not survive an overwrite, so a client has to set both
        // again after replacing the document.
        existing->customData.clear();
        existing->hasCustomData = false;
        existing->eapUserData.clear();
        return 0;
    }
    // New profiles go to the end, and that order is the one WlanGetProfileList shows and
    // AutoConnect follows. An overwritten profile keeps its place.
    iface->profiles.push_back(SimProfile{doc.name, xml, {}, false, {}});
    return 0;
}

DWORD WINAPI WlanGetProfile(HANDLE client, const GUID* guid, LPCWSTR name, PVOID, LPWSTR* xml, DWORD* flags,
                            DWORD* access)
{
    WorldLock l;
    SimIface* iface = nullptr;
    l.w.Record("WlanGetProfile", L"interface=" + Guid(guid) + L"\nprofile=" + Text(name));
    if (DWORD e = Check(l.w, client, guid, &iface, "WlanGetProfile"))
        return e;
    if (!xml)
        return ERROR_INVALID_PARAMETER;
    SimProfile* p = FindProfile(iface, name);
    if (!p)
        return ERROR_NOT_FOUND;
    // One character more than the text, for the terminator, with the size given in bytes.
    auto* out = Hand<wchar_t>(l.w, (p->xml.size() + 1) * sizeof(wchar_t));
    memcpy(out, p->xml.c_str(), (p->xml.size() + 1) * sizeof(wchar_t));
    *xml = out;
    if (flags)
        *flags = 0;
    // The rights are a fixed value, 0x00020007, whatever the profile.
    if (access)
        *access = 0x00020000 | 0x0001 | 0x0002 | 0x0004;
    return 0;
}

DWORD WINAPI WlanDeleteProfile(HANDLE client, const GUID* guid, LPCWSTR name, PVOID)
{
    WorldLock l;
    SimIface* iface = nullptr;
    l.w.Record("WlanDeleteProfile", L"interface=" + Guid(guid) + L"\nprofile=" + Text(name));
    if (DWORD e = Check(l.w, client, guid, &iface, "WlanDeleteProfile"))
        return e;
    // A null name ends the loop at once and gives ERROR_NOT_FOUND. Erasing keeps the order of the
    // others and leaves an existing connection made with this profile untouched.
    for (size_t i = 0; name && i < iface->profiles.size(); ++i)
        if (iface->profiles[i].name == name) {
            iface->profiles.erase(iface->profiles.begin() + static_cast<std::ptrdiff_t>(i));
            return 0;
        }
    return ERROR_NOT_FOUND;
}

DWORD WINAPI WlanGetProfileList(HANDLE client, const GUID* guid, PVOID, WLAN_PROFILE_INFO_LIST** list)
{
    WorldLock l;
    SimIface* iface = nullptr;
    l.w.Record("WlanGetProfileList", L"interface=" + Guid(guid));
    if (DWORD e = Check(l.w, client, guid, &iface, "WlanGetProfileList"))
        return e;
    if (!list)
        return ERROR_INVALID_PARAMETER;
    size_t n = iface->profiles.size();
    auto* out = Hand<WLAN_PROFILE_INFO_LIST>(l.w, offsetof(WLAN_PROFILE_INFO_LIST, ProfileInfo) +
                                                      (n ? n : 1) * sizeof(WLAN_PROFILE_INFO));
    out->dwNumberOfItems = static_cast<DWORD>(n);
    // In stored order, with names cut to kMaxNameLength - 1 characters.
    for (size_t i = 0; i < n; ++i)
        wcsncpy(out->ProfileInfo[i].strProfileName, iface->profiles[i].name.c_str(), kMaxNameLength - 1);
    *list = out;
    return 0;
}

DWORD WINAPI WlanSetProfileCustomUserData(HANDLE client, const GUID* guid, LPCWSTR name, DWORD size,
                                          const BYTE* data, PVOID)
{
    WorldLock l;
    SimIface* iface = nullptr;
    // The data is recorded before it is checked, so a null pointer is dumped with length 0
    // whatever size the client gave.
    l.w.Record("WlanSetProfileCustomUserData", L"interface=" + Guid(guid) + L"\nprofile=" + Text(name) +
                                                   L"\ndata=" + Hex(data, data ? size : 0));
    if (DWORD e = Check(l.w, client, guid, &iface, "WlanSetProfileCustomUserData"))
        return e;
    if (size && !data)
        return ERROR_INVALID_PARAMETER;
    SimProfile* p = FindProfile(iface, name);
    if (!p)
        return ERROR_NOT_FOUND;
    // Replaces any earlier data. Size 0 stores an empty value, and the flag below keeps that
    // distinct from a profile that has had none set.
    p->customData.assign(data, data + size);
    p->hasCustomData = true;
    return 0;
}

DWORD WINAPI WlanGetProfileCustomUserData(HANDLE client, const GUID* guid, LPCWSTR name, PVOID, DWORD* size,
                                          BYTE** data)
{
    WorldLock l;
    SimIface* iface = nullptr;
    l.w.Record("WlanGetProfileCustomUserData", L"interface=" + Guid(guid) + L"\nprofile=" + Text(name));
    if (DWORD e = Check(l.w, client, guid, &iface, "WlanGetProfileCustomUserData"))
        return e;
    if (!size || !data)
        return ERROR_INVALID_PARAMETER;
    SimProfile* p = FindProfile(iface, name);
    if (!p)
        return ERROR_NOT_FOUND;
    // Tests the flag and not the size: data set with size 0 is returned as 0 bytes with success,
    // while a profile without any gives this error.
    if (!p->hasCustomData)
        return ERROR_FILE_NOT_FOUND;
    auto* out = Hand<BYTE>(l.w, p->customData.size());
    // An empty vector may have a null data pointer, which memcpy must not be given even for 0
    // bytes.
    if (!p->customData.empty())
        memcpy(out, p->customData.data(), p->customData.size());
    *size = static_cast<DWORD>(p->customData.size());
    *data = out;
    return 0;
}

}  // extern "C"
