// CFastPac: the EAP-FAST PAC files of the older-Windows engine. The engine
// that speaks to the supplicant owns one, forwards its FastPacLoad and
// FastPacSave operations to Load and Save, and calls Restart whenever it
// starts a connection (SetWLANProfile).
//
// PAC files live in the PAC folder, the process's current folder, as
// "<base>.<n>.pac" for provisioned PACs and "<base>.pac.bak" for a PAC that
// arrives after a stored one was loaded. The profile's PAC list
// ("PACFileList") names the files to try; the active profile's key (the
// adapter key without an active profile) records the PAC's lengths.
#pragma once

#include <stddef.h>

#include <string>

#include "NivexTypes.h"

class MS80211;

class CFastPac {
public:
    explicit CFastPac(MS80211& engine) : m_engine(engine) {}

    // Chooses the stored PAC file for the identity: path (256 bytes) gets
    // the first file of the active profile's list, from the current index
    // on, that is in use and holds a well-formed PAC of the identity's I-ID;
    // it stays empty when none does (mode other than 1 searches nothing),
    // which asks the supplicant to provision a new PAC. Returns 1.
    int Load(char* path, const char* identity, int mode);

    // Writes a PAC the supplicant provisioned. path (256 bytes): the path
    // Load gave, or empty; it gets the new file's path when a new file is
    // made. baseName is the base of a new file's name (made safe for a file
    // name). 1 when the file was written, 0 when not (nothing written for a
    // record that is not well-formed).
    int Save(const VdPacRecord* pac, char* path, const char* baseName);

    // A new connection: the search starts again at the list's first entry.
    void Restart() { m_nPacIndex = 0; }

    int PacIndex() const { return m_nPacIndex; }
    bool NewPacFile() const { return m_bNewPacFile; }

private:
    // 1 when the search is over (loaded, or nothing left), 0 to go on.
    int LoadPac(char* path, const char* identity, int mode);
    int NextEntry(int count, const std::string& iid);
    std::string ActiveProfileName() const;
    int PacListCount(const std::string& profileName) const;
    // The file name for a PAC to be written now; empty when there is none.
    std::string MakeFilename(const char* baseName) const;
    void SavePacFileToRegistry(const VdPacRecord& pac, const std::string& profileName) const;
    void RecordNewFile(const char* path, const std::string& profileName) const;

    MS80211& m_engine;
    int m_nPacIndex = 0;
    bool m_bNewPacFile = true;
};

// The buffer size of a PAC file path (VdPacListEntry.FilePath).
constexpr size_t kPacPathSize = 256;
