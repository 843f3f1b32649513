/*
 * Drives the Windows hosted network through service functions bound by name, and keeps its
 * settings in the adapter's registry key. ReadExtAPConfig and WriteExtAPConfig move a
 * VdExtApConfig from and to the registry; Setup applies such a record in a fixed order: SSID and
 * limit, key, channel, start. The client handle is read through a pointer at each call, so the
 * variable that holds it must outlive this object. Forced stops run on worker threads whose
 * handles collect in m_stopThreads until they are reaped or the destructor waits for them.
 */
#include "HostedNetwork.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "AdapterFunc.h"
#include "AdapterRegKey.h"
#include "AdvanceSettings.h"
#include "DataProtection.h"
#include "Hex.h"
#include "HostedConfig.h"
#include "NetConfig.h"
#include "RegAccess.h"
#include "Secret.h"
#include "WlanBinding.h"
#include "WlanEngine.h"
#include "WorkerThread.h"

namespace {

constexpr ULONG kSetChannelOid = 0xFF8C0006;  // the set form of the current-channel identifier
// Reported by SetChannel when the engine's SetOID does not answer 1, since Setup hands back
// Windows error codes.
constexpr DWORD kStepFailed = ERROR_GEN_FAILURE;
constexpr uint32_t kDefaultMaxClients = 20;
// Room for the protected form of the longest key.
constexpr DWORD kProtectedKeyRoom = 4096;

// Keeps the service's answer until the scope ends.
class ServiceMemory {
public:
    explicit ServiceMemory(wlan::PfnWlanFreeMemory free) : m_free(free) {}
    ~ServiceMemory()
    {
        if (m_data && m_free)
            m_free(m_data);
    }
    // A copy would free the same answer twice.
    ServiceMemory(const ServiceMemory&) = delete;
    ServiceMemory& operator=(const ServiceMemory&) = delete;
    // Handed to the service as its out parameter. Use it for one query only: a second answer would
    // overwrite the pointer and the first would not be freed.
    void** Address() { return &m_data; }
    void* Get() const { return m_data; }

private:
    wlan::PfnWlanFreeMemory m_free;
    void* m_data = nullptr;
};

// What a stop thread needs; each thread owns its block.
struct StopRequest {
    // The handle's value at the moment of the request; the thread does not touch the
    // CHostedNetwork object itself.
    HANDLE client;
    wlan::PfnWlanHostedNetworkForceStop forceStop;
};

// Owns the request it is given and deletes it after the call. The service's result and reason are
// not passed on.
DWORD ForceStopThread(void* argument)
{
    StopRequest* request = static_cast<StopRequest*>(argument);
    DWORD reason = 0;
    request->forceStop(request->client, &reason, nullptr);
    delete request;
    return 1;
}

// Reads a decimal setting. A missing or empty value gives false and leaves *out as it was, which
// lets a caller preset a default; text that does not start with a number reads as 0.
bool ReadNumber(const char* subkey, const char* name, uint32_t* out)
{
    char text[kSettingBufferSize];
    if (ReadAdapterSetting(subkey, name, text) != 1 || !text[0])
        return false;
    *out = static_cast<uint32_t>(strtoul(text, nullptr, 10));
    return true;
}

// The key as stored: its protected form, or the clear text of older writes.
void ReadKey(const char* subkey, VdExtApConfig* out)
{
    const std::string path = AdapterKey::FromSubkey(subkey).Path();
    if (path.empty())
        return;
    std::string stored(kProtectedKeyRoom, '\0');
    // One byte less than the buffer is offered, so the last byte stays zero and even a value that
    // fills the room ends in a terminator.
    DWORD type = 0, length = kProtectedKeyRoom - 1;
    if (AdapterFunc::ReadRegValue(HKEY_LOCAL_MACHINE, path.c_str(), "ExtAPPsk", &type, &stored[0], &length) != 1)
        return;
    // Cut at the first zero, because the length of a registry string can count its terminator.
    stored.resize(strnlen(stored.c_str(), length));
    Secret key;
    if (!UnprotectText(stored, &key))
        key.Assign(stored.data(), stored.size());
    // Wiped in either form, since the stored text may be the clear key itself.
    SecureWipe(&stored[0], stored.size());
    // The length used is the smallest of the stored length, the field's size and the key's size: a
    // stored length of 20 with a 12-character key gives 12.
    uint32_t n = out->PskLength < sizeof out->Psk ? out->PskLength : sizeof out->Psk;
    if (n > key.Size())
        n = static_cast<uint32_t>(key.Size());
    memcpy(out->Psk, key.Bytes(), n);
    out->PskLength = n;
}

}  // namespace

