#include "WholeFile.h"

#include <windows.h>
#include <stdio.h>

namespace {

// Names tried before a replacement gives up: each is taken only when it did
// not exist, so another user's file or link under it is skipped, never used.
constexpr int kTemporaryNameTries = 16;
constexpr DWORD kWriteChunk = 0x100000;
// A reader that holds the target open without sharing deletion (as the
// private-profile functions do) stops the move over it; readers let go within
// milliseconds, so the move is tried again for about this long.
constexpr DWORD kBusyTargetWait = 1000;
constexpr DWORD kBusyTargetLongestPause = 100;

bool WriteAll(HANDLE file, const char* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const DWORD chunk = static_cast<DWORD>(size - done > kWriteChunk ? kWriteChunk : size - done);
        DWORD written = 0;
        if (!WriteFile(file, data + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

// The folder part of path, with its trailing separator (empty for a bare name).
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A new file in path's folder, created by this call and open for writing.
// Its name is short, so that it fits wherever path does.
HANDLE CreateTemporaryBeside(const std::string& path, std::string* name)
{
    static LONG counter = 0;
    const std::string folder = FolderOf(path);
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        const unsigned long stamp = (GetCurrentProcessId() * 0x9E3779B1ul) ^ (GetTickCount() << 8) ^
                                    static_cast<unsigned long>(InterlockedIncrement(&counter));
        char leaf[24];
        snprintf(leaf, sizeof leaf, "~nvx%08lx.tmp", stamp & 0xFFFFFFFFul);
        *name = folder + leaf;
        HANDLE file = CreateFileA(name->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return file;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED)
            break;
    }
    name->clear();
    return INVALID_HANDLE_VALUE;
}

// Whether a failed move over path may succeed once a reader closes it: a
// file open elsewhere answers "sharing violation" or "access denied"; a
// folder or a read-only file under that name never lets go.
bool TargetMayBeBusy(const std::string& path, DWORD error)
{
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED && error != ERROR_LOCK_VIOLATION)
        return false;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES ||
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY));
}

bool MoveOver(const std::string& from, const std::string& to)
{
    DWORD waited = 0;
    for (DWORD pause = 5;; pause = pause * 2 > kBusyTargetLongestPause ? kBusyTargetLongestPause : pause * 2) {
        if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        if (waited >= kBusyTargetWait || !TargetMayBeBusy(to, GetLastError()))
            return false;
        Sleep(pause);
        waited += pause;
    }
}

}  // namespace

WholeFileRead ReadWholeFile(const std::string& path, size_t limit, std::string* bytes)
{
    bytes->clear();
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // Only a file that is not there reads as missing; one that is there
        // but cannot be opened now (held by another, denied) is a failed read.
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? WholeFileRead::kMissing
                                                                               : WholeFileRead::kFailed;
    }
    // Read up to one byte past the limit, whatever the size said when the
    // file was opened: a file that grows meanwhile is still caught.
    WholeFileRead result = WholeFileRead::kRead;
    char buffer[4096];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &read, nullptr)) {
            result = WholeFileRead::kFailed;
            break;
        }
        if (read == 0)
            break;
        if (read > limit - bytes->size()) {
            result = WholeFileRead::kTooLarge;
            break;
        }
        bytes->append(buffer, read);
    }
    CloseHandle(file);
    if (result != WholeFileRead::kRead) {
        if (!bytes->empty())
            SecureZeroMemory(&(*bytes)[0], bytes->size());
        bytes->clear();
    }
    return result;
}

bool ReplaceWholeFile(const std::string& path, const void* data, size_t size)
{
    if (path.empty())
        return false;
    std::string temporary;
    HANDLE file = CreateTemporaryBeside(path, &temporary);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool written = WriteAll(file, static_cast<const char*>(data), size) && FlushFileBuffers(file);
    CloseHandle(file);
    if (!written || !MoveOver(temporary, path)) {
        DeleteFileA(temporary.c_str());
        return false;
    }
    return true;
}
