// EAP-FAST PAC files: choosing the stored PAC for an identity and saving a
// provisioned one (the engine's FastPacLoad and FastPacSave).
#include <string.h>

#include "Exports.h"
#include "Frame.h"
#include "MS80211.h"
#include "RegAccess.h"

NIVR_API int NIVR_CALL NIVR_FastPacLoad(char* path, ULONG pathSize, const char* identity, int mode)
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        if (identity && *identity)
            return engine.FastPacLoad(path, pathSize, identity, mode);

        // Without an identity the adapter's stored one is used.
        char stored[257] = "";
        const std::string keyPath = SelectedSubkey().Path();
        DWORD type = REG_NONE;
        DWORD length = sizeof stored - 1;
        if (AdapterFunc::ReadRegValue(HKEY_LOCAL_MACHINE, keyPath.c_str(), "ID", &type, stored, &length) != 1 ||
            (type != REG_SZ && type != REG_EXPAND_SZ))
            stored[0] = '\0';
        stored[sizeof stored - 1] = '\0';
        const int result = engine.FastPacLoad(path, pathSize, stored, mode);
        SecureZeroMemory(stored, sizeof stored);
        return result;
    });
}

NIVR_API int NIVR_CALL NIVR_FastPacSave(const VdPacRecord* pac, char* path, const char* baseName)
{
    return GuardedExport(__func__, kGuardZero, NIVR_ERROR_FAILURE, [&](MS80211& engine) -> int {
        return engine.FastPacSave(pac, path, baseName);
    });
}
