/*
 * Writes the EAPConfig element for LEAP, PEAP with GTC and EAP-FAST into the caller's writer. LEAP
 * and PEAP share CiscoHead, which leaves its elements open, and their Build methods close them in
 * reverse order after adding their own part. Which credential elements appear depends on
 * passwordSource. The texts arrive already escaped from EapTexts::Of and are appended as they are.
 * EAP-FAST instead wraps a document obtained from the method library and reports whether it
 * fitted.
 */
#include "CiscoEapXml.h"

#include "DocumentScan.h"
#include "XmlNamespaces.h"

using eapxml::StartTag;
using eapxml::StartTagWith;

namespace {

// The Cisco methods' configuration start: EAPConfig, EapHostConfig, the
// method header, Config, and the method's element in the CCX namespace.
void CiscoHead(XmlWriter& w, uint32_t type, const wchar_t* method)
{
    // Four elements stay open on return, so a caller's tail must close the method, Config,
    // EapHostConfig and EAPConfig, in that order.
    w += L"<EAPConfig>";
    StartTag(w, L"EapHostConfig", {{nullptr, xmlns::kEapHostConfig}});
    eapxml::MethodHeader(w, type, eapxml::kCiscoAuthor);
    StartTag(w, L"Config", {{nullptr, xmlns::kEapHostConfig}});
    StartTag(w, method, {{nullptr, xmlns::kCiscoCcx}});
}

void PasswordFromProfile(const EapTexts& t, XmlWriter& w)
{
    w += L"<passwordSource>";
    StartTagWith(w, L"passwordFromProfile", L"encryptContent", L"false");
    w += ViewOf(t.password);
    w += L"</passwordFromProfile></passwordSource>";
}

void ServerCertificateRules(const EapTexts& t, XmlWriter& w)
{
    // With validation off, the server name and the CA are left out altogether, even if the profile
    // has them.
    if (!t.validateServer) {
        w += L"<doNotValidateServerCertificate />";
        return;
    }
    w += L"<validateServerCertificate><serverNameValidationRules>";
    // The one server name has to match exactly, and it is written for both the subject and the
    // alternative name.
    StartTagWith(w, L"matchSubject", L"match", L"exactly");
    w += ViewOf(t.serverName);
    w += L"</matchSubject>";
    StartTagWith(w, L"matchSubjectAlternativeName", L"match", L"exactly");
    w += ViewOf(t.serverName);
    w += L"</matchSubjectAlternativeName></serverNameValidationRules><validateChainWithSpecificCa>";
    StartTagWith(w, L"certificateId", L"reference", L"false");
    w += ViewOf(t.serverCa);
    w += L"</certificateId></validateChainWithSpecificCa>"
         L"<userValidatesUntrustedServerCertificate>false</userValidatesUntrustedServerCertificate>"
         L"</validateServerCertificate>";
}

}  // namespace

void CLeapXml::Build(const EapTexts& t, XmlWriter& w)
{
    CiscoHead(w, eapxml::kEapTypeLeap, L"eapLeap");
    switch (t.passwordSource) {
    case VD_PASSWORD_PROFILE:
        StartTagWith(w, L"unprotectedIdentityPattern", L"encryptContent", L"false");
        w += ViewOf(t.identity);
        w += L"</unprotectedIdentityPattern>";
        PasswordFromProfile(t, w);
        break;
    case VD_PASSWORD_LOGON:
        w += L"<passwordSource><passwordFromLogon /></passwordSource>";
        break;
    case VD_PASSWORD_PROMPT:
        w += L"<passwordSource><passwordFromUser /></passwordSource>";
        break;
    default:
        break;
    }
    w += L"</eapLeap></Config></EapHostConfig></EAPConfig>";
}

void CPeapGtcXml::Build(const EapTexts& t, XmlWriter& w)
{
    CiscoHead(w, eapxml::kEapTypePeap, L"eapPeap");
    ServerCertificateRules(t, w);
    StartTagWith(w, L"unprotectedIdentityPattern", L"encryptContent", L"false");
    // The outer identity is a fixed text; the profile's own identity appears only in the protected
    // pattern below, and only with a profile password.
    w += L"anonymous</unprotectedIdentityPattern>";
    w += t.fastReconnect ? L"<enableFastReconnect><alwaysAttempt/></enableFastReconnect>" : L"<disableFastReconnect/>";
    w += L"<authMethods><builtinMethods>";
    switch (t.passwordSource) {
    case VD_PASSWORD_TOKEN:
        w += L"<authenticateWithToken><tokenSource><passwordFromOtherToken /></tokenSource>"
             L"<methods><eapGtc /> </methods></authenticateWithToken>";
        break;
    case VD_PASSWORD_PROFILE:
        w += L"<authenticateWithPassword>";
        StartTagWith(w, L"protectedIdentityPattern", L"encryptContent", L"false");
        w += ViewOf(t.identity);
        w += L"</protectedIdentityPattern>";
        PasswordFromProfile(t, w);
        w += L"<methods><eapGtc/></methods></authenticateWithPassword>";
        break;
    case VD_PASSWORD_LOGON:
    case VD_PASSWORD_PROMPT:
        w += L"<authenticateWithPassword><passwordSource>";
        w += t.passwordSource == VD_PASSWORD_LOGON ? L"<passwordFromLogon />" : L"<passwordFromUser />";
        w += L"</passwordSource><methods><eapGtc /> </methods></authenticateWithPassword>";
        break;
    default:
        break;
    }
    w += L"</builtinMethods></authMethods></eapPeap></Config></EapHostConfig></EAPConfig>";
}

bool CEapFastXml::Build(const VdProfile& p, IEapFastConfig* module, XmlWriter& w)
{
    if (!module)
        return true;
    // The claimed length is capped at the blob's size, so the library is not told to read past the
    // field.
    const uint32_t length = p.EapConfigBlobLen < sizeof p.EapConfigBlob ? p.EapConfigBlobLen : sizeof p.EapConfigBlob;
    WideText document;
    // A zero length passes a null pointer, which asks for the default configuration. When no
    // document comes back, nothing has been written yet and the eap writer stays as it was.
    if (!module->ConfigToXml(length ? p.EapConfigBlob : nullptr, length, &document))
        return true;
    w += L"<EAPConfig>";
    StartTag(w, L"EapHostConfig", {{nullptr, xmlns::kEapHostConfig}});
    eapxml::MethodHeader(w, eapxml::kEapTypeFast, eapxml::kCiscoAuthor);
    // An XML declaration may only open a document, so it is removed before nesting. No Config
    // start tag is written here: the library's document follows the method header directly.
    w += WithoutXmlDeclaration(ViewOf(document));
    w += L"</EapHostConfig></EAPConfig>";
    return w.Fits();
}
