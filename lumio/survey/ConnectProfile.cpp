/*
 * Builds the profile for joining a scanned network and looks after the choices it is built from.
 * The editor's answer is merged into the held choices by TakeConnectChoices; BuildConnectProfile
 * then combines them with the scan entry and the 802.1X draft through Fill. Key material passes
 * through all of these structures, so replacing, resetting or failing goes together with a wipe.
 */
#include "lumio/survey/ConnectProfile.h"

#include <string.h>

#include "nivex/include/ProfileValues.h"
#include "lumio/profiles/SecurityMenuChoices.h"
#include "lumio/survey/SurveyRows.h"
#include "platform/secure/SecureText.h"

namespace {

// Refuses a text as long as the field, since the terminator needs one byte: a field of 8 takes at
// most 7 characters. Clearing the whole field first leaves no old bytes behind a shorter text.
bool CopyText(char* field, size_t size, const CString& text)
{
    const size_t n = static_cast<size_t>(text.GetLength());
    if (n >= size)
        return false;
    memset(field, 0, size);
    memcpy(field, text.GetString(), n);
    return true;
}

bool Infrastructure(const NDIS_WLAN_BSSID_EX& e)
{
    return EntryMode(e) == Ndis802_11Infrastructure;
}

// A choice outside these three, such as WEP, returns the caller's current cipher, so the caller's
// default survives.
uint32_t CipherOfEncryption(int choice, uint32_t otherwise)
{
    switch (choice) {
    case ENCRYPTION_CHOICE_TKIP: return VD_CIPHER_TKIP;
    case ENCRYPTION_CHOICE_AES: return VD_CIPHER_AES;
    case ENCRYPTION_CHOICE_SMS4: return VD_CIPHER_SMS4;
    default: return otherwise;
    }
}

// Writes into p as it goes and can return false halfway, with identity and password already
// copied. It therefore counts on BuildConnectProfile to pass a zeroed profile and a non-null
// entry, and to wipe p after a failure. Fields of branches not taken keep their zeros.
bool Fill(VdProfile& p, const ConnectTarget& t, const ConnectChoices& c, const ProfileDraft& d)
{
    const NDIS_WLAN_BSSID_EX& e = *t.entry;
    const bool infra = Infrastructure(e);
    uint32_t authMode = VD_AUTH_OPEN;
    uint32_t cipher = VD_CIPHER_NONE;
    p.Use8021X = 0;
    // A clear Privacy field alone does not make the network open: a security class from
    // AUTH_CLASS_WPA to AUTH_CLASS_CCKM still sends it through the secured branch. For an open
    // network the choices are ignored, and open authentication with no cipher stays.
    const bool open = e.Privacy == 0 && !(t.authClass >= AUTH_CLASS_WPA && t.authClass <= AUTH_CLASS_CCKM);
    if (!open) {
        // Two ways lead to 802.1X, both needing wpaCapable: an enterprise choice on an
        // infrastructure network, or open or shared authentication with use8021X set, which is
        // accepted in either mode.
        if (t.wpaCapable && ((infra && AuthChoiceIsEnterprise(c.auth)) ||
                             ((c.auth == AUTH_CHOICE_OPEN || c.auth == AUTH_CHOICE_SHARED) && c.use8021X))) {
            p.Use8021X = 1;
            p.AuthenProtocol = static_cast<uint32_t>(d.AuthenProtocol);
            // The draft holds the TTLS tunnel method apart from that of the other protocols, while
            // the profile has one field for both.
            p.TunnelProtocol = static_cast<uint32_t>(d.AuthenProtocol == VD_EAP_TTLS ? d.TtlsTunnelProtocol
                                                                                     : d.TunnelProtocol);
            p.SessionResumption = static_cast<uint32_t>(d.SessionResumption);
            p.ProvisioningTunnel = static_cast<uint32_t>(d.ProvisioningTunnel);
            p.IDMode = static_cast<uint32_t>(d.IDMode);
            if (!CopyText(p.ID, sizeof p.ID, d.ID) || !CopyText(p.Password, sizeof p.Password, d.Password) ||
                !CopyText(p.DomainName, sizeof p.DomainName, d.DomainName))
                return false;
            p.PasswordMode = static_cast<uint32_t>(d.PasswordMode);
            p.UseClientCert = static_cast<uint32_t>(d.UseClientCert);
            p.UseSmartCard = static_cast<uint32_t>(d.UseSmartCard);
            p.CacheUserInfo = static_cast<uint32_t>(d.CacheUserInfo);
            if (d.UseClientCert) {
                // The clamped length serves both as the stored length and as the copy count, so
                // the two cannot disagree.
                const int n = ClampDraftCertLength(d.ClientCertLen);
                p.ClientCertLen = static_cast<uint32_t>(n);
                memcpy(p.ClientCertData, d.ClientCertData, static_cast<size_t>(n));
            }
            p.UseServerCert = static_cast<uint32_t>(d.UseServerCert);
            if (d.UseServerCert) {
                p.IntermediateCert = static_cast<uint32_t>(d.IntermediateCert);
                p.NameRule = static_cast<uint32_t>(d.NameRule);
                if (!CopyText(p.ServerName, sizeof p.ServerName, d.ServerName))
                    return false;
                const int n = ClampDraftCertLength(d.ServerCertLen);
                p.ServerCertLen = static_cast<uint32_t>(n);
                memcpy(p.ServerCertData, d.ServerCertData, static_cast<size_t>(n));
            }
            if (infra) {
                // With open or shared authentication none of these match, and authMode stays open
                // until the WEP branch below may change it.
                if (c.auth == AUTH_CHOICE_WPA)
                    authMode = VD_AUTH_WPA;
                else if (c.auth == AUTH_CHOICE_WPA2)
                    authMode = VD_AUTH_WPA2;
                else if (c.auth == AUTH_CHOICE_CCKM)
                    authMode = VD_AUTH_CCKM;
                if (c.encryption == ENCRYPTION_CHOICE_TKIP || c.encryption == ENCRYPTION_CHOICE_AES)
                    cipher = CipherOfEncryption(c.encryption, cipher);
            }
            p.UsePAC = static_cast<uint32_t>(d.UsePAC);
            p.ProvisionMode = static_cast<uint32_t>(d.ProvisionMode);
            if (!CopyText(p.PACFilePath, sizeof p.PACFilePath, d.PACFilePath))
                return false;
        }
        if (infra && c.auth == AUTH_CHOICE_WAPI_CERT) {
            authMode = VD_AUTH_WAPI_CERT;
            if (c.encryption == ENCRYPTION_CHOICE_SMS4)
                cipher = VD_CIPHER_SMS4;
            if (!CopyText(p.UserCertPath, sizeof p.UserCertPath, c.wapiUserCert) ||
                !CopyText(p.ASCertPath, sizeof p.ASCertPath, c.wapiAsCert))
                return false;
        }
        // An ad hoc network takes WPA2-PSK or WPA-None here, an infrastructure one WPA-PSK,
        // WPA2-PSK or WAPI-PSK. A choice that does not fit the mode leaves authMode as it was.
        if ((infra && (c.auth == AUTH_CHOICE_WPA_PSK || c.auth == AUTH_CHOICE_WPA2_PSK ||
                       c.auth == AUTH_CHOICE_WAPI_PSK)) ||
            (!infra && (c.auth == AUTH_CHOICE_WPA2_PSK || c.auth == AUTH_CHOICE_WPA_NONE))) {
            if (infra)
                authMode = c.auth == AUTH_CHOICE_WPA_PSK    ? VD_AUTH_WPA_PSK
                           : c.auth == AUTH_CHOICE_WPA2_PSK ? VD_AUTH_WPA2_PSK
                                                            : VD_AUTH_WAPI_PSK;
            else
                authMode = c.auth == AUTH_CHOICE_WPA2_PSK ? VD_AUTH_WPA2_PSK : VD_AUTH_WPA_NONE;
            if (infra && c.auth == AUTH_CHOICE_WAPI_PSK)
                p.WAPIPSK_KEYTYPE = static_cast<uint32_t>(c.wapiKeyType);
            const size_t n = static_cast<size_t>(c.psk.GetLength());
            // Unlike CopyText, this lets the key fill the field to its last byte: WPAPSKLen
            // carries the length, so readers must not look for a terminator.
            if (n > sizeof p.WPAPSK)
                return false;
            memcpy(p.WPAPSK, c.psk.GetString(), n);
            p.WPAPSKLen = static_cast<uint32_t>(n);
            cipher = CipherOfEncryption(c.encryption, cipher);
        } else if (c.auth == AUTH_CHOICE_SHARED ||
                   (c.auth == AUTH_CHOICE_OPEN && c.encryption == ENCRYPTION_CHOICE_WEP)) {
            authMode = c.auth == AUTH_CHOICE_SHARED ? VD_AUTH_SHARED : VD_AUTH_OPEN;
            cipher = c.encryption == ENCRYPTION_CHOICE_WEP ? VD_CIPHER_WEP : VD_CIPHER_NONE;
            for (int i = 0; i < 4; ++i) {
                memcpy(p.WEPKey[i].Key, c.keyText[i], sizeof c.keyText[i]);
                // Ends the key text inside the field even if the source text had no terminator.
                p.WEPKey[i].Key[sizeof p.WEPKey[i].Key - 1] = 0;
                p.WEPKey[i].KeyType = c.keyType[i] ? 1 : 0;
            }
            // The key number counts from 1 while WEPKey is indexed from 0; a value outside 1..4
            // falls back to 1.
            p.WEPKeyUse = static_cast<uint32_t>(c.defaultKey >= 1 && c.defaultKey <= 4 ? c.defaultKey : 1);
        }
    }
    p.AuthMode = authMode;
    p.CipherMode = cipher;
    p.ProfileKind = 1;
    NDIS_802_11_SSID ssid = e.Ssid;
    // SsidLength comes from the scan data, and an SSID has at most 32 bytes; the typed SSID gets
    // the same limit.
    if (ssid.SsidLength > 32)
        ssid.SsidLength = 32;
    if (t.hiddenSsid) {
        ssid = t.typedSsid;
        if (ssid.SsidLength > 32)
            ssid.SsidLength = 32;
    }
    p.SSID = ssid;
    // Only an infrastructure network whose SSID was not typed is tied to the access point's BSSID.
    // Ad hoc and hidden networks are left with FixedBssid 0 and a zeroed ProfileBssid.
    if (infra && !t.hiddenSsid) {
        memcpy(p.ProfileBssid, e.MacAddress, 6);
        p.FixedBssid = 1;
    } else {
        p.FixedBssid = 0;
    }
    p.SkipPhySetup = 0;
    p.ACPowerCam = 0;
    p.ProfilePSMode = t.psMode;
    p.RtsThresh = 2347;
    p.FragThresh = 2346;
    p.PreambleType = 2;
    p.NetworkType = EntryMode(e);
    p.TXPower = 0;
    p.Channel = e.Configuration.DSConfig;
    return true;
}

} // namespace

