// The places the stand-in registry service writes and the value names it
// writes there: the names Nivex itself writes through the service, nothing
// more. A name Windows or a device installer reads to load code
// ("CoInstallers32", "EnumPropPages32", "GinaDLL", ...) is on no list.
#pragma once

#include <string>

namespace RegService {

enum class Area {
    None,
    AdapterKey,       // Control\Class\{net}\<nnnn> of one of the maker's adapters
    AdapterDefault,   // its "Default": the station settings kept while it serves as an access point
    ApDefault,        // its "ApDefault": the access-point defaults
    StationParent,    // its "Profile" and "Profile\Station": keys only
    StationProfile,   // its "Profile\Station\<profile>"
    WpsKey,           // its "WscProfile"
    WpsCredential,    // its "WscProfile\Profile<0-7>"
    TcpipInterface,   // Services\Tcpip\Parameters\Interfaces\{interface} of one of the maker's adapters
    TcpipParameters,  // Services\Tcpip\Parameters
    SingleSignOn,     // Winlogon\Vandek
    RegeditLastKey,   // HKCU Applets\Regedit
};

// Registry names compare without regard to the case of ASCII letters.
bool SameRegistryName(const std::string& a, const char* b);

// Whether the service writes (or deletes) the value name in the area;
// case-insensitive as the registry is.
bool IsServedName(Area area, const std::string& valueName);
bool IsDeletableName(Area area, const std::string& valueName);

// The areas below an adapter key.
bool IsAdapterSubkeyArea(Area area);

}  // namespace RegService
