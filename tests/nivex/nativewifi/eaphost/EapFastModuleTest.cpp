// The EapHost configuration threads against the stand-in CiscoEapFast.dll
// beside the program: the messages in order to the window given, the
// caller's blob and the stored blob written back before the end is posted,
// bounded configurations, and one dialog at a time.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include "EapFastModule.h"
#include "IniStore.h"
#include "NivexTypes.h"
#include "SimEapControl.h"
#include "SimWlan.h"
#include "TestSupport.h"
#include "../inistore/IniStoreFolder.h"

using namespace testsupport;

namespace {

// The part in braces is the same GUID as kStore. The module is given the full device path while
// the tests read the store by the bare GUID, so the two must change together or a test would look
// in a section the module never touched.
const char kDevicePath[] = "\\\\.\\{11112222-3333-4444-5555-666677778888}";
const std::string kStore = "{11112222-3333-4444-5555-666677778888}";

class EapFastModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string bin = ExeDir() + "..\\..\\sim\\bin\\";
        // FALSE lets the copy replace a DLL left beside the program by an earlier run.
        CopyFileA((bin + "CiscoEapFast.dll").c_str(), (ExeDir() + "CiscoEapFast.dll").c_str(), FALSE);
        standIn = LoadLibraryA("CiscoEapFast.dll");
        ASSERT_NE(nullptr, standIn) << "the stand-in CiscoEapFast.dll is not beside the program";
        Get<PfnSimEapHold>("SimEapHold")(FALSE);
        module.reset(new CEapFastModule(window.Handle(), 4, 1, folder.Path()));
    }
    // The order matters: a held dialog is released first so that its thread can finish, the module
    // goes next, and the DLL is freed last because the thread may still be running its code. gtest
    // also runs this after a failed SetUp, hence the checks of standIn.
    void TearDown() override
    {
        if (standIn) {
            Get<PfnSimEapHold>("SimEapHold")(FALSE);
            WaitForEnd();
        }
        module.reset();
        if (standIn)
            FreeLibrary(standIn);
    }

    template <typename Fn>
    Fn Get(const char* name)
    {
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(standIn, name)));
    }
    void Answer(DWORD result, const std::vector<BYTE>& config)
    {
        Get<PfnSimEapSetAnswer>("SimEapSetAnswer")(result, config.data(), static_cast<DWORD>(config.size()));
    }
    // SimEapLastCall returns the length of the input blob, and the buffer is cut to it, so an
    // empty vector means that the dialog was given no input.
    std::vector<BYTE> LastInput()
    {
        std::vector<BYTE> input(4096);
        input.resize(Get<PfnSimEapLastCall>("SimEapLastCall")(nullptr, nullptr, nullptr, nullptr, input.data(),
                                                               static_cast<DWORD>(input.size())));
        return input;
    }
    // Polls for at least 4 seconds (400 x 10 ms) and answers whether the thread has ended. A
    // window message alone does not tell this, so tests that start another dialog or read the
    // outstanding count wait here as well.
    bool WaitForEnd()
    {
        for (int i = 0; i < 400 && CEapFastModule::Running(); ++i)
            Sleep(10);
        return !CEapFastModule::Running();
    }

    TemporaryStoreFolder folder;
    MessageWindow window;
    HMODULE standIn = nullptr;
    std::unique_ptr<CEapFastModule> module;
};

TEST_F(EapFastModuleTest, TheCallersBlobIsReplacedAndBothMessagesFollowInOrder)
{
    Answer(0, {0x01, 0x02, 0x03, 0x04, 0x05});
    ULONG length = 0;
    // The blob area is 3000 bytes. The 0xEE filling shows how far the module wrote: after a five
    // byte answer, blob[4] is the last new byte and blob[5] is still 0xEE.
    std::vector<BYTE> blob(3000, 0xEE);
    ASSERT_TRUE(module->StartEapConfigThread(&length, blob.data()));
    ASSERT_TRUE(window.WaitFor(NIVRM_EAP_UI_THREAD_END));
    EXPECT_EQ(5u, length);
    EXPECT_EQ(0x05, blob[4]);
    EXPECT_EQ(0xEE, blob[5]);
    const std::vector<SeenMessage> seen = window.Seen();
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(static_cast<UINT>(NIVRM_EAP_UI_DONE), seen[0].message);
    EXPECT_EQ(1u, seen[0].wParam);
    EXPECT_EQ(static_cast<UINT>(NIVRM_EAP_UI_THREAD_END), seen[1].message);
    EXPECT_EQ(0u, seen[1].wParam);

    DWORD flags = 0, type = 0, author = 0;
    HWND owner = nullptr;
    // With no buffer given, the returned 0 is the length of the input blob: a caller's length of 0
    // sends nothing into the dialog.
    EXPECT_EQ(0u, Get<PfnSimEapLastCall>("SimEapLastCall")(&flags, &owner, &type, &author, nullptr, 0));
    EXPECT_EQ(0x40000u, flags);
    EXPECT_EQ(window.Handle(), owner);
    EXPECT_EQ(43u, type);
    EXPECT_EQ(9u, author);
    ASSERT_TRUE(WaitForEnd());
    // Read only after the thread has ended, since a count taken at the message could catch the
    // thread before its last clean-up.
    EXPECT_EQ(0, Get<PfnSimEapOutstanding>("SimEapOutstanding")());
}

