/*
 * Picks the stored EAP-FAST PAC file that fits an identity and writes the PACs that the supplicant
 * hands back. Load steps through the profile's list by way of LoadPac and NextEntry, and leaves
 * its outcome in m_nPacIndex and m_bNewPacFile. Save reads those two to choose between a new
 * numbered file, which also enters the list, and the backup file, so it depends on the Load before
 * it. The registry receives the paths, the lengths and the identities, while the key and the
 * opaque part are written to the PAC file alone. Buffers that held a whole record are wiped after
 * use.
 */
#include "FastPac.h"

#include <windows.h>

#include <stdio.h>
#include <string.h>

#include <vector>

#include "AdapterFunc.h"
#include "DebugLog.h"
#include "MS80211.h"
#include "PacFile.h"
#include "ProfileStore.h"
#include "RegAccess.h"
#include "WholeFile.h"

namespace {

// A copy of the supplicant's record that wipes its key material when it goes.
struct PacCopy {
    explicit PacCopy(const VdPacRecord& pac) : record(pac) {}
    // SecureZeroMemory, because a compiler may drop a plain memset on an object whose life is
    // ending. The destructor covers each early return in Save.
    ~PacCopy() { SecureZeroMemory(&record, sizeof record); }
    VdPacRecord record;
};

void CopyPath(const std::string& text, char* path)
{
    // The zero fill supplies the terminator, so at most 255 characters fit. A longer text leaves
    // the path empty rather than cut, as a cut path would name another file.
    memset(path, 0, kPacPathSize);
    if (text.size() < kPacPathSize)
        memcpy(path, text.data(), text.size());
}

// A PAC file's bytes when it holds at most a record; *opened tells whether
// it could be opened at all.
std::vector<uint8_t> ReadPacFileBytes(const char* path, bool* opened)
{
    std::string bytes;
    const WholeFileRead read = ReadWholeFile(path, sizeof(VdPacRecord), &bytes);
    *opened = read != WholeFileRead::kMissing;
    std::vector<uint8_t> out(bytes.begin(), bytes.end());
    // The bytes now exist twice. The string is wiped here; the returned vector is the caller's to
    // wipe.
    if (!bytes.empty())
        SecureZeroMemory(&bytes[0], bytes.size());
    return out;
}

void Wipe(std::vector<uint8_t>* bytes)
{
    if (!bytes->empty())
        SecureZeroMemory(bytes->data(), bytes->size());
}

std::string Decimal(uint32_t value)
{
    char text[16];
    snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return text;
}

void WriteText(const std::string& keyPath, const char* name, const std::string& text)
{
    AdapterFunc::WriteRegValue(HKEY_LOCAL_MACHINE, keyPath.c_str(), name, text.c_str(), REG_SZ,
                               static_cast<DWORD>(text.size()));
}

}  // namespace

std::string CFastPac::ActiveProfileName() const
{
    CString name;
    // No active profile and a name that cannot be stored both give an empty string, which callers
    // take to mean that there is no profile.
    if (m_engine.GetActiveProfileName(&name, nullptr, nullptr) != NIVR_ERROR_SUCCESS ||
        !IsStorableProfileName(name.GetString()))
        return std::string();
    return name.GetString();
}

int CFastPac::PacListCount(const std::string& profileName) const
{
    int count = 0;
    // A null list asks for the count alone. count starts at 0, so a call that does not set it
    // reads as an empty list.
    m_engine.GetPACListFromReg(nullptr, &count, profileName.c_str());
    return count;
}

int CFastPac::Load(char* path, const char* identity, int mode)
{
    if (!path)
        return NIVR_ERROR_SUCCESS;
    const int count = PacListCount(ActiveProfileName());
    memset(path, 0, kPacPathSize);
    // Every round moves the index on or ends the search; the bound only
    // guards against a list that grows while it is searched.
    for (int round = 0; round <= count + 1 && (m_nPacIndex < count || count == 0); ++round) {
        memset(path, 0, kPacPathSize);
        if (LoadPac(path, identity, mode) == 1)
            break;
    }
    return NIVR_ERROR_SUCCESS;
}

