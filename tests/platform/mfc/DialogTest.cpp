// Dialogs: modal runs with show-on-idle, modeless dialogs that EndDialog
// hides, commands passed on to the owner, keyboard handling of a modeless
// dialog while a modal loop runs, data exchange.
#include <gtest/gtest.h>

#include "afxwin.h"

#include "MfcTestIds.h"

namespace {

// These messages are posted, so they are handled by the running message loop and not inside
// OnInitDialog.
const UINT WM_CHECK = WM_APP + 10;
const UINT WM_FINISH = WM_APP + 11;
const UINT ID_OWNER_CMD = 40100;

// A dialog that records what happens to it during a run. The flags set before it is created decide
// how it ends: endOnIdle gives result 5 at the first idle, postKeyTo gives result 6 through
// WM_FINISH.
class CPlainDlg : public CDialog {
public:
    explicit CPlainDlg(CWnd* parent = nullptr, UINT id = IDD_PLAIN) : CDialog(id, parent) {}
    int oks = 0;
    // -1 means not seen yet; only the first sighting is kept, as 0 for hidden or 1 for visible.
    int visibleAtFirstMessage = -1;
    int visibleWhenIdle = -1;
    bool endOnIdle = false;
    CString text;
    int number = 0;
    bool exchangeNumber = false;
    HWND postKeyTo = nullptr;

protected:
    BOOL OnInitDialog() override
    {
        // The base call carries the members into the controls, so text has to be set before the
        // dialog is created.
        CDialog::OnInitDialog();
        if (postKeyTo) {
            ::PostMessageA(postKeyTo, WM_KEYDOWN, VK_RETURN, 0);
            // Posted after the key, so the loop handles Enter first and the run ends only when the
            // other dialog has had it.
            PostMessage(WM_FINISH);
        }
        // Already waiting when the loop starts, so it is handled before the first idle, while the
        // window should still be hidden.
        PostMessage(WM_CHECK);
        return TRUE;
    }
    void OnOK() override
    {
        // Counted before the base call, which ends the dialog.
        ++oks;
        CDialog::OnOK();
    }
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, IDC_EDIT, text);
        // Both exchanges use the same edit, so the number joins in only on request; a text such as
        // "hello" would be refused as a number.
        if (exchangeNumber)
            DDX_Text(dx, IDC_EDIT, number);
    }
    LRESULT OnCheck(WPARAM, LPARAM)
    {
        if (visibleAtFirstMessage < 0)
            visibleAtFirstMessage = IsWindowVisible() ? 1 : 0;
        return 0;
    }
    LRESULT OnKickIdle(WPARAM, LPARAM)
    {
        if (visibleWhenIdle < 0)
            visibleWhenIdle = IsWindowVisible() ? 1 : 0;
        if (endOnIdle)
            EndDialog(5);
        return 0;
    }
    LRESULT OnFinish(WPARAM, LPARAM)
    {
        EndDialog(6);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPlainDlg, CDialog)
    ON_MESSAGE(WM_CHECK, OnCheck)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
    ON_MESSAGE(WM_FINISH, OnFinish)
END_MESSAGE_MAP()

