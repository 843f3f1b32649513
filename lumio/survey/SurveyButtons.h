// Which of the site survey's controls are enabled: the scan controls while
// the radio is on and no scan runs; Connect and Add To Profile by the
// class and mode of the entry last clicked, the adapter's abilities and
// the Windows version.
#pragma once

struct SurveyButtonInputs {
    int winOs = 0;             // VdOsCode (NIVR_GetWinOS)
    int zeroConfig = 0;        // NIVR_IsZeroConfig; 2: Windows owns the adapter
    int msConfigService = 0;   // NIVR_CheckMSConfigService
    int scanning = 0;
    int radioOn = 0;
    int rows = 0;
    int wpaCapable = 0;
    int wapiSupported = 0;     // Lumio.ini's SupportWAPI and NIVR_IsWAPISupported
    int opMode = 0;            // NIVR_QueryOPMode
    int authClass = 0;         // VdAuthClass
    int entryMode = 1;         // InfrastructureMode
    int admin = 0;             // NIVR_DetectUserAdmin
    int standardUserProfiles = 0; // NIVR_IsAllowStandardUserSetProfile gave 1
};

struct SurveyButtonState {
    bool scanControls = false;
    bool connect = false;
    bool addToProfile = false;
};

SurveyButtonState DecideSurveyButtons(const SurveyButtonInputs& in);
