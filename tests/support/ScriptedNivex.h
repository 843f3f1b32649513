// Binds g_WlanApi to functions of this test program instead of Nivex.dll:
// every function answers "nothing" (zero) unless the test's script says
// otherwise, and the calls the main dialog's tests look at are recorded.
#pragma once

#include <array>
#include <string>
#include <utility>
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

    // The advanced, about, WMM and 802.11n pages and the Block Ack panels.
    int featureBaCapRead = 0;              // NIVR_ReadBACap answers 1 with the word when set
    uint32_t featureBaCapWord = 0;
    std::vector<BaCapRecord> featureBaCapSet;  // NIVR_SetBACap
    std::vector<uint32_t> featureBaCapWritten; // NIVR_WriteBACap
    std::vector<BaTableEntry> featureBaOriginators;  // NIVR_QueryBATable's originator side
    std::vector<VdAddBaRequest> featureBaRequests;   // NIVR_AddIMMEBA
    std::vector<std::wstring> featureConnects;  // NIVR_WlanConnect's profile names
    int featureWlanDisconnects = 0;
    int featureEepromResult = 1;           // NIVR_QueryEEPROMVersion
    uint32_t featureEeprom = 0x0302;
    int featureFirmwareResult = 1;         // NIVR_QueryFWVersion
    uint32_t featureFirmware = 0x0302;
    uint8_t featureMac[6] = {0x00, 0x0C, 0x43, 0x30, 0x70, 0x01};  // NIVR_QueryMacAddrs
    VdWmmSetting featureWmm = {};          // NIVR_QueryAndReadWMMCapability
    std::vector<VdWmmSetting> featureWmmUpdates;  // NIVR_UpdateWMMEnable
    std::string featureWmmPeer;            // NIVR_ReadWMMMacAddr / NIVR_WriteWMMMacAddr
    VdDlsEntry featureDls[4] = {};         // NIVR_QueryDLSParameter; NIVR_SetDLSParameter fills it
    std::vector<VdDlsEntry> featureDlsSet;
    int featureASupport = 1;               // NIVR_Is80211ASupport
    int featureAllowAdvance = 0;           // NIVR_IsAllowStandardUserSetAdvance
    int featureConfigRead = 1;             // NIVR_ReadConfigData's answer, with featureConfig
    VdAdvanceConfig featureConfig = {};
    uint32_t featureRegionWord = 0;        // NIVR_QueryCountryRegion, both bands changeable
    std::vector<VdAdvanceConfig> featureConfigsWritten;  // NIVR_WriteAdvanceCfgData
    std::vector<VdAdvanceSetting> featureSettings;       // NIVR_SetAdvanceSetting
    std::vector<std::pair<int, int>> featureFlushes;     // NIVR_FlushBSSIDList
    std::vector<std::pair<int, uint32_t>> featureCcxInfo; // NIVR_SetCCXInfo

    // The profile list page and the profile editor (ScriptedProfiles.cpp).
    int allowProfiles = 0;               // NIVR_IsAllowStandardUserSetProfile
    int configService = 1;               // NIVR_CheckMSConfigService
    int wpaCapable = 1;                  // NIVR_IsWpaCapable
    std::string activeName;              // NIVR_ReadActiveProfileName
    int writeAnswer = 1;                 // NIVR_WriteProfile
    bool keepWritten = false;            // a written profile joins `stored`
    int duplicateName = 0;               // NIVR_CheckDuplicatedProfileName
    int duplicateId = 1;                 // NIVR_IsDuplicateProfileID
    // As Nivex answers from `stored`: a stored name is a duplicate (-16), a
    // stored ID too (0), and the next ID is one above the largest stored.
    bool namesFromStored = false;
    std::vector<uint8_t> channels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}; // NIVR_GetAvailableChannels
    int importAnswer = 1;                // NIVR_ImportProfile
    VdProfile importProfile = {};        // joins `stored` when the answer is 1
    int exportAnswer = 1;                // NIVR_ExportProfile
    std::vector<std::string> deleted;    // NIVR_DeleteProfile
    std::vector<std::string> activated;  // NIVR_CopyProfileToCurrentSetting
    std::vector<std::string> exportedTo; // NIVR_ExportProfile's paths
    std::vector<std::string> idsWritten; // NIVR_WriteProfileID: "id name"
    std::vector<std::string> readNames;  // NIVR_ReadProfileData
    int connectionResets = 0;            // NIVR_ResetToDefaultConnecctionSetting
    // The profile editor's system-configuration tab.
    int opMode = 0;                      // NIVR_QueryOPMode

    // The site survey, security editor and access-point detail panel.
    // NIVR_ParseInfoElement answers 1 with the record given for an entry's
    // BSSID, else 0.
    std::vector<std::pair<std::array<uint8_t, 6>, VdIeInfo>> surveyIeInfo;
    int surveyEapConfigs = 0;            // NIVR_StartEapHostPeerInvokeConfigUI
    bool surveyEapConfigCancelled = false;  // its dialog cancelled: no configuration
    int surveyScanAnswer = 1;            // NIVR_SiteSurveyScan (counted in scans)

    // The CCX page and the extended access point (page, station table,
    // SSID-and-key dialog).
    int ccxDiagStartResult = 1;            // NIVR_StartDiagTest answers it
    int ccxS64Result = 0;                  // NIVR_WlanSendS64Start answers it (0: sent)
    int ccxDiagStarts = 0;
    std::vector<std::wstring> ccxS64Started;  // NIVR_WlanSendS64Start's texts
    int ccxReadResult = 1;                 // NIVR_ReadCCX2Cont answers it (the word: featureConfig.Ccx2Control)
    std::vector<std::pair<std::string, uint32_t>> ccxRegWritten;  // NIVR_WriteRegValue: name, 4-byte value
    std::vector<VdAcmCommand> ccxAcm;      // NIVR_SetACMCmd
    std::vector<std::string> ccxDiagnosticNames;  // NIVR_WlanIsCCXDiagnosticProfile answers 1 for these
    std::vector<std::string> ccxWindowsProfiles;  // NIVR_WlanIsWindowsProfileExist answers 1 for these
    std::vector<std::string> ccxAsked;     // the texts NIVR_WlanIsCCXDiagnosticProfile was given
    VdHostedNetworkStatus extApStatus = {};   // NIVR_HostedNetworkQueryStatus
    int extApReadResult = 1;                  // NIVR_ReadExtAPConfig, with extApConfig
    VdExtApConfig extApConfig = {};
    std::vector<VdExtApConfig> extApWritten;  // NIVR_WriteExtAPConfig
    std::vector<VdExtApConfig> extApSetups;   // NIVR_HostedNetworkSetup, which answers extApSetupResult
    int extApSetupResult = 1;

    // The WPS page and its credential panel.
    VdWpsConfig wpsConfig = {};               // NIVR_ReadWPSProfile's settings, with `wps`
    bool wpsKeepWritten = false;              // NIVR_WriteWPSProfile replaces `wpsConfig` and `wps`
    std::vector<VdWpsConfig> wpsConfigsWritten;
    std::vector<int> wpsFlagsWritten;         // NIVR_WriteWPSFlag (sets `wpsFlag`)
    int wpsModeAnswer = 1;                    // NIVR_SetWPSMode
    std::vector<VdWpsConfig> wpsModes;
    std::vector<VdWpsProfileList> wpsSessionLists;  // NIVR_SetWPSProfile
    std::vector<uint32_t> wpsStatusWords;     // NIVR_QueryWPSStatus: in turn, then the last again
    size_t wpsStatusAt = 0;
    VdWpsProfileList wpsReceived = {};        // NIVR_QueryWPSProfile
    uint32_t wpsApChannel = 0;                // NIVR_QueryWPSAPChannel (1 when not 0)
    int wpsDisconnects = 0;                   // NIVR_WPSDisconnect
    uint8_t wpsMac[6] = {0x00, 0x0C, 0x43, 0x12, 0x34, 0x56};  // NIVR_QueryCurrAddress

    // The 802.1X tab and its certificate and EAP-FAST tabs.
    struct EapCert {
        std::string subject, issuer, expiry;
        std::wstring friendly;
        std::vector<uint8_t> hash;
    };
    std::vector<EapCert> eapMy, eapRoot;     // NIVR_EnumCert's stores "MY" and "ROOT"
    int eapGrowBy = 0;                       // certificates a store gains between counting and listing
    std::vector<std::string> eapListed;      // the stores NIVR_EnumCert counted (each listing starts so)
    int eapHashesOut = 0;                    // hash blocks listed and not yet freed
    int eapFreeCalls = 0;                    // NIVR_FreeCertArray
    int eapCertRead = 0;                     // NIVR_Read8021XCert's answer, with eapCertBlob
    VdCertBlob eapCertBlob = {};
    std::vector<VdPacListEntry> eapPacStored;              // NIVR_ReadPACList
    std::vector<std::vector<VdPacListEntry>> eapPacWritten; // NIVR_WritePACList
    int eapHost = 1;                         // NIVR_IsEapHostInstalled

    // The single sign-on page.
    int ssoStatusResult = 0;                 // NIVR_ReadSSOStatus answers it, with ssoStatus
    VdSsoRecord ssoStatus = {};
    int ssoCurrentResult = 0;                // NIVR_ReadSSOCurrProfileName answers it, with ssoCurrent
    std::string ssoCurrent;
    std::vector<std::string> ssoInfoAsked;   // NIVR_ReadSSOInfo: the stored profile's method and SSID
    int ssoResets = 0;                       // NIVR_ResetSSOFeature
    int ssoReleases = 0;                     // NIVR_WriteSSOReleaseSUP
    std::vector<VdSsoRecord> ssoSettings;    // NIVR_WriteSSOSetting
    std::vector<int> ssoSavePassword;        // NIVR_WriteSSOSavePassword
    std::vector<int> ssoPersistent;          // NIVR_WriteSSOEnablePersConn
    std::vector<std::string> ssoConnected;   // NIVR_SetWLANProfile: the profiles' names
};

extern NivexScript g_script;

// Binds every function of g_WlanApi to the script and resets the script.
void BindScriptedNivex();
// The profile functions' part of it.
void BindScriptedProfiles();