bool BuildConnectProfile(VdProfile& p, const ConnectTarget& t, const ConnectChoices& c, const ProfileDraft& d)
{
    // Comes before the null check so that a missing entry also leaves the caller with a zeroed
    // profile.
    SecureZeroMemory(&p, sizeof p);
    if (!t.entry)
        return false;
    if (Fill(p, t, c, d))
        return true;
    // Fill may have copied a password, certificate or key before the text that did not fit.
    SecureZeroMemory(&p, sizeof p);
    return false;
}

bool NeedsEapHostConfig(const VdProfile& p, int winOs)
{
    // Use8021X matters only with open authentication; the three enterprise modes count by
    // themselves. A pre-shared key or shared mode gives false whatever AuthenProtocol holds.
    const bool eapAuth = p.AuthMode == VD_AUTH_WPA || p.AuthMode == VD_AUTH_WPA2 || p.AuthMode == VD_AUTH_CCKM ||
                         (p.AuthMode == VD_AUTH_OPEN && p.Use8021X);
    return eapAuth && p.AuthenProtocol == VD_EAP_FAST && winOs >= VD_OS_VISTA;
}

void TakeConnectChoices(ConnectChoices& to, ProfileDraft& draft, const ConnectChoicesUpdate& update,
                        const ProfileDraft& editorDraft)
{
    const ConnectChoices& from = update.choices;
    // Authentication, encryption, default key, use8021X and the WAPI certificate paths are taken
    // on every update; only the draft and the keys depend on the update's flags.
    to.auth = from.auth;
    to.encryption = from.encryption;
    to.defaultKey = from.defaultKey;
    to.use8021X = from.use8021X;
    if (update.draft)
        CopyProfileDraft(draft, editorDraft);
    to.wapiUserCert = from.wapiUserCert;
    to.wapiAsCert = from.wapiAsCert;
    if (update.wepKeys) {
        for (int i = 0; i < 4; ++i) {
            to.keyType[i] = from.keyType[i];
            memcpy(to.keyText[i], from.keyText[i], sizeof to.keyText[i]);
            to.keyText[i][sizeof to.keyText[i] - 1] = 0;
        }
    }
    if (update.psk) {
        // Wiped before the assignment, which by itself does not promise to clear the old
        // characters. The key's format moves with it, so the two always describe the same entry.
        SecureWipe(to.psk);
        to.psk = from.psk;
        to.wapiKeyType = from.wapiKeyType;
    }
}

void WipeConnectKeys(ConnectChoices& c)
{
    SecureWipe(c.psk);
    SecureZeroMemory(c.keyText, sizeof c.keyText);
}

void ResetConnectChoices(ConnectChoices& c)
{
    // The wipe has to come first: assigning fresh choices is no guaranteed erasure of the old
    // pre-shared key's buffer. Afterwards defaultKey is 1 again and the other numbers are 0.
    WipeConnectKeys(c);
    c = ConnectChoices();
}
