// The WPS page's decisions as plain functions: the access-point rows of a
// scan entry, whether the link is the one a credential describes, which
// buttons are enabled and what one tick of the link wait does.
#pragma once

#include <stdint.h>

#include "nivex/include/NivexTypes.h"
#include "platform/mfc/afxstr.h"

// One row of the access-point list.
struct WpsApRow {
    CString ssid;
    CString bssid;    // "%02X-%02X-..."
    CString channel;  // "%u"
    CString id;       // the device password identifier, "" when unknown
    bool secured = false;
};

// The wireless-mode filter: 0 channels 1-14, 1 above 14, 2 all.
bool WpsPhyFilterKeeps(int filter, uint32_t channel);
// The row of a scan entry that announces WPS (info: its parsed elements).
WpsApRow WpsApRowOf(const NDIS_WLAN_BSSID_EX& entry, uint32_t channel, const VdIeInfo& info);
// Whether an access point's identifier (the row's id) takes a PIN.
bool WpsApTakesPin(const CString& id);

// The link's authentication mode a credential's AuthType maps to.
uint32_t WpsLinkAuthMode(uint32_t authType);
// Whether the link (state 3 = connected, its SSID, authentication mode and
// encryption status) is the one the credential describes.
bool WpsLinkMatches(const VdWlanStatus& link, const VdWpsCredential& credential);

struct WpsButtonInputs {
    bool apSelected = false;
    bool credentialSelected = false;
    bool autoSelect = false;
    bool mayEditProfiles = false;  // Vista on, an administrator, or standard users allowed
    uint32_t credentials = 0;
    int role = 0;                  // 1 registrar
};

struct WpsButtonStates {
    bool information, pin, detail, connect, remove, rotate, pbc, import;
};

WpsButtonStates WpsButtons(const WpsButtonInputs& in);

// One tick of the link wait (every 2 s).
struct WpsLinkWaitInputs {
    uint32_t credentials = 0;
    bool linked = false;           // linked to the credential being tried
    bool wpsFlag = false;          // the stored WPS flag
    bool windowsManages = false;   // Windows' own configuration runs the adapter
    bool sessionActive = false;    // g_bWpsSessionActive
    int ticks = 1;
};

struct WpsLinkWaitStep {
    bool stop = false;             // no credentials: kill the timer, ticks 1
    int mark = -1;                 // the current credential's mark (0 linked, 1 connecting)
    bool clearStatus = false;      // flag off: empty status line, progress 0, tick ends
    bool sessionActive = false;    // the new g_bWpsSessionActive
    bool askConnect = false;       // WM_VD_PAGE_NOTIFY (4, 0)
    int ticks = 1;                 // the new tick count
};

WpsLinkWaitStep WpsLinkWait(const WpsLinkWaitInputs& in);

// The cells of the page's two lists, which ask the page for each one: a
// text, or an image by its role (a text cell has no image, nor its place).
enum WpsCellImage { WPS_CELL_TEXT = 0, WPS_CELL_NO_IMAGE, WPS_CELL_SECURED, WPS_CELL_CONNECTED, WPS_CELL_CONNECTING };
struct WpsCell {
    CString text;
    WpsCellImage image = WPS_CELL_TEXT;
};
// The access-point list: (none), "ID : <id>", SSID, BSSID, channel, secured.
enum { WPS_AP_COL_MARK = 0, WPS_AP_COL_ID, WPS_AP_COL_SSID, WPS_AP_COL_BSSID, WPS_AP_COL_CHANNEL,
       WPS_AP_COL_SECURED, WPS_AP_COL_COUNT };
WpsCell WpsApCell(const WpsApRow& row, int column);
// The credential list: its mark (-1 none, 0 connected, 1 connecting), SSID,
// an empty BSSID, secured.
enum { WPS_CRED_COL_MARK = 0, WPS_CRED_COL_SSID, WPS_CRED_COL_BSSID, WPS_CRED_COL_SECURED };
WpsCell WpsCredentialCell(const VdWpsCredential& credential, int mark, int column);
