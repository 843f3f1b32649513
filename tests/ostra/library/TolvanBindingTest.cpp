// The binding of Tolvan.dll and the simulated library's answers and records.
#include <gtest/gtest.h>

#include <windows.h>

#include <string.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ostra/access/AccessList.h"
#include "ostra/config/ApConfigRules.h"
#include "ostra/library/TolvanBinding.h"

namespace {

// Keeps the closing backslash, so a file name can be appended directly.
std::string Folder()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p(path, n);
    return p.substr(0, p.find_last_of('\\') + 1);
}

// Replaces the whole file, so values of an earlier test do not remain. The temporary stream closes
// at the end of the statement, before the library is asked again.
void WriteScenario(const std::string& text)
{
    std::ofstream(Folder() + "TolvanScenario.ini", std::ios::binary | std::ios::trunc) << text;
}

std::vector<std::string> CallLines()
{
    std::ifstream in(Folder() + "TolvanCalls.log", std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Upper case without separators, as the library's log writes records: the byte 0x4A becomes "4A".
std::string Hex(const void* data, size_t size)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

// The library is loaded and bound once for all tests of this suite, so its internal state carries
// over from test to test. Each test writes the scenario it depends on, and the call log is deleted
// before each.
class TolvanSim : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        module_ = LoadLibraryA((Folder() + "Tolvan.dll").c_str());
        ASSERT_NE(nullptr, module_);
        std::string missing;
        ASSERT_TRUE(BindTolvanFunctions(module_, &tolvan_, &missing)) << missing;
    }
    void SetUp() override { DeleteFileA((Folder() + "TolvanCalls.log").c_str()); }

    static HMODULE module_;
    static TolvanFunctions tolvan_;
};
HMODULE TolvanSim::module_ = nullptr;
TolvanFunctions TolvanSim::tolvan_;

}  // namespace

TEST(TolvanBinding, ALibraryLackingOneEntryPointIsRefused)
{
    HMODULE lacking = LoadLibraryA((Folder() + "TolvanLacking.dll").c_str());
    ASSERT_NE(nullptr, lacking);
    TolvanFunctions functions;
    std::string missing;
    EXPECT_FALSE(BindTolvanFunctions(lacking, &functions, &missing));
    // The missing entry point is reported by its exported name, with the prefix that the members
    // of the function table lack.
    EXPECT_EQ("TOLV_SetGENMICERROR", missing);
    EXPECT_EQ(nullptr, functions.Initial);  // nothing is left half bound
    // A null module is refused in the same way, without a crash.
    EXPECT_FALSE(BindTolvanFunctions(nullptr, &functions, &missing));
    FreeLibrary(lacking);
}

TEST_F(TolvanSim, EveryEntryPointIsBound)
{
// The entry point list applies this macro to each of its entries, so an entry added to the list is
// checked here without another line.
#define TOLV_CHECK(ret, name, params) EXPECT_NE(nullptr, tolvan_.name) << #name;
    TOLVAN_ENTRY_POINTS(TOLV_CHECK)
#undef TOLV_CHECK
    EXPECT_EQ(1, tolvan_.Initial(TOLV_CALLER_TAG, nullptr));
    EXPECT_EQ(0, tolvan_.Initial("OTHER!", nullptr));
}

TEST_F(TolvanSim, AdapterListTooSmallTellsTheRoomNeeded)
{
    WriteScenario("[Adapters]\r\nCount=3\r\n[Adapter2]\r\nName=Third\r\nHardwareId=USB\\VID_1234\r\n");
    // Four bytes for the count and room for one record, although the scenario has three adapters.
    std::vector<uint8_t> small(4 + sizeof(VdAdapterInfo));
    auto* list = reinterpret_cast<VdAdapterList*>(small.data());
    EXPECT_EQ(TOLV_LIST_TOO_SMALL, tolvan_.GetAvailableAdapters(list, 1));
    ASSERT_EQ(3u, list->Count);
    std::vector<uint8_t> room(4 + list->Count * sizeof(VdAdapterInfo));
    // 4 + 3 * 1300 bytes: the reported count is enough to work out the buffer for the second call.
    EXPECT_EQ(3904u, room.size());
    list = reinterpret_cast<VdAdapterList*>(room.data());
    EXPECT_EQ(1, tolvan_.GetAvailableAdapters(list, 3));
    // Adapter sections count from zero, so [Adapter2] fills the third record.
    EXPECT_STREQ("Third", list->Adapters[2].Name);
    EXPECT_STREQ("USB\\VID_1234", list->Adapters[2].HardwareId);
}

