// The seven WAPI certificate exports pass their arguments unchanged to
// VnWAPIDLL.dll beside Nivex.dll, which is loaded for each call only; a
// missing module answers a failure. The stand-in module reads the
// certificate files the test writes.
#include <gtest/gtest.h>

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Nivex.h"
#include "NivexTypes.h"
#include "TestSupport.h"
#include "VnWapi.h"

using namespace testsupport;

namespace {


constexpr int kModuleMissing = NIVR_ERROR_OTHER;

// Takes exactly Length bytes, so the comparison does not depend on a terminating null in Text.
std::string Field(const WapiCertField& f)
{
    return std::string(f.Text, f.Length);
}

class WapiCertificateExportsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Leftovers of an aborted run would otherwise count: an old module defeats the
        // missing-module test, and an old store or log adds entries to the listing and the call
        // log.
        for (const char* name : {"VnWAPIDLL.dll", "VnWAPIDLL.store", "VnWAPIDLL.log"})
            DeleteFileIfAny(ExeDir() + name);
        // Written before the library is loaded; the first test looks for a debug trace line.
        WriteNivexIni("[Settings]\r\nDebugMode=1\r\n");
        LoadFreshNivex(&lib);
        ASSERT_TRUE(lib->Loaded());
    }
    void TearDown() override
    {
        // The library goes before the files, since Windows does not delete a DLL that is still
        // mapped into the process.
        lib.reset();
        for (const char* name : {"VnWAPIDLL.dll", "VnWAPIDLL.store", "VnWAPIDLL.log", "Nivex.ini"})
            DeleteFileIfAny(ExeDir() + name);
    }

    // The stand-in module, built beside the test program under another name.
    void InstallModule()
    {
        ASSERT_TRUE(CopyFileA((ExeDir() + "VnWAPIDLL.standin").c_str(), (ExeDir() + "VnWAPIDLL.dll").c_str(), FALSE));
    }

    // The text has a fixed layout apart from subject and kind, so its size can be worked out: 94
    // bytes for "AS Server" with the one-digit kind.
    std::string WriteCert(const char* name, const std::string& subject, const std::string& kind = "0")
    {
        const std::string path = ExeDir() + name;
        WriteTextFile(path, "Kind=" + kind + "\r\nSubject=" + subject + "\r\nIssuer=Vandek CA\r\nNotBefore=100101000000Z\r\n"
                            "NotAfter=120531235959Z\r\n");
        return path;
    }

    // One line per call the module received, in call order; without a log file the result is
    // empty.
    std::vector<std::string> ModuleLog()
    {
        std::ifstream in(ExeDir() + "VnWAPIDLL.log");
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
        return lines;
    }

    // The listing through the export: its result, and count slots.
    int Enumerate(int* count, std::vector<WapiCertSlot>* slots)
    {
        // Every slot the export may fill exists and is value-initialized up front. The vector is
        // not resized after the pointers are taken, so they stay valid during the call.
        slots->assign(kWapiMaxCertSlots, WapiCertSlot());
        std::vector<WapiCertSlot*> pointers;
        for (WapiCertSlot& s : *slots)
            pointers.push_back(&s);
        *count = -1;
        // The count was set to -1 just before, so a caller can tell a count of zero from one that
        // was never written.
        return NIVEX_EXPORT(*lib, NIVR_EnumSystemCertificate)(count, pointers.data());
    }

    // GetModuleHandleA finds only modules already mapped and adds no reference, so asking neither
    // loads the module nor keeps it loaded.
    static bool ModuleLoaded() { return GetModuleHandleA("VnWAPIDLL.dll") != nullptr; }

    std::unique_ptr<NivexLibrary> lib;
};

