// The registry access object: when the service applies, the request bytes it
// sends, and the hand-over to the stand-in service running in the prefix.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <string>
#include <thread>
#include <vector>

#include "RegProxy.h"
#include "RegStoredValue.h"
#include "tests/nivex/common/ImportPatch.h"
#include "RegServiceRequest.h"

using testsupport::PatchImport;

namespace {

// Throwaway instance under the class key of network adapters. RegProxyRegistryTest deletes it with
// its whole subtree before and after each test, so the number at the end must never be that of a
// real adapter on the machine.
const char kAdapterKey[] =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}\\9991";

// Builds one request item by hand, so that the expected bytes do not come from the code under
// test: a four-byte little-endian length, then the bytes. "xy" becomes 02 00 00 00 78 79. Just the
// low 16 bits of the length are written, which is ample for requests of 1024 bytes.
std::vector<uint8_t> Item(const std::string& bytes)
{
    std::vector<uint8_t> item;
    item.reserve(4 + bytes.size());
    item.push_back(static_cast<uint8_t>(bytes.size()));
    item.push_back(static_cast<uint8_t>(bytes.size() >> 8));
    item.push_back(0);
    item.push_back(0);
    for (char c : bytes)
        item.push_back(static_cast<uint8_t>(c));
    return item;
}

// The NUL is part of the item and counts in its length: "V" gives 02 00 00 00 56 00, and an empty
// text still gives an item of length 1.
std::vector<uint8_t> TextItem(const std::string& text)
{
    return Item(text + std::string(1, '\0'));
}

// A number is an item too, with its own length of 4 in front: 2 becomes 04 00 00 00 02 00 00 00.
// The braces build the string from four separate chars, so zero bytes in the number do not cut it
// short.
std::vector<uint8_t> NumberItem(uint32_t v)
{
    return Item(std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                            static_cast<char>(v >> 24)});
}

// The expected 1024 bytes of a request.
std::vector<uint8_t> Request(uint8_t op, const std::vector<std::vector<uint8_t>>& items)
{
    // The two header bytes are the operation and the count of items, which is why an item missing
    // from a builder shows up in the second byte already.
    std::vector<uint8_t> bytes = {op, static_cast<uint8_t>(items.size())};
    for (const auto& item : items)
        bytes.insert(bytes.end(), item.begin(), item.end());
    // The rest of the request is expected to be zero. Resizing would also cut an expectation that
    // is too long, so the items given here have to fit in kSize.
    bytes.resize(RegServiceRequest::kSize, 0);
    return bytes;
}

// Runs a builder on a buffer filled with 0xCC, so a byte it leaves unwritten differs from the zero
// padding that Request() expects. The parameter is a plain function pointer, so the lambdas passed
// in cannot capture anything and must declare their data inside.
std::vector<uint8_t> Built(bool (*build)(uint8_t*))
{
    std::vector<uint8_t> buffer(RegServiceRequest::kSize, 0xCC);
    EXPECT_TRUE(build(buffer.data()));
    return buffer;
}

// Looks at the registry without going through CRegProxy, so the tests see the stored form of a
// value and not what the proxy would make of it.
bool ReadValue(const char* path, const char* name, std::string* data)
{
    return ReadStoredValue(HKEY_LOCAL_MACHINE, path, name, data);
}

// Any failure to open counts as absent, a denied access included; the tests use it for keys they
// created themselves.
bool KeyExists(const char* path)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Counts the RPC runtime's frees of a binding and of its string, made by the
// code of this program (its import table is patched while one lives).
LONG g_rpcFrees = 0;
// What PatchImport gave back for each function: the counting versions forward to it and the
// destructor of CountedRpcFrees puts it back. Null means that the import was not patched.
decltype(&RpcBindingFree) g_realBindingFree = nullptr;
decltype(&RpcStringFreeA) g_realStringFree = nullptr;

RPC_STATUS RPC_ENTRY CountedBindingFree(RPC_BINDING_HANDLE* binding)
{
    // Counted atomically, so frees from several threads are not lost. The call is then forwarded,
    // so the binding is really released while it is being counted.
    InterlockedIncrement(&g_rpcFrees);
    return g_realBindingFree(binding);
}

RPC_STATUS RPC_ENTRY CountedStringFree(RPC_CSTR* text)
{
    InterlockedIncrement(&g_rpcFrees);
    return g_realStringFree(text);
}

