/*
 * Edits the option bits of a stored control word and runs a diagnostic test for a chosen profile.
 * The word is unpacked into m_options, which DoDataExchange moves to and from the controls; Apply
 * merges the options into a freshly read word, stores it and sends it on. The check-box handlers
 * share one pattern: read the controls, let a rule function adjust m_options, redraw with
 * UpdateControls. A test runs from StartDiagnostic to StopDiagnostic, with m_bDiagRunning as the
 * gate for its messages and for Connect; before Vista automatic reconnection is held off in
 * between.
 */
#include "lumio/pages/PageCCXConfigDlg.h"

#include <string.h>

#include <memory>

#include "lumio/resources/CcxExtApIds.h"
#include "lumio/util/CcxInfo.h"
#include "lumio/links/HiddenWindowLink.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/links/MainRouteKeys.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/binding/WlanApiDll.h"

namespace {

// The options of the CCX word as check boxes, in the order of the table.
const int kOptionIds[] = {IDC_CCX_CCKM, IDC_CCX_NETWORKEAP, IDC_CCX_CAC,     IDC_CCX_ROTATE,
                          IDC_CCX_MFP,  IDC_CCX_RADIO,      IDC_CCX_RF_ROAM, IDC_CCX_VOICE};
// The diagnostic test's controls.
const int kDiagnosticIds[] = {IDC_CCX_DIAG_LABEL, IDC_CCX_PROFILE_LABEL, IDC_CCX_PROFILE,      IDC_CCX_PROFILE_GROUP,
                              IDC_CCX_NAME_LABEL, IDC_CCX_NAME,          IDC_CCX_SSID_LABEL,   IDC_CCX_SSID,
                              IDC_CCX_CAPABLE_LABEL, IDC_CCX_CAPABLE,    IDC_CCX_CONNECT};
// What adapters of the first four families lack: RF-parameter and drastic
// roaming, call admission, Busy Sense and the diagnostic test (a box's
// label goes with it).
const int kAdvancedIds[] = {IDC_CCX_RF_ROAM,    IDC_CCX_VOICE,         IDC_CCX_CAC_LABEL,     IDC_CCX_CAC_CMD,
                            IDC_CCX_CAC_SET,    IDC_CCX_BUSY_SENSE,    IDC_CCX_DIAG_LABEL,    IDC_CCX_PROFILE_LABEL,
                            IDC_CCX_PROFILE,    IDC_CCX_PROFILE_GROUP, IDC_CCX_NAME_LABEL,    IDC_CCX_NAME,
                            IDC_CCX_SSID_LABEL, IDC_CCX_SSID,          IDC_CCX_CAPABLE_LABEL, IDC_CCX_CAPABLE,
                            IDC_CCX_CONNECT};
// The check boxes (the kit's) with their labels' texts.
const struct {
    // The label's id is this one plus IDC_CCX_LABEL_OFFSET. An entry's place only decides which
    // element of m_boxes takes over the control.
    int id;
    int text;  // language slot; 0: the template's own text
} kBoxes[] = {{IDC_CCX_ON, IDS_CCX20},          {IDC_CCX_CCKM, IDS_LEAP_CCKM},
              {IDC_CCX_RADIO, IDS_RADIO_MEASURE}, {IDC_CCX_NONSERVING, IDS_NON_SERVING_CHANNEL_MEASURE},
              {IDC_CCX_CAC, IDS_ENABLE_CAC},      {IDC_CCX_NETWORKEAP, IDS_NETWORKEAP},
              {IDC_CCX_ROTATE, IDS_ROTATE_PROFILE}, {IDC_CCX_MFP, IDS_ENABLE_MFP},
              {IDC_CCX_RF_ROAM, IDS_RF_ROAM_ENABLE}, {IDC_CCX_VOICE, IDS_VOICE_RATE},
              {IDC_CCX_BUSY_SENSE, 0}};

// The length is deduced from the array's type, so passing a plain pointer fails to compile instead
// of giving a wrong count.
template <size_t N>
size_t Count(const int (&)[N])
{
    return N;
}

// Chooses between the two interfaces of the diagnostic test. Start and stop must come to the same
// answer, or the wrong one would be told to stop.
bool VistaOrLater()
{
    return g_WlanApi.NIVR_GetWinOS() >= VD_OS_VISTA;
}

// The SSID as the diagnostic channel takes it: UTF-16 of the ANSI code
// page, at most 32 bytes of it.
std::wstring WideSsid(const CString& ssid)
{
    // One element more than the conversion may fill: given an explicit length, MultiByteToWideChar
    // adds no terminator, so the zeroed last element ends the string.
    wchar_t wide[33] = {};
    // Counts bytes, not characters: a 40-byte SSID is cut to 32 bytes, and in a double-byte code
    // page those may give only 16 characters.
    const int n = ssid.GetLength() > 32 ? 32 : ssid.GetLength();
    if (n > 0)
        ::MultiByteToWideChar(CP_ACP, 0, ssid.GetString(), n, wide, 32);
    return wide;
}

} // namespace

