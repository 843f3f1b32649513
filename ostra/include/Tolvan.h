// The access-point library Tolvan.dll: its records and its 76 entry points.
// Every entry point is __stdcall and exported by its plain name; Ostra binds
// them all by name at start (TolvanBinding.h) and the simulated library in
// sim/tolvan defines them from this header. The records are in TolvanTypes.h.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <windows.h>

#include "ostra/include/TolvanTypes.h"

#ifdef TOLVAN_BUILD
// With TOLVAN_BUILD defined, each prototype below carries dllexport, and a function defined after
// including this header is exported without repeating the attribute on its definition. extern "C"
// keeps the C++ encoding of parameter types out of the symbol. That makes a lookup by name
// practical, but it also means that two entries cannot share a name as overloads, and that a plain
// name tells nothing about the parameters behind it.
#define TOLV_API extern "C" __declspec(dllexport)
#else
// Without TOLVAN_BUILD the prototypes have no dllimport and create no link dependency as long as
// they serve just as types. For example, decltype(&TOLV_GetWinOS) is int (__stdcall*)(void), a
// fitting type for a pointer obtained from GetProcAddress. A direct call of TOLV_GetWinOS()
// compiles as well, but the linker then asks for a definition or an import library.
#define TOLV_API extern "C"
#endif
// On 32-bit x86 the called function removes its own arguments from the stack, so both sides must
// agree on the convention and on the exact size of the parameters; a binding by name checks
// neither. WriteandSetConfigData takes its two records by value, 548 + 112 = 660 bytes, so growing
// either record without rebuilding both sides unbalances the stack. The 32-bit Microsoft compiler
// also writes that size into the C symbol, as in _TOLV_SetHWReg@8 for two 4-byte parameters.
// 64-bit Windows compilers accept __stdcall and ignore it.
#define TOLV_CALL __stdcall

