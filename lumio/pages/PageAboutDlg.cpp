/*
 * Shows the versions and dates of the utility, its library and the driver, with details read from
 * the adapter. OnShowWindow has LoadVersionInfo gather everything anew each time the page appears;
 * the texts collect in member strings, and one UpdateData(FALSE) at the end puts them on the
 * controls. The EEPROM row is hidden when its text comes out empty, and so is the firmware row for
 * families that have one. The home page is opened from a separate thread.
 */
#include "lumio/pages/PageAboutDlg.h"

#include <string.h>

#include <windows.h>
#include <shellapi.h>

#include "lumio/about/AboutTexts.h"
#include "lumio/resources/FeaturePageIds.h"
#include "lumio/about/FileStamp.h"
#include "nivex/codecs/MacText.h"
#include "platform/files/ProgramFiles.h"
#include "lumio/binding/WlanApiDll.h"
#include "platform/files/Wow64Redirection.h"

namespace {

// ShellExecuteA can take a while to return, so it runs on its own thread and the dialog keeps
// responding.
DWORD WINAPI OpenHomePage(LPVOID)
{
    ::ShellExecuteA(nullptr, "open", kMakerHomePage, nullptr, nullptr, SW_SHOWNORMAL);
    return 0;
}

// A returned length equal to the buffer size means the path was cut; the result is then empty
// rather than a wrong path.
std::string ModulePath()
{
    char path[MAX_PATH] = {};
    const DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::string(path) : std::string();
}

// The driver file under the system folder, read with the redirection of a
// 32-bit process off where Windows keeps the 64-bit driver from it.
FileStamp ReadDriverStamp()
{
    CWlanApiDll& api = g_WlanApi;
    char name[512] = {};
    api.NIVR_ReadDriverName(name);
    // Ends the name inside the buffer even if the call filled it to the last byte.
    name[sizeof name - 1] = '\0';
    char systemDir[MAX_PATH] = {};
    const UINT n = ::GetSystemDirectoryA(systemDir, MAX_PATH);
    char path[MAX_PATH];
    // GetSystemDirectoryA returns the size it needs when the buffer is too small, so a large
    // result means that no folder was written.
    if (n == 0 || n >= MAX_PATH || !DriverFilePath(systemDir, name, path))
        return FileStamp();
    const int os = api.NIVR_GetWinOS();
    // Turning the redirection off is the last condition, so it is tried only when the others hold,
    // and a true result means there is something to turn back on.
    const bool redirectionOff = api.NIVR_IsWow64() != 0 && (os == VD_OS_NT52_X64 || os >= VD_OS_VISTA) &&
                                DisableWow64FsRedirection() != 0;
    const FileStamp stamp = ReadFileStamp(path);
    // Redirection is off for this one read only; left off, later loads from the system folder
    // would look in the 64-bit one.
    if (redirectionOff)
        EnableWow64FsRedirection();
    return stamp;
}

} // namespace

BEGIN_MESSAGE_MAP(CPageAboutDlg, CLumioPage)
    ON_WM_SHOWWINDOW()
    ON_BN_CLICKED(IDC_ABOUT_HOMEPAGE, OnHomePage)
END_MESSAGE_MAP()

void CPageAboutDlg::DoDataExchange(CDataExchange* dx)
{
    CLumioPage::DoDataExchange(dx);
    DDX_Text(dx, IDC_ABOUT_VD_VERSION, m_strUtilityVersion);
    DDX_Text(dx, IDC_ABOUT_VD_DATE, m_strUtilityDate);
    DDX_Text(dx, IDC_ABOUT_DLL_VERSION, m_strLibraryVersion);
    DDX_Text(dx, IDC_ABOUT_DLL_DATE, m_strLibraryDate);
    DDX_Text(dx, IDC_ABOUT_DRV_VERSION, m_strDriverVersion);
    DDX_Text(dx, IDC_ABOUT_DRV_DATE, m_strDriverDate);
    DDX_Text(dx, IDC_ABOUT_EEPROM, m_strEeprom);
    DDX_Text(dx, IDC_ABOUT_FW, m_strFirmware);
    DDX_Text(dx, IDC_ABOUT_MAC, m_strMac);
    DDX_Text(dx, IDC_ABOUT_LEGAL, m_strLegal);
}

