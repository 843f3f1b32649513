/*
 * Edits the settings of a network hosted by the adapter and starts it. LoadExtApConfig copies the
 * stored record into the members, DoDataExchange moves them to and from the controls, and OnApply
 * checks them, builds a new record, stores it and starts the network. Showing the page reloads the
 * record, then fills the channel list, and a timer refreshes the IP address until the page is
 * hidden. Records and replaced key text are wiped, since they hold the key.
 */
#include "lumio/pages/PageExtAPDlg.h"

#include <stdlib.h>
#include <string.h>

#include "lumio/resources/CcxExtApIds.h"
#include "lumio/extap/ExtApRules.h"
#include "lumio/links/MainDialogLink.h"
#include "lumio/dialogs/MessageBoxDlg.h"
#include "lumio/links/PanelCodes.h"
#include "platform/secure/SecureText.h"
#include "lumio/binding/WlanApiDll.h"

BEGIN_MESSAGE_MAP(CPageExtAPDlg, CLumioPage)
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_EXTAP_APPLY, OnApply)
    ON_BN_CLICKED(IDC_EXTAP_SHOW_KEY, OnShowPassword)
END_MESSAGE_MAP()

CPageExtAPDlg::~CPageExtAPDlg()
{
    SecureWipe(m_strKey);
}

void CPageExtAPDlg::DoDataExchange(CDataExchange* dx)
{
    CLumioPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_EXTAP_CHANNEL, m_comboChannel);
    DDX_Text(dx, IDC_EXTAP_SSID, m_strSsid);
    DDX_Text(dx, IDC_EXTAP_KEY, m_strKey);
    DDX_Check(dx, IDC_EXTAP_SHOW_KEY, m_bShowPassword);
    DDX_Text(dx, IDC_EXTAP_AUTH, m_strAuth);
    DDX_Text(dx, IDC_EXTAP_ENCRYPTION, m_strEncryption);
    DDX_Text(dx, IDC_EXTAP_IP, m_strIp);
    // With nothing selected m_strChannel keeps the stored channel instead of becoming empty.
    if (dx->m_bSaveAndValidate) {
        // The channel is the selected item's, when the selector has one.
        const int item = static_cast<int>(::SendDlgItemMessageA(m_hWnd, IDC_EXTAP_CHANNEL, CB_GETCURSEL, 0, 0));
        if (item >= 0 && static_cast<size_t>(item) < m_Channels.size())
            m_strChannel.Format("%u", m_Channels[static_cast<size_t>(item)]);
    }
    DDX_Text(dx, IDC_EXTAP_CLIENTS, m_nClientLimit);
    // Must directly follow its field's transfer, because a failed check returns the focus to the
    // control exchanged last.
    DDV_MinMaxInt(dx, m_nClientLimit, 1, kExtApMostClients);
}

BOOL CPageExtAPDlg::OnInitDialog()
{
    CLumioPage::OnInitDialog();
    SetControlText(IDC_EXTAP_SSID_LABEL, IDS_PROF_SSID);
    SetControlText(IDC_EXTAP_CHANNEL_LABEL, IDS_PROF_CHANNEL);
    SetControlText(IDC_EXTAP_CLIENTS_LABEL, IDS_EXTAP_MAX_CLIENT);
    SetControlText(IDC_EXTAP_AUTH_LABEL, IDS_AUTHTYPE);
    SetControlText(IDC_EXTAP_ENCRYPTION_LABEL, IDS_ENCRYP_TYPE);
    SetControlText(IDC_EXTAP_KEY_LABEL, IDS_KEY_MATERIAL);
    SetControlText(IDC_EXTAP_IP_LABEL, IDS_LINK_IP_ADDR);
    SetControlText(IDC_EXTAP_SHOW_KEY, IDS_SHOW_PASSWORD);
    SetControlText(IDC_EXTAP_APPLY, IDS_APPLY);
    m_editSsid.SubclassDlgItem(IDC_EXTAP_SSID, this);
    m_editSsid.SetLimitText(32);
    ::SendDlgItemMessageA(m_hWnd, IDC_EXTAP_KEY, EM_LIMITTEXT, 64, 0);
    m_editClients.SubclassDlgItem(IDC_EXTAP_CLIENTS, this);
    m_editClients.SetCharClass(SES_NUMBERS);
    m_editClients.SetLimitText(2);
    // The channel selector shows one column, the channel's number.
    m_comboChannel.SetColumnCount(1);
    ApplyShowPasswordRule();
    LoadExtApConfig();
    UpdateData(FALSE);
    return TRUE;
}

void CPageExtAPDlg::LoadExtApConfig()
{
    VdExtApConfig config;
    memset(&config, 0, sizeof config);
    if (g_WlanApi.NIVR_ReadExtAPConfig(&config) == 1) {
        m_strSsid = ExtApSsidText(config);
        // Wiped before the assignment, which may otherwise release the old buffer with the key
        // still in it.
        SecureWipe(m_strKey);
        m_strKey = ExtApKeyText(config);
        m_strChannel.Format("%u", config.Channel);
        // The field takes two characters, so a stored 150 is shown as 99; Apply then still demands
        // a value within the limit.
        m_nClientLimit = static_cast<int>(config.MaxNumOfClient > 99 ? 99 : config.MaxNumOfClient);
        m_strIp = ExtApIpText(config);
    }
    SecureZeroMemory(&config, sizeof config);
}

