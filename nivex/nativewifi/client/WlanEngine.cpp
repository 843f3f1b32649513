/*
 * Drives one wireless interface through the Windows WLAN service, whose functions are looked up at
 * run time and may be missing. Open does the setup: it drops the old components, opens a fresh
 * client handle, matches the adapter by its description and builds components that share the
 * handle and the chosen interface. Interface queries pass through QueryValue, which also frees the
 * service's answer. SetWLANProfile stores five profile values and starts the connect; OnConnected
 * later applies them from the notification thread, so they share a lock with the stored BSS list.
 */
#include "ProfileValues.h"
#include "WlanEngine.h"

#include <string.h>

#include "BssConvert.h"
#include "CertMgrModule.h"
#include "EapFastBlobXml.h"
#include "OutsideModule.h"
#include "VdCertMgr.h"
#include "WapiConfig.h"
#include "Convert.h"
#include "DebugLog.h"
#include "FuncNativeWiFi.h"
#include "EapFastModule.h"
#include "HostedNetwork.h"
#include "IhvControl.h"
#include "InfoElements.h"
#include "IniProfileStore.h"
#include "PrivateOid.h"
#include "ProfileXml.h"
#include "RadioWalk.h"
#include "Shield.h"
#include "SysInfo.h"
#include "WapiClock.h"
#include "WlanBinding.h"
#include "WlanConnector.h"
#include "WlanNotify.h"
#include "WlanProfileApi.h"

namespace {

// GetBssList clears and fills this many bytes, so a buffer handed to it must be at least this
// large.
constexpr size_t kListSize = bssconvert::kListBufferSize;
// Bytes in front of the first entry; GetBssList starts its fill count here.
constexpr size_t kListHead = offsetof(NDIS_802_11_BSSID_LIST_EX, Bssid);

// Takes the pointer by reference and nulls it, so a second pass over the same member deletes
// nothing. Close relies on this when it deletes the hosted network ahead of DeleteComponents.
template <typename T>
void DeleteAndClear(T*& p)
{
    delete p;
    p = nullptr;
}

// Calls fn for every entry of a list buffer of kListSize bytes, bounded by
// the entry count and the buffer, until fn answers false.
template <typename Fn>
void ForEachEntry(const uint8_t* buffer, Fn fn)
{
    BssListWalker walker(buffer, kListSize);
    const NDIS_WLAN_BSSID_EX* entry = nullptr;
    size_t length = 0;
    while (walker.Next(&entry, &length))
        if (!fn(*entry))
            return;
}

}  // namespace

// Only looks up functions and loads the certificate library; the client handle and the components
// wait for Open. The BSS list starts zeroed, so a reader that comes before the first refresh finds
// no entries.
CWlanEngine::CWlanEngine(HWND window, FuncNativeWiFi* owner, HMODULE wlanApi, CRegProxy* regProxy,
                         int encryptedPassword)
    : m_pBssList(new uint8_t[kListSize]()),
      m_nFixedBssid(0),
      m_nNetworkType(0),
      m_nRtsThresh(0),
      m_nFragThresh(0),
      m_nPsMode(0),
      m_hWlanApi(wlanApi),
      m_pfnWlanOpenHandle(BindWlanFunction<wlan::PfnWlanOpenHandle>(wlanApi, "WlanOpenHandle")),
      m_pfnWlanCloseHandle(BindWlanFunction<wlan::PfnWlanCloseHandle>(wlanApi, "WlanCloseHandle")),
      m_pfnWlanScan(BindWlanFunction<wlan::PfnWlanScan>(wlanApi, "WlanScan")),
      m_pfnWlanEnumInterfaces(BindWlanFunction<wlan::PfnWlanEnumInterfaces>(wlanApi, "WlanEnumInterfaces")),
      m_pfnWlanQueryInterface(BindWlanFunction<wlan::PfnWlanQueryInterface>(wlanApi, "WlanQueryInterface")),
      m_pfnWlanSetInterface(BindWlanFunction<wlan::PfnWlanSetInterface>(wlanApi, "WlanSetInterface")),
      m_pfnWlanGetNetworkBssList(BindWlanFunction<wlan::PfnWlanGetNetworkBssList>(wlanApi, "WlanGetNetworkBssList")),
      m_pfnWlanGetAvailableNetworkList(
          BindWlanFunction<wlan::PfnWlanGetAvailableNetworkList>(wlanApi, "WlanGetAvailableNetworkList")),
      m_pfnWlanDisconnect(BindWlanFunction<wlan::PfnWlanDisconnect>(wlanApi, "WlanDisconnect")),
      m_pfnWlanFreeMemory(BindWlanFunction<wlan::PfnWlanFreeMemory>(wlanApi, "WlanFreeMemory")),
      m_hNotifyWnd(window),
      m_pOwner(owner),
      m_pRegProxy(regProxy),
      m_nChipFamily(0),
      m_nEncryptedPassword(encryptedPassword),
      m_hClient(nullptr),
      m_Interface(),
      m_pConnector(nullptr),
      m_pPrivateOid(nullptr),
      m_pNotify(nullptr),
      m_pProfileXml(nullptr),
      m_pProfileApi(nullptr),
      m_pProfileStore(nullptr),
      m_pHostedNetwork(nullptr),
      m_pIhvControl(nullptr),
      m_pEapFast(nullptr),
      m_hCertMgr(LoadOutsideModule(VDCERTMGR_DLL_NAME)),
      m_pCertMgr(nullptr),
      m_pEapFastXml(nullptr),
      m_pWapiConfig(nullptr)
{
    InitializeCriticalSection(&m_ListLock);
    // Backdates the connect time, so the elapsed time that IsWAPIConnecting judges starts at
    // kIdleOffset instead of near zero.
    wapiclock::SetConnectTime(wapiclock::Now() - wapiclock::kIdleOffset);
}

