// The single sign-on pages' decisions, free of windows and of Nivex calls:
// which stored profiles the logon may use, what the logon key's record
// says, the persistent-connection rule over the credential choice, the
// record APPLY hands to Nivex, and the per-profile bits of SSOInfoInProf.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "nivex/include/NivexTypes.h"

// What the pages say when the chosen single sign-on profile is no longer stored.
extern const char kSsoProfileGoneText[];

// Where the logon takes the credentials from (the three radio buttons).
enum SsoCredentialSource { SSO_CREDS_WINLOGON = 0, SSO_CREDS_PROFILE = 1, SSO_CREDS_PROMPT = 2 };

// Whether a stored profile can be the logon's: EAP-FAST or LEAP only.
bool SsoProfileOffered(const VdProfile& profile);
// The names of the offered profiles, in the stored order (each name ends
// at its field).
std::vector<std::string> SsoProfileNames(const VdProfile* profiles, size_t count);

// What the page shows of the logon key's record.
struct SsoState {
    int enable = 0;              // single sign-on on
    int credentialSource = SSO_CREDS_PROMPT;
    int persistent = 0;          // keep the connection after logon
};
// The state of a record NIVR_ReadSSOStatus answered with readResult:
// false (out untouched) when the key did not open or single sign-on is
// not installed. The texts are read only within their fields.
bool SsoStateOf(int readResult, const VdSsoRecord& record, SsoState* out);

// The persistent-connection rule: which of the Windows-logon and prompt
// radio buttons stay selectable, the credential source that results, and
// whether persistent connection is written off at once.
struct SsoCredentialRule {
    bool otherSourcesEnabled = false;  // the Windows-logon and prompt buttons and their labels
    int credentialSource = SSO_CREDS_PROFILE;
    bool writePersistentOff = false;   // NIVR_WriteSSOEnablePersConn(0) now
};
SsoCredentialRule SsoPersistentRule(int enable, int persistent, int credentialSource);

// The record APPLY passes to NIVR_WriteSSOSetting: zeroed, the logon
// library's name, the adapter's description and the profile's name, each
// cut to its field and terminated.
VdSsoRecord SsoApplyRecord(int enable, const char* cardName, size_t cardNameSize, const std::string& profileName);
// The persistent-connection value APPLY writes.
int SsoPersistentToWrite(int enable, int persistent);

// The language slot of a profile's method text (EAP-FAST, LEAP), or -1.
int SsoMethodTextSlot(uint32_t authenProtocol);
// A text field of a record from outside, ended at its size.
std::string SsoFieldText(const char* field, size_t size);

// The per-profile flags of the 802.1X page's single sign-on tab.
struct ProfileSsoFlags {
    int enable = 0;              // bit 0
    int allowMachineAuth = 0;    // bit 1
    int logonType = 0;           // bit 2: 0 before, 1 after the Windows logon
};
ProfileSsoFlags ProfileSsoFlagsOf(uint32_t bits);
// The bits the profile editor stores: from Windows Vista on (version code
// 10 and above) the three flags, before it 0.
uint32_t ProfileSsoBitsToStore(int winOs, const ProfileSsoFlags& flags);
