// The WAPI tab end to end: Lumio's main dialog in-process over the Nivex.dll
// built here and the stand-in WAPI certificate module VnWAPIDLL.dll beside
// it, as Windows XP and as Windows 7 (the simulated Native Wi-Fi service
// holding the adapter). Certificate files the test writes are chosen on the
// profile editor's user and AS sub-tabs; the module installs them through
// Nivex, and the sub-tabs show what it then lists.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/lumio/e2e/E2eSupport.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "tests/support/LumioBoxes.h"
#include "tests/support/MainDialogHost.h"
#include "lumio/panels/tabs/PageWAPIDlg.h"
#include "lumio/panels/ProfileEditorDlg.h"
#include "tests/support/SimWlan.h"
#include "tests/support/SimWorld.h"
#include "tests/support/TestSupport.h"
#include "lumio/resources/WapiIds.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/resources/resource.h"

using namespace testsupport;

namespace {

class OwnerWindow : public CWnd {};

// Each test starts without these files and removes them again. The store and the log outlive the
// module's calls, and the first test compares the whole log, so lines left by an earlier run would
// fail it.
const char* const kModuleFiles[] = {"VnWAPIDLL.dll", "VnWAPIDLL.store", "VnWAPIDLL.log"};

// SetUp builds from the bottom up: simulated adapter, module and certificate files, Nivex, then
// the dialog. TearDown undoes it from the top. A failed ASSERT in SetUp skips the test body, but
// TearDown still runs and so must cope with a half-built fixture.
class WapiE2e : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Ready()) << world.Error();
        ASSERT_TRUE(SimWorld::WriteHwidIni(e2e::kUsbAdapterHwidIni));
        for (const char* name : kModuleFiles)
            DeleteFileIfAny(ExeDir() + name);
        // Copied anew for each test, since one test deletes the DLL; FALSE lets the copy replace
        // an existing file.
        ASSERT_TRUE(CopyFileA((ExeDir() + "VnWAPIDLL.standin").c_str(), (ExeDir() + "VnWAPIDLL.dll").c_str(), FALSE));
        // The two files write their dates in different forms, and the tab shows each differently:
        // 120531235959Z becomes 2012/05/31 23:59:59, while the plain dates are joined as
        // 2010-01-01-2030-12-31.
        userPath = WriteCert("alice.cer", "0", "alice", "Vandek WAPI CA", "100101000000Z", "120531235959Z");
        asPath = WriteCert("as.Cer", "0", "as.vandek.example", "Vandek WAPI CA", "2010-01-01", "2030-12-31");

        // Before Vista wlan stays null, and resetting it in TearDown does nothing.
        if (RunningVistaOrLater()) {
            wlan.reset(new SimWlan);
            ASSERT_TRUE(wlan->Loaded()) << "the simulated wlanapi.dll is not in the system folder";
            wlan->AddStandardInterface(world, 0);
        }
        ASSERT_TRUE(g_WlanApi.LoadApi((ExeDir() + "Nivex.dll").c_str()));
        ASSERT_EQ(1, g_WlanApi.NIVR_Initial(NIVR_CALLER_TAG, nullptr));
        NivexLibrary lib;
        // Selects the adapter at index 0, the same one the simulated service was given above.
        // Either 1 or -12 lets the test go on; any other result is printed.
        const int selected = SelectStandardAdapter(lib, world.Adapters()[0].instance.c_str());
        ASSERT_TRUE(selected == 1 || selected == -12) << selected;
        g_LangTable.Load();
        ASSERT_TRUE(CreateMainDialog(owner, dlg));
        editor = dlg->PanelOf<CProfileEditorDlg>();
        ASSERT_NE(nullptr, editor);
        // Points into the editor, which belongs to the dialog, so neither pointer may be used once
        // TearDown has destroyed the dialog.
        wapi = &editor->m_tabWapi;
    }

    void TearDown() override
    {
        // The dialog goes first, while the Nivex functions it may call are still loaded.
        DestroyMainDialog(dlg, owner);
        // The pointer is null when SetUp stopped before LoadApi had filled the table.
        if (g_WlanApi.NIVR_DeInitial)
            g_WlanApi.NIVR_DeInitial();
        // Windows does not delete a DLL that is still loaded, so the files are removed only after
        // the release.
        g_WlanApi.Release();
        wlan.reset();
        for (const char* name : kModuleFiles)
            DeleteFileIfAny(ExeDir() + name);
        for (const std::string& path : {userPath, asPath})
            DeleteFileIfAny(path);
    }

    // A certificate file in the stand-in module's format.
    static std::string WriteCert(const char* name, const char* kind, const char* subject, const char* issuer,
                                 const char* from, const char* to)
    {
        const std::string path = ExeDir() + name;
        WriteTextFile(path, std::string("Kind=") + kind + "\r\nSubject=" + subject + "\r\nIssuer=" + issuer +
                                "\r\nNotBefore=" + from + "\r\nNotAfter=" + to + "\r\n");
        return path;
    }
    // A file that cannot be opened gives no lines, the same as an empty one.
    static std::vector<std::string> Lines(const std::string& path)
    {
        std::ifstream in(path);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
        return lines;
    }
    static std::string Text(CWnd* in, int id)
    {
        // The buffer starts empty, so a missing control reads as "", and text beyond 511
        // characters is cut.
        char text[512] = "";
        ::GetDlgItemTextA(in->m_hWnd, id, text, sizeof text);
        return text;
    }
    // In the order path, issued to, issued by, expiry; the tests compare by position, and index 1
    // is the subject.
    static std::vector<std::string> Shown(CWapiCertTab& tab)
    {
        return {Text(&tab, IDC_WAPI_PATH), Text(&tab, IDC_WAPI_ISSUED_TO), Text(&tab, IDC_WAPI_ISSUED_BY),
                Text(&tab, IDC_WAPI_EXPIRY)};
    }

    SimWorld world;
    std::unique_ptr<SimWlan> wlan;
    std::string userPath, asPath;
    OwnerWindow owner;
    CLumio2008Dlg* dlg = nullptr;
    CProfileEditorDlg* editor = nullptr;
    CPageWAPIDlg* wapi = nullptr;
};

