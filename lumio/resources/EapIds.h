// The 802.1X page's and its credential tabs' templates, controls and menus.
#pragma once

#define IDD_EAP_CLIENT_CERT 197
#define IDD_EAP_FAST 199
#define IDD_EAP_IDENTITY 200
#define IDD_EAP_SERVER_CERT 233

// The 802.1X page (IDD_TAB_8021X).
#define IDC_8021X_METHOD_LABEL 2100
#define IDC_8021X_METHOD 2101
#define IDC_8021X_TUNNEL_LABEL 2102
#define IDC_8021X_TUNNEL 2103
#define IDC_8021X_RESUMPTION 2104
#define IDC_8021X_RESUMPTION_LABEL 2105
#define IDC_8021X_SLOT 2106           // five slot placeholders, 2106 .. 2110
#define IDC_8021X_AREA 2111           // the credential tabs' area
// The credential tab buttons, made at run time.
#define IDC_8021X_TAB_IDENTITY 427
#define IDC_8021X_TAB_FAST 428
#define IDC_8021X_TAB_CLIENT 429
#define IDC_8021X_TAB_SERVER 430

// The identity and password tab.
#define IDC_EAPID_KIND 2120
#define IDC_EAPID_IDENTITY 2121
#define IDC_EAPID_PASSWORD_LABEL 2122
#define IDC_EAPID_PASSWORD 2123
#define IDC_EAPID_DOMAIN_LABEL 2124
#define IDC_EAPID_DOMAIN 2125
#define IDC_EAPID_MODE_LABEL 2126
#define IDC_EAPID_MODE 2127           // four password-mode radios, 2127 .. 2130 (VdPasswordMode)
#define IDC_EAPID_SHOW 2131
#define IDC_EAPID_CACHE 2132
#define IDC_EAPID_SEPARATOR 2133      // the caption above the identity kind

// The EAP-FAST tab.
#define IDC_FAST_PROVISION 2140
#define IDC_FAST_TUNNEL_LABEL 2141
#define IDC_FAST_TUNNEL 2142
#define IDC_FAST_USE_PAC 2143
#define IDC_FAST_LIST_TITLE 2144
#define IDC_FAST_LIST 2145
#define IDC_FAST_IMPORT 2146
#define IDC_FAST_REMOVE 2147
#define IDC_FAST_PATH_LABEL 2148
#define IDC_FAST_PATH 2149

// The client-certificate tab.
#define IDC_CCERT_USE 2160
#define IDC_CCERT_SOURCE 2161         // two source radios, 2161 .. 2162
#define IDC_CCERT_LIST 2163
#define IDC_CCERT_LABEL 2164          // four labels, 2164 .. 2167
#define IDC_CCERT_TEXT 2168           // four texts, 2168 .. 2171

// The server-certificate tab.
#define IDC_SCERT_USE 2180
#define IDC_SCERT_INTERMEDIATE 2181
#define IDC_SCERT_LIST 2182
#define IDC_SCERT_NAME_LABEL 2183
#define IDC_SCERT_NAME 2184
#define IDC_SCERT_RULE 2185           // two name-rule radios, 2185 .. 2186

// The menus: the method (WM_VD_8021X_METHOD_MENU first), the PEAP and
// EAP-FAST tunnel and the TTLS inner method (WM_VD_8021X_TUNNEL_MENU first).
#define IDM_8021X_METHOD 290
#define IDM_8021X_TUNNEL 291
#define IDM_8021X_TTLS 292
#define WM_VD_8021X_METHOD_MENU (WM_USER + 106)
#define WM_VD_8021X_TUNNEL_MENU (WM_USER + 108)
#define ID_8021X_METHOD 33200         // six methods, 33200 .. 33205 (VdEapMethod)
#define ID_8021X_TUNNEL 33210         // three tunnels, 33210 .. 33212 (EapTunnel)
#define ID_8021X_TTLS 33220           // five TTLS inner methods, 33220 .. 33224 (EapTtlsInner)
