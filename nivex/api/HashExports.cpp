// The pass-phrase hash export.
#include "Exports.h"
#include "PasswordHash.h"
#include "Shield.h"

// Hands the arguments to AdapterFunc::PasswordHash without the frame guard, so no engine or
// selected adapter is needed; the shield's failure answer is NIVR_ERROR_FAILURE.
NIVR_API int NIVR_CALL NIVR_PasswordHash(const char* passPhrase, const unsigned char* ssid, int ssidLength,
                                         unsigned char* key)
{
    return Shielded(__func__, NIVR_ERROR_FAILURE, [&]() -> int {
        return AdapterFunc::PasswordHash(passPhrase, ssid, ssidLength, key);
    });
}