CWlanEngine::~CWlanEngine()
{
    // Must come before the lock is deleted, because Close still enters it.
    Close();
    DeleteCriticalSection(&m_ListLock);
}

// Both members are cleared before Retire gets the old values, so the engine no longer refers to
// what is being ended. Without closeHandle, Retire receives a null handle and m_hClient stays
// open.
void CWlanEngine::EndNotifications(bool closeHandle)
{
    CWlanNotify* notify = m_pNotify;
    m_pNotify = nullptr;
    HANDLE client = closeHandle ? m_hClient : nullptr;
    if (closeHandle)
        m_hClient = nullptr;
    CWlanNotify::Retire(notify, client, m_pfnWlanCloseHandle);
}

// Leaves m_pNotify and the client handle in place; ending those is the work of EndNotifications.
// On the first Open all members are still null and nothing is deleted.
void CWlanEngine::DeleteComponents()
{
    // Notifications first: once silenced no callback reaches the others.
    // They end for good with their handle (EndNotifications), so that a
    // registration never outlives its handle into another's.
    CWlanNotify::Silence(m_pNotify);
    // Users go before what they use: the connector was given m_pProfileXml and m_pProfileApi, and
    // the profile builder was given the certificate, EAP-FAST and WAPI objects deleted after it.
    // m_pEapFast goes last because m_pEapFastXml was built on its module.
    DeleteAndClear(m_pConnector);
    DeleteAndClear(m_pProfileXml);
    DeleteAndClear(m_pCertMgr);
    DeleteAndClear(m_pEapFastXml);
    DeleteAndClear(m_pWapiConfig);
    DeleteAndClear(m_pProfileApi);
    DeleteAndClear(m_pPrivateOid);
    DeleteAndClear(m_pProfileStore);
    DeleteAndClear(m_pHostedNetwork);
    DeleteAndClear(m_pIhvControl);
    DeleteAndClear(m_pEapFast);
}

// The components are built whether or not the interface was found, so the accessors return objects
// even after a failed search; only the return value tells the difference.
int CWlanEngine::Open(const char* name, const char* friendlyName, int chipFamily)
{
    // The old components hold the address of m_hClient, so they go before OpenInterface replaces
    // the handle behind it.
    DeleteComponents();
    int found = OpenInterface(name, friendlyName);
    EndNotifications(false);  // one that the reopen of the handle did not end
    m_nChipFamily = chipFamily;
    // Made before the notification object, because OnConnected uses it on the notification thread.
    m_pPrivateOid = new CPrivateOid(this);
    m_pNotify = new CWlanNotify(this, m_hClient, &m_Interface, m_hNotifyWnd, m_hWlanApi);
    ProfileXmlServices services;
    // The lambda keeps a bare this, which holds because the engine deletes m_pProfileXml, the
    // receiver of these services, before it is gone itself.
    services.makeWepKey = [this](NDIS_802_11_KEY* out, const char* key, int keyType, int keyNumber) {
        return MakeWEPKey(out, key, keyType, keyNumber);
    };
    m_pEapFast = new CEapFastModule(m_hNotifyWnd, chipFamily, m_nEncryptedPassword);
    m_pCertMgr = new CCertMgrModule(m_hCertMgr);
    m_pEapFastXml = new CEapFastBlobXml(m_pEapFast->Module());
    m_pWapiConfig = new CWapiConfig(m_pRegProxy);
    services.certificates = m_pCertMgr;
    services.eapFast = m_pEapFastXml;
    services.wapiSettings = m_pWapiConfig;
    // The services must be complete here, since they are moved into the builder. The three objects
    // behind their pointers still belong to the engine.
    m_pProfileXml = new CProfileXml(std::move(services));
    // These components receive the address of m_hClient rather than its value, so the member must
    // outlive them.
    m_pProfileApi = new CWlanProfileApi(this, &m_hClient, &m_Interface, m_hWlanApi);
    m_pConnector = new CWlanConnector(this, &m_hClient, &m_Interface, m_pProfileXml, m_pProfileApi, m_hWlanApi);
    m_pProfileStore = new CProfileStore(chipFamily, m_nEncryptedPassword);
    m_pHostedNetwork = new CHostedNetwork(this, &m_hClient, m_hWlanApi);
    m_pIhvControl = new CIhvControl(&m_hClient, &m_Interface, m_hWlanApi);
    return found;
}

