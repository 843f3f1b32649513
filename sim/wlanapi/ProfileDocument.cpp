/*
 * Turns the XML of a WLAN profile into a ProfileDocument and decides whether the profile is
 * acceptable. ParseProfileDocument loads the text into an MSXML document, and TextAt walks down
 * from the root one element at a time through Child to fetch each value. A first stage checks that
 * the elements are there and well formed. Only when it succeeds does a second stage, working on
 * the filled structure alone, check that authentication, cipher and key fit together. The two
 * stages refuse with different reason codes, and the output may be partly filled after either
 * refusal.
 */
#include "ProfileDocument.h"

#include <msxml2.h>
#include <objbase.h>

namespace {

// Only the root element is compared with this namespace; the elements below it are matched by
// local name.
const wchar_t kProfileNamespace[] = L"http://www.microsoft.com/networking/WLAN/profile/v1";

// Owns one COM reference and releases it at the end of its scope. A getter writes straight into p,
// so p must be empty when its address is handed out, or the old reference is lost.
template <typename T>
struct ComPtr {
    T* p = nullptr;
    ~ComPtr()
    {
        if (p)
            p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

struct Bstr {
    BSTR b = nullptr;
    ~Bstr() { SysFreeString(b); }
    // Takes the length from the BSTR itself instead of searching for a NUL; a null BSTR reads as
    // empty text.
    std::wstring Text() const { return b ? std::wstring(b, SysStringLen(b)) : std::wstring(); }
};

// The first element child of node with this local name, or nullptr (the
// caller releases it).
IXMLDOMNode* Child(IXMLDOMNode* node, const wchar_t* name)
{
    if (!node)
        return nullptr;
    ComPtr<IXMLDOMNode> child;
    if (FAILED(node->get_firstChild(&child.p)))
        return nullptr;
    // The reference moves from the ComPtr to current, so its destructor does not release a node
    // that is returned. From here the loop releases each node it passes over.
    IXMLDOMNode* current = child.p;
    child.p = nullptr;
    while (current) {
        DOMNodeType type;
        Bstr base;
        // Text and comment nodes between the elements are skipped. The base name carries no
        // prefix, so a prefixed element matches too.
        if (SUCCEEDED(current->get_nodeType(&type)) && type == NODE_ELEMENT &&
            SUCCEEDED(current->get_baseName(&base.b)) && base.Text() == name)
            return current;
        IXMLDOMNode* next = nullptr;
        if (FAILED(current->get_nextSibling(&next)))
            next = nullptr;
        current->Release();
        current = next;
    }
    return nullptr;
}

// The text of the element at the path below node; false when any step is missing.
bool TextAt(IXMLDOMNode* node, std::initializer_list<const wchar_t*> path, std::wstring* out)
{
    IXMLDOMNode* current = node;
    // The extra reference lets the loop release current the same way at every step, while the
    // caller's own reference to node stays intact.
    if (current)
        current->AddRef();
    for (const wchar_t* step : path) {
        // The child is fetched before its parent is released. Child accepts null, so a null node
        // simply ends in false.
        IXMLDOMNode* next = Child(current, step);
        if (current)
            current->Release();
        current = next;
        if (!current)
            return false;
    }
    Bstr text;
    bool ok = SUCCEEDED(current->get_text(&text.b));
    current->Release();
    if (ok)
        *out = text.Text();
    return ok;
}

// Each character outside ASCII becomes one '?', so the length in wide characters is kept. In a
// hexadecimal field that '?' then fails IsHex.
std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsHex(const std::string& text)
{
    for (char c : text)
        if (HexValue(c) < 0)
            return false;
    // Empty text is not hexadecimal, so an empty hex element is refused.
    return !text.empty();
}

bool Fail(DWORD* reason, DWORD code)
{
    *reason = code;
    return false;
}

}  // namespace

// The length alone decides the form: "abcde" is taken as it stands, and the ten digits
// "6162636465" give the same five bytes. ParseProfileDocument relies on the empty result to refuse
// a key.
std::string WepKeyBytes(const std::string& material)
{
    if (material.size() == 5 || material.size() == 13)
        return material;
    if ((material.size() == 10 || material.size() == 26) && IsHex(material)) {
        std::string bytes;
        for (size_t i = 0; i < material.size(); i += 2)
            bytes += static_cast<char>(HexValue(material[i]) * 16 + HexValue(material[i + 1]));
        return bytes;
    }
    return std::string();
}

bool ParseProfileDocument(const wchar_t* xml, ProfileDocument* out, DWORD* reason)
{
    *reason = wlan::kReasonInvalidProfileSchema;
    if (!xml || !*xml)
        return false;
    // The result is kept because only S_OK and S_FALSE may be balanced by CoUninitialize. If the
    // thread already runs COM in another mode the call fails, and the document can still be
    // created.
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    bool parsed = false;
    {
        // The inner block makes the COM pointers release their objects before CoUninitialize runs
        // below.
        ComPtr<IXMLDOMDocument> doc;
        VARIANT_BOOL loaded = VARIANT_FALSE;
        BSTR text = SysAllocString(xml);
        CLSID domDocument;
        // Loading is made synchronous, so the document is complete when loadXML returns. Malformed
        // XML gives S_FALSE, which SUCCEEDED accepts, hence the separate test of loaded.
        if (SUCCEEDED(CLSIDFromProgID(L"Msxml2.DOMDocument.3.0", &domDocument)) &&
            SUCCEEDED(CoCreateInstance(domDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                       reinterpret_cast<void**>(&doc.p))) &&
            SUCCEEDED(doc->put_async(VARIANT_FALSE)) && SUCCEEDED(doc->loadXML(text, &loaded)) &&
            loaded == VARIANT_TRUE) {
            // From here parsed stays true unless a check clears it. Most checks do not stop the
            // parse, so later fields are still filled in a document that will be refused.
            parsed = true;
            ComPtr<IXMLDOMElement> root;
            Bstr rootName, ns;
            if (FAILED(doc->get_documentElement(&root.p)) || !root || FAILED(root->get_baseName(&rootName.b)) ||
                rootName.Text() != L"WLANProfile" || FAILED(root->get_namespaceURI(&ns.b)) ||
                ns.Text() != kProfileNamespace) {
                parsed = false;
            } else {
                IXMLDOMNode* r = root.p;
                std::wstring name, ssidHex, ssidName, type, auth, enc, oneX, keyType, prot, key, index;
                // A name has 1 to 255 characters, which leaves room for the NUL in the
                // 256-character name fields of Native Wi-Fi.
                if (!TextAt(r, {L"name"}, &name) || name.empty() || name.size() > 255 ||
                    !TextAt(r, {L"connectionType"}, &type) ||
                    !TextAt(r, {L"MSM", L"security", L"authEncryption", L"authentication"}, &auth) ||
                    !TextAt(r, {L"MSM", L"security", L"authEncryption", L"encryption"}, &enc))
                    parsed = false;
                else {
                    out->name = name;
                    std::string ssid;
                    // The hex form wins when both are present, since it can hold any bytes:
                    // "4E6574" gives "Net". The name is used only when there is no hex element.
                    if (TextAt(r, {L"SSIDConfig", L"SSID", L"hex"}, &ssidHex)) {
                        std::string hex = Narrow(ssidHex);
                        if (hex.size() % 2 || !IsHex(hex))
                            parsed = false;
                        // The loop also runs for text already refused; its bound keeps an odd last
                        // digit from reading past the end.
                        for (size_t i = 0; i + 1 < hex.size(); i += 2)
                            ssid += static_cast<char>(HexValue(hex[i]) * 16 + HexValue(hex[i + 1]));
                    } else if (TextAt(r, {L"SSIDConfig", L"SSID", L"name"}, &ssidName)) {
                        ssid = Narrow(ssidName);
                    } else {
                        parsed = false;
                    }
                    if (ssid.empty() || ssid.size() > 32)
                        parsed = false;
                    // An SSID that is too long is copied as length 0, so memcpy cannot run over
                    // the 32-byte array.
                    out->ssid.uSSIDLength = static_cast<ULONG>(ssid.size() > 32 ? 0 : ssid.size());
                    memcpy(out->ssid.ucSSID, ssid.data(), out->ssid.uSSIDLength);

                    std::wstring mode;
                    // Without a connectionMode an ESS profile connects automatically; an IBSS
                    // profile never does.
                    out->autoConnect = type == L"ESS" && (!TextAt(r, {L"connectionMode"}, &mode) || mode == L"auto");
                    if (type == L"ESS")
                        out->bssType = wlan::kBssInfrastructure;
                    else if (type == L"IBSS")
                        out->bssType = wlan::kBssIndependent;
                    else
                        parsed = false;

                    static const struct { const wchar_t* text; DWORD value; } auths[] = {
                        {L"open", wlan::kAuthOpen},   {L"shared", wlan::kAuthSharedKey}, {L"WPA", wlan::kAuthWpa},
                        {L"WPAPSK", wlan::kAuthWpaPsk}, {L"WPA2", wlan::kAuthRsna},     {L"WPA2PSK", wlan::kAuthRsnaPsk},
                    };
                    static const struct { const wchar_t* text; DWORD value; } ciphers[] = {
                        {L"none", wlan::kCipherNone}, {L"WEP", wlan::kCipherWep},
                        {L"TKIP", wlan::kCipherTkip}, {L"AES", wlan::kCipherCcmp},
                    };
                    bool authKnown = false, encKnown = false;
                    for (const auto& a : auths)
                        if (auth == a.text) {
                            out->authAlgorithm = a.value;
                            authKnown = true;
                        }
                    for (const auto& c : ciphers)
                        if (enc == c.text) {
                            out->cipherAlgorithm = c.value;
                            encKnown = true;
                        }
                    if (!authKnown || !encKnown)
                        parsed = false;
                    out->oneX = TextAt(r, {L"MSM", L"security", L"authEncryption", L"useOneX"}, &oneX) &&
                                oneX == L"true";

                    out->hasKey = TextAt(r, {L"MSM", L"security", L"sharedKey", L"keyMaterial"}, &key);
                    if (out->hasKey) {
                        // keyType and protected are required only when there is key material.
                        if (!TextAt(r, {L"MSM", L"security", L"sharedKey", L"keyType"}, &keyType) ||
                            !TextAt(r, {L"MSM", L"security", L"sharedKey", L"protected"}, &prot) ||
                            (keyType != L"passPhrase" && keyType != L"networkKey") ||
                            (prot != L"false" && prot != L"true"))
                            parsed = false;
                        out->passPhrase = keyType == L"passPhrase";
                        out->keyMaterial = Narrow(key);
                    }
                    // The index is optional and must be a single digit from 0 to 3. When it is
                    // absent keyIndex keeps the value it came in with, so callers should pass a
                    // fresh ProfileDocument.
                    if (TextAt(r, {L"MSM", L"security", L"keyIndex"}, &index)) {
                        if (index.size() != 1 || index[0] < L'0' || index[0] > L'3')
                            parsed = false;
                        else
                            out->keyIndex = static_cast<ULONG>(index[0] - L'0');
                    }
                }
            }
        }
        SysFreeString(text);
    }
    if (com == S_OK || com == S_FALSE)
        CoUninitialize();
    if (!parsed)
        return false;

    // The security settings must make sense together, and carry their key.
    const ProfileDocument& p = *out;
    bool psk = p.authAlgorithm == wlan::kAuthWpaPsk || p.authAlgorithm == wlan::kAuthRsnaPsk;
    bool wpa = psk || p.authAlgorithm == wlan::kAuthWpa || p.authAlgorithm == wlan::kAuthRsna;
    // WPA and WPA2, with or without a preshared key, need TKIP or AES; open and shared
    // authentication allow only no cipher or WEP.
    if (wpa && p.cipherAlgorithm != wlan::kCipherTkip && p.cipherAlgorithm != wlan::kCipherCcmp)
        return Fail(reason, wlan::kReasonBadProfile);
    if (!wpa && p.cipherAlgorithm != wlan::kCipherNone && p.cipherAlgorithm != wlan::kCipherWep)
        return Fail(reason, wlan::kReasonBadProfile);
    if (p.authAlgorithm == wlan::kAuthSharedKey && p.cipherAlgorithm != wlan::kCipherWep)
        return Fail(reason, wlan::kReasonBadProfile);
    if (psk) {
        if (!p.hasKey)
            return Fail(reason, wlan::kReasonBadProfile);
        size_t n = p.keyMaterial.size();
        // A passphrase has 8 to 63 characters; a network key is the 256-bit key itself, written as
        // 64 hexadecimal digits.
        bool ok = p.passPhrase ? (n >= 8 && n <= 63) : (n == 64 && IsHex(p.keyMaterial));
        if (!ok)
            return Fail(reason, wlan::kReasonBadProfile);
    }
    // With 802.1X the WEP keys come from the authentication, so the profile need not carry one.
    // Otherwise it must be a networkKey that WepKeyBytes can read.
    if (p.cipherAlgorithm == wlan::kCipherWep && !p.oneX) {
        if (!p.hasKey || p.passPhrase || WepKeyBytes(p.keyMaterial).empty())
            return Fail(reason, wlan::kReasonBadProfile);
    }
    *reason = wlan::kReasonSuccess;
    return true;
}
