// Binds g_WlanApi to functions of this test program instead of Nivex.dll:
// every function answers "nothing" (zero) unless the test's script says
// otherwise, and the calls the main dialog's tests look at are recorded.
#pragma once

#include <string>
#include <vector>

#include "NivexTypes.h"

struct NivexScript {
    int winOs = 7;                 // Windows XP
    int zeroConfig = 0;
    int radioOn = 1;
    int userAdmin = 0;
    int wpsFlag = 0;
    std::vector<VdProfile> stored; // NIVR_ReadProfileList
    VdWpsProfileList wps = {};     // NIVR_ReadWPSProfile
    // Recorded.
    std::vector<VdProfile> written;       // NIVR_WriteProfile
    std::vector<VdWpsProfileList> wpsWritten;
    int diagStops = 0;
    int scans = 0;
    int disassociations = 0;

    // The profile list page and the profile editor (ScriptedProfiles.cpp).
    int allowProfiles = 0;               // NIVR_IsAllowStandardUserSetProfile
    int configService = 1;               // NIVR_CheckMSConfigService
    int wpaCapable = 1;                  // NIVR_IsWpaCapable
    std::string activeName;              // NIVR_ReadActiveProfileName
    int writeAnswer = 1;                 // NIVR_WriteProfile
    bool keepWritten = false;            // a written profile joins `stored`
    int duplicateName = 0;               // NIVR_CheckDuplicatedProfileName
    int duplicateId = 1;                 // NIVR_IsDuplicateProfileID
    std::vector<uint8_t> channels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}; // NIVR_GetAvailableChannels
    VdWlanStatus link = {};              // NIVR_QueryWLANStatus
    int importAnswer = 1;                // NIVR_ImportProfile
    VdProfile importProfile = {};        // joins `stored` when the answer is 1
    int exportAnswer = 1;                // NIVR_ExportProfile
    std::vector<std::string> deleted;    // NIVR_DeleteProfile
    std::vector<std::string> activated;  // NIVR_CopyProfileToCurrentSetting
    std::vector<std::string> exportedTo; // NIVR_ExportProfile's paths
    std::vector<std::string> idsWritten; // NIVR_WriteProfileID: "id name"
    std::vector<std::string> readNames;  // NIVR_ReadProfileData
    int connectionResets = 0;            // NIVR_ResetToDefaultConnecctionSetting
    int advanceApplied = 0;              // NIVR_SetAdvanceSetting
};

extern NivexScript g_script;

// Binds every function of g_WlanApi to the script and resets the script.
void BindScriptedNivex();
// The profile functions' part of it.
void BindScriptedProfiles();
