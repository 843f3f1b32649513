// The adapter key's settings around access-point use: the station settings
// are backed up into "Default" before the adapter turns into an access
// point, and the access-point defaults ("ApDefault") are copied back.
#include "MS80211.h"

#include <string>

#include "ProfileRegistry.h"
#include "ProfileStore.h"
#include "RegAccess.h"
#include "RegProxy.h"

namespace {

// Copies every value of source onto destination when both open; the
// destination is not created.
void CopyKeyValues(const std::string& sourcePath, const std::string& destinationPath)
{
    ScopedRegKey source;
    if (!source.Open(sourcePath, KEY_QUERY_VALUE, kRegKindSetting) || !source.Handle())
        return;
    ScopedRegKey destination;
    if (!destination.Open(destinationPath, KEY_ALL_ACCESS, kRegKindSetting))
        return;
    VdCopyRegValues(source.Handle(), destination.Handle(), destinationPath.c_str());
}

}  // namespace

void MS80211::BackupStationSetting()
{
    const std::string adapterKey = AdapterKey(m_Adapter.DriverInstance).Path();
    CopyKeyValues(adapterKey, adapterKey + "\\Default");
}

void MS80211::RestoreApSetting()
{
    const std::string adapterKey = AdapterKey(m_Adapter.DriverInstance).Path();
    CopyKeyValues(adapterKey + "\\ApDefault", adapterKey);
}
