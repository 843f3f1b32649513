// The tray icon: what each record carries, the tip cut to the record, the
// icon put back after the shell restarted, and the real shell's answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TrayIcon.h"
#include "TrayTestIds.h"

namespace {

const UINT kId = 222;
const UINT kCallback = WM_USER + 100;
HWND const kOwner = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x1234));

// Records what the icon hands to the shell and answers as scripted.
struct ShellLog {
    struct Call {
        DWORD message;
        NOTIFYICONDATAA data;
    };
    std::vector<Call> calls;
    BOOL modifyAnswer = TRUE;
    BOOL addAnswer = TRUE;
    BOOL deleteAnswer = TRUE;

    CTrayIcon::Sender Sender()
    {
        return [this](DWORD message, NOTIFYICONDATAA* data) {
            calls.push_back({message, *data});
            switch (message) {
            case NIM_MODIFY:
                return modifyAnswer;
            case NIM_ADD:
                return addAnswer;
            default:
                return deleteAnswer;
            }
        };
    }
    std::vector<DWORD> Messages() const
    {
        std::vector<DWORD> messages;
        for (const Call& call : calls)
            messages.push_back(call.message);
        return messages;
    }
};

void ExpectIconRecord(const NOTIFYICONDATAA& data, HICON icon, const char* tip)
{
    EXPECT_EQ(CTrayIcon::kRecordSize, data.cbSize);
    EXPECT_EQ(kOwner, data.hWnd);
    EXPECT_EQ(kId, data.uID);
    EXPECT_EQ(static_cast<UINT>(NIF_ICON | NIF_MESSAGE | NIF_TIP), data.uFlags);
    EXPECT_EQ(kCallback, data.uCallbackMessage);
    EXPECT_EQ(icon, data.hIcon);
    EXPECT_STREQ(tip, data.szTip);
}

TEST(TrayIcon, AddCarriesTheOwnerIdentifierCallbackSmallIconAndTip)
{
    ShellLog shell;
    CTrayIcon tray(kId, kCallback, shell.Sender());
    EXPECT_TRUE(tray.Add(kOwner, IDI_TRAY_TEST, "Vandek - Good"));
    ASSERT_EQ(std::vector<DWORD>{NIM_ADD}, shell.Messages());
    ASSERT_NE(nullptr, tray.SmallIcon());
    ExpectIconRecord(shell.calls[0].data, tray.SmallIcon(), "Vandek - Good");
    EXPECT_EQ(IDI_TRAY_TEST, tray.Resource());
    EXPECT_STREQ("Vandek - Good", tray.Tip());

    // The small size of the system, not the icon file's first image.
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(tray.SmallIcon(), &info));
    BITMAP bitmap = {};
    GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), bitmap.bmWidth);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    // A refusal is reported; a missing icon is shown as none.
    shell.addAnswer = FALSE;
    EXPECT_FALSE(tray.Add(kOwner, IDI_TRAY_MISSING, "x"));
    EXPECT_EQ(nullptr, shell.calls[1].data.hIcon);
    EXPECT_EQ(nullptr, tray.SmallIcon());
    EXPECT_EQ(IDI_TRAY_MISSING, tray.Resource());
}

TEST(TrayIcon, TheTipIsCutToTheRecordAndCopiedAsItIs)
{
    const std::string longest(sizeof(NOTIFYICONDATAA::szTip) - 1, 'a');
    struct Case {
        bool none;
        std::string tip;
        std::string shown;
    } const cases[] = {
        {true, "", ""},
        {false, "", ""},
        {false, "%s%n%x 100%", "%s%n%x 100%"},
        {false, longest, longest},
        {false, longest + "b", longest},
        {false, longest + std::string(500, 'c'), longest},
    };
    for (const Case& c : cases) {
        ShellLog shell;
        CTrayIcon tray(kId, kCallback, shell.Sender());
        ASSERT_TRUE(tray.Change(kOwner, IDI_TRAY_TEST, c.none ? nullptr : c.tip.c_str()));
        ASSERT_EQ(1u, shell.calls.size());
        EXPECT_EQ(c.shown, shell.calls[0].data.szTip) << c.tip.size();
        EXPECT_EQ(c.shown, tray.Tip());
    }
}

TEST(TrayIcon, ChangeModifiesOrPutsTheIconBackAfterTheShellRestarted)
{
    struct Case {
        BOOL modify, add;
        std::vector<DWORD> messages;
        bool shown;
    } const cases[] = {
        {TRUE, TRUE, {NIM_MODIFY}, true},
        {FALSE, TRUE, {NIM_MODIFY, NIM_DELETE, NIM_ADD}, true},
        {FALSE, FALSE, {NIM_MODIFY, NIM_DELETE, NIM_ADD}, false},
    };
    for (const Case& c : cases) {
        ShellLog shell;
        shell.modifyAnswer = c.modify;
        shell.addAnswer = c.add;
        shell.deleteAnswer = FALSE;  // the shell no longer knows the icon
        CTrayIcon tray(kId, kCallback, shell.Sender());
        EXPECT_EQ(c.shown, tray.Change(kOwner, IDI_TRAY_TEST, "Vandek - Weak"));
        ASSERT_EQ(c.messages, shell.Messages());
        for (const ShellLog::Call& call : shell.calls)
            ExpectIconRecord(call.data, tray.SmallIcon(), "Vandek - Weak");
    }
}

