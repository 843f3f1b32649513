// NIVR_WriteRegValue as a host calls it: its guard, the selected adapter's
// key, and protected values stored as the setting EncryptedPassword says.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <memory>
#include <string>

#include "Nivex.h"
#include "NivexTypes.h"
#include "RegStoredValue.h"
#include "TestSupport.h"
#include "tests/nivex/common/ImportPatch.h"

#include <sddl.h>

using namespace testsupport;

namespace {

// Drives NIVR_WriteRegValue through a loaded Nivex.dll and reads back what reached the registry
// with ReadRaw. The order of the fixture's steps matters: Load writes the ini file and loads the
// library, then InitialAndSelect initialises it and selects an adapter. The instance 9992 passed
// there names the same class key that ReadRaw reads and TearDown deletes. The last test also
// restricts that key's access list and replaces two of the library's RPC imports with counting
// functions.
const char kAdapterKey[] =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}\\9992";

typedef int(__stdcall* WriteRegValueFn)(const char*, uint32_t, const void*, uint32_t);

bool ReadRaw(const char* name, std::string* data)
{
    return ReadStoredValue(HKEY_LOCAL_MACHINE, kAdapterKey, name, data);
}

class RegistryExportsTest : public ::testing::Test {
protected:
    // Values left by a run that was broken off would otherwise satisfy ReadRaw.
    void SetUp() override { RegDeleteTreeA(HKEY_LOCAL_MACHINE, kAdapterKey); }
    void TearDown() override
    {
        // The library is shut down and released before its key and ini file are deleted.
        Unload();
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kAdapterKey);
        DeleteFileIfAny(ExeDir() + "Nivex.ini");
    }

    void Load(const std::string& ini)
    {
        // The file comes first, so the library finds these settings at whatever point it reads
        // them.
        WriteNivexIni(ini);
        LoadFreshNivex(&m_lib);
        ASSERT_TRUE(m_lib->Loaded());
        // The pointer belongs to this load of the library: after Unload it must not be called
        // until Load has fetched it again.
        Write = NIVEX_EXPORT(*m_lib, NIVR_WriteRegValue);
        ASSERT_NE(Write, nullptr);
    }
    void Unload()
    {
        // A second call does nothing, because m_lib is null after the reset; a test may therefore
        // unload early and TearDown still call this.
        if (m_lib && m_lib->Loaded())
            NIVEX_EXPORT(*m_lib, NIVR_DeInitial)();
        m_lib.reset();
    }
    void InitialAndSelect(const char* driverInstance)
    {
        ASSERT_EQ(NIVEX_EXPORT(*m_lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr), 1);
        VdAdapterInfo adapter;
        memset(&adapter, 0, sizeof adapter);
        strcpy(adapter.DevicePath, "\\\\.\\NUL");
        // The copy brings no NUL of its own: the zeroed structure supplies it when the instance is
        // shorter than the field, and strnlen keeps the copy within the field.
        memcpy(adapter.DriverInstance, driverInstance, strnlen(driverInstance, sizeof adapter.DriverInstance));
        ASSERT_EQ(NIVEX_EXPORT(*m_lib, NIVR_AdapterSelect)(&adapter, nullptr, nullptr), 1);
    }

    std::unique_ptr<NivexLibrary> m_lib;
    WriteRegValueFn Write = nullptr;
};

}  // namespace

TEST_F(RegistryExportsTest, GuardThenTheSelectedAdaptersKey)
{
    Load("[Settings]\r\nSupplicant=9\r\n");
    EXPECT_EQ(Write("SSID", REG_SZ, "Home", 4), NIVR_ERROR_NOT_INITIALIZED);
    ASSERT_EQ(NIVEX_EXPORT(*m_lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr), 1);
    // Initialised but with no adapter selected, there is no key to write to, so the error differs
    // from the one before NIVR_Initial.
    EXPECT_EQ(Write("SSID", REG_SZ, "Home", 4), NIVR_ERROR_NO_DEVICE);
    std::string raw;
    EXPECT_FALSE(ReadRaw("SSID", &raw));

    // NIVR_Initial runs a second time in here and must answer 1 again.
    InitialAndSelect("9992");
    EXPECT_EQ(Write("SSID", REG_SZ, "Home", 4), 1);
    ASSERT_TRUE(ReadRaw("SSID", &raw));
    EXPECT_EQ(raw, "Home");
    const DWORD mode = 9;
    EXPECT_EQ(Write("WirelessMode", REG_DWORD, &mode, 4), 1);
    ASSERT_TRUE(ReadRaw("WirelessMode", &raw));
    // The number 9 as four little-endian bytes. The explicit length 4 is needed because the string
    // would otherwise end at the first NUL.
    EXPECT_EQ(raw, std::string("\x09\0\0\0", 4));
}

TEST_F(RegistryExportsTest, ProtectedValuesFollowEncryptedPassword)
{
    Load("[Settings]\r\nSupplicant=9\r\n");  // EncryptedPassword defaults to 1
    InitialAndSelect("9992");
    EXPECT_EQ(Write("WPAPSK", REG_SZ, "12345678", 8), 1);
    std::string raw;
    ASSERT_TRUE(ReadRaw("WPAPSK", &raw));
    // Two characters of tag, two hex digits for each of the 8 password bytes, and four more for
    // key and check byte: 2 + 16 + 4 = 22.
    EXPECT_EQ(raw.size(), 22u);
    EXPECT_EQ(raw.compare(0, 2, "VD"), 0);
    Unload();

    Load("[Settings]\r\nSupplicant=9\r\nEncryptedPassword=0\r\n");
    InitialAndSelect("9992");
    // The count of 9 includes the NUL this time; the reader drops it, leaving 8 characters.
    EXPECT_EQ(Write("WPAPSK", REG_SZ, "12345678", 9), 1);
    ASSERT_TRUE(ReadRaw("WPAPSK", &raw));
    EXPECT_EQ(raw, "12345678") << "the plain text";
}

