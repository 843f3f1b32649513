/*
 * Translates between single sign-on records and the values the pages work with, keeping no state
 * between calls. SsoStateOf reads a record into the three values that SsoPersistentRule takes to
 * settle the credential source; SsoApplyRecord and SsoPersistentToWrite form what goes back.
 * Stored text fields pass through SsoFieldText, which stops at the field's size when no zero byte
 * ends the text.
 */
#include "lumio/sso/SsoRules.h"

#include <string.h>

#include "lumio/events/AuthLog.h"
#include "lumio/language/LanguageTable.h"
#include "nivex/include/NivexTypes.h"
#include "nivex/include/ProfileValues.h"

const char kSsoProfileGoneText[] = "Selected profile is removed in SSO page.\nPlease re-select profile in SSO page";

namespace {

const char kLogonLibrary[] = "VandekGina.DLL";

}  // namespace

bool SsoProfileOffered(const VdProfile& profile)
{
    return profile.AuthenProtocol == VD_EAP_FAST || profile.AuthenProtocol == VD_EAP_LEAP;
}

std::vector<std::string> SsoProfileNames(const VdProfile* profiles, size_t count)
{
    std::vector<std::string> names;
    // The null test is part of the loop condition, so a null array gives an empty list whatever
    // count says.
    for (size_t i = 0; profiles && i < count; ++i)
        if (SsoProfileOffered(profiles[i]))
            names.push_back(SsoFieldText(profiles[i].ProfileName, sizeof profiles[i].ProfileName));
    return names;
}

std::string SsoFieldText(const char* field, size_t size)
{
    return field ? std::string(field, strnlen(field, size)) : std::string();
}

bool SsoStateOf(int readResult, const VdSsoRecord& record, SsoState* out)
{
    if (readResult != 0 || record.SSOInstall == 0 || !out)
        return false;
    out->enable = record.SSOEnable != 0 ? 1 : 0;
    const std::string saved = SsoFieldText(record.SavedPassword, sizeof record.SavedPassword);
    // SavedPassword is compared as a source code here: "0" is the Windows logon, "1" the profile,
    // and any other text, an empty one included, the prompt.
    out->credentialSource = saved == "0" ? SSO_CREDS_WINLOGON : saved == "1" ? SSO_CREDS_PROFILE : SSO_CREDS_PROMPT;
    out->persistent = SsoFieldText(record.SSOEnablePersistentConnection,
                                   sizeof record.SSOEnablePersistentConnection) == "1"
                          ? 1
                          : 0;
    return true;
}

SsoCredentialRule SsoPersistentRule(int enable, int persistent, int credentialSource)
{
    SsoCredentialRule rule;
    // Only enable 1 with persistent 0 keeps the caller's source. Otherwise the rule's defaults
    // stand: enable 1, persistent 1 and source 2 come back as SSO_CREDS_PROFILE with the other
    // buttons off.
    if (!persistent && enable == 1) {
        rule.otherSourcesEnabled = true;
        rule.credentialSource = credentialSource;
        rule.writePersistentOff = true;
    }
    return rule;
}

VdSsoRecord SsoApplyRecord(int enable, const char* cardName, size_t cardNameSize, const std::string& profileName)
{
    VdSsoRecord record;
    // Fields not set below, such as SSOInstall and SavedPassword, stay zero; the persistent value
    // is not carried in this record.
    memset(&record, 0, sizeof record);
    record.SSOEnable = enable != 0 ? 1u : 0u;
    CopyBoundedText(record.GinaDLL, sizeof record.GinaDLL, kLogonLibrary, sizeof kLogonLibrary - 1);
    if (cardName)
        CopyBoundedText(record.CardName, sizeof record.CardName, cardName, strnlen(cardName, cardNameSize));
    CopyBoundedText(record.ProfileName, sizeof record.ProfileName, profileName.c_str(), profileName.size());
    return record;
}

int SsoPersistentToWrite(int enable, int persistent)
{
    return enable == 1 ? persistent : 0;
}

int SsoMethodTextSlot(uint32_t authenProtocol)
{
    if (authenProtocol == VD_EAP_FAST)
        return IDS_8021X_EAP_EAP_FAST;
    if (authenProtocol == VD_EAP_LEAP)
        return IDS_LEAP;
    return -1;
}

ProfileSsoFlags ProfileSsoFlagsOf(uint32_t bits)
{
    ProfileSsoFlags flags;
    flags.enable = (bits & 1u) ? 1 : 0;
    flags.allowMachineAuth = (bits & 2u) ? 1 : 0;
    flags.logonType = (bits & 4u) ? 1 : 0;
    return flags;
}

uint32_t ProfileSsoBitsToStore(int winOs, const ProfileSsoFlags& flags)
{
    if (winOs < VD_OS_VISTA)
        return 0;
    // The inverse of ProfileSsoFlagsOf for bits 0 to 2: enable and logonType alone give 1 | 4 = 5.
    return (flags.enable ? 1u : 0u) | (flags.allowMachineAuth ? 2u : 0u) | (flags.logonType ? 4u : 0u);
}
