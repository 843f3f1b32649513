/*
 * Reads a profile into escaped wide texts and passes them to the builder that its authentication
 * and tunnel protocols select. BuildEapPart is the entry: EAP-FAST works from the profile itself,
 * while the other methods share one EapTexts and append to the eap writer and, for some, the
 * credentials writer. Those other builders return nothing, so both writers are checked for
 * overflow once at the end. The eapxml helpers write the start tags, method header and numbers
 * that builders share.
 */
#include "EapXml.h"

#include "CiscoEapXml.h"
#include "MsEapXml.h"
#include "XmlNamespaces.h"

namespace {

WideText EscapedField(const char* field, size_t size)
{
    AnsiText raw = FieldText(field, size);
    AnsiText escaped = EscapeXml(std::string_view(raw.data(), raw.size()));
    return WidenAnsi(std::string_view(escaped.data(), escaped.size()));
}

// An identifier of at most its field's bytes, whatever length is claimed.
WideText IdentifierHex(const uint8_t* data, uint32_t length, size_t fieldSize)
{
    return HexText(data, length < fieldSize ? length : fieldSize);
}

}  // namespace

EapTexts EapTexts::Of(const VdProfile& p)
{
    EapTexts t;
    // Only the exact value 1 switches a flag on; 2 or any other value counts as off.
    t.validateServer = p.UseServerCert == 1;
    t.fastReconnect = p.SessionResumption == 1;
    t.smartCard = p.UseSmartCard == 1;
    t.passwordSource = p.PasswordMode;
    t.identity = EscapedField(p.ID, sizeof p.ID);
    t.password = EscapedField(p.Password, sizeof p.Password);
    t.serverName = EscapedField(p.ServerName, sizeof p.ServerName);
    t.serverCa = IdentifierHex(p.ServerCertData, p.ServerCertLen, sizeof p.ServerCertData);
    t.clientCert = IdentifierHex(p.ClientCertData, p.ClientCertLen, sizeof p.ClientCertData);
    return t;
}

bool BuildEapPart(const VdProfile& p, IEapFastConfig* eapFast, XmlWriter& eap, XmlWriter& credentials)
{
    // Taken first, because this method needs none of the texts gathered below.
    if (p.AuthenProtocol == VD_EAP_FAST)
        return CEapFastXml::Build(p, eapFast, eap);
    const EapTexts texts = EapTexts::Of(p);
    switch (p.AuthenProtocol) {
    case VD_EAP_TLS:
        CEapTlsXml::Build(texts, eap, credentials);
        break;
    case VD_EAP_LEAP:
        CLeapXml::Build(texts, eap);
        break;
    case VD_EAP_PEAP:
        switch (p.TunnelProtocol) {
        case eapxml::kEapTypeGtc: CPeapGtcXml::Build(texts, eap); break;
        case eapxml::kEapTypeTls: CPeapTlsXml::Build(texts, eap, credentials); break;
        case eapxml::kEapTypeMschapV2: CPeapMschapXml::Build(texts, eap, credentials); break;
        default: break;
        }
        break;
    default:
        break;
    }
    return eap.Fits() && credentials.Fits();
}

namespace eapxml {

void StartTag(XmlWriter& w, const wchar_t* tag, std::initializer_list<Namespace> namespaces)
{
    w += L"<";
    w += tag;
    for (const Namespace& ns : namespaces) {
        w += ns.prefix ? L" xmlns:" : L" xmlns";
        if (ns.prefix)
            w += ns.prefix;
        w += L"=\"";
        w += ns.uri;
        w += L"\"";
    }
    w += L">";
}

void StartTagWith(XmlWriter& w, const wchar_t* tag, const wchar_t* attribute, const wchar_t* value)
{
    w += L"<";
    w += tag;
    w += L" ";
    w += attribute;
    w += L"=\"";
    w += value;
    w += L"\">";
}

WideText Number(uint32_t value)
{
    // The largest value, 4294967295, has ten digits. They come out last first, so 25 is stored as
    // 5, 2 and then reversed; the do loop makes 0 give one digit.
    wchar_t digits[12];
    size_t n = 0;
    do {
        digits[n++] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value);
    WideText out;
    while (n)
        out += digits[--n];
    return out;
}

void MethodHeader(XmlWriter& w, uint32_t type, uint32_t author)
{
    const struct { const wchar_t* tag; uint32_t value; } fields[] = {
        {L"Type", type}, {L"VendorId", 0}, {L"VendorType", 0}, {L"AuthorId", author}};
    w += L"<EapMethod>";
    for (const auto& f : fields) {
        // Each field sets its own default namespace, since the one inherited from EapHostConfig is
        // a different schema; EapMethod itself keeps the inherited one.
        StartTag(w, f.tag, {{nullptr, xmlns::kEapCommon}});
        w += ViewOf(Number(f.value));
        w += L"</";
        w += f.tag;
        w += L">";
    }
    w += L"</EapMethod>";
}

}  // namespace eapxml
