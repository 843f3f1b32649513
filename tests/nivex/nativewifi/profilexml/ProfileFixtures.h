// Station profiles that the profile document builders are tested with, by
// name, and a builder wired the way the engine wires it (the WEP key record
// from the driver path's own key builder) with stand-ins for the EAP-FAST
// method library, the certificate manager and the WAPI settings.
#pragma once

#include <string>
#include <vector>

#include "ProfileXml.h"

namespace fixtures {

VdProfile Profile(const std::string& ssid, uint32_t auth, uint32_t cipher, const std::string& psk = std::string());
// An 802.1X profile of the method (VdEapMethod) and inner method.
VdProfile Eap(const std::string& ssid, uint32_t method, uint32_t inner, uint32_t passwordSource);
void SetText(char* field, size_t size, const std::string& text);
void SetWepKey(VdProfile* p, int number, const std::string& key, uint32_t keyType);

struct Named {
    const char* name;
    VdProfile profile;
};
// Every fixture: open, WEP 64/128 hexadecimal and ASCII, WPA-PSK and
// WPA2-PSK with pass phrase and 64 digits, ad hoc, each EAP method with each
// password source, smart card, server validation on and off, CCX, WAPI.
const std::vector<Named>& All();

// The EAP-FAST method library: answers a fixed document and records the
// blob it was given.
struct FakeEapFast : IEapFastConfig {
    bool ConfigToXml(const uint8_t* blob, uint32_t length, WideText* xml) override;
    std::wstring answer = L"<?xml version=\"1.0\"?>\r\n<FastConfig xmlns=\"urn:fast\"><Provisioning>1</Provisioning></FastConfig>";
    bool gives = true;
    int calls = 0;
    std::string blobSeen;
    bool blobWasNull = false;
};

// The certificate manager: fixed value and check bytes; records its calls.
struct FakeCertificates : IWapiCertificates {
    bool InstallPsk(uint32_t keyType, const char* passPhrase, WapiKeyResult* out) override;
    bool InstallCert(const char* userCertPath, const char* asCertPath, WapiKeyResult* out) override;
    bool offers = true;
    std::vector<std::string> calls;
};

struct FakeWapiSettings : IWapiSettings {
    bool SavePsk(const WapiKeyResult& key) override;
    bool SaveCert(const char* userCertPath, const char* asCertPath, const WapiKeyResult& key) override;
    bool keeps = true;  // what a save answers
    std::vector<std::string> saved;
};

struct Services {
    FakeEapFast eapFast;
    FakeCertificates certificates;
    FakeWapiSettings settings;
    CProfileXml Builder();
};

std::wstring Wide(const WideText& text);
// Whether the document holds the text.
bool Has(const WideText& doc, const std::wstring& part);

}  // namespace fixtures