TEST(TrayIcon, RemoveNamesOnlyTheIcon)
{
    ShellLog shell;
    CTrayIcon tray(kId, kCallback, shell.Sender());
    tray.Add(kOwner, IDI_TRAY_TEST, "tip");
    EXPECT_TRUE(tray.Remove(kOwner));
    shell.deleteAnswer = FALSE;
    EXPECT_FALSE(tray.Remove(kOwner));
    ASSERT_EQ((std::vector<DWORD>{NIM_ADD, NIM_DELETE, NIM_DELETE}), shell.Messages());
    const NOTIFYICONDATAA& removed = shell.calls[1].data;
    EXPECT_EQ(CTrayIcon::kRecordSize, removed.cbSize);
    EXPECT_EQ(kOwner, removed.hWnd);
    EXPECT_EQ(kId, removed.uID);
    EXPECT_EQ(0u, removed.uFlags);
    EXPECT_EQ(0u, removed.uCallbackMessage);
    EXPECT_EQ(nullptr, removed.hIcon);
    EXPECT_STREQ("", removed.szTip);
    // What the icon showed last stays known.
    EXPECT_EQ(IDI_TRAY_TEST, tray.Resource());
    EXPECT_STREQ("tip", tray.Tip());
}

// The shell itself: the icon of a real window is added, changed and removed,
// and a change after the icon went puts it back.
TEST(TrayIcon, TheShellTakesTheRecords)
{
    HWND window = CreateWindowExA(0, "STATIC", "tray owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, window);
    CTrayIcon tray(kId, kCallback);
    EXPECT_TRUE(tray.Add(window, IDI_TRAY_TEST, "first"));
    EXPECT_TRUE(tray.Change(window, IDI_TRAY_TEST, "second"));
    EXPECT_TRUE(tray.Remove(window));
    EXPECT_FALSE(tray.Remove(window));
    EXPECT_TRUE(tray.Change(window, IDI_TRAY_TEST, "back"));
    EXPECT_TRUE(tray.Remove(window));
    DestroyWindow(window);
}

}  // namespace

namespace {

TEST(TrayIcon, OnlyChangesGoToTheShellAndARestartedShellGetsTheIconBack)
{
    ShellLog shell;
    CTrayIcon tray(kId, kCallback, shell.Sender());
    EXPECT_FALSE(tray.Restore(kOwner));  // never shown: nothing to put back
    ASSERT_TRUE(tray.Add(kOwner, IDI_TRAY_TEST, "Vandek - Good"));
    EXPECT_TRUE(tray.Change(kOwner, IDI_TRAY_TEST, "Vandek - Good"));  // as shown: not sent
    EXPECT_TRUE(tray.Change(kOwner, IDI_TRAY_TEST, "Vandek - Weak"));
    EXPECT_TRUE(tray.Change(kOwner, IDI_TRAY_TEST, "Vandek - Weak"));
    const std::string longest(sizeof(NOTIFYICONDATAA::szTip) - 1, 'a');
    EXPECT_TRUE(tray.Change(kOwner, IDI_TRAY_TEST, (longest + "b").c_str()));
    EXPECT_TRUE(tray.Change(kOwner, IDI_TRAY_TEST, (longest + "c").c_str()));  // the same once cut
    EXPECT_EQ((std::vector<DWORD>{NIM_ADD, NIM_MODIFY, NIM_MODIFY}), shell.Messages());

    // The shell started again: the icon comes back as last shown.
    EXPECT_TRUE(tray.Restore(kOwner));
    ASSERT_EQ(4u, shell.calls.size());
    EXPECT_EQ(static_cast<DWORD>(NIM_ADD), shell.calls[3].message);
    ExpectIconRecord(shell.calls[3].data, tray.SmallIcon(), longest.c_str());

    // After a refused change the same change is tried again.
    shell.modifyAnswer = FALSE;
    shell.addAnswer = FALSE;
    EXPECT_FALSE(tray.Change(kOwner, IDI_TRAY_TEST, "Vandek - Lost"));
    shell.modifyAnswer = TRUE;
    EXPECT_TRUE(tray.Change(kOwner, IDI_TRAY_TEST, "Vandek - Lost"));
    EXPECT_EQ(NIM_MODIFY, shell.Messages().back());
    // And after the icon was removed, it is put back by the next change.
    tray.Remove(kOwner);
    EXPECT_FALSE(tray.Restore(kOwner));
    const size_t before = shell.calls.size();
    EXPECT_TRUE(tray.Change(kOwner, IDI_TRAY_TEST, "Vandek - Lost"));
    EXPECT_EQ(before + 1, shell.calls.size());
    EXPECT_NE(0u, CTrayIcon::TaskbarCreatedMessage());
}

} // namespace
