#include "IniFileIo.h"

#include <sddl.h>
#include <shlobj.h>
#include <stdint.h>
#include <stdio.h>

namespace inistore {

namespace {

// Shared by every user of the machine, so that one user's rewrite waits for
// another's; the folder's own mark follows.
constexpr char kMutexName[] = "Global\\VandekNivexProfileStore";
// Authenticated users may wait on and release the mutex; administrators and
// the system have every right.
constexpr char kMutexSddl[] = "D:(A;;0x00100001;;;AU)(A;;GA;;;BA)(A;;GA;;;SY)";
// The folder: full access for authenticated users, administrators and the
// system, inherited by files and folders.
constexpr char kFolderSddl[] = "D:P(A;OICI;FA;;;AU)(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)";
constexpr DWORD kLockWait = 10000;

class ScopedDescriptor {
public:
    explicit ScopedDescriptor(const char* sddl)
    {
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &m_descriptor, nullptr))
            m_descriptor = nullptr;
    }
    ~ScopedDescriptor()
    {
        if (m_descriptor)
            LocalFree(m_descriptor);
    }
    ScopedDescriptor(const ScopedDescriptor&) = delete;
    ScopedDescriptor& operator=(const ScopedDescriptor&) = delete;
    PSECURITY_DESCRIPTOR Get() const { return m_descriptor; }

private:
    PSECURITY_DESCRIPTOR m_descriptor = nullptr;
};

bool IsDirectory(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::string StoreLockName(const std::string& folder)
{
    // FNV-1a over the folder, its ASCII letters lowered and its trailing
    // separators dropped, so that every spelling of one folder gives one name.
    size_t length = folder.size();
    while (length > 0 && (folder[length - 1] == '\\' || folder[length - 1] == '/'))
        --length;
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(folder[i]);
        if (c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c - 'A' + 'a');
        if (c == '/')
            c = '\\';
        hash = (hash ^ c) * 16777619u;
    }
    char mark[16];
    snprintf(mark, sizeof mark, ".%08X", static_cast<unsigned>(hash));
    return std::string(kMutexName) + mark;
}

StoreLock::StoreLock(const std::string& folder) : m_hMutex(nullptr), m_bOwned(false)
{
    if (folder.empty())
        return;
    const std::string name = StoreLockName(folder);
    ScopedDescriptor descriptor(kMutexSddl);
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, descriptor.Get(), FALSE};
    m_hMutex = CreateMutexA(descriptor.Get() ? &attributes : nullptr, FALSE, name.c_str());
    if (!m_hMutex)
        m_hMutex = OpenMutexA(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, name.c_str());
    if (m_hMutex) {
        const DWORD wait = WaitForSingleObject(m_hMutex, kLockWait);
        m_bOwned = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    }
}

StoreLock::~StoreLock()
{
    if (m_bOwned)
        ReleaseMutex(m_hMutex);
    if (m_hMutex)
        CloseHandle(m_hMutex);
}

std::string PreparedFolder(const std::string& folder)
{
    std::string path = folder;
    while (!path.empty() && (path.back() == '\\' || path.back() == '/'))
        path.pop_back();
    if (path.empty())
        return std::string();
    if (!IsDirectory(path)) {
        ScopedDescriptor descriptor(kFolderSddl);
        if (!descriptor.Get())
            return std::string();
        SECURITY_ATTRIBUTES attributes = {sizeof attributes, descriptor.Get(), FALSE};
        if (!CreateDirectoryA(path.c_str(), &attributes) && !IsDirectory(path))
            return std::string();
    }
    return path + "\\";
}

std::string CommonStoreFolder()
{
    char common[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, common)) || !common[0])
        return std::string();
    return PreparedFolder(std::string(common) + "\\Vandek");
}

}  // namespace inistore
