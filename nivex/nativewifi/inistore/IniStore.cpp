/*
 * Reads and writes adapter profiles as INI sections, with EAP blobs kept apart in text records.
 * Each value crosses one boundary in either direction: StoredForm turns plain text into what a
 * file holds, and ReadFileValue turns it back, so copying, export and import work on plain values
 * and wipe them afterwards. A blob's length sits in the profile section and its digits elsewhere,
 * and ProfileBlobHex joins the two. Changes to the store run under StoreLock on m_folder, often
 * taken again by nested calls. A guarded save goes through BeginBesideSection, writes to the
 * beside section, then SwitchBesideSection or DropBesideSection.
 */
#include "IniStore.h"

#include <windows.h>
#include <stdlib.h>
#include <string.h>

#include "DataProtection.h"
#include "DebugLog.h"
#include "Hex.h"
#include "IniFileIo.h"
#include "IniStoreText.h"
#include "IniText.h"
#include "NivexTypes.h"
#include "ProfileFileValues.h"
#include "Secret.h"
#include "WholeFile.h"

using namespace inistore;

namespace {

// Single values are read into this much room; the profile store clamps each
// to its field.
constexpr DWORD kValueRoom = 4096;
// The single section of the station file, and also the name of the one record in the station blob
// file.
constexpr char kConfigSection[] = "Config";
// Appended to the profile name for the blob record in an exported file: profile "Home" has its
// values in section "Home" and its blob under "Home_ConfigBlob". Export and import must agree on
// it.
constexpr char kExportBlobSuffix[] = "_ConfigBlob";
// The largest import file read; a profile file is a few kilobytes.
constexpr size_t kMaxImportFileBytes = 1024 * 1024;

// Clearing a string only sets its length to zero and leaves the characters in the buffer, so they
// are overwritten first. The emptiness test keeps SecureWipe from being called for nothing.
void WipeText(std::string* text)
{
    if (!text->empty())
        SecureWipe(&(*text)[0], text->size());
    text->clear();
}

// The stored EAP blob length of a profile, clamped to the blob field.
size_t BlobLengthOf(const std::string& text)
{
    // Text that is missing, negative or not a number gives 0, which ProfileBlobHex takes as "no
    // blob". Trailing text after the digits is ignored, so "100x" counts as 100.
    const long value = strtol(text.c_str(), nullptr, 10);
    if (value <= 0)
        return 0;
    return static_cast<size_t>(value) > kMaxEapBlobLength ? kMaxEapBlobLength : static_cast<size_t>(value);
}

// "SSID_inHex" says how the same section's "SSID" is kept; writing the SSID
// writes it, so a copied section never takes the source's flag.
bool WrittenWithSsid(const char* valueName)
{
    return strcmp(valueName, kSsidInHex) == 0;
}

// Rewrites a store file whole with edit applied to its text, under the
// store lock of folder and after the private-profile writes cached for it
// are flushed; false when the lock could not be taken or the file could not
// be read or replaced, or edit found nothing to change (false from
// edit(text, &edited)): the file is then as it was.
template <typename Edit>
bool RewriteStoreFile(const std::string& folder, const std::string& file, Edit edit)
{
    // Held until return, so that reading, editing and replacing are one step for everyone who
    // takes this lock.
    StoreLock lock(folder);
    if (!lock.Owned())
        return false;
    // With three null arguments the call writes nothing and only flushes. ReadStoreFile looks at
    // the file itself, so a value still in the cache would be absent from text and lost once the
    // file is replaced whole.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
    std::string text;
    if (!ReadStoreFile(file, &text))
        return false;
    std::string edited;
    const bool changed = edit(text, &edited);
    WipeText(&text);
    const bool rewritten = changed && ReplaceWholeFile(file, edited);
    WipeText(&edited);
    return rewritten;
}

bool HasLineBreak(const std::string& value)
{
    // A CR or LF would end the value early and let its rest be read as another key or section. A
    // NUL would cut the value at c_str(), so that less is stored than was given.
    return value.find_first_of("\r\n", 0, 2) != std::string::npos || value.find('\0') != std::string::npos;
}

}  // namespace

CIniStore::CIniStore(int chipFamily, int encryptedPassword)
    : m_nEncryptedPassword(encryptedPassword), m_nChipFamily(chipFamily), m_folder(CommonStoreFolder())
{
}

CIniStore::CIniStore(int chipFamily, int encryptedPassword, const std::string& folder)
    : m_nEncryptedPassword(encryptedPassword), m_nChipFamily(chipFamily), m_folder(PreparedFolder(folder))
{
}

