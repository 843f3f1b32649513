// Registry exports: one value into the selected adapter's key.
#include <string.h>

#include "Exports.h"
#include "Frame.h"
#include "RegAccess.h"

NIVR_API int NIVR_CALL NIVR_WriteRegValue(const char* valueName, uint32_t type, const void* data, uint32_t length)
{
    return GuardedExport(__func__, kGuardStandard, NIVR_ERROR_FAILURE, [&]() -> int {
        return AdapterFunc::WriteAdapterRegValue(valueName, type, data, length, SelectedSubkey().c_str());
    });
}