TEST_F(TolvanSim, KeepsTheConfigurationItIsGivenByteForByte)
{
    WriteScenario("[System]\r\nWinOS=10\r\n");
    ApConfigData config;
    ApConfigExtra extra;
    // Both records are compared byte by byte later, so padding and unset fields need a known value
    // as well.
    memset(&config, 0, sizeof config);
    memset(&extra, 0, sizeof extra);
    ApSetSsid(&config, "Harbour");
    config.WirelessMode = AP_MODE_BGN;
    config.lFreq = tolvan_.ChannelToFrequency(6);
    config.Security.AuthenMode = 7;
    config.Security.EncryStatus = 6;
    memcpy(config.Security.Psk, "correct horse", 13);
    config.Security.nPskLen = 13;
    config.nIdleTime = 300;
    extra.nIdleTime = 300;
    EXPECT_EQ(1, tolvan_.WriteandSetConfigData(config, extra));
    ApConfigData back;
    // Filled with a value other than zero, so a byte the library leaves unwritten shows up in the
    // comparison.
    memset(&back, 0xEE, sizeof back);
    EXPECT_EQ(1, tolvan_.ReadConfigData(&back));
    EXPECT_EQ(0, memcmp(&config, &back, sizeof config));
    EXPECT_EQ(6, tolvan_.FrequencyToChannel(back.lFreq));

    std::vector<std::string> lines = CallLines();
    // The log line holds both records in the order of the arguments, each behind its own "#".
    const std::string expected = "WriteandSetConfigData #" + Hex(&config, sizeof config) + " #" + Hex(&extra, sizeof extra);
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), expected));
}

TEST_F(TolvanSim, AccessTextsAndRecordRoundTrip)
{
    WriteScenario("[Access]\r\nPolicy=1\r\nList=001122334455,0011223344AA\r\n");
    char text[AP_ACCESS_TEXT_SIZE] = {};
    ASSERT_EQ(1, tolvan_.ReadAccessPolicy(text));
    EXPECT_EQ(1u, ParseAccessPolicy(text, sizeof text));
    // The whole buffer is handed to the parser, so remains of the policy text must be cleared
    // before the list is read into it.
    memset(text, 0, sizeof text);
    ASSERT_EQ(1, tolvan_.ReadAccessList(text));
    AccessList list = AccessList::FromStoredText(text, sizeof text);
    ASSERT_EQ(2u, list.Count());

    // The adapter's own address, which Add needs in order to refuse it; the address added here is
    // a different one and not yet listed.
    const uint8_t own[6] = {0x02, 0x11, 0x22, 0x33, 0x44, 0xAB};
    EXPECT_EQ(AclRefusal::None, list.Add("a0b1c2d3e4f5", own));
    const std::string stored = list.StoredText();
    tolvan_.WriteAccessPolicy(2);
    tolvan_.WriteAccessList(stored.data(), static_cast<uint32_t>(stored.size()));
    // Built with the same policy that was just stored, 2, so the stored texts and the record given
    // to the adapter agree.
    const ApAclRecord record = list.Record(2);
    tolvan_.Set80211ACL(&record);

    memset(text, 0, sizeof text);
    tolvan_.ReadAccessList(text);
    // The two addresses of the scenario and the added one: the list written replaces the one in
    // the file.
    EXPECT_EQ(3u, AccessList::FromStoredText(text, sizeof text).Count());
    std::vector<std::string> lines = CallLines();
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "Set80211ACL #" + Hex(&record, sizeof record)));
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "WriteAccessPolicy 2"));
}

