#include "EapFastModule.h"

#include <objbase.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "DebugLog.h"
#include "Hex.h"
#include "IniStore.h"
#include "NivexTypes.h"
#include "OutsideModule.h"
#include "Secret.h"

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

struct CEapFastModule::CallerJob {
    HWND window;
    Binding binding;
    ULONG* blobLength;
    BYTE* blob;
};

struct CEapFastModule::StoredJob {
    HWND window;
    Binding binding;
    int chipFamily;
    int encryptedPassword;
    std::string folder;
    std::string store;
    std::string profile;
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

// Runs the job on a thread of its own, which holds its own reference to the
// library; a thread that cannot start takes the job, the reference and the
// running mark back.
template <typename Job>
bool CEapFastModule::StartJob(LPTHREAD_START_ROUTINE proc, Job* job)
{
    job->binding.module = AddReference(job->binding.module);
    HANDLE thread = CreateThread(nullptr, 0, proc, job, 0, nullptr);
    if (!thread) {
        if (job->binding.module)
            FreeLibrary(job->binding.module);
        delete job;
        InterlockedExchange(&g_running, 0);
        return false;
    }
    CloseHandle(thread);
    return true;
}

bool CEapFastModule::StartEapConfigThread(ULONG* blobLength, BYTE* blob)
{
    if (!blobLength || !blob || InterlockedCompareExchange(&g_running, 1, 0) != 0)
        return false;
    CallerJob* job = new CallerJob{m_hNotifyWnd, m_binding, blobLength, blob};
    return StartJob(EapConfigThreadProc, job);
}

bool CEapFastModule::StartEapBlobThread(const std::string& profileName, const char* devicePath)
{
    const std::string store = StoreNameOf(devicePath);
    if (store.empty() || !IsStorableProfileName(profileName) || InterlockedCompareExchange(&g_running, 1, 0) != 0)
        return false;
    StoredJob* job = new StoredJob{m_hNotifyWnd, m_binding, m_nChipFamily, m_nEncryptedPassword, m_folder, store,
                                   profileName};
    return StartJob(EapBlobThreadProc, job);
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

DWORD WINAPI CEapFastModule::EapConfigThreadProc(void* argument)
{
    CallerJob* job = static_cast<CallerJob*>(argument);
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    DWORD size = 0;
    BYTE* config = nullptr;
    if (Invoke(job->binding, job->window, 0, nullptr, &size, &config) == 0 && config && size) {
        if (size <= kMaxEapBlobLength) {
            memcpy(job->blob, config, size);
            *job->blobLength = size;
        } else {
            DebugLog("[VQ][Nivex] CEapFastModule: a configuration of %lu bytes does not fit the profile\n",
                     static_cast<unsigned long>(size));
        }
    }
    if (config) {
        SecureWipe(config, size);
        if (job->binding.freeMemory)
            job->binding.freeMemory(config);
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    const HWND window = job->window;
    if (job->binding.module)
        FreeLibrary(job->binding.module);
    delete job;
    InterlockedExchange(&g_running, 0);
    PostDone(window);
    PostMessageA(window, NIVRM_EAP_UI_THREAD_END, 0, 0);
    return 1;
}

DWORD WINAPI CEapFastModule::EapBlobThreadProc(void* argument)
{
    StoredJob* job = static_cast<StoredJob*>(argument);
    CIniStore store = job->folder.empty() ? CIniStore(job->chipFamily, job->encryptedPassword)
                                          : CIniStore(job->chipFamily, job->encryptedPassword, job->folder);
    std::vector<BYTE> input;
    const std::string hex = store.StoredBlobHex(job->store, job->profile);
    input.resize(hex.size() / 2);
    input.resize(HexDecode(hex.c_str(), hex.size(), input.data(), input.size()));

    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    DWORD size = 0;
    BYTE* config = nullptr;
    const DWORD result = Invoke(job->binding, job->window, static_cast<DWORD>(input.size()), input.data(), &size,
                                &config);
    if (result == 0 && config) {
        if (size <= kMaxEapBlobLength) {
            char length[16];
            snprintf(length, sizeof length, "%lu", static_cast<unsigned long>(size));
            if (store.WriteProfileBlob(job->store, job->profile, HexEncode(config, size, HexCase::Upper)))
                store.WriteValue(job->store, kRoleProfiles, job->profile, kEapBlobLength, length);
        } else {
            DebugLog("[VQ][Nivex] CEapFastModule: a configuration of %lu bytes does not fit the profile\n",
                     static_cast<unsigned long>(size));
        }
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
    if (job->binding.module)
        FreeLibrary(job->binding.module);
    delete job;
    InterlockedExchange(&g_running, 0);
    PostDone(window);
    return 1;
}
