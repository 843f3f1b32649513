/*
 * Writes the EAPConfig for PEAP with MSCHAPv2, PEAP with TLS and plain EAP-TLS, together with the
 * separate user-credential document. The connection settings go to one writer, and the identity
 * with its password or certificate to the other. Several helpers write partial XML: the head
 * functions leave elements open, and a Build must add its inner method and then the matching end
 * tags. Prefixes are plain text inside the strings, so a Build has to declare those its helpers
 * use. The two TLS builders write no credential document for a smart card profile.
 */
#include "MsEapXml.h"

#include "XmlNamespaces.h"

using eapxml::Namespace;
using eapxml::StartTag;

namespace {

// Server validation in the prefix's schema; nothing when it is off.
void ServerValidation(const EapTexts& t, XmlWriter& w, const wchar_t* prefix, bool blankAfterStart)
{
    if (!t.validateServer)
        return;
    // The prefix picks the schema and must already be declared by the caller: msPeap for the outer
    // PEAP method, eapTls for plain TLS.
    const WideText p(prefix);
    w += ViewOf(L"<" + p + L":ServerValidation>");
    if (blankAfterStart)
        w += L" ";
    w.Element((p + L":DisableUserPromptForServerValidation").c_str(), L"true");
    w.Element((p + L":ServerNames").c_str(), ViewOf(t.serverName));
    w.Element((p + L":TrustedRootCA").c_str(), ViewOf(t.serverCa));
    w += ViewOf(L"</" + p + L":ServerValidation>");
}

// PEAP's configuration up to the inner method.
void PeapHead(const EapTexts& t, XmlWriter& w, std::initializer_list<Namespace> namespaces)
{
    // Config, baseEap:Eap and msPeap:EapType stay open along with the two outer elements; the
    // inner method goes in next and kPeapTail closes all five.
    w += L"<EAPConfig>";
    StartTag(w, L"EapHostConfig", namespaces);
    eapxml::MethodHeader(w, eapxml::kEapTypePeap, 0);
    w += L"<Config><baseEap:Eap><baseEap:Type>25</baseEap:Type><msPeap:EapType>";
    ServerValidation(t, w, L"msPeap", false);
    w += t.fastReconnect ? L"<msPeap:FastReconnect>true</msPeap:FastReconnect>"
                         : L"<msPeap:FastReconnect>false</msPeap:FastReconnect>";
    w += L"<msPeap:InnerEapOptional>0</msPeap:InnerEapOptional>";
}

// Closes what PeapHead opened, innermost first; the two must change together.
const wchar_t kPeapTail[] = L"</msPeap:EapType></baseEap:Eap></Config></EapHostConfig></EAPConfig>";

void CredentialSource(const EapTexts& t, XmlWriter& w)
{
    w += L"<eapTls:CredentialsSource>";
    // With a certificate from the store, the TLS builders also name it in the credential document;
    // with a smart card they write no such document.
    w += t.smartCard ? L"<eapTls:SmartCard></eapTls:SmartCard>"
                     : L"<eapTls:CertificateStore><eapTls:SimpleCertSelection>false</eapTls:SimpleCertSelection>"
                       L"</eapTls:CertificateStore>";
    w += L"</eapTls:CredentialsSource>";
}

// The user-credential document up to its Credentials start tag.
void CredentialsHead(XmlWriter& w, uint32_t type, std::initializer_list<Namespace> namespaces)
{
    // This text is a document of its own, so it opens with an XML declaration, which has to be the
    // first thing in the credentials writer.
    w += L"<?xml version=\"1.0\"?>";
    StartTag(w, L"EapHostUserCredentials",
             {{nullptr, xmlns::kEapHostUserCredentials},
              {L"eapCommon", xmlns::kEapCommon},
              {L"baseEap", xmlns::kBaseEapMethodUserCredentials}});
    w += L"<EapMethod><eapCommon:Type>";
    w += ViewOf(eapxml::Number(type));
    w += L"</eapCommon:Type><eapCommon:AuthorId>0</eapCommon:AuthorId></EapMethod>";
    // The callers declare baseEap again here with the user schema, which replaces the one from the
    // root for everything inside Credentials.
    StartTag(w, L"Credentials", namespaces);
}

void PeapRoutingIdentity(const EapTexts& t, XmlWriter& w)
{
    // MsPeap:EapType and the outer baseEap:Eap stay open for the inner method's user part.
    // Prefixes are case-sensitive: MsPeap belongs to this document, msPeap to the connection one.
    w += L"<baseEap:Eap><baseEap:Type>25</baseEap:Type><MsPeap:EapType><MsPeap:RoutingIdentity>";
    w += ViewOf(t.identity);
    w += L"</MsPeap:RoutingIdentity>";
}

void TlsUser(const EapTexts& t, XmlWriter& w)
{
    // Complete in itself, so it can stand directly in Credentials for plain TLS or inside the PEAP
    // element.
    w += L"<baseEap:Eap><baseEap:Type>13</baseEap:Type><eapTls:EapType><eapTls:Username>";
    w += ViewOf(t.identity);
    w += L"</eapTls:Username><eapTls:UserCert>";
    w += ViewOf(t.clientCert);
    w += L"</eapTls:UserCert></eapTls:EapType></baseEap:Eap>";
}

}  // namespace