// The 76 entry points: X(return type, name, parameter list). The order is the
// binding order.
#define TOLVAN_ENTRY_POINTS(X)                                                                            \
    /* system */                                                                                          \
    X(int, Initial, (const char* callerTag, HWND window))                                                 \
    X(int, DeInitial, (void))                                                                             \
    X(int, GetWinOS, (void))                                                                              \
    X(int, IsFileExist, (const char* path))                                                               \
    X(int, IsWow64, (void))                                                                               \
    X(int, DetectUserAdmin, (void))                                                                       \
    X(int, DetectMoreThanOneProcess, (void))                                                              \
    /* conversions */                                                                                     \
    X(int, FrequencyToChannel, (uint32_t frequencyKHz))                                                   \
    X(uint32_t, ChannelToFrequency, (int channel))                                                        \
    X(int, StrToIPData, (const char* text, uint32_t* address))                                            \
    X(int, IPDataToStr, (uint32_t address, char* text, uint32_t size))                                    \
    X(int, ConvertMACStrToByte, (const char* text, uint8_t* mac))                                         \
    X(uint32_t, ConvertRssiToSignalQuality, (int32_t rssi))                                               \
    /* adapter */                                                                                         \
    X(int, GetAvailableAdapters, (VdAdapterList* list, int room))                                         \
    X(int, AdapterSelect, (const VdAdapterInfo* adapter, int reserved, HWND window))                      \
    X(int, IsDeviceExist, (const VdAdapterInfo* adapter))                                                 \
    X(int, GetDriverPath, (const VdAdapterInfo* adapter, char* path, uint32_t size))                      \
    X(int, GetMacAddrs, (uint8_t* mac))                                                                   \
    X(int, GetEEPROMVer, (uint8_t* version))                                                              \
    X(int, GetFirmwareVer, (uint8_t* version))                                                            \
    X(int, GetCurrentDeviceModel, (int* model))                                                           \
    X(int, Is80211ASupport, (void))                                                                       \
    X(int, Is80211NSupport, (void))                                                                       \
    X(int, CheckIEEE80211H, (void))                                                                       \
    /* mode */                                                                                            \
    X(int, QueryOPMode, (void))                                                                           \
    X(int, SetOPMode, (int mode))                                                                         \
    X(int, IsZeroConfig, (void))                                                                          \
    X(int, StopXpZeroConfig, (void))                                                                      \
    X(int, QueryInitialState, (uint32_t* state))                                                          \
    X(int, InitAPSettings, (void))                                                                        \
    X(int, RestoreStationSetting, (void))                                                                 \
    X(int, EnableDhcpServer, (void))                                                                      \
    X(int, DisableDhcpServer, (void))                                                                     \
    X(int, SetVistaWindowsProfile, (const uint8_t* ssid, uint32_t length))                                \
    X(int, DeleteVistaWindowsProfile, (void))                                                             \
    /* configuration */                                                                                   \
    X(int, ReadConfigData, (ApConfigData* config))                                                        \
    X(int, WriteandSetConfigData, (ApConfigData config, ApConfigExtra extra))                             \
    X(int, SetConfigData, (const ApConfigData* config, const ApConfigExtra* extra))                       \
    X(int, GetAPDefault, (ApConfigData* config))                                                          \
    X(int, QueryCountryRegion, (uint32_t* regionWord, int* supportsA, int* supportsBG))                   \
    X(int, GetCountryChannel, (uint8_t* channels5G, uint8_t* channels24G, int* count24G, int* count5G,    \
                               int region24G, int region5G))                                              \
    X(int, GetSideBandParaFromE2PROM_BG, (int* parameter))                                                \
    X(int, Query80211CONFIGURATION, (ApRadioConfig* config))                                              \
    X(int, QuerySTAConfig, (VdStaConfig* config))                                                         \
    X(int, QueryAuthMode, (uint32_t* mode))                                                               \
    X(int, ReadAuthMode, (uint32_t* mode))                                                                \
    X(int, SetAuthSecuKey, (const ApSecurityConfig* security, const uint8_t* ssid, uint32_t ssidLength))  \
    /* access control */                                                                                  \
    X(int, ReadAccessPolicy, (char* text))                                                                \
    X(int, ReadAccessList, (char* text))                                                                  \
    X(int, WriteAccessPolicy, (uint32_t policy))                                                          \
    X(int, WriteAccessList, (const char* text, uint32_t length))                                          \
    X(int, Set80211ACL, (const ApAclRecord* record))                                                      \
    /* status */                                                                                          \
    X(int, QueryApWLANStatus, (ApWlanStatus* status))                                                     \
    X(int, ResetStatisticsCounter, (void))                                                                \
    X(int, QuerySignalStrength, (int32_t* rssi))                                                          \
    X(int, QueryEventTable, (ApEventTable* table))                                                        \
    X(int, QueryMacTable, (ApMacTable* table))                                                            \
    X(int, QueryMacTableNOT_11N, (ApMacTableNot11n* table))                                               \
    X(int, QueryHTStatus, (uint8_t* buffer, uint32_t size))                                               \
    X(int, QueryAIRONETIP, (uint32_t* address))                                                           \
    /* Block Ack */                                                                                       \
    X(int, SetIMMEBA, (VdAddBaRequest request))                                                           \
    X(int, WriteBACap, (uint32_t word))                                                                   \
    X(int, ReadBACap, (uint32_t* word))                                                                   \
    X(int, QueryBACap, (BaCapRecord* capability))                                                         \
    X(int, SetBACap, (BaCapRecord capability))                                                            \
    X(int, QueryBATable, (BaTableRecord* table))                                                          \
    /* kept by the library, not called by Ostra */                                                        \
    X(int, OIDQueryInfo, (uint32_t oid, void* buffer, uint32_t size))                                     \
    X(int, OIDSetInfo, (uint32_t oid, const void* buffer, uint32_t size))                                 \
    X(int, ReadRegValue, (const char* name, char* value, uint32_t size))                                  \
    X(int, WriteRegValue, (const char* name, const char* value))                                          \
    X(int, GetNetConfig, (VdNetConfig* config))                                                           \
    X(int, QueryHWReg, (uint32_t offset, uint32_t* value))                                                \
    X(int, SetHWReg, (uint32_t offset, uint32_t value))                                                   \
    X(int, QueryRxAgcVgcTuning, (uint32_t* value))                                                        \
    X(int, SetRxAgcVgcTuning, (uint32_t value))                                                           \
    X(int, SetGENMICERROR, (uint32_t value))

// Turns one entry into one prototype: X(int, GetWinOS, (void)) becomes extern "C" int __stdcall
// TOLV_GetWinOS (void); with the export attribute in a library build. The list holds names without
// the TOLV_ prefix, which is pasted on here. The parameter list travels with its parentheses as a
// single macro argument, so the comma in (uint32_t offset, uint32_t value) does not split it. An
// entry written without those parentheses would pass too many arguments or give a broken
// declaration.
#define TOLV_DECLARE(ret, name, params) TOLV_API ret TOLV_CALL TOLV_##name params;
TOLVAN_ENTRY_POINTS(TOLV_DECLARE)
#undef TOLV_DECLARE

#define TOLV_COUNT_ONE(ret, name, params) +1
enum : int { TOLVAN_ENTRY_POINT_COUNT = 0 TOLVAN_ENTRY_POINTS(TOLV_COUNT_ONE) };
#undef TOLV_COUNT_ONE
// Each entry adds +1 to the 0 in the enum, so the count is a compile-time constant: by group 7 + 6
// + 11 + 11 + 12 + 5 + 8 + 6 + 10 = 76. Adding or removing an entry stops the build until the
// number here is changed too. An entry repeated word for word would pass as a harmless
// redeclaration above, and just this check notices it. A changed signature, a new order, or one
// entry swapped for another leaves the sum at 76 and goes unnoticed.
static_assert(TOLVAN_ENTRY_POINT_COUNT == 76, "Tolvan has 76 entry points");
