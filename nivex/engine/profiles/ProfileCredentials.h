// Credentials and logon domain written into the current settings and the
// active stored profile, as the host learns them while connecting.
#pragma once

namespace AdapterFunc {

// Writes a non-empty identity as "ID" and "TunnelID", then a non-empty
// password as "Password" and "TunnelPassword", each into the adapter key of
// the subkey and into the active profile's key (only the adapter key when
// no profile is active). Always 1.
int WriteIDnPasswd(const char* adapterSubkey, const char* identity, const char* password);

// Writes "DomainName" into the same keys; 0 and nothing written for an
// empty text, else 1.
int WriteDomainName(const char* adapterSubkey, const char* domainName);

}  // namespace AdapterFunc