// A function the library lacks stays null, so the operations test their pointer before they call
// through it.
CHostedNetwork::CHostedNetwork(CWlanEngine* engine, HANDLE* client, HMODULE wlanApi)
    : m_pEngine(engine),
      m_phClient(client),
      m_hWlanApi(wlanApi),
      m_pfnStartUsing(BindWlanFunction<wlan::PfnWlanHostedNetworkStartUsing>(wlanApi, "WlanHostedNetworkStartUsing")),
      m_pfnStopUsing(BindWlanFunction<wlan::PfnWlanHostedNetworkStopUsing>(wlanApi, "WlanHostedNetworkStopUsing")),
      m_pfnQueryProperty(
          BindWlanFunction<wlan::PfnWlanHostedNetworkQueryProperty>(wlanApi, "WlanHostedNetworkQueryProperty")),
      m_pfnSetProperty(BindWlanFunction<wlan::PfnWlanHostedNetworkSetProperty>(wlanApi, "WlanHostedNetworkSetProperty")),
      m_pfnQueryStatus(BindWlanFunction<wlan::PfnWlanHostedNetworkQueryStatus>(wlanApi, "WlanHostedNetworkQueryStatus")),
      m_pfnSetSecondaryKey(
          BindWlanFunction<wlan::PfnWlanHostedNetworkSetSecondaryKey>(wlanApi, "WlanHostedNetworkSetSecondaryKey")),
      m_pfnForceStop(BindWlanFunction<wlan::PfnWlanHostedNetworkForceStop>(wlanApi, "WlanHostedNetworkForceStop")),
      m_pfnFreeMemory(BindWlanFunction<wlan::PfnWlanFreeMemory>(wlanApi, "WlanFreeMemory"))
{
}

CHostedNetwork::~CHostedNetwork()
{
    // The wait has no limit, so destruction lasts until the slowest forced stop has returned.
    for (HANDLE thread : m_stopThreads) {
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
    }
}

int CHostedNetwork::ReadExtAPConfig(VdExtApConfig* out, const char* subkey)
{
    if (!out)
        return 0;
    memset(out, 0, sizeof *out);
    VdAdapterInfo virtualAdapter;
    memset(&virtualAdapter, 0, sizeof virtualAdapter);
    // Done before the subkey is looked at, so a caller gets the virtual adapter's network settings
    // even with a null subkey.
    if (AdapterFunc::IsSupportAPMode(&virtualAdapter) == 1)
        AdapterFunc::ReadNetConfig(virtualAdapter.NetCfgInstanceId, &out->NetConfig);
    // The channel doubles as the mark of a stored record: without it no other value is read.
    if (!subkey || !ReadNumber(subkey, "ExtAPChannel", &out->Channel))
        return 0;
    // Set before the read, because ReadNumber leaves the field alone when nothing is stored; a
    // stored "8" replaces the 20.
    out->MaxNumOfClient = kDefaultMaxClients;
    ReadNumber(subkey, "ExtAPMaxNumOfClient", &out->MaxNumOfClient);
    char ssid[kSettingBufferSize];
    if (ReadAdapterSetting(subkey, "ExtAPSSID", ssid) == 1) {
        const size_t length = strnlen(ssid, sizeof ssid);
        // The SSID is counted, not terminated: "Cafe" gives a length of 4, and text beyond the
        // field is cut.
        out->SsidLength = static_cast<uint32_t>(length < sizeof out->Ssid ? length : sizeof out->Ssid);
        memcpy(out->Ssid, ssid, out->SsidLength);
    }
    // Must come before ReadKey, which takes this length as an upper limit and then lowers it to
    // the bytes it copied.
    ReadNumber(subkey, "ExtAPPskLen", &out->PskLength);
    ReadKey(subkey, out);
    return 1;
}

