/*
 * Carries out connects through the WLAN API, either from ready-made parameters or from a whole
 * station profile. ConnectProfile builds the document, picks a name that does not collide with a
 * user's profile, stores and marks it, hands over credentials if there are any, and then calls
 * Connect with that name. Connect fills the member m_Params through BuildConnectionParameters,
 * makes the service call and records the connect time. Each step relies on the one before it, so a
 * failed build, store or credential step ends the sequence with an error code.
 */
#include "ProfileValues.h"
#include "WlanConnector.h"

#include <string.h>

#include "DebugLog.h"
#include "ProfileXml.h"
#include "WapiClock.h"
#include "WlanBinding.h"
#include "WlanEngine.h"
#include "WlanProfileApi.h"

// Copies only the SSID; strProfile and pDot11Ssid point into the caller's memory, which must last
// until the service call returns.
void BuildConnectionParameters(const ConnectRequest& r, wlan::DOT11_SSID* ssidStorage,
                               wlan::WLAN_CONNECTION_PARAMETERS* params)
{
    static const wchar_t kEmpty[] = L"";
    // Zeroing leaves pDot11Ssid and the BSSID list null, so the profile modes name no particular
    // network beyond what the profile says.
    memset(params, 0, sizeof *params);
    memset(ssidStorage, 0, sizeof *ssidStorage);
    params->dot11BssType = r.bssType;
    params->dwFlags = r.joinOnly ? wlan::kConnectionAdhocJoinOnly : 0;
    switch (r.type) {
    case VD_WLAN_CONNECT_PROFILE:
    case VD_WLAN_CONNECT_AUTO:
        params->wlanConnectionMode = wlan::kModeProfile;
        params->strProfile = r.profileName;
        break;
    case VD_WLAN_CONNECT_TEMPORARY_PROFILE:
        params->wlanConnectionMode = wlan::kModeTemporaryProfile;
        params->strProfile = r.document;
        break;
    // Takes every remaining type: those other than the unsecure one become secure discovery.
    // Discovery has no profile, so the SSID identifies the network.
    default:
        params->wlanConnectionMode =
            r.type == VD_WLAN_CONNECT_DISCOVERY_UNSECURE ? wlan::kModeDiscoveryUnsecure : wlan::kModeDiscoverySecure;
        params->strProfile = kEmpty;
        ssidStorage->uSSIDLength = r.ssid.SsidLength <= 32 ? r.ssid.SsidLength : 32;
        memcpy(ssidStorage->ucSSID, r.ssid.Ssid, ssidStorage->uSSIDLength);
        params->pDot11Ssid = ssidStorage;
        // This assignment replaces the flags, so the join-only flag set above does not survive for
        // a hidden network.
        if (r.type == VD_WLAN_CONNECT_DISCOVERY_UNSECURE && r.hidden == 1)
            params->dwFlags = wlan::kConnectionHiddenNetwork;
        break;
    }
}

// The client handle is kept by address and read at each call. The engine, interface and builder
// objects are borrowed and must outlive the connector.
CWlanConnector::CWlanConnector(CWlanEngine* engine, const HANDLE* client, const wlan::WLAN_INTERFACE_INFO* iface,
                               CProfileXml* profileXml, CWlanProfileApi* profileApi, HMODULE wlanApi)
    : m_pEngine(engine),
      m_phClient(client),
      m_pInterface(iface),
      m_pProfileXml(profileXml),
      m_pProfileApi(profileApi),
      m_pfnWlanConnect(BindWlanFunction<wlan::PfnWlanConnect>(wlanApi, "WlanConnect")),
      m_pfnWlanSetProfileEapXmlUserData(
          BindWlanFunction<wlan::PfnWlanSetProfileEapXmlUserData>(wlanApi, "WlanSetProfileEapXmlUserData")),
      m_Params()
{
}

