// The EAP-FAST tab's PAC list: its rows, the import and removal rules and
// the records a profile stores them in.
#pragma once

#include <vector>

#include "platform/mfc/afxstr.h"
#include "nivex/include/NivexTypes.h"

struct PacListRow {
    int Selected = 0;  // 1: the profile uses this PAC
    CString Name;      // the file name without its folder
    CString Path;      // the full path
};

constexpr int kPacListMax = 50;
// A name or path must fit its 256-byte field with the terminator.
constexpr int kPacFieldMax = static_cast<int>(sizeof(VdPacListEntry::FilePath)) - 1;

enum class PacImport { Added, AlreadyListed, ListFull, TooLong };

// The file name part of a path (after its last "\" or "/").
CString PacFileName(const CString& path);
// Appends the file unless the list is full, the exact path is listed
// already, or its name or path would not fit their fields.
PacImport ImportPac(std::vector<PacListRow>& rows, const CString& path);
// A PAC file may be deleted with its row only where PAC files are
// provisioned: a ".pac" file directly in that folder.
bool PacDeletable(const CString& path, const CString& provisionFolder);
// A double click: 1 becomes 0, anything else 1.
void TogglePac(PacListRow& row);
// The stored records: the rows in order, texts cut inside their fields.
std::vector<VdPacListEntry> PacEntriesOf(const std::vector<PacListRow>& rows);
// The rows of stored records in order (none for a negative count), each
// text read within its field.
std::vector<PacListRow> PacRowsOf(const VdPacListEntry* entries, int count);
// A language text with one "%d" as the number given; a text without one
// stays as it is (a language text is never used as a format).
CString WithNumber(const CString& text, int number);
