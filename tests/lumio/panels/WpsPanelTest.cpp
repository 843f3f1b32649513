// The WPS credential panel in-process: opened from the WPS page's Profile
// Detail, it shows the selected credential on its selectors, leaves it byte
// for byte on OK without an edit, checks an edited key by the security
// chosen, and writes the edit back into the page's list and the store.
// Import Profile saves the selected credential as a station profile.
#include "lumio/main/MainPanels.h"
#include "lumio/panels/WPSProfileDlg.h"
#include "tests/lumio/pages/WpsPageFixture.h"
#include "lumio/resources/resource.h"
#include "tests/support/KitControls.h"

using namespace wpstest;

namespace {

// Drives the credential panel through real window messages: the fixture loads a scripted
// credential list, opens the page, selects a row and clicks its detail button, and the tests then
// read and set the panel's controls by ID and press its OK. Results are read in the page's
// m_CredentialList and in the scripted store g_script.wps, both of which an accepted OK has to
// leave up to date. Detail sets the panel pointer, so OpenWith or Detail must run before the
// helpers that use it. g_boxAnswer has to be set before the click that raises a message box, and
// g_boxes keeps the texts shown.
class WpsPanel : public WpsPage {
protected:
    // Fills the store before Open, because the rows that Detail selects come from it. The list has
    // to fit the Credentials array, and row counts from 0.
    void OpenWith(const std::vector<VdWpsCredential>& list, int row)
    {
        g_script.wps.Count = static_cast<uint32_t>(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            g_script.wps.Credentials[i] = list[i];
        Open();
        Detail(row);
    }
    // Can be called again once the panel has closed, to load another row. A failed ASSERT_TRUE
    // returns only from this helper, so the calling test goes on.
    void Detail(int row)
    {
        const UINT state = LVIS_SELECTED | LVIS_FOCUSED;
        page->m_listCredential.SetItemState(row, state, state);
        Click(IDC_WPS_DETAIL);
        panel = dlg->PanelOf<CPageWPSProfile>();
        ASSERT_TRUE(panel && panel->m_hWnd && (panel->GetStyle() & WS_VISIBLE));
    }
    std::string PanelText(int id)
    {
        // The zeroed buffer makes a control without text read as an empty string; text beyond 255
        // characters would be cut.
        char text[256] = {};
        ::GetDlgItemTextA(panel->m_hWnd, id, text, sizeof text);
        return text;
    }
    // Gives CB_ERR, which is -1, when the selector has no item chosen.
    int Item(int id) { return static_cast<int>(::SendDlgItemMessageA(panel->m_hWnd, id, CB_GETCURSEL, 0, 0)); }
    std::string ItemText(int id, int item)
    {
        // CB_GETLBTEXT takes no buffer size, so an item's text must fit 63 characters and the
        // terminator.
        char text[64] = {};
        ::SendDlgItemMessageA(panel->m_hWnd, id, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
        return text;
    }
    // CB_SETCURSEL does not make a combo box notify its parent, so CBN_SELCHANGE is sent by hand.
    // Without it the panel would not react to the choice.
    void Choose(int id, int item)
    {
        HWND combo = ::GetDlgItem(panel->m_hWnd, id);
        ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
        ::SendMessageA(panel->m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    }
    // Reads the control's own style bit. IsWindowVisible would also depend on whether the parent
    // windows are shown.
    bool PanelVisible(int id) { return (::GetWindowLongA(::GetDlgItem(panel->m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0; }
    bool ReadOnly(int id) { return (::GetWindowLongA(::GetDlgItem(panel->m_hWnd, id), GWL_STYLE) & ES_READONLY) != 0; }
    // SendMessage returns after the click has been handled, so a test can check the outcome on its
    // next line.
    void Ok() { ::SendMessageA(::GetDlgItem(panel->m_hWnd, IDC_PANEL_OK), BM_CLICK, 0, 0); }
    bool PanelShown() { return (panel->GetStyle() & WS_VISIBLE) != 0; }

    CPageWPSProfile* panel = nullptr;
};

// Puts recognisable bytes in two fields that the text and selector checks do not look at. An OK
// that rebuilt the record from the controls alone would lose them and fail the byte comparison.
VdWpsCredential WithBytes(VdWpsCredential c)
{
    memset(c.MacAddress, 0xA5, 6);
    c.KeyIndex = 0x80000001u;
    return c;
}

} // namespace

TEST_F(WpsPanel, OkWithoutAnEditLeavesEveryCredentialByteForByte)
{
    VdWpsCredential odd = Credential("Odd-Key", 32, 8, "");
    // The bytes 0x01 and 0xFF cannot be shown as text, so the nine bytes are expected as 18
    // hexadecimal digits, 610162FF6364656667.
    const uint8_t bytes[] = {'a', 0x01, 'b', 0xFF, 'c', 'd', 'e', 'f', 'g'};
    memcpy(odd.Key, bytes, sizeof bytes);
    odd.KeyLength = sizeof bytes;
    // The WEP rows cover both ways a key may be stored: the 13 characters abcdefghijklm are shown
    // as 26 digits, while 0a1b2c3d4e already consists of digits and appears unchanged.
    const struct {
        VdWpsCredential c;
        const char* auth;     // the selector's item, or "" when shown as text
        const char* key;
    } rows[] = {
        {WithBytes(Credential("Home-WPA2", 32, 8, "a passphrase")), "WPA2-PSK", "a passphrase"},
        {WithBytes(Credential("Mixed", 34, 12, "mixed passphrase")), "WPA-PSK", "mixed passphrase"},
        {WithBytes(Credential("Old-WEP", 1, 2, "abcdefghijklm")), "Open", "61fef151325b4b7f12b3fa51f3"},
        {WithBytes(Credential("Old-WEP64", 1, 2, "0a1b2c3d4e")), "Open", "0a1b2c3d4e"},
        {WithBytes(Credential("Cafe", 1, 1, "")), "Open", ""},
        {WithBytes(Credential("Corp", 16, 8, "")), "", ""},
        {odd, "WPA2-PSK", "610162FF6364656667"},
    };
    // Starts on row 1, the entry that the loop replaces, and closes the panel so that each pass
    // opens it afresh.
    OpenWith({Credential("First", 32, 8, "first passphrase"), Credential("Second", 1, 1, "")}, 1);
    Ok();
    for (const auto& r : rows) {
        // Only the page's list is changed here, not the store. The store comparison below
        // therefore also shows that OK writes the list back when nothing was edited.
        page->m_CredentialList.Credentials[1] = r.c;
        page->RefreshCredentialList();
        Detail(1);
        // The SSID is bounded by its length field, not by a terminator.
        const std::string ssid(reinterpret_cast<const char*>(r.c.SSID.Ssid), r.c.SSID.SsidLength);
        EXPECT_EQ(ssid, PanelText(IDC_WPSP_SSID));
        EXPECT_EQ(r.key, PanelText(IDC_WPSP_KEY)) << ssid;
        // An authentication that the selector has no item for is shown as plain text in its place,
        // as in the Corp row.
        if (*r.auth) {
            EXPECT_TRUE(PanelVisible(IDC_WPSP_AUTH)) << ssid;
            EXPECT_EQ(r.auth, ItemText(IDC_WPSP_AUTH, Item(IDC_WPSP_AUTH))) << ssid;
        } else {
            EXPECT_FALSE(PanelVisible(IDC_WPSP_AUTH)) << ssid;
            EXPECT_EQ("WPA2", PanelText(IDC_WPSP_AUTH_TEXT));
        }
        Ok();
        EXPECT_FALSE(PanelShown()) << ssid;
        // Compares the whole record, including bytes that no control displays.
        EXPECT_EQ(0, memcmp(&r.c, &page->m_CredentialList.Credentials[1], sizeof r.c)) << ssid;
        EXPECT_EQ(0, memcmp(&r.c, &g_script.wps.Credentials[1], sizeof r.c)) << ssid;
    }
}

// A refused OK must keep the panel open and the store unchanged, and a corrected key must then be
// accepted in the same panel.
TEST_F(WpsPanel, AnEditedKeyIsCheckedByTheSecurityAndWrittenBack)
{
    OpenWith({Credential("Home-WPA2", 32, 8, "a passphrase")}, 0);
    EXPECT_EQ("AES", ItemText(IDC_WPSP_ENCRY, Item(IDC_WPSP_ENCRY)));
    ::SetDlgItemTextA(panel->m_hWnd, IDC_WPSP_KEY, "short12");
    // Seven characters are one below the minimum of eight for a WPA passphrase.
    Ok();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(IDS_WPS_WPA_ERROR, panel->m_nKeyError);
    // Still the length of "a passphrase", so the refused key did not reach the store.
    EXPECT_EQ(12u, g_script.wps.Credentials[0].KeyLength);
    ::SetDlgItemTextA(panel->m_hWnd, IDC_WPSP_KEY, "longer12");
    ::SetDlgItemTextA(panel->m_hWnd, IDC_WPSP_SSID, "Renamed");
    Ok();
    EXPECT_FALSE(PanelShown());
    const VdWpsCredential& c = g_script.wps.Credentials[0];
    // Eight characters are just enough, and the new length replaces the old 12.
    EXPECT_EQ(8u, c.KeyLength);
    EXPECT_EQ(0, memcmp(c.Key, "longer12", 8));
    EXPECT_EQ(7u, c.SSID.SsidLength);
    // Changing the name and key leaves the security as loaded.
    EXPECT_EQ(32u, c.AuthType);
    // Column 1 of the page's list shows the SSID, so the row was refreshed too.
    EXPECT_EQ("Renamed", std::string(page->m_listCredential.GetItemText(0, 1)));
}

TEST_F(WpsPanel, SwitchingTheSecurityRefillsTheItemsAndAsksBeforeAnOpenNetwork)
{
    OpenWith({Credential("Old-WEP", 1, 2, "0a1b2c3d4e")}, 0);
    // The key length can be chosen for WEP only; it is disabled below once WPA2-PSK is selected.
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(panel->m_hWnd, IDC_WPSP_KEYLEN)));
    // The four selectors are the kit's owner-drawn combo boxes.
    for (int id : {IDC_WPSP_AUTH, IDC_WPSP_ENCRY, IDC_WPSP_KEYLEN, IDC_WPSP_KEYINDEX}) {
        EXPECT_TRUE(testsupport::IsKit<CComboBoxSuper>(panel, id)) << id;
        EXPECT_TRUE(::GetWindowLongA(::GetDlgItem(panel->m_hWnd, id), GWL_STYLE) & CBS_OWNERDRAWFIXED) << id;
    }
    EXPECT_EQ("26", ItemText(IDC_WPSP_KEYLEN, 3));
    // Item 2 is the choice that is stored as 32, which the first test reads as WPA2-PSK.
    Choose(IDC_WPSP_AUTH, 2);
    EXPECT_EQ("TKIP", ItemText(IDC_WPSP_ENCRY, 0));
    EXPECT_EQ("AES", ItemText(IDC_WPSP_ENCRY, 1));
    EXPECT_EQ("", PanelText(IDC_WPSP_KEY));  // the limit changed from 10 to 64
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(panel->m_hWnd, IDC_WPSP_KEYLEN)));
    // Picks AES by its place in the refilled list; it is stored as 8.
    Choose(IDC_WPSP_ENCRY, 1);
    ::SetDlgItemTextA(panel->m_hWnd, IDC_WPSP_KEY, "new passphrase");
    Ok();
    const VdWpsCredential& c = g_script.wps.Credentials[0];
    EXPECT_EQ(32u, c.AuthType);
    EXPECT_EQ(8u, c.EncryType);
    // "new passphrase" has 14 characters.
    EXPECT_EQ(14u, c.KeyLength);

    // Open without encryption: refused on Cancel, written on OK.
    Click(IDC_WPS_DETAIL);
    Choose(IDC_WPSP_AUTH, 0);
    EXPECT_EQ("NONE", ItemText(IDC_WPSP_ENCRY, 0));
    EXPECT_TRUE(ReadOnly(IDC_WPSP_KEY));
    // The answer has to be in place before Ok, since the box is raised and answered within that
    // click.
    g_boxAnswer = IDCANCEL;
    Ok();
    EXPECT_TRUE(PanelShown());
    // After Cancel the store still holds the WPA2-PSK credential saved above.
    EXPECT_EQ(32u, g_script.wps.Credentials[0].AuthType);
    g_boxAnswer = IDOK;
    Ok();
    EXPECT_FALSE(PanelShown());
    // One box for each OK on the open network, so the earlier save with a passphrase raised none.
    EXPECT_EQ(2u, g_boxes.size());
    EXPECT_EQ("Your configuration is not secure", g_boxes.back());
    EXPECT_EQ(1u, g_script.wps.Credentials[0].AuthType);
    EXPECT_EQ(1u, g_script.wps.Credentials[0].EncryType);
    // The passphrase is dropped along with the security.
    EXPECT_EQ(0u, g_script.wps.Credentials[0].KeyLength);
}

TEST_F(WpsPanel, ImportSavesTheSelectedCredentialAsAProfile)
{
    // Row 1 is used so that an import that took the first entry would fail the name check.
    OpenWith({Credential("First", 32, 8, "first passphrase"), Credential("Second", 32, 8, "second passphrase")}, 1);
    Click(IDC_WPS_IMPORT);
    // Asserted, not just expected, because element 0 is read next.
    ASSERT_EQ(1u, g_script.written.size());
    EXPECT_EQ("Second", std::string(reinterpret_cast<const char*>(g_script.written[0].SSID.Ssid),
                                    g_script.written[0].SSID.SsidLength));
}
