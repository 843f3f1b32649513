/*
 * Keeps wireless profiles, the active connection and WPS credentials as named text values in INI
 * sections. Public methods turn the device path into a store name and then work through Section, a
 * view of one section that converts numbers, texts, hexadecimal data and secrets for m_store.
 * WriteProfileValues and ReadProfileValues are counterparts, so a value added to one belongs in
 * the other under the same name. SaveProfile, CopyProfileToRoot and WriteWpsList hold the store's
 * lock across their several writes.
 */
#include "IniProfileStore.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "Convert.h"
#include "Hex.h"
#include "IniFileIo.h"
#include "MS80211.h"
#include "ProfileDefaults.h"
#include "Secret.h"

using namespace inistore;

namespace {

constexpr char kConfig[] = "Config";
constexpr char kCommon[] = "Common";
// Written when a profile's frequency belongs to no known channel.
constexpr uint32_t kDefaultChannelNumber = 1;

// One section of one store file, numbers and texts as the profile table
// keeps them.
class Section {
public:
    // The store and the store name are kept by reference and must outlive the Section. The section
    // name is copied, so a temporary made from a char array will do.
    Section(CIniStore& store, const std::string& name, int role, const std::string& section)
        : m_store(store), m_name(name), m_role(role), m_section(section)
    {
    }

    std::string Text(const char* valueName) const { return m_store.ReadValue(m_name, m_role, m_section, valueName); }
    // A number when the value is not empty.
    bool Number(const char* valueName, uint32_t* out) const
    {
        const std::string text = Text(valueName);
        if (text.empty())
            return false;
        *out = static_cast<uint32_t>(atoi(text.c_str()));
        return true;
    }
    // Leaves the field as it was when the value is empty, so callers preset a default or rely on
    // what the record already holds.
    void ReadNumber(const char* valueName, uint32_t* field) const { Number(valueName, field); }
    // A text into a field of size bytes, cut to fit and terminated.
    template <size_t N>
    void ReadText(const char* valueName, char (&field)[N]) const
    {
        std::string text = Text(valueName);
        // An empty value does not clear the field; a caller that wants the old text gone clears it
        // beforehand.
        if (text.empty())
            return;
        const size_t length = text.size() < N - 1 ? text.size() : N - 1;
        memcpy(field, text.data(), length);
        field[length] = '\0';
        // The text may be a password, so this copy is wiped before its memory is released.
        SecureWipe(&text[0], text.size());
    }
    // Hexadecimal digits into at most room bytes; the bytes decoded.
    size_t ReadHex(const char* valueName, uint8_t* out, size_t room) const
    {
        std::string text = Text(valueName);
        const size_t decoded = HexDecode(text.c_str(), text.size(), out, room);
        if (!text.empty())
            SecureWipe(&text[0], text.size());
        return decoded;
    }