BOOL CPageAboutDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    // The labels say what each row is: the utility's and the driver's
    // versions under the language file's texts for them.
    SetControlText(IDC_ABOUT_VD_VERSION_LABEL, IDS_ABOUT_VERSION);
    SetControlText(IDC_ABOUT_DLL_VERSION_LABEL, IDS_ABOUT_DLL_VERSION);
    SetControlText(IDC_ABOUT_DRV_VERSION_LABEL, IDS_ABOUT_VD_VERSION);
    for (int id : {IDC_ABOUT_VD_DATE_LABEL, IDC_ABOUT_DLL_DATE_LABEL, IDC_ABOUT_DRV_DATE_LABEL})
        SetControlText(id, IDS_ABOUT_DATE);
    SetControlText(IDC_ABOUT_EEPROM_LABEL, IDS_EEPROMVERSION);
    SetControlText(IDC_ABOUT_FW_LABEL, IDS_FW_VERSION_NAME);
    SetControlText(IDC_ABOUT_MAC_LABEL, IDS_ABOUT_PHY_ADDR);
    // The button must be attached first, since the two calls after it act through the attached
    // window.
    m_btnHomePage.SubclassDlgItem(IDC_ABOUT_HOMEPAGE, this);
    m_btnHomePage.SetWindowText(kMakerHomePage);
    m_btnHomePage.SetShade(CShadeButtonST::SHS_HARDBUMP);
    return TRUE;
}

void CPageAboutDlg::OnShowWindow(BOOL show, UINT)
{
    Default();
    if (show)
        LoadVersionInfo();
}

void CPageAboutDlg::ShowRow(int labelId, int valueId, bool show)
{
    ::ShowWindow(::GetDlgItem(m_hWnd, labelId), show ? SW_SHOW : SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, valueId), show ? SW_SHOW : SW_HIDE);
}

void CPageAboutDlg::LoadVersionInfo()
{
    CWlanApiDll& api = g_WlanApi;
    const std::string program = ModulePath();
    const FileStamp utility = ReadFileStamp(program.c_str());
    // Without a version on the program itself, the library's row and the legal text are not filled
    // in either and keep what they held.
    if (utility.hasVersion) {
        m_strUtilityVersion = utility.version.c_str();
        m_strUtilityDate = utility.date.c_str();
        m_strLegal.Format("%s", g_LangTable[IDS_LEGAL_COPYRIGHT]);
        const std::string library = ProgramFolder() + "\\Nivex.dll";
        const FileStamp nivex = ReadFileStamp(library.c_str());
        m_strLibraryVersion = nivex.version.c_str();
        m_strLibraryDate = nivex.date.c_str();
    }
    const FileStamp driver = ReadDriverStamp();
    if (driver.hasVersion) {
        m_strDriverVersion = driver.version.c_str();
        m_strDriverDate = driver.date.c_str();
    }

    uint32_t eeprom = 0;
    // The call's result goes along with the value, so EepromVersionText can tell a failed read
    // from a version; an empty text hides the row.
    const int eepromRead = api.NIVR_QueryEEPROMVersion(&eeprom);
    const std::string eepromText = EepromVersionText(eepromRead, eeprom);
    m_strEeprom = eepromText.c_str();
    ShowRow(IDC_ABOUT_EEPROM_LABEL, IDC_ABOUT_EEPROM, !eepromText.empty());

    NDIS_802_11_MAC_ADDRESS mac;
    // Cleared first, so that a query that writes nothing shows zeros and not leftover stack bytes.
    memset(mac, 0, sizeof mac);
    api.NIVR_QueryMacAddrs(&mac);
    m_strMac = FormatMacText(mac).c_str();

    int family = -1;
    // Any result other than 1 discards whatever the call may have written, and the family counts
    // as unknown.
    if (api.NIVR_GetCurrentDeviceModel(&family) != 1)
        family = -1;
    // For a family without this row, the firmware is not queried and the row is left as it is.
    if (FamilyHasFirmwareRow(family)) {
        uint32_t firmware = 0;
        const int firmwareRead = api.NIVR_QueryFWVersion(&firmware);
        const std::string firmwareText = FirmwareVersionText(family, firmwareRead, firmware);
        m_strFirmware = firmwareText.c_str();
        ShowRow(IDC_ABOUT_FW_LABEL, IDC_ABOUT_FW, !firmwareText.empty());
    }
    UpdateData(FALSE);
}

void CPageAboutDlg::OnHomePage()
{
    // The shell's "open" would act on a file or program name as well, so only a web address goes
    // on to the thread.
    if (!IsWebAddress(kMakerHomePage))
        return;
    // Closing the handle does not stop the thread. It is given no pointer to the page, so it can
    // outlast the dialog.
    if (HANDLE thread = ::CreateThread(nullptr, 0, OpenHomePage, nullptr, 0, nullptr))
        ::CloseHandle(thread);
}