// The four NIVRM_ messages share one handler, which receives only wParam and lParam and so has to
// ask GetCurrentMessage which of them came.
BEGIN_MESSAGE_MAP(CPageCCXConfigDlg, CLumioPage)
    ON_WM_SHOWWINDOW()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_CCX_ON, OnCcxCheck)
    ON_BN_CLICKED(IDC_CCX_RADIO, OnRadioMeasureCheck)
    ON_BN_CLICKED(IDC_CCX_NONSERVING, OnNonServingCheck)
    ON_EN_CHANGE(IDC_CCX_LIMIT, OnMeasureTimeChange)
    ON_BN_CLICKED(IDC_CCX_APPLY, OnApply)
    ON_BN_CLICKED(IDC_CCX_CAC_SET, OnCacSet)
    ON_BN_CLICKED(IDC_CCX_BUSY_SENSE, OnBusySense)
    ON_BN_CLICKED(IDC_CCX_CONNECT, OnDiagConnect)
    ON_CBN_SELCHANGE(IDC_CCX_PROFILE, OnProfileSelected)
    ON_MESSAGE(NIVRM_IHV_STATE, OnDiagnosticMessage)
    ON_MESSAGE(NIVRM_DIAG_EXITED, OnDiagnosticMessage)
    ON_MESSAGE(NIVRM_DIAG_EVENT, OnDiagnosticMessage)
    ON_MESSAGE(NIVRM_IHV_EVENT, OnDiagnosticMessage)
END_MESSAGE_MAP()

void CPageCCXConfigDlg::DoDataExchange(CDataExchange* dx)
{
    CLumioPage::DoDataExchange(dx);
    DDX_Check(dx, IDC_CCX_ON, m_options.ccx);
    DDX_Check(dx, IDC_CCX_CCKM, m_options.cckm);
    DDX_Check(dx, IDC_CCX_RADIO, m_options.radioMeasure);
    DDX_Check(dx, IDC_CCX_NONSERVING, m_options.nonServing);
    DDX_Check(dx, IDC_CCX_CAC, m_options.cac);
    DDX_Check(dx, IDC_CCX_NETWORKEAP, m_options.networkEap);
    DDX_Check(dx, IDC_CCX_ROTATE, m_options.rotation);
    DDX_Check(dx, IDC_CCX_MFP, m_options.mfp);
    DDX_Check(dx, IDC_CCX_RF_ROAM, m_options.rfRoaming);
    DDX_Check(dx, IDC_CCX_VOICE, m_options.drasticRoaming);
    // The limit passes through m_strLimit in both directions: the number is formatted before
    // DDX_Text fills the control, and the text is parsed after DDX_Text has read it. Moving either
    // step across the DDX_Text call would transfer the previous value.
    if (!dx->m_bSaveAndValidate)
        m_strLimit.Format("%d", m_options.limit);
    DDX_Text(dx, IDC_CCX_LIMIT, m_strLimit);
    if (dx->m_bSaveAndValidate)
        m_options.limit = CcxLimitOfText(m_strLimit.GetString());
}

