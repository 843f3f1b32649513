// The diagnostics dialog in-process: the local test's lines, the network
// test through the outside library (scripted entry points and the stand-in
// Sondix.dll in the system folder) and through the system's ping.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lumio/diagnostics/DiagnosticDlg.h"
#include "lumio/language/LanguageTable.h"
#include "tests/support/ScriptedNivex.h"
#include "sim/sondix/SondixScript.h"
#include "tests/lumio/panels/StatusHost.h"
#include "tests/support/TestSupport.h"
#include "lumio/binding/WlanApiDll.h"

namespace {

bool NoWait(HWND, DWORD)
{
    return true;
}

// Copies the texts alone, so a whole run can be compared in one EXPECT_EQ; colours are checked
// separately on the lines themselves.
std::vector<std::string> Texts(const LogLines& lines)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < lines.Count(); ++i)
        out.push_back(lines.At(i)->text);
    return out;
}

// The two-byte numbers at the end have the high byte first, so the closing 0, 9 is expected in the
// log as 9 ms.
const uint8_t kRecord[18] = {4, 192, 168, 0, 1, 0x00, 0x0C, 0x43, 0x12, 0x34, 0x56, 4, 0, 4, 0, 1, 0, 9};

int g_status = 0;
// The length Action reports back, set apart from the bytes it really writes so that a case can
// claim too few or far too many.
uint32_t g_claimed = 0;
INT_PTR __stdcall OpenOk(const char*)
{
    return 5;
}
// A handle of -1 must give the same "Invalid adapter!" line as a binding with no open function at
// all.
INT_PTR __stdcall OpenFails(const char*)
{
    return -1;
}
int __stdcall Action(INT_PTR, const VdAdapterInfo*, int action, uint8_t* buffer, uint32_t* length, int)
{
    // The dialog must ask for action 2 and offer a 1024-byte buffer; these checks run inside the
    // callback, so a wrong request fails the calling test.
    EXPECT_EQ(2, action);
    EXPECT_EQ(1024u, *length);
    // All 18 bytes are written whatever g_claimed says, so the outcome of the short and huge cases
    // depends on the claimed length alone.
    memcpy(buffer, kRecord, sizeof kRecord);
    *length = g_claimed;
    return g_status;
}

class DiagnosticDialog : public testing::Test {
protected:
    void SetUp() override
    {
        g_LangTable.Load();
        BindScriptedNivex();
        // A file that is present in the system folder and carries version information, so the
        // driver check can pass and show a version line.
        g_script.driverName = "kernel32.dll";
        ASSERT_TRUE(host.Open());
    }
    // The dialog goes before the host that is its parent. The handles are tested because a failed
    // assertion can end a test before either window exists.
    void TearDown() override
    {
        if (dlg.m_hWnd)
            dlg.DestroyWindow();
        if (host.m_hWnd)
            host.DestroyWindow();
        // The function table is global, so the scripted entries are taken out before another test
        // uses it.
        g_WlanApi.ClearTable();
    }
    // The dialog keeps the pointer rather than a copy of the binding, which lets a test change the
    // binding between runs. A failed ASSERT here leaves only this helper, not the calling test.
    void Open(const SondixBinding* sondix)
    {
        dlg.m_pfnWait = NoWait;
        dlg.m_pSondix = sondix;
        ASSERT_TRUE(dlg.Create(CDiagnosticDlg::IDD, &host));
    }

    StatusHost host;
    CDiagnosticDlg dlg;
};