// May run twice, once by an explicit call and again from the destructor. Each pointer and handle
// is nulled as it is released, so the second run finds nothing left to free.
void CWlanEngine::Close()
{
    // Ending the registration drains the callbacks before the handle goes,
    // and the hosted network's stop threads, which use it, end before too.
    // From inside a callback both end on one worker, in this order.
    CWlanNotify::Silence(m_pNotify);
    DeleteAndClear(m_pHostedNetwork);
    EndNotifications(true);
    // m_pNotify and m_pHostedNetwork are already null, so this deletes the remaining components.
    DeleteComponents();
    // Unloaded only after m_pCertMgr, which was built on this module, is deleted. The constructor
    // alone loads it, so a later Open works without it.
    if (m_hCertMgr)
        FreeLibrary(m_hCertMgr);
    m_hCertMgr = nullptr;
    EnterCriticalSection(&m_ListLock);
    // RefreshBssList and CollectBssByBssid test the pointer under this same lock, so one that
    // comes late finds null instead of freed memory.
    delete[] m_pBssList;
    m_pBssList = nullptr;
    LeaveCriticalSection(&m_ListLock);
}

// The old session ends before the new one is requested, so a failed open leaves m_hClient null
// rather than on the former handle.
DWORD CWlanEngine::OpenHandle()
{
    // Both functions are required, so that no handle is opened that could not be closed again.
    if (!m_pfnWlanOpenHandle || !m_pfnWlanCloseHandle)
        return kWlanUnbound;
    EndNotifications(true);  // the registration belongs to the old handle
    DWORD negotiated = 0;
    HANDLE client = nullptr;
    DWORD result = m_pfnWlanOpenHandle(wlan::kClientVersionVista, nullptr, &negotiated, &client);
    if (result == 0)
        m_hClient = client;
    return result;
}

// Exact match on the interface description; the first interface that equals either name wins and a
// null name is passed over. The result of OpenHandle is not tested: without a handle the
// enumeration fails and the answer is NIVR_ERROR_NO_DEVICE.
int CWlanEngine::OpenInterface(const char* name, const char* friendlyName)
{
    OpenHandle();
    wlan::WLAN_INTERFACE_INFO_LIST* list = nullptr;
    if (!m_pfnWlanEnumInterfaces || m_pfnWlanEnumInterfaces(m_hClient, nullptr, &list) != 0 || !list) {
        if (list)
            FreeMemory(list);
        return NIVR_ERROR_NO_DEVICE;
    }
    int result = NIVR_ERROR_NO_DEVICE;
    for (DWORD i = 0; i < list->dwNumberOfItems; ++i) {
        const wlan::WLAN_INTERFACE_INFO& info = list->InterfaceInfo[i];
        // One character longer than kMaxNameLength and zeroed, so the text is terminated even if
        // the service filled its whole field.
        WCHAR description[wlan::kMaxNameLength + 1] = {};
        memcpy(description, info.strInterfaceDescription, sizeof info.strInterfaceDescription);
        char text[256] = {};
        // At most 255 of the 256 zeroed bytes are written, which keeps a final null. The flag
        // turns characters missing from the ANSI code page into the default character instead of a
        // lookalike, so such names compare equal only to text converted the same way.
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, description, -1, text, sizeof text - 1, nullptr, nullptr);
        if ((name && strcmp(text, name) == 0) || (friendlyName && strcmp(text, friendlyName) == 0)) {
            // Copied by value, because the list it sits in is freed below.
            m_Interface = info;
            result = 0;
            break;
        }
    }
    FreeMemory(list);
    return result;
}

