/*
 * Fills a property page with version, date and address details. OnInitDialog gathers what is read
 * once, including the MAC address in m_Mac, which RefreshIpInfo later uses to find the matching
 * network adapter. Activation refreshes the IP fields and starts a timer that repeats this until
 * the page is left. The values go into string members first and reach their controls through
 * UpdateData(FALSE).
 */
#include "ostra/pages/AboutPage.h"

#include <iphlpapi.h>
#include <shellapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "ostra/access/AccessList.h"
#include "ostra/controls/Captions.h"
#include "ostra/language/UiStrings.h"
#include "ostra/library/ApLibrary.h"
#include "ostra/resources/OstraResource.h"
#include "platform/files/ProgramFiles.h"
#include "platform/files/Wow64Redirection.h"

const char kVendorWebSite[] = "http://www.vandek.example/";

namespace {

const UINT kAboutTimer = 0;

std::string VersionPair(int first, int second)
{
    return std::to_string(first) + "." + std::to_string(second);
}

} // namespace

// Returns true once the version block is loaded. Each output is written only if its own part is
// found, so callers pass in empty strings. legal may be null; version and date may not.
bool FileVersionAndDate(const char* path, std::string* version, std::string* date, std::string* legal)
{
    DWORD handle = 0;
    DWORD size = ::GetFileVersionInfoSizeA(path, &handle);
    if (size == 0)
        return false;
    std::vector<char> data(size);
    if (!::GetFileVersionInfoA(path, 0, size, data.data()))
        return false;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (::VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length) && fixed &&
        length >= sizeof *fixed) {
        char text[48];
        snprintf(text, sizeof text, "%d.%d.%d.%d", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                 HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
        *version = text;
    }
    // Only the 040904B0 table is searched; a notice filed under another language leaves legal as
    // it was.
    char* notice = nullptr;
    if (legal && ::VerQueryValueA(data.data(), "\\StringFileInfo\\040904B0\\LegalCopyright",
                                  reinterpret_cast<void**>(&notice), &length) &&
        notice && length > 0)
        *legal = std::string(notice, strnlen(notice, length));
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    FILETIME local;
    SYSTEMTIME t;
    if (::GetFileAttributesExA(path, GetFileExInfoStandard, &attributes) &&
        ::FileTimeToLocalFileTime(&attributes.ftLastWriteTime, &local) && ::FileTimeToSystemTime(&local, &t)) {
        char text[16];
        snprintf(text, sizeof text, "%02d-%02d-%04d", t.wMonth, t.wDay, t.wYear);
        *date = text;
    }
    return true;
}

BEGIN_MESSAGE_MAP(CAboutPage, CPropertyPage)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_ABOUT_WEBSITE, OnWebSite)
END_MESSAGE_MAP()

void CAboutPage::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_ABOUT_LEGAL, m_strLegal);
    DDX_Text(dx, IDC_ABOUT_PROG_VERSION, m_strProgVersion);
    DDX_Text(dx, IDC_ABOUT_PROG_DATE, m_strProgDate);
    DDX_Text(dx, IDC_ABOUT_LIB_VERSION, m_strLibVersion);
    DDX_Text(dx, IDC_ABOUT_LIB_DATE, m_strLibDate);
    DDX_Text(dx, IDC_ABOUT_DRV_VERSION, m_strDrvVersion);
    DDX_Text(dx, IDC_ABOUT_DRV_DATE, m_strDrvDate);
    DDX_Text(dx, IDC_ABOUT_EEPROM, m_strEeprom);
    DDX_Text(dx, IDC_ABOUT_FW, m_strFirmware);
    DDX_Text(dx, IDC_ABOUT_MAC, m_strMac);
    DDX_Text(dx, IDC_ABOUT_IP, m_strIp);
    DDX_Text(dx, IDC_ABOUT_MASK, m_strMask);
    DDX_Text(dx, IDC_ABOUT_GATEWAY, m_strGateway);
}

