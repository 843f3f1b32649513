/*
 * Runs the EAP-FAST tab: a provisioning tunnel picked from a menu button, two check boxes and a
 * list of PAC files. m_PacEntries is the one store of rows; the list control holds only a count
 * and asks OnListItemData for each cell, so a change to the vector has to be followed by
 * RefreshPacList. Files enter the vector through ImportPac, from a scan of the current folder or
 * from the import dialog, and leave it through RemoveRow. A tunnel passes through ChooseTunnel,
 * which sets the member and the caption and then tells the owner.
 */
#include "lumio/panels/eap/PageEAPFastDlg.h"

#include <commdlg.h>

#include <string>

#include "lumio/eap/EapChoices.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "lumio/binding/WlanApiDll.h"
#include "platform/mfc/afxmodal.h"

BEGIN_MESSAGE_MAP(CPageEAPFastDlg, CLumioPage)
    ON_MESSAGE(WM_VD_8021X_TUNNEL_MENU, OnTunnelMenu)
    ON_COMMAND_RANGE(ID_8021X_TUNNEL, ID_8021X_TUNNEL + 2, OnTunnelChosen)
    ON_BN_CLICKED(IDC_FAST_PROVISION, OnCheck)
    ON_BN_CLICKED(IDC_FAST_USE_PAC, OnCheck)
    ON_BN_CLICKED(IDC_FAST_IMPORT, OnImport)
    ON_BN_CLICKED(IDC_FAST_REMOVE, OnRemove)
    ON_NOTIFY(NM_DBLCLK, IDC_FAST_LIST, OnListDoubleClick)
    ON_MESSAGE(WM_QUICKLIST_GETLISTITEMDATA, OnListItemData)
END_MESSAGE_MAP()

namespace {

// Returns an empty string on failure. On success n is the length without the terminator, and for a
// buffer that is too small it is the size needed, so n has to lie between 1 and MAX_PATH - 1.
CString CurrentFolder()
{
    char folder[MAX_PATH + 1] = {};
    const DWORD n = ::GetCurrentDirectoryA(MAX_PATH, folder);
    return n > 0 && n < MAX_PATH ? CString(folder) : CString();
}

// The Selected column's marks: an empty and a checked box.
enum PacMark { MARK_EMPTY = 0, MARK_CHECKED = 1, MARK_COUNT = 2 };
const int kMarkSize = 16;

// The two boxes drawn at run time, 16 pixels each; white is transparent,
// so the box's inside is drawn just off white.
HIMAGELIST MakePacMarks()
{
    // ILC_MASK gives the list the mask that ImageList_AddMasked fills from the white pixels.
    HIMAGELIST marks = ::ImageList_Create(kMarkSize, kMarkSize, ILC_COLOR24 | ILC_MASK, MARK_COUNT, 0);
    if (!marks)
        return nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // Made from the screen DC, not from the new memory DC: that one still holds a monochrome
    // bitmap, and a strip compatible with it would have no colours.
    HBITMAP strip = ::CreateCompatibleBitmap(screen, kMarkSize * MARK_COUNT, kMarkSize);
    ::ReleaseDC(nullptr, screen);
    if (dc && strip) {
        // The former bitmap is kept to be selected back before the strip is added, as a bitmap
        // still selected into a DC cannot be handed to the image list.
        HGDIOBJ old = ::SelectObject(dc, strip);
        RECT all = {0, 0, kMarkSize * MARK_COUNT, kMarkSize};
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        HPEN frame = ::CreatePen(PS_SOLID, 1, RGB(96, 96, 96));
        HPEN tick = ::CreatePen(PS_SOLID, 2, RGB(24, 24, 24));
        HBRUSH inside = ::CreateSolidBrush(RGB(254, 254, 254));
        for (int m = 0; m < MARK_COUNT; ++m) {
            // The checked box has m = 1 and starts at x = 16: its frame runs from 18 up to but not
            // including 31, and the tick goes from (20, 8) through (23, 11) to (28, 5).
            const int x = m * kMarkSize;
            HGDIOBJ oldPen = ::SelectObject(dc, frame);
            HGDIOBJ oldBrush = ::SelectObject(dc, inside);
            ::Rectangle(dc, x + 2, 2, x + 15, 15);
            ::SelectObject(dc, oldBrush);
            if (m == MARK_CHECKED) {
                ::SelectObject(dc, tick);
                ::MoveToEx(dc, x + 4, 8, nullptr);
                ::LineTo(dc, x + 7, 11);
                ::LineTo(dc, x + 12, 5);
            }
            ::SelectObject(dc, oldPen);
        }
        ::DeleteObject(frame);
        ::DeleteObject(tick);
        ::DeleteObject(inside);
        ::SelectObject(dc, old);
        ::ImageList_AddMasked(marks, strip, RGB(255, 255, 255));
    }
    if (strip)
        ::DeleteObject(strip);
    if (dc)
        ::DeleteDC(dc);
    // The caller owns the list and has to destroy it.
    return marks;
}

void Say(HWND owner, const CString& text)
{
    ShowMessageBox(owner, text);
}

}  // namespace