// Patches the two imports for its lifetime. The count and the saved pointers are globals, so only
// one instance may live at a time; a second would reset the count and overwrite the pointers the
// first needs for restoring.
class CountedRpcFrees {
public:
    CountedRpcFrees()
    {
        g_rpcFrees = 0;
        g_realBindingFree = reinterpret_cast<decltype(&RpcBindingFree)>(
            PatchImport("rpcrt4.dll", "RpcBindingFree", reinterpret_cast<void*>(&CountedBindingFree)));
        g_realStringFree = reinterpret_cast<decltype(&RpcStringFreeA)>(
            PatchImport("rpcrt4.dll", "RpcStringFreeA", reinterpret_cast<void*>(&CountedStringFree)));
    }
    ~CountedRpcFrees()
    {
        // Only an import that was really replaced is restored; writing back a null pointer would
        // make the next RPC free in this program crash.
        if (g_realBindingFree)
            PatchImport("rpcrt4.dll", "RpcBindingFree", reinterpret_cast<void*>(g_realBindingFree));
        if (g_realStringFree)
            PatchImport("rpcrt4.dll", "RpcStringFreeA", reinterpret_cast<void*>(g_realStringFree));
    }
    // Must be checked before a count is relied on: with an unpatched import the count stays at
    // zero, and a test that expects no frees would pass without proving anything.
    bool Active() const { return g_realBindingFree && g_realStringFree; }
};

// Gives each test a fresh adapter key and a handle to it that cannot write. Through that handle a
// direct registry write fails, which is what brings the proxy to its decision between the service
// and the error.
class RegProxyRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears what an interrupted run may have left. The result is ignored because normally
        // there is nothing to delete.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kAdapterKey);
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kAdapterKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        // One of the maker's adapters, as the device installer leaves it.
        const char hardwareId[] = "usb\\vid_1d6a&pid_3071&rev_0101";
        ASSERT_EQ(RegSetValueExA(key, "MatchingDeviceId", 0, REG_SZ, reinterpret_cast<const BYTE*>(hardwareId),
                                 sizeof hardwareId),
                  ERROR_SUCCESS);
        RegCloseKey(key);
        // A handle that may read but not write: the direct calls through it fail.
        ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kAdapterKey, 0, KEY_READ, &m_readOnly), ERROR_SUCCESS);
        // Checks the ground the other tests stand on: if this write succeeded, SetValue would
        // succeed directly too, and the hand-over to the service would never be exercised.
        ASSERT_EQ(RegSetValueExA(m_readOnly, "Probe", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 1),
                  ERROR_ACCESS_DENIED)
            << "this Wine lets a read-only handle write";
    }
    void TearDown() override
    {
        // TearDown runs even when an assertion in SetUp failed, so the handle may still be null
        // here.
        if (m_readOnly)
            RegCloseKey(m_readOnly);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kAdapterKey);
    }

    // Owned by the fixture; tests pass it on but must not close it.
    HKEY m_readOnly = nullptr;
};

}  // namespace

TEST(RegServiceAppliesTest, ByWindowsVersionUserAndSettings)
{
    const struct {
        int vista, admin, allowAdvance, allowProfile, kind;
        bool applies;
    } cases[] = {
        // Vista and later: an administrator (not elevated) always, a standard user by the advance setting.
        {1, 1, 0, 0, kRegKindSetting, true},
        {1, 1, 0, 0, kRegKindProfile, true},
        {1, 0, 1, 0, kRegKindSetting, true},
        {1, 0, 1, 0, kRegKindProfile, true},
        {1, 0, 0, 1, kRegKindProfile, false},
        {1, 0, 0, 1, kRegKindSetting, false},
        // Before Vista: never for an administrator; a standard user by the setting of the kind.
        {0, 1, 1, 1, kRegKindSetting, false},
        {0, 1, 1, 1, kRegKindProfile, false},
        {0, 0, 1, 0, kRegKindSetting, true},
        {0, 0, 1, 0, kRegKindProfile, false},
        {0, 0, 0, 1, kRegKindProfile, true},
        {0, 0, 0, 1, kRegKindSetting, false},
        {0, 0, 2, 2, kRegKindSetting, false},  // only exactly 1 allows
    };
    // Each row is checked twice, through the free function and through an object built from the
    // same settings, so the two cannot drift apart.
    for (const auto& c : cases) {
        // On failure the five inputs are printed as one run of digits, which identifies the row.
        EXPECT_EQ(RegServiceApplies(c.vista, c.admin, c.allowAdvance, c.allowProfile, c.kind), c.applies)
            << c.vista << c.admin << c.allowAdvance << c.allowProfile << c.kind;
        // The order differs from RegServiceApplies: the advance and profile settings come first,
        // administrator is fourth and Vista last. So CRegProxy(0, 0, 1, 1, 1) in the tests below
        // is an administrator on Vista or later with both settings off.
        CRegProxy proxy(c.allowAdvance, c.allowProfile, 1, c.admin, c.vista);
        EXPECT_EQ(proxy.ServiceApplies(c.kind), c.applies);
    }
}

