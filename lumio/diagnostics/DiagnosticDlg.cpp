/*
 * Runs a dialog with a local test of files, adapter and profiles and a network test that pings the
 * gateway, both reporting into a timed log. Each test clears the log and then adds its lines one
 * by one through AddLine, which stores the line and repaints the list at once. The list control
 * holds no text of its own: it asks OnGetListItem for each cell, which reads m_lines. The network
 * test takes one of two paths by Windows version, and its long calls run inside a CModalScope. The
 * functions of g_WlanApi must be bound before the dialog opens.
 */
#include "lumio/diagnostics/DiagnosticDlg.h"

#include <stdio.h>
#include <stdlib.h>

#include <vector>

#include "lumio/diagnostics/GatewayPing.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/resources/PageIds.h"
#include "lumio/diagnostics/PingResult.h"
#include "lumio/dialogs/TimedLogList.h"
#include "lumio/binding/WlanApiDll.h"
#include "platform/mfc/afxmodal.h"
#include "lumio/resources/resource.h"

BEGIN_MESSAGE_MAP(CDiagnosticDlg, CResizeDlg)
    ON_MESSAGE(WM_QUICKLIST_GETLISTITEMDATA, OnGetListItem)
END_MESSAGE_MAP()

namespace {

// On a buffer that is too small Windows returns the needed size, not 0, so both ends of the range
// are tested. Either failure gives an empty string.
std::string SystemFolder()
{
    char folder[MAX_PATH] = {};
    const UINT n = ::GetSystemDirectoryA(folder, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::string(folder, n) : std::string();
}

} // namespace

// Fills the result in stages: exists first, then hasVersion with the numbers. An early return
// therefore tells a missing file from one without usable version data.
FileCheck CheckFileVersion(const std::string& path)
{
    FileCheck check;
    check.exists = ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    if (!check.exists)
        return check;
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(path.c_str(), &ignored);
    // No version data, or a block above 1 MB, counts as having no version, which also bounds the
    // allocation below.
    if (size == 0 || size > 1024 * 1024)
        return check;
    std::vector<uint8_t> block(size);
    if (!::GetFileVersionInfoA(path.c_str(), 0, size, block.data()))
        return check;
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    // The "\\" query returns the fixed header. Its info pointer leads into block, so the numbers
    // are copied out before block goes away.
    if (!::VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&info), &length) || !info ||
        length < sizeof *info || info->dwSignature != 0xFEEF04BDu)
        return check;
    check.hasVersion = true;
    // Each half packs two 16-bit parts: 0x00060001 here means version 6.1.
    check.versionMs = info->dwFileVersionMS;
    check.versionLs = info->dwFileVersionLS;
    return check;
}

bool CDiagnosticDlg::WaitFor(HWND window, DWORD ms)
{
    return WaitHandlingMessages(window, ms);
}

BOOL CDiagnosticDlg::OnInitDialog()
{
    CResizeDlg::OnInitDialog();
    LOGFONTA lf = g_LangTable.MakeLogFont(16);
    m_font.CreateFontIndirect(&lf);
    SetWindowText(g_LangTable[IDS_DIAGNOSTIC_TEST]);
    SetDlgItemText(IDC_DIAG_TITLE, g_LangTable[IDS_DIAGNOSTIC_TEST]);
    if (HICON icon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME)))
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    // The control must be attached before the list can be set up through m_list.
    m_list.SubclassDlgItem(IDC_DIAG_LIST, this);
    SetUpTimedLogList(m_list);
    const struct {
        int id, slot;
    } buttons[4] = {{IDC_DIAG_NETWORK, IDS_PING_GATEWAY}, {IDC_DIAG_CLEAR, IDS_CLEAR}, {IDC_DIAG_CLOSE, IDS_BTN_CLOSE},
                    {IDC_DIAG_LOCAL, IDS_LOCAL_TEST}};
    for (int i = 0; i < 4; ++i) {
        m_buttons[i].SubclassDlgItem(buttons[i].id, this);
        m_buttons[i].SetShade(CShadeButtonST::SHS_NOISE, 33, 10, 0, RGB(0, 0, 0), 0xE68CA0, 0xA01E3C);
        SetDlgItemText(buttons[i].id, g_LangTable[buttons[i].slot]);
    }
    // WM_SETFONT does not hand over the font, so m_font has to live as long as these controls use
    // it. If the font could not be created, they keep the one they have.
    if (m_font.m_hObject)
        for (int id : {IDC_DIAG_TITLE, IDC_DIAG_LIST, IDC_DIAG_NETWORK, IDC_DIAG_CLEAR, IDC_DIAG_CLOSE, IDC_DIAG_LOCAL})
            ::SendDlgItemMessageA(m_hWnd, id, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.m_hObject), FALSE);
    // A binding that is already set is kept; otherwise the library is chosen by the Windows
    // version.
    if (!m_pSondix)
        m_pSondix = &SondixLibrary(g_WlanApi.NIVR_GetWinOS());
    return TRUE;
}