int CFastPac::LoadPac(char* path, const char* identity, int mode)
{
    const std::string profileName = ActiveProfileName();
    int count = PacListCount(profileName);
    const std::string iidText = [&] {
        const PacIid iid = PacIidOf(identity, kPacPathSize);
        return std::string(iid.text, iid.length);
    }();
    DebugLog("[VQ][Nivex] FuncParmis::GetIID - IID is %s\n", iidText.c_str());

    std::string candidate;
    if (mode == 1) {
        std::vector<VdPacListEntry> list(static_cast<size_t>(count));
        if (count > 0)
            m_engine.GetPACListFromReg(list.data(), &count, profileName.c_str());
        // The list may have changed between the count and the read, so no index may pass the
        // entries that were allocated.
        count = count < static_cast<int>(list.size()) ? count : static_cast<int>(list.size());
        bool found = false;
        // Starting at the current index keeps rejected entries from being tried again until
        // Restart sets it back to 0.
        for (int i = m_nPacIndex < 0 ? 0 : m_nPacIndex; i < count; ++i) {
            if (list[static_cast<size_t>(i)].InUse == 1) {
                const VdPacListEntry& entry = list[static_cast<size_t>(i)];
                candidate.assign(entry.FilePath, strnlen(entry.FilePath, sizeof entry.FilePath));
                m_bNewPacFile = false;
                m_nPacIndex = i;
                found = true;
                break;
            }
        }
        if (!found) {
            m_bNewPacFile = true;
            // An index equal to the count marks the list as used up; Save tests for this before it
            // makes a new file.
            if (m_nPacIndex < count)
                m_nPacIndex = count;
        }
    } else {
        m_bNewPacFile = true;
        // Any other mode skips the whole list, so the candidate stays empty and the call ends by
        // asking for provisioning.
        m_nPacIndex = count;
    }
    DebugLog("[VQ][Nivex] FuncParmis::LoadPac(): PAC: current pac index = %d\nPAC: current pac file path = %s\n",
             m_nPacIndex, candidate.c_str());

    if (candidate.empty()) {
        m_bNewPacFile = true;
        DebugLog("[VQ][Nivex] FuncParmis::LoadPac(): PAC: provisioning IID \"%s\"\n", iidText.c_str());
        return 1;
    }

    bool opened = false;
    std::vector<uint8_t> bytes = ReadPacFileBytes(candidate.c_str(), &opened);
    // A file that cannot be opened shares the wrong-size verdict, so it is passed over like a
    // damaged one. The check on opened below keeps it from being logged as a read error.
    const PacFileVerdict verdict =
        opened ? CheckPacFile(bytes.data(), bytes.size(), {iidText.data(), iidText.size()}) : PacFileVerdict::kWrongSize;
    if (opened && verdict == PacFileVerdict::kWrongSize)
        DebugLog("[VQ][Nivex] FuncParmis::LoadPac(): PAC: error reading file\n");
    else if (verdict == PacFileVerdict::kInvalid)
        DebugLog("[VQ][Nivex] FuncParmis::LoadPac(): PAC: invalid file\n");
    else if (verdict == PacFileVerdict::kOtherIid)
        DebugLog("[VQ][Nivex] FuncParmis::LoadPac(): PAC: file has different IID\n");

    if (verdict != PacFileVerdict::kMatch) {
        Wipe(&bytes);
        // Each verdict but kMatch moves on to the next entry; a differing I-ID length does so
        // without a log line of its own.
        return NextEntry(count, iidText);
    }
    CopyPath(candidate, path);
    {
        VdPacRecord pac;
        // kMatch guarantees that the file is exactly one record long, so this copy stays inside
        // the vector. The local record is wiped by hand and the PacCopy by its destructor.
        memcpy(&pac, bytes.data(), sizeof pac);
        PacCopy copy(pac);
        SecureZeroMemory(&pac, sizeof pac);
        SavePacFileToRegistry(copy.record, profileName);
    }
    Wipe(&bytes);
    DebugLog("[VQ][Nivex] FuncParmis::LoadPac(): PAC: loading file \"%s\"\n", candidate.c_str());
    return 1;
}