BOOL CAboutPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    std::string version, date, legal;
    char program[MAX_PATH] = "";
    // GetModuleFileNameA returns the buffer size when the path is cut short, so n must stay below
    // it.
    DWORD n = ::GetModuleFileNameA(nullptr, program, sizeof program);
    if (n > 0 && n < sizeof program && FileVersionAndDate(program, &version, &date, &legal)) {
        m_strProgVersion = version.c_str();
        m_strProgDate = date.c_str();
        m_strLegal = legal.c_str();
    }
    // Cleared so that a part missing from the next file cannot show the previous file's value.
    version.clear();
    date.clear();
    if (FileVersionAndDate((ProgramFolder() + "Tolvan.dll").c_str(), &version, &date, nullptr)) {
        m_strLibVersion = version.c_str();
        m_strLibDate = date.c_str();
    }
    // The extra byte, zeroed after the call, keeps driver terminated even if all MAX_PATH bytes
    // were filled.
    char driver[MAX_PATH + 1] = "";
    g_ApLib.GetDriverPath(&g_ApLib.m_Adapter, driver, MAX_PATH);
    driver[MAX_PATH] = '\0';
    const int os = g_ApLib.GetWinOS();
    // Under WOW64 a 32-bit process has System32 paths redirected to SysWOW64, so a driver path
    // there would miss the real file. Redirection is off only around the driver lookup and must
    // come back on, since later system DLL loads depend on it.
    const bool redirect = g_ApLib.IsWow64() && (os == 8 || os >= 10);
    if (redirect)
        DisableWow64FsRedirection();
    version.clear();
    date.clear();
    if (driver[0] && FileVersionAndDate(driver, &version, &date, nullptr)) {
        m_strDrvVersion = version.c_str();
        m_strDrvDate = date.c_str();
    }
    if (redirect)
        EnableWow64FsRedirection();

    uint8_t eeprom[2] = {};
    // Only the low byte of the result decides success; when it is zero the label and field are
    // hidden.
    const bool eepromRead = (g_ApLib.GetEEPROMVer(eeprom) & 0xFF) != 0;
    if (eepromRead)
        m_strEeprom = VersionPair(eeprom[0], eeprom[1]).c_str();
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_ABOUT_EEPROM_LABEL), eepromRead ? SW_SHOW : SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_ABOUT_EEPROM), eepromRead ? SW_SHOW : SW_HIDE);

    // RefreshIpInfo compares adapters with m_Mac, so it has to be filled before the page is first
    // activated.
    memset(m_Mac, 0, sizeof m_Mac);
    g_ApLib.GetMacAddrs(m_Mac);
    m_strMac = FormatMac(m_Mac).c_str();

    SetCaptions(m_hWnd, {{IDC_ABOUT_PROG_LABEL, IDS_ABOUT_VD_VERSION}, {IDC_ABOUT_PROG_DATE_LABEL, IDS_ABOUT_DATE},
                  {IDC_ABOUT_LIB_LABEL, IDS_TOLVAN_DLL},        {IDC_ABOUT_LIB_DATE_LABEL, IDS_ABOUT_DATE},
                  {IDC_ABOUT_DRV_LABEL, IDS_ABOUT_VERSION},     {IDC_ABOUT_DRV_DATE_LABEL, IDS_ABOUT_DATE},
                  {IDC_ABOUT_EEPROM_LABEL, IDS_EEPROMVERSION},  {IDC_ABOUT_IP_LABEL, IDS_ABOUT_IP_ADDR},
                  {IDC_ABOUT_MAC_LABEL, IDS_ABOUT_PHY_ADDR},    {IDC_ABOUT_MASK_LABEL, IDS_ABOUT_SUB_MASK},
                  {IDC_ABOUT_GATEWAY_LABEL, IDS_ABOUT_DEF_GATEWAY}});

    int model = 0;
    bool firmwareShown = false;
    // Other models are not asked; their label and field are hidden, as they are when the read
    // fails.
    if (g_ApLib.GetCurrentDeviceModel(&model) && model >= 2 && model <= 8) {
        uint8_t firmware[2] = {};
        if (g_ApLib.GetFirmwareVer(firmware)) {
            SetDlgItemText(IDC_ABOUT_FW_LABEL, g_UIStrings[IDS_FW_VERSION_NAME]);
            // The byte order is the reverse of the EEPROM pair: firmware bytes {5, 2} show as
            // "2.5".
            m_strFirmware = VersionPair(firmware[1], firmware[0]).c_str();
            firmwareShown = true;
        }
    }
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_ABOUT_FW_LABEL), firmwareShown ? SW_SHOW : SW_HIDE);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_ABOUT_FW), firmwareShown ? SW_SHOW : SW_HIDE);
    UpdateData(FALSE);
    return TRUE;
}

void CAboutPage::RefreshIpInfo()
{
    // Emptied first so that a vanished adapter does not leave its old address on the page.
    m_strIp.Empty();
    m_strMask.Empty();
    m_strGateway.Empty();
    ULONG size = 0;
    // The call without a buffer only reports the size needed. If the list outgrows it before the
    // second call, that call fails and the fields stay empty until the next refresh.
    if (::GetAdaptersInfo(nullptr, &size) != ERROR_BUFFER_OVERFLOW || size == 0)
        return;
    std::vector<char> buffer(size);
    auto* info = reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data());
    if (::GetAdaptersInfo(info, &size) != NO_ERROR)
        return;
    for (const IP_ADAPTER_INFO* a = info; a; a = a->Next) {
        // There is no break, so the last adapter with this address wins. Only the first entry of
        // its address and gateway lists is shown.
        if (a->AddressLength != 6 || memcmp(a->Address, m_Mac, 6) != 0)
            continue;
        m_strIp = CString(a->IpAddressList.IpAddress.String, static_cast<int>(strnlen(a->IpAddressList.IpAddress.String, 16)));
        m_strMask = CString(a->IpAddressList.IpMask.String, static_cast<int>(strnlen(a->IpAddressList.IpMask.String, 16)));
        m_strGateway = CString(a->GatewayList.IpAddress.String, static_cast<int>(strnlen(a->GatewayList.IpAddress.String, 16)));
    }
}

BOOL CAboutPage::OnSetActive()
{
    // Refreshing here avoids a five-second wait for the first tick.
    RefreshIpInfo();
    UpdateData(FALSE);
    m_nTimer = SetTimer(kAboutTimer, 5000);
    return CPropertyPage::OnSetActive();
}

BOOL CAboutPage::OnKillActive()
{
    KillTimer(kAboutTimer);
    return CPropertyPage::OnKillActive();
}

void CAboutPage::OnDestroy()
{
    // Covers a page destroyed while active; killing a timer that has already stopped does no harm.
    KillTimer(kAboutTimer);
    Default();
}

void CAboutPage::OnTimer(UINT_PTR id)
{
    if (id != kAboutTimer)
        return;
    RefreshIpInfo();
    UpdateData(FALSE);
}

void CAboutPage::OnWebSite()
{
    ::ShellExecuteA(m_hWnd, "open", kVendorWebSite, nullptr, nullptr, SW_SHOWNORMAL);
}
