/*
 * Works out the enabled controls from the inputs alone, starting with everything off; each failed
 * check returns before Connect and Add To Profile are set.
 */
#include "lumio/survey/SurveyButtons.h"

#include "lumio/survey/SurveyRows.h"

SurveyButtonState DecideSurveyButtons(const SurveyButtonInputs& in)
{
    SurveyButtonState s;
    s.scanControls = in.radioOn && !in.scanning;
    // Which service must be managing the adapter depends on Windows: before Vista zeroConfig
    // decides, later msConfigService.
    const bool managed = in.winOs < VD_OS_VISTA ? in.zeroConfig != 2 : in.msConfigService != 0;
    if (!managed || in.scanning || !in.radioOn || in.rows <= 0)
        return s;
    const int c = in.authClass;
    if (!in.wpaCapable && c >= AUTH_CLASS_WPA && c <= AUTH_CLASS_WPA2_PSK)
        return s;
    if ((c == AUTH_CLASS_WAPI_PSK || c == AUTH_CLASS_WAPI_CERT) && !in.wapiSupported)
        return s;
    if (in.winOs >= VD_OS_VISTA && c == AUTH_CLASS_WPA_NONE)
        return s;
    if (in.winOs >= VD_OS_WIN7 && in.opMode != 0 && in.entryMode == 0)
        return s;
    s.connect = true;
    s.addToProfile = in.admin != 0 || in.standardUserProfiles;
    return s;
}