TEST(RegProxyNamesTest, ProtectedNamesAreExact)
{
    for (const char* name : {"LeapPassword", "Password", "TunnelPassword", "WEPKey1", "WEPKey2", "WEPKey3",
                             "WEPKey4", "WPAPSK", "Key", "ID", "TunnelID", "LeapUserName", "Pin", "PinCode"})
        EXPECT_TRUE(IsProtectedValueName(name)) << name;
    // Near misses: another case, a trailing space, a number past the last key, and a longer name
    // that begins with a protected one. A comparison by prefix or without regard to case would
    // fail here.
    for (const char* name : {"password", "WPAPSK ", "WEPKey5", "KeyIndex", "SSID", "", "id", "PIN"})
        EXPECT_FALSE(IsProtectedValueName(name)) << name;
    EXPECT_FALSE(IsProtectedValueName(nullptr));
}

TEST(RegServiceRequestTest, BytesOfEachOperation)
{
    using namespace RegServiceRequest;
    // The items are path, name, type, data, data length and root. The two equal numbers at the end
    // are different things: the length of "xy", then the root number of the current user. The data
    // carries no NUL, since the builder sends exactly the count of bytes it is given.
    EXPECT_EQ(Built([](uint8_t* b) { return BuildSetValue(b, "A\\B", "V", REG_SZ, "xy", 2, kRootCurrentUser); }),
              Request(1, {TextItem("A\\B"), TextItem("V"), NumberItem(1), Item("xy"), NumberItem(2), NumberItem(2)}));
    const uint32_t dword = 0x01020304;
    EXPECT_EQ(Built([](uint8_t* b) {
                  const uint32_t v = 0x01020304;
                  // The DWORD goes out as its four bytes in memory, 04 03 02 01, which is why
                  // NumberItem can stand for the data item. The empty value name is not left out;
                  // it takes an item holding just the NUL.
                  return BuildSetValue(b, "K", "", REG_DWORD, &v, 4, kRootLocalMachine);
              }),
              Request(1, {TextItem("K"), TextItem(""), NumberItem(4), NumberItem(dword), NumberItem(4),
                          NumberItem(0)}));
    EXPECT_EQ(Built([](uint8_t* b) { return BuildCreateKey(b, "SOFTWARE\\X", kRootLocalMachine); }),
              Request(2, {TextItem("SOFTWARE\\X"), NumberItem(0)}));
    // Unlike setting a value or creating a key, this request has no root item, and neither have
    // the delete-tree and copy requests below.
    EXPECT_EQ(Built([](uint8_t* b) { return BuildDeleteValue(b, "P", "WPAPSK"); }),
              Request(4, {TextItem("P"), TextItem("WPAPSK")}));
    EXPECT_EQ(Built([](uint8_t* b) { return BuildDeleteTree(b, "P\\Station", "Home"); }),
              Request(5, {TextItem("P\\Station"), TextItem("Home")}));
    EXPECT_EQ(Built([](uint8_t* b) { return BuildCopyKey(b, "Src", "Dst", "Sub"); }),
              Request(7, {TextItem("Src"), TextItem("Dst"), TextItem("Sub")}));
}

