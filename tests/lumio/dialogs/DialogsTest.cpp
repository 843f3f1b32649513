// The base dialog's small-screen font, the page host, and the common
// dialogs' rules.
#include <gtest/gtest.h>

#include "lumio/dialogs/BoxPlacement.h"
#include "lumio/dialogs/ControlPlacement.h"
#include "lumio/dialogs/DialogTemplateFont.h"
#include "lumio/dialogs/HiddenSsidDlg.h"
#include "lumio/dialogs/InvalidIDPW.h"
#include "lumio/language/LanguageTable.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "lumio/dialogs/ResizeDlg.h"
#include "lumio/dialogs/TabDialog.h"
#include "lumio/resources/resource.h"

namespace {

// Exercises the shared dialogs with real but unshown windows, and their placement and text rules
// as plain function calls. This helper finds a dialog template in the test program's own resources
// and returns its bytes and size, or null and 0 if there is none; the memory belongs to the module
// and is not freed. The font test rewrites such a template and compares the resulting dialogs, the
// tab test clicks through a page host, and the remaining tests cover input rules, a box destroyed
// while modal, and centring.
const void* TemplateOf(UINT id, size_t* size)
{
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));
    *size = found ? SizeofResource(nullptr, found) : 0;
    return found ? LockResource(LoadResource(nullptr, found)) : nullptr;
}

// The limit itself is not small: 660 keeps the normal font and 659 is the first height that does
// not.
TEST(ResizeDlg, SmallDesktopsAreBelow660Pixels)
{
    EXPECT_FALSE(IsSmallDesktop(660));
    EXPECT_TRUE(IsSmallDesktop(659));
}

TEST(ResizeDlg, TemplateFontIsReplacedAndTheControlsKept)
{
    size_t size = 0;
    const void* original = TemplateOf(IDD_INVALID_IDPW, &size);
    ASSERT_NE(nullptr, original);
    std::wstring face;
    WORD points = 0;
    ASSERT_TRUE(GetDialogTemplateFont(original, size, &face, &points));
    EXPECT_EQ(L"Trebuchet MS", face);
    EXPECT_EQ(8, points);
    // The changed template comes back as a new buffer; the resource itself stays as it was.
    std::vector<BYTE> small = SetDialogTemplateFont(original, size, L"Trebuchet MS", 7);
    ASSERT_FALSE(small.empty());
    ASSERT_TRUE(GetDialogTemplateFont(small.data(), small.size(), &face, &points));
    EXPECT_EQ(7, points);
    // The smaller dialog has the same controls, closer together.
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "panel parent", WS_POPUP, CRect(0, 0, 900, 400), nullptr, 0));
    CResizeDlg big(IDD_INVALID_IDPW), shrunk(IDD_INVALID_IDPW);
    // Both dialogs use the same template and parent and differ only in the last argument, which
    // selects the small font.
    ASSERT_TRUE(big.CreateForDesktop(IDD_INVALID_IDPW, &parent, false));
    ASSERT_TRUE(shrunk.CreateForDesktop(IDD_INVALID_IDPW, &parent, true));
    RECT a, b;
    GetDlgItemClientRect(&a, &big, IDC_IDPW_DOMAIN);
    GetDlgItemClientRect(&b, &shrunk, IDC_IDPW_DOMAIN);
    // Dialog units scale with the font, so the same control lies nearer the top with the smaller
    // one.
    EXPECT_LT(b.top, a.top);
    // No template has this id, so creation must return false instead of failing later.
    CResizeDlg missing(999);
    EXPECT_FALSE(missing.CreateForDesktop(999, &parent, true));
    parent.DestroyWindow();
    // Ten bytes cannot hold even the fixed header of a dialog template, so the result is empty.
    // The resource outlives the destroyed parent and can still be read.
    EXPECT_TRUE(SetDialogTemplateFont(original, 10, L"X", 7).empty());
}