int CFastPac::NextEntry(int count, const std::string& iid)
{
    // Without this step Load would try the same entry again. With a count of 2 and index 1, the
    // index becomes 2, 0 is returned, and Load's own condition ends the search. The flag goes back
    // to true because LoadPac cleared it when it picked the entry.
    ++m_nPacIndex;
    m_bNewPacFile = true;
    if (m_nPacIndex > count) {
        DebugLog("[VQ][Nivex] FuncParmis::LoadPac(): PAC: provisioning IID \"%s\"\n", iid.c_str());
        return 1;
    }
    return 0;
}

std::string CFastPac::MakeFilename(const char* baseName) const
{
    const std::string base = SafePacBaseName(baseName);
    if (base.empty())
        return std::string();
    char folder[MAX_PATH];
    const DWORD n = GetCurrentDirectoryA(sizeof folder, folder);
    // GetCurrentDirectoryA gives 0 on failure and the size it needs when the buffer is too small,
    // so neither result may be used as a text length.
    if (n == 0 || n >= sizeof folder)
        return std::string();
    std::string dir(folder, n);
    // Only a root such as "C:\" ends in a backslash; the name builders add their own.
    if (!dir.empty() && dir.back() == '\\')
        dir.pop_back();
    // A provisioned PAC gets the first free number, and a folder of that name counts as taken too.
    // The backup name is fixed and not tested, so each backup replaces the one before.
    const std::string name =
        m_bNewPacFile ? NumberedPacFileName(dir, base,
                                            [](const std::string& candidate) {
                                                return GetFileAttributesA(candidate.c_str()) !=
                                                       INVALID_FILE_ATTRIBUTES;
                                            })
                      : BackupPacFileName(dir, base);
    // The name must fit a list entry's path.
    return name.size() < kPacPathSize ? name : std::string();
}

void CFastPac::SavePacFileToRegistry(const VdPacRecord& pac, const std::string& profileName) const
{
    const std::string keyPath = AdapterKey(m_engine.Adapter().DriverInstance).ProfilePath(profileName.c_str());
    if (keyPath.empty())
        return;
    WriteText(keyPath, "UsePAC", "1");
    WriteText(keyPath, "PacAidLen", Decimal(pac.AidLen));
    WriteText(keyPath, "PacIidLen", Decimal(pac.IidLen));
    WriteText(keyPath, "PacKeyLen", Decimal(pac.KeyLen));
    WriteText(keyPath, "PacOpaqueLen", Decimal(pac.OpaqueLen));
    // The identities as they are; the PAC key and the PAC-Opaque stay in the
    // PAC file alone, their place here zero.
    const size_t identities = size_t{pac.AidLen} + pac.IidLen;
    // Both callers come here after a 64-bit check of the lengths, in CheckPacFile or
    // IsSavablePacRecord. This test keeps the copy below within Data.
    const size_t total = identities + pac.KeyLen + pac.OpaqueLen;
    if (total > sizeof pac.Data)
        return;
    // With lengths of 16, 5, 32 and 100, the value is 153 bytes long: the first 21 are the
    // identities and the other 132 stay zero.
    std::vector<uint8_t> data(total, 0);
    memcpy(data.data(), pac.Data, identities);
    AdapterFunc::WriteRegValue(HKEY_LOCAL_MACHINE, keyPath.c_str(), "PacData", data.data(), REG_BINARY,
                               static_cast<DWORD>(data.size()));
}

