// A profile's EAP-FAST PAC list in its key's "PACFileList" value (the
// adapter key's for an empty profile name).
#include "MS80211.h"

#include <string>
#include <vector>

#include "AdapterFunc.h"
#include "PacList.h"
#include "ProfileStore.h"
#include "RegAccess.h"

namespace {

const char kPacListValue[] = "PACFileList";

}  // namespace

int MS80211::GetPACListFromReg(VdPacListEntry* list, int* count, const char* profileName)
{
    if (!count)
        return NIVR_ERROR_FAILURE;
    // *count comes in as the room in list and goes out as the number of entries stored, which may
    // be larger. It is read before it is cleared, so the early returns further down report an
    // empty list.
    const int capacity = list && *count > 0 ? *count : 0;
    *count = 0;
    if (!IsStorableProfileName(profileName))
        return NIVR_ERROR_SUCCESS;
    const std::string keyPath = AdapterKey(m_Adapter.DriverInstance).ProfilePath(profileName);
    if (keyPath.empty())
        return NIVR_ERROR_SUCCESS;

    DWORD type = REG_NONE;
    DWORD size = 0;
    // The first read asks for the size alone; a missing or empty value is an empty list, not an
    // error.
    if (AdapterFunc::ReadRegValue(HKEY_LOCAL_MACHINE, keyPath.c_str(), kPacListValue, &type, nullptr, &size) != 1 ||
        size == 0)
        return NIVR_ERROR_SUCCESS;
    // Two spare NULs end the strings even when the stored value lacks them.
    std::vector<char> data(size + 2, '\0');
    DWORD length = size;
    // The value may have changed between the two reads, so its type is checked here and the
    // smaller of both lengths is decoded.
    if (AdapterFunc::ReadRegValue(HKEY_LOCAL_MACHINE, keyPath.c_str(), kPacListValue, &type, data.data(),
                                  &length) != 1 ||
        type != REG_MULTI_SZ)
        return NIVR_ERROR_SUCCESS;
    *count = DecodePacList(data.data(), length < size ? length : size, list, capacity);
    return NIVR_ERROR_SUCCESS;
}

int MS80211::SetPACListReg(const VdPacListEntry* list, int count, const char* profileName)
{
    // An empty list writes nothing and leaves a stored value as it is.
    if (!list || count <= 0)
        return NIVR_ERROR_SUCCESS;
    if (!IsStorableProfileName(profileName))
        return NIVR_ERROR_FAILURE;
    const std::string keyPath = AdapterKey(m_Adapter.DriverInstance).ProfilePath(profileName);
    if (keyPath.empty())
        return NIVR_ERROR_FAILURE;
    const std::string value = EncodePacList(list, count);
    // The size counts the closing NULs, which REG_MULTI_SZ data has to include.
    return AdapterFunc::WriteRegValue(HKEY_LOCAL_MACHINE, keyPath.c_str(), kPacListValue, value.data(),
                                      REG_MULTI_SZ, static_cast<DWORD>(value.size())) == 1
               ? NIVR_ERROR_SUCCESS
               : NIVR_ERROR_FAILURE;
}