DWORD CWlanConnector::Connect(const wchar_t* profileName, const wchar_t* document, DWORD bssType,
                              NDIS_802_11_SSID ssid, int type, int hidden, int joinOnly, int wapi)
{
    if (!m_pfnWlanConnect)
        return kWlanUnbound;
    wlan::DOT11_SSID requested;
    BuildConnectionParameters(ConnectRequest{profileName, document, bssType, ssid, type, hidden, joinOnly}, &requested,
                              &m_Params);
    // WlanConnect works asynchronously: success means the request was accepted, not that the link
    // is up.
    DWORD result = m_pfnWlanConnect(*m_phClient, &m_pInterface->InterfaceGuid, &m_Params, nullptr);
    m_Params.pDot11Ssid = nullptr;  // the SSID lived for the call only
    // The profile text belongs to the caller and may be wiped as soon as this returns, so the
    // member must not keep pointing at it.
    m_Params.strProfile = nullptr;
    const int64_t now = wapiclock::Now();
    // Set whatever the result was. Only a WAPI infrastructure connect records the present time;
    // for others the time lies kIdleOffset back, as if that interval had already passed.
    wapiclock::SetConnectTime(wapi == 1 && bssType == wlan::kBssInfrastructure ? now : now - wapiclock::kIdleOffset);
    return result;
}

DWORD CWlanConnector::ConnectProfile(const VdProfile* profile, int joinOnly)
{
    if (!profile || !m_pProfileXml || !m_pProfileApi)
        return kWlanUnbound;
    ProfileXmlResult built;
    if (!m_pProfileXml->BuildProfileXml(*profile, &built)) {
        DebugLog("[VQ][Nivex] CWlanConnector::ConnectProfile(): profile not built: %s\n",
                 ProfileXmlErrorText(built.error));
        return ERROR_BAD_PROFILE;
    }
    // The user's own Windows profile of the same name stays: ours goes under
    // a name of its own beside it.
    const bool foreign = m_pProfileApi->IsOwnProfile(built.profileName.c_str()) != 1 &&
                         m_pProfileApi->HasProfile(built.profileName.c_str());
    // The concatenation makes a separate string before the call. That matters because the builder
    // empties built first; a reference to built.profileName itself would be emptied with it. The
    // rebuild also puts the new name inside the document.
    if (foreign && !m_pProfileXml->BuildProfileXml(*profile, &built, built.profileName + kOwnProfileSuffix))
        return ERROR_BAD_PROFILE;
    const int wapi = profile->AuthMode == VD_AUTH_WAPI_PSK || profile->AuthMode == VD_AUTH_WAPI_CERT ? 1 : 0;

    // The new document overwrites ours of that name in one step, and only
    // then do our other profiles go: a document the service refuses leaves
    // the working profiles as they were, and the connect stops with the
    // service's error.
    DWORD reason = 0;
    DWORD result = m_pProfileApi->SetProfile(built.document.c_str(), &reason);
    if (result != ERROR_SUCCESS) {
        DebugLog("[VQ][Nivex] CWlanConnector::ConnectProfile(): WlanSetProfile failed: error %lu, reason %lu\n",
                 static_cast<unsigned long>(result), static_cast<unsigned long>(reason));
        built.Wipe();
        return result;
    }
    // The mark lets a later ConnectProfile recognise this profile as its own. Without it the name
    // would look foreign and the suffix would be added.
    m_pProfileApi->MarkOwnProfile(built.profileName.c_str());
    m_pProfileApi->DeleteAllVandekWindowsProfiles(built.profileName.c_str());
    // Credentials are attached to a stored profile by name, so this has to follow SetProfile.
    if (profile->Use8021X != 0 && profile->UseSmartCard == 0 && !built.userCredentials.empty()) {
        result = m_pfnWlanSetProfileEapXmlUserData
                     ? m_pfnWlanSetProfileEapXmlUserData(*m_phClient, &m_pInterface->InterfaceGuid,
                                                         built.profileName.c_str(), 0, built.userCredentials.c_str(),
                                                         nullptr)
                     : kWlanUnbound;
        if (result != ERROR_SUCCESS) {
            DebugLog("[VQ][Nivex] CWlanConnector::ConnectProfile(): WlanSetProfileEapXmlUserData failed: error %lu\n",
                     static_cast<unsigned long>(result));
            built.Wipe();
            return result;
        }
    }
    // In profile mode only the name and BSS type reach the service; the document and SSID passed
    // along are not used.
    result = Connect(built.profileName.c_str(), built.document.c_str(), built.bssType, profile->SSID,
                     VD_WLAN_CONNECT_PROFILE, 0, joinOnly, wapi);
    built.Wipe();
    return result;
}