// The order of the two installs matters. The user certificate meets an empty store and goes
// straight in; the AS certificate then finds one entry, which is deleted as number 0 before the
// new file is loaded. The expected log spells out this sequence, so an added or reordered module
// call fails here.
TEST_F(WapiE2e, EachSubTabInstallsItsFileInTheModuleAndShowsItsCertificate)
{
    EXPECT_TRUE(AnswerMessageBoxes([&] { wapi->m_tabUser.ChooseFile(userPath.c_str()); }).empty());
    EXPECT_EQ((std::vector<std::string>{userPath, "alice", "Vandek WAPI CA", "2012/05/31 23:59:59"}),
              Shown(wapi->m_tabUser));

    wapi->ShowTab(CPageWAPIDlg::TAB_AS);
    EXPECT_TRUE(AnswerMessageBoxes([&] { wapi->m_tabAs.ChooseFile(asPath.c_str()); }).empty());
    EXPECT_EQ((std::vector<std::string>{asPath, "as.vandek.example", "Vandek WAPI CA", "2010-01-01-2030-12-31"}),
              Shown(wapi->m_tabAs));

    // What the module was given, through Nivex: the user certificate
    // installed with its key's buffer, then removed for the AS certificate.
    EXPECT_EQ((std::vector<std::string>{"EnumSystemCertificate", "LoadX509UserCertificate " + userPath,
                                        "SetupX509UserCertificate " + userPath, "EnumSystemCertificate",
                                        "GetCertificateManagerParam 1", "EnumSystemCertificate", "DeleteCertificate 0",
                                        "LoadX509ASCertificate " + asPath, "SetupX509ASCertificate " + asPath,
                                        "EnumSystemCertificate", "GetCertificateManagerParam 1"}),
              Lines(ExeDir() + "VnWAPIDLL.log"));
    // One line is left because the second install replaced the first. A find result of 0 means the
    // line begins with that text.
    const std::vector<std::string> store = Lines(ExeDir() + "VnWAPIDLL.store");
    ASSERT_EQ(1u, store.size());
    EXPECT_EQ(0u, store[0].find("0|as.vandek.example|"));
    // The editor reads both paths back from the sub-tabs.
    EXPECT_EQ(CString(userPath.c_str()), wapi->UserCertPath());
    EXPECT_EQ(CString(asPath.c_str()), wapi->AsCertPath());
}

TEST_F(WapiE2e, AFileTheModuleCannotReadOrAMissingModuleShowsTheLoadError)
{
    const std::string notCert = ExeDir() + "empty.cer";
    WriteTextFile(notCert, "");
    std::vector<std::string> boxes = AnswerMessageBoxes([&] { wapi->m_tabUser.ChooseFile(notCert.c_str()); });
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(std::string(g_LangTable[IDS_ERROR_LOAD_CER]), boxes[0]);
    DeleteFileIfAny(notCert);

    // The delete succeeds only if nothing holds the DLL loaded any more, so this also checks that
    // the failed attempt above let go of it.
    ASSERT_TRUE(DeleteFileA((ExeDir() + "VnWAPIDLL.dll").c_str()));
    // The AS file itself is well formed, as the first test installs the same one, so the error box
    // here comes from the missing module.
    boxes = AnswerMessageBoxes([&] { wapi->m_tabAs.ChooseFile(asPath.c_str()); });
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(std::string(g_LangTable[IDS_ERROR_LOAD_CER]), boxes[0]);
    EXPECT_EQ("", Shown(wapi->m_tabAs)[1]);
}

}  // namespace