TEST(RegServiceRequestTest, RequestsThatDoNotFitAreRefused)
{
    using namespace RegServiceRequest;
    // Sixteen bytes beyond the request keep their 0xCC unless a builder writes too far.
    std::vector<uint8_t> buffer(kSize + 16, 0xCC);
    // Create key: 2 + (4 + path + 1) + (4 + 4) bytes; a path of 1009 characters fills 1024 exactly.
    const std::string fits(1009, 'k');
    EXPECT_TRUE(BuildCreateKey(buffer.data(), fits.c_str(), 0));
    // The buffer held 0xCC before, so a zero in byte 1023 shows that the root item was written to
    // its very end.
    EXPECT_EQ(buffer[kSize - 1], 0) << "the root's last byte";
    EXPECT_EQ(buffer[kSize], 0xCC) << "written past the end";

    // One character more makes 2 + (4 + 1011) + 8 = 1025 bytes, one over the limit.
    const std::string tooLong(1010, 'k');
    EXPECT_FALSE(BuildCreateKey(buffer.data(), tooLong.c_str(), 0));
    // A refused request leaves the whole 1024 bytes zero, so no half-built request remains that
    // could be sent by mistake.
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + kSize), std::vector<uint8_t>(kSize, 0));
    EXPECT_EQ(buffer[kSize], 0xCC);

    const std::vector<char> data(1000, 'd');
    // The data alone would fit, the sum does not: 2 + 15 for the path + 10 for the name + 8 for
    // the type + 1004 for the data + 8 + 8 for length and root make 1055 bytes.
    EXPECT_FALSE(BuildSetValue(buffer.data(), "SYSTEM\\Key", "Value", REG_BINARY, data.data(), 1000, 0));
    EXPECT_EQ(buffer[kSize], 0xCC);
    // A null pointer with a length of 4 is refused instead of being read.
    EXPECT_FALSE(BuildSetValue(buffer.data(), "K", "V", REG_BINARY, nullptr, 4, 0)) << "data missing";
}

TEST(RegServiceRequestTest, RootNumbers)
{
    using namespace RegServiceRequest;
    EXPECT_EQ(RootNumber(HKEY_LOCAL_MACHINE), 0u);
    EXPECT_EQ(RootNumber(HKEY_CLASSES_ROOT), 1u);
    EXPECT_EQ(RootNumber(HKEY_CURRENT_USER), 2u);
    EXPECT_EQ(RootNumber(HKEY_USERS), 3u);
    EXPECT_EQ(RootNumber(HKEY_CURRENT_CONFIG), 4u);
    // A root without a number of its own also gives 0, the number of HKEY_LOCAL_MACHINE. The
    // result therefore cannot tell a caller that the root was unknown.
    EXPECT_EQ(RootNumber(HKEY_PERFORMANCE_DATA), 0u);
    EXPECT_EQ(RootNumber(reinterpret_cast<HKEY>(0x1234)), 0u);
}

TEST_F(RegProxyRegistryTest, FailedWriteGoesToTheServiceWhenItApplies)
{
    CRegProxy windows7Admin(0, 0, 1, 1, 1);
    const char text[] = "fallback";
    // The call needs both the handle and the path: the direct write uses the handle, while a
    // request to the service names the key by its path. The length 8 leaves out the NUL of the
    // text.
    EXPECT_EQ(windows7Admin.SetValue(m_readOnly, "WirelessMode", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), 8,
                                     kAdapterKey, kRegKindSetting, HKEY_LOCAL_MACHINE, 1),
              ERROR_SUCCESS);
    std::string stored;
    ASSERT_TRUE(ReadValue(kAdapterKey, "WirelessMode", &stored)) << "the service did not write the value";
    EXPECT_EQ(stored, "fallback");

    // A protected value reaches the service already scrambled.
    EXPECT_EQ(windows7Admin.SetValue(m_readOnly, "WPAPSK", 0, REG_SZ, reinterpret_cast<const BYTE*>("secret12"), 9,
                                     kAdapterKey, kRegKindSetting, HKEY_LOCAL_MACHINE, 1),
              ERROR_SUCCESS);
    ASSERT_TRUE(ReadValue(kAdapterKey, "WPAPSK", &stored));
    // Nine bytes went in, the NUL included. The different size and the check of the form on the
    // next line show together that the plain text was not what got stored.
    EXPECT_EQ(stored.size(), 22u);
    EXPECT_EQ(CPwdScrambler::IsScrambled(stored.c_str(), static_cast<int>(stored.size())), 1);

    // Deleting a value needs write access as well, which this handle lacks, so a value that is
    // gone afterwards was removed by the service.
    EXPECT_EQ(windows7Admin.DeleteValue(m_readOnly, "WirelessMode", kAdapterKey, kRegKindSetting), ERROR_SUCCESS);
    EXPECT_FALSE(ReadValue(kAdapterKey, "WirelessMode", &stored));

    // After an open that went on without a handle, the write goes straight to the service.
    EXPECT_EQ(windows7Admin.SetValue(nullptr, "TransRate", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 1,
                                     kAdapterKey, kRegKindSetting, HKEY_LOCAL_MACHINE, 1),
              ERROR_SUCCESS);
    EXPECT_TRUE(ReadValue(kAdapterKey, "TransRate", &stored));
}