CPageEAPFastDlg::~CPageEAPFastDlg()
{
    // The list shares its image list (LVS_SHAREIMAGELISTS): the tab frees it.
    if (m_hMarks)
        ::ImageList_Destroy(m_hMarks);
}

BOOL CPageEAPFastDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    SetControlText(IDC_FAST_PROVISION, IDS_PROVISION_MODE);
    SetControlText(IDC_FAST_TUNNEL_LABEL, IDS_PROVISIONING_TUNNEL);
    SetControlText(IDC_FAST_USE_PAC, IDS_PAC);
    SetControlText(IDC_FAST_LIST_TITLE, IDS_PAC_LIST);
    SetControlText(IDC_FAST_IMPORT, IDS_IMPORT_FILE);
    SetControlText(IDC_FAST_REMOVE, IDS_REMOVE_FILE);
    SetControlText(IDC_FAST_PATH_LABEL, IDS_PAC_FILE_PATH);
    m_btnTunnel.SubclassDlgItem(IDC_FAST_TUNNEL, this);
    m_btnTunnel.SetMenu(IDM_8021X_TUNNEL, m_hWnd, WM_VD_8021X_TUNNEL_MENU);
    m_list.SubclassDlgItem(IDC_FAST_LIST, this);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    m_hMarks = MakePacMarks();
    if (m_hMarks)
        m_list.SetImageList(m_hMarks, LVSIL_SMALL);
    CRect r;
    m_list.GetClientRect(&r);
    // A fifth of the list, and no less than its caption needs.
    const int caption = static_cast<int>(
        ::SendMessageA(m_list.m_hWnd, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>("Selected")));
    // With a client width of 300 a fifth is 60; a caption of 50 pixels needs 50 + 16 = 66, so 66
    // wins. The file name column takes 210.
    const int selected = r.Width() * 2 / 10;
    m_list.InsertColumn(0, "Selected", LVCFMT_CENTER, caption + 16 > selected ? caption + 16 : selected);
    m_list.InsertColumn(1, "File Name", LVCFMT_LEFT, r.Width() * 7 / 10);
    // The provisioning choices are offered where Lumio.ini enables them.
    const bool enhanced = g_WlanApi.m_bEAPFastEnhancement == 1;
    for (int id : {IDC_FAST_PROVISION, IDC_FAST_TUNNEL_LABEL, IDC_FAST_TUNNEL})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), enhanced ? TRUE : FALSE);
    // Only the tunnel and its label are hidden as well; the provisioning box stays visible but
    // disabled.
    for (int id : {IDC_FAST_TUNNEL_LABEL, IDC_FAST_TUNNEL})
        ::ShowWindow(::GetDlgItem(m_hWnd, id), enhanced ? SW_SHOW : SW_HIDE);
    // Sets the button's caption and also calls the owner, so the owner has to be ready for
    // FastTunnelChanged while this tab is still being made.
    ApplyTunnel();
    RefreshControls(false);
    // Entries loaded before the window existed reach the list here, because RefreshPacList did
    // nothing for them then.
    RefreshPacList();
    return TRUE;
}

void CPageEAPFastDlg::RefreshControls(bool read)
{
    if (!m_hWnd)
        return;
    // Only the two check boxes are read. The path and the tunnel change through their own methods
    // and are never taken from the controls.
    if (read) {
        m_bAllowUnauthProvisioning = ::IsDlgButtonChecked(m_hWnd, IDC_FAST_PROVISION) == BST_CHECKED ? 1 : 0;
        m_bUsePac = ::IsDlgButtonChecked(m_hWnd, IDC_FAST_USE_PAC) == BST_CHECKED ? 1 : 0;
        return;
    }
    ::CheckDlgButton(m_hWnd, IDC_FAST_PROVISION, m_bAllowUnauthProvisioning ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_FAST_USE_PAC, m_bUsePac ? BST_CHECKED : BST_UNCHECKED);
    ::SetDlgItemTextA(m_hWnd, IDC_FAST_PATH, m_strPacFilePath);
    EnablePacControls();
}

