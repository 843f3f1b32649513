// The stand-in registry service: its checking of requests as functions, and
// the running service (started for the session) applying and refusing them.
#include <gtest/gtest.h>

#include <windows.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RegServiceRequest.h"
#include "RegServiceRpc.h"
#include "RegStoredValue.h"
#include "RequestCheck.h"

using namespace RegServiceRequest;
using RegService::Verdict;

namespace {

const std::string kClass = "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}";
const std::string kAdapter = kClass + "\\9993";

struct Buffer {
    uint8_t bytes[kSize];
};

Buffer SetValueRequest(const std::string& path, const std::string& name, uint32_t root = kRootLocalMachine,
                       uint32_t type = REG_SZ, const std::string& data = "v")
{
    Buffer b;
    EXPECT_TRUE(BuildSetValue(b.bytes, path.c_str(), name.c_str(), type, data.data(),
                              static_cast<uint32_t>(data.size()), root));
    return b;
}

Verdict Check(const Buffer& b, RegService::Request* request = nullptr)
{
    RegService::Request local;
    std::string reason;
    return RegService::CheckRequest(b.bytes, kSize, request ? request : &local, &reason);
}

// Sends one request to the running service; the RPC status.
RPC_STATUS SendToService(const uint8_t* request, uint32_t length, unsigned operation = RegServiceRpc::kSendOperation)
{
    RPC_CSTR stringBinding = nullptr;
    RPC_BINDING_HANDLE binding = nullptr;
    RPC_STATUS status = RegServiceRpc::OpenBinding(&stringBinding, &binding);
    if (status != RPC_S_OK)
        return status;
    if (operation == RegServiceRpc::kSendOperation) {
        status = RegServiceRpc::CallSend(binding, request, length);
    } else {
        static RPC_CLIENT_INTERFACE client = {sizeof(RPC_CLIENT_INTERFACE), RegServiceRpc::kInterface,
                                              RegServiceRpc::kNdrSyntax, nullptr, 0, nullptr, 0, nullptr, 0};
        RPC_MESSAGE message = {};
        message.Handle = binding;
        message.ProcNum = operation;
        message.RpcInterfaceInformation = &client;
        message.BufferLength = length;
        status = I_RpcGetBuffer(&message);
        if (status == RPC_S_OK) {
            memcpy(message.Buffer, request, length);
            status = I_RpcSendReceive(&message);
            I_RpcFreeBuffer(&message);
        }
    }
    RegServiceRpc::CloseBinding(&stringBinding, &binding);
    return status;
}

bool ReadValue(HKEY root, const std::string& path, const char* name, std::string* data)
{
    return ReadStoredValue(root, path, name, data);
}

bool KeyExists(const std::string& path)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

void CreateKey(const std::string& path)
{
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

}  // namespace

TEST(RegServiceCheckTest, PlacesOfTheSystemAreApplied)
{
    const struct {
        std::string path, name;
        uint32_t root;
    } applied[] = {
        {kAdapter, "WirelessMode", kRootLocalMachine},
        {kAdapter + "\\", "WirelessMode", kRootLocalMachine},
        {kAdapter + "\\Profile\\Station\\Home", "SSID", kRootLocalMachine},
        {"system\\currentcontrolset\\control\\class\\{4d36e972-e325-11ce-bfc1-08002be10318}\\0007", "x",
         kRootLocalMachine},
        {"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\{01234567-89AB-CDEF-0123-456789abcdef}",
         "IPAddress", kRootLocalMachine},
        {"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters", "TCPWindowSize", kRootLocalMachine},
        {"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters", "Tcp1323Opts", kRootLocalMachine},
        {"Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\Vandek", "SSOEnable", kRootLocalMachine},
        {"SOFTWARE\\VANDEK\\WLAN\\InstallShield", "ConfigToolSelect", kRootLocalMachine},
        {"SOFTWARE\\Wow6432Node\\VANDEK\\WLAN\\InstallShield", "ConfigToolSelect", kRootLocalMachine},
        {"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit", "LastKey", kRootCurrentUser},
    };
    for (const auto& c : applied)
        EXPECT_EQ(Check(SetValueRequest(c.path, c.name, c.root)), Verdict::Apply) << c.path << " " << c.name;
}

TEST(RegServiceCheckTest, EverythingElseIsRefused)
{
    const struct {
        std::string path, name;
        uint32_t root;
    } refused[] = {
        {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "Evil", kRootLocalMachine},
        {"Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", "GinaDLL", kRootLocalMachine},
        {"Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\Vandek\\Sub", "x", kRootLocalMachine},
        {kClass, "UpperFilters", kRootLocalMachine},
        {kClass + "\\Properties", "Security", kRootLocalMachine},
        {kClass + "\\007", "x", kRootLocalMachine},
        {kClass + "\\00070", "x", kRootLocalMachine},
        {kClass + "Evil\\0007", "x", kRootLocalMachine},
        {kClass + "\\\\0007", "x", kRootLocalMachine},
        {"\\" + kAdapter, "x", kRootLocalMachine},
        {kAdapter + "\n", "x", kRootLocalMachine},
        {"SYSTEM\\ControlSet001\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}\\0007", "x",
         kRootLocalMachine},
        {"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters", "Hostname", kRootLocalMachine},
        {"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\{0123}", "IPAddress",
         kRootLocalMachine},
        {"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces", "IPAddress", kRootLocalMachine},
        {"SOFTWARE\\VANDEK\\WLAN", "ConfigToolSelect", kRootLocalMachine},
        {"", "x", kRootLocalMachine},
        {"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit", "Other", kRootCurrentUser},
        {"Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Evil", kRootCurrentUser},
        {kAdapter, "x", kRootCurrentUser},
        {kAdapter, "x", kRootClassesRoot},
        {kAdapter, "x", kRootUsers},
        {kAdapter, "x", 9},
    };
    for (const auto& c : refused)
        EXPECT_EQ(Check(SetValueRequest(c.path, c.name, c.root)), Verdict::Refused) << c.path << " " << c.name;

    EXPECT_EQ(Check(SetValueRequest(kAdapter, "x", kRootLocalMachine, 0x1234)), Verdict::Refused) << "value type";
    EXPECT_EQ(Check(SetValueRequest("Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit", "LastKey",
                                    kRootCurrentUser, REG_EXPAND_SZ)),
              Verdict::Refused);
}

TEST(RegServiceCheckTest, KeysCreatedDeletedAndCopiedOnlyWithinAdapterKeys)
{
    Buffer b;
    const struct {
        std::string path;
        Verdict verdict;
    } creates[] = {
        {kAdapter + "\\Profile\\Station\\Home", Verdict::Apply},
        {"Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\Vandek", Verdict::Apply},
        {kAdapter, Verdict::Refused},  // adapter keys belong to the device installer
        {kClass + "\\Properties", Verdict::Refused},
        {"SOFTWARE\\Classes\\exefile", Verdict::Refused},
    };
    for (const auto& c : creates) {
        ASSERT_TRUE(BuildCreateKey(b.bytes, c.path.c_str(), kRootLocalMachine));
        EXPECT_EQ(Check(b), c.verdict) << c.path;
    }
    ASSERT_TRUE(BuildCreateKey(b.bytes, (kAdapter + "\\Default").c_str(), kRootCurrentUser));
    EXPECT_EQ(Check(b), Verdict::Refused);

    const struct {
        std::string parent, name;
        Verdict verdict;
    } deletes[] = {
        {kAdapter + "\\Profile\\Station", "Home", Verdict::Apply},
        {kAdapter, "Default", Verdict::Apply},
        {kClass, "9993", Verdict::Refused},
        {kAdapter, "", Verdict::Refused},  // an empty name would delete the parent
        {kAdapter, "A\\B", Verdict::Refused},
        {"SOFTWARE", "Microsoft", Verdict::Refused},
    };
    for (const auto& c : deletes) {
        ASSERT_TRUE(BuildDeleteTree(b.bytes, c.parent.c_str(), c.name.c_str()));
        EXPECT_EQ(Check(b), c.verdict) << c.parent << " " << c.name;
    }

    ASSERT_TRUE(BuildCopyKey(b.bytes, (kAdapter + "\\Profile\\Station").c_str(), kAdapter.c_str(), "Home"));
    EXPECT_EQ(Check(b), Verdict::Apply);
    ASSERT_TRUE(BuildCopyKey(b.bytes, "SYSTEM\\CurrentControlSet\\Control", kAdapter.c_str(), "Lsa"));
    EXPECT_EQ(Check(b), Verdict::Refused) << "copying a foreign key in reads it out";
    ASSERT_TRUE(BuildCopyKey(b.bytes, kAdapter.c_str(), "SOFTWARE\\Evil", "Profile"));
    EXPECT_EQ(Check(b), Verdict::Refused);

    ASSERT_TRUE(BuildDeleteValue(b.bytes, kAdapter.c_str(), "WPAPSK"));
    EXPECT_EQ(Check(b), Verdict::Apply);
    ASSERT_TRUE(BuildDeleteValue(b.bytes, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "x"));
    EXPECT_EQ(Check(b), Verdict::Refused);
}

TEST(RegServiceCheckTest, MalformedRequests)
{
    Buffer good = SetValueRequest(kAdapter, "SSID", kRootLocalMachine, REG_SZ, "Home");
    RegService::Request parsed;
    ASSERT_EQ(Check(good, &parsed), Verdict::Apply);
    EXPECT_EQ(parsed.KeyPath, kAdapter);
    EXPECT_EQ(parsed.ValueName, "SSID");
    EXPECT_EQ(std::string(parsed.Data.begin(), parsed.Data.end()), "Home");

    auto mutate = [&](void (*change)(Buffer*)) {
        Buffer b = good;
        change(&b);
        return Check(b);
    };
    // Item layout: 2 + (4 + path + 1) + (4 + 5) + (4 + 4) + (4 + 4) + (4 + 4) + (4 + 4)
    EXPECT_EQ(mutate([](Buffer* b) { b->bytes[0] = 3; }), Verdict::Malformed) << "code 3";
    EXPECT_EQ(mutate([](Buffer* b) { b->bytes[0] = 6; }), Verdict::Malformed) << "code 6";
    EXPECT_EQ(mutate([](Buffer* b) { b->bytes[0] = 0; }), Verdict::Malformed);
    EXPECT_EQ(mutate([](Buffer* b) { b->bytes[1] = 5; }), Verdict::Malformed) << "item count";
    EXPECT_EQ(mutate([](Buffer* b) { b->bytes[1] = 7; }), Verdict::Malformed) << "item count";
    EXPECT_EQ(mutate([](Buffer* b) { b->bytes[2] = 0xFF; b->bytes[3] = 0x03; }), Verdict::Malformed)
        << "a length running past the end";
    EXPECT_EQ(mutate([](Buffer* b) { b->bytes[5] = 0x80; }), Verdict::Malformed) << "length near 2^32";
    EXPECT_EQ(mutate([](Buffer* b) { b->bytes[6 + 20] = 0; }), Verdict::Malformed) << "NUL inside a text";
    EXPECT_EQ(mutate([](Buffer* b) {
                  const size_t pathItem = 4 + strlen(
                      "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}\\9993") + 1;
                  b->bytes[2 + pathItem - 1] = 'x';  // the path's NUL
              }),
              Verdict::Malformed)
        << "text without NUL";

    // The data length number must match the data item; a number value must be 4 bytes.
    Buffer b;
    Builder(b.bytes, kSize, kOpSetValue)
        .Text(kAdapter.c_str())
        .Text("X")
        .Number(REG_SZ)
        .Data("abc", 3)
        .Number(200)
        .Number(0);
    EXPECT_EQ(Check(b), Verdict::Malformed);
    ASSERT_TRUE(BuildSetValue(b.bytes, kAdapter.c_str(), "X", REG_DWORD, "abc", 3, 0));
    EXPECT_EQ(Check(b), Verdict::Malformed);
    Builder(b.bytes, kSize, kOpCreateKey).Text(kAdapter.c_str()).Data("abc", 3);
    EXPECT_EQ(Check(b), Verdict::Malformed) << "a number item of 3 bytes";

    RegService::Request request;
    std::string reason;
    EXPECT_EQ(RegService::CheckRequest(good.bytes, kSize - 1, &request, &reason), Verdict::Malformed);
    EXPECT_FALSE(reason.empty());
}

TEST(RegServiceCheckTest, SendBody)
{
    std::vector<uint8_t> body(8 + kSize, 0);
    body[1] = 4;  // 1024
    body[5] = 4;
    const uint8_t* request = nullptr;
    uint32_t length = 0;
    EXPECT_TRUE(RegService::ParseSendBody(body.data(), body.size(), &request, &length));
    EXPECT_EQ(length, 1024u);
    EXPECT_EQ(request, body.data() + 8);
    EXPECT_FALSE(RegService::ParseSendBody(body.data(), body.size() - 1, &request, &length));
    EXPECT_FALSE(RegService::ParseSendBody(body.data(), 7, &request, &length));
    body[5] = 5;
    EXPECT_FALSE(RegService::ParseSendBody(body.data(), body.size(), &request, &length)) << "conformance differs";
}

class RegServiceRunningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kAdapter.c_str());
        CreateKey(kAdapter);
    }
    void TearDown() override { RegDeleteTreeA(HKEY_LOCAL_MACHINE, kAdapter.c_str()); }
};

