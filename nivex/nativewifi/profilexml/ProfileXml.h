// CProfileXml: the Windows WLAN profile document (profile schema v1) of one
// station profile, as the connector stores it with the Native Wi-Fi service
// before it connects, with the EAP user-credential document of an 802.1X
// profile. The builder is pure: the WEP key record, the EAP-FAST method
// library and the WAPI certificate manager and settings come from the
// caller, which owns them.
#pragma once

#include <windows.h>

#include <functional>
#include <string_view>

#include "CcxXml.h"
#include "EapXml.h"
#include "NivexTypes.h"
#include "XmlText.h"

// Why a build was refused; nothing is handed to the service then.
enum class ProfileXmlError {
    None,
    TooLong,       // a document or the name would not fit its capacity
    UndefinedKey,  // the pre-shared key stands for no key
    WapiSettingsNotKept,  // the WAPI extension's settings were not written
};
const char* ProfileXmlErrorText(ProfileXmlError error);

// The documents and names of one build. They carry keys in clear text, as
// the schema's unprotected form wants; their storage is wiped when it is
// given back, and Wipe clears them at once.
struct ProfileXmlResult {
    WideText profileName;      // the Windows profile name
    WideText document;         // the whole profile document
    WideText userCredentials;  // the EAP user-credential document, or empty
    DWORD bssType = 1;         // for the connect call: 1 ESS, 2 IBSS, 3 any
    ProfileXmlError error = ProfileXmlError::None;

    void Wipe();
};

// What a build reaches outside the profile record; each may be absent.
struct ProfileXmlServices {
    // Fills an NDIS_802_11_KEY record for a WEP key text of the given type
    // and number (1..4); 1 when it did.
    std::function<int(NDIS_802_11_KEY* out, const char* key, int keyType, int keyNumber)> makeWepKey;
    IEapFastConfig* eapFast = nullptr;
    IWapiCertificates* certificates = nullptr;
    IWapiSettings* wapiSettings = nullptr;
};

class CProfileXml {
public:
    // The most wide characters a document may take, its NUL included.
    static constexpr size_t kDocumentCapacity = 5000;
    static constexpr size_t kNameCapacity = 250;

    explicit CProfileXml(ProfileXmlServices services) : m_services(std::move(services)) {}

    // Builds every text of one profile. The Windows profile name is
    // ProfileNameOf the SSID, or profileName when one is given. False (and
    // out holding only the error) when the build is refused.
    bool BuildProfileXml(const VdProfile& profile, ProfileXmlResult* out,
                         std::wstring_view profileName = std::wstring_view()) const;

    // The Windows profile name of an SSID: the SSID as text, or its
    // lower-case hexadecimal form when XML cannot carry it as text (a
    // control byte, or bytes the code page does not map back unchanged).
    static WideText ProfileNameOf(const uint8_t* ssid, size_t length);
    // Whether the SSID can stand in a document as text.
    static bool SsidIsText(const uint8_t* ssid, size_t length);
    // The content of the "name" element: a CDATA section, split wherever the
    // name holds "]]>" so that no part of the name ends it.
    static WideText CdataOf(std::wstring_view name);

    static const wchar_t* AuthenticationText(const VdProfile& profile);
    static const wchar_t* EncryptionText(const VdProfile& profile);

private:
    ProfileXmlServices m_services;
};