TEST_F(DiagnosticDialog, LocalTestReportsEachFileTheAdapterAndTheProfiles)
{
    VdProfile capable = {};
    capable.UseDiagnostic = 1;
    // Two stored profiles with one marked capable give the "2 Profiles" and "1 Diagnostic Capable"
    // lines.
    g_script.stored = {capable, VdProfile()};
    char folder[MAX_PATH] = {};
    ::GetSystemDirectoryA(folder, MAX_PATH);
    ::DeleteFileA((std::string(folder) + "\\Sondix.dll").c_str());  // a past run's stand-in
    // Other test programs of the run share this system folder and may have
    // put the supplicant's stand-in (which has no version information) there.
    const bool supplicant =
        ::GetFileAttributesA((std::string(folder) + "\\Parmis.dll").c_str()) != INVALID_FILE_ATTRIBUTES;
    // The Sondix verification lines come from looking for the file, so they appear even though
    // this binding has no functions.
    const SondixBinding none;
    Open(&none);
    dlg.OnLocalTest();
    const std::vector<std::string> lines = Texts(dlg.Lines());
    // Must stop the test on a wrong count, because the expected list below reads lines[9].
    ASSERT_EQ(19u, lines.size());
    const std::vector<std::string> expected = {
        "Utility verification...", "Pass",
        "Supplicant verification...",
        "", supplicant ? "Warn" : "Fail",
        "Sondix verification...", "", "Fail",
        "Driver verification...", lines[9], "Pass",
        "Wireless Lan Card verification...", "WLAN Card enabled.", "Pass",
        "Profile verification...", "2 Profiles", "Pass", "1 Diagnostic Capable", "Pass",
    };
    EXPECT_EQ(expected, lines);
    // find returns 0 only if the text starts with the prefix; a missing prefix gives npos and
    // fails.
    EXPECT_EQ(0u, lines[9].find("Version: ")) << lines[9];
    // Colours are COLORREF values with red in the lowest byte, so 0x0000FF is red and 0xFF0000
    // blue.
    EXPECT_EQ(0x0000FFu, dlg.Lines().At(7)->colour);  // Fail in red
    EXPECT_EQ(0xFF0000u, dlg.Lines().At(1)->colour);  // Pass in blue
}

TEST_F(DiagnosticDialog, LocalTestWarnsWithoutProfilesAndFailsWithoutTheAdapter)
{
    g_script.deviceExists = 0;
    g_script.driverName = "..\\..\\secret.sys";  // only a path below the system folder is looked at
    // As Windows 7 the log has no Sondix section, which leaves 16 lines instead of the 19 above.
    g_script.winOs = VD_OS_WIN7;
    const SondixBinding none;
    Open(&none);
    dlg.OnLocalTest();
    const std::vector<std::string> lines = Texts(dlg.Lines());
    // Having no profiles is only a warning, while a disabled card or a refused driver path is a
    // failure.
    const std::vector<std::string> expected = {
        "Utility verification...", "Pass", "Supplicant verification...", "", "Fail",
        "Driver verification...", "", "Fail",
        "Wireless Lan Card verification...", "WLAN Card disabled.", "Fail",
        "Profile verification...", "0 Profiles", "Warn", "0 Diagnostic Capable", "Warn",
    };
    EXPECT_EQ(expected, lines);
}

TEST_F(DiagnosticDialog, NetworkTestThroughTheLibraryBeforeVista)
{
    // middle holds what is logged between the start and finish lines. An unknown status such as
    // 77, or a missing action function, adds nothing there, yet both outer lines still appear. A
    // claimed length of 0xFFFFFFFF still gives the full result, while 5 is below the 18-byte
    // record and fails.
    struct Case {
        SondixOpenAdapterFn open;
        bool action;
        int status;
        uint32_t claimed;
        std::vector<std::string> middle;
    } cases[] = {
        {OpenOk, true, 0, 18,
         {"Successful!!!", "IP Version: IPv4", "IP Address:192.168.0.1", "MAC Address:00:0C:43:12:34:56",
          "Packet Sent:4", "Packet Received:4", "Minimum Reply Time:1 ms", "Maxmum Reply Time:9 ms"}},
        {OpenOk, true, 0, 0xFFFFFFFFu, {"Successful!!!", "IP Version: IPv4", "IP Address:192.168.0.1",
                                        "MAC Address:00:0C:43:12:34:56", "Packet Sent:4", "Packet Received:4",
                                        "Minimum Reply Time:1 ms", "Maxmum Reply Time:9 ms"}},
        {OpenOk, true, 0, 5, {"CCX Diagnostic Test Failed!!!"}},  // a record too short
        {OpenOk, true, 1, 18, {"CCX Diagnostic Test Failed!!!"}},
        {OpenOk, true, 10, 18, {"Error: Buffer Overflow!!!"}},
        {OpenOk, true, 77, 18, {}},
        {OpenOk, false, 0, 18, {}},  // no action function
        {OpenFails, true, 0, 18, {"Invalid adapter!"}},
        {nullptr, true, 0, 18, {"Invalid adapter!"}},
    };
    SondixBinding binding;
    // The dialog is opened once; the loop then edits the binding it points to.
    Open(&binding);
    for (const Case& c : cases) {
        binding.open = c.open;
        binding.action = c.action ? Action : nullptr;
        g_status = c.status;
        g_claimed = c.claimed;
        dlg.OnNetworkTest();
        std::vector<std::string> expected = {"Start Diagnostic Gateway Ping Test..."};
        expected.insert(expected.end(), c.middle.begin(), c.middle.end());
        expected.push_back("Finish Diagnostic Gateway Ping Test...");
        // An exact match in each round also shows that a run starts with an emptied log, since
        // lines left from the previous case would break it.
        EXPECT_EQ(expected, Texts(dlg.Lines())) << c.status << " " << c.claimed;
    }
}