    bool Write(const char* valueName, const std::string& value) const
    {
        return m_store.WriteValue(m_name, m_role, m_section, valueName, value);
    }
    bool WriteNumber(const char* valueName, uint32_t value) const
    {
        char text[16];
        // Written as a signed number: 0xFFFFFFFF goes out as "-1", and the atoi and cast in Number
        // bring back the same 32 bits.
        snprintf(text, sizeof text, "%d", static_cast<int>(value));
        return Write(valueName, text);
    }
    template <size_t N>
    bool WriteText(const char* valueName, const char (&field)[N]) const
    {
        // The search for the end stops at the field's size, so a field without a terminator is
        // written whole and not read past.
        return Write(valueName, std::string(field, strnlen(field, N)));
    }
    // Takes an explicit length because the data need not be terminated, and wipes its temporary
    // copy whether or not the write succeeded.
    bool WriteSecret(const char* valueName, const void* data, size_t length) const
    {
        std::string value(static_cast<const char*>(data), length);
        const bool written = Write(valueName, value);
        if (!value.empty())
            SecureWipe(&value[0], value.size());
        return written;
    }

private:
    CIniStore& m_store;
    const std::string& m_name;
    int m_role;
    std::string m_section;
};

const char* const kWepKeyNames[4] = {"WEPKey1", "WEPKey2", "WEPKey3", "WEPKey4"};
const char* const kWepTypeNames[4] = {"WEPKey1Type", "WEPKey2Type", "WEPKey3Type", "WEPKey4Type"};

// Lets SaveProfile refuse a name without a zero byte before it builds a string from it, which
// would read past the field.
template <size_t N>
bool IsTerminatedField(const char (&field)[N])
{
    return memchr(field, '\0', N) != nullptr;
}

// The part of a WEP key field up to its first zero byte.
size_t KeyLength(const VdWepKeyEntry& key)
{
    return strnlen(key.Key, sizeof key.Key);
}

// A certificate identifier: its length, clamped to the field, and its bytes
// as lowercase hexadecimal digits.
bool WriteCertificate(const Section& s, const char* lengthName, const char* dataName, uint32_t length,
                      const uint8_t (&data)[sizeof(VdCertBlob::Data)])
{
    // The clamped length is also the one stored, so number and digits agree: 3 bytes give a length
    // of 3 and 6 digits.
    const uint32_t kept = length <= sizeof data ? length : sizeof data;
    return s.WriteNumber(lengthName, kept) && s.Write(dataName, HexEncode(data, kept));
}

// Each write stands before "&& ok", so the later values are still attempted after a failure, and
// the result is true only when all succeeded. The profile's name and its EAP blob are not written
// here; SaveProfile deals with both.
bool WriteProfileValues(const Section& s, const VdProfile& p)
{
    bool ok = true;
    auto number = [&](const char* name, uint32_t value) { ok = s.WriteNumber(name, value) && ok; };
    auto text = [&](const char* name, const std::string& value) { ok = s.Write(name, value) && ok; };

    number("ACPowerCam", p.ACPowerCam);
    number("AuthenProtocol", p.AuthenProtocol);
    number("AuthMode", p.AuthMode);
    number("CCX2Control", p.CCX2Control);
    int channel = 0;
    // The record holds a frequency while the file holds a channel number; ReadProfileValues
    // converts it back.
    number("Channel", FindFrequencyChannel(static_cast<int>(p.Channel), &channel) ? static_cast<uint32_t>(channel)
                                                                                   : kDefaultChannelNumber);
    number("UseClientCert", p.UseClientCert);
    // Without the flag no certificate values are written, and the reader does not look for them
    // either. The server certificate below works alike.
    if (p.UseClientCert)
        ok = WriteCertificate(s, "ClientCertLen", "ClientCertData", p.ClientCertLen, p.ClientCertData) && ok;
    ok = s.WriteText("DomainName", p.DomainName) && ok;
    number("CipherMode", p.CipherMode);
    number("UseFrag", p.UseFrag);
    number("FragThresh", p.FragThresh);
    ok = s.WriteSecret("ID", p.ID, strnlen(p.ID, sizeof p.ID)) && ok;
    ok = s.WriteSecret("Password", p.Password, strnlen(p.Password, sizeof p.Password)) && ok;
    number("IDMode", p.IDMode);
    number("IntermediateCert", p.IntermediateCert);
    number("NameRule", p.NameRule);
    number("NetworkType", p.NetworkType);
    ok = s.WriteText("PACFilePath", p.PACFilePath) && ok;
    number("PasswordMode", p.PasswordMode);
    number("PreambleType", p.PreambleType);
    number("ProfilePSMode", p.ProfilePSMode);
    number("ProvisioningTunnel", p.ProvisioningTunnel);
    number("ProvisionMode", p.ProvisionMode);
    number("UseRts", p.UseRts);
    number("RtsThresh", p.RtsThresh);
    number("UseServerCert", p.UseServerCert);
    if (p.UseServerCert)
        ok = WriteCertificate(s, "ServerCertLen", "ServerCertData", p.ServerCertLen, p.ServerCertData) && ok;
    ok = s.WriteText("ServerName", p.ServerName) && ok;
    number("SessionResumption", p.SessionResumption);
    // The SSID is counted bytes without a terminator, so its length is clamped before it bounds
    // the copy.
    const size_t ssidLength = p.SSID.SsidLength <= 32 ? p.SSID.SsidLength : 32;
    text("SSID", std::string(reinterpret_cast<const char*>(p.SSID.Ssid), ssidLength));
    number("TunnelProtocol", p.TunnelProtocol);
    number("TXPower", p.TXPower);
    number("Use8021X", p.Use8021X);
    number("UsePAC", p.UsePAC);
    number("WAPIPSK_KEYTYPE", p.WAPIPSK_KEYTYPE);
    for (int i = 0; i < 4; ++i)
        number(kWepTypeNames[i], p.WEPKey[i].KeyType);
    for (int i = 0; i < 4; ++i) {
        const VdWepKeyEntry& key = p.WEPKey[i];
        // Type 0 stores the key's characters as they are. Other types store hexadecimal digits, so
        // the key bytes 41 42 become "4142".
        if (key.KeyType == 0) {
            ok = s.WriteSecret(kWepKeyNames[i], key.Key, KeyLength(key)) && ok;
        } else {
            std::string hex = HexEncode(reinterpret_cast<const uint8_t*>(key.Key), KeyLength(key), HexCase::Upper);
            ok = s.WriteSecret(kWepKeyNames[i], hex.data(), hex.size()) && ok;
            if (!hex.empty())
                SecureWipe(&hex[0], hex.size());
        }
    }
    number("WEPKeyUse", p.WEPKeyUse);
    // No length is stored beside this value: the reader takes the size of the text as WPAPSKLen.
    ok = s.WriteSecret("WPAPSK", p.WPAPSK, p.WPAPSKLen <= sizeof p.WPAPSK ? p.WPAPSKLen : sizeof p.WPAPSK) && ok;
    number("SSOInfoInProf", p.SSOInfoInProf);
    number("UseDiagnostic", p.UseDiagnostic);
    number("CacheUserInfo", p.CacheUserInfo);
    ok = s.WriteText("UserCertPath", p.UserCertPath) && ok;
    ok = s.WriteText("ASCertPath", p.ASCertPath) && ok;
    return ok;
}

// A certificate identifier: its stored length, clamped to the field and to
// the bytes its text holds.
void ReadCertificate(const Section& s, const char* lengthName, const char* dataName, uint32_t* length, uint8_t* data,
                     size_t room)
{
    // The incoming *length serves when none is stored. The final one is limited by the field and
    // by the digits present: a stored 10 with 8 digits gives 4 bytes.
    uint32_t stored = *length;
    s.Number(lengthName, &stored);
    const size_t wanted = stored <= room ? stored : room;
    // Must hold room bytes, so room may not exceed the size of VdCertBlob::Data. Decoding aside
    // lets the field be cleared first, which leaves zeros after the last certificate byte.
    uint8_t bytes[sizeof(VdCertBlob::Data)] = {};
    const size_t decoded = s.ReadHex(dataName, bytes, wanted);
    memset(data, 0, room);
    memcpy(data, bytes, decoded);
    *length = static_cast<uint32_t>(decoded);
}

// For an empty value the record's own content stays, except in fields that are reset here first,
// such as the cipher mode, the thresholds and the credentials. p->ProfileName must be set before
// the call, because the EAP blob is looked up by it.
void ReadProfileValues(const Section& s, CIniStore& store, const std::string& storeName, VdProfile* p)
{
    s.ReadNumber("ACPowerCam", &p->ACPowerCam);
    s.ReadNumber("AuthenProtocol", &p->AuthenProtocol);
    s.ReadNumber("AuthMode", &p->AuthMode);
    s.ReadNumber("CCX2Control", &p->CCX2Control);
    uint32_t channel = 0;
    int kHz = 0;
    // A missing or unknown channel keeps the frequency that the record already has.
    if (s.Number("Channel", &channel) && FindChannelFrequency(static_cast<int>(channel), &kHz))
        p->Channel = static_cast<uint32_t>(kHz);
    p->UseClientCert = 0;
    s.ReadNumber("UseClientCert", &p->UseClientCert);
    if (p->UseClientCert)
        ReadCertificate(s, "ClientCertLen", "ClientCertData", &p->ClientCertLen, p->ClientCertData,
                        sizeof p->ClientCertData);
    memset(p->DomainName, 0, sizeof p->DomainName);
    s.ReadText("DomainName", p->DomainName);
    p->CipherMode = kDefaultCipherMode;
    // The read has already overwritten the field, so a number above the last known mode must be
    // put back to the default here.
    if (s.Number("CipherMode", &p->CipherMode) && p->CipherMode > VD_CIPHER_AES_MFP)
        p->CipherMode = kDefaultCipherMode;
    s.ReadNumber("UseFrag", &p->UseFrag);
    p->FragThresh = kDefaultFragThresh;
    // With fragmentation off the default stands even if the file holds another threshold.
    // RtsThresh follows UseRts in the same way.
    if (p->UseFrag)
        s.ReadNumber("FragThresh", &p->FragThresh);
    // Cleared first because ReadText skips an empty value, and the identity of a profile read
    // earlier into this record must not stay.
    SecureWipe(p->ID, sizeof p->ID);
    s.ReadText("ID", p->ID);
    SecureWipe(p->Password, sizeof p->Password);
    s.ReadText("Password", p->Password);
    s.ReadNumber("IDMode", &p->IDMode);
    s.ReadNumber("IntermediateCert", &p->IntermediateCert);
    s.ReadNumber("NameRule", &p->NameRule);
    p->NetworkType = kDefaultNetworkType;
    s.ReadNumber("NetworkType", &p->NetworkType);
    memset(p->PACFilePath, 0, sizeof p->PACFilePath);
    s.ReadText("PACFilePath", p->PACFilePath);
    s.ReadNumber("PasswordMode", &p->PasswordMode);
    s.ReadNumber("PreambleType", &p->PreambleType);
    uint32_t psMode = 0;
    // Reduced to 0 or 1 by a signed comparison: "3" gives 1 and "-1" gives 0.
    if (s.Number("ProfilePSMode", &psMode))
        p->ProfilePSMode = static_cast<int32_t>(psMode) >= 1 ? 1 : 0;
    s.ReadNumber("ProvisioningTunnel", &p->ProvisioningTunnel);
    s.ReadNumber("ProvisionMode", &p->ProvisionMode);
    s.ReadNumber("UseRts", &p->UseRts);
    p->RtsThresh = kDefaultRtsThresh;
    if (p->UseRts)
        s.ReadNumber("RtsThresh", &p->RtsThresh);
    s.ReadNumber("UseServerCert", &p->UseServerCert);
    if (p->UseServerCert)
        ReadCertificate(s, "ServerCertLen", "ServerCertData", &p->ServerCertLen, p->ServerCertData,
                        sizeof p->ServerCertData);
    memset(p->ServerName, 0, sizeof p->ServerName);
    s.ReadText("ServerName", p->ServerName);
    s.ReadNumber("SessionResumption", &p->SessionResumption);
    const std::string ssid = s.Text("SSID");
    // The record's SSID is replaced only when one is stored. Clearing it first keeps the bytes
    // after a shorter name at zero.
    if (!ssid.empty()) {
        memset(&p->SSID, 0, sizeof p->SSID);
        p->SSID.SsidLength = static_cast<ULONG>(ssid.size() <= 32 ? ssid.size() : 32);
        memcpy(p->SSID.Ssid, ssid.data(), p->SSID.SsidLength);
    }
    s.ReadNumber("TunnelProtocol", &p->TunnelProtocol);
    s.ReadNumber("TXPower", &p->TXPower);
    s.ReadNumber("Use8021X", &p->Use8021X);
    s.ReadNumber("UsePAC", &p->UsePAC);
    s.ReadNumber("WAPIPSK_KEYTYPE", &p->WAPIPSK_KEYTYPE);
    // The types are read before the keys, because they decide whether each key's text is taken as
    // characters or as hexadecimal digits.
    for (int i = 0; i < 4; ++i)
        s.ReadNumber(kWepTypeNames[i], &p->WEPKey[i].KeyType);
    for (int i = 0; i < 4; ++i) {
        VdWepKeyEntry& key = p->WEPKey[i];
        if (key.KeyType == 0) {
            s.ReadText(kWepKeyNames[i], key.Key);  // at most 63 characters
            continue;
        }
        uint8_t bytes[sizeof key.Key] = {};
        // One byte is held back for a terminating zero, since KeyLength finds a key's end by its
        // first zero byte.
        const size_t decoded = s.ReadHex(kWepKeyNames[i], bytes, sizeof key.Key - 1);
        // Text that decodes to nothing leaves the record's key as it was.
        if (decoded) {
            SecureWipe(key.Key, sizeof key.Key);
            memcpy(key.Key, bytes, decoded);
        }
        SecureWipe(bytes, sizeof bytes);
    }
    s.ReadNumber("WEPKeyUse", &p->WEPKeyUse);
    std::string psk = s.Text("WPAPSK");
    if (!psk.empty()) {
        // Cut to the field without reserving a terminator, because WPAPSKLen carries the length.
        const size_t length = psk.size() <= sizeof p->WPAPSK ? psk.size() : sizeof p->WPAPSK;
        SecureWipe(p->WPAPSK, sizeof p->WPAPSK);
        memcpy(p->WPAPSK, psk.data(), length);
        p->WPAPSKLen = static_cast<uint32_t>(length);
        SecureWipe(&psk[0], psk.size());
    }
    memset(p->EapConfigBlob, 0, sizeof p->EapConfigBlob);
    p->EapConfigBlobLen = 0;
    // The blob comes from a record of the store's own, found by profile name, and not from this
    // section.
    const std::string hex = store.StoredBlobHex(storeName, p->ProfileName);
    p->EapConfigBlobLen = static_cast<uint32_t>(HexDecode(hex.c_str(), hex.size(), p->EapConfigBlob,
                                                          sizeof p->EapConfigBlob));
    s.ReadNumber("SSOInfoInProf", &p->SSOInfoInProf);
    p->UseDiagnostic = 0;
    s.ReadNumber("UseDiagnostic", &p->UseDiagnostic);
    p->CacheUserInfo = 0;
    s.ReadNumber("CacheUserInfo", &p->CacheUserInfo);
    s.ReadText("UserCertPath", p->UserCertPath);
    s.ReadText("ASCertPath", p->ASCertPath);
}

}  // namespace