void CPeapMschapXml::Build(const EapTexts& t, XmlWriter& eap, XmlWriter& credentials)
{
    PeapHead(t, eap,
             {{nullptr, xmlns::kEapHostConfig},
              {L"baseEap", xmlns::kBaseEapConnection},
              {L"msPeap", xmlns::kMsPeapConnection},
              {L"msChapV2", xmlns::kMsChapV2Connection},
              {L"msChapV3", xmlns::kMsChapV3Connection}});
    eap += L"<baseEap:Eap><baseEap:Type>26</baseEap:Type><msChapV2:EapType>"
           L"<msChapV2:UseWinLogonCredentials>false</msChapV2:UseWinLogonCredentials>"
           L"</msChapV2:EapType></baseEap:Eap>";
    eap += kPeapTail;

    // Unlike the TLS builders, this one writes credentials whatever smartCard says, and takes the
    // password from the profile's text without looking at passwordSource.
    CredentialsHead(credentials, eapxml::kEapTypePeap,
                    {{L"eapUser", xmlns::kEapUser},
                     {L"xsi", xmlns::kSchemaInstance},
                     {L"baseEap", xmlns::kBaseEapUser},
                     {L"MsPeap", xmlns::kMsPeapUser},
                     {L"MsChapV2", xmlns::kMsChapV2User}});
    PeapRoutingIdentity(t, credentials);
    credentials += L"<baseEap:Eap><baseEap:Type>26</baseEap:Type><MsChapV2:EapType><MsChapV2:Username>";
    credentials += ViewOf(t.identity);
    credentials += L"</MsChapV2:Username><MsChapV2:Password>";
    credentials += ViewOf(t.password);
    credentials += L"</MsChapV2:Password><MsChapV2:LogonDomain></MsChapV2:LogonDomain></MsChapV2:EapType>"
                   L"</baseEap:Eap></MsPeap:EapType></baseEap:Eap></Credentials></EapHostUserCredentials>";
}

void CPeapTlsXml::Build(const EapTexts& t, XmlWriter& eap, XmlWriter& credentials)
{
    PeapHead(t, eap,
             {{nullptr, xmlns::kEapHostConfig},
              {L"baseEap", xmlns::kBaseEapConnection},
              {L"msPeap", xmlns::kMsPeapConnection},
              {L"eapTls", xmlns::kEapTlsConnection},
              {L"msChapV2", xmlns::kMsChapV2Connection},
              {L"msChapV3", xmlns::kMsChapV3Connection}});
    eap += L"<baseEap:Eap><baseEap:Type>13</baseEap:Type><eapTls:EapType>";
    CredentialSource(t, eap);
    eap += L"<eapTls:DifferentUsername>false</eapTls:DifferentUsername></eapTls:EapType></baseEap:Eap>";
    eap += kPeapTail;
    // The connection part is already complete at this point; returning here leaves the credentials
    // writer as it was.
    if (t.smartCard)
        return;

    CredentialsHead(credentials, eapxml::kEapTypePeap,
                    {{L"eapUser", xmlns::kEapUser},
                     {L"xsi", xmlns::kSchemaInstance},
                     {L"baseEap", xmlns::kBaseEapUser},
                     {L"MsPeap", xmlns::kMsPeapUser},
                     {L"MsChapV2", xmlns::kMsChapV2User},
                     {L"eapTls", xmlns::kEapTlsUser}});
    PeapRoutingIdentity(t, credentials);
    TlsUser(t, credentials);
    // Closes the two elements PeapRoutingIdentity left open, then the document.
    credentials += L"</MsPeap:EapType></baseEap:Eap></Credentials></EapHostUserCredentials>";
}

void CEapTlsXml::Build(const EapTexts& t, XmlWriter& eap, XmlWriter& credentials)
{
    eap += L"<EAPConfig>";
    StartTag(eap, L"EapHostConfig",
             {{nullptr, xmlns::kEapHostConfig}, {L"eapCommon", xmlns::kEapCommon}, {L"baseEap", xmlns::kBaseEapMethodConfig}});
    eap += L"<EapMethod><eapCommon:Type>13</eapCommon:Type><eapCommon:AuthorId>0</eapCommon:AuthorId></EapMethod>";
    // Config points baseEap at the connection schema; the declaration on EapHostConfig covers only
    // what stands outside it.
    StartTag(eap, L"Config", {{L"baseEap", xmlns::kBaseEapConnection}, {L"eapTls", xmlns::kEapTlsConnection}});
    eap += L"<baseEap:Eap><baseEap:Type>13</baseEap:Type><eapTls:EapType>";
    CredentialSource(t, eap);
    // Here the validation follows the credential source, while in PEAP it opens the method's
    // configuration.
    ServerValidation(t, eap, L"eapTls", true);
    eap += L"<eapTls:DifferentUsername>false</eapTls:DifferentUsername></eapTls:EapType></baseEap:Eap>"
           L"</Config></EapHostConfig></EAPConfig>";
    if (t.smartCard)
        return;

    CredentialsHead(credentials, eapxml::kEapTypeTls,
                    {{L"eapUser", xmlns::kEapUser},
                     {L"xsi", xmlns::kSchemaInstance},
                     {L"baseEap", xmlns::kBaseEapUser},
                     {L"eapTls", xmlns::kEapTlsUser}});
    TlsUser(t, credentials);
    credentials += L"</Credentials></EapHostUserCredentials>";
}
