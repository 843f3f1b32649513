// What Nivex asks of the running system: the Windows version code, the
// processor and WOW64, the administrator test, the client process count and
// the Wireless Zero Configuration service.
#pragma once

extern int g_nOsCode;  // VdOsCode, computed when the library is loaded

// The VdOsCode of a version record; -99 in *code's result for an unknown
// major version (code stays 0).
int OsCodeFromVersion(unsigned major, unsigned minor, unsigned build, unsigned platformId, bool amd64,
                      int* code);

int GetWinOS(int* code);
int IsAmd64Platform();
int IsWow64();

// Whether a file exists as 64-bit Windows has it: a 32-bit process there
// (WoW64) sees system32 redirected to SysWOW64, so the check runs with the
// redirection off.
bool NativeFileExists(const char* path);
int IsUserAdmin();
int CountProcessesNamed(const char* exeName);  // exact, case-sensitive
int IsWzcRunning();
int IsWzcInterfaceEnabled(const char* netCfgInstanceId);
int IsWzcAutoStart();

// Who manages the adapter's wireless configuration (VdZeroConfigState):
// 0 nobody, 1 this system, 2 Windows, 3 Windows' service without automatic
// start. An administrator is asked whether the service runs; another user
// whether it starts by itself.
int ZeroConfigState(bool admin, bool serviceRunning, bool interfaceEnabled, bool autoStart);

// Looks up the optional system functions; called once when the library loads.
void InitSysInfo();
