#include "EapFastModule.h"

#include <objbase.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "DebugLog.h"
#include "Hex.h"
#include "IniStore.h"
#include "NivexTypes.h"
#include "OutsideModule.h"
#include "Secret.h"
#include "WorkerThread.h"

using namespace inistore;

namespace {

volatile LONG g_running = 0;

// Posts the dialog's end to the window that owns it.
void PostDone(HWND window)
{
    PostMessageA(window, NIVRM_EAP_UI_DONE, 1, 0);
}

// The "\\.\" of a device path is not part of the store's name.
std::string StoreNameOf(const char* devicePath)
{
    std::string name;
    StoreNameOfDevicePath(devicePath, &name);
    return name;
}

// A reference of the thread's own to the library, so that it stays loaded
// while the dialog runs even when the engine lets it go.
HMODULE AddReference(HMODULE module)
{
    char path[MAX_PATH];
    if (!module || !GetModuleFileNameA(module, path, MAX_PATH))
        return nullptr;
    return LoadLibraryA(path);
}

void LogError(const eappeer::EAP_ERROR* error, DWORD result)
{
    DebugLog("[VQ][Nivex] CEapFastModule: the configuration dialog failed\n");
    DebugLog("\tCode = %08lx\n", static_cast<unsigned long>(error ? error->dwWinError : result));
    if (error)
        DebugLog("\tReason = %08lx\n", static_cast<unsigned long>(error->dwReasonCode));
}

}  // namespace

// A dialog's work: the configuration it starts from and where the one it
// returns goes.
struct CEapFastModule::Job {
    HWND window;
    Binding binding;
    virtual ~Job() = default;
    // The configuration the dialog starts from.
    virtual std::vector<BYTE> Input() { return std::vector<BYTE>(); }
    // Keeps a returned configuration of at most kMaxEapBlobLength bytes.
    virtual void Keep(const BYTE* config, DWORD size) = 0;
    // Whether the end of the thread is posted after the dialog's end.
    virtual bool PostsThreadEnd() const = 0;

protected:
    Job(HWND owner, const Binding& library) : window(owner), binding(library) {}
};

// A blob the caller holds.
struct CEapFastModule::CallerJob : Job {
    ULONG* blobLength;
    BYTE* blob;

    CallerJob(HWND owner, const Binding& library, ULONG* length, BYTE* area)
        : Job(owner, library), blobLength(length), blob(area)
    {
    }
    void Keep(const BYTE* config, DWORD size) override
    {
        if (size == 0)
            return;
        memcpy(blob, config, size);
        *blobLength = size;
    }
    bool PostsThreadEnd() const override { return true; }
};

// The blob stored with a profile of the adapter's INI store.
struct CEapFastModule::StoredJob : Job {
    CIniStore store;
    std::string name;
    std::string profile;

    StoredJob(HWND owner, const Binding& library, const CIniStore& adapterStore, const std::string& storeName,
              const std::string& profileName)
        : Job(owner, library), store(adapterStore), name(storeName), profile(profileName)
    {
    }
    std::vector<BYTE> Input() override
    {
        const std::string hex = store.StoredBlobHex(name, profile);
        std::vector<BYTE> input(hex.size() / 2);
        input.resize(HexDecode(hex.c_str(), hex.size(), input.data(), input.size()));
        return input;
    }
    void Keep(const BYTE* config, DWORD size) override
    {
        // A profile deleted or renamed while the dialog was open stays gone.
        if (!store.WriteStoredBlob(name, profile, HexEncode(config, size, HexCase::Upper)))
            DebugLog("[VQ][Nivex] CEapFastModule: the configuration was not stored (no profile of that name)\n");
    }
    bool PostsThreadEnd() const override { return false; }
};

CEapFastModule::CEapFastModule(HWND notifyWindow, int chipFamily, int encryptedPassword)
    : CEapFastModule(notifyWindow, chipFamily, encryptedPassword, std::string())
{
}

CEapFastModule::CEapFastModule(HWND notifyWindow, int chipFamily, int encryptedPassword, const std::string& folder)
    : m_hNotifyWnd(notifyWindow),
      m_nChipFamily(chipFamily),
      m_nEncryptedPassword(encryptedPassword),
      m_folder(folder),
      m_binding{LoadOutsideModule(CISCOEAPFAST_DLL_NAME), nullptr, nullptr, nullptr}
{
    if (m_binding.module) {
        m_binding.invoke = reinterpret_cast<eappeer::PfnEapPeerInvokeConfigUI>(
            reinterpret_cast<void*>(GetProcAddress(m_binding.module, "EapPeerInvokeConfigUI")));
        m_binding.freeMemory = reinterpret_cast<eappeer::PfnEapPeerFreeMemory>(
            reinterpret_cast<void*>(GetProcAddress(m_binding.module, "EapPeerFreeMemory")));
        m_binding.freeError = reinterpret_cast<eappeer::PfnEapPeerFreeErrorMemory>(
            reinterpret_cast<void*>(GetProcAddress(m_binding.module, "EapPeerFreeErrorMemory")));
    }
}

