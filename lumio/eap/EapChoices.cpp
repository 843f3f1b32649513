/*
 * Translates between menu indices, stored tunnel codes and caption slots, and decides which
 * methods a menu offers. Each table is ordered like its index enumeration, so an entry's position
 * is the index and the reverse lookup is a search. Reordering an enumeration therefore means
 * reordering its code table and its caption table together.
 */
#include "lumio/eap/EapChoices.h"

#include "lumio/language/LanguageTable.h"
#include "nivex/include/ProfileValues.h"
#include "lumio/profiles/SecurityMenuChoices.h"

namespace {

const int kTunnelCodes[EAP_TUNNEL_COUNT] = {VD_TUNNEL_MSCHAPV2, VD_TUNNEL_TLS, VD_TUNNEL_GTC};
// MS-CHAP v2 stands at index 2 here but at index 0 among the tunnel codes, so an index from one
// menu must not be looked up in the other table.
const int kTtlsCodes[EAP_TTLS_COUNT] = {VD_TUNNEL_TTLS_CHAP, VD_TUNNEL_TTLS_MSCHAP, VD_TUNNEL_MSCHAPV2,
                                       VD_TUNNEL_TTLS_PAP, VD_TUNNEL_MD5};

}  // namespace

int TunnelIndexOfCode(int code)
{
    for (int i = 0; i < EAP_TUNNEL_COUNT; ++i)
        if (kTunnelCodes[i] == code)
            return i;
    return -1;
}

int TunnelCodeOfIndex(int index)
{
    // Gives a valid code for any index, whereas TtlsCodeOfIndex reports a bad one with -1, which
    // its callers have to check.
    return index == EAP_TUNNEL_TLS || index == EAP_TUNNEL_GTC ? kTunnelCodes[index] : kTunnelCodes[0];
}

int TtlsIndexOfCode(int code)
{
    for (int i = 0; i < EAP_TTLS_COUNT; ++i)
        if (kTtlsCodes[i] == code)
            return i;
    return -1;
}

int TtlsCodeOfIndex(int index)
{
    return index >= 0 && index < EAP_TTLS_COUNT ? kTtlsCodes[index] : -1;
}

int EapMethodText(int method)
{
    static const int texts[kEapMethodCount] = {IDS_8021X_EAP_PEAP, IDS_8021X_EAP_TLS_SMART_CARD, IDS_8021X_EAP_TTLS,
                                               IDS_8021X_EAP_EAP_FAST, IDS_8021X_EAP_MD5, IDS_LEAP};
    return method >= 0 && method < kEapMethodCount ? texts[method] : -1;
}

int EapTunnelText(int index)
{
    static const int texts[EAP_TUNNEL_COUNT] = {IDS_8021X_PEAP_TUNNEL_MSCHAP2, IDS_8021X_PEAP_TUNNEL_TLS_SMART_CARD,
                                                IDS_8021X_PEAP_TUNNEL_TLS_GTC};
    return index >= 0 && index < EAP_TUNNEL_COUNT ? texts[index] : -1;
}

int EapTtlsText(int index)
{
    static const int texts[EAP_TTLS_COUNT] = {IDS_8021X_TTLS_TUNNEL_CHAP, IDS_8021X_TTLS_TUNNEL_MS_CHAP,
                                              IDS_8021X_TTLS_TUNNEL_MS_CHAP_V2, IDS_8021X_TTLS_TUNNEL_PAP,
                                              IDS_8021X_TTLS_TUNNEL_EAP_MD5};
    return index >= 0 && index < EAP_TTLS_COUNT ? texts[index] : -1;
}

// The items are packed, so a menu position is not a method number: from Vista on the four items
// are PEAP, TLS, EAP-FAST and LEAP, and without EapHost positions 2 and 3 are greyed. Callers must
// go through methods[] to get from a position to a method.
EapMethodMenu MethodMenuFor(bool vista, bool allowMd5, bool eapHost)
{
    EapMethodMenu menu;
    // Does no bounds check; the six calls below at most fill the arrays exactly.
    auto add = [&menu](int method, bool grayed) {
        menu.methods[menu.count] = method;
        menu.grayed[menu.count] = grayed;
        ++menu.count;
    };
    const bool noHost = vista && !eapHost;
    add(VD_EAP_PEAP, false);
    add(VD_EAP_TLS, false);
    if (!vista)
        add(VD_EAP_TTLS, false);
    add(VD_EAP_FAST, noHost);
    if (!vista)
        add(VD_EAP_MD5, !allowMd5);
    add(VD_EAP_LEAP, noHost);
    return menu;
}

bool TunnelGtcGrayed(bool vista, bool eapHost)
{
    return vista && !eapHost;
}

bool Md5Allowed(bool use8021X, int authChoice, int encryptionChoice)
{
    // One of the two menus is enough: WEP encryption allows it whatever the authentication choice.
    return use8021X && (authChoice == AUTH_CHOICE_OPEN || authChoice == AUTH_CHOICE_SHARED ||
                        encryptionChoice == ENCRYPTION_CHOICE_NONE || encryptionChoice == ENCRYPTION_CHOICE_WEP);
}
