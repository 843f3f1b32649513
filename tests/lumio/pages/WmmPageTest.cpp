// The WMM page: switches are sent at once and re-associate a TKIP or AES
// link only; a direct link set up with a peer address shows in the list and
// is torn down from it.
#include <string.h>

#include "tests/lumio/pages/FeaturePageFixture.h"
#include "lumio/resources/FeaturePageIds.h"
#include "lumio/pages/PageWMMDlg.h"
#include "lumio/util/ListColumns.h"

namespace {

// Drives the WMM page through window messages and reads the results from the scripted driver's
// records and the page's own controls. SetUp stores the capabilities and a profile name in the
// script, and each test then opens the page with ShowPage, so script values a test changes go in
// before that call. Two tests follow the switches and a direct link through to what the driver
// received; the other two measure text against the controls at the font they draw with. Each pass
// of a loop ends on the site survey page, so the next ShowPage is a real change of page.
class WmmPage : public FeaturePage {
protected:
    // The base SetUp comes first because the page is taken from dlg. A failed assertion here keeps
    // the test body from running, so tests use page without checking it.
    void SetUp() override
    {
        FeaturePage::SetUp();
        page = dlg->PageOf<CPageWMMDlg>();
        ASSERT_NE(nullptr, page);
        g_script.featureWmm.WMMCapable = 1;
        g_script.featureWmm.DLSCapable = 1;
        wcscpy(g_script.status.ProfileName, L"Vandek-TKIP");
    }
    // BM_SETCHECK changes the box but sends its parent no BN_CLICKED, so the notification is sent
    // by hand after the new state is in place for the handler to read.
    void Check(int id, bool on)
    {
        ::SendMessageA(::GetDlgItem(page->m_hWnd, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
        ::SendMessageA(page->m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(page->m_hWnd, id)));
    }
    void Type(int id, const char* text) { ::SetDlgItemTextA(page->m_hWnd, id, text); }

    CPageWMMDlg* page = nullptr;
};

} // namespace

// Each row switches WMM off and on again. TKIP on 10 therefore expects two rejoins, one for each
// switch, and AES on 7 two disassociations, while WEP and open links expect neither.
TEST_F(WmmPage, WmmOffAndOnReassociatesTkipButNotWep)
{
    struct Row {
        int winOs;
        uint32_t encryption;
        int rejoins;       // from Vista on
        int disassociations;  // before Vista
    };
    const Row rows[] = {
        {10, 4, 2, 0},  // TKIP
        {10, 0, 0, 0},  // WEP
        {7, 6, 0, 2},   // AES on XP
        {7, 1, 0, 0},   // open on XP
    };
    for (const Row& r : rows) {
        g_script.winOs = r.winOs;
        g_script.status.EncryptionStatus = r.encryption;
        // The two counters start afresh for each row; featureWmmUpdates is left to grow over the
        // whole test.
        g_script.featureConnects.clear();
        g_script.disassociations = 0;
        ShowPage(PAGE_WMM);
        Check(IDC_WMM_ENABLE, false);
        EXPECT_EQ("60", Text(page, IDC_WMM_TIMEOUT));
        EXPECT_FALSE(Enabled(page, IDC_WMM_DLS));
        Check(IDC_WMM_ENABLE, true);
        EXPECT_FALSE(Enabled(page, IDC_WMM_SETUP));  // until its own switch is on again
        EXPECT_EQ(r.rejoins, static_cast<int>(g_script.featureConnects.size())) << r.encryption;
        EXPECT_EQ(r.disassociations, g_script.disassociations) << r.encryption;
        ShowPage(PAGE_SITESURVEY);
    }
    // Four rows of two switches give eight updates. The first two belong to the TKIP row: off,
    // which clears the direct link flag too, then on.
    ASSERT_EQ(8u, g_script.featureWmmUpdates.size());
    EXPECT_EQ(0, g_script.featureWmmUpdates[0].WMMCapable);
    EXPECT_EQ(0, g_script.featureWmmUpdates[0].DLSCapable);
    EXPECT_EQ(1, g_script.featureWmmUpdates[1].WMMCapable);
}

TEST_F(WmmPage, DirectLinkIsSetUpListedAndTornDown)
{
    g_script.featureWmmPeer = "00a0c6123456";
    ShowPage(PAGE_WMM);
    // The peer's twelve digits are spread two to a box, so the second box holds the "a0" of
    // "00a0c6123456".
    EXPECT_EQ("A0", Text(page, IDC_WMM_MAC0 + 1));  // the boxes show upper case
    EXPECT_TRUE(Enabled(page, IDC_WMM_SETUP));
    Type(IDC_WMM_TIMEOUT, "90");
    Click(page, IDC_WMM_SETUP);
    ASSERT_EQ(1u, g_script.featureDlsSet.size());
    EXPECT_EQ(90, g_script.featureDlsSet[0].Timeout);
    EXPECT_EQ(1, g_script.featureDlsSet[0].Valid);
    // The third pair of digits, "c6", arrives as the byte at index 2.
    EXPECT_EQ(0xC6, g_script.featureDlsSet[0].PeerMac[2]);
    EXPECT_EQ("00A0C6123456", g_script.featureWmmPeer);

    page->RefreshLinks();
    ASSERT_EQ(1u, page->m_DlsRows.size());
    EXPECT_EQ("00-A0-C6-12-34-56", page->m_DlsRows[0].mac);
    CListCtrl* list = static_cast<CListCtrl*>(CWnd::FromHandle(::GetDlgItem(page->m_hWnd, IDC_WMM_DLS_LIST)));
    EXPECT_EQ(1, list->GetItemCount());

    // Choose the row, tear it down: the driver's entry goes.
    list->SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    // SetItemState selects the row without raising NM_CLICK, so the click is sent as its own
    // notification.
    NMHDR click = {list->m_hWnd, static_cast<UINT_PTR>(IDC_WMM_DLS_LIST), static_cast<UINT>(NM_CLICK)};
    ::SendMessageA(page->m_hWnd, WM_NOTIFY, IDC_WMM_DLS_LIST, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(0, page->m_nDlsSelection);
    Click(page, IDC_WMM_TEARDOWN);
    // The records add up: entry 0 is the set-up, entry 1 the teardown, marked by Valid being 0.
    ASSERT_EQ(2u, g_script.featureDlsSet.size());
    EXPECT_EQ(0, g_script.featureDlsSet[1].Valid);
    page->RefreshLinks();
    EXPECT_TRUE(page->m_DlsRows.empty());
    ShowPage(PAGE_SITESURVEY);
}

TEST_F(WmmPage, EachMacBoxShowsItsTwoDigitsWholeAtThePagesFont)
{
    for (int winOs : {7, 12}) {
        g_script.winOs = winOs;
        ShowPage(PAGE_WMM);
        for (int i = 0; i < 6; ++i) {
            HWND box = ::GetDlgItem(page->m_hWnd, IDC_WMM_MAC0 + i);
            ASSERT_NE(nullptr, box);
            RECT client = {};
            ::GetClientRect(box, &client);
            const DWORD margins = static_cast<DWORD>(::SendMessageA(box, EM_GETMARGINS, 0, 0));
            // EM_GETMARGINS packs the left margin in the low word and the right one in the high
            // word; both come off the client width.
            const int room = client.right - client.left - LOWORD(margins) - HIWORD(margins);
            HDC dc = ::GetDC(box);
            // A fresh device context carries the system font, so the box's own font must be
            // selected before measuring.
            HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(box, WM_GETFONT, 0, 0)));
            // The widest pair of hexadecimal digits the box can hold.
            int widest = 0;
            for (const char* digit = "0123456789ABCDEF"; *digit; ++digit) {
                // Doubling each digit is enough: a mixed pair is no wider than the wider of its
                // digits taken twice. The pair has no terminator, hence the explicit length of 2.
                const char pair[2] = {*digit, *digit};
                SIZE size = {};
                ::GetTextExtentPoint32A(dc, pair, 2, &size);
                widest = size.cx > widest ? size.cx : widest;
            }
            ::SelectObject(dc, old);
            ::ReleaseDC(box, dc);
            EXPECT_LE(widest, room) << "box " << i << " on " << winOs;
        }
        ShowPage(PAGE_SITESURVEY);
    }
}

