#include "FuncParmis.h"

#include <string.h>

#include "AdapterFunc.h"
#include "AdvanceSettings.h"
#include "ConnectSequence.h"
#include "Convert.h"
#include "DebugLog.h"
#include "ProfileValues.h"
#include "RegAccess.h"
#include "SectionLock.h"
#include "SingleSignOn.h"
#include "SupplicantCallback.h"
#include "VsProfileBuilder.h"
#include "VsProfileLog.h"
#include "WpsOids.h"

namespace {

// Authentication modes that the supplicant runs: WPA, WPA-PSK, WPA2,
// WPA2-PSK, WAPI-PSK and WAPI certificate.
bool SupplicantAuthMode(uint32_t authMode)
{
    switch (authMode) {
    case 3:
    case 4:
    case 6:
    case 7:
    case VD_AUTH_WAPI_PSK:
    case VD_AUTH_WAPI_CERT:
        return true;
    default:
        return false;
    }
}

// Single sign-on takes the supplicant's place when "SSODllUsed" is "1".
bool SingleSignOnInUse()
{
    char value[129] = {};
    DWORD type = REG_NONE;
    DWORD length = sizeof value - 1;
    if (AdapterFunc::ReadRegValue(HKEY_LOCAL_MACHINE, SingleSignOn::kSsoKey, "SSODllUsed", &type, value, &length) != 1)
        return false;
    return (type == REG_SZ || type == REG_EXPAND_SZ) && strcmp(value, "1") == 0;
}

std::string ComputerName()
{
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof name;
    return GetComputerNameA(name, &size) ? std::string(name) : std::string();
}

std::string EnvironmentText(const char* name)
{
    char value[256] = {};
    const DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    return n > 0 && n < sizeof value ? std::string(value, n) : std::string();
}

std::string UserName()
{
    char name[256] = {};
    DWORD size = sizeof name;
    return GetUserNameA(name, &size) ? std::string(name) : std::string();
}

}  // namespace

FuncParmis::FuncParmis(CRegProxy* regProxy, int debugMode)
    : MS80211(regProxy),
      m_pfnSupplicantInit(nullptr),
      m_pfnSupplicantConfig(nullptr),
      m_pfnSupplicantStopPAE(nullptr),
      m_pfnSupplicantExit(nullptr),
      m_pfnStartDiagTest(nullptr),
      m_pfnStopDiagTest(nullptr),
      m_hParmis(nullptr),
      m_bSupplicantReady(0),
      m_ProfileBuffers(),
      m_pVsProfile(m_ProfileBuffers[0].profile),
      m_FastPac(*this),
      m_nDebugMode(debugMode)
{
    InitializeCriticalSection(&m_PacLock);
    InitializeCriticalSection(&m_ProfileLock);
    memset(&m_ParmisAdapter, 0, sizeof m_ParmisAdapter);
    NIVEX_LOG_ENTER("FuncParmis", "FuncParmis");
    Bind();
    NIVEX_LOG_LEAVE("FuncParmis", "FuncParmis");
}