BOOL CPageCCXConfigDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    // From here on the hidden window can reach CcxEvent, which posts what it is told to this page
    // as ordinary window messages.
    WatchHiddenWindow(this);
    static_assert(sizeof kBoxes / sizeof kBoxes[0] == sizeof m_boxes / sizeof m_boxes[0], "one kit box per check box");
    for (size_t i = 0; i < sizeof kBoxes / sizeof kBoxes[0]; ++i) {
        m_boxes[i].SubclassDlgItem(static_cast<UINT>(kBoxes[i].id), this);
        if (kBoxes[i].text)
            SetControlText(kBoxes[i].id + IDC_CCX_LABEL_OFFSET, kBoxes[i].text);
    }
    SetControlText(IDC_CCX_LIMIT_UNIT, IDS_CCX_MEASURE_TIME_UNIT);
    SetControlText(IDC_CCX_APPLY, IDS_APPLY);
    SetControlText(IDC_CCX_CAC_LABEL, IDS_CAC);
    SetControlText(IDC_CCX_CAC_SET, IDS_CAC_APPLY);
    SetControlText(IDC_CCX_PROFILE_LABEL, IDS_CCX_SELECT_PROFILE);
    SetControlText(IDC_CCX_PROFILE_GROUP, IDS_STATIC_PROFILE_INFORMATION);
    SetControlText(IDC_CCX_NAME_LABEL, IDS_STATIC_PROFILENAME);
    SetControlText(IDC_CCX_SSID_LABEL, IDS_SSID);
    SetControlText(IDC_CCX_CAPABLE_LABEL, IDS_PROF_DIAGNOSTIC_CAP_HEADER);
    SetControlText(IDC_CCX_CONNECT, IDS_PROF_DIAGNOSTIC_CONNECT);
    m_editLimit.SubclassDlgItem(IDC_CCX_LIMIT, this);
    m_editLimit.SetCharClass(SES_NUMBERS);
    // Four digits let up to 9999 be typed; the real upper bound, kCcxLimitMost, is checked in
    // OnApply.
    m_editLimit.SetLimitText(4);
    // OnCacSet passes on the selected item's index, not its text, so the order of kCcxCacItems
    // carries meaning.
    for (const char* item : kCcxCacItems)
        ::SendDlgItemMessageA(m_hWnd, IDC_CCX_CAC_CMD, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    ::SendDlgItemMessageA(m_hWnd, IDC_CCX_CAC_CMD, CB_SETCURSEL, 0, 0);
    // Families 0 to 3 lose the advanced controls; any other value, a negative one included, keeps
    // them. They are hidden rather than disabled because UpdateControls enables some of them
    // again, which does not make a hidden window visible.
    const int family = g_WlanApi.m_CurrentAdapter.ChipFamily;
    if (family >= 0 && family <= 3)
        for (int id : kAdvancedIds) {
            ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
            ::ShowWindow(::GetDlgItem(m_hWnd, id + IDC_CCX_LABEL_OFFSET), SW_HIDE);
        }
    LoadCcx2Control();
    // Needs the options loaded by the line before, since they are laid over the stored word. The
    // result is sent but not written back to the store.
    SendCcxInfo(CcxWordWithOptions(StoredWord(), m_options));
    FillProfileSelector();
    return TRUE;
}

void CPageCCXConfigDlg::OnShowWindow(BOOL show, UINT status)
{
    CLumioPage::OnShowWindow(show, status);
    if (!show)
        return;
    // Edits that were not applied are dropped when the page is shown again, as long as the stored
    // word can be read. The profile rows are rebuilt too, so changes made on other pages appear.
    LoadCcx2Control();
    FillProfileSelector();
    UpdateControls();
}

// Gives the base into which the option bits are merged. It is read anew for each use rather than
// kept, so changes stored meanwhile by others are not overwritten with an old copy. The word
// starts at 0 in case the read fills nothing in.
uint32_t CPageCCXConfigDlg::StoredWord()
{
    uint32_t word = 0;
    g_WlanApi.NIVR_ReadCCX2Cont(&word);
    return word;
}

void CPageCCXConfigDlg::LoadCcx2Control()
{
    uint32_t word = 0;
    if (g_WlanApi.NIVR_ReadCCX2Cont(&word) > 0) {
        m_options = CcxOptionsOf(word);
        // Follows the stored option, not the check box: it is set here and in OnApply, so a click
        // that was not applied leaves it alone.
        m_bProfileRotation = m_options.rotation;
    }
    UpdateControls();
}

// Without a window m_options keeps its values, and UpdateControls likewise does nothing.
void CPageCCXConfigDlg::ReadControls()
{
    if (m_hWnd)
        UpdateData(TRUE);
}

void CPageCCXConfigDlg::EnableIds(const int* ids, size_t count, bool enable)
{
    for (size_t i = 0; i < count; ++i)
        EnableWithLabel(ids[i], enable);
}

void CPageCCXConfigDlg::EnableWithLabel(int id, bool enable)
{
    ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
    // Ids with no partner at the offset yield null here, and then only the control itself changes.
    if (HWND label = ::GetDlgItem(m_hWnd, id + IDC_CCX_LABEL_OFFSET))
        ::EnableWindow(label, enable);
}