TEST_F(EapFastModuleTest, AConfigurationLargerThanTheBlobAreaIsRefused)
{
    // One byte more than the 3000 that fit. The caller's length stays 7 and the first byte 0xEE,
    // so nothing is written in part, and the end message still comes.
    Answer(0, std::vector<BYTE>(3001, 0x11));
    ULONG length = 7;
    std::vector<BYTE> blob(3000, 0xEE);
    ASSERT_TRUE(module->StartEapConfigThread(&length, blob.data()));
    ASSERT_TRUE(window.WaitFor(NIVRM_EAP_UI_THREAD_END));
    EXPECT_EQ(7u, length);
    EXPECT_EQ(0xEE, blob[0]);
}

TEST_F(EapFastModuleTest, ACancelledDialogChangesNothingAndStillEnds)
{
    Answer(ERROR_CANCELLED, {});
    ULONG length = 3;
    std::vector<BYTE> blob(3000, 0xEE);
    ASSERT_TRUE(module->StartEapConfigThread(&length, blob.data()));
    ASSERT_TRUE(window.WaitFor(NIVRM_EAP_UI_THREAD_END));
    EXPECT_EQ(3u, length);
    // A cancelled dialog posts the done message too, once, so a window waiting for it is not left
    // hanging.
    EXPECT_EQ(1u, window.Count(NIVRM_EAP_UI_DONE));
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(0, Get<PfnSimEapOutstanding>("SimEapOutstanding")());
}

TEST_F(EapFastModuleTest, TheStoredBlobGoesInAndTheNewOneIsWrittenBeforeTheEnd)
{
    CIniStore store(4, 1, folder.Path());
    // The length counts bytes while the blob is stored as hexadecimal digits: 2 goes with the four
    // digits 0a0B. The mixed case shows that reading takes both, and the new blob is written back
    // in capitals.
    store.WriteValue(kStore, inistore::kRoleProfiles, "Lab", inistore::kEapBlobLength, "2");
    store.WriteProfileBlob(kStore, "Lab", "0a0B");
    Answer(0, {0xAB, 0xCD, 0xEF});
    ASSERT_TRUE(module->StartEapBlobThread("Lab", kDevicePath));
    ASSERT_TRUE(window.WaitFor(NIVRM_EAP_UI_DONE));
    // Written back before the message: read at once.
    EXPECT_EQ("ABCDEF", store.StoredBlobHex(kStore, "Lab"));
    EXPECT_EQ("3", store.ReadValue(kStore, inistore::kRoleProfiles, "Lab", inistore::kEapBlobLength));
    EXPECT_EQ((std::vector<BYTE>{0x0A, 0x0B}), LastInput());
    // The stored-blob thread reports with the done message alone; the end message belongs to
    // StartEapConfigThread.
    EXPECT_EQ(0u, window.Count(NIVRM_EAP_UI_THREAD_END));
}