// Loads Parmis.dll from the system folder by its full path, only when the
// file is there; a missing entry point stays null and its call is skipped.
void FuncParmis::Bind()
{
    char path[MAX_PATH + sizeof PARMIS_DLL_PATH] = {};
    const UINT n = GetWindowsDirectoryA(path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return;
    strcat(path, PARMIS_DLL_PATH);
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return;
    DebugLog("[VQ][Nivex] FuncParmis::FuncParmis(): LoadLibrary Parmis.dll\n");
    m_hParmis = LoadLibraryA(path);
    if (!m_hParmis)
        return;
    DebugLog("[VQ][Nivex] FuncParmis::FuncParmis(): Get API function Proc Address\n");
    auto bind = [this](const char* name) { return reinterpret_cast<void*>(GetProcAddress(m_hParmis, name)); };
    m_pfnSupplicantInit = reinterpret_cast<VdSupplicantInitFn>(bind("VdSupplicantInit"));
    m_pfnSupplicantConfig = reinterpret_cast<VdSupplicantConfigFn>(bind("VdSupplicantConfig"));
    m_pfnSupplicantStopPAE = reinterpret_cast<VdSupplicantCallFn>(bind("VdSupplicantStopPAE"));
    m_pfnSupplicantExit = reinterpret_cast<VdSupplicantCallFn>(bind("VdSupplicantExit"));
    m_pfnStartDiagTest = reinterpret_cast<VdSupplicantCallFn>(bind("VdStartDiagTest"));
    m_pfnStopDiagTest = reinterpret_cast<VdSupplicantCallFn>(bind("VdStopDiagTest"));
}

void FuncParmis::FreeProfileBuffer(ProfileBuffer* buffer)
{
    if (buffer->profile) {
        SecureZeroMemory(buffer->profile, sizeof *buffer->profile);
        GlobalUnlock(buffer->memory);
    }
    if (buffer->memory)
        GlobalFree(buffer->memory);
    buffer->profile = nullptr;
    buffer->memory = nullptr;
}

// The engine's memory goes with its last holder, after its end (Release)
// ended the supplicant: the supplicant is not ended again here, where it may
// already serve the next engine. The profile buffers that a last export may
// still have handed to it go now, wiped. The supplicant's library goes once
// no thread may return into it: never on a thread that runs one of its
// callbacks, nor while one runs or a thread that ran one lives (a worker
// frees it afterwards).
FuncParmis::~FuncParmis()
{
    NIVEX_LOG_ENTER("FuncParmis", "~FuncParmis");
    if (m_pVsProfile)
        DebugLog("[VQ][Nivex] FuncParmis::~FuncParmis(): Release memory of VsProfile\n");
    for (ProfileBuffer& buffer : m_ProfileBuffers)
        FreeProfileBuffer(&buffer);
    if (m_hParmis) {
        DebugLog("[VQ][Nivex] FuncParmis::~FuncParmis(): FreeLibrary \\System32\\Parmis.dll\n");
        supplicantcallback::FreeLibraryAfterCallbacks(m_hParmis);
        m_hParmis = nullptr;
    }
    DeleteCriticalSection(&m_ProfileLock);
    DeleteCriticalSection(&m_PacLock);
    NIVEX_LOG_LEAVE("FuncParmis", "~FuncParmis");
}

int FuncParmis::Init(const VdAdapterInfo* adapter, VdNotifyCallback callback, void* context)
{
    NIVEX_LOG_ENTER("FuncParmis", "Init");
    int result = NIVR_ERROR_SUCCESS;
    if (!adapter || !AdapterFunc::IsVendorAdapter(adapter->DevicePath)) {
        DebugLog("[VQ][Nivex] FuncParmis::Init(): It is not vandek's adapter!!!\n");
        result = NIVR_ERROR_NOT_VENDOR_ADAPTER;
    } else {
        DebugLog("[VQ][Nivex] FuncParmis::Init(): It is vandek's adapter!!!\n");
        memcpy(&m_Adapter, adapter, sizeof m_Adapter);
        memcpy(&m_ParmisAdapter, adapter, sizeof m_ParmisAdapter);
        if (SingleSignOnInUse()) {
            result = NIVR_ERROR_SUPPLICANT_UNAVAILABLE;
        } else {
            if (m_pfnSupplicantExit)
                m_pfnSupplicantExit();
            if (m_pfnSupplicantInit) {
                // The supplicant calls the host back through the library,
                // which knows then which thread runs a callback.
                const VdNotifyCallback entry =
                    supplicantcallback::Open(callback) ? &supplicantcallback::Entry : callback;
                m_bSupplicantReady = m_pfnSupplicantInit(m_ParmisAdapter.KernelDeviceName, &m_ParmisAdapter, entry,
                                                         context, m_nDebugMode, 0);
            }
            if (!m_bSupplicantReady) {
                DebugLog("[VQ][Nivex] FuncParmis::Init(): To initialize Parmis Supplicant is failed!!!\n");
                result = NIVR_ERROR_SUPPLICANT_UNAVAILABLE;
            } else {
                DebugLog("[VQ][Nivex] FuncParmis::Init(): To initialize Parmis Supplicant is successfully!!!\n");
                SectionLock locked(m_ProfileLock);
                if (!m_pVsProfile) {
                    DebugLog("[VQ][Nivex] FuncParmis::Init(): Allocate memory of VsProfile\n");
                    AllocateProfileBuffer(&m_ProfileBuffers[0]);
                }
            }
        }
    }
    NIVEX_LOG_LEAVE("FuncParmis", "Init");
    return result;
}

// Ends the supplicant: no authentication starts and no event comes through
// the host's callback any more. The profile buffers' memory stays with the
// engine's (~FuncParmis): another thread's export may be handing one to the
// supplicant right now. Their content, the last connects' secrets, goes now,
// or as such a handover ends. A later Init starts the supplicant again.
int FuncParmis::Release()
{
    NIVEX_LOG_ENTER("FuncParmis", "Release");
    MS80211::Release();
    m_bSupplicantReady = 0;
    if (m_pfnSupplicantExit)
        m_pfnSupplicantExit();
    // The supplicant (one for the process) calls nobody back any more.
    if (m_hParmis)
        supplicantcallback::Close();
    {
        SectionLock locked(m_ProfileLock);
        if (m_pVsProfile)
            DebugLog("[VQ][Nivex] FuncParmis::Release(): Release memory of VsProfile\n");
        for (ProfileBuffer& buffer : m_ProfileBuffers) {
            if (buffer.handing)
                buffer.wipeAtEnd = true;
            else if (buffer.profile)
                SecureZeroMemory(buffer.profile, sizeof *buffer.profile);
        }
    }
    NIVEX_LOG_LEAVE("FuncParmis", "Release");
    return NIVR_ERROR_SUCCESS;
}

int FuncParmis::SetWLANProfile(VdProfile* profile, const char*)
{
    NIVEX_LOG_ENTER("FuncParmis", "SetWLANProfile");
    const int result = Connect(profile);
    NIVEX_LOG_LEAVE("FuncParmis", "SetWLANProfile");
    return result;
}

int FuncParmis::Connect(VdProfile* profile)
{
    if (!profile)
        return NIVR_ERROR_FAILURE;
    if (IsWapiAuthMode(profile->AuthMode) && IsWAPISupported() == NIVR_ERROR_WAPI_NOT_SUPPORTED) {
        DebugLog("[VQ][Nivex] SetWLANProfile: Don't support WAPI feature for the adapter.\n");
        return NIVR_ERROR_WAPI_NOT_SUPPORTED;
    }
    RestartPacSearch();
    if (profile->Use8021X != 1 && !SupplicantAuthMode(profile->AuthMode)) {
        DebugLog("[VQ][Nivex] FuncParmis::SetWLANProfile(): Only SetOIDForConnect!!!\n");
        SetOIDForConnect(profile);
        return NIVR_ERROR_SUCCESS;
    }
    if (!HandProfileOver(profile))
        return NIVR_ERROR_FAILURE;
    // The supplicant is configured before the driver starts to associate.
    DebugLog("[VQ][Nivex] FuncParmis::SetWLANProfile(): StartAuth successfully!\n");
    SetOIDForConnect(profile);
    return NIVR_ERROR_SUCCESS;
}

// Each handover fills a buffer that no other thread fills meanwhile and
// hands it to the supplicant with no lock held: the supplicant may wait for
// its running exchange, whose thread may be in the host's callback
// connecting too.
bool FuncParmis::HandProfileOver(const VdProfile* profile)
{
    VsProfile* buffer = TakeProfileBuffer();
    bool handed = false;
    if (!buffer || !ConvertProfileFromWLANToVS(profile, buffer))
        DebugLog("[VQ][Nivex] FuncParmis::SetWLANProfile(): ConvertProfileFromWLANToVS failed!\n");
    else if (StartAuth(buffer) != NIVR_ERROR_SUCCESS)
        DebugLog("[VQ][Nivex] FuncParmis::SetWLANProfile(): StartAuth failed!\n");
    else
        handed = true;
    ReturnProfileBuffer(buffer, handed);
    return handed;
}

bool FuncParmis::AllocateProfileBuffer(ProfileBuffer* buffer)
{
    buffer->memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(VsProfile));
    buffer->profile = buffer->memory ? static_cast<VsProfile*>(GlobalLock(buffer->memory)) : nullptr;
    if (!buffer->profile && buffer->memory) {
        GlobalFree(buffer->memory);
        buffer->memory = nullptr;
    }
    return buffer->profile != nullptr;
}