// A running dialog keeps the library loaded: each thread holds its own
// reference (taken when it starts).
CEapFastModule::~CEapFastModule()
{
    if (m_binding.module)
        FreeLibrary(m_binding.module);
}

bool CEapFastModule::Running()
{
    return InterlockedCompareExchange(&g_running, 0, 0) != 0;
}

// Runs the job on a worker thread, which holds its own reference to the
// method library; a thread that cannot start takes the job, the reference
// and the running mark back.
bool CEapFastModule::StartJob(Job* job)
{
    job->binding.module = AddReference(job->binding.module);
    if (!StartDetachedWorker(DialogThreadProc, job)) {
        if (job->binding.module)
            FreeLibrary(job->binding.module);
        delete job;
        InterlockedExchange(&g_running, 0);
        return false;
    }
    return true;
}

bool CEapFastModule::StartEapConfigThread(ULONG* blobLength, BYTE* blob)
{
    if (!blobLength || !blob || InterlockedCompareExchange(&g_running, 1, 0) != 0)
        return false;
    return StartJob(new CallerJob(m_hNotifyWnd, m_binding, blobLength, blob));
}

bool CEapFastModule::StartEapBlobThread(const std::string& profileName, const char* devicePath)
{
    const std::string store = StoreNameOf(devicePath);
    if (store.empty() || !IsStorableProfileName(profileName) || InterlockedCompareExchange(&g_running, 1, 0) != 0)
        return false;
    const CIniStore adapterStore = m_folder.empty() ? CIniStore(m_nChipFamily, m_nEncryptedPassword)
                                                    : CIniStore(m_nChipFamily, m_nEncryptedPassword, m_folder);
    return StartJob(new StoredJob(m_hNotifyWnd, m_binding, adapterStore, store, profileName));
}

DWORD CEapFastModule::Invoke(const Binding& binding, HWND owner, DWORD sizeIn, const BYTE* configIn, DWORD* sizeOut,
                             BYTE** configOut)
{
    *sizeOut = 0;
    *configOut = nullptr;
    if (!binding.module || !binding.invoke)
        return ERROR_PROC_NOT_FOUND;
    eappeer::EAP_ERROR* error = nullptr;
    const DWORD result = binding.invoke(&eappeer::kEapFast, owner, eappeer::kFlagUserAuthentication, sizeIn,
                                        sizeIn ? configIn : nullptr, sizeOut, configOut, &error);
    if (result != 0 || error)
        LogError(error, result);
    if (error && binding.freeError)
        binding.freeError(error);
    if (result != 0 && *configOut && binding.freeMemory) {
        binding.freeMemory(*configOut);
        *configOut = nullptr;
    }
    return result;
}

DWORD CEapFastModule::DialogThreadProc(void* argument)
{
    Job* job = static_cast<Job*>(argument);
    std::vector<BYTE> input = job->Input();
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    DWORD size = 0;
    BYTE* config = nullptr;
    if (Invoke(job->binding, job->window, static_cast<DWORD>(input.size()), input.data(), &size, &config) == 0 &&
        config) {
        if (size <= kMaxEapBlobLength)
            job->Keep(config, size);
        else
            DebugLog("[VQ][Nivex] CEapFastModule: a configuration of %lu bytes does not fit the profile\n",
                     static_cast<unsigned long>(size));
    }
    if (config) {
        SecureWipe(config, size);
        if (job->binding.freeMemory)
            job->binding.freeMemory(config);
    }
    if (!input.empty())
        SecureWipe(input.data(), input.size());
    if (SUCCEEDED(com))
        CoUninitialize();
    const HWND window = job->window;
    const bool postThreadEnd = job->PostsThreadEnd();
    if (job->binding.module)
        FreeLibrary(job->binding.module);
    delete job;
    InterlockedExchange(&g_running, 0);
    PostDone(window);
    if (postThreadEnd)
        PostMessageA(window, NIVRM_EAP_UI_THREAD_END, 0, 0);
    return 1;
}
