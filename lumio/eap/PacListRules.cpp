/*
 * Keeps the PAC list's rows and converts them to and from the profile's fixed-size records. An
 * import checks everything before it adds a row, so a refusal leaves the list as it was. Both
 * slash directions count as separators throughout. The functions work on what they are given and
 * touch no files themselves.
 */
#include "lumio/eap/PacListRules.h"

#include <string.h>

namespace {

CString FieldText(const char* field, size_t size)
{
    return CString(field, static_cast<int>(strnlen(field, size)));
}

void CopyField(char* field, size_t size, const CString& text)
{
    memset(field, 0, size);
    // One byte is kept for the zero that memset left: a 300-character text in a 256-byte field is
    // cut to 255.
    const size_t n = static_cast<size_t>(text.GetLength()) < size - 1 ? static_cast<size_t>(text.GetLength()) : size - 1;
    memcpy(field, text.GetString(), n);
}

int LastSeparator(const CString& path)
{
    // ReverseFind gives -1 for a missing character, so the larger result is the last separator, or
    // -1 when there is none. PacFileName then starts at 0 and returns the whole text.
    const int back = path.ReverseFind('\\');
    const int slash = path.ReverseFind('/');
    return back > slash ? back : slash;
}

}  // namespace

CString PacFileName(const CString& path)
{
    return path.Mid(LastSeparator(path) + 1);
}

PacImport ImportPac(std::vector<PacListRow>& rows, const CString& path)
{
    // Tested first, so a full list answers ListFull even for a path it already holds.
    if (static_cast<int>(rows.size()) >= kPacListMax)
        return PacImport::ListFull;
    for (const PacListRow& row : rows)
        if (row.Path == path)
            return PacImport::AlreadyListed;
    PacListRow row;
    row.Name = PacFileName(path);
    row.Path = path;
    // The name is part of the path, so checking the path's length covers both. A path that ends in
    // a separator has no file name and is refused with the same result.
    if (path.GetLength() > kPacFieldMax || row.Name.IsEmpty())
        return PacImport::TooLong;
    rows.push_back(row);
    return PacImport::Added;
}

bool PacDeletable(const CString& path, const CString& provisionFolder)
{
    const int separator = LastSeparator(path);
    // Refuses a bare file name (-1) and a file directly under a leading separator (0), since
    // neither names a folder to compare.
    if (separator <= 0 || provisionFolder.IsEmpty())
        return false;
    CString folder = provisionFolder;
    // Trailing separators go, because path.Left(separator) has none: "C:\Pac\" must compare equal
    // to "C:\Pac".
    while (folder.GetLength() > 1 && (folder.Right(1) == "\\" || folder.Right(1) == "/"))
        folder = folder.Left(folder.GetLength() - 1);
    // More than four characters means that ".pac" alone does not pass. The folder must match in
    // full, so a file in a subfolder is refused.
    const CString name = path.Mid(separator + 1);
    return path.Left(separator).CompareNoCase(folder) == 0 && name.GetLength() > 4 &&
           name.Right(4).CompareNoCase(".pac") == 0 && name.Find("..") < 0;
}

void TogglePac(PacListRow& row)
{
    row.Selected = row.Selected == 1 ? 0 : 1;
}

std::vector<VdPacListEntry> PacEntriesOf(const std::vector<PacListRow>& rows)
{
    std::vector<VdPacListEntry> entries(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        VdPacListEntry& e = entries[i];
        memset(&e, 0, sizeof e);
        e.InUse = rows[i].Selected == 1 ? 1 : 0;
        CopyField(e.FileName, sizeof e.FileName, rows[i].Name);
        CopyField(e.FilePath, sizeof e.FilePath, rows[i].Path);
    }
    return entries;
}

std::vector<PacListRow> PacRowsOf(const VdPacListEntry* entries, int count)
{
    std::vector<PacListRow> rows;
    // A null array gives no rows, whatever the count.
    for (int i = 0; entries && i < count; ++i) {
        PacListRow row;
        row.Selected = entries[i].InUse == 1 ? 1 : 0;
        row.Name = FieldText(entries[i].FileName, sizeof entries[i].FileName);
        row.Path = FieldText(entries[i].FilePath, sizeof entries[i].FilePath);
        rows.push_back(row);
    }
    return rows;
}

CString WithNumber(const CString& text, int number)
{
    const int at = text.Find("%d");
    if (at < 0)
        return text;
    CString n;
    n.Format("%d", number);
    // Only the first "%d" is replaced: "Delete %d files" with 3 becomes "Delete 3 files".
    return text.Left(at) + n + text.Mid(at + 2);
}