// The first buffer, or while it is under way another one. None before the
// supplicant was ready (no first buffer), nor beyond the handovers at once
// that the engine keeps buffers for.
VsProfile* FuncParmis::TakeProfileBuffer()
{
    SectionLock locked(m_ProfileLock);
    if (!m_pVsProfile)
        return nullptr;
    for (ProfileBuffer& buffer : m_ProfileBuffers) {
        if (buffer.handing || (!buffer.profile && !AllocateProfileBuffer(&buffer)))
            continue;
        buffer.handing = true;
        buffer.wipeAtEnd = false;
        return buffer.profile;
    }
    DebugLog("[VQ][Nivex] FuncParmis: too many profiles handed to the supplicant at once\n");
    return nullptr;
}

// A profile the supplicant did not take leaves no secret behind, nor does
// one whose handover a release came during.
void FuncParmis::ReturnProfileBuffer(VsProfile* profile, bool handed)
{
    if (!profile)
        return;
    SectionLock locked(m_ProfileLock);
    for (ProfileBuffer& buffer : m_ProfileBuffers) {
        if (buffer.profile != profile)
            continue;
        if (!handed || buffer.wipeAtEnd)
            SecureZeroMemory(profile, sizeof *profile);
        buffer.handing = false;
        buffer.wipeAtEnd = false;
    }
}

