/*
 * Decides what the WPS page shows and does from the values handed in, without keeping state. A
 * scan entry becomes a row and then list cells; a credential is compared with the link through the
 * mode and cipher mappings. The wait step takes flags and a tick count and hands back new values
 * for the caller to carry into the next tick.
 */
#include "lumio/wps/WpsPageRules.h"

#include <string.h>

#include "lumio/wps/WpsCredentials.h"
#include "lumio/wps/WpsStatus.h"

namespace {

// strnlen stops at room, so a text that fills its field without a terminator is not read past the
// end.
CString BoundedText(const char* text, size_t room)
{
    return CString(text, static_cast<int>(strnlen(text, room)));
}

} // namespace

bool WpsPhyFilterKeeps(int filter, uint32_t channel)
{
    if (filter == 0)
        return channel >= 1 && channel <= 14;
    if (filter == 1)
        return channel > 14;
    return true;
}

WpsApRow WpsApRowOf(const NDIS_WLAN_BSSID_EX& e, uint32_t channel, const VdIeInfo& info)
{
    WpsApRow row;
    const ULONG n = e.Ssid.SsidLength > sizeof e.Ssid.Ssid ? sizeof e.Ssid.Ssid : e.Ssid.SsidLength;
    row.ssid = CString(reinterpret_cast<const char*>(e.Ssid.Ssid), static_cast<int>(n));
    row.bssid.Format("%02X-%02X-%02X-%02X-%02X-%02X", e.MacAddress[0], e.MacAddress[1], e.MacAddress[2],
                     e.MacAddress[3], e.MacAddress[4], e.MacAddress[5]);
    row.channel.Format("%u", channel);
    row.id = BoundedText(info.WpsDevicePasswordId, sizeof info.WpsDevicePasswordId);
    if (row.id == "Unknown")
        row.id.Empty();
    row.secured = e.Privacy != 0 || info.AuthBits != 0 || info.CipherBits != 0;
    return row;
}

bool WpsApTakesPin(const CString& id)
{
    return id == kWpsPinMethodId;
}

uint32_t WpsLinkAuthMode(uint32_t authType)
{
    switch (authType) {
    case 2:
    // 34 is 2 and 32 combined; it maps to 4 like 2, not to 7 like 32.
    case 34:
        return 4;
    case 4:
        return 1;
    case 8:
        return 3;
    case 16:
        return 6;
    case 32:
        return 7;
    default:
        // WpsLinkMatches compares this 0 like the other modes, so an unlisted type matches a link
        // whose AuthMode is 0.
        return 0;
    }
}

bool WpsLinkMatches(const VdWlanStatus& link, const VdWpsCredential& c)
{
    if (link.State != 3)
        return false;
    const uint32_t linkSsid = link.Ssid.SsidLength > 32 ? 32 : link.Ssid.SsidLength;
    const uint32_t ssid = c.SSID.SsidLength > 32 ? 32 : c.SSID.SsidLength;
    // An empty link SSID skips this comparison and leaves the decision to the modes below. The
    // lengths are compared too, so "Home" does not match "Home2".
    if (linkSsid != 0 && (linkSsid != ssid || memcmp(link.Ssid.Ssid, c.SSID.Ssid, ssid) != 0))
        return false;
    if (link.AuthMode != WpsLinkAuthMode(c.AuthType))
        return false;
    // Two link states are accepted for a cipher type: 8 matches 6 or 7, and 12, which is 4 and 8
    // combined, matches 4 or 5 as 4 does.
    uint32_t first = 1, second = 2;
    switch (c.EncryType) {
    case 2:
        first = 0, second = 2;
        break;
    case 4:
    case 12:
        first = 4, second = 5;
        break;
    case 8:
        first = 6, second = 7;
        break;
    default:
        break;
    }
    return link.EncryptionStatus == first || link.EncryptionStatus == second;
}

WpsButtonStates WpsButtons(const WpsButtonInputs& in)
{
    WpsButtonStates s = {};
    s.information = in.apSelected;
    s.pin = in.apSelected || in.autoSelect;
    s.detail = s.connect = in.credentialSelected;
    s.remove = in.credentialSelected && in.mayEditProfiles;
    s.rotate = in.credentials > 0;
    s.import = in.credentials > 0 && in.mayEditProfiles;
    s.pbc = in.role != 1;
    return s;
}

WpsLinkWaitStep WpsLinkWait(const WpsLinkWaitInputs& in)
{
    WpsLinkWaitStep step;
    step.sessionActive = in.sessionActive;
    if (in.credentials == 0) {
        step.stop = true;
        step.ticks = 1;
        return step;
    }
    // Being linked counts as done only with the flag on; linked with the flag off falls through to
    // the clearing branch.
    if (in.linked && in.wpsFlag) {
        step.mark = 0;
        step.sessionActive = false;
        step.ticks = in.ticks + 1;
        return step;
    }
    step.mark = 1;
    if (!in.wpsFlag) {
        step.clearStatus = true;
        // The count stands still while the flag is off, so the five-tick rhythm below resumes
        // where it stopped.
        step.ticks = in.ticks;
        return step;
    }
    if (!in.windowsManages)
        step.sessionActive = true;
    // While Windows manages the adapter a connect request saves the
    // credentials as profiles: that happened once, when they arrived.
    step.askConnect = step.sessionActive && !in.windowsManages && in.ticks % 5 == 0;
    // Counting from 1, requests fall on ticks 5, 10 and 15, which is ten seconds apart at 2 s a
    // tick.
    step.ticks = in.ticks + 1;
    return step;
}

WpsCell WpsApCell(const WpsApRow& row, int column)
{
    WpsCell cell;
    switch (column) {
    case WPS_AP_COL_ID: cell.text = "ID : " + row.id; break;
    case WPS_AP_COL_SSID: cell.text = row.ssid; break;
    case WPS_AP_COL_BSSID: cell.text = row.bssid; break;
    case WPS_AP_COL_CHANNEL: cell.text = row.channel; break;
    case WPS_AP_COL_SECURED: cell.image = row.secured ? WPS_CELL_SECURED : WPS_CELL_NO_IMAGE; break;
    default: cell.image = WPS_CELL_NO_IMAGE; break;
    }
    return cell;
}

WpsCell WpsCredentialCell(const VdWpsCredential& credential, int mark, int column)
{
    WpsCell cell;
    switch (column) {
    case WPS_CRED_COL_MARK:
        cell.image = mark == 0 ? WPS_CELL_CONNECTED : mark == 1 ? WPS_CELL_CONNECTING : WPS_CELL_NO_IMAGE;
        break;
    case WPS_CRED_COL_SSID: cell.text = WpsSsidText(credential); break;
    case WPS_CRED_COL_BSSID: break;
    case WPS_CRED_COL_SECURED: {
        // Both must hold: an open network with WEP still shows as secured.
        const bool open = credential.AuthType == VD_WPS_AUTH_OPEN && credential.EncryType == VD_WPS_ENCR_NONE;
        cell.image = open ? WPS_CELL_NO_IMAGE : WPS_CELL_SECURED;
        break;
    }
    default: cell.image = WPS_CELL_NO_IMAGE; break;
    }
    return cell;
}
