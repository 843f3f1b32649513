// FuncParmis: the engine for Windows before Vista, which hands 802.1X, WPA
// and WAPI authentication to the outside supplicant library Parmis.dll and
// runs everything else on the driver path of MS80211.
#pragma once

#include "FastPac.h"
#include "MS80211.h"
#include "Parmis.h"

class FuncParmis : public MS80211 {
public:
    FuncParmis(CRegProxy* regProxy, int debugMode);
    ~FuncParmis() override;

    /*  1 */ int Init(const VdAdapterInfo* adapter, VdNotifyCallback callback, void* context) override;
    /*  2 */ int Release() override;
    /*  9 */ int SetWLANProfile(VdProfile* profile, const char* subkey) override;
    /* 53 */ int StopAuth() override;
    /* 57 */ int ConnectWPSProfile(VdWpsCredential credential, const char* subkey, const char* devicePath) override;
    /* 58 */ int WPSDisCoonect(const char* subkey, const char* devicePath) override;
    /* 60 */ int IsWpaCapable() override;
    /* 61 */ int FastPacLoad(char* path, ULONG pathSize, const char* identity, int mode) override;
    /* 62 */ int FastPacSave(const VdPacRecord* pac, char* path, const char* baseName) override;
    /* 69 */ int StartDiagTest() override;
    /* 70 */ int StopDiagTest() override;

    // Hands the supplicant profile to the supplicant: 1, or 0 when it is
    // not ready.
    int StartAuth();
    // Fills the supplicant profile from a station profile, which is only
    // read: 1, or 0 without a buffer (the supplicant never became ready),
    // without a profile or for a profile the supplicant cannot take.
    int ConvertProfileFromWLANToVS(const VdProfile* profile);

private:
    void Bind();
    // SetWLANProfile's steps between its log lines.
    int Connect(VdProfile* profile);
    void RestartPacSearch();
    // Fills the profile buffer and hands it to the supplicant, in one piece.
    bool HandProfileOver(const VdProfile* profile);
    void WipeProfileIfAsked();

    VdSupplicantInitFn m_pfnSupplicantInit;
    VdSupplicantConfigFn m_pfnSupplicantConfig;
    VdSupplicantCallFn m_pfnSupplicantStopPAE;
    VdSupplicantCallFn m_pfnSupplicantExit;
    VdSupplicantCallFn m_pfnStartDiagTest;
    VdSupplicantCallFn m_pfnStopDiagTest;
    HMODULE m_hParmis;
    int m_bSupplicantReady;
    // The one supplicant profile buffer (locked global memory), allocated by
    // the first successful Init and freed with the engine's memory; it holds
    // secrets: Release wipes it, as does its freeing. m_ProfileLock is held
    // from a fill to its handover; m_bWipeProfile asks for the wipe that a
    // handover under way leaves to its end.
    HGLOBAL m_hVsProfile;
    VsProfile* m_pVsProfile;
    CRITICAL_SECTION m_ProfileLock;
    volatile LONG m_bWipeProfile;
    // The adapter given to Init: its DriverInstance names the adapter's key.
    VdAdapterInfo m_ParmisAdapter;
    // The EAP-FAST PAC files. The supplicant asks for them from its own
    // thread (through the host's callback) while the host's thread starts
    // connections: m_PacLock guards them.
    CFastPac m_FastPac;
    CRITICAL_SECTION m_PacLock;
    int m_nDebugMode;
};