void CFastPac::RecordNewFile(const char* path, const std::string& profileName) const
{
    int count = PacListCount(profileName);
    std::vector<VdPacListEntry> list(static_cast<size_t>(count));
    if (count > 0)
        m_engine.GetPACListFromReg(list.data(), &count, profileName.c_str());
    list.resize(static_cast<size_t>(count < static_cast<int>(list.size()) ? count : static_cast<int>(list.size())));
    bool matched = false;
    for (VdPacListEntry& entry : list) {
        // A path already listed is marked in use again instead of being added twice. The
        // comparison is case-sensitive.
        if (strncmp(entry.FilePath, path, sizeof entry.FilePath) == 0) {
            entry.InUse = 1;
            matched = true;
        }
    }
    if (!matched) {
        VdPacListEntry entry;
        // Clears the unused tails of the text fields as well, so no stray stack bytes are handed
        // on with the entry.
        memset(&entry, 0, sizeof entry);
        entry.InUse = 1;
        lstrcpynA(entry.FilePath, path, sizeof entry.FilePath);
        lstrcpynA(entry.FileName, PacFileNameOf(entry.FilePath), sizeof entry.FileName);
        list.push_back(entry);
    }
    const int n = static_cast<int>(list.size());
    // The list goes out under the empty name and, when there is an active profile, under that
    // profile as well. The PAC file path below follows the same pattern.
    m_engine.SetPACListReg(list.data(), n, "");
    if (!profileName.empty())
        m_engine.SetPACListReg(list.data(), n, profileName.c_str());

    const AdapterKey adapter(m_engine.Adapter().DriverInstance);
    if (adapter.Empty())
        return;
    WriteText(adapter.Path(), "PACFilePath", path);
    if (!profileName.empty())
        WriteText(adapter.ProfilePath(profileName.c_str()), "PACFilePath", path);
}

int CFastPac::Save(const VdPacRecord* pac, char* path, const char* baseName)
{
    if (!pac || !path)
        return 0;
    const std::string profileName = ActiveProfileName();
    const int count = PacListCount(profileName);
    // Decided before anything changes the flag. With two entries, a Load that stopped at index 1
    // cleared the flag, so the PAC goes to the backup file; one that ran on to index 2 leads to a
    // new numbered file.
    const bool newFile = m_bNewPacFile && m_nPacIndex >= count;
    if (newFile)
        memset(path, 0, kPacPathSize);

    // Copied before the check, so the record that was checked is the one written, even if the
    // caller's memory changes meanwhile.
    PacCopy copy(*pac);
    if (!IsSavablePacRecord(copy.record))
        return 0;
    DebugLog("[VQ][Nivex] FuncParmis::FastPacSave(): IID Length is %d\n", static_cast<int>(copy.record.IidLen));

    if (strnlen(path, kPacPathSize) == 0) {
        const std::string name = MakeFilename(baseName);
        if (name.empty())
            return 0;
        CopyPath(name, path);
    }
    std::string target;
    if (newFile) {
        target.assign(path, strnlen(path, kPacPathSize));
    } else {
        // path keeps naming the file Load chose, while the record goes to a name of its own.
        target = MakeFilename(baseName);
        if (target.empty())
            return 0;
    }

    // The file is written whole beside its place and moved there: a failed
    // write leaves no half file, and a file or link someone planted under
    // the name is replaced, never written through. Only a file that is
    // there is recorded in the list and the profile.
    if (!ReplaceWholeFile(target, &copy.record, sizeof copy.record)) {
        DebugLog("[VQ][Nivex] FuncParmis::FastPacSave(): PAC: writing \"%s\" failed\n", target.c_str());
        if (newFile)
            memset(path, 0, kPacPathSize);
        return 0;
    }
    if (newFile)
        RecordNewFile(target.c_str(), profileName);
    if (m_bNewPacFile)
        SavePacFileToRegistry(copy.record, profileName);
    // Cleared only after a successful write: a further Save before the next Load then takes the
    // backup name, while a failed one can be tried again as before.
    m_bNewPacFile = false;
    return 1;
}