TEST_F(RegProxyRegistryTest, StandardUserOnXpByTheSettingOfTheKind)
{
    // A standard user before Vista with the advance setting on and the profile setting off. The
    // two writes below use the same handle and key, so the different outcome comes from the kind
    // passed in.
    CRegProxy xpStandardUser(1, 0, 1, 0, 0);
    std::string stored;
    EXPECT_EQ(xpStandardUser.SetValue(m_readOnly, "TXBurst", 0, REG_SZ, reinterpret_cast<const BYTE*>("1"), 1,
                                      kAdapterKey, kRegKindSetting, HKEY_LOCAL_MACHINE, 1),
              ERROR_SUCCESS);
    EXPECT_TRUE(ReadValue(kAdapterKey, "TXBurst", &stored)) << "advanced setting, AllowStandardUserSetAdvance 1";
    // With the service not applying, the caller gets the error of the direct write, and nothing is
    // stored.
    EXPECT_EQ(xpStandardUser.SetValue(m_readOnly, "SSID", 0, REG_SZ, reinterpret_cast<const BYTE*>("Home"), 4,
                                      kAdapterKey, kRegKindProfile, HKEY_LOCAL_MACHINE, 1),
              ERROR_ACCESS_DENIED);
    EXPECT_FALSE(ReadValue(kAdapterKey, "SSID", &stored)) << "profile, AllowStandardUserSetProfile 0";
}

TEST_F(RegProxyRegistryTest, FailedWriteReportsTheErrorWhenTheServiceDoesNotApply)
{
    // An administrator before Vista: both settings are 1 and still the service does not apply, as
    // in the table of RegServiceAppliesTest.
    CRegProxy xpAdmin(1, 1, 1, 1, 0);
    std::string stored;
    EXPECT_EQ(xpAdmin.SetValue(m_readOnly, "OpMode", 0, REG_SZ, reinterpret_cast<const BYTE*>("v"), 1, kAdapterKey,
                               kRegKindSetting, HKEY_LOCAL_MACHINE, 1),
              ERROR_ACCESS_DENIED);
    EXPECT_FALSE(ReadValue(kAdapterKey, "OpMode", &stored));

    // Starts as a non-null value, so the null check below proves that OpenKey clears the handle on
    // failure. A caller that ignores the error is then not left with a stray handle.
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(xpAdmin.OpenKey(HKEY_LOCAL_MACHINE, "SYSTEM\\NoSuchNivexKey", 0, KEY_READ, &key, 0),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
}

TEST_F(RegProxyRegistryTest, MissingKeyIsAFailureEvenWhenTheServiceApplies)
{
    CRegProxy windows7Admin(0, 0, 1, 1, 1);
    HKEY key = reinterpret_cast<HKEY>(1);
    // The service applies to this user, yet the missing key must be reported as such and not
    // passed over as something the service could take on.
    EXPECT_EQ(windows7Admin.OpenKey(HKEY_LOCAL_MACHINE, "SYSTEM\\NoSuchNivexKey", 0, KEY_ALL_ACCESS, &key, 0),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
}

TEST_F(RegProxyRegistryTest, RequestTooLargeForTheServiceIsAFailure)
{
    CRegProxy windows7Admin(0, 0, 1, 1, 1);
    // The data is already larger than the 1024 bytes of a request, so no request can be built.
    const std::vector<BYTE> big(1100, 'b');
    // The error reported is that of the direct write, and the value must be absent altogether:
    // oversized data is not cut to fit.
    EXPECT_EQ(windows7Admin.SetValue(m_readOnly, "PacData", 0, REG_BINARY, big.data(), 1100, kAdapterKey,
                                     kRegKindSetting, HKEY_LOCAL_MACHINE, 1),
              ERROR_ACCESS_DENIED);
    std::string stored;
    EXPECT_FALSE(ReadValue(kAdapterKey, "PacData", &stored));
}

TEST_F(RegProxyRegistryTest, ServiceRefusesPathsOutsideItsList)
{
    CRegProxy windows7Admin(0, 0, 1, 1, 1);
    const char outside[] = "SOFTWARE\\NivexRegProxyTest";
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, outside);
    HKEY key;
    // The key exists before the attempt, so a missing value afterwards cannot be put down to a
    // missing key.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, outside, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    HKEY readOnly;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, outside, 0, KEY_READ, &readOnly), ERROR_SUCCESS);
    // The result is not checked here; the test judges only by whether the value turns up in the
    // registry.
    windows7Admin.SetValue(readOnly, "Run", 0, REG_SZ, reinterpret_cast<const BYTE*>("evil.exe"), 8, outside,
                           kRegKindSetting, HKEY_LOCAL_MACHINE, 1);
    RegCloseKey(readOnly);
    std::string stored;
    EXPECT_FALSE(ReadValue(outside, "Run", &stored)) << "the service wrote outside its keys";
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, outside);
}

