// The EAP part of an 802.1X profile: the "EAPConfig" element that goes
// inside the profile's OneX element, in the published EapHost schemas, and
// for some methods the EapHost user-credential document that is handed to
// the service beside the profile. The texts of a profile are read once into
// EapTexts; the method builders (MsEapXml.h, CiscoEapXml.h) write from them.
#pragma once

#include <initializer_list>

#include "NivexTypes.h"
#include "ProfileValues.h"
#include "XmlText.h"

// The values of a profile that the EAP documents carry, escaped and wide.
struct EapTexts {
    bool validateServer = false;  // UseServerCert 1
    bool fastReconnect = false;   // SessionResumption 1
    bool smartCard = false;       // UseSmartCard 1
    uint32_t passwordSource = 0;  // VdPasswordMode: 0 token, 1 profile, 2 logon, 3 prompt
    WideText identity;
    WideText password;
    WideText serverName;
    WideText serverCa;    // the server CA identifier as lower-case hexadecimal
    WideText clientCert;  // the client certificate identifier likewise

    static EapTexts Of(const VdProfile& profile);
};

// The EAP-FAST method library's view of a configuration blob: its
// configuration document as text, or false when it gives none.
class IEapFastConfig {
public:
    virtual ~IEapFastConfig() = default;
    virtual bool ConfigToXml(const uint8_t* blob, uint32_t length, WideText* xml) = 0;
};

// Writes the EAPConfig of the profile's method (chosen by AuthenProtocol and,
// for PEAP, TunnelProtocol) into eap and, for the methods that have one, the
// user-credential document into credentials. A method without a builder
// writes nothing. False when a text would not fit its writer.
bool BuildEapPart(const VdProfile& profile, IEapFastConfig* eapFast, XmlWriter& eap, XmlWriter& credentials);

// Shared pieces of the method builders.
namespace eapxml {

// EAP method types: the methods inside PEAP (TunnelProtocol) and the outer ones.
constexpr uint32_t kEapTypeGtc = 6;
constexpr uint32_t kEapTypeTls = 13;
constexpr uint32_t kEapTypeLeap = 17;
constexpr uint32_t kEapTypePeap = 25;
constexpr uint32_t kEapTypeMschapV2 = 26;
constexpr uint32_t kEapTypeFast = 43;
// The author of the Cisco methods.
constexpr uint32_t kCiscoAuthor = 9;

struct Namespace {
    const wchar_t* prefix;  // nullptr: the default namespace
    const wchar_t* uri;
};

// "<tag" and each declaration as ' xmlns="uri"' or ' xmlns:prefix="uri"',
// then ">".
void StartTag(XmlWriter& w, const wchar_t* tag, std::initializer_list<Namespace> namespaces);
// "<tag attribute=\"value\">".
void StartTagWith(XmlWriter& w, const wchar_t* tag, const wchar_t* attribute, const wchar_t* value);
// "<EapMethod>" with Type, VendorId 0, VendorType 0 and AuthorId, each
// declaring the EapCommon namespace, then "</EapMethod>".
void MethodHeader(XmlWriter& w, uint32_t type, uint32_t author);
// The decimal text of a small number.
WideText Number(uint32_t value);

}  // namespace eapxml