void CPageExtAPDlg::FillChannelList()
{
    CWlanApiDll& api = g_WlanApi;
    int mode = 0, adhoc = 0, count = 0;
    api.NIVR_QueryWirelessMode(&mode);
    api.NIVR_ConvertPhyModeToAdHocMode(mode, &adhoc);
    uint8_t channels[64] = {};
    api.NIVR_GetAvailableChannels(0, mode, adhoc, channels, &count, 1);
    // A negative count is taken as 0, and the buffer's size goes along as the bound. The selector
    // is filled in the same order, because DoDataExchange uses the selected index to look up
    // m_Channels.
    m_Channels = ExtApChannelItems(channels, count < 0 ? 0 : static_cast<uint32_t>(count), sizeof channels);
    if (!m_hWnd)
        return;
    ::SendDlgItemMessageA(m_hWnd, IDC_EXTAP_CHANNEL, CB_RESETCONTENT, 0, 0);
    for (uint32_t channel : m_Channels) {
        // Enough for the longest 32-bit number, ten digits, and its terminator.
        char text[12];
        wsprintfA(text, "%u", channel);
        ::SendDlgItemMessageA(m_hWnd, IDC_EXTAP_CHANNEL, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    const uint32_t stored = static_cast<uint32_t>(strtoul(m_strChannel.GetString(), nullptr, 10));
    ::SendDlgItemMessageA(m_hWnd, IDC_EXTAP_CHANNEL, CB_SETCURSEL, ExtApChannelItem(m_Channels, stored), 0);
}

void CPageExtAPDlg::OnShowWindow(BOOL show, UINT status)
{
    CLumioPage::OnShowWindow(show, status);
    IMainDialogLink* main = MainLink();
    if (!show) {
        // The lower frame shows the link status again.
        if (main)
            main->ShowPanel(PANEL_LINKSTATUS);
        KillTimer(TIMER_IP);
        return;
    }
    // Has to come before FillChannelList, which selects the channel held in m_strChannel.
    LoadExtApConfig();
    UpdateData(FALSE);
    if (main)
        main->ShowPanel(PANEL_EXTAP_MACTABLE);
    FillChannelList();
    // The channel can be chosen only while the operating mode is 1.
    const int shown = g_WlanApi.NIVR_QueryOPMode() == 1 ? SW_SHOW : SW_HIDE;
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_EXTAP_CHANNEL), shown);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_EXTAP_CHANNEL_LABEL), shown);
    SetTimer(TIMER_IP, kIpPeriod);
}

// Takes only the address from the record, so an SSID or key being typed is not overwritten. If the
// read fails, the last address stays.
void CPageExtAPDlg::OnTimer(UINT_PTR id)
{
    if (id != TIMER_IP)
        return;
    VdExtApConfig config;
    memset(&config, 0, sizeof config);
    if (g_WlanApi.NIVR_ReadExtAPConfig(&config) == 1)
        m_strIp = ExtApIpText(config);
    SecureZeroMemory(&config, sizeof config);
    SetDlgItemText(IDC_EXTAP_IP, m_strIp);
}

void CPageExtAPDlg::OnApply()
{
    // The client limit's own check (1 to 32) keeps the focus on it.
    if (!UpdateData(TRUE))
        return;
    const ExtApCheck check = CheckExtApSettings(m_strSsid, m_strKey, m_nClientLimit);
    if (check != ExtApCheck::Ok) {
        // A check result without a message slot ends the attempt silently.
        if (ExtApCheckMessage(check) >= 0)
            ShowMessageBox(this, g_LangTable[ExtApCheckMessage(check)]);
        return;
    }
    VdExtApConfig base;
    // The new record is built on zeros, not on the stored record.
    memset(&base, 0, sizeof base);
    const uint32_t channel = static_cast<uint32_t>(strtoul(m_strChannel.GetString(), nullptr, 10));
    VdExtApConfig config =
        ExtApRecord(base, m_strSsid, m_strKey, channel, static_cast<uint32_t>(m_nClientLimit));
    CWlanApiDll& api = g_WlanApi;
    // Stored before the start is tried, so the settings are kept even when the network does not
    // come up.
    api.NIVR_WriteExtAPConfig(config);
    const int started = api.NIVR_HostedNetworkSetup(config);
    // Cleared before the message box, which would otherwise keep the key in memory until the user
    // answers.
    SecureZeroMemory(&config, sizeof config);
    if (started != 1)
        ShowMessageBox(this, g_LangTable[IDS_MSG_SWITCH_APCLIENT_MODE_FAIL]);
}

void CPageExtAPDlg::ApplyShowPasswordRule()
{
    const bool allowed = g_WlanApi.m_bShowPassword == 1;
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_EXTAP_SHOW_KEY), allowed ? SW_SHOW : SW_HIDE);
    // Both are needed: a checked box does not reveal the key when showing it is not allowed.
    const bool plain = allowed && m_bShowPassword;
    // Changing the password character does not redraw text already shown, hence the invalidation.
    HWND key = ::GetDlgItem(m_hWnd, IDC_EXTAP_KEY);
    ::SendMessageA(key, EM_SETPASSWORDCHAR, plain ? 0 : '*', 0);
    ::InvalidateRect(key, nullptr, TRUE);
}

void CPageExtAPDlg::OnShowPassword()
{
    // Reads just this box; UpdateData would also run the client limit's check and could interrupt
    // with its message.
    m_bShowPassword = ::IsDlgButtonChecked(m_hWnd, IDC_EXTAP_SHOW_KEY) == BST_CHECKED;
    ApplyShowPasswordRule();
}