CProfileStore::CProfileStore(int chipFamily, int encryptedPassword) : m_store(chipFamily, encryptedPassword) {}

CProfileStore::CProfileStore(int chipFamily, int encryptedPassword, const std::string& folder)
    : m_store(chipFamily, encryptedPassword, folder)
{
}

// The common gate of the public methods: false when the store is not usable or the path gives no
// store name.
bool CProfileStore::StoreName(const char* devicePath, std::string* name) const
{
    return m_store.Usable() && StoreNameOfDevicePath(devicePath, name);
}

// ProfileName is set before the store is checked, and the values are read before the profile's
// existence is tested. A result of 0 can therefore come with a record that has already changed.
int CProfileStore::ReadProfileData(VdProfile* out, const std::string& name, const char* devicePath)
{
    std::string store;
    if (!out)
        return 0;
    const size_t length = name.size() < sizeof out->ProfileName - 1 ? name.size() : sizeof out->ProfileName - 1;
    memset(out->ProfileName, 0, sizeof out->ProfileName);
    memcpy(out->ProfileName, name.data(), length);
    if (!StoreName(devicePath, &store) || !IsStorableProfileName(name))
        return 0;
    ReadProfileValues(Section(m_store, store, kRoleProfiles, name), m_store, store, out);
    return m_store.ProfileExists(store, name);
}