BOOL CDiagnosticDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_DIAG_LOCAL:
            OnLocalTest();
            return TRUE;
        case IDC_DIAG_NETWORK:
            OnNetworkTest();
            return TRUE;
        case IDC_DIAG_CLEAR:
            OnClear();
            return TRUE;
        // Closes with result 1, after emptying the log as OnOK and OnCancel do.
        case IDC_DIAG_CLOSE:
            OnClear();
            EndDialog(1);
            return TRUE;
        default:
            break;
        }
    }
    return CResizeDlg::OnCommand(wParam, lParam);
}

void CDiagnosticDlg::OnOK()
{
    OnClear();
    CResizeDlg::OnOK();
}

void CDiagnosticDlg::OnCancel()
{
    OnClear();
    CResizeDlg::OnCancel();
}

// Answers the list's request for one cell. A row that m_lines does not have is left unfilled,
// which covers a request for a line that has since been cleared.
LRESULT CDiagnosticDlg::OnGetListItem(WPARAM, LPARAM data)
{
    auto* cell = reinterpret_cast<CQuickList::CListItemData*>(data);
    if (!cell || cell->m_item < 0)
        return 0;
    if (const LogLine* line = m_lines.At(static_cast<size_t>(cell->m_item))) {
        cell->m_text = cell->m_subItem == 0 ? line->time.c_str() : line->text.c_str();
        // The line's colour applies to the text column; the time in column 0 keeps the list's own.
        if (cell->m_subItem == 1 && line->colour != kLogDefaultColour)
            cell->m_textColor = line->colour;
    }
    return 0;
}

void CDiagnosticDlg::AddLine(const std::string& text, uint32_t colour)
{
    SYSTEMTIME now = {};
    ::GetLocalTime(&now);
    // The line is stored before the item count grows, because the list may ask for the new row
    // straight away.
    m_lines.Add(now, text, colour);
    if (m_list.m_hWnd) {
        const int count = static_cast<int>(m_lines.Count());
        m_list.SetItemCount(count, 0);
        m_list.EnsureVisible(count - 1, FALSE);
        // Paints now: the tests run on the window's own thread, so the line could otherwise stay
        // invisible until a long step ends.
        m_list.UpdateWindow();
    }
}

void CDiagnosticDlg::AddVerdict(FileVerdict verdict)
{
    AddLine(VerdictText(verdict), VerdictColour(verdict));
}

void CDiagnosticDlg::OnClear()
{
    m_lines.Clear();
    if (m_list.m_hWnd)
        m_list.SetItemCount(0, 0);
}

// Writes three lines: the heading, the version found and the verdict on it.
void CDiagnosticDlg::CheckFile(const char* heading, const std::string& path)
{
    AddLine(heading);
    const FileCheck check = CheckFileVersion(path);
    AddLine(VersionLine(check));
    AddVerdict(VerdictFor(check));
}

// Checks in a fixed order: supplicant file, Sondix before Vista, driver file, adapter, profiles. A
// failed check adds its verdict and the test goes on, so one run shows every result.
void CDiagnosticDlg::OnLocalTest()
{
    CWlanApiDll& api = g_WlanApi;
    const std::string system = SystemFolder();
    OnClear();
    const int os = api.NIVR_GetWinOS();
    AddLine("Utility verification...");
    AddVerdict(FileVerdict::Pass);
    CheckFile("Supplicant verification...", system + (os >= VD_OS_VISTA ? "\\VDIHV.dll" : "\\Parmis.dll"));
    m_pfnWait(m_hWnd, 200);
    if (os < VD_OS_VISTA) {
        CheckFile("Sondix verification...", system + "\\Sondix.dll");
        m_pfnWait(m_hWnd, 200);
    }
    // The driver's file name: a MAX_PATH buffer, terminated here whatever
    // came back, and only a path below the system folder is looked at.
    char driver[MAX_PATH] = {};
    api.NIVR_ReadDriverName(driver);
    driver[MAX_PATH - 1] = 0;
    // An empty path means there is no driver file to look at; a default FileCheck is then judged
    // without touching the disk.
    const std::string driverPath = DriverFileUnder(system, driver);
    AddLine("Driver verification...");
    const FileCheck driverCheck = driverPath.empty() ? FileCheck() : CheckFileVersion(driverPath);
    AddLine(VersionLine(driverCheck));
    AddVerdict(VerdictFor(driverCheck));

    AddLine("Wireless Lan Card verification...");
    if (api.NIVR_IsDeviceExist(&api.m_CurrentAdapter)) {
        AddLine("WLAN Card enabled.");
        AddVerdict(FileVerdict::Pass);
    } else {
        AddLine("WLAN Card disabled.");
        AddVerdict(FileVerdict::Fail);
    }

    AddLine("Profile verification...");
    int count = 0;
    // The first call passes no buffer and just asks for the count, which sizes the vector for the
    // second.
    api.NIVR_ReadProfileList(nullptr, &count);
    int capable = 0;
    // Above 1024 profiles the list is not read: the count is still shown, with 0 as capable.
    if (count > 0 && count <= 1024) {
        std::vector<VdProfile> profiles(static_cast<size_t>(count));
        int filled = count;
        if (api.NIVR_ReadProfileList(profiles.data(), &filled) == 1) {
            // The second call may report another number than the first. Holding filled to the
            // vector's size keeps the loop below inside it, and entries that were not written are
            // zero and do not count as capable.
            if (filled < 0 || filled > count)
                filled = count < 0 ? 0 : count;
            count = filled;
            for (int i = 0; i < filled; ++i)
                if (profiles[static_cast<size_t>(i)].UseDiagnostic)
                    ++capable;
        }
        // Wipes the profile records before the vector frees them, also when the read failed.
        // Unlike a plain memset, this call is not optimised away.
        SecureZeroMemory(profiles.data(), profiles.size() * sizeof(VdProfile));
    } else if (count < 0) {
        count = 0;
    }
    AddLine(std::to_string(count) + " Profiles");
    AddVerdict(CountVerdict(count));
    AddLine(std::to_string(capable) + " Diagnostic Capable");
    AddVerdict(CountVerdict(capable));
}

