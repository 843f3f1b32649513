/*
 * Decides what the authentication and encryption menus hold, what they enable and which pair of
 * choices results from picking an authentication. The context selects one menu of each kind, the
 * order functions list its items, and the item functions turn that list into offered flags. The
 * update functions then change enabled flags in place, so items a branch leaves out keep the value
 * passed in. ApplyAuthChoice works on the chosen pair alone and reads no menu state, so a rule
 * changed there is not carried over to the update functions, nor the other way round.
 */
#include "lumio/profiles/AuthTabRules.h"

#include <stddef.h>

#include <initializer_list>

#include "nivex/include/NivexTypes.h"
#include "lumio/profiles/SecurityMenuChoices.h"

namespace {

// Short names of the menus' choices (SecurityMenuChoices.h), for the rules' sets.
enum Auth : int {
    kOpen = AUTH_CHOICE_OPEN,
    kShared = AUTH_CHOICE_SHARED,
    kWpa = AUTH_CHOICE_WPA,
    kWpaPsk = AUTH_CHOICE_WPA_PSK,
    kWpa2 = AUTH_CHOICE_WPA2,
    kWpa2Psk = AUTH_CHOICE_WPA2_PSK,
    kWpaNone = AUTH_CHOICE_WPA_NONE,
    kWapiPsk = AUTH_CHOICE_WAPI_PSK,
    kWapiCert = AUTH_CHOICE_WAPI_CERT,
    kCckm = AUTH_CHOICE_CCKM,
    kCcx = AUTH_CHOICE_CCX,
};
enum Encryption : int {
    kNone = ENCRYPTION_CHOICE_NONE,
    kWep = ENCRYPTION_CHOICE_WEP,
    kTkip = ENCRYPTION_CHOICE_TKIP,
    kAes = ENCRYPTION_CHOICE_AES,
    kSms4 = ENCRYPTION_CHOICE_SMS4,
    kTkipMfp = ENCRYPTION_CHOICE_TKIP_MFP,
    kAesMfp = ENCRYPTION_CHOICE_AES_MFP,
};

// The array's size is deduced, but the indexes are not checked against it; each must be a choice
// of the same menu.
template <size_t N>
void Set(bool (&items)[N], std::initializer_list<int> which, bool on)
{
    for (int i : which)
        items[i] = on;
}

bool In(int value, std::initializer_list<int> set)
{
    for (int v : set)
        if (v == value)
            return true;
    return false;
}

bool Vista(const AuthTabContext& c) { return c.osCode >= VD_OS_VISTA; }
bool WpaFamily(int auth) { return In(auth, {kWpa, kWpaPsk, kWpa2, kWpa2Psk, kWpaNone}); }
bool HasMfpItems(const AuthTabContext& c) { return c.chipFamily >= 4 && c.chipFamily <= 8; }

} // namespace

AuthMenuKind AuthMenuOf(const AuthTabContext& c)
{
    if (Vista(c))
        return c.wapiOffered ? AuthMenuKind::VistaWapi : AuthMenuKind::Vista;
    return c.wapiOffered ? AuthMenuKind::BeforeVistaWapi : AuthMenuKind::BeforeVista;
}

EncryptionMenuKind EncryptionMenuOf(const AuthTabContext& c)
{
    if (HasMfpItems(c))
        return c.wapiOffered ? EncryptionMenuKind::MfpWapi : EncryptionMenuKind::Mfp;
    return c.wapiOffered ? EncryptionMenuKind::Wapi : EncryptionMenuKind::Plain;
}

MenuOrder AuthMenuOrder(AuthMenuKind kind)
{
    MenuOrder order;
    auto add = [&order](std::initializer_list<int> items) {
        for (int i : items)
            order.items[order.count++] = i;
    };
    // For VistaWapi this makes 6 + 1 + 2 = 9 items, with kCckm seventh and the two WAPI choices
    // last.
    add({kOpen, kShared, kWpa, kWpaPsk, kWpa2, kWpa2Psk});
    const bool vista = kind == AuthMenuKind::VistaWapi || kind == AuthMenuKind::Vista;
    add({vista ? kCckm : kWpaNone});
    if (kind == AuthMenuKind::VistaWapi || kind == AuthMenuKind::BeforeVistaWapi)
        add({kWapiPsk, kWapiCert});
    return order;
}

