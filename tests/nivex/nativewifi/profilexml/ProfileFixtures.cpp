/*
 * Fills zeroed VdProfile records from a few parameters and gathers them, with names, in one table
 * that is built on first use and then shared. Profile() lays the base, Eap() and Wep() build on
 * it, and With() applies a last change to a copy. The fakes log what they are given, then answer
 * fixed data or a refusal according to a flag that the test sets. Services::Builder() ties them to
 * a CProfileXml by address, so the Services object has to outlive the builder it hands out.
 */
#include "ProfileFixtures.h"

#include <string.h>

#include <deque>

#include "Hex.h"
#include "WepKey.h"

namespace fixtures {

// Both strings go in as raw bytes with their own lengths, so an SSID may hold control bytes or a
// NUL. The copies are bounded by the strings alone: ssid must fit Ssid and psk must fit WPAPSK.
VdProfile Profile(const std::string& ssid, uint32_t auth, uint32_t cipher, const std::string& psk)
{
    VdProfile p;
    // Whatever is not set below reads as 0, so a fixture names only what differs from that.
    memset(&p, 0, sizeof p);
    p.SSID.SsidLength = static_cast<ULONG>(ssid.size());
    memcpy(p.SSID.Ssid, ssid.data(), ssid.size());
    // 1 comes out as bssType 1 in the built result; the ad hoc fixtures overwrite it with 0, which
    // comes out as 2.
    p.NetworkType = 1;
    p.AuthMode = auth;
    p.CipherMode = cipher;
    p.WPAPSKLen = static_cast<uint32_t>(psk.size());
    memcpy(p.WPAPSK, psk.data(), psk.size());
    return p;
}

// Clearing first removes the tail of a longer earlier text. Text of size bytes or more is cut and
// fills the field with no NUL at its end, so a reader has to stop at the field's width.
void SetText(char* field, size_t size, const std::string& text)
{
    memset(field, 0, size);
    memcpy(field, text.data(), text.size() < size ? text.size() : size);
}

// Identity, password, server name and certificate bytes are the same for every method, so two such
// profiles differ only in the arguments and in what With() changes afterwards.
VdProfile Eap(const std::string& ssid, uint32_t method, uint32_t inner, uint32_t passwordSource)
{
    VdProfile p = Profile(ssid, 6, 6);
    p.Use8021X = 1;
    p.AuthenProtocol = method;
    p.TunnelProtocol = inner;
    p.PasswordMode = passwordSource;
    SetText(p.ID, sizeof p.ID, "alice");
    SetText(p.Password, sizeof p.Password, "s3cret");
    SetText(p.ServerName, sizeof p.ServerName, "radius.corp");
    // The lengths count the bytes copied, 0a bc ff here and 01 23 below; the NUL that ends each
    // literal is left out.
    p.ServerCertLen = 3;
    memcpy(p.ServerCertData, "\x0a\xbc\xff", 3);
    p.ClientCertLen = 2;
    memcpy(p.ClientCertData, "\x01\x23", 2);
    return p;
}

// number counts from 1 and the array from 0: key 2 goes to WEPKey[1] and WEPKeyUse becomes 2. Keys
// set earlier stay in their slots, but the last one set is the one in use.
void SetWepKey(VdProfile* p, int number, const std::string& key, uint32_t keyType)
{
    SetText(p->WEPKey[number - 1].Key, sizeof p->WEPKey[number - 1].Key, key);
    p->WEPKey[number - 1].KeyType = keyType;
    p->WEPKeyUse = static_cast<uint32_t>(number);
}

namespace {

// Auth 0 with cipher 0 is the pair that reads as open authentication with WEP encryption.
VdProfile Wep(const std::string& key, uint32_t keyType, int number)
{
    VdProfile p = Profile("Cafe", 0, 0);
    SetWepKey(&p, number, key, keyType);
    return p;
}

// p is taken by value, so the change reaches a copy. The plain function pointer accepts only
// lambdas that capture nothing.
VdProfile With(VdProfile p, void (*change)(VdProfile&))
{
    change(p);
    return p;
}

std::vector<Named> Make()
{
    // 64 digits, with the letters in lower case in the first half and in upper case in the second,
    // so both spellings are covered.
    const std::string hex64 = "00112233445566778899aabbccddeeff00112233445566778899AABBCCDDEEFF";
    std::vector<Named> all = {
        {"open", Profile("Lobby", 0, 1)},
        {"wep64-hex", Wep("0102030405", 0, 1)},
        {"wep64-ascii", Wep("abcde", 1, 2)},
        {"wep128-hex", Wep("000102030405060708090a0b0c", 0, 3)},
        {"wep128-ascii", Wep("abcdefghijklm", 1, 4)},
        {"shared-wep", With(Wep("abcde", 1, 1), [](VdProfile& p) { p.AuthMode = 1; })},
        {"wpa-psk", Profile("Home", 4, 4, "correct horse")},
        {"wpa-psk-hex", Profile("Home", 4, 4, hex64)},
        {"wpa2-psk", Profile("Home", 7, 6, "correct horse")},
        {"wpa2-psk-hex", Profile("Home", 7, 6, hex64)},
        {"wpa2-psk-blank-edge", Profile("Home", 7, 6, " padded pass")},
        {"adhoc-wep", With(Wep("abcde", 1, 1), [](VdProfile& p) { p.NetworkType = 0; })},
        {"adhoc-open", With(Profile("Party", 0, 1), [](VdProfile& p) { p.NetworkType = 0; })},
        {"diagnostic", With(Profile("Lobby", 0, 1), [](VdProfile& p) { p.UseDiagnostic = 1; })},
        {"peap-mschapv2", Eap("Corp", VD_EAP_PEAP, 26, VD_PASSWORD_PROFILE)},
        {"peap-mschapv2-novalidate",
         With(Eap("Corp", VD_EAP_PEAP, 26, VD_PASSWORD_PROFILE), [](VdProfile& p) { p.UseServerCert = 0; })},
        {"peap-mschapv2-validate",
         With(Eap("Corp", VD_EAP_PEAP, 26, VD_PASSWORD_PROFILE), [](VdProfile& p) {
             p.UseServerCert = 1;
             p.SessionResumption = 1;
         })},
        {"peap-tls", Eap("Corp", VD_EAP_PEAP, 13, VD_PASSWORD_PROFILE)},
        {"peap-tls-smartcard",
         With(Eap("Corp", VD_EAP_PEAP, 13, VD_PASSWORD_PROFILE), [](VdProfile& p) { p.UseSmartCard = 1; })},
        {"eap-tls", With(Eap("Corp", VD_EAP_TLS, 0, VD_PASSWORD_PROFILE), [](VdProfile& p) { p.UseServerCert = 1; })},
        {"eap-tls-smartcard",
         With(Eap("Corp", VD_EAP_TLS, 0, VD_PASSWORD_PROFILE), [](VdProfile& p) { p.UseSmartCard = 1; })},
        {"eap-fast", Eap("Corp", VD_EAP_FAST, 0, VD_PASSWORD_PROFILE)},
        {"sso", With(Eap("Corp", VD_EAP_PEAP, 26, VD_PASSWORD_LOGON), [](VdProfile& p) { p.SSOInfoInProf = 7; })},
        {"cckm", With(Eap("Corp", VD_EAP_LEAP, 0, VD_PASSWORD_PROFILE), [](VdProfile& p) {
             p.AuthMode = 13;
             p.CipherMode = 6;
         })},
        {"ccx-open", With(Eap("Corp", VD_EAP_LEAP, 0, VD_PASSWORD_PROMPT), [](VdProfile& p) { p.AuthMode = 14; })},
        {"wpa2-ccx-aes-mfp", With(Eap("Corp", VD_EAP_PEAP, 26, VD_PASSWORD_PROFILE), [](VdProfile& p) {
             p.CipherMode = 11;
         })},
        {"peap-gtc-validate", With(Eap("Corp", VD_EAP_PEAP, 6, VD_PASSWORD_PROFILE), [](VdProfile& p) {
             p.UseServerCert = 1;
             p.SessionResumption = 1;
         })},
        {"markup", Profile("<a&b> \"c' ]]>", 7, 6, "p<a&s>s \"w'd ]]>")},
        {"wapi-psk", Profile("Wapi", 10, 9, "wapi pass<&>")},
        {"wapi-psk-keytype2", With(Profile("Wapi", 10, 9, "wapi pass"), [](VdProfile& p) { p.WAPIPSK_KEYTYPE = 2; })},
        {"wapi-cert", With(Profile("Wapi", 11, 9), [](VdProfile& p) {
             SetText(p.UserCertPath, sizeof p.UserCertPath, "C:\\certs\\user.cer");
             SetText(p.ASCertPath, sizeof p.ASCertPath, "C:\\certs\\as server.cer");
         })},
    };
    // Each of these meets password sources 0 to 3, which adds twelve entries, from "leap-source0"
    // to "peap-mschapv2-source3".
    const struct { const char* name; uint32_t method, inner; } methods[] = {
        {"leap", VD_EAP_LEAP, 0}, {"peap-gtc", VD_EAP_PEAP, 6}, {"peap-mschapv2", VD_EAP_PEAP, 26}};
    // Named holds only a pointer to its name. push_back on a deque leaves the existing strings in
    // place, where a growing vector could move them and leave earlier c_str() pointers dangling;
    // being static, they also outlive this call.
    static std::deque<std::string> names;  // keeps each name where it is
    for (const auto& m : methods)
        for (uint32_t source = 0; source <= 3; ++source) {
            names.push_back(std::string(m.name) + "-source" + std::to_string(source));
            all.push_back({names.back().c_str(), Eap("Corp", m.method, m.inner, source)});
        }
    return all;
}

}  // namespace

// The table is made by the first call, and the reference stays good until the program ends.
const std::vector<Named>& All()
{
    static const std::vector<Named> all = Make();
    return all;
}

// The call is counted and the blob recorded before gives is looked at, so a refused call leaves
// its trace too, while xml stays untouched.
bool FakeEapFast::ConfigToXml(const uint8_t* blob, uint32_t length, WideText* xml)
{
    ++calls;
    blobWasNull = blob == nullptr;
    // A null blob is swapped for a valid pointer so that assign() has one to take with length 0;
    // blobWasNull keeps it apart from an empty blob.
    blobSeen.assign(reinterpret_cast<const char*>(blob ? blob : reinterpret_cast<const uint8_t*>("")), length);
    if (!gives)
        return false;
    xml->assign(answer.c_str());
    return true;
}

namespace {

// Fill(out, 0x10, 4, 2) writes the value 10 11 12 13 and the check f0 f1. Both lengths must fit
// the arrays of the result.
void Fill(WapiKeyResult* out, uint8_t first, uint32_t valueLength, uint32_t checkLength)
{
    for (uint32_t i = 0; i < valueLength; ++i)
        out->value[i] = static_cast<uint8_t>(first + i);
    for (uint32_t i = 0; i < checkLength; ++i)
        out->check[i] = static_cast<uint8_t>(0xF0 + i);
    out->valueLength = valueLength;
    out->checkLength = checkLength;
}

// The slash marks where the value ends and the check begins, so a shift between the two lengths
// shows in the saved line.
std::string Bytes(const WapiKeyResult& key)
{
    return HexEncode(key.value, key.valueLength) + "/" + HexEncode(key.check, key.checkLength);
}

}  // namespace

// Logged before offers is asked, so a refused installation is in calls as well; out is then left
// as it was.
bool FakeCertificates::InstallPsk(uint32_t keyType, const char* passPhrase, WapiKeyResult* out)
{
    calls.push_back("psk " + std::to_string(keyType) + " " + passPhrase);
    if (!offers)
        return false;
    Fill(out, 0x10, 4, 2);
    return true;
}

// Another first byte and other lengths than for a pass phrase (a0 a1 a2 and f0), so the two kinds
// of key cannot be mistaken for each other in what is saved.
bool FakeCertificates::InstallCert(const char* userCertPath, const char* asCertPath, WapiKeyResult* out)
{
    calls.push_back(std::string("cert ") + userCertPath + "|" + asCertPath);
    if (!offers)
        return false;
    Fill(out, 0xA0, 3, 1);
    return true;
}

// The key is recorded even when keeps is false: that flag sets only the answer, so a test can look
// at what a failed save was given.
bool FakeWapiSettings::SavePsk(const WapiKeyResult& key)
{
    saved.push_back("psk " + Bytes(key));
    return keeps;
}

bool FakeWapiSettings::SaveCert(const char* userCertPath, const char* asCertPath, const WapiKeyResult& key)
{
    saved.push_back(std::string("cert ") + userCertPath + "|" + asCertPath + " " + Bytes(key));
    return keeps;
}

CProfileXml Services::Builder()
{
    ProfileXmlServices s;
    s.makeWepKey = [](NDIS_802_11_KEY* out, const char* key, int keyType, int keyNumber) {
        return BuildWepKeyRecord(out, key, keyType, keyNumber, keyNumber);
    };
    s.eapFast = &eapFast;
    s.certificates = &certificates;
    s.wapiSettings = &settings;
    return CProfileXml(std::move(s));
}

// Copied by length, so a NUL inside the text would show in a comparison instead of cutting it
// short.
std::wstring Wide(const WideText& text)
{
    return std::wstring(text.data(), text.size());
}

bool Has(const WideText& doc, const std::wstring& part)
{
    return Wide(doc).find(part) != std::wstring::npos;
}

}  // namespace fixtures
