// The namespaces of the documents handed to the Native Wi-Fi service: the
// published WLAN profile, OneX and EapHost schemas, the XML Schema instance
// namespace, the Cisco CCX extension and the WAPI IHV security profile.
#pragma once

namespace xmlns {

// Holds the namespace names as wide literals, ready to be joined into xmlns attributes;
// BuildProfileXml puts kWlanProfile on the root element and kOneX on the OneX element. XML
// compares such names character by character and never fetches them, so a change of case or a
// trailing slash makes a different namespace.
constexpr wchar_t kWlanProfile[] = L"http://www.microsoft.com/networking/WLAN/profile/v1";
constexpr wchar_t kOneX[] = L"http://www.microsoft.com/networking/OneX/v1";
// This one and kEapHostUserCredentials name two separate documents: the EAP configuration is
// embedded in the profile, while the credentials are handed out as a text of their own.
constexpr wchar_t kEapHostConfig[] = L"http://www.microsoft.com/provisioning/EapHostConfig";
constexpr wchar_t kEapCommon[] = L"http://www.microsoft.com/provisioning/EapCommon";
constexpr wchar_t kBaseEapConnection[] = L"http://www.microsoft.com/provisioning/BaseEapConnectionPropertiesV1";
constexpr wchar_t kMsPeapConnection[] = L"http://www.microsoft.com/provisioning/MsPeapConnectionPropertiesV1";
// Differs from the next constant in a single digit, and from kMsChapV2User in naming connection
// properties, not user properties.
constexpr wchar_t kMsChapV2Connection[] = L"http://www.microsoft.com/provisioning/MsChapV2ConnectionPropertiesV1";
constexpr wchar_t kMsChapV3Connection[] = L"http://www.microsoft.com/provisioning/MsChapV3ConnectionPropertiesV1";
constexpr wchar_t kEapTlsConnection[] = L"http://www.microsoft.com/provisioning/EapTlsConnectionPropertiesV1";
constexpr wchar_t kBaseEapMethodConfig[] = L"http://www.microsoft.com/provisioning/BaseEapMethodConfig";
constexpr wchar_t kEapHostUserCredentials[] = L"http://www.microsoft.com/provisioning/EapHostUserCredentials";
constexpr wchar_t kBaseEapMethodUserCredentials[] =
    L"http://www.microsoft.com/provisioning/BaseEapMethodUserCredentials";
constexpr wchar_t kEapUser[] = L"http://www.microsoft.com/provisioning/EapUserPropertiesV1";
constexpr wchar_t kBaseEapUser[] = L"http://www.microsoft.com/provisioning/BaseEapUserPropertiesV1";
constexpr wchar_t kMsPeapUser[] = L"http://www.microsoft.com/provisioning/MsPeapUserPropertiesV1";
constexpr wchar_t kMsChapV2User[] = L"http://www.microsoft.com/provisioning/MsChapV2UserPropertiesV1";
constexpr wchar_t kEapTlsUser[] = L"http://www.microsoft.com/provisioning/EapTlsUserPropertiesV1";
// The standard namespace for instance attributes such as xsi:type and xsi:nil.
constexpr wchar_t kSchemaInstance[] = L"http://www.w3.org/2001/XMLSchema-instance";
constexpr wchar_t kCiscoCcx[] = L"http://www.cisco.com/networking/CCX/v1";
constexpr wchar_t kWapiIhvSecurity[] = L"http://www.vandek.com/networking/WLAN/WAPI/IhvSecurity/v1";

}  // namespace xmlns