void CWlanEngine::FreeMemory(void* memory)
{
    if (memory && m_pfnWlanFreeMemory)
        m_pfnWlanFreeMemory(memory);
}

// Judged by the clock alone: the time since the last SetConnectTime decides, not the state of the
// link.
int CWlanEngine::IsWAPIConnecting() const
{
    return wapiclock::IsConnecting(wapiclock::Now() - wapiclock::ConnectTime());
}

int CWlanEngine::GetWAPIProgress() const
{
    return wapiclock::Progress(wapiclock::Now() - wapiclock::ConnectTime());
}

void CWlanEngine::SetConnectTime(int64_t seconds)
{
    wapiclock::SetConnectTime(seconds);
}

// Only starts the scan; its end arrives through OnScanComplete. During the WAPI window the answer
// is 0 although no scan was started, so a caller must not count on a scan-done callback after
// every 0.
DWORD CWlanEngine::Scan()
{
    if (!m_pfnWlanScan)
        return kWlanUnbound;
    if (IsWAPIConnecting())
        return 0;
    return m_pfnWlanScan(m_hClient, &m_Interface.InterfaceGuid, nullptr, nullptr, nullptr);
}

// Gathers the list in two levels: the service names the visible networks, then each is asked for
// its BSS entries, which are appended to out. The code returned is that of the last service query
// made, not a summary of all of them.
DWORD CWlanEngine::GetBssList(NDIS_802_11_BSSID_LIST_EX* out)
{
    if (!m_pfnWlanGetAvailableNetworkList || !m_pfnWlanGetNetworkBssList || !out)
        return kWlanUnbound;
    // Cleared ahead of the WAPI gate, so a caller that gets 0 during the window sees an empty list
    // and not stale bytes.
    memset(out, 0, kListSize);
    if (IsWAPIConnecting())
        return 0;
    wlan::WLAN_AVAILABLE_NETWORK_LIST* networks = nullptr;
    DWORD result = m_pfnWlanGetAvailableNetworkList(m_hClient, &m_Interface.InterfaceGuid, 0, nullptr, &networks);
    if (result != 0 || !networks) {
        FreeMemory(networks);
        return result;
    }
    // Handed to every append by address, so each network's entries follow those of the one before
    // within kListSize.
    size_t used = kListHead;
    for (DWORD n = 0; n < networks->dwNumberOfItems; ++n) {
        const wlan::WLAN_AVAILABLE_NETWORK& network = networks->Network[n];
        if (network.dwFlags & wlan::kAvailableNetworkHasProfile)
            continue;  // the same network is listed without its profile too
        // An SSID has at most 32 bytes; an entry that claims more is skipped rather than passed
        // back to the service.
        if (network.dot11Ssid.uSSIDLength > wlan::kMaxSsidLength)
            continue;
        wlan::WLAN_BSS_LIST* bss = nullptr;
        result = m_pfnWlanGetNetworkBssList(m_hClient, &m_Interface.InterfaceGuid, &network.dot11Ssid,
                                            network.dot11BssType, network.bSecurityEnabled, nullptr, &bss);
        // The service states the list's size in the list itself.
        if (result == 0 && bss)
            bssconvert::AppendBssList(out, kListSize, &used, reinterpret_cast<const uint8_t*>(bss), bss->dwTotalSize);
        FreeMemory(bss);
    }
    FreeMemory(networks);
    return result;
}

// Has no WAPI gate, unlike QueryValue. On success the caller owns the service's memory and must
// give it to FreeMemory; the outputs are cleared first, so after a failure there is normally
// nothing to free.
DWORD CWlanEngine::QueryOpcode(DWORD opcode, void** data, DWORD* size)
{
    *data = nullptr;
    *size = 0;
    if (!m_pfnWlanQueryInterface)
        return kWlanUnbound;
    return m_pfnWlanQueryInterface(m_hClient, &m_Interface.InterfaceGuid, opcode, nullptr, size, data, nullptr);
}

