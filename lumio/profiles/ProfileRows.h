// The profile list page's decisions: which row is the active one and the
// mark it takes, which buttons a user may press, and the detail texts of
// the selected profile.
#pragma once

#include <functional>
#include <vector>

#include "platform/mfc/afxstr.h"
#include "nivex/include/NivexTypes.h"

// A row's mark: none, connected (blue arrow), active but not connected (grey).
enum { kRowMarkNone = -1, kRowMarkConnected = 0, kRowMarkActive = 1 };

// The first row whose name is the active name, ignoring case; -1 when the
// active name is empty or no row has it.
int ActiveRowOf(const std::vector<CString>& names, const CString& activeName);

// Windows Vista and later mark rows only when Lumio.ini's ActiveProfileIcon is "1".
bool RowMarksShown(int osCode, const CString& activeProfileIcon);

struct RowMarkInput {
    // The link as NIVR_QueryWLANStatus reports it.
    int connectState = 0;        // 3 connected
    bool bssidZero = true;
    CString linkSsid;
    int linkChannel = 0;
    int wpsFlag = 0;
    bool profileInEffect = true;
    // The active profile.
    CString rowSsid;
    int networkType = 1;         // 0 ad hoc
    int profileChannel = 0;
};

// The active row's mark: connected when the link is up on this profile
// (an ad hoc profile also on its own channel), else active.
int ActiveRowMark(const RowMarkInput& input);

// The six buttons of the page.
struct ProfileButtons {
    bool add = true;
    bool edit = false;
    bool remove = false;
    bool activate = false;
    bool import = true;
    bool exportFile = false;
};

// A restricted user is neither an administrator nor allowed profiles by Nivex.ini.
struct ProfileUser {
    bool admin = false;
    bool profileRights = false;
    bool Restricted() const { return !admin && !profileRights; }
};

// The buttons after the list is read: the row buttons follow whether there
// are rows; a restricted user can only activate.
ProfileButtons ButtonsForList(const ProfileUser& user, int rows);

struct ActivateInput {
    int osCode = 0;
    bool accessPointMode = false;  // NIVR_QueryOPMode answers non-zero
    bool wpaCapable = false;       // NIVR_IsWpaCapable
    int networkType = 1;
    int use8021X = 0;
    uint32_t authMode = 0;
};

// The buttons for a selected profile (`selected` false: nothing selected and
// not exactly one row, so nothing to act on).
ProfileButtons ButtonsForSelection(const ProfileUser& user, bool selected, const ActivateInput& profile);

struct ProfileDetailTexts {
    CString name;
    CString ssid;
    CString networkType;
    CString auth;
    CString encryption;
    CString use8021X;
    CString channel;
    CString powerSave;
    CString txPower;
    CString rts;
    CString frag;
};

// A name or SSID in the narrow value column: whole below 15 characters,
// else its first 13 followed by "..".
CString ShortDetailText(const CString& text);

// The detail texts of a stored profile; `channel` is its channel number,
// 0 when its frequency has none; `text` gives a language slot's text.
ProfileDetailTexts DetailTextsOf(const VdProfile& profile, int channel, const std::function<CString(int slot)>& text);
