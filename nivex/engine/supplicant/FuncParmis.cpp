#include "FuncParmis.h"

#include "DebugLog.h"

FuncParmis::FuncParmis(CRegProxy* regProxy, int debugMode) : MS80211(regProxy), m_nDebugMode(debugMode)
{
    DebugLog("[VQ][Nivex] FuncParmis::FuncParmis(): LoadLibrary Parmis.dll\n");
}

FuncParmis::~FuncParmis() = default;

// The supplicant library is not bound yet: it cannot serve.
int FuncParmis::Init(const VdAdapterInfo*, VdNotifyCallback, void*) { return NIVR_ERROR_SUPPLICANT_UNAVAILABLE; }
int FuncParmis::Release() { return NIVR_ERROR_SUCCESS; }
int FuncParmis::SetWLANProfile(VdProfile*, const char*) { return NIVR_ERROR_FAILURE; }
int FuncParmis::StopAuth() { return NIVR_ERROR_FAILURE; }
int FuncParmis::ConnectWPSProfile(VdWpsCredential, const char*, const char*) { return NIVR_ERROR_FAILURE; }
int FuncParmis::WPSDisCoonect(const char*, const char*) { return NIVR_ERROR_FAILURE; }
int FuncParmis::IsWpaCapable() { return NIVR_ERROR_FAILURE; }
int FuncParmis::FastPacLoad(char*, ULONG, const char*, int) { return NIVR_ERROR_FAILURE; }
int FuncParmis::FastPacSave(const VdPacRecord*, char*, const char*) { return NIVR_ERROR_FAILURE; }
int FuncParmis::StartDiagTest() { return NIVR_ERROR_FAILURE; }
int FuncParmis::StopDiagTest() { return NIVR_ERROR_FAILURE; }
