/*
 * Works out which identity fields the 802.1X page turns on, off or leaves alone. IdentityFieldsFor
 * picks one of two rule sets by the Windows generation, and each starts from a fresh state in
 * which nothing changes, then writes what the chosen method and inner method call for. Later
 * assignments override earlier ones, so the order inside a case matters. No state is kept between
 * calls. The machine identity text is built apart from these rules.
 */
#include "lumio/eap/IdentityFields.h"

#include "lumio/eap/EapChoices.h"
#include "nivex/include/ProfileValues.h"

namespace {

Field OnIf(bool on)
{
    return on ? Field::On : Field::Off;
}

void KindOffToUser(IdentityFieldStates& s)
{
    // Both are set together, so a list the user can no longer change is not left on the machine
    // identity.
    s.kindList = Field::Off;
    s.kindListToUser = true;
}

// The user's own identity with a password or none, no domain and no password modes.
void UserOnly(IdentityFieldStates& s, Field identity, Field password)
{
    KindOffToUser(s);
    s.identity = identity;
    s.password = password;
    s.domain = Field::Off;
    s.modes = Modes::Hidden;
}

// Before Vista: the method's states, then its inner method's over them.
IdentityFieldStates Legacy(const IdentityContext& c)
{
    IdentityFieldStates s;
    const bool token = c.passwordMode == VD_PASSWORD_TOKEN;
    // Works on s by reference and replaces what was set before it. With the soft token chosen both
    // fields go off; with any other mode both come on.
    auto gtc = [&s, &c, token]() {
        s.identity = OnIf(!token);
        s.password = OnIf(!token);
        s.modes = Modes::TokenAndStatic;
        s.modesEnabled = c.userIdentity;
    };
    switch (c.method) {
    case VD_EAP_PEAP:
        // Must run before gtc(): UserOnly hides the modes, and gtc() then shows them again for the
        // GTC inner method.
        UserOnly(s, Field::On, OnIf(c.tunnel != EAP_TUNNEL_TLS));
        if (c.tunnel == EAP_TUNNEL_GTC)
            gtc();
        break;
    case VD_EAP_TLS:
        UserOnly(s, Field::Unchanged, Field::Off);
        break;
    case VD_EAP_TTLS:
    case VD_EAP_MD5:
        UserOnly(s, Field::Unchanged, Field::On);
        break;
    case VD_EAP_FAST:
        s.kindList = Field::On;
        s.domain = OnIf(c.userIdentity);
        if (c.tunnel == EAP_TUNNEL_GTC) {
            gtc();
        } else {
            s.identity = Field::On;
            // Off only when the inner method and the provisioning tunnel are both TLS; if either
            // one is something else, the password stays on. Example: tunnel TLS with fastTunnel
            // MSCHAPV2 gives On.
            s.password = OnIf(c.tunnel != EAP_TUNNEL_TLS || c.fastTunnel != EAP_TUNNEL_TLS);
            if (c.fastTunnel == EAP_TUNNEL_GTC) {
                s.modes = Modes::TokenAndStatic;
                s.modesEnabled = c.userIdentity;
            } else {
                s.modes = Modes::Hidden;
            }
        }
        break;
    case VD_EAP_LEAP:
        // The kind list and the identity stay Unchanged here, so they keep whatever state the page
        // had.
        s.password = s.domain = Field::On;
        s.modes = Modes::Hidden;
        break;
    // An unknown method returns the defaults, which change nothing on the page.
    default:
        break;
    }
    return s;
}

// From Vista on. The domain is never typed there.
IdentityFieldStates New(const IdentityContext& c)
{
    IdentityFieldStates s;
    s.domain = Field::Off;
    const bool isStatic = c.passwordMode == VD_PASSWORD_PROFILE;
    switch (c.method) {
    case VD_EAP_PEAP:
        if (c.tunnel == EAP_TUNNEL_GTC) {
            KindOffToUser(s);
            // Typed text counts only for the password stored in the profile; each of the other
            // modes turns both fields off.
            s.identity = s.password = OnIf(isStatic);
            s.modes = Modes::All;
        } else {
            UserOnly(s, Field::On, OnIf(c.tunnel != EAP_TUNNEL_TLS));
        }
        break;
    case VD_EAP_TLS:
    case VD_EAP_TTLS:
        UserOnly(s, Field::On, Field::Off);
        break;
    case VD_EAP_FAST:
        // Unlike KindOffToUser, kindListToUser stays false here.
        s.kindList = Field::Off;  // the selection stays
        s.password = Field::On;
        if (c.tunnel == EAP_TUNNEL_TLS) {
            s.identity = Field::Off;
            s.modes = Modes::Hidden;
        } else if (c.tunnel == EAP_TUNNEL_GTC) {
            s.identity = Field::Off;
            s.modes = Modes::All;
        } else {
            s.identity = Field::On;
            s.modes = Modes::TokenAndStatic;
            s.forceStatic = true;
        }
        break;
    case VD_EAP_MD5:
        UserOnly(s, Field::On, Field::On);
        break;
    case VD_EAP_LEAP:
        s.kindList = Field::Off;
        s.modes = Modes::All;
        s.tokenEnabled = false;
        // A soft token is no choice for LEAP: static password, and its fields typed.
        s.forceStatic = true;
        s.identity = s.password = Field::On;
        break;
    default:
        break;
    }
    return s;
}

}  // namespace

IdentityFieldStates IdentityFieldsFor(const IdentityContext& context)
{
    return context.vista ? New(context) : Legacy(context);
}

// Example: "PC1" and "corp.local" give "host/PC1.corp.local"; "PC1" with an empty or unexpanded
// domain gives "host/PC1".
CString MachineIdentity(const CString& computerName, const CString& dnsDomain)
{
    CString text = "host/";
    text += computerName;
    // An unset variable expands to itself: the identity then has no domain.
    if (!dnsDomain.IsEmpty() && dnsDomain.CompareNoCase(kUserDnsDomainVariable) != 0) {
        text += ".";
        text += dnsDomain;
    }
    return text;
}
