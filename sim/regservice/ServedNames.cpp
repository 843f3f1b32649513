/*
 * Holds the value names that may be written in each area and looks names up in them. IsServedName
 * picks the lists that go with an Area, and IsDeletableName starts from its answer and adds a few
 * names that may be removed but not set. Both compare through SameRegistryName, which the path
 * checks in RequestCheck.cpp use too. The lists are constant, so calls do not depend on one
 * another. A name added to a list is served in every area that uses this list.
 */
#include "ServedNames.h"

#include <string.h>

namespace RegService {

namespace {

// A station profile's values: the fields of a profile, the names an
// imported profile file brings, its PAC values and its credentials.
const char* const kProfileValues[] = {
    "ProfileID", "SSID", "Channel", "NetworkType", "PreambleType", "ACPowerCam", "ProfilePSMode", "PSMode",
    "TXPower", "UseRts", "RtsThresh", "UseFrag", "FragThresh", "UseDiagnostic", "AuthMode", "AuthenType",
    "CipherMode", "Encryption", "WPAPSK", "WAPIPSK_KEYTYPE", "WEPKeyUse", "WEPKey1Type", "WEPKey2Type",
    "WEPKey3Type", "WEPKey4Type", "WEPKey1", "WEPKey2", "WEPKey3", "WEPKey4", "Use8021X", "AuthenProtocol",
    "TunnelProtocol", "ProvisioningTunnel", "IDMode", "ID", "Password", "TunnelID", "TunnelPassword",
    "DomainName", "Pin", "SessionResumption", "PasswordMode", "UseClientCert", "UseServerCert", "UsePAC",
    "ProvisionMode", "PACFilePath", "ClientCertLen", "ClientCertData", "ServerCertLen", "ServerCertData",
    "ServerName", "NameRule", "IntermediateCert", "UserCertPath", "ASCertPath", "LeapEnabled", "LeapEncryType",
    "LeapPassword", "LeapUserName", "LeapDomainName", "ActiveTime", "UseSmartCard", "PacAidLen", "PacIidLen",
    "PacKeyLen", "PacOpaqueLen", "PacData", "PACFileList",
};

// The access-point defaults; they are copied back into the adapter key.
const char* const kApDefaultValues[] = {
    "SSID", "Radio", "WirelessMode", "TransRate", "TurboRate", "BGProtection", "ShortSlot", "Channel",
    "PreambleType", "TXPower", "RtsThresh", "FragThresh", "AuthenType", "Encryption", "AuthMode", "CipherMode",
    "WPAPSK", "WAPIPSK_KEYTYPE", "WEPKey1Type", "WEPKey2Type", "WEPKey3Type", "WEPKey4Type", "WEPKeyUse",
    "WEPKey1", "WEPKey2", "WEPKey3", "WEPKey4", "RekeyInterval", "RekeyMethod", "RadiusIP", "RadiusPort",
    "RadiusKey", "AccessControlPolicy", "AccessControlList", "WdsEnable", "WdsList", "AutoChannelSelect",
    "NoForwarding", "HideSSID", "BeaconPeriod", "AllowBW40Capability", "CountryRegion", "CountryRegionABand",
};

// The adapter's own settings, besides the current profile's values (a
// profile is copied into the adapter key when it becomes the active one)
// and the access-point defaults.
const char* const kAdapterSettings[] = {
    "CurProfile", "ShowAuthStatus", "WirelessMode", "TXBurst", "BGProtection", "CountryRegion",
    "CountryRegionABand", "AdhocOfdm", "TransRate", "CCX2Control", "TransmitSetting", "BACapability",
    "DLSCapable", "WMMCapable", "APSDCapable", "APSDAC_BE", "APSDAC_BK", "APSDAC_VI", "APSDAC_VO", "WMMMacAddr",
    "Radio", "RunOnceInitConfigTool", "RunOnceInitConfigTxBurst", "OpMode", "WSC",
};

const char* const kWpsValues[] = {"ConfigMode", "PinCode", "Channel", "Bssid", "NumberofProfile"};
const char* const kWpsCredentialValues[] = {"SSID", "AuthType", "EncryType", "KeyIndex", "Key", "KeyLength",
                                            "MacAddress"};

const char* const kTcpipInterfaceValues[] = {
    "EnableDHCP",     "IPAddress",     "SubnetMask",         "DefaultGateway", "NameServer",
    "DhcpIPAddress",  "DhcpSubnetMask", "DhcpDefaultGateway", "DhcpNameServer",
};
// This key holds settings of the whole machine, not of one adapter, so a name added here reaches
// beyond the maker's devices.
const char* const kTcpWindowValues[] = {"TCPWindowSize", "SackOpts", "TcpMaxDupAcks", "Tcp1323Opts"};

// The single sign-on settings. "PreviousGinaDLL" names the logon library
// that the maker's one hands on to: it is only ever written together with
// Winlogon's "GinaDLL", which the service does not write, and only deleted.
const char* const kSingleSignOnValues[] = {
    "SSOEnable",   "SSOStringEncrypted", "CurProfile",   "DeviceRegistryPath",   "SSOProfilePath",
    "ProfileName", "CardName",           "SavedPassword", "SSOReleaseSupplicant", "SSOEnablePersistentConnection",
};
// These are values of the Vandek key itself. Winlogon's own GinaDLL lies one key higher, and
// AreaOf gives that key no area.
const char* const kSingleSignOnDeletable[] = {"PreviousGinaDLL", "GinaDLL"};

const char* const kRegeditValues[] = {"LastKey"};

// Taking the array by reference lets the compiler work out N, so the lists need neither a count
// nor an end mark. An empty name matches nothing, as no entry is empty.
template <size_t N>
bool In(const char* const (&list)[N], const std::string& name)
{
    for (const char* entry : list)
        if (SameRegistryName(name, entry))
            return true;
    return false;
}

}  // namespace

// Folds only a to z, whatever the locale: 's' (115) becomes 115 - 97 + 65 = 83, 'S', while bytes
// outside ASCII must be equal as they stand. Comparing the lengths first keeps the loop inside
// both strings.
bool SameRegistryName(const std::string& a, const char* b)
{
    const size_t n = strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

bool IsServedName(Area area, const std::string& valueName)
{
    switch (area) {
    // The adapter key takes on a profile's values and the access-point defaults, so all three
    // lists apply. They overlap ("SSID" is in two of them), which does no harm since one match is
    // enough. A name added to kProfileValues is therefore served here as well as in the station
    // profiles.
    case Area::AdapterKey:
    case Area::AdapterDefault:
        return In(kAdapterSettings, valueName) || In(kProfileValues, valueName) || In(kApDefaultValues, valueName);
    case Area::ApDefault:
        return In(kApDefaultValues, valueName);
    case Area::StationProfile:
        return In(kProfileValues, valueName);
    case Area::WpsKey:
        return In(kWpsValues, valueName);
    case Area::WpsCredential:
        return In(kWpsCredentialValues, valueName);
    case Area::TcpipInterface:
        return In(kTcpipInterfaceValues, valueName);
    case Area::TcpipParameters:
        return In(kTcpWindowValues, valueName);
    case Area::SingleSignOn:
        return In(kSingleSignOnValues, valueName);
    case Area::RegeditLastKey:
        return In(kRegeditValues, valueName);
    // Neither takes values; StationParent differs from None in that its keys can be created.
    case Area::None:
    case Area::StationParent:
        return false;
    }
    // The switch has no default, so a compiler can warn of an Area added without a case. Such an
    // area would end up here and serve nothing.
    return false;
}

// CheckRequest asks with the local machine's root, which never leads to RegeditLastKey; the first
// test holds the rule for any other caller. "PreviousGinaDLL" shows the difference between the two
// functions: not served, yet deletable in the single sign-on key.
bool IsDeletableName(Area area, const std::string& valueName)
{
    if (area == Area::RegeditLastKey)
        return false;
    return IsServedName(area, valueName) || (area == Area::SingleSignOn && In(kSingleSignOnDeletable, valueName));
}

// Decides where CheckRequest lets keys be created and copied. AdapterKey falls under default,
// which keeps both away from the adapter key itself, and a new Area stays excluded until it is
// listed.
bool IsAdapterSubkeyArea(Area area)
{
    switch (area) {
    case Area::AdapterDefault:
    case Area::ApDefault:
    case Area::StationParent:
    case Area::StationProfile:
    case Area::WpsKey:
    case Area::WpsCredential:
        return true;
    default:
        return false;
    }
}

}  // namespace RegService
