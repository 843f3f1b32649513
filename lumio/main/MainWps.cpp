// The main dialog's part in WPS: the credential panel filled from the WPS
// page and written back, and the received credentials turned into stored
// profiles through the profile editor.
#include "lumio/main/Lumio2008Dlg.h"

#include <stdlib.h>
#include <string.h>

#include "lumio/language/LanguageTable.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "lumio/pages/PageProfileDlg.h"
#include "lumio/pages/PageWPSDlg.h"
#include "lumio/panels/ProfileEditorDlg.h"
#include "platform/secure/SecureText.h"
#include "lumio/pages/SecurityChoices.h"
#include "lumio/panels/WPSProfileDlg.h"
#include "lumio/binding/WlanApiDll.h"
#include "lumio/wps/WpsCredentials.h"

namespace {

// The count includes the terminating zero, so the longest name that fits has 127 characters.
const int kNameBuffer = 128;

} // namespace

void CLumio2008Dlg::OpenWpsProfilePanel()
{
    CPageWPSProfile* panel = PanelOf<CPageWPSProfile>();
    const CPageWPSDlg* page = PageOf<CPageWPSDlg>();
    if (!panel || !page)
        return;
    // This copy holds the keys in the list and in both key texts. All three are wiped only after
    // the panel has been filled from them, since wiping sooner would leave it nothing to show.
    WpsCredentialShown shown = page->ShownCredential();
    panel->ShowCredential(shown);
    SecureZeroMemory(&shown.list, sizeof shown.list);
    SecureWipe(shown.keyHex);
    SecureWipe(shown.keyText);
}

void CLumio2008Dlg::AcceptWpsProfilePanel()
{
    const CPageWPSProfile* panel = PanelOf<CPageWPSProfile>();
    CPageWPSDlg* page = PageOf<CPageWPSDlg>();
    if (!panel || !page)
        return;
    // With no row selected, or one past the credential array, no edit is taken over, but the page
    // still writes its profiles and refreshes its list.
    const int i = panel->SelectedRow();
    if (i >= 0 && static_cast<uint32_t>(i) < VD_WPS_MAX_CREDENTIALS)
        page->TakeEditedCredential(i, panel->Credentials().Credentials[i]);
    page->AlwaysTrue();
    page->WriteProfiles();
    page->RefreshCredentialList();
}

// A negative argument stores each received credential; otherwise only the one at that index is
// stored, and an index at or past the count stores nothing and shows no message.
void CLumio2008Dlg::SaveWpsCredentialAsProfile(int only)
{
    if (!PanelOf<CProfileEditorDlg>())
        return;
    CWlanApiDll& api = g_WlanApi;
    VdWpsConfig config = {};
    VdWpsProfileList list = {};
    api.NIVR_ReadWPSProfile(&config, &list);
    const uint32_t count = WpsCredentialCount(list);
    CProfileEditorDlg& editor = *PanelOf<CProfileEditorDlg>();
    CPageProfileDlg* profiles = PageOf<CPageProfileDlg>();
    bool saved = false;
    bool refused = false;
    for (uint32_t n = 0; n < count; ++n) {
        if (only >= 0 && n != static_cast<uint32_t>(only))
            continue;
        const VdWpsCredential& c = list.Credentials[n];
        // Each credential its own name and ID: the list is read again, so
        // the one saved before counts.
        if (profiles)
            profiles->RefreshProfileList(0);
        // Without the profile page the name stays empty, so the test below refuses the credential
        // and nothing is stored.
        const CString id = profiles ? profiles->GetNextProfileID() : CString("1");
        const CString name = profiles ? profiles->MakeDefaultProfileName() : CString();
        // A stored profile is never replaced by a received credential.
        char buffer[kNameBuffer] = {};
        lstrcpynA(buffer, name, sizeof buffer);
        // The length test comes before the name check, so the check sees a whole name and not one
        // cut to fit the buffer.
        if (name.IsEmpty() || name.GetLength() >= kNameBuffer || api.NIVR_CheckDuplicatedProfileName(buffer) == -16 ||
            api.NIVR_IsDuplicateProfileID(atoi(NewProfileId(id))) == 0) {
            refused = true;
            continue;
        }
        // The editor's tabs are used again for each credential, so they are reset first; otherwise
        // settings of the one before would carry over into this profile.
        editor.m_tabSystem.FillForNewProfile(name, id);
        editor.m_tabAuth.ResetToDefaults();
        editor.m_tab8021X.ResetToDefaults();
        editor.m_tabWapi.Clear();
        editor.m_tabSystem.m_strSsid = WpsSsidText(c);
        editor.m_tabSystem.UpdateControls();

        CPageAuthEncryDlg& auth = editor.m_tabAuth;
        auth.m_nAuthMode = WpsAuthChoice(c.AuthType, auth.m_nAuthMode);
        auth.m_nEncryption = WpsEncryptionChoice(c.EncryType, auth.m_nEncryption);
        // A PSK takes precedence over a WEP key. With neither, the key fields stay as
        // ResetToDefaults left them.
        if (WpsCredentialHasPsk(c)) {
            auth.m_strPsk = WpsKeyText(c);
        } else if (WpsCredentialHasWepKey(c)) {
            const int k = static_cast<int>(WpsKeyIndex(c));
            auth.m_nDefaultKey = k;
            // WEP keys have 10 or 26 hexadecimal digits, or 5 or 13 characters: a KeyLength of 26
            // gives format 0, and 13 gives format 1.
            auth.m_nKeyFormat[k] = c.KeyLength == 10 || c.KeyLength == 26 ? 0 : 1;
            auth.m_strKey[k] = WpsKeyText(c);
        }
        editor.m_bNewProfile = 1;
        // A write that fails is reported by the editor itself.
        saved = editor.SaveProfile() || saved;
        auth.WipeKeys();
    }
    // The loop refers to credentials inside this list, so it can be wiped only after the loop is
    // done.
    SecureZeroMemory(&list, sizeof list);
    if (saved && profiles)
        profiles->RefreshProfileList(1);
    // One message covers however many credentials were refused, and the others have still been
    // tried.
    if (refused)
        ShowMessageBox(profiles ? static_cast<CWnd*>(profiles) : this, g_LangTable[IDS_PROF_WRITEFAIL]);
}