TEST_F(RegServiceRunningTest, AppliesWhatItAccepts)
{
    Buffer b = SetValueRequest(kAdapter, "SSID", kRootLocalMachine, REG_SZ, "FromService");
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK) << "is the stand-in service running?";
    std::string value;
    ASSERT_TRUE(ReadValue(HKEY_LOCAL_MACHINE, kAdapter, "SSID", &value));
    EXPECT_EQ(value, "FromService");

    ASSERT_TRUE(BuildCreateKey(b.bytes, (kAdapter + "\\Profile\\Station\\Home").c_str(), kRootLocalMachine));
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);
    EXPECT_TRUE(KeyExists(kAdapter + "\\Profile\\Station\\Home"));

    b = SetValueRequest(kAdapter + "\\Profile\\Station\\Home", "Channel", kRootLocalMachine, REG_SZ, "6");
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);
    ASSERT_TRUE(BuildCopyKey(b.bytes, (kAdapter + "\\Profile\\Station").c_str(), kAdapter.c_str(), "Home"));
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);
    // The subkey's values and subkeys land in the destination key itself.
    ASSERT_TRUE(ReadValue(HKEY_LOCAL_MACHINE, kAdapter, "Channel", &value)) << "copy key";
    EXPECT_EQ(value, "6");

    ASSERT_TRUE(BuildDeleteValue(b.bytes, kAdapter.c_str(), "SSID"));
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);
    EXPECT_FALSE(ReadValue(HKEY_LOCAL_MACHINE, kAdapter, "SSID", &value));

    ASSERT_TRUE(BuildDeleteTree(b.bytes, (kAdapter + "\\Profile").c_str(), "Station"));
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);
    EXPECT_FALSE(KeyExists(kAdapter + "\\Profile\\Station"));
    EXPECT_TRUE(KeyExists(kAdapter + "\\Profile"));
}

