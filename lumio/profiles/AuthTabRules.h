// The authentication and encryption tab's rules: which menu items are
// offered and enabled, and which encryption a chosen authentication forces.
// The choices are the menus' items of SecurityMenuChoices.h (AuthChoice,
// EncryptionChoice); CCX comes only with a stored profile.
#pragma once

#include "lumio/profiles/SecurityMenuChoices.h"

constexpr int kAuthChoiceCount = AUTH_CHOICE_CCX + 1;
constexpr int kEncryptionChoiceCount = ENCRYPTION_CHOICE_AES_MFP + 1;

// What the rules depend on, as read when they run.
struct AuthTabContext {
    int osCode = 0;              // VdOsCode: VD_OS_VISTA and above is Windows Vista or later
    bool infrastructure = true;
    bool wpaCapable = true;      // NIVR_IsWpaCapable
    bool wapiOffered = false;    // Lumio.ini SupportWAPI and NIVR_IsWAPISupported
    bool adhocWpa2 = false;      // NIVR_WlanIsAdhocSupportWPA2AES
    int chipFamily = 0;          // of the selected adapter
    bool prohibitWepOnHt = false;
    bool prohibitTkipOnHt = false;
};

// A menu's items: whether the menu holds each and whether it is enabled.
// Items a rule leaves alone keep their state, so the previous state goes in.
struct AuthMenuState {
    bool offered[kAuthChoiceCount] = {};
    bool enabled[kAuthChoiceCount] = {};
};
struct EncryptionMenuState {
    bool offered[kEncryptionChoiceCount] = {};
    bool enabled[kEncryptionChoiceCount] = {};
};

// The menus a tab can show, each a menu resource of its own; the tab picks
// one of each when it is made. The authentication menu by the Windows
// version (CCKM from Vista on, WPA-None before) and whether WAPI is offered;
// the encryption menu by whether the adapter's chip family (4 to 8) has
// management-frame protection and whether WAPI is offered.
enum class AuthMenuKind { VistaWapi, Vista, BeforeVistaWapi, BeforeVista };
enum class EncryptionMenuKind { MfpWapi, Mfp, Wapi, Plain };
AuthMenuKind AuthMenuOf(const AuthTabContext& context);
EncryptionMenuKind EncryptionMenuOf(const AuthTabContext& context);

// A menu's items (choices), in the order the menu shows them.
struct MenuOrder {
    int count = 0;
    int items[kAuthChoiceCount] = {};
};
MenuOrder AuthMenuOrder(AuthMenuKind kind);
MenuOrder EncryptionMenuOrder(EncryptionMenuKind kind);

// The items a menu holds, all enabled until the rules below run.
AuthMenuState AuthMenuItems(AuthMenuKind kind);
EncryptionMenuState EncryptionMenuItems(EncryptionMenuKind kind);
AuthMenuState AuthMenuItems(const AuthTabContext& context);
EncryptionMenuState EncryptionMenuItems(const AuthTabContext& context);

// The menus' enabled items just before they show.
void UpdateAuthMenu(const AuthTabContext& context, AuthMenuState& menu);
void UpdateEncryptionMenu(const AuthTabContext& context, int authChoice, EncryptionMenuState& menu);

struct SecurityChoice {
    int auth = 0;
    int encryption = 0;
};

// The choices after an authentication is chosen: one the network cannot
// take falls back to Open, and the encryption follows the authentication.
SecurityChoice ApplyAuthChoice(const AuthTabContext& context, SecurityChoice choice);
