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

using namespace testsupport;

namespace {

const char kAdapterKey[] =
    "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}\\9992";

typedef int(__stdcall* WriteRegValueFn)(const char*, uint32_t, const void*, uint32_t);

bool ReadRaw(const char* name, std::string* data)
{
    return ReadStoredValue(HKEY_LOCAL_MACHINE, kAdapterKey, name, data);
}

class RegistryExportsTest : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteTreeA(HKEY_LOCAL_MACHINE, kAdapterKey); }
    void TearDown() override
    {
        Unload();
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kAdapterKey);
        DeleteFileIfAny(ExeDir() + "Nivex.ini");
    }

    void Load(const std::string& ini)
    {
        WriteNivexIni(ini);
        m_lib.reset(new NivexLibrary());
        ASSERT_TRUE(m_lib->Loaded());
        Write = NIVEX_EXPORT(*m_lib, NIVR_WriteRegValue);
        ASSERT_NE(Write, nullptr);
    }
    void Unload()
    {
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
    EXPECT_EQ(Write("SSID", REG_SZ, "Home", 4), NIVR_ERROR_NO_DEVICE);
    std::string raw;
    EXPECT_FALSE(ReadRaw("SSID", &raw));

    InitialAndSelect("9992");
    EXPECT_EQ(Write("SSID", REG_SZ, "Home", 4), 1);
    ASSERT_TRUE(ReadRaw("SSID", &raw));
    EXPECT_EQ(raw, "Home");
    const DWORD mode = 9;
    EXPECT_EQ(Write("WirelessMode", REG_DWORD, &mode, 4), 1);
    ASSERT_TRUE(ReadRaw("WirelessMode", &raw));
    EXPECT_EQ(raw, std::string("\x09\0\0\0", 4));
}

TEST_F(RegistryExportsTest, ProtectedValuesFollowEncryptedPassword)
{
    Load("[Settings]\r\nSupplicant=9\r\n");  // EncryptedPassword defaults to 1
    InitialAndSelect("9992");
    EXPECT_EQ(Write("WPAPSK", REG_SZ, "12345678", 8), 1);
    std::string raw;
    ASSERT_TRUE(ReadRaw("WPAPSK", &raw));
    EXPECT_EQ(raw.size(), 22u);
    EXPECT_EQ(raw.compare(0, 2, "VD"), 0);
    Unload();

    Load("[Settings]\r\nSupplicant=9\r\nEncryptedPassword=0\r\n");
    InitialAndSelect("9992");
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
    EXPECT_TRUE(capture.Contains("[VQ][Nivex] Write Registry WEPKey1="));
    for (const auto& line : capture.Lines())
        EXPECT_EQ(line.find("Sup3rS3cret"), std::string::npos) << line;
}