TEST_F(RegProxyRegistryTest, ConcurrentHandOversKeepTheirOwnRequests)
{
    // Twenty of the adapter's settings, none of them stored scrambled.
    static const char* const kNames[4][5] = {
        {"WirelessMode", "TXBurst", "BGProtection", "CountryRegion", "CountryRegionABand"},
        {"AdhocOfdm", "TransRate", "ShowAuthStatus", "DLSCapable", "WMMCapable"},
        {"APSDCapable", "APSDAC_BE", "APSDAC_BK", "APSDAC_VI", "APSDAC_VO"},
        {"WMMMacAddr", "Radio", "OpMode", "ServerName", "UserCertPath"},
    };
    // One object is shared by the four threads, so a request buffer or binding used by two calls
    // at once would show as mixed or missing values.
    CRegProxy windows7Admin(0, 0, 1, 1, 1);
    std::vector<std::thread> threads;
    // The thread number is captured by value because the loop changes t while the threads run. The
    // rest is captured by reference, which is sound only because the threads are joined before the
    // function ends.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 5; ++i) {
                const char* name = kNames[t][i];
                // Length and letter together are different for each of the twenty writes: t = 2
                // and i = 3 give 253 times 'c'. The longest, 354 bytes, still fits in a request.
                const std::string data(static_cast<size_t>(50 + t * 100 + i), static_cast<char>('a' + t));
                EXPECT_EQ(windows7Admin.SetValue(m_readOnly, name, 0, REG_SZ,
                                                 reinterpret_cast<const BYTE*>(data.data()),
                                                 static_cast<DWORD>(data.size()), kAdapterKey, kRegKindSetting,
                                                 HKEY_LOCAL_MACHINE, 1),
                          ERROR_SUCCESS);
            }
        });
    // The values are read back only after the last write has returned; ASSERT_TRUE below may leave
    // the function early, which would be fatal with threads still running.
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 5; ++i) {
            const char* name = kNames[t][i];
            std::string stored;
            ASSERT_TRUE(ReadValue(kAdapterKey, name, &stored)) << name;
            EXPECT_EQ(stored, std::string(static_cast<size_t>(50 + t * 100 + i), static_cast<char>('a' + t)));
        }
}