// An empty result stands for "no store". The methods that take a file name test for it and fail,
// so callers can pass the result on unchecked.
std::string CIniStore::GetFileName(const std::string& name, int role) const
{
    if (!Usable())
        return std::string();
    return m_folder + ChipFamilyPrefix(m_nChipFamily) + name + RoleSuffix(role);
}

// An empty secret is stored as empty text and counts as success; otherwise the result is that of
// ProtectToText, and a failure makes StoredForm refuse the value.
bool CIniStore::EncodeSecret(const std::string& plain, std::string* stored) const
{
    stored->clear();
    return plain.empty() || ProtectToText(plain.data(), plain.size(), stored);
}

// Gives the form a secret has in an exported file. Only a setting of exactly 1 scrambles it; with
// another setting it goes out as plain text. The buffer has one character of room beyond the
// scrambled length and is then cut to the length Encode reports, or to nothing when that is 0 or
// less.
std::string CIniStore::ExchangeSecret(const std::string& plain) const
{
    if (plain.empty() || m_nEncryptedPassword != 1)
        return plain;
    std::string out(PwdScramblerForm::ScrambledLength(plain.size()) + 1, '\0');
    const int length = m_scrambler.Encode(plain.data(), &out[0], static_cast<int>(plain.size()), out.size());
    out.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return out;
}

// The stored text itself decides how it is decoded, not m_nEncryptedPassword. That is why one
// reader serves both the store, with protected secrets, and import files, whose secrets may be
// scrambled or plain.
std::string CIniStore::DecodeSecret(const std::string& stored) const
{
    switch (SecretFormOf(stored)) {
    case SecretForm::Protected: {
        Secret plain;
        if (!UnprotectText(stored, &plain))
            return stored;  // not ours after all: taken as plain text
        // The unprotected bytes need not end in a NUL, so the search for one is bounded by their
        // size.
        return std::string(plain.Text(), strnlen(plain.Text(), plain.Size()));
    }
    case SecretForm::Scrambled: {
        std::string out(stored.size() + 1, '\0');
        const int length = m_scrambler.Decode(stored.c_str(), &out[0], static_cast<int>(stored.size()), out.size());
        out.resize(length > 0 ? static_cast<size_t>(length) : 0);
        return out;
    }
    case SecretForm::Plain: break;
    }
    return stored;
}

// Returns the plain value, or empty text for a missing key, an empty file name or the EAP blob,
// which ReadBlob fetches instead. The result can hold a decoded password, so callers wipe it after
// use.
std::string CIniStore::ReadFileValue(const std::string& file, const std::string& section, const char* valueName) const
{
    if (file.empty() || strcmp(valueName, kEapBlob) == 0)
        return std::string();
    std::string value(kValueRoom, '\0');
    // The returned length leaves out the terminating NUL, so at most 4095 characters come back and
    // a longer value is cut there.
    const DWORD length =
        GetPrivateProfileStringA(section.c_str(), valueName, "", &value[0], kValueRoom, file.c_str());
    value.resize(length);
    // "DiagnosticSSID" is taken as hex without a flag, whereas "SSID" is hex only when its section
    // says so, which lets a plain SSID be read too. The inner call asks for the flag and not for
    // "SSID", so the recursion ends after one level.
    if (strcmp(valueName, "DiagnosticSSID") == 0 ||
        (strcmp(valueName, "SSID") == 0 && ReadFileValue(file, section, kSsidInHex) == "1"))
        return SsidFromHexText(value);
    if (IsProtectedName(valueName)) {
        std::string plain = DecodeSecret(value);
        WipeText(&value);
        return plain;
    }
    return value;
}

std::string CIniStore::ReadValue(const std::string& name, int role, const std::string& section,
                                 const char* valueName) const
{
    return ReadFileValue(GetFileName(name, role), section, valueName);
}

// The order of the tests matters. Blobs and values with a CR, LF or NUL are refused before any
// conversion, which applies to SSIDs as well even though they are stored as hex. Only protected
// names look at style: Exchange for files that leave the store, otherwise the protected form. On
// false nothing may be written from stored.
bool CIniStore::StoredForm(const char* valueName, const std::string& value, SecretStyle style,
                           std::string* stored) const
{
    stored->clear();
    if (strcmp(valueName, kEapBlob) == 0 || HasLineBreak(value))
        return false;
    if (IsHexSsidName(valueName)) {
        *stored = SsidHexText(reinterpret_cast<const uint8_t*>(value.data()), value.size());
        return true;
    }
    if (!IsProtectedName(valueName)) {
        *stored = value;
        return true;
    }
    if (style == SecretStyle::Exchange) {
        *stored = ExchangeSecret(value);
        return true;
    }
    return EncodeSecret(value, stored);  // never written in the clear
}

