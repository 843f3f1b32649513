#include "IniFileIo.h"

#include <sddl.h>
#include <shlobj.h>

namespace inistore {

namespace {

// Shared by every user of the machine, so that one user's rewrite waits for
// another's.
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

bool WriteAll(HANDLE file, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const DWORD chunk = static_cast<DWORD>(text.size() - done > 0x100000 ? 0x100000 : text.size() - done);
        DWORD written = 0;
        if (!WriteFile(file, text.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string* text)
{
    text->clear();
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    char buffer[4096];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &read, nullptr)) {
            ok = false;
            break;
        }
        if (read == 0)
            break;
        text->append(buffer, read);
    }
    CloseHandle(file);
    if (!ok)
        text->clear();
    return ok;
}

bool ReplaceWholeFile(const std::string& path, const std::string& text)
{
    const std::string temporary = path + ".tmp";
    HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool written = WriteAll(file, text) && FlushFileBuffers(file);
    CloseHandle(file);
    if (!written || !MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}

StoreLock::StoreLock() : m_hMutex(nullptr), m_bOwned(false)
{
    ScopedDescriptor descriptor(kMutexSddl);
    SECURITY_ATTRIBUTES attributes = {sizeof attributes, descriptor.Get(), FALSE};
    m_hMutex = CreateMutexA(descriptor.Get() ? &attributes : nullptr, FALSE, kMutexName);
    if (!m_hMutex)
        m_hMutex = OpenMutexA(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, kMutexName);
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
