// The WAPI certificate module VnWAPIDLL.dll: its seven entry points, which
// Nivex's WAPI certificate exports pass their arguments to unchanged, and the
// records they exchange with the host (NivexTypes.h). The module answers 0
// for success.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "NivexTypes.h"

// The buffer beside a user certificate (its private key's file).
constexpr size_t kWapiUserKeyBufferSize = 260;
// Slots of one listing.
constexpr int kWapiMaxCertSlots = 32;

#define VNWAPI_CALL __stdcall
#ifndef VNWAPI_API
#define VNWAPI_API
#endif

extern "C" {
VNWAPI_API int VNWAPI_CALL WAPIAPILoadX509UserCertificate(const char* path, WapiCertFile* certificate,
                                                            char* keyBuffer);
VNWAPI_API int VNWAPI_CALL WAPIAPILoadX509ASCertificate(const char* path, WapiCertFile* certificate);
VNWAPI_API int VNWAPI_CALL WAPIAPISetupX509UserCertificate(const char* path, WapiCertFile* certificate,
                                                             char* keyBuffer);
VNWAPI_API int VNWAPI_CALL WAPIAPISetupX509ASCertificate(const char* path, WapiCertFile* certificate);
VNWAPI_API int VNWAPI_CALL WAPIAPIEnumSystemCertificate(int* count, WapiCertSlot** slots);
VNWAPI_API int VNWAPI_CALL WAPIAPIGetCertificateManagerParam(const void* reference, char* buffer,
                                                               WapiCertField* subject, WapiCertField* issuer,
                                                               uint8_t* value, WapiCertField* validFrom,
                                                               WapiCertField* validTo);
VNWAPI_API int VNWAPI_CALL WAPIAPIDeleteCertificate(int index);
}

typedef int(VNWAPI_CALL* WapiLoadUserFn)(const char*, WapiCertFile*, char*);
typedef int(VNWAPI_CALL* WapiLoadAsFn)(const char*, WapiCertFile*);
typedef int(VNWAPI_CALL* WapiEnumFn)(int*, WapiCertSlot**);
typedef int(VNWAPI_CALL* WapiParamFn)(const void*, char*, WapiCertField*, WapiCertField*, uint8_t*, WapiCertField*,
                                      WapiCertField*);
typedef int(VNWAPI_CALL* WapiDeleteFn)(int);

#define VNWAPI_DLL_NAME "VnWAPIDLL.dll"