TEST_F(RegServiceRunningTest, WritesTheCallersRegeditKey)
{
    const std::string regedit = "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit";
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, regedit.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              0);
    char saved[512];
    DWORD savedLength = sizeof saved;
    const bool hadValue = RegQueryValueExA(key, "LastKey", nullptr, nullptr, reinterpret_cast<BYTE*>(saved),
                                           &savedLength) == ERROR_SUCCESS;

    Buffer b = SetValueRequest(regedit, "LastKey", kRootCurrentUser, REG_SZ, "Computer\\HKEY_LOCAL_MACHINE\\X");
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);
    std::string value;
    EXPECT_TRUE(ReadValue(HKEY_CURRENT_USER, regedit, "LastKey", &value));
    EXPECT_EQ(value, "Computer\\HKEY_LOCAL_MACHINE\\X");

    if (hadValue)
        RegSetValueExA(key, "LastKey", 0, REG_SZ, reinterpret_cast<const BYTE*>(saved), savedLength);
    else
        RegDeleteValueA(key, "LastKey");
    RegCloseKey(key);
}

TEST_F(RegServiceRunningTest, RefusesAPathOutsideItsList)
{
    const std::string outside = "SOFTWARE\\NivexRegServiceTest";
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, outside.c_str());
    CreateKey(outside);
    Buffer b = SetValueRequest(outside, "Evil", kRootLocalMachine, REG_SZ, "evil.exe");
    EXPECT_EQ(SendToService(b.bytes, kSize), RPC_S_OK) << "the operation has no result";
    std::string value;
    EXPECT_FALSE(ReadValue(HKEY_LOCAL_MACHINE, outside, "Evil", &value));

    ASSERT_TRUE(BuildCreateKey(b.bytes, (outside + "\\Created").c_str(), kRootLocalMachine));
    SendToService(b.bytes, kSize);
    EXPECT_FALSE(KeyExists(outside + "\\Created"));

    ASSERT_TRUE(BuildDeleteTree(b.bytes, "SOFTWARE", "NivexRegServiceTest"));
    SendToService(b.bytes, kSize);
    EXPECT_TRUE(KeyExists(outside));
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, outside.c_str());
}