int FuncParmis::ConvertProfileFromWLANToVS(const VdProfile* profile, VsProfile* buffer)
{
    NIVEX_LOG_ENTER("FuncParmis", "ConvertProfileFromWLANToVS");
    int result = NIVR_ERROR_FAILURE;
    if (buffer && profile) {
        VsMachineNames names;
        if (profile->IDMode == VD_ID_MACHINE) {
            names.computerName = ComputerName();
            names.dnsDomain = EnvironmentText("USERDNSDOMAIN");
            names.userName = UserName();
        }
        result = BuildVsProfile(*profile, names, buffer);
        if (result == NIVR_ERROR_SUCCESS)
            LogVsProfile(*buffer, profile->DomainName, sizeof profile->DomainName);
    }
    DebugLog(result == NIVR_ERROR_SUCCESS
                 ? "[VQ][Nivex] FuncParmis::ConvertProfileFromWLANToVS(): return NIVR_ERROR_SUCCESS\n"
                 : "[VQ][Nivex] FuncParmis::ConvertProfileFromWLANToVS(): return NIVR_ERROR_FAILURE\n");
    NIVEX_LOG_LEAVE("FuncParmis", "ConvertProfileFromWLANToVS");
    return result;
}

int FuncParmis::StartAuth(VsProfile* buffer)
{
    NIVEX_LOG_ENTER("FuncParmis", "StartAuth");
    int result = NIVR_ERROR_FAILURE;
    // The supplicant's own answer counts: a profile it refuses, or a
    // library without the entry point, starts no authentication.
    if (m_bSupplicantReady && buffer && m_pfnSupplicantConfig && m_pfnSupplicantConfig(buffer, kVsProfileSize) != 0)
        result = NIVR_ERROR_SUCCESS;
    DebugLog(result == NIVR_ERROR_SUCCESS ? "[VQ][Nivex] FuncParmis::StartAuth(): return NIVR_ERROR_SUCCESS\n"
                                          : "[VQ][Nivex] FuncParmis::StartAuth(): return NIVR_ERROR_FAILURE\n");
    NIVEX_LOG_LEAVE("FuncParmis", "StartAuth");
    return result;
}

int FuncParmis::StopAuth()
{
    NIVEX_LOG_ENTER("FuncParmis", "StopAuth");
    int result = NIVR_ERROR_FAILURE;
    if (m_bSupplicantReady) {
        if (m_pfnSupplicantStopPAE)
            m_pfnSupplicantStopPAE();
        result = NIVR_ERROR_SUCCESS;
    }
    DebugLog(result == NIVR_ERROR_SUCCESS ? "[VQ][Nivex] FuncParmis::StopAuth(): return NIVR_ERROR_SUCCESS\n"
                                          : "[VQ][Nivex] FuncParmis::StopAuth(): return NIVR_ERROR_FAILURE\n");
    NIVEX_LOG_LEAVE("FuncParmis", "StopAuth");
    return result;
}

