// FuncParmis: the engine for Windows before Vista, which hands 802.1X
// authentication to the outside supplicant library Parmis.
#pragma once

#include "MS80211.h"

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

private:
    int m_nDebugMode;
};