// Unbound: kWlanUnbound; during the WAPI window: 0 with nothing read. The
// service's memory is freed after read.
template <class Read>
DWORD CWlanEngine::QueryValue(DWORD opcode, Read read)
{
    // Tested before the gate, so a missing function is reported even during the WAPI window.
    if (!m_pfnWlanQueryInterface)
        return kWlanUnbound;
    // read is not called here, so the caller's outputs keep their values although the answer is 0.
    // Callers should set them beforehand.
    if (IsWAPIConnecting())
        return 0;
    void* data = nullptr;
    DWORD size = 0;
    // The answer is read only once the query has filled data and size.
    const DWORD queried = QueryOpcode(opcode, &data, &size);
    // Runs after a failed query too, so each read must test the result and the size first. It must
    // copy what it needs, as data is freed on the next line.
    const DWORD result = read(queried, data, size);
    FreeMemory(data);
    return result;
}

DWORD CWlanEngine::QueryInterfaceState(int* connected)
{
    return QueryValue(wlan::kOpcodeInterfaceState, [&](DWORD result, void* data, DWORD size) {
        // An answer too short for a DWORD counts as not connected; a failed query leaves the
        // output alone.
        if (result == 0)
            *connected = data && size >= sizeof(DWORD) && *static_cast<DWORD*>(data) == wlan::kStateConnected ? 1 : 0;
        return result;
    });
}

DWORD CWlanEngine::QueryConnectionStatus(WlanConnectionInfo* out)
{
    return QueryValue(wlan::kOpcodeCurrentConnection, [&](DWORD result, void* data, DWORD size) {
        // The size is checked against the whole structure before any field is read. A short answer
        // that came with 0 becomes ERROR_INVALID_DATA below, so outside the WAPI window 0 means
        // that out was filled.
        if (result == 0 && data && size >= sizeof(wlan::WLAN_CONNECTION_ATTRIBUTES)) {
            const auto* c = static_cast<const wlan::WLAN_CONNECTION_ATTRIBUTES*>(data);
            const wlan::WLAN_ASSOCIATION_ATTRIBUTES& a = c->wlanAssociationAttributes;
            memset(&out->ssid, 0, sizeof out->ssid);
            // Bounds the copy to the 32-byte SSID arrays: a stated length of 40 is stored as 32.
            out->ssid.SsidLength = a.dot11Ssid.uSSIDLength <= 32 ? a.dot11Ssid.uSSIDLength : 32;
            memcpy(out->ssid.Ssid, a.dot11Ssid.ucSSID, out->ssid.SsidLength);
            memcpy(out->bssid, a.dot11Bssid, 6);
            out->authAlgorithm = c->wlanSecurityAttributes.dot11AuthAlgorithm;
            out->cipherAlgorithm = c->wlanSecurityAttributes.dot11CipherAlgorithm;
            out->bssType = a.dot11BssType;
            out->connectionMode = c->wlanConnectionMode;
            memcpy(out->profileName, c->strProfileName, sizeof out->profileName);
            // Forces an end on the name, in case the service's field was full.
            out->profileName[wlan::kMaxNameLength - 1] = 0;
            out->oneXEnabled = c->wlanSecurityAttributes.bOneXEnabled ? 1 : 0;
        } else if (result == 0) {
            result = ERROR_INVALID_DATA;
        }
        return result;
    });
}

DWORD CWlanEngine::QueryChannel(int* channel)
{
    return QueryValue(wlan::kOpcodeChannelNumber, [&](DWORD result, void* data, DWORD size) {
        // The output is written only for a complete answer, so the caller's earlier value survives
        // otherwise.
        if (result == 0 && data && size >= sizeof(ULONG))
            *channel = static_cast<int>(*static_cast<ULONG*>(data));
        return result;
    });
}

namespace {

// A copy of the service's radio answer, its PHY count bounded by what the
// answer holds.
bool CopyRadio(const void* data, DWORD size, wlan::WLAN_RADIO_STATE* out)
{
    // Zeroed first, so a false return leaves a state with no PHYs.
    memset(out, 0, sizeof *out);
    if (!data || size < sizeof(DWORD))
        return false;
    DWORD count = *static_cast<const DWORD*>(data);
    // Counts the whole entries that fit behind the leading DWORD. With a stated count of 5 and
    // bytes for only 2 entries, held is 2 and just 2 are copied.
    DWORD held = (size - sizeof(DWORD)) / sizeof(wlan::WLAN_PHY_RADIO_STATE);
    if (count > held)
        count = held;
    // The second bound is the capacity of the fixed array in out, which a large answer could
    // otherwise overrun.
    if (count > wlan::kMaxPhyIndex)
        count = wlan::kMaxPhyIndex;
    out->dwNumberOfPhys = count;
    memcpy(out->PhyRadioState, static_cast<const uint8_t*>(data) + sizeof(DWORD),
           count * sizeof(wlan::WLAN_PHY_RADIO_STATE));
    return true;
}

}  // namespace