int CProfileStore::SaveProfile(const std::string& oldName, const VdProfile& profile, const char* devicePath)
{
    std::string store;
    // The terminator is checked before the name is used as a C string below.
    if (!IsTerminatedField(profile.ProfileName) || !StoreName(devicePath, &store))
        return 0;
    const std::string name(profile.ProfileName);
    if (!IsStorableProfileName(name))
        return 0;
    // Taken before the old state is read and held to the end, so that another writer using this
    // lock cannot step in between the copies, the switch and the delete. The lock gives up after
    // ten seconds, and nothing is then written.
    StoreLock lock(m_store.Folder());
    if (!lock.Owned())
        return 0;
    // From "Home" to "Work" is a rename; from "Home" to "HOME" is a rename that is also a
    // respelling. An empty, equal or unstorable old name makes this a plain save, and no old
    // profile is removed.
    const bool rename = !oldName.empty() && oldName != name && IsStorableProfileName(oldName);
    const bool respell = rename && SameProfileName(oldName, name);
    // The values are written into a section beside the stored ones, which
    // takes the profile's place in one rewrite of the file only once all of
    // it is written: a refused value or a failed write leaves every stored
    // profile as it was. A rename lets the old profile go only after that.
    // Sections are found ignoring case, so a profile renamed in case alone
    // takes the old one's place and is then spelt anew.
    const bool targetExisted = rename && !respell && m_store.ProfileExists(store, name);
    // Read before the first write: hex and length go along with the renamed profile, while
    // targetHex is what the new name's blob goes back to if the save fails.
    std::string hex, length, targetHex;
    if (rename) {
        hex = m_store.StoredBlobHex(store, oldName);
        length = m_store.ReadValue(store, kRoleProfiles, oldName, kEapBlobLength);
        if (targetExisted)
            targetHex = m_store.StoredBlobHex(store, name);
    }
    bool written = m_store.BeginBesideSection(store, name) && m_store.ClearProfileValues(store, kBesideSection) &&
                   WriteProfileValues(Section(m_store, store, kRoleProfiles, kBesideSection), profile);
    bool blobWritten = false;
    if (written && !hex.empty()) {  // the EAP blob moves with the profile
        // The blob record lies outside the section that is switched in, so dropping that section
        // does not undo it. blobWritten notes that a later failure has to put it back.
        blobWritten = m_store.WriteProfileBlob(store, name, hex);
        written = blobWritten && m_store.WriteValue(store, kRoleProfiles, kBesideSection, kEapBlobLength, length);
    }
    written = written && m_store.SwitchBesideSection(store, name);
    if (!written) {
        m_store.DropBesideSection(store);
        if (blobWritten) {  // the record of the name as it was
            // There are three ways back: a respelt profile gets its old spelling and blob, an
            // overwritten one gets its former blob, and a name that had no blob loses the new
            // record.
            if (respell)
                m_store.WriteProfileBlob(store, oldName, hex);
            else if (!targetHex.empty())
                m_store.WriteProfileBlob(store, name, targetHex);
            else
                m_store.RemoveBlobRecord(store, name);
        }
        return 0;
    }
    // Blob records are found ignoring case too: the one written above is the
    // old one spelt anew.
    if (respell)
        return m_store.RespellProfileSection(store, oldName, name);
    // The new profile is already in place, so a 0 from this delete concerns the old profile and
    // does not mean that the save was lost.
    if (rename)
        return m_store.DeleteProfileSection(store, oldName);
    return 1;
}

