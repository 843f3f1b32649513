// The content of a WLAN profile's "IHV" element, what the vendor security
// extensions read: the CCX diagnostic channel, CCX security (CCKM and the
// CCX modes) and WAPI. For WAPI the key or the certificates are installed
// through the certificate manager first, and what it gives back is kept in
// the WAPI extension's settings; both are reached through the interfaces
// below, so the builder itself stays free of modules and the registry.
#pragma once

#include <string_view>

#include "NivexTypes.h"
#include "ProfileValues.h"
#include "XmlText.h"

// What an installation gives back: a value and its check bytes. The lengths
// never exceed their areas.
struct WapiKeyResult {
    static constexpr uint32_t kValueSize = 128;
    static constexpr uint32_t kCheckSize = 17;
    uint8_t value[kValueSize];
    uint32_t valueLength;
    uint8_t check[kCheckSize];
    uint32_t checkLength;
};

// The certificate manager. Each returns false when it does not offer the
// operation or the installation failed (the result then stays empty).
class IWapiCertificates {
public:
    virtual ~IWapiCertificates() = default;
    virtual bool InstallPsk(uint32_t keyType, const char* passPhrase, WapiKeyResult* out) = 0;
    virtual bool InstallCert(const char* userCertPath, const char* asCertPath, WapiKeyResult* out) = 0;
};

// The WAPI extension's settings, rewritten by every WAPI build. Each returns
// false when a setting was not written.
class IWapiSettings {
public:
    virtual ~IWapiSettings() = default;
    virtual bool SavePsk(const WapiKeyResult& key) = 0;
    virtual bool SaveCert(const char* userCertPath, const char* asCertPath, const WapiKeyResult& key) = 0;
};

class CCcxXml {
public:
    // Either may be absent: nothing is installed, or nothing is kept.
    CCcxXml(IWapiCertificates* certificates, IWapiSettings* settings)
        : m_pCertificates(certificates), m_pSettings(settings) {}

    // Appends the IHV content of an infrastructure profile (nothing for any
    // other). wapiPassPhrase: the pass phrase of a WAPI pre-shared key.
    // False when the WAPI extension's settings were not kept: the extension
    // would read other settings than the document's.
    bool BuildIhv(const VdProfile& profile, std::string_view wapiPassPhrase, XmlWriter& ihv) const;

private:
    bool WapiPsk(const VdProfile& profile, std::string_view passPhrase, XmlWriter& w) const;
    bool WapiCert(const VdProfile& profile, XmlWriter& w) const;
    IWapiCertificates* m_pCertificates;
    IWapiSettings* m_pSettings;
};