DWORD CWlanEngine::QueryRadioState(int* on, int* hardware)
{
    return QueryValue(wlan::kOpcodeRadioState, [&](DWORD result, void* data, DWORD size) {
        wlan::WLAN_RADIO_STATE radio;
        if (result == 0 && CopyRadio(data, size, &radio))
            radiowalk::RadioState(radio, on, hardware);
        return result;
    });
}

DWORD CWlanEngine::QueryHWAndSWRadioState(int* hardware, int* software)
{
    return QueryValue(wlan::kOpcodeRadioState, [&](DWORD result, void* data, DWORD size) {
        *hardware = 0;
        *software = 0;
        int osCode = 0;
        GetWinOS(&osCode);
        wlan::WLAN_RADIO_STATE radio;
        // After a failed query CopyRadio is never called and radio is uninitialised. Setting the
        // count to 0 makes it an empty state, and the walk below still runs to settle both
        // outputs.
        if (!(result == 0 && CopyRadio(data, size, &radio)))
            radio.dwNumberOfPhys = 0;
        radiowalk::HardwareAndSoftware(radio, osCode, hardware, software);
        return result;
    });
}

// Answers a yes or no instead of a service code: 1 when the WPA2-Personal with AES pair is offered
// for ad hoc, else 0. A missing function still gives the nonzero kWlanUnbound, so compare with 1
// rather than test for nonzero.
DWORD CWlanEngine::IsAdhocSupportWPA2AES()
{
    return QueryValue(wlan::kOpcodeSupportedAdhocAuthCipherPairs, [&](DWORD result, void* data, DWORD size) {
        DWORD supported = 0;
        if (result == 0 && data && size >= sizeof(DWORD)) {
            DWORD count = *static_cast<const DWORD*>(data);
            // Pairs that fit behind the count: an answer of 20 bytes has (20 - 4) / 8 = 2. The
            // loop stops at the smaller of this and the stated count.
            DWORD held = (size - sizeof(DWORD)) / sizeof(wlan::DOT11_AUTH_CIPHER_PAIR);
            const auto* pairs = static_cast<const wlan::WLAN_AUTH_CIPHER_PAIR_LIST*>(data)->pAuthCipherPairList;
            for (DWORD i = 0; i < count && i < held; ++i)
                if (pairs[i].AuthAlgoId == wlan::kAuthRsnaPsk && pairs[i].CipherAlgoId == wlan::kCipherCcmp)
                    supported = 1;
        }
        return supported;
    });
}

// Works during the WAPI window as well, since it calls QueryOpcode directly. The service takes one
// PHY per set call, so the current state is read first and written back entry by entry.
DWORD CWlanEngine::SetRadioState(int on)
{
    if (!m_pfnWlanQueryInterface || !m_pfnWlanSetInterface)
        return kWlanUnbound;
    void* data = nullptr;
    DWORD size = 0;
    DWORD result = QueryOpcode(wlan::kOpcodeRadioState, &data, &size);
    wlan::WLAN_RADIO_STATE radio;
    if (result == 0 && CopyRadio(data, size, &radio)) {
        for (DWORD i = 0; i < radio.dwNumberOfPhys; ++i) {
            wlan::WLAN_PHY_RADIO_STATE phy = radio.PhyRadioState[i];
            // Only the software switch changes; the PHY index that selects the radio comes from
            // the queried entry.
            phy.dot11SoftwareRadioState = on ? wlan::kRadioOn : wlan::kRadioOff;
            DWORD set = m_pfnWlanSetInterface(m_hClient, &m_Interface.InterfaceGuid, wlan::kOpcodeRadioState,
                                              sizeof phy, &phy, nullptr);
            // The loop goes on after a failure, so the remaining PHYs are still switched.
            if (set != 0 && result == 0)
                result = set;  // the first failed set is the answer
        }
    }
    FreeMemory(data);
    return result;
}

// Not held back by the WAPI window, so a connect in progress can be broken off.
DWORD CWlanEngine::Disconnect()
{
    if (!m_pfnWlanDisconnect)
        return kWlanUnbound;
    return m_pfnWlanDisconnect(m_hClient, &m_Interface.InterfaceGuid, nullptr);
}

