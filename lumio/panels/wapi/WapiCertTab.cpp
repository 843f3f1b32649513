/*
 * Installs a chosen certificate file and shows what the module lists afterwards. OnBrowse gets a
 * path for ChooseFile, which checks the name, removes the listed certificates and calls the
 * sub-tab's LoadCertificate and SetupCertificate, before InstallAndShow reads the fields back. The
 * four member strings hold what is shown; a change to them reaches the controls only through
 * UpdateControls.
 */
#include "lumio/panels/wapi/WapiCertTab.h"

#include <string.h>

#include <memory>
#include <string>

#include "lumio/dialogs/MessageBoxDlg.h"
#include "platform/secure/SecureText.h"
#include "lumio/wapi/WapiCertRules.h"
#include "lumio/binding/WlanApiDll.h"
#include "platform/mfc/afxmodal.h"

BEGIN_MESSAGE_MAP(CWapiCertTab, CLumioPage)
    ON_BN_CLICKED(IDC_WAPI_BROWSE, OnBrowse)
END_MESSAGE_MAP()

namespace {

// One listing of the module's certificates: 32 slots on the heap, the
// count the module gave clamped to them.
struct WapiListing {
    std::unique_ptr<WapiCertSlot[]> slots{new WapiCertSlot[kWapiListMax]()};
    WapiCertSlot* pointers[kWapiListMax] = {};
    int count = 0;

    // False when the module refused.
    bool Read()
    {
        for (int i = 0; i < kWapiListMax; ++i)
            pointers[i] = &slots[static_cast<size_t>(i)];
        int listed = 0;
        if (g_WlanApi.NIVR_EnumSystemCertificate(&listed, pointers) != 0)
            return false;
        // Callers index the slots up to this count, so an unclamped 40 would run past the 32
        // slots.
        count = ClampWapiCount(listed);
        return true;
    }
};

void Say(HWND owner, int slot)
{
    ShowMessageBox(owner, g_LangTable[slot]);
}

}  // namespace

BOOL CWapiCertTab::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    SetControlText(IDC_WAPI_PATH_LABEL, m_nPathLabel);
    SetControlText(IDC_WAPI_BROWSE, IDS_BTN_BROWSER);
    SetControlText(IDC_WAPI_ISSUED_TO_LABEL, IDS_ISSUETO);
    SetControlText(IDC_WAPI_ISSUED_BY_LABEL, IDS_ISSUEBY);
    SetControlText(IDC_WAPI_EXPIRY_LABEL, IDS_EXPIREON);
    UpdateControls();
    return TRUE;
}

void CWapiCertTab::UpdateControls()
{
    // The values may be set before the window exists; OnInitDialog calls this again and shows them
    // then.
    if (!m_hWnd)
        return;
    ::SetDlgItemTextA(m_hWnd, IDC_WAPI_PATH, m_strCertPath);
    ::SetDlgItemTextA(m_hWnd, IDC_WAPI_ISSUED_TO, m_strIssuedTo);
    ::SetDlgItemTextA(m_hWnd, IDC_WAPI_ISSUED_BY, m_strIssuedBy);
    ::SetDlgItemTextA(m_hWnd, IDC_WAPI_EXPIRY, m_strExpiry);
}

void CWapiCertTab::Clear()
{
    m_strIssuedTo.Empty();
    m_strIssuedBy.Empty();
    m_strExpiry.Empty();
    m_strCertPath.Empty();
    UpdateControls();
}

void CWapiCertTab::ShowPath(const CString& path)
{
    m_strCertPath = path;
    UpdateControls();
}

CString CWapiCertTab::PathBoxText() const
{
    // Without a window the stored path answers, so a path given to ShowPath can be read back
    // before the sub-tab is created.
    if (!m_hWnd)
        return m_strCertPath;
    CString text;
    GetDlgItemText(IDC_WAPI_PATH, text);
    return text;
}

void CWapiCertTab::OnBrowse()
{
    char file[MAX_PATH + 1] = {};
    // Pairs of label and pattern, ended by an empty string: the literal's own terminator follows
    // the last written null and closes the list.
    static const char kFilter[] = "CER (*.cer)\0*.cer\0";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = MainDialog();
    ofn.lpstrFilter = kFilter;
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = "cer";
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    BOOL chosen;
    {
        CModalScope scope(m_hWnd);
        chosen = ::GetOpenFileNameA(&ofn);
    }
    if (chosen)
        ChooseFile(file);
}

bool CWapiCertTab::ChooseFile(const CString& path)
{
    // Checked before anything changes, so a wrong extension leaves the shown path and the
    // installed certificates as they were.
    if (!IsWapiCertFileName(path)) {
        Say(m_hWnd, IDS_ERROR_CER_EXT_NAME);
        return false;
    }
    ShowPath(path);
    RemoveInstalled();
    WapiCertFile* certificate = new WapiCertFile();
    const CString chosen = m_strCertPath;
    int refused = 0;
    if (LoadCertificate(chosen, certificate) != 0)
        refused = IDS_ERROR_LOAD_CER;
    else if (SetupCertificate(chosen, certificate) != 0)
        refused = IDS_ERROR_SETUP_CER;
    // Wiped before release on success and refusal alike, which is why a refusal is only recorded
    // above and reported afterwards.
    SecureZeroMemory(certificate, sizeof *certificate);
    delete certificate;
    if (refused) {
        Say(m_hWnd, refused);
        return false;
    }
    InstallAndShow();
    return true;
}

void CWapiCertTab::RemoveInstalled()
{
    WapiListing listing;
    if (!listing.Read())
        return;
    // Exactly the listed ones, the last first, so no index moves under the loop.
    for (int index : WapiRemovalOrder(listing.count))
        g_WlanApi.NIVR_DeleteCertificate(index);
}

void CWapiCertTab::InstallAndShow()
{
    WapiListing listing;
    if (!listing.Read())
        return;
    // Each entry that can be read overwrites the texts, so the last one listed is what shows; an
    // entry the module refuses is skipped.
    for (int i = 0; i < listing.count; ++i) {
        const WapiCertSlot& slot = listing.slots[static_cast<size_t>(i)];
        char unused[kWapiSideBufferSize] = {};
        uint8_t value[8] = {};
        WapiCertField subject = {}, issuer = {}, validFrom = {}, validTo = {};
        if (g_WlanApi.NIVR_GetCertificateManagerParam(slot.Reference, unused, &subject, &issuer, value, &validFrom,
                                                      &validTo) != 0)
            continue;
        m_strIssuedTo = WapiFieldText(subject).c_str();
        m_strIssuedBy = WapiFieldText(issuer).c_str();
        m_strExpiry = WapiValidityText(slot.Kind, validFrom, validTo).c_str();
    }
    UpdateControls();
}