TEST_F(RegProxyRegistryTest, TextsWithoutNulAreTerminatedInsideTheBuffer)
{
    CRegProxy proxy(1, 0, 1, 1, 1);
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kAdapterKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    // Stored with seven bytes and no NUL, as the registry permits for REG_SZ; a reader then has to
    // supply the terminator itself.
    ASSERT_EQ(RegSetValueExA(key, "SSID", 0, REG_SZ, reinterpret_cast<const BYTE*>("HomeNet"), 7), ERROR_SUCCESS);

    char buffer[16];
    memset(buffer, 'Z', sizeof buffer);
    // Exactly room for the seven characters and the added NUL, although the array is larger. The
    // bytes from index 8 on serve as a guard.
    DWORD length = 8;
    EXPECT_EQ(proxy.QueryValue(key, "SSID", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &length, 1),
              ERROR_SUCCESS);
    EXPECT_STREQ(buffer, "HomeNet");
    EXPECT_EQ(buffer[8], 'Z');

    // Seven characters in a seven-byte buffer leave no room for the NUL.
    memset(buffer, 'Z', sizeof buffer);
    length = 7;
    // The registry itself would be content with seven bytes for seven bytes of data. The proxy
    // reports ERROR_MORE_DATA instead of handing over a text without an end.
    EXPECT_EQ(proxy.QueryValue(key, "SSID", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &length, 1),
              ERROR_MORE_DATA);
    EXPECT_EQ(buffer[7], 'Z') << "written past the buffer";

    // A protected value stored scrambled without NUL comes back plain.
    char form[PwdScramblerForm::kScrambledBufferSize];
    // A fixed key makes the scrambled form the same in each run. Only the n bytes it returns are
    // stored, so the terminator is missing from the registry value.
    const int n = CPwdScrambler::EncodeWithKey("psk-1234", form, 8, sizeof form, 0x42);
    ASSERT_EQ(RegSetValueExA(key, "WPAPSK", 0, REG_SZ, reinterpret_cast<const BYTE*>(form), static_cast<DWORD>(n)),
              ERROR_SUCCESS);
    char plain[64];
    length = sizeof plain;
    DWORD type = 0;
    EXPECT_EQ(proxy.QueryValue(key, "WPAPSK", nullptr, &type, reinterpret_cast<BYTE*>(plain), &length, 1),
              ERROR_SUCCESS);
    EXPECT_STREQ(plain, "psk-1234");
    // The length given back is that of the plain text, without the NUL that was added and not that
    // of the stored form.
    EXPECT_EQ(length, 8u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // Without the protect flag the stored form is given as it is.
    length = sizeof plain;
    // The length had to be set again first, because the previous call left 8 in it and the buffer
    // would have been taken as that small.
    EXPECT_EQ(proxy.QueryValue(key, "WPAPSK", nullptr, nullptr, reinterpret_cast<BYTE*>(plain), &length, 0),
              ERROR_SUCCESS);
    EXPECT_STREQ(plain, form);
    RegCloseKey(key);
}

TEST_F(RegProxyRegistryTest, DeleteTreeRefusesAnEmptyName)
{
    CRegProxy proxy(1, 0, 1, 1, 1);
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kAdapterKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    HKEY sub;
    // Three levels are created in one call, so the later delete of "Profile" has to remove a tree
    // that is not empty.
    ASSERT_EQ(RegCreateKeyExA(key, "Profile\\Station\\Home", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(sub);
    // An empty or null name would mean the key itself to the registry's own tree delete, and the
    // adapter's whole content would go. The handle here has full access, so nothing but the check
    // of the name prevents that.
    EXPECT_EQ(proxy.DeleteTree(key, "", kAdapterKey, kRegKindProfile), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(proxy.DeleteTree(key, nullptr, kAdapterKey, kRegKindProfile), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(KeyExists((std::string(kAdapterKey) + "\\Profile\\Station\\Home").c_str()));
    EXPECT_EQ(proxy.DeleteTree(key, "Profile", kAdapterKey, kRegKindProfile), ERROR_SUCCESS);
    EXPECT_FALSE(KeyExists((std::string(kAdapterKey) + "\\Profile").c_str()));
    RegCloseKey(key);
}

// The library's unload runs under the loader lock: a binding still held
// there (no NIVR_DeInitial) is left to the RPC runtime without a call into
// it. Unbind, as NIVR_DeInitial does, frees it.
TEST_F(RegProxyRegistryTest, ABindingLeftAtUnloadMakesNoRpcCall)
{
    // Has to exist before the first Bind, so that each free made by this program from then on is
    // counted.
    CountedRpcFrees counted;
    ASSERT_TRUE(counted.Active()) << "the RPC frees are not imported by this program";

    // Allocated with new so that the test decides at which point the destructor runs.
    CRegProxy* unbound = new CRegProxy(0, 0, 1, 1, 1);
    ASSERT_EQ(1, unbound->Bind()) << "the registry service does not listen";
    unbound->Unbind();
    // The binding handle and its string make two frees. This also proves that the counting works,
    // without which the zero at the end would mean little.
    EXPECT_EQ(2, g_rpcFrees) << "the binding and its text";
    delete unbound;

    CRegProxy* left = new CRegProxy(0, 0, 1, 1, 1);
    ASSERT_EQ(1, left->Bind());
    // Reset after Bind, so the zero expected below covers AbandonBinding and the destructor and
    // nothing before them.
    g_rpcFrees = 0;
    left->AbandonBinding();
    delete left;
    EXPECT_EQ(0, g_rpcFrees);
}
