/*
 * Builds the property sheet, gives its tabs their language texts and opens the help file. The
 * constructor titles seven pages but adds six; UpdateBlockAckPage adds or removes the seventh as
 * the adapter and the settings require. OnInitDialog shows the Help button only if the help file
 * is found, then writes the tab titles. GetHelpFilePath is the one source of the path for the
 * button's visibility, WM_HELP and the button itself.
 */
#include "ostra/sheet/VdPropSheet.h"

#include <shellapi.h>

#include "ostra/language/UiStrings.h"
#include "ostra/library/ApLibrary.h"
#include "ostra/resources/OstraResource.h"
#include "platform/files/ProgramFiles.h"

namespace {

void UseTitle(CPropertyPage& page, UiText title)
{
    // Without the flag the property sheet ignores pszTitle. The field holds a pointer, not a copy,
    // so the text must stay valid as long as the page uses it.
    page.m_psp.dwFlags |= PSP_USETITLE;
    page.m_psp.pszTitle = g_UIStrings[title];
}

} // namespace

std::string HelpFileName(int winOs, unsigned languageId)
{
    // Both conditions must hold for the first name: code 10 with language 1028 already takes the
    // second.
    return winOs < 10 && languageId == 1028 ? "TESKAROCHN.chm" : "TESKAROENG.chm";
}

BEGIN_MESSAGE_MAP(CVdPropSheet, CPropertySheet)
    ON_MESSAGE(WM_HELP, OnHelp)
    ON_COMMAND(IDC_SHEET_HELP, OnHelpButton)
END_MESSAGE_MAP()

CVdPropSheet::CVdPropSheet(LPCSTR caption, CWnd* parent, UINT selectPage) : CPropertySheet(caption, parent, selectPage)
{
    // LR_SHARED leaves the icon's lifetime to the system, so it must not be destroyed here.
    m_hSheetIcon = static_cast<HICON>(::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_TRAY_LOST), IMAGE_ICON,
                                                   0, 0, LR_DEFAULTSIZE | LR_SHARED));
    m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP | PSH_USEHICON;
    m_psh.hIcon = m_hSheetIcon;
    UseTitle(m_pageConfig, IDS_TAB_CONFIG);
    UseTitle(m_pageAccessControl, IDS_TAB_ACCESSCONTROL);
    UseTitle(m_pageMacTable, IDS_TAB_MACTABLE);
    UseTitle(m_pageEventLog, IDS_TAB_EVENTLOG);
    UseTitle(m_pageStatistic, IDS_TAB_STATISTICS);
    UseTitle(m_pageAbout, IDS_TAB_ABOUT);
    UseTitle(m_pageBlockAck, IDS_TAB_BLOCK_ACK);
    for (CPropertyPage* page : {static_cast<CPropertyPage*>(&m_pageConfig), static_cast<CPropertyPage*>(&m_pageAccessControl),
                                static_cast<CPropertyPage*>(&m_pageMacTable), static_cast<CPropertyPage*>(&m_pageEventLog),
                                static_cast<CPropertyPage*>(&m_pageStatistic), static_cast<CPropertyPage*>(&m_pageAbout)})
        AddPage(page);
}

BOOL CVdPropSheet::OnInitDialog()
{
    BOOL result = CPropertySheet::OnInitDialog();
    CString path;
    GetHelpFilePath(path);
    if (HWND help = ::GetDlgItem(m_hWnd, IDC_SHEET_HELP)) {
        ::ShowWindow(help, g_ApLib.IsFileExist(path) ? SW_SHOW : SW_HIDE);
        ::EnableWindow(help, TRUE);
    }
    SetTabTitles();
    return result;
}

void CVdPropSheet::SetTabTitles()
{
    HWND tab = reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL));
    if (!tab)
        return;
    for (int i = 0; i < GetPageCount(); ++i) {
        const CPropertyPage* page = GetPage(i);
        if (!page || !(page->m_psp.dwFlags & PSP_USETITLE))
            continue;
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        // The structure wants a writable pointer, but TCM_SETITEMA only reads the text.
        item.pszText = const_cast<LPSTR>(page->m_psp.pszTitle);
        ::SendMessageA(tab, TCM_SETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
}

void CVdPropSheet::UpdateBlockAckPage()
{
    if (GetPageCount() == 0)
        return;
    const bool wanted = g_ApLib.Is80211NSupport() && g_ApLib.m_b11nSetting == 1;
    // Looked up first, so that repeated calls neither add the page twice nor remove it when it is
    // absent.
    const bool present = GetPageIndex(&m_pageBlockAck) >= 0;
    if (wanted && !present)
        AddPage(&m_pageBlockAck);
    else if (!wanted && present)
        RemovePage(&m_pageBlockAck);
}

void CVdPropSheet::GetHelpFilePath(CString& path)
{
    path = (ProgramFolder() + HelpFileName(g_ApLib.GetWinOS(), ::GetSystemDefaultLangID())).c_str();
}

LRESULT CVdPropSheet::OnHelp(WPARAM, LPARAM)
{
    CString path;
    GetHelpFilePath(path);
    if (g_ApLib.IsFileExist(path))
        ::ShellExecuteA(m_hWnd, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
    return TRUE;
}

// Makes no existence test of its own: OnInitDialog hides the button when the file is not found.
void CVdPropSheet::OnHelpButton()
{
    CString path;
    GetHelpFilePath(path);
    ::ShellExecuteA(m_hWnd, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
}