bool CIniStore::WriteFileValue(const std::string& file, const std::string& section, const char* valueName,
                               const std::string& value, SecretStyle style)
{
    std::string stored;
    if (file.empty() || !StoredForm(valueName, value, style, &stored))
        return false;
    StoreLock lock(m_folder);
    if (!lock.Owned()) {
        WipeText(&stored);
        return false;
    }
    // An empty value is written as an empty key. Only a null pointer would delete the key, and
    // c_str() is not null.
    bool written = WritePrivateProfileStringA(section.c_str(), valueName, stored.c_str(), file.c_str()) != FALSE;
    // The flag goes into the same section after the value, and only if that write succeeded.
    // Without it ReadFileValue would hand back the hex digits as if they were the SSID.
    if (IsHexSsidName(valueName))
        written = written && WritePrivateProfileStringA(section.c_str(), kSsidInHex, "1", file.c_str());
    WipeText(&stored);
    return written;
}

bool CIniStore::WriteValue(const std::string& name, int role, const std::string& section, const char* valueName,
                           const std::string& value)
{
    return WriteFileValue(GetFileName(name, role), section, valueName, value, SecretStyle::Protected);
}

// chars is the number of hex digits expected, twice the blob's length in bytes.
bool CIniStore::ReadBlob(const std::string& file, const std::string& section, size_t chars, std::string* hex) const
{
    std::string text;
    if (file.empty() || !ReadStoreFile(file, &text))
        return false;
    return FindBlobRecord(text, section, chars, hex);
}

bool CIniStore::WriteProfileBlob(const std::string& name, const std::string& section, const std::string& hex)
{
    const std::string file = GetFileName(name, kRoleProfileBlobs);
    if (file.empty() || hex.find('}') != std::string::npos)
        return false;
    StoreLock lock(m_folder);
    std::string text;
    // A missing file starts empty; one that could not be read whole is left
    // alone, or every other profile's record would go with the rewrite.
    if (!lock.Owned() || !ReadStoreFileOrNone(file, &text))
        return false;
    // The old record is cut before the new one is appended, so a repeated save does not pile up
    // records. The namespace is spelled out because the member RemoveBlobRecord would otherwise
    // hide the free function. The file is untouched until ReplaceWholeFile.
    inistore::RemoveBlobRecord(&text, section);
    return ReplaceWholeFile(file, text + BlobRecord(section, hex));
}

// Replaces the blob of an existing profile and keeps its length in step. The lock spans both
// files, and the methods called here take it again, so StoreLock has to allow nesting on one
// thread.
bool CIniStore::WriteStoredBlob(const std::string& name, const std::string& section, const std::string& hex)
{
    StoreLock lock(m_folder);
    if (!lock.Owned() || !ProfileExists(name, section))
        return false;
    // Has to be fetched before the write below, which cuts the old record.
    const std::string oldHex = StoredBlobHex(name, section);
    // Two digits make one byte: 200 digits are stored as length "100", and ProfileBlobHex later
    // asks for 2 * 100 digits again.
    const std::string length = std::to_string(hex.size() / 2);
    if (!WriteProfileBlob(name, section, hex))
        return false;
    if (WriteValue(name, kRoleProfiles, section, kEapBlobLength, length))
        return true;
    // The old blob back, so that the stored length still describes it.
    if (oldHex.empty())
        RemoveBlobRecord(name, section);
    else
        WriteProfileBlob(name, section, oldHex);
    return false;
}

// Returns 1 when the record is gone afterwards, including when there was none, and 0 when the file
// could not be named, locked, read or replaced.
int CIniStore::RemoveBlobRecord(const std::string& name, const std::string& section)
{
    const std::string file = GetFileName(name, kRoleProfileBlobs);
    if (file.empty())
        return 0;
    StoreLock lock(m_folder);
    std::string text;
    if (!lock.Owned() || !ReadStoreFile(file, &text))
        return 0;
    if (!inistore::RemoveBlobRecord(&text, section))
        return 1;  // nothing to cut: the file stays as it is
    return ReplaceWholeFile(file, text) ? 1 : 0;
}