void CDiagnosticDlg::OnNetworkTest()
{
    OnClear();
    AddLine("Start Diagnostic Gateway Ping Test...");
    if (g_WlanApi.NIVR_GetWinOS() >= VD_OS_VISTA) {
        // False means that a file for the ping could not be made or opened, and the finish line is
        // then left out. A missing adapter or a failed ping still counts as a finished test.
        if (!NetworkTestAfterVista())
            return;
    } else {
        NetworkTestBeforeVista();
    }
    AddLine("Finish Diagnostic Gateway Ping Test...");
}

bool CDiagnosticDlg::NetworkTestAfterVista()
{
    CWlanApiDll& api = g_WlanApi;
    if (api.NIVR_IsDeviceExist(&api.m_CurrentAdapter) == 0) {
        AddLine("Invalid adapter!");
        return true;
    }
    VdNetConfig config = {};
    api.NIVR_ReadNetConfig(&api.m_CurrentAdapter, &config);
    // Shown before the ping starts, since AddLine repaints at once.
    AddLine("Please Wait...");
    std::string output;
    PingRun run;
    {
        // The wait handles messages: nothing may close this dialog under it.
        CModalScope scope(m_hWnd);
        // The wait function is passed in so that the window keeps handling messages while the ping
        // runs. The surrounding braces end the modal scope as soon as it returns.
        run = m_pfnPing(config.DefaultGateway, m_pfnWait, m_hWnd, kPingTimeoutMs, &output);
    }
    if (run == PingRun::CommandFileFailed) {
        AddLine("Error: Failed to create the command file!!!");
        return false;
    }
    if (run == PingRun::ResultFileFailed) {
        AddLine("Error: Failed to open the result file!!!");
        return false;
    }
    PingResult ping;
    // The ping ran, but its output could not be read as a result, so it is logged as a failed
    // test.
    if (!ParsePingResult(output.data(), output.size(), &ping)) {
        AddLine("CCX Diagnostic Test Failed!!!");
        return true;
    }
    NDIS_802_11_MAC_ADDRESS mac = {};
    api.NIVR_QueryMacAddrs(&mac);
    // The gateway answered; the address shown is the adapter's own.
    for (const std::string& line : PingSuccessLines(4, config.IpAddress, mac, ping.sent, ping.received,
                                                    ping.minimum, ping.maximum))
        AddLine(line);
    return true;
}

void CDiagnosticDlg::NetworkTestBeforeVista()
{
    CWlanApiDll& api = g_WlanApi;
    // Without a library this is a default binding; its members are tested before each call.
    const SondixBinding& sondix = m_pSondix ? *m_pSondix : SondixBinding();
    // One byte longer than the field and zeroed, so the name is terminated even when the field is
    // full.
    char name[sizeof api.m_CurrentAdapter.KernelDeviceName + 1] = {};
    memcpy(name, api.m_CurrentAdapter.KernelDeviceName, sizeof api.m_CurrentAdapter.KernelDeviceName);
    // Stays -1 when there is no open function, so that case and a failed open share the message
    // below.
    INT_PTR handle = -1;
    if (sondix.open) {
        CModalScope scope(m_hWnd);
        handle = sondix.open(name);
    }
    if (handle == -1) {
        AddLine("Invalid adapter!");
        return;
    }
    uint8_t buffer[kSondixBufferBytes] = {};
    uint32_t length = sizeof buffer;
    // A nonzero start value, so without an action function the empty buffer is not taken for a
    // result.
    int status = 1024;
    if (sondix.action) {
        CModalScope scope(m_hWnd);
        status = sondix.action(handle, &api.m_CurrentAdapter, kSondixPingGateway, buffer, &length, 0);
    }
    SondixResult result;
    // The buffer is parsed only after status 0. Otherwise, or if parsing fails, the lines are made
    // from the status with a null result.
    const bool read = status == 0 && ReadSondixResult(buffer, sizeof buffer, length, &result);
    for (const std::string& line : SondixResultLines(status, read ? &result : nullptr))
        AddLine(line);
}