TEST_F(WapiCertificateExportsTest, InstallListAndDeleteThroughTheModule)
{
    InstallModule();
    const std::string asPath = WriteCert("as.cer", "AS Server");
    const std::string userPath = WriteCert("user.cer", "alice", "1");

    std::unique_ptr<WapiCertFile> as(new WapiCertFile());
    DebugCapture capture;
    ASSERT_EQ(NIVEX_EXPORT(*lib, NIVR_LoadX509ASCertificate)(asPath.c_str(), as.get()), 0);
    EXPECT_TRUE(capture.Contains("--> LoadX509ASCertificate"));
    EXPECT_FALSE(ModuleLoaded()) << "the module is loaded for the call only";
    EXPECT_EQ(as->Identifier, 1);
    // The stand-in module hands back the whole file: the 94 bytes WriteCert
    // wrote for "AS Server", as they are.
    const std::string asText = ReadTextFile(asPath);
    ASSERT_EQ(asText.size(), 94u);
    EXPECT_EQ(as->Length, asText.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(as->Data), as->Length), asText);
    ASSERT_EQ(NIVEX_EXPORT(*lib, NIVR_SetupX509ASCertificate)(asPath.c_str(), as.get()), 0);

    std::unique_ptr<WapiCertFile> user(new WapiCertFile());
    char keyBuffer[kWapiUserKeyBufferSize] = {};
    ASSERT_EQ(NIVEX_EXPORT(*lib, NIVR_LoadX509UserCertificate)(userPath.c_str(), user.get(), keyBuffer), 0);
    // The key text is produced by the module, so finding it here shows that the caller's own
    // buffer was handed through.
    EXPECT_EQ(std::string(keyBuffer), userPath + ".key");
    ASSERT_EQ(NIVEX_EXPORT(*lib, NIVR_SetupX509UserCertificate)(userPath.c_str(), user.get(), keyBuffer), 0);

    int count = 0;
    std::vector<WapiCertSlot> slots;
    ASSERT_EQ(Enumerate(&count, &slots), 0);
    ASSERT_EQ(count, 2);
    // The slots follow the order of installation: the AS certificate was written with kind 0,
    // alice's with kind 1.
    EXPECT_EQ(slots[0].Kind, 0u);
    EXPECT_EQ(slots[1].Kind, 1u);

    WapiCertField subject, issuer, from, to;
    char buffer[260];
    uint8_t value[8];
    // The reference comes from the second slot and is passed on as it is; the log below shows it
    // arriving as 2.
    ASSERT_EQ(NIVEX_EXPORT(*lib, NIVR_GetCertificateManagerParam)(slots[1].Reference, buffer, &subject, &issuer,
                                                                   value, &from, &to),
              0);
    EXPECT_EQ(Field(subject), "alice");
    EXPECT_EQ(Field(issuer), "Vandek CA");
    EXPECT_EQ(Field(to), "120531235959Z");

    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_DeleteCertificate)(1), 0);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_DeleteCertificate)(5), 1) << "the module's own answer comes back";
    ASSERT_EQ(Enumerate(&count, &slots), 0);
    EXPECT_EQ(count, 1);

    // The order matters as much as the names: nine calls give nine lines, and the refused delete
    // of 5 is among them because the module did receive it.
    const std::vector<std::string> expected = {
        "LoadX509ASCertificate " + asPath, "SetupX509ASCertificate " + asPath,
        "LoadX509UserCertificate " + userPath, "SetupX509UserCertificate " + userPath,
        "EnumSystemCertificate", "GetCertificateManagerParam 2", "DeleteCertificate 1", "DeleteCertificate 5",
        "EnumSystemCertificate"};
    EXPECT_EQ(ModuleLog(), expected);
    EXPECT_FALSE(ModuleLoaded());
}

TEST_F(WapiCertificateExportsTest, ModuleRefusalsComeBack)
{
    InstallModule();
    WapiCertFile as;
    // No file of this name was written, and the 2 is the module's answer, not the code for a
    // missing module.
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_LoadX509ASCertificate)((ExeDir() + "missing.cer").c_str(), &as), 2);
}

TEST_F(WapiCertificateExportsTest, MissingModuleIsAFailure)
{
    const std::string path = WriteCert("as.cer", "AS Server");
    WapiCertFile as;
    int count = 0;
    std::vector<WapiCertSlot> slots;
    char keyBuffer[kWapiUserKeyBufferSize] = {};
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_LoadX509ASCertificate)(path.c_str(), &as), kModuleMissing);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_LoadX509UserCertificate)(path.c_str(), &as, keyBuffer), kModuleMissing);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_SetupX509ASCertificate)(path.c_str(), &as), kModuleMissing);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_SetupX509UserCertificate)(path.c_str(), &as, keyBuffer), kModuleMissing);
    EXPECT_EQ(Enumerate(&count, &slots), kModuleMissing);
    // Still the value Enumerate put there: a failed listing leaves the caller's count alone.
    EXPECT_EQ(count, -1);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_DeleteCertificate)(0), kModuleMissing);
    EXPECT_FALSE(ModuleLoaded());
}

}  // namespace
