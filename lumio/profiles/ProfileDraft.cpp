/*
 * Copies, clamps and resets the settings of a profile draft. The PAC list is handled apart from
 * the other fields because a draft holds it through a raw pointer: a copy leaves each side its own
 * list, and a reset frees the list before the fields are overwritten.
 */
#include "lumio/profiles/ProfileDraft.h"

#include <string.h>

#include "platform/secure/SecureText.h"

// The comparison is made at 64 bits before narrowing, so 4294967297 gives kDraftCertBytes; cast to
// int first, it would typically become 1.
int ClampDraftCertLength(int64_t length)
{
    return length < 0 ? 0 : (length > kDraftCertBytes ? kDraftCertBytes : static_cast<int>(length));
}

// A field added to ProfileDraft must be added here too, or `to` keeps its old value.
void CopyProfileDraft(ProfileDraft& to, const ProfileDraft& from)
{
    if (&to == &from)
        return;
    VdPacListEntry* const pacList = to.PacList;
    const int pacCount = to.PacCount;
    to.AuthenProtocol = from.AuthenProtocol;
    to.TunnelProtocol = from.TunnelProtocol;
    to.ProvisioningTunnel = from.ProvisioningTunnel;
    to.TtlsTunnelProtocol = from.TtlsTunnelProtocol;
    to.SessionResumption = from.SessionResumption;
    to.ID = from.ID;
    to.Password = from.Password;
    to.LoadedID = from.LoadedID;
    to.LoadedPassword = from.LoadedPassword;
    to.DomainName = from.DomainName;
    to.PasswordMode = from.PasswordMode;
    to.UseClientCert = from.UseClientCert;
    to.UseServerCert = from.UseServerCert;
    to.UsePAC = from.UsePAC;
    to.ProvisionMode = from.ProvisionMode;
    to.PACFilePath = from.PACFilePath;
    to.IntermediateCert = from.IntermediateCert;
    to.ServerName = from.ServerName;
    to.NameRule = from.NameRule;
    // A length is clamped to its block, so a later copy by length stays inside it.
    to.ServerCertLen = ClampDraftCertLength(from.ServerCertLen);
    memcpy(to.ServerCertData, from.ServerCertData, sizeof to.ServerCertData);
    to.ClientCertLen = ClampDraftCertLength(from.ClientCertLen);
    memcpy(to.ClientCertData, from.ClientCertData, sizeof to.ClientCertData);
    to.UseSmartCard = from.UseSmartCard;
    to.IDMode = from.IDMode;
    to.CacheUserInfo = from.CacheUserInfo;
    to.PacList = pacList;
    to.PacCount = pacCount;
}

void FreeDraftPacList(ProfileDraft& draft)
{
    // The array must come from new[]. Nulling the pointer makes a second call harmless.
    delete[] draft.PacList;
    draft.PacList = nullptr;
    draft.PacCount = 0;
}

void ResetProfileDraft(ProfileDraft& draft)
{
    const CString domain = draft.DomainName;
    FreeDraftPacList(draft);
    // The password texts are secrets: overwritten before they go.
    SecureWipe(draft.Password);
    SecureWipe(draft.LoadedPassword);
    // This overwrites the list pointer as well, so a list not yet freed would leak here.
    draft = ProfileDraft();
    draft.DomainName = domain;
}