TEST_F(DiagnosticDialog, StandInLibraryIsLoadedFromTheSystemFolder)
{
    char folder[MAX_PATH] = {};
    ::GetSystemDirectoryA(folder, MAX_PATH);
    const std::string installed = std::string(folder) + "\\Sondix.dll";
    // FALSE lets the copy replace a file left by an earlier run.
    ASSERT_TRUE(::CopyFileA((testsupport::ExeDir() + "Sondix.dll").c_str(), installed.c_str(), FALSE));
    // Asked while the file is already in place, so the empty result comes from the system version
    // and not from a missing file.
    EXPECT_EQ(nullptr, SondixLibrary(VD_OS_WIN7).open);  // never from Vista on
    const SondixBinding& sondix = SondixLibrary(VD_OS_WINXP);
    ASSERT_NE(nullptr, sondix.open);
    ASSERT_NE(nullptr, sondix.action);
    EXPECT_EQ(&sondix, &SondixLibrary(VD_OS_WINXP));  // loaded once
    // GetModuleHandleA finds only modules already loaded, so a non-null result proves the library
    // came from this path.
    HMODULE module = ::GetModuleHandleA(installed.c_str());
    ASSERT_NE(nullptr, module);
    auto script = reinterpret_cast<SondixSimScriptFn>(reinterpret_cast<void*>(::GetProcAddress(module, "SondixSim_Script")));
    auto calls = reinterpret_cast<SondixSimCallsFn>(reinterpret_cast<void*>(::GetProcAddress(module, "SondixSim_Calls")));
    ASSERT_TRUE(script && calls);
    script(3, 0, kRecord, sizeof kRecord);
    strcpy(g_WlanApi.m_CurrentAdapter.KernelDeviceName, "\\DEVICE\\{SIM-ADAPTER}");
    Open(&sondix);
    dlg.OnNetworkTest();
    const std::vector<std::string> lines = Texts(dlg.Lines());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ("Successful!!!", lines[1]);
    char text[512] = {};
    calls(text, sizeof text);
    // Proves the order and the arguments: open with the current adapter's device name, then action
    // 2 on handle 3 with a 1024-byte buffer.
    EXPECT_STREQ("open \\DEVICE\\{SIM-ADAPTER}\naction 3 2 1024\n", text);
    // TearDown clears only the function table, so the device name has to be removed from the
    // global adapter here.
    memset(&g_WlanApi.m_CurrentAdapter, 0, sizeof g_WlanApi.m_CurrentAdapter);
}

TEST_F(DiagnosticDialog, NetworkTestPingsTheGatewayFromVistaOnAndLeavesNoFiles)
{
    g_script.winOs = VD_OS_WIN7;
    const uint8_t loopback[4] = {127, 0, 0, 1};
    memcpy(g_script.netConfig.DefaultGateway, loopback, 4);
    const SondixBinding none;
    Open(&none);
    // The real ping runs as a separate process and needs time to finish, so this wait really
    // sleeps. The lambda captures nothing and therefore converts to the plain function pointer.
    dlg.m_pfnWait = [](HWND, DWORD ms) {
        ::Sleep(ms);
        return true;
    };
    dlg.OnNetworkTest();
    const std::vector<std::string> lines = Texts(dlg.Lines());
    // The shortest complete run has four lines: start, wait, failure and finish.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ("Start Diagnostic Gateway Ping Test...", lines[0]);
    EXPECT_EQ("Please Wait...", lines[1]);
    // Wine's ping may not reach the loopback here; either way the output
    // was run, read and judged (what each output gives is the scripted
    // test's below).
    EXPECT_TRUE(lines[2] == "Successful!!!" || lines[2] == "CCX Diagnostic Test Failed!!!") << lines[2];
    printf("the gateway ping here: %s\n", lines[2].c_str());
    if (lines[2] == "Successful!!!") {
        EXPECT_EQ("IP Address:0.0.0.0", lines[4]);  // the adapter's, none here
    }
    EXPECT_EQ("Finish Diagnostic Gateway Ping Test...", lines.back());
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    WIN32_FIND_DATAA found;
    HANDLE find = ::FindFirstFileA((std::string(temp) + "LumioDiag-*").c_str(), &found);
    // With no match FindFirstFileA returns INVALID_HANDLE_VALUE, so that is the wanted result: no
    // LumioDiag file is left in the temp folder.
    EXPECT_EQ(INVALID_HANDLE_VALUE, find) << found.cFileName;
    if (find != INVALID_HANDLE_VALUE)
        ::FindClose(find);
}