int CWlanEngine::Is80211aSupport(int* flag)
{
    // QueryNetworkTypeSupport is told no size, so it must keep to kMaxPhyTypes entries.
    uint32_t list[privateoid::kMaxPhyTypes];
    uint32_t count = 0;
    if (!m_pPrivateOid || !m_pPrivateOid->QueryNetworkTypeSupport(list, &count))
        return 50;
    *flag = 0;
    for (uint32_t i = 0; i < count; ++i)
        if (list[i] == wlan::kPhyOfdm)
            *flag = 1;
    return 0;
}

// Gives 1 when the channel is in the table; otherwise 0, with the output unchanged.
// FrequencyToChannel follows the same rule the other way round.
int CWlanEngine::ChannelToFrequency(int channel, uint32_t* kHz)
{
    int value = 0;
    if (!FindChannelFrequency(channel, &value))
        return 0;
    *kHz = static_cast<uint32_t>(value);
    return 1;
}

int CWlanEngine::FrequencyToChannel(uint32_t kHz, uint32_t* channel)
{
    int value = 0;
    if (!FindFrequencyChannel(static_cast<int>(kHz), &value))
        return 0;
    *channel = static_cast<uint32_t>(value);
    return 1;
}

// Turns a profile's power save mode into the value OnConnected hands to SetPowerMgmt. The results
// do not rise with the mode: 1, 2 and 3 give 16, 8 and 24, and any other mode gives 0.
uint32_t CWlanEngine::PowerSaveLevel(uint32_t mode)
{
    switch (mode) {
    case 1: return 16;
    case 2: return 8;
    case 3: return 24;
    default: return 0;
    }
}

int CWlanEngine::QueryOID(ULONG oid, void* buffer, ULONG length, ULONG* returned)
{
    ULONG ignored = 0;
    // The owner always gets a valid place for the byte count, even when the caller passes null.
    return m_pOwner->QueryOID(oid, buffer, length, returned ? returned : &ignored);
}

int CWlanEngine::SetOID(ULONG oid, const void* data, ULONG length)
{
    return m_pOwner->SetOID(oid, data, length);
}

int CWlanEngine::MakeWEPKey(NDIS_802_11_KEY* out, const char* key, int keyType, int keyNumber)
{
    return m_pOwner->MakeWEPKey(out, key, keyType, keyNumber, keyNumber);
}

int CWlanEngine::GetStatistics(NDIS_802_11_STATISTICS* out, uint64_t* received)
{
    uint8_t answer[privateoid::kStatisticsSize] = {};
    ULONG returned = 0;
    // The answer is decoded only if the driver call succeeded, and returned tells the decoder how
    // many bytes of the buffer count.
    return QueryOID(privateoid::kStatistics, answer, sizeof answer, &returned) &&
                   privateoid::TakeStatistics(answer, returned, out, received)
               ? 1
               : 0;
}

// The client's scan-done callback runs here, on the service's notification
// thread. It may end or re-select the engine: the notifications then end
// without waiting for this thread (CWlanNotify::Retire), and nothing of the
// engine is touched once the callback returned.
void CWlanEngine::OnScanComplete()
{
    // Refreshed before the callback, so a client that looks at the list from inside it sees the
    // new scan.
    RefreshBssList(nullptr);
    if (VdScanDoneCallback callback = m_pOwner->ScanDoneCallback())
        ShieldedVoid("scan-done callback", callback);
}

void CWlanEngine::StopNotifications()
{
    CWlanNotify::Silence(m_pNotify);
}

// The service is asked outside the lock, into a buffer of its own: its calls
// may take a while, and the notification thread must not wait for them.
void CWlanEngine::RefreshBssList(std::vector<uint8_t>* copy)
{
    std::vector<uint8_t> fresh(kListSize);
    // The result is not used: the buffer is zeroed, so when nothing could be read, or during the
    // WAPI window, the stored list becomes empty instead of keeping old entries.
    GetBssList(reinterpret_cast<NDIS_802_11_BSSID_LIST_EX*>(fresh.data()));
    EnterCriticalSection(&m_ListLock);
    // Null once Close has run; the caller's copy is filled even then.
    if (m_pBssList)
        memcpy(m_pBssList, fresh.data(), kListSize);
    LeaveCriticalSection(&m_ListLock);
    if (copy)
        copy->swap(fresh);
}

