/*
 * Checks the page's entries and returns the language slot of the first message to show, or 0 when
 * nothing is objected to. ValidateEapEntries picks one of two rule sets by the Vista flag. Their
 * checks run in a fixed order, identity, password, client certificate, server name, so a user with
 * several mistakes sees them one at a time. The certificate's expiry date is checked only in the
 * newer set.
 */
#include "lumio/eap/EapValidate.h"

#include "lumio/eap/EapChoices.h"
#include "lumio/language/LanguageTable.h"
#include "nivex/include/ProfileValues.h"

namespace {

// A run of 1..9 decimal digits from text[*at], ended by `end` or the text's end.
bool ReadNumber(const CString& text, int* at, char end, int* value)
{
    const int length = text.GetLength();
    int n = 0;
    int digits = 0;
    while (*at < length && text[*at] != end) {
        const char c = text[*at];
        // A tenth digit is refused, which keeps the value within an int: at most 999999999.
        if (c < '0' || c > '9' || digits == 9)
            return false;
        n = n * 10 + (c - '0');
        ++digits;
        ++*at;
    }
    *value = n;
    // An empty run fails. The position is left on the end character, which the caller steps over.
    return digits > 0;
}

bool IdentityMissing(const EapEntries& e)
{
    // In token mode an empty identity is accepted.
    return e.identity.IsEmpty() && e.passwordMode != VD_PASSWORD_TOKEN;
}

int ValidateLegacy(const EapEntries& e)
{
    if (IdentityMissing(e))
        return IDS_IDREQUIRED;
    // PEAP with a TLS tunnel is left out because it identifies the user by certificate instead of
    // password.
    const bool passwordUsed = (e.method == VD_EAP_PEAP && e.tunnel != EAP_TUNNEL_TLS) || e.method == VD_EAP_TTLS ||
                              e.method == VD_EAP_FAST || e.method == VD_EAP_LEAP;
    if (passwordUsed && e.passwordEmpty)
        return IDS_PWDREQUIRED;
    if (e.method == VD_EAP_MD5 && e.passwordEmpty)
        return IDS_CHECKRULE4;
    if (e.useClientCert && !e.certChosen)
        return IDS_CHECKRULE5;
    if (e.useServerCert && e.serverName.IsEmpty())
        return IDS_IDREQUIRED;
    if (e.useServerCert && e.nameRule == 1 && !FitsDomainRule(e.serverName))
        return IDS_CHECKRULE7;
    return 0;
}

int ValidateNew(const EapEntries& e, const EapDate& today)
{
    bool identity = false, password = false, client = false, server = false;
    // For GTC and LEAP the identity and password are demanded only when the profile stores them.
    const bool isStatic = e.passwordMode == VD_PASSWORD_PROFILE;
    switch (e.method) {
    case VD_EAP_PEAP:
        if (e.tunnel == EAP_TUNNEL_MSCHAPV2)
            identity = password = server = true;
        else if (e.tunnel == EAP_TUNNEL_TLS)
            identity = client = server = true;
        else if (e.tunnel == EAP_TUNNEL_GTC)
            identity = password = isStatic, server = true;
        else
            return 0;
        break;
    case VD_EAP_TLS:
        identity = client = server = true;
        break;
    case VD_EAP_LEAP:
        identity = password = isStatic;
        break;
    // Methods without rules here pass unchecked, as does PEAP with an unknown tunnel.
    default:
        return 0;
    }
    if (identity && IdentityMissing(e))
        return IDS_IDREQUIRED;
    if (password && e.passwordEmpty)
        return IDS_PWDREQUIRED;
    if (client && e.useClientCert) {
        if (!e.certChosen)
            return IDS_CHECKRULE5;
        // An expiry text that cannot be parsed gives the same message as a date that has passed.
        if (!CertStillValid(e.certExpiry, today))
            return IDS_ERROR_CERT_INVALID_EXPDAT;
    }
    if (server && e.useServerCert) {
        if (e.serverName.IsEmpty())
            return IDS_SERVER_NAME_REQUIRED;
        if (e.nameRule == 1 && !FitsDomainRule(e.serverName))
            return IDS_CHECKRULE7;
    }
    return 0;
}

}  // namespace

// The date is written only on success. In "2030/1/15" the year stops at position 4, the month at
// 6, and the day must end exactly at the text's length, 9; a missing part or anything after the
// day fails.
bool ParseCertDate(const CString& text, EapDate* date)
{
    int at = 0;
    EapDate d;
    if (!ReadNumber(text, &at, '/', &d.year) || at >= text.GetLength())
        return false;
    ++at;
    if (!ReadNumber(text, &at, '/', &d.month) || at >= text.GetLength())
        return false;
    ++at;
    if (!ReadNumber(text, &at, '/', &d.day) || at != text.GetLength())
        return false;
    *date = d;
    return true;
}

bool CertStillValid(const CString& expiry, const EapDate& today)
{
    EapDate d;
    if (!ParseCertDate(expiry, &d))
        return false;
    // The first part that differs decides, so 2031/1/1 is later than 2030/12/31 despite its
    // smaller month. The expiry day itself still counts as valid.
    if (d.year != today.year)
        return d.year > today.year;
    if (d.month != today.month)
        return d.month > today.month;
    return d.day >= today.day;
}

bool FitsDomainRule(const CString& name)
{
    const int dot = name.Find('.');
    // Looks at the first dot, which needs text on both sides: "a.b" fits, while "host", ".com" and
    // "corp." do not.
    return dot > 0 && dot < name.GetLength() - 1;
}

int ValidateEapEntries(const EapEntries& entries, const EapDate& today)
{
    return entries.vista ? ValidateNew(entries, today) : ValidateLegacy(entries);
}