MenuOrder EncryptionMenuOrder(EncryptionMenuKind kind)
{
    MenuOrder order;
    auto add = [&order](std::initializer_list<int> items) {
        for (int i : items)
            order.items[order.count++] = i;
    };
    // Plain stops at these four, while MfpWapi reaches 4 + 2 + 1 = 7 with kSms4 last.
    add({kNone, kWep, kTkip, kAes});
    if (kind == EncryptionMenuKind::MfpWapi || kind == EncryptionMenuKind::Mfp)
        add({kTkipMfp, kAesMfp});
    if (kind == EncryptionMenuKind::MfpWapi || kind == EncryptionMenuKind::Wapi)
        add({kSms4});
    return order;
}

AuthMenuState AuthMenuItems(AuthMenuKind kind)
{
    AuthMenuState m;
    const MenuOrder order = AuthMenuOrder(kind);
    for (int i = 0; i < order.count; ++i)
        m.offered[order.items[i]] = true;
    // This enables items the menu may not hold, so enabled alone does not tell that an item can be
    // chosen; offered must be read too. kCcx stays false in both arrays.
    Set(m.enabled, {kOpen, kShared, kWpa, kWpaPsk, kWpa2, kWpa2Psk, kWpaNone, kWapiPsk, kWapiCert, kCckm}, true);
    return m;
}

EncryptionMenuState EncryptionMenuItems(EncryptionMenuKind kind)
{
    EncryptionMenuState m;
    const MenuOrder order = EncryptionMenuOrder(kind);
    for (int i = 0; i < order.count; ++i)
        m.offered[order.items[i]] = true;
    Set(m.enabled, {kNone, kWep, kTkip, kAes, kSms4, kTkipMfp, kAesMfp}, true);
    return m;
}

AuthMenuState AuthMenuItems(const AuthTabContext& c)
{
    return AuthMenuItems(AuthMenuOf(c));
}

EncryptionMenuState EncryptionMenuItems(const AuthTabContext& c)
{
    return EncryptionMenuItems(EncryptionMenuOf(c));
}

void UpdateAuthMenu(const AuthTabContext& c, AuthMenuState& m)
{
    bool* e = m.enabled;
    e[kOpen] = true;
    // Without WPA this branch switches off the WPA family only; kShared and kCckm keep the state
    // they came in with.
    if (!c.wpaCapable) {
        Set(m.enabled, {kWpa, kWpaPsk, kWpa2, kWpa2Psk, kWpaNone}, false);
    } else if (Vista(c)) {
        if (c.infrastructure) {
            Set(m.enabled, {kShared, kWpa, kWpaPsk, kWpa2, kWpa2Psk, kCckm, kWapiPsk, kWapiCert}, true);
        } else {
            Set(m.enabled, {kShared, kWpa, kWpaPsk, kWpa2, kCckm, kWapiPsk, kWapiCert}, false);
            // The one WPA item ad hoc can keep here; kOpen, set at the top, is the other choice
            // left.
            e[kWpa2Psk] = c.adhocWpa2;
        }
    } else if (c.infrastructure) {
        Set(m.enabled, {kShared, kWpa, kWpaPsk}, true);
        Set(m.enabled, {kWpa2, kWpa2Psk}, c.osCode >= VD_OS_WIN2000);
        e[kWpaNone] = false;
    } else {
        Set(m.enabled, {kShared, kWpa, kWpaPsk, kWpa2, kWpa2Psk}, false);
        e[kWpaNone] = true;
    }
    // Runs after the branches above and so has the last word on WAPI. From Vista on it only
    // switches items off; before Vista it sets kWapiCert either way, while kWapiPsk keeps its
    // earlier state.
    if (Vista(c)) {
        if (!c.wapiOffered)
            Set(m.enabled, {kWapiPsk, kWapiCert}, false);
    } else {
        e[kWapiCert] = c.wapiOffered && c.infrastructure;
    }
}