int CProfileStore::DeleteProfile(const std::string& name, const char* devicePath)
{
    std::string store;
    if (!StoreName(devicePath, &store) || !IsStorableProfileName(name))
        return 0;
    return m_store.DeleteProfileSection(store, name);
}

// On entry *count is the room in list, on return the number of stored profiles, which can be
// larger: room for 3 with 5 stored fills three records and returns 5. A null list or a count of 0
// only counts.
int CProfileStore::GetProfileList(VdProfile* list, int* count, const char* devicePath)
{
    std::string store;
    if (!count)
        return 0;
    const int room = list && *count > 0 ? *count : 0;
    if (!StoreName(devicePath, &store)) {
        *count = 0;
        return 0;
    }
    const std::vector<std::string> names = m_store.GetProfileNames(store);
    int n = 0;
    for (const std::string& name : names) {
        if (n < room) {
            // Zeroed because ReadProfileValues leaves fields without a stored value alone, and the
            // caller's old bytes would show through.
            memset(&list[n], 0, sizeof list[n]);
            ReadProfileData(&list[n], name, devicePath);
        }
        ++n;
    }
    *count = n;
    return 1;
}

int CProfileStore::GetActiveProfileName(std::string* out, const char* devicePath)
{
    std::string store;
    if (!StoreName(devicePath, &store))
        return 0;
    const std::string name = m_store.ReadValue(store, kRoleStation, kConfig, "CurProfile");
    // An empty name, as ResetDefaultConnection leaves it, counts as no active profile, and *out
    // stays unchanged.
    if (name.empty())
        return 0;
    *out = name;
    return 1;
}