std::string CIniStore::StoredBlobHex(const std::string& name, const std::string& section) const
{
    return ProfileBlobHex(GetFileName(name, kRoleProfiles), section, GetFileName(name, kRoleProfileBlobs), section);
}

// Length and digits are looked up separately because their places differ. In the store they are in
// two files under the same section name; in an import file they share the file but not the name. A
// length of 0, a record that cannot be found or a character that is no hex digit all give empty
// text, so callers treat a damaged blob like none.
std::string CIniStore::ProfileBlobHex(const std::string& lengthFile, const std::string& lengthSection,
                                      const std::string& blobFile, const std::string& blobSection) const
{
    const size_t length = BlobLengthOf(ReadFileValue(lengthFile, lengthSection, kEapBlobLength));
    std::string hex;
    if (length == 0 || !ReadBlob(blobFile, blobSection, 2 * length, &hex) || !IsHexDigits(hex.data(), hex.size()))
        return std::string();
    return hex;
}

bool CIniStore::ClearProfileValues(const std::string& name, const std::string& section)
{
    StoreLock lock(m_folder);
    if (!lock.Owned())
        return false;
    const std::string file = GetFileName(name, kRoleProfiles);
    bool cleared = true;
    // Values are emptied, not removed. The blob and its length are skipped because they describe
    // each other. The write stands before "&& cleared" so that one failure does not stop the
    // remaining values from being emptied.
    for (const char* valueName : kProfileValueNames)
        if (strcmp(valueName, kEapBlob) != 0 && strcmp(valueName, kEapBlobLength) != 0)
            cleared = WriteFileValue(file, section, valueName, std::string(), SecretStyle::Protected) && cleared;
    return cleared;
}

// Makes the profile the adapter's current connection by copying value by value. Reading and
// writing again, in place of copying raw text, brings old forms of SSID and secret into the
// current one.
bool CIniStore::CopyProfileToConfig(const std::string& name, const std::string& section)
{
    StoreLock lock(m_folder);
    if (!lock.Owned())
        return false;
    const std::string profiles = GetFileName(name, kRoleProfiles);
    const std::string station = GetFileName(name, kRoleStation);
    bool written = true;
    for (const char* valueName : kProfileValueNames) {
        if (strcmp(valueName, kEapBlob) == 0) {
            const std::string hex = ProfileBlobHex(profiles, section, GetFileName(name, kRoleProfileBlobs), section);
            // The station blob file has just this record, so it is replaced whole, with no old
            // text to read or edit first.
            if (!hex.empty())
                written = ReplaceWholeFile(GetFileName(name, kRoleStationBlob), BlobRecord(kConfigSection, hex)) &&
                          written;
            continue;
        }
        if (WrittenWithSsid(valueName))
            continue;
        std::string value = ReadFileValue(profiles, section, valueName);
        written = WriteFileValue(station, kConfigSection, valueName, value, SecretStyle::Protected) && written;
        WipeText(&value);
    }
    return written;
}

// Builds the whole text in memory and writes the file once, so a value that cannot be stored
// leaves an existing file as it was. The loop still runs to its end after such a value, and the
// collected values are wiped before the early return.
bool CIniStore::ExportProfileSection(const std::string& name, const std::string& section, const std::string& file)
{
    if (!Usable() || file.empty())
        return false;
    const std::string profiles = GetFileName(name, kRoleProfiles);
    IniSection exported;
    exported.name = section;
    bool storable = true;
    for (const char* valueName : kProfileValueNames) {
        if (strcmp(valueName, "ActiveTime") == 0 || strcmp(valueName, kEapBlob) == 0 || WrittenWithSsid(valueName))
            continue;
        std::string value = ReadFileValue(profiles, section, valueName);
        std::string stored;
        storable = StoredForm(valueName, value, SecretStyle::Exchange, &stored) && storable;
        WipeText(&value);
        exported.keys.push_back({valueName, stored});
        WipeText(&stored);
        // StoredForm gives only the value; the flag that WriteFileValue would add has to be added
        // here. The lookup keeps it to one entry even if several names are kept as hex.
        if (IsHexSsidName(valueName) && !exported.Find(kSsidInHex))
            exported.keys.push_back({kSsidInHex, "1"});
    }
    std::string text = storable ? IniSectionText(exported) : std::string();
    for (IniKey& key : exported.keys)
        WipeText(&key.value);
    if (!storable)
        return false;
    // The length was already exported as an ordinary value of the section, so an import can find
    // both halves again.
    const std::string hex = ProfileBlobHex(profiles, section, GetFileName(name, kRoleProfileBlobs), section);
    if (!hex.empty())
        text += BlobRecord(section + kExportBlobSuffix, hex);
    const bool replaced = ReplaceWholeFile(file, text);
    WipeText(&text);
    return replaced;
}