int CHostedNetwork::WriteExtAPConfig(const VdExtApConfig& config, const char* subkey)
{
    const std::string path = AdapterKey::FromSubkey(subkey).Path();
    if (path.empty() || config.SsidLength > sizeof config.Ssid ||
        hosted::KeyKindOf(config.Psk, config.PskLength) == hosted::KeyKind::Invalid)
        return NIVR_ERROR_INVALID_CALLER;
    std::string key;
    // Protection comes before the first registry write, so a failure here leaves the stored record
    // unchanged.
    if (!ProtectToText(config.Psk, config.PskLength, &key))
        return NIVR_ERROR_REG_WRITE;  // never stored in the clear
    bool ok = AdapterFunc::WriteRegValue(HKEY_LOCAL_MACHINE, path.c_str(), "ExtAPSSID", config.Ssid, REG_SZ,
                                         config.SsidLength) == 1;
    // The write stands to the left of "&& ok", so the remaining values are still attempted after
    // one has failed.
    ok = WriteAdapterNumber(subkey, "ExtAPChannel", static_cast<int>(config.Channel)) == 1 && ok;
    ok = WriteAdapterNumber(subkey, "ExtAPMaxNumOfClient", static_cast<int>(config.MaxNumOfClient)) == 1 && ok;
    // Counts the bytes of the clear key, not of the protected text, because ReadKey compares it
    // with the unprotected key.
    ok = WriteAdapterNumber(subkey, "ExtAPPskLen", static_cast<int>(config.PskLength)) == 1 && ok;
    ok = WriteAdapterText(subkey, "ExtAPPsk", key.c_str()) == 1 && ok;
    return ok ? NIVR_ERROR_SUCCESS : NIVR_ERROR_REG_WRITE;
}

DWORD CHostedNetwork::Setup(const VdExtApConfig& config)
{
    // The SSID bound covers the copy below. The key is checked here as well as in SetSecondaryKey,
    // so that a bad one is refused before the first step changes anything.
    if (config.SsidLength > sizeof config.Ssid ||
        hosted::KeyKindOf(config.Psk, config.PskLength) == hosted::KeyKind::Invalid)
        return ERROR_INVALID_PARAMETER;
    wlan::WLAN_HOSTED_NETWORK_CONNECTION_SETTINGS settings;
    memset(&settings, 0, sizeof settings);
    settings.hostedNetworkSSID.uSSIDLength = config.SsidLength;
    memcpy(settings.hostedNetworkSSID.ucSSID, config.Ssid, config.SsidLength);
    settings.dwMaxNumberOfPeers = config.MaxNumOfClient;
    // Any nonzero code ends the sequence here and in the steps below; steps already applied are
    // not undone.
    if (DWORD result = SetProperty(settings))
        return result;
    if (DWORD result = SetSecondaryKey(config.Psk, config.PskLength))
        return result;
    if (DWORD result = SetChannel(config.Channel))
        return result;
    return StartUsing();
}

DWORD CHostedNetwork::SetProperty(const wlan::WLAN_HOSTED_NETWORK_CONNECTION_SETTINGS& settings)
{
    if (!m_pfnSetProperty)
        return kWlanUnbound;
    DWORD reason = 0;
    // The service's function takes a non-const pointer for reading and writing alike, hence the
    // cast.
    return m_pfnSetProperty(*m_phClient, wlan::kHostedOpcodeConnectionSettings, sizeof settings,
                            const_cast<wlan::WLAN_HOSTED_NETWORK_CONNECTION_SETTINGS*>(&settings), &reason, nullptr);
}

// 64 characters are 64 hexadecimal digits, sent as the 32 key bytes; a pass
// phrase goes with its terminating zero.
DWORD CHostedNetwork::SetSecondaryKey(const uint8_t* key, uint32_t length)
{
    if (!m_pfnSetSecondaryKey)
        return kWlanUnbound;
    DWORD reason = 0;
    const hosted::KeyKind kind = hosted::KeyKindOf(key, length);
    if (kind == hosted::KeyKind::Invalid)
        return ERROR_INVALID_PARAMETER;
    // Room for 63 characters and a zero. The buffer starts cleared, so the zero after a pass
    // phrase is already in place.
    uint8_t data[65] = {};
    // Clears the local key on every return, after the service call has used it.
    WipeOnExit<uint8_t[65]> wipe(data);
    DWORD size = 0;
    if (kind == hosted::KeyKind::HexKey) {
        size = static_cast<DWORD>(HexDecode(reinterpret_cast<const char*>(key), length, data, 32));
    } else {
        memcpy(data, key, length);
        // "password" goes as 9 bytes with its zero, while 64 digits go as 32 bytes without one.
        size = length + 1;
    }
    // The flag tells the service whether the data is a pass phrase or the key itself, so it must
    // agree with the branch taken above.
    return m_pfnSetSecondaryKey(*m_phClient, size, data, kind == hosted::KeyKind::PassPhrase, TRUE, &reason, nullptr);
}

DWORD CHostedNetwork::SetChannel(uint32_t channel)
{
    // The channel goes to the adapter through the engine, not through the hosted network
    // functions.
    return m_pEngine->SetOID(kSetChannelOid, &channel, sizeof channel) == 1 ? 0 : kStepFailed;
}