// Shows m_options and derives from them which controls are enabled. The conditions nest: with ccx
// and radioMeasure on but nonServing off, the non-serving box is enabled while the limit and its
// unit are not.
void CPageCCXConfigDlg::UpdateControls()
{
    if (!m_hWnd)
        return;
    // Filling the limit field raises EN_CHANGE during UpdateData; the flag keeps
    // OnMeasureTimeChange from taking that for typing.
    m_bLoading = true;
    UpdateData(FALSE);
    m_bLoading = false;
    const bool on = m_options.ccx != 0;
    EnableIds(kOptionIds, Count(kOptionIds), on);
    // This enables Connect along with the rest, so the check for a running test has to come after
    // it.
    EnableIds(kDiagnosticIds, Count(kDiagnosticIds), on);
    const bool nonServing = on && m_options.radioMeasure;
    EnableWithLabel(IDC_CCX_NONSERVING, nonServing);
    const bool limit = nonServing && m_options.nonServing;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_CCX_LIMIT), limit);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_CCX_LIMIT_UNIT), limit);
    // A running test keeps Connect off until it stops.
    if (m_bDiagRunning)
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_CCX_CONNECT), FALSE);
}

void CPageCCXConfigDlg::OnCcxCheck()
{
    // The click must reach m_options before the rule runs; otherwise the rule would judge the old
    // state and UpdateControls would put the box back.
    ReadControls();
    CcxSwitched(m_options);
    UpdateControls();
}

void CPageCCXConfigDlg::OnRadioMeasureCheck()
{
    ReadControls();
    CcxRadioMeasureSwitched(m_options);
    UpdateControls();
}

void CPageCCXConfigDlg::OnNonServingCheck()
{
    ReadControls();
    CcxNonServingSwitched(m_options);
    UpdateControls();
}

void CPageCCXConfigDlg::OnMeasureTimeChange()
{
    if (m_bLoading)
        return;
    // An emptied field is turned into "0" at once. Other edits stay in the control until the next
    // ReadControls.
    if (::GetWindowTextLengthA(::GetDlgItem(m_hWnd, IDC_CCX_LIMIT)) == 0) {
        m_options.limit = 0;
        // Setting the text raises EN_CHANGE again, and the flag stops this handler from
        // re-entering itself.
        m_bLoading = true;
        ::SetDlgItemTextA(m_hWnd, IDC_CCX_LIMIT, "0");
        m_bLoading = false;
    }
}

void CPageCCXConfigDlg::OnApply()
{
    ReadControls();
    // Leaves before anything is stored or sent, with the typed value still in the field for
    // correction.
    if (m_options.limit > kCcxLimitMost) {
        ShowMessageBox(this, g_LangTable[IDS_INVALID_MEASURE_TIME]);
        return;
    }
    // A disabled box keeps its check mark and is still read, so the dependent option is cleared
    // here when either option it rests on is off. UpdateControls shows the result at the end.
    if (!m_options.radioMeasure)
        m_options.nonServing = 0;
    if (!m_options.ccx)
        m_options.nonServing = 0;
    const uint32_t word = CcxWordWithOptions(StoredWord(), m_options);
    g_WlanApi.NIVR_WriteRegValue("CCX2Control", REG_DWORD, &word, sizeof word);
    SendCcxInfo(word);
    m_bProfileRotation = m_options.rotation;
    UpdateControls();
}

void CPageCCXConfigDlg::OnCacSet()
{
    const int item = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_CCX_CAC_CMD, CB_GETCURSEL, 0, 0));
    // Takes effect straight away, independently of Apply, and nothing is stored here.
    g_WlanApi.NIVR_SetACMCmd(CcxAcmCommand(item));
}

void CPageCCXConfigDlg::OnBusySense()
{
    const bool on = ::IsDlgButtonChecked(m_hWnd, IDC_CCX_BUSY_SENSE) == BST_CHECKED;
    // Busy Sense is not part of m_options and is not stored here. It is laid over the stored word,
    // so option edits still waiting for Apply are not sent along with it.
    SendCcxInfo(CcxWordWithBusySense(StoredWord(), on));
}

