// File access of the INI profile store: whole-file reads, replacing a file
// through a temporary one, the machine-wide lock of the store's writers, and
// the store's folder.
#pragma once

#include <windows.h>

#include <string>

namespace inistore {

// The whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string* text);
// Writes text to path + ".tmp" and moves it over path; false on any failure
// (path is then as it was).
bool ReplaceWholeFile(const std::string& path, const std::string& text);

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