DWORD CHostedNetwork::StartUsing()
{
    if (!m_pfnStartUsing)
        return kWlanUnbound;
    DWORD reason = 0;
    return m_pfnStartUsing(*m_phClient, &reason, nullptr);
}

DWORD CHostedNetwork::StopUsing()
{
    // Without the function there is no hosted network to force down, so this counts as success,
    // unlike the 87 of the other operations.
    if (!m_pfnForceStop)
        return 0;
    // Threads that ended already are let go; the others wait for the end.
    for (auto it = m_stopThreads.begin(); it != m_stopThreads.end();) {
        if (WaitForSingleObject(*it, 0) == WAIT_OBJECT_0) {
            CloseHandle(*it);
            it = m_stopThreads.erase(it);
        } else {
            ++it;
        }
    }
    // The block passes to the thread once that has started; when the start fails it still belongs
    // to this method and is deleted here.
    StopRequest* request = new StopRequest{*m_phClient, m_pfnForceStop};
    HANDLE thread = StartWorkerThread(ForceStopThread, request);
    if (!thread) {
        // Saved before the delete, which may change the last error. A saved 0 is replaced below,
        // so that a failed start is not returned as success.
        const DWORD error = GetLastError();
        delete request;
        return error ? error : ERROR_NOT_ENOUGH_MEMORY;
    }
    m_stopThreads.push_back(thread);
    return 0;
}

// Copies one property into a caller's structure of size bytes; the guard releases the service's
// block on every return.
DWORD CHostedNetwork::QueryProperty(DWORD opcode, void* out, DWORD size)
{
    // The free function is required too, because the answer could not be released without it.
    if (!m_pfnQueryProperty || !m_pfnFreeMemory)
        return kWlanUnbound;
    ServiceMemory answer(m_pfnFreeMemory);
    DWORD answered = 0;
    DWORD valueType = 0;
    DWORD result = m_pfnQueryProperty(*m_phClient, opcode, &answered, answer.Address(), &valueType, nullptr);
    if (result != 0)
        return result;
    // A shorter answer would make the copy read past its end. Of a longer one only the first size
    // bytes are taken.
    if (!answer.Get() || answered < size)
        return ERROR_INVALID_DATA;
    memcpy(out, answer.Get(), size);
    return 0;
}

// Both answers are fetched before *out is touched, so a failed query leaves the caller's record as
// it was.
DWORD CHostedNetwork::QuerySettings(VdHostedNetworkSettings* out)
{
    if (!out)
        return ERROR_INVALID_PARAMETER;
    wlan::WLAN_HOSTED_NETWORK_CONNECTION_SETTINGS connection;
    memset(&connection, 0, sizeof connection);
    if (DWORD result = QueryProperty(wlan::kHostedOpcodeConnectionSettings, &connection, sizeof connection))
        return result;
    wlan::WLAN_HOSTED_NETWORK_SECURITY_SETTINGS security;
    memset(&security, 0, sizeof security);
    if (DWORD result = QueryProperty(wlan::kHostedOpcodeSecuritySettings, &security, sizeof security))
        return result;
    memset(out, 0, sizeof *out);
    // The length comes from the service and bounds the copy, so it is clamped first: 40 would copy
    // 32 bytes.
    out->Ssid.uSSIDLength = connection.hostedNetworkSSID.uSSIDLength <= 32 ? connection.hostedNetworkSSID.uSSIDLength
                                                                           : 32;
    memcpy(out->Ssid.ucSSID, connection.hostedNetworkSSID.ucSSID, out->Ssid.uSSIDLength);
    out->MaxNumberOfPeers = connection.dwMaxNumberOfPeers;
    out->AuthAlgorithm = security.dot11AuthAlgo;
    out->CipherAlgorithm = security.dot11CipherAlgo;
    return 0;
}

// Unlike QuerySettings this clears *out first, so after a failed query it is all zero. A result of
// 0 without an answer also leaves it zero.
DWORD CHostedNetwork::QueryStatus(VdHostedNetworkStatus* out)
{
    if (!out)
        return ERROR_INVALID_PARAMETER;
    memset(out, 0, sizeof *out);
    if (!m_pfnQueryStatus)
        return kWlanUnbound;
    ServiceMemory answer(m_pfnFreeMemory);
    DWORD result = m_pfnQueryStatus(*m_phClient, reinterpret_cast<wlan::WLAN_HOSTED_NETWORK_STATUS**>(answer.Address()),
                                    nullptr);
    if (result == 0 && answer.Get())
        hosted::StatusFromService(*static_cast<const wlan::WLAN_HOSTED_NETWORK_STATUS*>(answer.Get()), out);
    return result;
}