void CPageCCXConfigDlg::FillProfileSelector()
{
    m_Profiles.clear();
    if (m_hWnd)
        ::SendDlgItemMessageA(m_hWnd, IDC_CCX_PROFILE, CB_RESETCONTENT, 0, 0);
    CWlanApiDll& api = g_WlanApi;
    int count = 0;
    // With no buffer the call only reports how many profiles there are; the second call fetches
    // them.
    api.NIVR_ReadProfileList(nullptr, &count);
    // The list is the store's answer: a count past what any store holds is refused.
    if (count > 0 && count <= 1024) {
        std::unique_ptr<VdProfile[]> profiles(new VdProfile[static_cast<size_t>(count)]);
        memset(profiles.get(), 0, sizeof(VdProfile) * static_cast<size_t>(count));
        int filled = count;
        if (api.NIVR_ReadProfileList(profiles.get(), &filled) == 1) {
            // The list may change between the two calls. An answer outside the buffer is cut to
            // its size: with room for 5, an answer of 7 reads 5.
            if (filled < 0 || filled > count)
                filled = count;
            const bool vista = VistaOrLater();
            for (int i = 0; i < filled; ++i) {
                CcxProfileRow row = CcxProfileRowOf(profiles[static_cast<size_t>(i)]);
                row.capable = api.NIVR_WlanIsCCXDiagnosticProfile(CcxDiagnosticQueryText(row, vista).c_str()) == 1;
                m_Profiles.push_back(row);
                if (m_hWnd)
                    ::SendDlgItemMessageA(m_hWnd, IDC_CCX_PROFILE, CB_ADDSTRING, 0,
                                          reinterpret_cast<LPARAM>(row.name.c_str()));
            }
        }
        // Profile records can hold keys, so the buffer is cleared before it is freed, also when
        // the second read failed.
        SecureZeroMemory(profiles.get(), sizeof(VdProfile) * static_cast<size_t>(count));
    }
    if (!m_hWnd)
        return;
    ::SendDlgItemMessageA(m_hWnd, IDC_CCX_PROFILE, CB_SETCURSEL, 0, 0);
    // CB_SETCURSEL raises no CBN_SELCHANGE, so the handler is called by hand. With an empty list
    // nothing gets selected and the detail fields are cleared.
    OnProfileSelected();
}

// Finds the row by the selected item's text, so the selector's order need not match m_Profiles.
// The pointer leads into m_Profiles and is valid only until FillProfileSelector runs again. Of
// rows with equal names the first is returned.
const CcxProfileRow* CPageCCXConfigDlg::SelectedRow(CString* name)
{
    const int item = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_CCX_PROFILE, CB_GETCURSEL, 0, 0));
    if (item < 0)
        return nullptr;
    const int length = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_CCX_PROFILE, CB_GETLBTEXTLEN, item, 0));
    if (length < 0)
        return nullptr;
    // CB_GETLBTEXTLEN does not count the terminator, but CB_GETLBTEXT writes it.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ::SendDlgItemMessageA(m_hWnd, IDC_CCX_PROFILE, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(&text[0]));
    // Drops the extra byte; a std::string with a trailing zero would compare unequal to every row
    // name.
    text.resize(strlen(text.c_str()));
    if (name)
        *name = text.c_str();
    for (const CcxProfileRow& row : m_Profiles)
        if (row.name == text)
            return &row;
    return nullptr;
}

void CPageCCXConfigDlg::OnProfileSelected()
{
    const CcxProfileRow* row = SelectedRow(nullptr);
    ::SetDlgItemTextA(m_hWnd, IDC_CCX_NAME, row ? row->name.c_str() : "");
    ::SetDlgItemTextA(m_hWnd, IDC_CCX_SSID, row ? row->ssid.c_str() : "");
    ::SetDlgItemTextA(m_hWnd, IDC_CCX_CAPABLE, row ? CcxCapabilityText(row->capable) : "");
}

void CPageCCXConfigDlg::OnDiagConnect()
{
    if (m_bDiagRunning)
        return;
    const CcxProfileRow* row = SelectedRow(nullptr);
    if (!row) {
        ShowMessageBox(this, kCcxNoProfileText);
        return;
    }
    const CcxProfileRow chosen = *row;  // the rows may be rebuilt while a box runs
    // Before Vista neither the Windows profile nor the capability is checked and the test starts
    // directly.
    if (VistaOrLater()) {
        const bool exists = g_WlanApi.NIVR_WlanIsWindowsProfileExist(chosen.ssid.substr(0, 63).c_str()) != 0;
        const CcxDiagBlock block = CcxDiagnosticBlock(exists, chosen.capable);
        if (block != CcxDiagBlock::None) {
            ShowMessageBox(this, CcxDiagBlockText(block));
            return;
        }
    }
    StartDiagnostic(chosen.ssid.c_str());
}