void CPageEAPFastDlg::EnablePacControls()
{
    for (int id : {IDC_FAST_IMPORT, IDC_FAST_PATH_LABEL, IDC_FAST_PATH, IDC_FAST_REMOVE})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), m_bUsePac == 1 ? TRUE : FALSE);
}

void CPageEAPFastDlg::LoadPacList()
{
    m_PacEntries.clear();
    const CString folder = CurrentFolder();
    if (!folder.IsEmpty()) {
        WIN32_FIND_DATAA found;
        const CString pattern = folder + "\\*.pac";
        HANDLE search = ::FindFirstFileA(pattern, &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                // In a do-while loop continue goes to the condition, so FindNextFileA still moves
                // on to the next file.
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    continue;
                found.cFileName[sizeof found.cFileName - 1] = '\0';
                // Only a full list ends the scan; a path that is too long or already listed is
                // passed over without a message.
                if (ImportPac(m_PacEntries, folder + "\\" + found.cFileName) == PacImport::ListFull)
                    break;
            } while (::FindNextFileA(search, &found));
            ::FindClose(search);
        }
    }
    RefreshPacList();
}

void CPageEAPFastDlg::RefreshPacList()
{
    if (!m_list.m_hWnd)
        return;
    // The row count is all the control is given, and LVSICF_NOSCROLL keeps its scroll position.
    m_list.SetItemCount(static_cast<int>(m_PacEntries.size()), LVSICF_NOSCROLL);
    // The count may be the same while a mark or a name has changed, so the visible rows are asked
    // for again.
    m_list.Invalidate();
}

LRESULT CPageEAPFastDlg::OnListItemData(WPARAM, LPARAM data)
{
    auto* cell = reinterpret_cast<CQuickList::CListItemData*>(data);
    // The control's count and the vector do not change at the same moment, so the row is checked
    // against the vector itself.
    if (!cell || cell->m_item < 0 || cell->m_item >= static_cast<int>(m_PacEntries.size()))
        return 0;
    const PacListRow& row = m_PacEntries[static_cast<size_t>(cell->m_item)];
    // The mark drawn as a box, checked for a PAC the profile uses.
    if (cell->m_subItem == 0)
        cell->m_image = row.Selected == 1 ? MARK_CHECKED : MARK_EMPTY;
    else
        cell->m_text = row.Name;
    return 1;
}