class COwnerWnd : public CWnd {
public:
    int commands = 0;

protected:
    void OnOwnerCommand() { ++commands; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(COwnerWnd, CWnd)
    ON_COMMAND(ID_OWNER_CMD, OnOwnerCommand)
END_MESSAGE_MAP()

void PumpDialogMessages()
{
    MSG msg;
    // Empties the queue and returns without waiting for more. Pretranslation comes first so that a
    // dialog can take its keys; what it takes must not be dispatched again.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

TEST(Dialog, ModalRunShowsTheWindowWhenFirstIdleAndReturnsTheResult)
{
    CPlainDlg dlg;
    dlg.endOnIdle = true;
    EXPECT_EQ(5, dlg.DoModal());
    // WM_CHECK saw a hidden window and the first idle a visible one, so the window is shown
    // between the two.
    EXPECT_EQ(0, dlg.visibleAtFirstMessage);
    EXPECT_EQ(1, dlg.visibleWhenIdle);
    EXPECT_EQ(nullptr, dlg.m_hWnd);
}

TEST(Dialog, MissingTemplateGivesMinusOne)
{
    CPlainDlg dlg(nullptr, IDD_MISSING);
    // No template has this identifier, so the run fails with -1, which no EndDialog call in these
    // tests uses as a result.
    EXPECT_EQ(-1, dlg.DoModal());
    EXPECT_FALSE(dlg.Create(IDD_MISSING));
}

TEST(Dialog, ModelessEndDialogOnlyHides)
{
    CPlainDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_PLAIN));
    dlg.ShowWindow(SW_SHOW);
    dlg.EndDialog(IDOK);
    // EndDialog leaves the window of a modeless dialog in existence, so the test has to destroy it
    // itself.
    EXPECT_TRUE(dlg.IsWindow());
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.DestroyWindow();
}

TEST(Dialog, CommandsFromNoControlGoOnToTheOwner)
{
    COwnerWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    CPlainDlg dlg(&owner);
    ASSERT_TRUE(dlg.Create(IDD_PLAIN, &owner));
    // A zero lParam marks a command that no control sent, as from a menu. The dialog has no entry
    // for it, so it reaches the owner's map.
    dlg.PostMessage(WM_COMMAND, ID_OWNER_CMD, 0);
    PumpDialogMessages();
    EXPECT_EQ(1, owner.commands);
    // A control's notification stays with the dialog.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(ID_OWNER_CMD, 0), reinterpret_cast<LPARAM>(dlg.GetDlgItem(IDC_EDIT)->m_hWnd));
    EXPECT_EQ(1, owner.commands);
    dlg.DestroyWindow();
}

TEST(Dialog, ModelessDialogGetsItsKeysWhileAModalLoopRuns)
{
    CPlainDlg modeless;
    ASSERT_TRUE(modeless.Create(IDD_PLAIN));
    modeless.ShowWindow(SW_SHOW);
    CPlainDlg modal;
    // The modal dialog posts Enter to this edit from its OnInitDialog, so the key is handled by
    // the modal loop and not by a loop of the modeless dialog.
    modal.postKeyTo = ::GetDlgItem(modeless.m_hWnd, IDC_EDIT);
    EXPECT_EQ(6, modal.DoModal());
    // Enter in the modeless dialog's edit became its OK.
    EXPECT_EQ(1, modeless.oks);
    modeless.DestroyWindow();
}

TEST(Dialog, WindowDestroyedDuringAModalRunEndsIt)
{
    struct CDoomedDlg : CPlainDlg {
        BOOL OnInitDialog() override
        {
            // Calls CDialog directly and skips the CPlainDlg version, so neither WM_CHECK nor
            // WM_FINISH is posted and only the destruction can end the run.
            CDialog::OnInitDialog();
            ::PostMessageA(m_hWnd, WM_APP + 99, 0, 0);
            return TRUE;
        }
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_APP + 99) {
                DestroyWindow();
                // The window is gone here, so the message must not go on to the base procedure.
                return 0;
            }
            return CPlainDlg::WindowProc(message, wParam, lParam);
        }
    } dlg;
    // EndDialog was never called, so the loop has to notice the lost window by itself and reports
    // -1.
    EXPECT_EQ(-1, dlg.DoModal());
}

TEST(Dialog, DataExchangeBothWaysAndARefusedNumber)
{
    CPlainDlg dlg;
    dlg.text = "hello";
    ASSERT_TRUE(dlg.Create(IDD_PLAIN));
    CString shown;
    dlg.GetDlgItemText(IDC_EDIT, shown);
    EXPECT_STREQ("hello", shown);
    // The spaces around the number are accepted, and 42 is stored.
    dlg.SetDlgItemText(IDC_EDIT, " 42 ");
    dlg.exchangeNumber = true;
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(42, dlg.number);
    dlg.SetDlgItemText(IDC_EDIT, "4x2");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    // A refused text makes UpdateData return FALSE and leaves number at its last good value.
    EXPECT_EQ(42, dlg.number);
    dlg.DestroyWindow();
}

} // namespace