// A WPS credential is joined through the supplicant like a stored profile,
// on the channel of the adapter's last WPS exchange. Unlike the plain
// engine, which joins a single credential's access point by its BSSID, the
// supplicant always joins by SSID. The answer is the connect's own: a
// credential the supplicant cannot take is a failure.
int FuncParmis::ConnectWPSProfile(VdWpsCredential credential, const char*, const char*)
{
    NIVEX_LOG_ENTER("FuncParmis", "ConnectWPSProfile");
    int powerSave = 0;
    ReadPSMode(&powerSave);
    VdProfile* profile = new VdProfile();
    WpsCredentialToProfile(profile, credential, powerSave);
    SecureZeroMemory(&credential, sizeof credential);

    const AdapterKey subkey(m_ParmisAdapter.DriverInstance);
    int configMode = 0, count = 0, channel = 0;
    ReadWpsJoinSettings(subkey.c_str(), &configMode, &count, &channel);
    profile->Channel = static_cast<uint32_t>(ChannelToFrequency(channel));

    const int result = SetWLANProfile(profile, subkey.c_str());
    SecureZeroMemory(profile, sizeof *profile);
    delete profile;
    NIVEX_LOG_LEAVE("FuncParmis", "ConnectWPSProfile");
    return result;
}

// Ending WPS returns the adapter to the active stored profile.
int FuncParmis::WPSDisCoonect(const char*, const char*)
{
    NIVEX_LOG_ENTER("FuncParmis", "WPSDisCoonect");
    StopAuth();
    Disassociate();
    const AdapterKey subkey(m_ParmisAdapter.DriverInstance);
    CString active;
    GetActiveProfileName(&active, subkey.c_str(), m_ParmisAdapter.DevicePath);
    VdProfile* profile = new VdProfile();
    SetProfileFromReg(profile, active.GetString());
    SetWLANProfile(profile, subkey.c_str());
    SecureZeroMemory(profile, sizeof *profile);
    delete profile;
    NIVEX_LOG_LEAVE("FuncParmis", "WPSDisCoonect");
    return NIVR_ERROR_SUCCESS;
}

void FuncParmis::RestartPacSearch()
{
    EnterCriticalSection(&m_PacLock);
    m_FastPac.Restart();
    LeaveCriticalSection(&m_PacLock);
}

int FuncParmis::FastPacLoad(char* path, ULONG, const char* identity, int mode)
{
    NIVEX_LOG_ENTER("FuncParmis", "FastPacLoad");
    EnterCriticalSection(&m_PacLock);
    const int result = m_FastPac.Load(path, identity, mode);
    LeaveCriticalSection(&m_PacLock);
    NIVEX_LOG_LEAVE("FuncParmis", "FastPacLoad");
    return result;
}

int FuncParmis::FastPacSave(const VdPacRecord* pac, char* path, const char* baseName)
{
    NIVEX_LOG_ENTER("FuncParmis", "FastPacSave");
    EnterCriticalSection(&m_PacLock);
    const int result = m_FastPac.Save(pac, path, baseName);
    LeaveCriticalSection(&m_PacLock);
    NIVEX_LOG_LEAVE("FuncParmis", "FastPacSave");
    return result;
}

int FuncParmis::IsWpaCapable()
{
    return m_bSupplicantReady ? 1 : 0;
}

int FuncParmis::StartDiagTest()
{
    NIVEX_LOG_ENTER("FuncParmis", "StartDiagTest");
    const int result = m_pfnStartDiagTest ? (m_pfnStartDiagTest(), NIVR_ERROR_SUCCESS) : NIVR_ERROR_FAILURE;
    NIVEX_LOG_LEAVE("FuncParmis", "StartDiagTest");
    return result;
}

int FuncParmis::StopDiagTest()
{
    NIVEX_LOG_ENTER("FuncParmis", "StopDiagTest");
    const int result = m_pfnStopDiagTest ? (m_pfnStopDiagTest(), NIVR_ERROR_SUCCESS) : NIVR_ERROR_FAILURE;
    NIVEX_LOG_LEAVE("FuncParmis", "StopDiagTest");
    return result;
}
