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

// Holds the store's machine-wide mutex while it lives. Windows mutexes count
// the owner's nested waits, so an operation may take it again inside.
class StoreLock {
public:
    StoreLock();
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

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