namespace {

// Whether an import file can be a profile file at all: a missing file is
// one without profiles; a file of other bytes than text is none.
bool ImportFileIsText(const std::string& file)
{
    std::string bytes;
    const WholeFileRead read = ReadWholeFile(file, kMaxImportFileBytes, &bytes);
    const bool text = read == WholeFileRead::kMissing || (read == WholeFileRead::kRead && IsProfileFileText(bytes));
    WipeText(&bytes);
    return text;
}

// Whether the section named profile of a text file holds a profile whose
// SSID and numbers are of their kind.
bool ImportFileHoldsProfile(const std::string& file, const std::string& profile)
{
    std::string bytes;
    if (ReadWholeFile(file, kMaxImportFileBytes, &bytes) != WholeFileRead::kRead) {
        WipeText(&bytes);
        return false;
    }
    std::vector<IniSection> sections = ParseIniText(bytes.data(), bytes.size());
    WipeText(&bytes);
    bool holds = false;
    for (IniSection& section : sections) {
        std::string refused;
        // After a match the loop goes on, since the values of the remaining sections have to be
        // wiped too.
        if (!holds && SameProfileName(section.name, profile))
            holds = ProfileSectionIsProfile(section, &refused);
        for (IniKey& key : section.keys)
            WipeText(&key.value);
    }
    return holds;
}

}  // namespace

// Refusals that depend on the file alone come before the lock, and nothing is written until every
// test has passed. Returns 1, one of the NIVR codes for no profile, several profiles or a
// duplicate, or -1 for other failures.
int CIniStore::ImportProfileSection(const std::string& name, const std::string& file)
{
    // A missing file passes this test, has no section names and so ends as
    // NIVR_ERROR_NO_PROFILE_IN_FILE below.
    if (!ImportFileIsText(file))
        return -1;
    const std::vector<std::string> sections = GetSectionNames(file);
    if (sections.empty())
        return NIVR_ERROR_NO_PROFILE_IN_FILE;
    if (sections.size() > 1)
        return NIVR_ERROR_MORE_THAN_ONE_PROFILE_IN_FILE;
    const std::string& profile = sections.front();
    if (!IsStorableProfileName(profile) || !Usable() || !ImportFileHoldsProfile(file, profile))
        return -1;
    StoreLock lock(m_folder);
    if (!lock.Owned())
        return -1;
    // Tested under the lock, so no other holder can add the name before the writes. The cleanup at
    // the end relies on it too: as the profile did not exist, deleting the section removes only
    // what this import wrote.
    if (ProfileExists(name, profile))
        return NIVR_ERROR_DUPLICATE_PROFILE;
    const std::string profiles = GetFileName(name, kRoleProfiles);
    // The blob and its length travel together, or neither does.
    const std::string hex = ProfileBlobHex(file, profile, file, profile + kExportBlobSuffix);
    bool written = hex.empty() || WriteProfileBlob(name, profile, hex);
    for (const char* valueName : kProfileValueNames) {
        if (!written)
            break;
        if (strcmp(valueName, kEapBlob) == 0 || WrittenWithSsid(valueName))
            continue;
        std::string value = ReadFileValue(file, profile, valueName);
        // A file that claims length 100 but has no usable record of 200 digits is stored with an
        // empty length, which BlobLengthOf reads as 0.
        if (strcmp(valueName, kEapBlobLength) == 0 && hex.empty())
            value.clear();
        written = WriteFileValue(profiles, profile, valueName, value, SecretStyle::Protected);
        WipeText(&value);
    }
    if (!written) {
        // All of the profile or none of it: what was written goes again.
        DeleteProfileSection(name, profile);
        return -1;
    }
    return 1;
}