TEST_F(WmmPage, DirectLinkListShowsTheWidestAddressWholeWithinTheList)
{
    for (int winOs : {7, 12}) {
        g_script.winOs = winOs;
        ShowPage(PAGE_WMM);
        HWND list = ::GetDlgItem(page->m_hWnd, IDC_WMM_DLS_LIST);
        ASSERT_NE(nullptr, list);
        HDC dc = ::GetDC(list);
        HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(list, WM_GETFONT, 0, 0)));
        SIZE widest = {};
        ::GetTextExtentPoint32A(dc, "FF-FF-FF-FF-FF-FF", 17, &widest);
        ::SelectObject(dc, old);
        ::ReleaseDC(list, dc);
        const int mac = static_cast<int>(::SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
        const int timeout = static_cast<int>(::SendMessageA(list, LVM_GETCOLUMNWIDTH, 1, 0));
        // The cell's margins beside the text.
        EXPECT_LE(widest.cx + kTextCellPadding, mac) << "on " << winOs;
        // The room came from the timeout column: the two still fit the list.
        RECT client = {};
        ::GetClientRect(list, &client);
        EXPECT_LE(mac + timeout, client.right - client.left) << "on " << winOs;
        EXPECT_GT(timeout, mac) << "on " << winOs;
        ShowPage(PAGE_SITESURVEY);
    }
}