TEST_F(EapFastModuleTest, AProfileDeletedWhileTheDialogIsOpenStaysDeleted)
{
    CIniStore store(4, 1, folder.Path());
    for (const char* name : {"Lab", "Home"}) {
        ASSERT_TRUE(store.WriteValue(kStore, inistore::kRoleProfiles, name, inistore::kEapBlobLength, "2"));
        ASSERT_TRUE(store.WriteProfileBlob(kStore, name, "0A0B"));
    }
    Answer(0, {0xAB, 0xCD, 0xEF});
    // The hold keeps the dialog open, so the deletion below surely falls between the reading of
    // the old blob and the writing of the new one.
    Get<PfnSimEapHold>("SimEapHold")(TRUE);
    ASSERT_TRUE(module->StartEapBlobThread("Lab", kDevicePath));
    ASSERT_TRUE(module->Running());
    ASSERT_EQ(1, store.DeleteProfileSection(kStore, "Lab"));
    Get<PfnSimEapHold>("SimEapHold")(FALSE);
    ASSERT_TRUE(window.WaitFor(NIVRM_EAP_UI_DONE));
    ASSERT_TRUE(WaitForEnd());
    // Neither the section nor a blob record of its own comes back.
    EXPECT_EQ(std::vector<std::string>{"Home"}, store.GetProfileNames(kStore));
    std::string hex;
    // Asks the blob file directly, because the missing section alone would not reveal a leftover
    // record. The three answered bytes would have made 6 digits.
    EXPECT_FALSE(store.ReadBlob(store.GetFileName(kStore, inistore::kRoleProfileBlobs), "Lab", 6, &hex));
    EXPECT_EQ("0A0B", store.StoredBlobHex(kStore, "Home"));
}

TEST_F(EapFastModuleTest, StoredLengthsWithoutTheirBlobGiveNoInput)
{
    CIniStore store(4, 1, folder.Path());
    Answer(0, {0x01});
    // Each row breaks the pair of length and blob in another way. Short, for example, announces 4
    // bytes, which need 8 digits, but only 4 digits are stored.
    const struct {
        const char* profile;
        const char* length;
        const char* blob;  // null: none stored
    } cases[] = {
        {"Zero", "0", "0102"},
        {"Missing", "2", nullptr},
        {"Short", "4", "0102"},
        {"Huge", "999999", "0102"},
        {"Fresh", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // Creates the profile's section even for Fresh. Without a section the new blob would not
        // be written back, as for a deleted profile.
        ASSERT_TRUE(store.WriteValue(kStore, inistore::kRoleProfiles, c.profile, "AuthMode", "0"));
        if (c.length)
            store.WriteValue(kStore, inistore::kRoleProfiles, c.profile, inistore::kEapBlobLength, c.length);
        if (c.blob)
            store.WriteProfileBlob(kStore, c.profile, c.blob);
        // Drops the done message of the previous case, which WaitFor could otherwise take for this
        // one's.
        window.Clear();
        ASSERT_TRUE(module->StartEapBlobThread(c.profile, kDevicePath)) << c.profile;
        ASSERT_TRUE(window.WaitFor(NIVRM_EAP_UI_DONE)) << c.profile;
        // The next case can start only when this thread is gone, as one dialog at a time is
        // allowed.
        ASSERT_TRUE(WaitForEnd());
        EXPECT_TRUE(LastInput().empty()) << c.profile;
        EXPECT_EQ("01", store.StoredBlobHex(kStore, c.profile)) << c.profile;
    }
}

TEST_F(EapFastModuleTest, OneDialogAtATime)
{
    Answer(0, {0x01});
    Get<PfnSimEapHold>("SimEapHold")(TRUE);
    ULONG length = 0;
    std::vector<BYTE> blob(3000);
    ASSERT_TRUE(module->StartEapConfigThread(&length, blob.data()));
    // Both kinds of start share the one running state, so an open dialog refuses either of them.
    EXPECT_FALSE(module->StartEapConfigThread(&length, blob.data()));
    EXPECT_FALSE(module->StartEapBlobThread("Lab", kDevicePath));
    Get<PfnSimEapHold>("SimEapHold")(FALSE);
    ASSERT_TRUE(window.WaitFor(NIVRM_EAP_UI_THREAD_END));
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(module->StartEapBlobThread("Lab", kDevicePath));
    ASSERT_TRUE(window.WaitFor(NIVRM_EAP_UI_DONE));
}

TEST_F(EapFastModuleTest, NamesAndDevicePathsTheStoreCannotHoldStartNothing)
{
    // A closing bracket would end the section name early in an INI file, and the second path
    // carries no adapter GUID to name a store.
    EXPECT_FALSE(module->StartEapBlobThread("a]b", kDevicePath));
    EXPECT_FALSE(module->StartEapBlobThread("Lab", "C:\\elsewhere"));
    EXPECT_FALSE(CEapFastModule::Running());
}

}  // namespace
