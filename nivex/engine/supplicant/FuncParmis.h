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

    // Hands a filled supplicant profile to the supplicant: 1, or 0 when it
    // is not ready or refuses it.
    int StartAuth(VsProfile* buffer);
    // Fills a supplicant profile buffer from a station profile, which is
    // only read: 1, or 0 without a buffer (the supplicant never became
    // ready), without a profile or for a profile the supplicant cannot take.
    int ConvertProfileFromWLANToVS(const VdProfile* profile, VsProfile* buffer);

private:
    void Bind();
    // SetWLANProfile's steps between its log lines.
    int Connect(VdProfile* profile);
    void RestartPacSearch();
    // Fills a profile buffer of its own and hands it to the supplicant.
    bool HandProfileOver(const VdProfile* profile);
    // A buffer for one handover (null when none can be had), and its return.
    VsProfile* TakeProfileBuffer();
    void ReturnProfileBuffer(VsProfile* buffer, bool handed);

    VdSupplicantInitFn m_pfnSupplicantInit;
    VdSupplicantConfigFn m_pfnSupplicantConfig;
    VdSupplicantCallFn m_pfnSupplicantStopPAE;
    VdSupplicantCallFn m_pfnSupplicantExit;
    VdSupplicantCallFn m_pfnStartDiagTest;
    VdSupplicantCallFn m_pfnStopDiagTest;
    HMODULE m_hParmis;
    int m_bSupplicantReady;
    // The supplicant profile buffers (locked global memory). The first,
    // m_pVsProfile, is allocated by the first successful Init; a handover
    // that starts while another is under way (a connect from the
    // supplicant's callback while the supplicant takes the last profile)
    // takes one of the others, allocated when first needed. A buffer under
    // way is never filled by another thread. All go with the engine's
    // memory; they hold secrets: Release wipes them (one under way as its
    // handover ends), as does their freeing. m_ProfileLock guards only the
    // buffers' bookkeeping and wipes, never a call into the supplicant.
    struct ProfileBuffer {
        HGLOBAL memory;
        VsProfile* profile;
        bool handing;     // a thread fills it or hands it over
        bool wipeAtEnd;   // a release came meanwhile
    };
    static constexpr int kProfileBuffers = 4;
    static bool AllocateProfileBuffer(ProfileBuffer* buffer);
    static void FreeProfileBuffer(ProfileBuffer* buffer);
    ProfileBuffer m_ProfileBuffers[kProfileBuffers];
    VsProfile*& m_pVsProfile;
    CRITICAL_SECTION m_ProfileLock;
    // The adapter given to Init: its DriverInstance names the adapter's key.
    VdAdapterInfo m_ParmisAdapter;
    // The EAP-FAST PAC files. The supplicant asks for them from its own
    // thread (through the host's callback) while the host's thread starts
    // connections: m_PacLock guards them.
    CFastPac m_FastPac;
    CRITICAL_SECTION m_PacLock;
    int m_nDebugMode;
};