// Makes a profile the active one: its name goes into "CurProfile" and the store copies its values
// to the configuration, both under one lock. The result is 1 only when both succeed.
int CProfileStore::CopyProfileToRoot(const std::string& name, const char* devicePath)
{
    std::string store;
    if (!StoreName(devicePath, &store) || !IsStorableProfileName(name))
        return 0;
    StoreLock lock(m_store.Folder());
    return lock.Owned() && m_store.WriteValue(store, kRoleStation, kConfig, "CurProfile", name) &&
                   m_store.CopyProfileToConfig(store, name)
               ? 1
               : 0;
}

int CProfileStore::ExportProfile(const std::string& name, const std::string& file, const char* devicePath)
{
    std::string store;
    // Existence is checked before the export, so an unknown name returns 0 without the file path
    // being used.
    if (!StoreName(devicePath, &store) || !IsStorableProfileName(name) || !m_store.ProfileExists(store, name))
        return 0;
    return m_store.ExportProfileSection(store, name, file) ? 1 : 0;
}

int CProfileStore::ImportProfile(const std::string& file, const char* devicePath)
{
    std::string store;
    if (!StoreName(devicePath, &store))
        return 0;
    const int result = m_store.ImportProfileSection(store, file);
    // The store's -1 is folded into 0; its other results reach the caller unchanged.
    return result == -1 ? 0 : result;
}

// A device path without a usable store also gives 0, so that result alone does not prove the name
// free.
int CProfileStore::CheckDuplicatedProfileName(const std::string& name, const char* devicePath)
{
    std::string store;
    if (!StoreName(devicePath, &store))
        return 0;
    return m_store.ProfileExists(store, name);
}

