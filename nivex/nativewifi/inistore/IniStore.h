// CIniStore: the INI files in which the Native Wi-Fi path keeps its station
// profiles, the current connection, the WPS credentials and the EAP
// configuration blobs, in one folder shared by every user of the machine
// (the common application-data folder + "\Vandek"). It names the files,
// reads and writes single values in the store's encodings (SSIDs as
// hexadecimal text, secrets protected, EAP blobs as records in side files)
// and works on whole profile sections: clear, copy into the current
// connection, export, import, list, delete.
//
// Every change to a file is made under one machine-wide named mutex, and a
// file that is rewritten whole is written to a temporary file that then
// replaces it, so that the caller's thread and an EAP configuration thread
// never lose each other's change and a failed write never leaves half a file.
// When the folder cannot be found or made the store is unusable: it reads
// nothing and writes nothing (secrets never land in the current directory).
#pragma once

#include <string>
#include <vector>

#include "IniStoreNames.h"
#include "PwdScrambler.h"

// The longest EAP configuration blob a profile holds.
constexpr size_t kMaxEapBlobLength = 3000;

class CIniStore {
public:
    // The store in the common application-data folder.
    CIniStore(int chipFamily, int encryptedPassword);
    // The store in folder (created when missing, like the common one).
    CIniStore(int chipFamily, int encryptedPassword, const std::string& folder);

    bool Usable() const { return !m_folder.empty(); }
    // The folder with its trailing backslash; empty when unusable.
    const std::string& Folder() const { return m_folder; }

    // folder + chip-family prefix + name + role suffix.
    std::string GetFileName(const std::string& name, int role) const;

    // One value of a store file, decoded (empty when absent).
    std::string ReadValue(const std::string& name, int role, const std::string& section, const char* valueName) const;
    std::string ReadFileValue(const std::string& file, const std::string& section, const char* valueName) const;
    // One value written in the store's encoding; false when it was not
    // written (unusable store, a secret that could not be protected, a
    // value with a line break, a failed write).
    bool WriteValue(const std::string& name, int role, const std::string& section, const char* valueName,
                    const std::string& value);

    // The EAP blob record of section: exactly chars hexadecimal characters,
    // false when the file or the record is missing or shorter.
    bool ReadBlob(const std::string& file, const std::string& section, size_t chars, std::string* hex) const;
    // Replaces the stored profile's record (role 5).
    bool WriteProfileBlob(const std::string& name, const std::string& section, const std::string& hex);
    // Stores a profile's EAP blob with its length, both under one lock and
    // only while a profile section of that name exists; false, with the
    // stored pair as it was, when there is none or a write failed.
    bool WriteStoredBlob(const std::string& name, const std::string& section, const std::string& hex);
    // 1 when the role-5 file was rewritten, 0 when it could not be read.
    int RemoveBlobRecord(const std::string& name, const std::string& section);

    // The secret forms: protected (the store's own files), the exchange form
    // of export files (scrambled when the EncryptedPassword setting is 1,
    // else plain), and the plain text of any of the three forms.
    bool EncodeSecret(const std::string& plain, std::string* stored) const;
    std::string ExchangeSecret(const std::string& plain) const;
    std::string DecodeSecret(const std::string& stored) const;

    // Empties every value of a profile section but the EAP blob and its
    // length; false when one could not be emptied.
    bool ClearProfileValues(const std::string& name, const std::string& section);
    // Copies a stored profile into the current connection (section "Config");
    // false when a value could not be written.
    bool CopyProfileToConfig(const std::string& name, const std::string& section);
    // Writes one profile into an export file (replaced): one INI section and
    // at most one blob record. False when nothing could be written.
    bool ExportProfileSection(const std::string& name, const std::string& section, const std::string& file);
    // 1, or -15 (no section), -14 (more than one), -16 (a profile of that
    // name, ignoring case, exists), -1 (a name the store cannot hold, or a
    // write that failed: nothing of the profile is then left in the store).
    int ImportProfileSection(const std::string& name, const std::string& file);

    std::vector<std::string> GetSectionNames(const std::string& file) const;
    // The profile sections of the "_prof" file, kBesideSection left out.
    std::vector<std::string> GetProfileNames(const std::string& name) const;
    // 1 when a profile section of that name exists, ignoring case.
    int ProfileExists(const std::string& name, const std::string& section) const;
    // Removes the section (ignoring case) and its blob record; 1 when the
    // profile file was rewritten, 0 when it could not be read.
    int DeleteProfileSection(const std::string& name, const std::string& section);
    // Spells the profile section from (ignoring case) as to, which differs
    // from it only in case; 1 when the profile file was rewritten.
    int RespellProfileSection(const std::string& name, const std::string& from, const std::string& to);
    // A profile is saved beside the stored ones and then takes its place:
    // BeginBesideSection starts the section kBesideSection as a copy of the
    // stored profile section (empty when there is none); SwitchBesideSection
    // puts its lines in place of the profile's own in one rewrite of the file
    // (for a new profile it becomes the profile's section); DropBesideSection
    // lets it go after a failure. False when the lock, a read or a write
    // failed; the stored profiles are then as they were.
    bool BeginBesideSection(const std::string& name, const std::string& section);
    bool SwitchBesideSection(const std::string& name, const std::string& section);
    void DropBesideSection(const std::string& name);
    // A stored profile's EAP blob as hexadecimal text, as long as its stored
    // length (at most kMaxEapBlobLength bytes) says; empty when there is none.
    std::string StoredBlobHex(const std::string& name, const std::string& section) const;

private:
    enum class SecretStyle { Protected, Exchange };
    // The text a value is kept as in a file of the given style (an SSID as
    // hexadecimal text); false for a value no file can hold (a line break,
    // the EAP blob) or a secret that could not be protected.
    bool StoredForm(const char* valueName, const std::string& value, SecretStyle style, std::string* stored) const;
    bool WriteFileValue(const std::string& file, const std::string& section, const char* valueName,
                        const std::string& value, SecretStyle style);
    // The hexadecimal blob of a profile (its stored length, at most the
    // blob field) from file's record of section; empty when there is none.
    std::string ProfileBlobHex(const std::string& lengthFile, const std::string& lengthSection,
                               const std::string& blobFile, const std::string& blobSection) const;

    int m_nEncryptedPassword;
    int m_nChipFamily;
    std::string m_folder;
    CPwdScrambler m_scrambler;
};
