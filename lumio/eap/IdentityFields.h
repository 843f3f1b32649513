// The identity and password tab's field states for the 802.1X page's
// method and inner methods, before Windows Vista and from Vista on, and the
// machine identity text.
#pragma once

#include "platform/mfc/afxstr.h"

#include "lumio/eap/EapChoices.h"

enum class Field : unsigned char { Unchanged, On, Off };
// The password-mode label and its radio buttons.
enum class Modes : unsigned char {
    Unchanged,
    Hidden,
    TokenAndStatic,  // the label, soft token and static password shown; the other two hidden
    All,             // the label and all four shown
};

struct IdentityFieldStates {
    Field kindList = Field::Unchanged;
    bool kindListToUser = false;     // the identity-kind list goes to its first entry (user identity)
    Field identity = Field::Unchanged;
    Field password = Field::Unchanged;  // the password label and edit
    Field domain = Field::Unchanged;    // the domain label and edit
    Modes modes = Modes::Unchanged;
    bool modesEnabled = true;        // the shown mode radios are enabled
    bool tokenEnabled = true;        // the soft-token radio, when shown
    bool forceStatic = false;        // a checked soft token gives way to static password
};

struct IdentityContext {
    bool vista = false;
    int method = 0;                  // VdEapMethod
    int tunnel = 0;                  // the page's PEAP inner method (EapTunnel)
    int fastTunnel = EAP_TUNNEL_MSCHAPV2;  // the EAP-FAST tab's provisioning tunnel (EapTunnel)
    int passwordMode = 1;            // VdPasswordMode as the radio buttons give it
    bool userIdentity = true;        // the identity-kind list selects the user identity
};

IdentityFieldStates IdentityFieldsFor(const IdentityContext& context);

constexpr const char* kUserDnsDomainVariable = "%USERDNSDOMAIN%";
// The machine identity: "host/" and the computer name, then "." and the
// user DNS domain when it is set. dnsDomain is the expansion of
// kUserDnsDomainVariable (left as it is when the variable is unset).
CString MachineIdentity(const CString& computerName, const CString& dnsDomain);