TEST_F(RegServiceRunningTest, RefusesMalformedCalls)
{
    // A request shorter than 1024 bytes, and the operations the service does not serve.
    std::vector<uint8_t> small(100, 0);
    EXPECT_NE(SendToService(small.data(), 100), RPC_S_OK);
    std::vector<uint8_t> body(16, 0);
    EXPECT_NE(SendToService(body.data(), 16, 3), RPC_S_OK);
    // The service is still there.
    Buffer b = SetValueRequest(kAdapter, "After", kRootLocalMachine, REG_SZ, "1");
    EXPECT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);
    std::string value;
    EXPECT_TRUE(ReadValue(HKEY_LOCAL_MACHINE, kAdapter, "After", &value));
}

TEST_F(RegServiceRunningTest, LogShowsNoValue)
{
    const char* dir = getenv("NIVEX_BUILD_DIR");
    if (!dir || !*dir)
        GTEST_SKIP() << "NIVEX_BUILD_DIR not set";
    Buffer b = SetValueRequest(kAdapter, "WPAPSK", kRootLocalMachine, REG_SZ, "LogSecret-4711");
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);
    b = SetValueRequest("SOFTWARE\\Outside", "Password", kRootLocalMachine, REG_SZ, "LogSecret-4712");
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);

    std::ifstream log(std::string("Z:") + dir + "/regservice.log");
    ASSERT_TRUE(log.good());
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("WPAPSK"), std::string::npos);
    EXPECT_EQ(text.str().find("LogSecret"), std::string::npos);
}
