// The profile editor's checks of its entries when OK is pressed, in the
// order the user meets them: the first that fails names the entry to mend,
// the text to show and what the editor does next.
#pragma once

#include <functional>

#include "platform/mfc/afxstr.h"

enum class EditorField {
    None,
    ProfileName,   // system-configuration tab
    Ssid,          // system-configuration tab
    ProfileId,     // system-configuration tab
    WapiUserCert,  // WAPI tab, user-certificate sub-tab
    WapiAsCert,    // WAPI tab, AS-certificate sub-tab
    Channel,       // the advanced settings page offers the channels
};

// What the editor does after showing the text.
enum class EditorNext {
    Stay,          // stays open with the entries as typed
    Close,         // closes without saving
    ShowAdvanced,  // stays open and the main dialog shows the advanced settings page
};

struct EditorEntries {
    int osCode = 0;               // VdOsCode
    bool newProfile = false;
    CString name;
    CString loadedName;           // the name the edited profile was read under
    CString ssid;
    bool adhoc = false;
    bool fromScanEntry = false;
    int authChoice = 0;           // the authentication menu (8 WAPI-PSK, 9 WAPI certificate)
    CString profileIdText;        // before Windows Vista
    int loadedProfileId = 0;
    CString wapiUserCert;         // the certificate paths a WAPI certificate profile uses
    CString wapiAsCert;
    CString channelText;
};

// Nivex's answers the checks need, asked only when a check comes to them.
struct EditorLookups {
    // NIVR_CheckDuplicatedProfileName: -16 when a profile has the name.
    std::function<int(const char* name)> checkDuplicatedName;
    // NIVR_IsDuplicateProfileID: 1 free, 0 taken, 3 no ID free, else failed.
    std::function<int(int id)> isDuplicateProfileId;
};

struct EditorCheck {
    bool ok = true;
    EditorField field = EditorField::None;
    int textKey = 0;              // LangSlot of the text to show (when not ok)
    EditorNext next = EditorNext::Stay;
};

constexpr int kProfileNameMax = 32;   // characters
constexpr int kProfileIdMin = 1;
constexpr int kProfileIdMax = 255;

// The number of a profile ID text of decimal digits only (leading zeros
// allowed), or -1 for any other text or a number beyond kProfileIdMax.
int ParseProfileId(const CString& text);

EditorCheck CheckEditorEntries(const EditorEntries& entries, const EditorLookups& lookups);
