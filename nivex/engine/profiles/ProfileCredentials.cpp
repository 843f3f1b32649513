/*
 * Stores an identity, a password or a logon domain where the next profile read will look for them.
 * CredentialKeys works out the target keys from "CurProfile", and WriteToKeys repeats one value
 * over them, so the current settings and the active profile stay in step. The outcome of single
 * registry writes is not passed back to the caller.
 */
#include "ProfileCredentials.h"

#include <string>
#include <vector>

#include "ProfileRegistry.h"
#include "ProfileStore.h"
#include "RegAccess.h"

namespace {

// The adapter key and, when a profile is active, that profile's key.
std::vector<std::string> CredentialKeys(const char* adapterSubkey)
{
    const AdapterKey adapter = AdapterKey::FromSubkey(adapterSubkey);
    const std::string adapterKey = adapter.Path();
    std::vector<std::string> keys{adapterKey};
    std::string active;
    // An empty name stands for the adapter key itself, which is in the list already.
    if (ReadRegText(adapterKey, "CurProfile", &active) && !active.empty() && IsStorableProfileName(active.c_str())) {
        // Only a profile that exists: a stale name must not bring its key
        // back holding the credentials.
        const std::string profileKey = adapter.ProfilePath(active.c_str());
        if (AdapterFunc::OpenRegKey(HKEY_LOCAL_MACHINE, profileKey.c_str(), KEY_QUERY_VALUE) == ERROR_SUCCESS)
            keys.push_back(profileKey);
    }
    return keys;
}

void WriteToKeys(const std::vector<std::string>& keys, const char* valueName, const char* text)
{
    for (const std::string& key : keys)
        WriteRegText(key, valueName, text);
}

}  // namespace

namespace AdapterFunc {

int WriteIDnPasswd(const char* adapterSubkey, const char* identity, const char* password)
{
    const std::vector<std::string> keys = CredentialKeys(adapterSubkey);
    if (identity && *identity) {
        WriteToKeys(keys, "ID", identity);
        // DecodeProfileValues takes a user identity from "TunnelID" and not from "ID", so both
        // must be written.
        WriteToKeys(keys, "TunnelID", identity);
    }
    if (password && *password) {
        WriteToKeys(keys, "Password", password);
        WriteToKeys(keys, "TunnelPassword", password);
    }
    return 1;
}

int WriteDomainName(const char* adapterSubkey, const char* domainName)
{
    if (!domainName || !*domainName)
        return 0;
    WriteToKeys(CredentialKeys(adapterSubkey), "DomainName", domainName);
    return 1;
}

}  // namespace AdapterFunc