// The writes are independent and their results are dropped. The values set to empty text count as
// absent for Section::Number, and the empty "CurProfile" makes GetActiveProfileName return 0.
void CProfileStore::ResetDefaultConnection(const char* devicePath)
{
    std::string store;
    if (!StoreName(devicePath, &store))
        return;
    Section config(m_store, store, kRoleStation, kConfig);
    config.Write("SSID", "");
    config.Write("NetworkType", "1");
    config.Write("AuthenType", "0");
    config.Write("Encryption", "1");
    for (const char* name : {"WAPIPSK_KEYTYPE", "WEPKey1Type", "WEPKey2Type", "WEPKey3Type", "WEPKey4Type", "CurProfile"})
        config.Write(name, "");
}

// Goes to the station's Config section, where GetWPSFromReg looks for it; a negative value
// survives the round trip as signed text.
void CProfileStore::WriteWPSFlag(int value, const char* devicePath)
{
    std::string store;
    if (StoreName(devicePath, &store))
        Section(m_store, store, kRoleStation, kConfig).WriteNumber("WSC", static_cast<uint32_t>(value));
}

// *out is set to 0 before the lookup, so a missing flag and a missing store both read as 0.
void CProfileStore::GetWPSFromReg(int* out, const char* devicePath)
{
    std::string store;
    if (!out)
        return;
    *out = 0;
    uint32_t value = 0;
    if (StoreName(devicePath, &store) && Section(m_store, store, kRoleStation, kConfig).Number("WSC", &value))
        *out = static_cast<int>(value);
}

// Leaves *out unchanged when no channel is found, so the caller has to preset it. The value is
// that of the station's Config section, not the "Channel" that WriteWpsList puts in the Common
// section.
void CProfileStore::GetWPSChannel(int* out, const char* devicePath)
{
    std::string store;
    uint32_t value = 0;
    if (out && StoreName(devicePath, &store) && Section(m_store, store, kRoleStation, kConfig).Number("Channel", &value))
        *out = static_cast<int>(value);
}

// Writes the common values and then the credential slots under one lock, going on after a failed
// write. The stored channel is the channel argument; config.Channel is not used.
int CProfileStore::WriteWpsList(const VdWpsConfig& config, const VdWpsProfileList& list, const char* devicePath,
                                int channel)
{
    std::string store;
    if (!StoreName(devicePath, &store))
        return 0;
    StoreLock lock(m_store.Folder());
    if (!lock.Owned())
        return 0;
    bool ok = true;
    Section common(m_store, store, kRoleWps, kCommon);
    ok = common.WriteNumber("NumberofProfile", list.Count) && ok;
    ok = common.WriteNumber("ConfigMode", config.ConfigMode) && ok;
    ok = common.WriteSecret("PinCode", config.PinCode, strnlen(config.PinCode, sizeof config.PinCode)) && ok;
    ok = common.WriteNumber("Channel", static_cast<uint32_t>(channel)) && ok;
    // Slots past list.Count are written too, so the keys of a longer earlier list are replaced.
    // GetWPSProfile reads back only the counted ones.
    for (uint32_t i = 0; i < VD_WPS_MAX_CREDENTIALS; ++i) {
        const VdWpsCredential& c = list.Credentials[i];
        char sectionName[16];
        snprintf(sectionName, sizeof sectionName, "Profile%u", i);
        Section s(m_store, store, kRoleWps, sectionName);
        const size_t ssidLength = c.SSID.SsidLength <= 32 ? c.SSID.SsidLength : 32;
        ok = s.Write("SSID", std::string(reinterpret_cast<const char*>(c.SSID.Ssid), ssidLength)) && ok;
        ok = s.WriteNumber("AuthType", c.AuthType) && ok;
        ok = s.WriteNumber("EncryType", c.EncryType) && ok;
        ok = s.WriteNumber("KeyIndex", c.KeyIndex) && ok;
        // Clamped once and used for both the number and the key, so the two agree in the file.
        const uint32_t keyLength = c.KeyLength <= VD_WPS_MAX_KEY_LENGTH ? c.KeyLength : VD_WPS_MAX_KEY_LENGTH;
        ok = s.WriteNumber("KeyLength", keyLength) && ok;
        ok = s.WriteSecret("Key", c.Key, keyLength) && ok;
        // Twelve digits and the terminating zero.
        char mac[13];
        snprintf(mac, sizeof mac, "%02X%02X%02X%02X%02X%02X", c.MacAddress[0], c.MacAddress[1], c.MacAddress[2],
                 c.MacAddress[3], c.MacAddress[4], c.MacAddress[5]);
        ok = s.Write("MacAddress", mac) && ok;
    }
    return ok ? 1 : 0;
}