TEST_F(TolvanSim, EventsComeAtMostTenAtATimeAndOnce)
{
    std::ostringstream s;
    s << "[Events]\r\nCount=12\r\n";
    // Event 3 gets code 3 % 6 = 3 and the address 001122334403, whose last byte is 0x03; both are
    // checked below.
    for (int i = 0; i < 12; ++i)
        s << "Event" << i << "=" << (i % 6) << ",00112233440" << (i % 10) << ",132000000000000000\r\n";
    WriteScenario(s.str());
    ApEventTable table;
    ASSERT_EQ(1, tolvan_.QueryEventTable(&table));
    EXPECT_EQ(10u, table.Count);
    EXPECT_EQ(3, table.Events[3].Code);
    EXPECT_EQ(0x03, table.Events[3].Mac[5]);
    // The second query brings the two events left of twelve, and the third returns 0 because none
    // is delivered twice.
    ASSERT_EQ(1, tolvan_.QueryEventTable(&table));
    EXPECT_EQ(2u, table.Count);
    EXPECT_EQ(0, tolvan_.QueryEventTable(&table));
}

TEST_F(TolvanSim, StationsAndBlockAck)
{
    // The transmit word is given in hexadecimal for the first station and in decimal for the
    // second; the first must read back as 0x4003.
    WriteScenario("[Stations]\r\nCount=2\r\nSta0=001122334455,1,0,0x4003\r\nSta1=00AABBCCDDEE,2,1,2\r\n"
                  "[Access]\r\nBACap=4660\r\n");
    ApMacTable stations;
    ASSERT_EQ(1, tolvan_.QueryMacTable(&stations));
    ASSERT_EQ(2u, stations.Count);
    EXPECT_EQ(0x4003, stations.Entries[0].HtTransmit);
    EXPECT_EQ(1, stations.Entries[1].PowerSave);
    EXPECT_EQ("00-AA-BB-CC-DD-EE", FormatMac(stations.Entries[1].Mac));
    uint8_t mac[6] = {};
    EXPECT_EQ(1, tolvan_.ConvertMACStrToByte("00-AA-BB-CC-DD-EE", mac));
    EXPECT_EQ(0xEE, mac[5]);

    uint32_t word = 0;
    tolvan_.ReadBACap(&word);
    EXPECT_EQ(4660u, word);
    // A written value takes the place of the scenario's 4660 at the next read.
    tolvan_.WriteBACap(0x12345678);
    tolvan_.ReadBACap(&word);
    EXPECT_EQ(0x12345678u, word);
    VdAddBaRequest request;
    memset(&request, 0, sizeof request);
    request.Direction = 1;
    request.AllTids = 1;
    tolvan_.SetIMMEBA(request);
    std::vector<std::string> lines = CallLines();
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "SetIMMEBA #" + Hex(&request, sizeof request)));
}

TEST_F(TolvanSim, PostsTheRequestedMessagesOnceToTheProgramsWindow)
{
    // A message-only window is not shown and still has a queue on this thread. The STATIC class is
    // built into Windows and needs no registration.
    HWND window = CreateWindowExA(0, "STATIC", "ostra test", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    // The window has to be handed over before the first query, as the library posts to it.
    tolvan_.Initial(TOLV_CALLER_TAG, window);
    WriteScenario("[Post]\r\nSerial=1\r\nMessages=1025,1027\r\n");
    int32_t rssi = 0;
    tolvan_.QuerySignalStrength(&rssi);
    tolvan_.QuerySignalStrength(&rssi);  // the same serial posts nothing more
    std::vector<UINT> received;
    MSG msg;
    // PeekMessage does not wait, so the loop ends when the queue holds no more messages in this
    // range. WM_USER is 1024, so 1025 and 1027 fall inside it, and PM_REMOVE keeps a message from
    // being seen twice.
    while (PeekMessageA(&msg, window, WM_USER, WM_USER + 100, PM_REMOVE))
        received.push_back(msg.message);
    // Compares order and number: a second posting for the same serial would make the list longer.
    EXPECT_EQ((std::vector<UINT>{1025, 1027}), received);
    DestroyWindow(window);
}