bool CPageCCXConfigDlg::StartDiagnostic(const CString& ssid)
{
    if (m_bDiagRunning)
        return true;
    const bool vista = VistaOrLater();
    int result = 0;
    if (!vista) {
        // The setting is remembered before it is turned off, and m_bReconnectHeld records that
        // there is something to give back.
        m_nReconnectBefore = g_bAutoReconnect;
        m_bReconnectHeld = true;
        IHiddenWindowLink::SetAutoReconnect(false, AutoReconnectReason::CcxDiagnostic);
        result = g_WlanApi.NIVR_StartDiagTest();
    } else {
        result = g_WlanApi.NIVR_WlanSendS64Start(WideSsid(ssid).c_str());
    }
    if (!CcxDiagnosticStarted(vista, result)) {
        // Does nothing from Vista on, where reconnection was not held.
        RestoreReconnect();
        ShowStatus(kCcxTestNotRunText);
        return false;
    }
    // Set only once the start has succeeded; until then OnDiagnosticMessage drops whatever
    // arrives.
    m_bDiagRunning = true;
    if (m_hWnd)
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_CCX_CONNECT), FALSE);
    ShowStatus(kCcxTestStartedText);
    return true;
}

// Puts back the remembered setting, which may have been off, and clears the mark, so a further
// call changes nothing.
void CPageCCXConfigDlg::RestoreReconnect()
{
    if (m_bReconnectHeld)
        IHiddenWindowLink::SetAutoReconnect(m_nReconnectBefore != 0, AutoReconnectReason::CcxDiagnosticEnded);
    m_bReconnectHeld = false;
}

void CPageCCXConfigDlg::StopDiagnostic()
{
    // Counts calls, including those made while no test is running.
    ++m_nDiagnosticStops;
    if (m_bDiagRunning) {
        // Cleared before Nivex is told to stop, so late messages of the ending test are ignored.
        m_bDiagRunning = false;
        if (!VistaOrLater()) {
            g_WlanApi.NIVR_StopDiagTest();
            RestoreReconnect();
            SendToMain(WM_VD_PAGE_NOTIFY, NOTIFY_FROM_CCX, NOTIFY_APPLY_ACTIVE_PROFILE);
        } else {
            g_WlanApi.NIVR_WlanSendClientAbort();
        }
    }
    if (m_hWnd)
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_CCX_CONNECT), m_options.ccx != 0);
}

void CPageCCXConfigDlg::LetGoOfNivex()
{
    // As the window's destruction ends it, without applying the active
    // profile again: the configuration window is closing.
    if (m_bDiagRunning) {
        m_bDiagRunning = false;
        if (!VistaOrLater())
            g_WlanApi.NIVR_StopDiagTest();
        else
            g_WlanApi.NIVR_WlanSendClientAbort();
    }
    // Outside the condition because it checks m_bReconnectHeld itself. OnDestroy calls this method
    // too, and a second run finds both flags cleared.
    RestoreReconnect();
}

void CPageCCXConfigDlg::OnDestroy()
{
    LetGoOfNivex();
    Default();
}

void CPageCCXConfigDlg::ShowStatus(const std::string& text)
{
    // The message carries only a code, so the text has to be in place before it is sent.
    m_strDiagText = CcxStatusText(text).c_str();
    SendToMain(WM_VD_AUTH_STATUS, kAuthLogCcxText, 0);
}

LRESULT CPageCCXConfigDlg::OnDiagnosticMessage(WPARAM wParam, LPARAM lParam)
{
    // The channel's messages belong to a test this page started.
    if (!m_bDiagRunning)
        return 0;
    // A direct call may have no current message; 0 then stands for none of the known ones.
    const UINT message = GetCurrentMessage() ? GetCurrentMessage()->message : 0;
    char text[256] = {};
    int built = 0;
    if (message == NIVRM_DIAG_EVENT)
        built = g_WlanApi.NIVR_WlanBuildIHVMessage(static_cast<int>(wParam), text);
    // Guarantees an end to the text, whatever the call wrote into the buffer.
    text[sizeof text - 1] = '\0';
    const CcxDiagResult result = CcxDiagResultOf(message, wParam, lParam, built, text);
    if (!result.text.empty())
        ShowStatus(result.text);
    // Comes after the status, so the closing text is reported before the test is taken down.
    if (result.stop)
        StopDiagnostic();
    return 0;
}