// The ping's outcome and output, scripted.
PingRun g_pingRun = PingRun::Done;
std::string g_pingOutput;
std::string g_pingedGateway;
// Takes the place of the real ping: it starts no process and ignores the wait function, records
// the gateway it was asked for and hands back the scripted output and outcome.
PingRun ScriptedPing(const uint8_t gateway[4], bool (*)(HWND, DWORD), HWND, DWORD, std::string* output)
{
    char text[32] = {};
    snprintf(text, sizeof text, "%u.%u.%u.%u", gateway[0], gateway[1], gateway[2], gateway[3]);
    g_pingedGateway = text;
    *output = g_pingOutput;
    return g_pingRun;
}

TEST_F(DiagnosticDialog, NetworkTestFromVistaOnShowsTheAdaptersAddressAndStopsOnFileErrors)
{
    g_script.winOs = VD_OS_WIN7;
    // The two addresses differ in the last byte, so showing the gateway's in place of the
    // adapter's would fail.
    const uint8_t address[4] = {192, 168, 7, 23}, gateway[4] = {192, 168, 7, 1};
    memcpy(g_script.netConfig.IpAddress, address, 4);
    memcpy(g_script.netConfig.DefaultGateway, gateway, 4);
    const uint8_t mac[6] = {0x00, 0x0C, 0x43, 0x12, 0x34, 0x56};
    memcpy(g_script.featureMac, mac, 6);
    // There is no minimum or maximum summary here, so the expected 1 ms and 2 ms can come only
    // from the two reply lines.
    const std::string replies =
        "Pinging 192.168.7.1 with 32 bytes of data:\r\n"
        "Reply from 192.168.7.1: bytes=32 time=1ms TTL=64\r\n"
        "Reply from 192.168.7.1: bytes=32 time=2ms TTL=64\r\n"
        "\r\nPing statistics for 192.168.7.1:\r\n"
        "    Packets: Sent = 2, Received = 2, Lost = 0 (0% loss),\r\n";
    const std::string start = "Start Diagnostic Gateway Ping Test...", wait = "Please Wait...",
                      finish = "Finish Diagnostic Gateway Ping Test...";
    struct {
        PingRun run;
        std::string output;
        std::vector<std::string> lines;
    } cases[] = {
        {PingRun::Done, replies,
         {start, wait, "Successful!!!", "IP Version: IPv4", "IP Address:192.168.7.23", "MAC Address:00:0C:43:12:34:56",
          "Packet Sent:2", "Packet Received:2", "Minimum Reply Time:1 ms", "Maxmum Reply Time:2 ms", finish}},
        {PingRun::Done, "Request timed out.\r\nPackets: Sent = 4, Received = 0, Lost = 4,\r\n",
         {start, wait, "CCX Diagnostic Test Failed!!!", finish}},
        // A file error ends the test where it happened, without the closing line.
        {PingRun::CommandFileFailed, "", {start, "Error: Failed to create the command file!!!"}},
        {PingRun::ResultFileFailed, "", {start, wait, "Error: Failed to open the result file!!!"}},
    };
    const SondixBinding none;
    Open(&none);
    dlg.m_pfnPing = ScriptedPing;
    for (const auto& c : cases) {
        g_pingRun = c.run;
        g_pingOutput = c.output;
        // Cleared before the run, so the check after it proves that this case called the ping.
        g_pingedGateway.clear();
        dlg.OnNetworkTest();
        std::vector<std::string> lines = Texts(dlg.Lines());
        // remove followed by erase takes out the lines equal to wait and leaves the list unchanged
        // if there are none.
        if (c.run == PingRun::CommandFileFailed)  // the wait is announced with the run
            lines.erase(std::remove(lines.begin(), lines.end(), wait), lines.end());
        EXPECT_EQ(c.lines, lines) << c.lines.back();
        EXPECT_EQ("192.168.7.1", g_pingedGateway);
    }
}

}  // namespace
