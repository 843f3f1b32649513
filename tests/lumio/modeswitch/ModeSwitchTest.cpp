// Companion programs' command lines, the transmit-setting word and the
// stand-ins that record how they were started.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "lumio/modeswitch/CompanionPrograms.h"
#include "tests/support/TestSupport.h"
#include "lumio/util/TransmitSetting.h"

namespace {

// The expected strings fix the whole command line: program, ON, Lumio, Ostra, two quoted names and
// the quoted identifier make seven tokens. Any change to spacing, quoting or order fails here.
TEST(CompanionPrograms, VdSwapGetsSevenTokensWithTheHardwareIdQuoted)
{
    EXPECT_EQ("\"VdSwap.exe\" ON Lumio Ostra \"Vandek Wireless\" \"Vandek Wireless Utility\" \"USB\\VID_148F&PID_2770\"",
              VdSwapCommandLine("USB\\VID_148F&PID_2770"));
    // The space inside this identifier is why the quotes matter: without them it would split into
    // an eighth token.
    EXPECT_EQ("\"VdSwap.exe\" ON Lumio Ostra \"Vandek Wireless\" \"Vandek Wireless Utility\" \"PCI\\VEN 1814\"",
              VdSwapCommandLine("PCI\\VEN 1814"));
    // An identifier that would end its token starts nothing.
    EXPECT_EQ("", VdSwapCommandLine("USB\\VID\" & calc"));
    // A line break is refused too, although it holds no quote.
    EXPECT_EQ("", VdSwapCommandLine("USB\\VID\r\nX"));
    // Empty and null identifiers give the same empty result, so a caller can test for emptiness
    // alone.
    EXPECT_EQ("", VdSwapCommandLine(""));
    EXPECT_EQ("", VdSwapCommandLine(nullptr));
    EXPECT_EQ("\"Pickora.exe\" ICS_DOWN", PickoraCommandLine());
    EXPECT_EQ("C:\\Program Files\\Lumio\\VdSwap.exe", CompanionPath("C:\\Program Files\\Lumio\\", "VdSwap.exe"));
}

TEST(TransmitSetting, UnpacksEveryField)
{
    struct Case {
        uint32_t word;
        // Rows fill the struct in declaration order. The loop below compares the eight fields
        // named here, not the ninth value.
        VdHtPhyMode m; // PhyMode, TransmitMode, HtMode, ExtChannel, Mcs, Bandwidth, Stbc, ShortGi
    } cases[] = {
        {0x00000000, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0x0000000B, {11, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0x000007F0, {0, 0, 0, 0, 127, 0, 0, 0, 0}},
        {0x00000800, {0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {0x00001000, {0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {0x00002000, {0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {0x0000C000, {0, 3, 0, 0, 0, 0, 0, 0, 0}},
        {0x00010000, {0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {0x00060000, {0, 0, 0, 3, 0, 0, 0, 0, 0}},
        // Bit 20 set: HtMode from bits 19-20; 2 there turns the bandwidth off.
        {0x00110800, {0, 0, 2, 0, 0, 0, 0, 0, 0}},
        {0x00190800, {0, 0, 3, 0, 0, 1, 0, 0, 0}},
        // Bit 19 alone: HtMode from bit 16.
        {0x00090800, {0, 0, 1, 0, 0, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        VdHtPhyMode m = UnpackTransmitSetting(c.word);
        // The word is printed in hex on failure, which tells the table rows apart.
        EXPECT_EQ(c.m.PhyMode, m.PhyMode) << std::hex << c.word;
        EXPECT_EQ(c.m.TransmitMode, m.TransmitMode) << std::hex << c.word;
        EXPECT_EQ(c.m.HtMode, m.HtMode) << std::hex << c.word;
        EXPECT_EQ(c.m.ExtChannel, m.ExtChannel) << std::hex << c.word;
        EXPECT_EQ(c.m.Mcs, m.Mcs) << std::hex << c.word;
        EXPECT_EQ(c.m.Bandwidth, m.Bandwidth) << std::hex << c.word;
        EXPECT_EQ(c.m.Stbc, m.Stbc) << std::hex << c.word;
        EXPECT_EQ(c.m.ShortGi, m.ShortGi) << std::hex << c.word;
    }
    // The same bits read differently here: plain unpacking takes 2 from bits 19-20 and turns the
    // bandwidth off, while this variant yields HtMode 1 and Bandwidth 1 even with bit 11 clear.
    VdHtPhyMode zero = UnpackTransmitSettingForZeroConfig(0x00110000);
    EXPECT_EQ(1, zero.Bandwidth);
    EXPECT_EQ(1, zero.HtMode);

    VdAdvanceConfig config = {};
    // Every value differs, so two fields swapped in the copy would show up.
    config.BGProtection = 2, config.TxBurst = 1, config.CountryRegion = 5, config.CountryRegionABand = 7;
    config.WirelessMode = 9, config.TransRate = 12, config.TransmitSetting = 0x0B;
    VdAdvanceSetting s = AdvanceSettingFromConfig(config);
    // The packed word arrives unpacked: 0x0B becomes PhyMode 11.
    EXPECT_EQ(11u, s.HtPhyMode.PhyMode);
    EXPECT_EQ(2, s.BGProtection);
    EXPECT_EQ(1, s.TxBurst);
    EXPECT_EQ(5, s.CountryRegion);
    EXPECT_EQ(7, s.CountryRegionABand);
    EXPECT_EQ(9, s.WirelessMode);
    EXPECT_EQ(12, s.TxRateIndex);
}

// Binary mode keeps the "\r\n" that the caller compares. A file that can't be opened gives an
// empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CompanionStandIns, RecordTheirCommandLinesBesideThemselves)
{
    for (const char* name : {"VdSwap", "Pickora"}) {
        const std::string exe = testsupport::ExeDir() + name + ".exe";
        const std::string log = testsupport::ExeDir() + name + ".log";
        // A log left by an earlier run could otherwise satisfy the comparison below.
        testsupport::DeleteFileIfAny(log);
        // The quoted pair of words shows that the raw command line is recorded, quotes included.
        std::string line = "\"" + std::string(name) + ".exe\" ON \"two words\"";
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        // The full path selects the program, so the bare name in the command line is only text to
        // record. That parameter needs a writable buffer, hence &line[0].
        ASSERT_TRUE(CreateProcessA(exe.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            << exe;
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(pi.hProcess, 60000));
        // Starting at 1 makes the check below fail if the exit code can't be read.
        DWORD code = 1;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
        EXPECT_EQ(0u, code);
        EXPECT_EQ(line + "\r\n", ReadAll(log));
    }
}

} // namespace
