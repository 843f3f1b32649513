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

    // Link status panel, statistics page, authentication log, diagnostics.
    VdWlanStatus status = {};       // NIVR_QueryWLANStatus: the groups asked for are copied
    VdApIpInfo apIp = {};           // NIVR_QueryAPIPAddress (1 when its address is not 0)
    int ht = 0;                     // NIVR_Is80211NSupport
    int wirelessMode = 0;           // NIVR_QueryWirelessMode
    int chipFamily = -1;            // NIVR_GetCurrentDeviceModel (1 unless -1)
    uint32_t lastTxRate = 0;        // the last-transmit-rate identifiers
    std::string driverDesc;         // NIVR_ReadDriverDesc (1 unless empty)
    std::string activeProfile;      // NIVR_ReadActiveProfileName
    std::string driverName;         // NIVR_ReadDriverName
    int deviceExists = 1;           // NIVR_IsDeviceExist
    VdNetConfig netConfig = {};     // NIVR_ReadNetConfig
    std::vector<VdStatusQuery> statusQueries;
    std::vector<NDIS_802_11_SSID> ssidsSet;
    int counterResets = 0;
    int authStops = 0;
};

extern NivexScript g_script;

// Binds every function of g_WlanApi to the script and resets the script.
void BindScriptedNivex();