int CPageEAPFastDlg::FocusedRow() const
{
    if (!m_list.m_hWnd)
        return -1;
    // Starting from -1 makes the search include row 0. The result is -1 if no row has the focus.
    const int row = static_cast<int>(::SendMessageA(m_list.m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    return row >= 0 && row < static_cast<int>(m_PacEntries.size()) ? row : -1;
}

void CPageEAPFastDlg::OnListDoubleClick(NMHDR*, LRESULT* result)
{
    const int row = FocusedRow();
    if (row >= 0) {
        // The entry is changed in place, so only a repaint has to follow.
        TogglePac(m_PacEntries[static_cast<size_t>(row)]);
        RefreshPacList();
    }
    *result = 0;
}

bool CPageEAPFastDlg::ImportFile(const CString& path)
{
    // A refusal returns before the path is touched, so the field keeps the earlier file. A file
    // already listed counts as success: its path is shown and no second row appears.
    switch (ImportPac(m_PacEntries, path)) {
    case PacImport::ListFull:
        Say(m_hWnd, WithNumber(g_LangTable[IDS_PAC_LIST_MAX_ITEM], kPacListMax));
        return false;
    case PacImport::TooLong:
        Say(m_hWnd, g_LangTable[IDS_PROF_PATHTOOLONG]);
        return false;
    case PacImport::AlreadyListed:
    case PacImport::Added:
        break;
    }
    m_strPacFilePath = path;
    RefreshControls(false);
    RefreshPacList();
    return true;
}

void CPageEAPFastDlg::OnImport()
{
    // Checked before the file dialog opens, so that nobody picks a file in vain; ImportFile still
    // handles a full list for callers that bring their own path.
    if (static_cast<int>(m_PacEntries.size()) >= kPacListMax) {
        Say(m_hWnd, WithNumber(g_LangTable[IDS_PAC_LIST_MAX_ITEM], kPacListMax));
        return;
    }
    char file[MAX_PATH + 1] = "*.pac";
    // The filter: the language text, its pattern, and the closing empty pair.
    std::string filter(g_LangTable[IDS_PAC_TYPE]);
    // The zero bytes are pushed one by one because appending a C string stops at its terminator.
    // For a text "PAC" the buffer reads PAC, 0, *.pac, 0, 0.
    filter.push_back('\0');
    filter += "*.pac";
    filter.push_back('\0');
    filter.push_back('\0');
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = MainDialog();
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    // The current folder is where PAC files are provisioned: the dialog leaves it.
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    BOOL chosen;
    {
        // The scope lasts only as long as the file dialog and has ended before ImportFile may show
        // a message of its own.
        CModalScope scope(m_hWnd);
        chosen = ::GetOpenFileNameA(&ofn);
    }
    if (chosen)
        ImportFile(file);
}

bool CPageEAPFastDlg::RemoveRow(int row)
{
    // FocusedRow gives -1 when no row has the focus, so a click on Remove without one ends in this
    // message.
    if (row < 0 || row >= static_cast<int>(m_PacEntries.size())) {
        Say(m_hWnd, g_LangTable[IDS_NOSELECTEDITEM]);
        return false;
    }
    const CString path = m_PacEntries[static_cast<size_t>(row)].Path;
    // Only a provisioned file goes with its row; an imported one stays where it is.
    if (PacDeletable(path, CurrentFolder()))
        ::DeleteFileA(path);
    m_PacEntries.erase(m_PacEntries.begin() + row);
    RefreshPacList();
    RefreshControls(false);
    return true;
}

void CPageEAPFastDlg::OnRemove()
{
    RemoveRow(FocusedRow());
}

void CPageEAPFastDlg::OnCheck()
{
    // The tunnel stays the member's: a caption never sets it.
    RefreshControls(true);
    // RefreshControls returns early when it reads, so the PAC controls have to be enabled or
    // disabled here.
    EnablePacControls();
}

LRESULT CPageEAPFastDlg::OnTunnelMenu(WPARAM menu, LPARAM)
{
    HMENU m = reinterpret_cast<HMENU>(menu);
    if (!m)
        return 0;
    // The id is given twice, to find the item and as its new id, so that changing the text leaves
    // the command as it was. The ids follow the order of the tunnel indexes.
    for (int i = 0; i < EAP_TUNNEL_COUNT; ++i)
        ::ModifyMenuA(m, ID_8021X_TUNNEL + i, MF_BYCOMMAND | MF_STRING, ID_8021X_TUNNEL + i,
                      g_LangTable[EapTunnelText(i)]);
    // This takes GTC out of the menu only; ChooseTunnel still accepts it, for example from a
    // stored value.
    if (g_WlanApi.NIVR_GetWinOS() >= VD_OS_VISTA)
        ::DeleteMenu(m, ID_8021X_TUNNEL + EAP_TUNNEL_GTC, MF_BYCOMMAND);
    return 0;
}

void CPageEAPFastDlg::OnTunnelChosen(UINT id)
{
    // The command's distance from the first id is the tunnel index: ID_8021X_TUNNEL + 2 gives 2.
    ChooseTunnel(static_cast<int>(id) - ID_8021X_TUNNEL);
}

void CPageEAPFastDlg::ChooseTunnel(int index)
{
    // A value other than TLS or GTC becomes MSCHAPv2, so an index such as -1 never stays in the
    // member.
    m_nProvisioningTunnel = index == EAP_TUNNEL_TLS || index == EAP_TUNNEL_GTC ? index : EAP_TUNNEL_MSCHAPV2;
    if (m_btnTunnel.m_hWnd)
        ::SetWindowTextA(m_btnTunnel.m_hWnd, g_LangTable[EapTunnelText(m_nProvisioningTunnel)]);
    // Told even if the tunnel is the same as before, so an owner that calls ApplyTunnel or
    // ChooseTunnel from FastTunnelChanged would come back here without end.
    if (m_pOwner)
        m_pOwner->FastTunnelChanged();
}

void CPageEAPFastDlg::ApplyTunnel()
{
    // Passing the member through ChooseTunnel also corrects a value that was assigned to it
    // directly.
    ChooseTunnel(m_nProvisioningTunnel);
}