TEST_F(RegistryExportsTest, WriteLogMasksProtectedValues)
{
    Load("[Settings]\r\nSupplicant=9\r\nDebugMode=1\r\n");
    InitialAndSelect("9992");
    DebugCapture capture;
    EXPECT_EQ(Write("WEPKey1", REG_SZ, "Sup3rS3cret", 11), 1);
    EXPECT_EQ(Write("SSID", REG_SZ, "Home", 4), 1);
    EXPECT_TRUE(capture.Contains("[VQ][Nivex] Write Registry SSID=Home"));
    // The value's name is still logged; the loop below searches every captured line, so the secret
    // may not turn up in another message either.
    EXPECT_TRUE(capture.Contains("[VQ][Nivex] Write Registry WEPKey1="));
    for (const auto& line : capture.Lines())
        EXPECT_EQ(line.find("Sup3rS3cret"), std::string::npos) << line;
}

namespace {

// The RPC runtime's frees of a binding and of its text made by Nivex.dll
// (its import table is patched while one lives).
volatile LONG g_rpcFrees = 0;
// The addresses PatchImport gives back, through which the counting functions pass each call on so
// that the frees still happen.
decltype(&RpcBindingFree) g_realBindingFree = nullptr;
decltype(&RpcStringFreeA) g_realStringFree = nullptr;
RPC_STATUS RPC_ENTRY CountedBindingFree(RPC_BINDING_HANDLE* binding)
{
    InterlockedIncrement(&g_rpcFrees);
    return g_realBindingFree(binding);
}
RPC_STATUS RPC_ENTRY CountedStringFree(RPC_CSTR* text)
{
    InterlockedIncrement(&g_rpcFrees);
    return g_realStringFree(text);
}

// Sets the key's access list from its text form.
bool SetKeyAccess(const char* path, const char* sddl)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor, nullptr))
        return false;
    HKEY key = nullptr;
    // Asks just for the rights to read and replace the access list. Windows grants these to a
    // key's owner even when the list allows reading only, so the restricted key can be opened
    // again to restore its access.
    bool set = RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, READ_CONTROL | WRITE_DAC, &key) == ERROR_SUCCESS;
    set = set && RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor) == ERROR_SUCCESS;
    if (key)
        RegCloseKey(key);
    // The conversion allocates the descriptor, and its caller has to release it with LocalFree.
    LocalFree(descriptor);
    return set;
}

}  // namespace

// A write the adapter's key refuses goes to the registry service, whose
// binding the library then holds. NIVR_DeInitial frees it; the library's
// unload without NIVR_DeInitial runs under the loader lock, where the RPC
// runtime must not run: it leaves the binding to the runtime, calling
// nothing of it.
TEST_F(RegistryExportsTest, TheUnloadLeavesABindingStillHeldWithoutAnRpcCall)
{
    // Both counting functions share one counter, so 2 stands for one free of the binding and one
    // of its text.
    const struct {
        const char* what;
        bool deInitial;
        LONG frees;
    } cases[] = {
        {"NIVR_DeInitial, then the unload", true, 2},
        {"the unload alone", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kAdapterKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
        // Everyone may read and nothing else; the P keeps out inherited entries that could still
        // allow writing.
        ASSERT_TRUE(SetKeyAccess(kAdapterKey, "D:P(A;;KR;;;WD)")) << "the key's access list was not set";
        ASSERT_NE(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kAdapterKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS)
            << "this Wine lets a key that only reads be opened for writing";

        Load("[Settings]\r\nSupplicant=9\r\n");
        InitialAndSelect("9992");
        // The import table belongs to the loaded module, so each round patches it anew after Load.
        // GetModuleHandleA adds no reference and so does not keep the library loaded.
        const HMODULE nivex = GetModuleHandleA("Nivex.dll");
        g_rpcFrees = 0;
        g_realBindingFree = reinterpret_cast<decltype(&RpcBindingFree)>(
            PatchImport(nivex, "rpcrt4.dll", "RpcBindingFree", reinterpret_cast<void*>(&CountedBindingFree)));
        g_realStringFree = reinterpret_cast<decltype(&RpcStringFreeA)>(
            PatchImport(nivex, "rpcrt4.dll", "RpcStringFreeA", reinterpret_cast<void*>(&CountedStringFree)));
        ASSERT_NE(g_realBindingFree, nullptr) << "Nivex.dll does not import the RPC frees";
        ASSERT_NE(g_realStringFree, nullptr);
        Write("SSID", REG_SZ, "Home", 4);  // whatever the service answers, the binding is held
        ASSERT_EQ(0, g_rpcFrees) << "the binding was not kept";

        if (c.deInitial)
            NIVEX_EXPORT(*m_lib, NIVR_DeInitial)();
        m_lib.reset();
        // If the library were still loaded, a count of 0 would say nothing about its unload.
        EXPECT_EQ(nullptr, GetModuleHandleA("Nivex.dll"));
        EXPECT_EQ(c.frees, g_rpcFrees);
        // Full access comes back so that the next round can open the key with KEY_ALL_ACCESS and
        // TearDown can delete it.
        ASSERT_TRUE(SetKeyAccess(kAdapterKey, "D:(A;;KA;;;WD)"));
    }
}