// Takes a snapshot of the profile values under the lock, since SetWLANProfile may be writing them
// on another thread, and makes the driver calls after releasing it.
void CWlanEngine::OnConnected()
{
    EnterCriticalSection(&m_ListLock);
    const uint32_t networkType = m_nNetworkType, psMode = m_nPsMode, fixedBssid = m_nFixedBssid;
    const uint32_t rts = m_nRtsThresh, frag = m_nFragThresh;
    LeaveCriticalSection(&m_ListLock);
    if (!m_pPrivateOid)
        return;
    // Also skips power management when no profile was ever set, as the type starts at 0. With
    // power save mode 2, for example, the driver is given 8.
    if (networkType != 0)
        m_pPrivateOid->SetPowerMgmt(PowerSaveLevel(psMode));
    // The two thresholds are sent only for profiles that do not pin a BSSID.
    if (fixedBssid == 0) {
        m_pPrivateOid->SetOid031F(rts);
        m_pPrivateOid->SetOid0322(frag);
    }
}

// Answers 1 when a fresh list shows an ad hoc network for this SSID. SetWLANProfile uses it to
// tell joining from starting one.
int CWlanEngine::FindBss(NDIS_802_11_SSID ssid)
{
    const ULONG length = ssid.SsidLength <= 32 ? ssid.SsidLength : 32;
    int found = 0;
    if (!m_pBssList)
        return 0;
    std::vector<uint8_t> list;
    // Walks a private copy, so the lock is not held and a scan that finishes meanwhile cannot
    // change the entries.
    RefreshBssList(&list);
    ForEachEntry(list.data(), [&](const NDIS_WLAN_BSSID_EX& e) {
        if (memcmp(e.Ssid.Ssid, ssid.Ssid, length) == 0 && e.InfrastructureMode == Ndis802_11IBSS) {
            found = 1;
            return false;
        }
        return true;
    });
    return found;
}

// Adds one frequency per matching entry in list order, repeats included. The lock is held for the
// whole walk because the notification thread overwrites this buffer in place.
void CWlanEngine::CollectBssByBssid(std::vector<uint32_t>* frequencies, const uint8_t bssid[6])
{
    frequencies->clear();
    EnterCriticalSection(&m_ListLock);
    if (m_pBssList)
        ForEachEntry(m_pBssList, [&](const NDIS_WLAN_BSSID_EX& e) {
            if (memcmp(e.MacAddress, bssid, 6) == 0)
                frequencies->push_back(e.Configuration.DSConfig);
            return true;
        });
    LeaveCriticalSection(&m_ListLock);
}

// Order matters: the driver settings go out before the connect starts. Returns 1 when
// ConnectProfile answers 0, and 0 on its failure or before Open has made a connector.
int CWlanEngine::SetWLANProfile(VdProfile* profile, int wirelessMode, VdHtPhyMode htPhyMode, int is11n)
{
    EnterCriticalSection(&m_ListLock);
    // Kept for OnConnected, which runs once the link is up and no longer has the profile at hand.
    m_nFixedBssid = profile->FixedBssid;
    m_nNetworkType = profile->NetworkType;
    m_nRtsThresh = profile->RtsThresh;
    m_nFragThresh = profile->FragThresh;
    m_nPsMode = profile->ProfilePSMode;
    LeaveCriticalSection(&m_ListLock);

    // Changes the caller's profile too, not just the value sent to the driver.
    if (profile->NetworkType == VD_NETWORK_INFRASTRUCTURE)
        profile->PreambleType = 2;
    SetOID(privateoid::kSetPreamble, &profile->PreambleType, sizeof profile->PreambleType);
    if (m_pPrivateOid) {
        if (profile->FixedBssid == 1 || profile->FromWps == 1)
            m_pPrivateOid->SetAddressRecord(profile->ProfileBssid);
        // Ad hoc is included here but not above: such a network needs a channel even without a
        // given BSSID.
        if (profile->NetworkType == VD_NETWORK_ADHOC || profile->FromWps == 1 || profile->FixedBssid == 1)
            m_pPrivateOid->SetConfiguration(profile->Channel);
        m_pPrivateOid->SetTxPower(profile->TXPower);
        // A nonzero SkipPhySetup leaves both the HT mode and the rates as they are; otherwise the
        // HT mode is set before the rates.
        if (profile->SkipPhySetup == 0) {
            if (is11n == 1)
                m_pPrivateOid->SetHTPhyMode(htPhyMode);
            m_pOwner->AdvanceSetOIDRates(wirelessMode, htPhyMode.Mcs);
        }
    }
    // 1 when the ad hoc network already exists, 0 when it does not. Other network types skip the
    // search and its service calls.
    const int joinOnly = profile->NetworkType == VD_NETWORK_ADHOC ? FindBss(profile->SSID) : 0;
    if (!m_pConnector)
        return 0;
    return m_pConnector->ConnectProfile(profile, joinOnly) == 0 ? 1 : 0;
}