// Both records are cleared before the store is looked up, so they hold nothing old even when 0 is
// returned. A store without "NumberofProfile" still gives 1, with an empty list.
int CProfileStore::GetWPSProfile(VdWpsConfig* config, VdWpsProfileList* list, const char* devicePath)
{
    std::string store;
    if (!config || !list)
        return 0;
    memset(config, 0, sizeof *config);
    SecureWipe(list, sizeof *list);
    if (!StoreName(devicePath, &store))
        return 0;
    Section common(m_store, store, kRoleWps, kCommon);
    uint32_t value = 0;
    if (common.Number("ConfigMode", &value))
        config->ConfigMode = static_cast<uint8_t>(value);
    std::string pin = common.Text("PinCode");
    if (!pin.empty()) {
        char digits[VD_WPS_PIN_LENGTH + 1];
        // The remainder keeps at most eight digits and the format pads shorter ones with zeros:
        // "1234567" becomes "01234567", and "123456789" becomes "23456789".
        snprintf(digits, sizeof digits, "%08u", static_cast<unsigned>(strtoul(pin.c_str(), nullptr, 10) % 100000000u));
        memcpy(config->PinCode, digits, VD_WPS_PIN_LENGTH);
        SecureWipe(digits, sizeof digits);
        SecureWipe(&pin[0], pin.size());
    }
    if (common.Number("Channel", &value))
        config->Channel = static_cast<uint8_t>(value);
    uint32_t count = 0;
    if (!common.Number("NumberofProfile", &count))
        return 1;
    // Clamped because the stored count bounds the loop over Credentials.
    list->Count = count <= VD_WPS_MAX_CREDENTIALS ? count : VD_WPS_MAX_CREDENTIALS;
    for (uint32_t i = 0; i < list->Count; ++i) {
        VdWpsCredential& c = list->Credentials[i];
        char sectionName[16];
        snprintf(sectionName, sizeof sectionName, "Profile%u", i);
        Section s(m_store, store, kRoleWps, sectionName);
        const std::string ssid = s.Text("SSID");
        c.SSID.SsidLength = static_cast<ULONG>(ssid.size() <= 32 ? ssid.size() : 32);
        memcpy(c.SSID.Ssid, ssid.data(), c.SSID.SsidLength);
        s.ReadNumber("AuthType", &c.AuthType);
        s.ReadNumber("EncryType", &c.EncryType);
        s.ReadNumber("KeyIndex", &c.KeyIndex);
        s.ReadNumber("KeyLength", &c.KeyLength);
        std::string key = s.Text("Key");
        if (c.KeyLength > VD_WPS_MAX_KEY_LENGTH)
            c.KeyLength = VD_WPS_MAX_KEY_LENGTH;
        // Limited by the field above and by the stored text here, so the copy overruns neither: a
        // length of 8 with a 5-character key gives 5.
        if (c.KeyLength > key.size())
            c.KeyLength = static_cast<uint32_t>(key.size());
        memcpy(c.Key, key.data(), c.KeyLength);
        if (!key.empty())
            SecureWipe(&key[0], key.size());
        const std::string mac = s.Text("MacAddress");
        HexDecode(mac.c_str(), mac.size(), c.MacAddress, sizeof c.MacAddress);
    }
    return 1;
}

// A profile without a client certificate also gives 1 and leaves *out unchanged, so a caller that
// must tell the cases apart presets out->Length to 0. If a certificate is in use but its length is
// not stored, the incoming out->Length becomes the limit.
int CProfileStore::Read8021XCert(VdCertBlob* out, const std::string& name, const char* devicePath)
{
    std::string store;
    if (!out || !StoreName(devicePath, &store) || !IsStorableProfileName(name))
        return 0;
    Section s(m_store, store, kRoleProfiles, name);
    uint32_t use = 0;
    if (!s.Number("UseClientCert", &use) || use == 0)
        return 1;
    ReadCertificate(s, "ClientCertLen", "ClientCertData", &out->Length, out->Data, sizeof out->Data);
    return 1;
}