TEST(TabDialog, IndicesAndClicks)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "host parent", WS_POPUP, CRect(0, 0, 600, 400), nullptr, 0));
    CTabDialog host(&parent);
    ASSERT_TRUE(host.Create(CTabDialog::IDD, &parent));
    CShadeButtonST extra1, tab1, tab2, extra2;
    CResizeDlg page1(IDD_HIDDEN_SSID), page2(IDD_HIDDEN_SSID);
    ASSERT_TRUE(page1.Create(IDD_HIDDEN_SSID, &host));
    ASSERT_TRUE(page2.Create(IDD_HIDDEN_SSID, &host));
    int id = 500;
    // The buttons get the distinct ids 500 to 503, so the host can tell their clicks apart.
    for (CShadeButtonST* b : {&extra1, &tab1, &tab2, &extra2})
        ASSERT_TRUE(b->Create("", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 10, 10), &host, id++));
    // Plain buttons and page tabs share one numbering in the order they are added, so this order
    // gives the indices 0 to 3 checked below.
    host.AddButton(&extra1);
    host.AddPage(&page1, &tab1);
    host.AddPage(&page2, &tab2);
    host.AddButton(&extra2);
    EXPECT_EQ(0, extra1.m_nTabIndex);
    EXPECT_EQ(1, tab1.m_nTabIndex);
    EXPECT_EQ(2, tab2.m_nTabIndex);
    EXPECT_EQ(3, extra2.m_nTabIndex);

    // The last argument counts pages, not buttons: 0 selects page1, although its tab has index 1.
    host.PlacePages(RECT{0, 40, 500, 300}, 0);
    // The style bit is read because IsWindowVisible would also need the parents to be visible, and
    // the parent here is never shown.
    EXPECT_TRUE(page1.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(page2.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(tab1.m_bSelected);
    // BM_CLICK is handled before SendMessage returns, so the new selection can be checked at once.
    tab2.SendMessage(BM_CLICK);
    EXPECT_FALSE(tab1.m_bSelected);
    EXPECT_TRUE(tab2.m_bSelected);
    EXPECT_FALSE(page1.GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(page2.GetStyle() & WS_VISIBLE);
    // An extra button's click is handed to the host's parent and the button
    // returns to the host.
    extra2.SendMessage(BM_CLICK);
    EXPECT_EQ(host.m_hWnd, ::GetParent(extra2.m_hWnd));
    // A command that belongs to none of the buttons must be reported as not handled.
    EXPECT_FALSE(host.OnCommand(MAKEWPARAM(999, 0), 0));
    parent.DestroyWindow();
}

TEST(CommonDialogs, HexTextsAndHiddenSsids)
{
    // An empty text has no wrong character and counts as hexadecimal; callers needing a length
    // must check it themselves.
    EXPECT_TRUE(IsHexString(""));
    EXPECT_TRUE(IsHexString("0aF9"));
    EXPECT_FALSE(IsHexString("0x1F"));
    CString ssid;
    // Surrounding spaces are trimmed before the test for emptiness, which is why three spaces are
    // refused like an empty name.
    EXPECT_TRUE(AcceptHiddenSsid(" abc ", &ssid));
    EXPECT_STREQ("abc", ssid);
    EXPECT_FALSE(AcceptHiddenSsid("   ", &ssid));
    EXPECT_FALSE(AcceptHiddenSsid("", &ssid));
}

TEST(CommonDialogs, ReentryPanelAsksForWhatTheMethodNeeds)
{
    // With invalid set, method 1 asks for the identity alone, 0 adds the password, and 3 and 5 add
    // the domain too. Without it no field is asked for and the message is the method's timeout
    // text; the unknown method 9 gives slot 0.
    struct {
        bool invalid;
        uint32_t method;
        bool identity, password, domain;
        int message;
    } cases[] = {
        {true, 1, true, false, false, IDS_INVALID_IDPW}, {true, 0, true, true, false, IDS_INVALID_IDPW},
        {true, 3, true, true, true, IDS_INVALID_IDPW},   {true, 5, true, true, true, IDS_INVALID_IDPW},
        {false, 0, false, false, false, IDS_PEAP_TIMEOUT}, {false, 5, false, false, false, IDS_LEAP_TIMEOUT},
        {false, 9, false, false, false, 0},
    };
    for (const auto& k : cases) {
        IdpwFields f = IdpwFieldsFor(k.invalid, k.method);
        EXPECT_EQ(k.identity, f.identity) << k.method;
        EXPECT_EQ(k.password, f.password) << k.method;
        EXPECT_EQ(k.domain, f.domain) << k.method;
        EXPECT_EQ(k.message, IdpwMessageSlot(k.invalid, k.method)) << k.method;
    }
    char field[8];
    // Eight bytes leave room for seven characters and the terminator, so the text is cut after
    // "6".
    CopyProfileText(field, sizeof field, "0123456789");
    EXPECT_STREQ("0123456", field);
}

TEST(CommonDialogs, MessageBoxDestroyedFromOutsideReturnsTwo)
{
    // Destroys itself while DoModal is running, without EndDialog being called here. The message
    // is posted, not sent, so it is handled only after OnInitDialog has returned.
    struct CDoomedBox : CMessageBoxDlg {
        explicit CDoomedBox(CWnd& asker) : CMessageBoxDlg(asker) {}
        BOOL OnInitDialog() override
        {
            CMessageBoxDlg::OnInitDialog();
            ::PostMessageA(m_hWnd, WM_APP + 5, 0, 0);
            return TRUE;
        }
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_APP + 5) {
                DestroyWindow();
                // The window is gone by now, so the message is not passed on to the base class.
                return 0;
            }
            return CMessageBoxDlg::WindowProc(message, wParam, lParam);
        }
    };
    CWnd asker;
    ASSERT_TRUE(asker.CreateEx(0, nullptr, "asker", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    CDoomedBox box(asker);
    box.m_strText = "text";
    // DoModal must still come back, with 2 as its result, instead of waiting for an answer that
    // cannot arrive.
    EXPECT_EQ(2, box.DoModal());
    asker.DestroyWindow();
}

TEST(CommonDialogs, ABoxIsCentredOverItsAskerAndKeptOnTheScreen)
{
    const RECT work = {0, 0, 1024, 738};
    const SIZE box = {300, 120};
    // The box's middle goes on the asker's middle and is then limited to the work area. In the
    // first case x is (100 + 700) / 2 - 150 = 250 and y is (100 + 500) / 2 - 60 = 240. At the
    // bottom right 950, 715 is pulled back to 1024 - 300 = 724 and 738 - 120 = 618.
    struct {
        RECT asker;
        LONG x, y;
    } cases[] = {
        {{100, 100, 700, 500}, 250, 240},         // centred
        {{0, 0, 1024, 738}, 362, 309},            // over the whole screen
        {{-400, -300, 100, 100}, 0, 0},           // off the top-left: kept inside
        {{900, 650, 1300, 900}, 724, 618},        // off the bottom-right: kept inside
        {{500, 300, 510, 310}, 355, 245},         // a tiny asker: the box's middle on its middle
    };
    for (const auto& c : cases) {
        const POINT at = CentredBoxPosition(c.asker, box, work);
        EXPECT_EQ(c.x, at.x) << c.asker.left << "," << c.asker.top;
        EXPECT_EQ(c.y, at.y) << c.asker.left << "," << c.asker.top;
    }
    // A box larger than the area keeps its top-left corner inside it.
    const POINT big = CentredBoxPosition(RECT{100, 100, 200, 200}, SIZE{2000, 1000}, RECT{10, 20, 1024, 738});
    // Fitting the right edge would put x at 1024 - 2000 = -976, so the left and top limits have to
    // win over the right and bottom ones.
    EXPECT_EQ(10, big.x);
    EXPECT_EQ(20, big.y);
}

} // namespace