void UpdateEncryptionMenu(const AuthTabContext& c, int auth, EncryptionMenuState& m)
{
    bool* e = m.enabled;
    if (Vista(c)) {
        // The protected items go with kWpa2 alone; kWpa2Psk switches them off too. The branches
        // below leave them as set here.
        Set(m.enabled, {kTkipMfp, kAesMfp}, auth == kWpa2);
        if (auth == kOpen) {
            Set(m.enabled, {kNone, kWep}, true);
            Set(m.enabled, {kTkip, kAes, kSms4}, false);
        } else if (auth == kShared) {
            Set(m.enabled, {kNone, kTkip, kAes, kSms4}, false);
            e[kWep] = true;
        } else if (WpaFamily(auth)) {
            Set(m.enabled, {kNone, kWep, kSms4}, false);
            // In ad hoc this leaves kAes as the only encryption enabled for the WPA family.
            e[kTkip] = c.infrastructure;
            e[kAes] = true;
        } else if (auth == kWapiPsk || auth == kWapiCert) {
            Set(m.enabled, {kNone, kWep, kTkip, kAes}, false);
            e[kSms4] = true;
        } else if (auth == kCckm) {
            Set(m.enabled, {kNone, kSms4}, false);
            Set(m.enabled, {kWep, kTkip, kAes}, true);
        } else if (auth == kCcx) {
            e[kNone] = true;
            Set(m.enabled, {kWep, kTkip, kAes, kSms4}, false);
        }
        return;
    }
    // Before Vista: WEP and TKIP give way in ad hoc where the settings keep
    // them off 802.11n links.
    const bool wep = c.infrastructure || !c.prohibitWepOnHt;
    if (WpaFamily(auth)) {
        Set(m.enabled, {kNone, kWep, kSms4}, false);
        e[kTkip] = c.infrastructure || !c.prohibitTkipOnHt;
        e[kAes] = true;
        Set(m.enabled, {kTkipMfp, kAesMfp}, auth == kWpa2);
    } else if (auth == kWapiPsk || auth == kWapiCert) {
        Set(m.enabled, {kNone, kWep, kTkip, kAes, kTkipMfp, kAesMfp}, false);
        e[kSms4] = true;
    } else if (In(auth, {kOpen, kShared, kCckm, kCcx})) {
        // For kCckm and kCcx the kNone item keeps its earlier state.
        if (auth == kOpen)
            e[kNone] = true;
        else if (auth == kShared)
            e[kNone] = false;
        e[kWep] = wep;
        Set(m.enabled, {kTkip, kAes, kSms4, kTkipMfp, kAesMfp}, false);
    }
}

SecurityChoice ApplyAuthChoice(const AuthTabContext& c, SecurityChoice s)
{
    // Must come first, so that the fallback goes through the Open rules below: kWpa with kTkip in
    // a Vista ad hoc network ends as kOpen with kNone.
    if (Vista(c) && !c.infrastructure && s.auth != kOpen && s.auth != kWpa2Psk)
        s.auth = kOpen;
    if (s.auth == kOpen || s.auth == kShared) {
        const bool keyed = Vista(c) ? In(s.encryption, {kTkip, kAes, kSms4, kTkipMfp, kAesMfp})
                                    : In(s.encryption, {kTkip, kAes, kSms4});
        if (keyed)
            s.encryption = kNone;
        // Follows the reset above, so kShared never leaves with kNone: kShared with kAes becomes
        // kNone, then kWep.
        if (s.auth == kShared && s.encryption == kNone)
            s.encryption = kWep;
        return s;
    }
    if (Vista(c) && c.infrastructure) {
        // An encryption that fits is kept: kWpa2 with kAesMfp stays, while kWpaPsk with kAesMfp
        // becomes kTkip.
        if (s.auth == kWpa2 && In(s.encryption, {kNone, kWep, kSms4}))
            s.encryption = kTkip;
        else if (s.auth == kWapiPsk || s.auth == kWapiCert)
            s.encryption = kSms4;
        else if (s.auth == kCckm && In(s.encryption, {kNone, kTkipMfp, kAesMfp}))
            s.encryption = kWep;
        else if (In(s.auth, {kWpa, kWpaPsk, kWpa2Psk, kWpaNone}) &&
                 In(s.encryption, {kNone, kWep, kSms4, kTkipMfp, kAesMfp}))
            s.encryption = kTkip;
    } else if (Vista(c)) {
        // Only kWpa2Psk gets this far, the first test having turned every other choice into kOpen.
        // kTkip gives way as well, since the ad hoc menu disables it.
        if (In(s.encryption, {kNone, kWep, kTkip}))
            s.encryption = kAes;
    } else {
        // kWpaNone gets its encryption chosen afresh, whatever was selected before; the other WPA
        // kinds keep one that fits, so kWpa with kAes stays.
        if (s.auth == kWapiPsk || s.auth == kWapiCert)
            s.encryption = kSms4;
        else if (s.auth == kWpaNone)
            s.encryption = !c.infrastructure && c.prohibitTkipOnHt ? kAes : kTkip;
        else if (In(s.auth, {kWpa, kWpaPsk, kWpa2, kWpa2Psk}) && In(s.encryption, {kNone, kWep, kSms4}))
            s.encryption = kTkip;
    }
    return s;
}
