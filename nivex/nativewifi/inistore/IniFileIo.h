// File access of the INI profile store: whole-file reads of its files, the
// machine-wide lock of the store's writers, and the store's folder. Files
// are replaced whole through ReplaceWholeFile (WholeFile.h).
#pragma once

#include <windows.h>

#include <string>

#include "WholeFile.h"

namespace inistore {

// A store file larger than this is not one the store wrote.
constexpr size_t kMaxStoreFileSize = 16 * 1024 * 1024;

// The whole store file; false when it cannot be opened or read, or is
// larger than any the store writes.
inline bool ReadStoreFile(const std::string& path, std::string* text)
{
    return ReadWholeFile(path, kMaxStoreFileSize, text) == WholeFileRead::kRead;
}
// The same, where a file that is not there reads as empty; false for a file
// that is there but could not be read whole, which is then never taken as
// empty.
inline bool ReadStoreFileOrNone(const std::string& path, std::string* text)
{
    const WholeFileRead read = ReadWholeFile(path, kMaxStoreFileSize, text);
    return read == WholeFileRead::kRead || read == WholeFileRead::kMissing;
}

// The name of the machine-wide mutex of the store in folder: one per folder,
// so that every user's writers of the same files wait for each other.
std::string StoreLockName(const std::string& folder);

// Holds the store's machine-wide mutex while it lives. Windows mutexes count
// the owner's nested waits, so an operation may take it again inside. An
// operation that finds it not Owned() (the mutex could not be made or
// opened, or another writer held it for longer than the wait) writes
// nothing and fails.
class StoreLock {
public:
    explicit StoreLock(const std::string& folder);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool Owned() const { return m_bOwned; }

private:
    HANDLE m_hMutex;
    bool m_bOwned;
};

// The common application-data folder + "\Vandek" + "\", created when
// missing with full access for authenticated users and administrators;
// empty when it cannot be found or made.
std::string CommonStoreFolder();
// folder (with or without a trailing backslash) made when missing as above;
// the folder with a trailing backslash, or empty.
std::string PreparedFolder(const std::string& folder);

}  // namespace inistore