std::vector<std::string> CIniStore::GetSectionNames(const std::string& file) const
{
    std::vector<std::string> names;
    if (file.empty())
        return names;
    std::string buffer;
    for (DWORD room = 1024; room <= (1u << 24); room *= 2) {
        buffer.assign(room, '\0');
        const DWORD length = GetPrivateProfileSectionNamesA(&buffer[0], room, file.c_str());
        // When the names do not fit, the call returns the room less two: 1022 for 1024, so the sum
        // is not below the room and the buffer doubles. At the limit of 16 MB the loop ends with
        // the cut list.
        if (length + 2 < room) {
            buffer.resize(length);
            break;
        }
    }
    size_t at = 0;
    // The names follow one another, each ended by a NUL. "Home\0Office\0" gives "Home" at 0 and
    // "Office" at 5, and the next start, 12, is the end of the buffer.
    while (at < buffer.size() && buffer[at]) {
        const size_t end = buffer.find('\0', at);
        names.push_back(buffer.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return names;
}

// Leaves out the working copy of a save under way, which would otherwise show up as a profile of
// its own.
std::vector<std::string> CIniStore::GetProfileNames(const std::string& name) const
{
    std::vector<std::string> names = GetSectionNames(GetFileName(name, kRoleProfiles));
    for (auto it = names.begin(); it != names.end();)
        it = *it == kBesideSection ? names.erase(it) : it + 1;
    return names;
}

int CIniStore::ProfileExists(const std::string& name, const std::string& section) const
{
    for (const std::string& stored : GetProfileNames(name))
        if (SameProfileName(stored, section))
            return 1;
    return 0;
}

int CIniStore::DeleteProfileSection(const std::string& name, const std::string& section)
{
    const std::string file = GetFileName(name, kRoleProfiles);
    if (file.empty())
        return 0;
    StoreLock lock(m_folder);
    if (!lock.Owned())
        return 0;
    // Every spelling of the name goes, and so do the blob records of every
    // spelling once the section is gone.
    if (!RewriteStoreFile(m_folder, file, [&](const std::string& text, std::string* edited) {
            *edited = RemoveSection(text, section);
            // Counts as a change even if no such section was there, so deleting an absent profile
            // from a readable file succeeds.
            return true;
        }))
        return 0;
    RemoveBlobRecord(name, section);
    return 1;
}

// Changes only the spelling of a section name, as from "home" to "Home". Names that
// SameProfileName tells apart are refused with 0, because a real rename must also move the blob
// record.
int CIniStore::RespellProfileSection(const std::string& name, const std::string& from, const std::string& to)
{
    const std::string file = GetFileName(name, kRoleProfiles);
    if (file.empty() || !SameProfileName(from, to))
        return 0;
    return RewriteStoreFile(m_folder, file,
                            [&](const std::string& text, std::string* edited) {
                                *edited = RenameSection(text, from, to);
                                return true;
                            })
               ? 1
               : 0;
}

// The stored section is taken from the whole file read under the lock: a
// file that is there but cannot be read refuses the save, which would
// otherwise start from an empty section and replace the stored one whole.
bool CIniStore::BeginBesideSection(const std::string& name, const std::string& section)
{
    const std::string file = GetFileName(name, kRoleProfiles);
    StoreLock lock(m_folder);
    if (file.empty() || !lock.Owned())
        return false;
    // Values written earlier through the profile calls must be in the file before it is read and
    // replaced as a whole.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
    std::string text;
    switch (ReadWholeFile(file, kMaxStoreFileSize, &text)) {
    case WholeFileRead::kMissing:
        return true;  // nothing stored yet
    case WholeFileRead::kRead:
        break;
    default:
        DebugLog("[VQ][Nivex] CIniStore: the profile file could not be read; the save is refused\n");
        return false;
    }
    std::string edited = CopySectionBeside(text, section, kBesideSection);
    // Equal texts mean there was nothing to copy or clear, so the rewrite is spared and the save
    // may go on.
    const bool written = edited == text || ReplaceWholeFile(file, edited);
    WipeText(&text);
    WipeText(&edited);
    return written;
}

// Puts the finished copy in the place of the stored section with a single rewrite. False when
// SwitchSection finds nothing to switch or the rewrite fails; the stored profile then remains.
bool CIniStore::SwitchBesideSection(const std::string& name, const std::string& section)
{
    const std::string file = GetFileName(name, kRoleProfiles);
    return !file.empty() && RewriteStoreFile(m_folder, file, [&](const std::string& text, std::string* edited) {
        return SwitchSection(text, section, kBesideSection, edited);
    });
}

void CIniStore::DropBesideSection(const std::string& name)
{
    const std::string file = GetFileName(name, kRoleProfiles);
    StoreLock lock(m_folder);
    // A null key name deletes the entire section. The other sections are not touched, so this
    // abandons a save without changing the stored profile.
    if (!file.empty() && lock.Owned())
        WritePrivateProfileStringA(kBesideSection, nullptr, nullptr, file.c_str());
}
