// CProfileXml: the Windows WLAN profile document (profile schema v1) of one
// station profile, as the connector stores it with the Native Wi-Fi service
// before it connects. The builder is pure: the WEP key record comes from
// the caller, which reaches the engine's key conversion.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "NivexTypes.h"

// The documents and names of one build. They carry keys in clear text, as
// the schema's unprotected form wants: the holder wipes them (Wipe) as soon
// as the connect request is made.
struct ProfileXmlResult {
    std::wstring profileName;      // the SSID as wide text; the Windows profile name
    std::wstring cdataName;        // the text of the "name" element
    std::wstring document;         // the whole profile document
    std::wstring userCredentials;  // the EAP user-credential document, or empty
    DWORD bssType = 1;             // for the connect call: 1 ESS, 2 IBSS, 3 any

    void Wipe();
    ~ProfileXmlResult() { Wipe(); }
};

class CProfileXml {
public:
    // The most wide characters a document may take, its NUL included.
    static constexpr size_t kDocumentCapacity = 5000;
    static constexpr size_t kNameCapacity = 250;

    // Fills an NDIS_802_11_KEY record for a WEP key text of the given type
    // and number (1..4); 1 when it did.
    using WepKeyMaker = std::function<int(NDIS_802_11_KEY* out, const char* key, int keyType, int keyNumber)>;

    explicit CProfileXml(WepKeyMaker wepKeyMaker) : m_makeWepKey(std::move(wepKeyMaker)) {}

    // Builds every text of one profile. The Windows profile name is the
    // SSID, or profileName when one is given. False (out emptied) when a
    // document would not fit its capacity or the name cannot be written into
    // the CDATA section (it holds "]]>").
    bool BuildProfileXml(const VdProfile& profile, ProfileXmlResult* out,
                         const std::wstring& profileName = std::wstring()) const;

    // The pieces, for the builders of the profile's other parts.
    static std::wstring Element(const wchar_t* tag, const std::wstring& content, const wchar_t* attribute = nullptr);
    static std::string Escape(const std::string& text);
    static std::wstring Widen(const std::string& ansi);
    static const wchar_t* AuthenticationText(const VdProfile& profile);
    static const wchar_t* EncryptionText(const VdProfile& profile);

private:
    WepKeyMaker m_makeWepKey;
};

extern const wchar_t kWlanProfileNamespace[];
extern const wchar_t kOneXNamespace[];
