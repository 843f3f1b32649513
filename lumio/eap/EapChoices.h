// The 802.1X page's choices: the method, the PEAP (and EAP-FAST) inner
// method and the TTLS inner method, as menu indices and as the EAP type
// codes a profile stores; which menu items are offered and greyed.
#pragma once

// Inner methods of PEAP and of the EAP-FAST provisioning tunnel.
enum EapTunnel { EAP_TUNNEL_MSCHAPV2 = 0, EAP_TUNNEL_TLS = 1, EAP_TUNNEL_GTC = 2, EAP_TUNNEL_COUNT = 3 };
// Inner methods of TTLS.
enum EapTtlsInner { EAP_TTLS_CHAP = 0, EAP_TTLS_MSCHAP, EAP_TTLS_MSCHAPV2, EAP_TTLS_PAP, EAP_TTLS_MD5, EAP_TTLS_COUNT };
constexpr int kEapMethodCount = 6;  // VdEapMethod 0 PEAP .. 5 LEAP

// A stored tunnel code (VdTunnelProtocol: MS-CHAP v2, TLS, GTC) as its
// index; -1 for any other code.
int TunnelIndexOfCode(int code);
// An index as its code; any index but 1 and 2 gives MS-CHAP v2.
int TunnelCodeOfIndex(int index);
// A stored TTLS code (VdTunnelProtocol: CHAP, MS-CHAP, MS-CHAP v2, PAP,
// EAP-MD5) as its index; -1 for any other.
int TtlsIndexOfCode(int code);
// An index 0..4 as its code; -1 for any other index.
int TtlsCodeOfIndex(int index);

// The language slots of the captions.
int EapMethodText(int method);      // -1 outside 0..5
int EapTunnelText(int index);       // -1 outside 0..2
int EapTtlsText(int index);         // -1 outside 0..4

// The method menu: its items in order and which are greyed.
struct EapMethodMenu {
    int count = 0;
    int methods[kEapMethodCount] = {};
    bool grayed[kEapMethodCount] = {};  // by menu position
};
// vista: Windows Vista or later (no TTLS and MD5-Challenge offered there);
// allowMd5: MD5-Challenge may be chosen; eapHost: the EapHost methods are
// installed (LEAP and EAP-FAST need them from Vista on).
EapMethodMenu MethodMenuFor(bool vista, bool allowMd5, bool eapHost);
// The tunnel menu: whether the generic token card is offered and greyed.
// Before Vista all three; from Vista on GTC greyed without EapHost.
bool TunnelGtcGrayed(bool vista, bool eapHost);

// MD5-Challenge works only where 802.1X runs without WPA: 802.1X on and
// (authentication open or shared, or encryption none or WEP).
// authChoice and encryptionChoice are the authentication tab's menus.
bool Md5Allowed(bool use8021X, int authChoice, int encryptionChoice);
