// The WAPI certificate module VnWAPIDLL.dll: its seven entry points, which
// Nivex's WAPI certificate exports pass their arguments to unchanged, and the
// records they exchange with the host. The module answers 0 for success.
#pragma once

#include <stddef.h>
#include <stdint.h>

#pragma pack(push, 1)

// A certificate file as the module read it.
struct WapiCertFile {
    uint16_t Identifier;
    uint16_t Length;
    uint8_t Data[8192];
};
static_assert(sizeof(WapiCertFile) == 8196, "WapiCertFile is 8196 bytes");

// One installed certificate as the listing gives it: its kind (0: its
// validity is a date text) and, 8 bytes in, the module's reference to it.
struct WapiCertSlot {
    uint32_t Kind;
    uint32_t Reserved;
    uint8_t Reference[8456];
};
static_assert(sizeof(WapiCertSlot) == 8464, "WapiCertSlot is 8464 bytes");

// One text of a certificate: a length byte, then that many bytes.
struct WapiCertField {
    uint8_t Length;
    char Text[259];
};
static_assert(sizeof(WapiCertField) == 260, "WapiCertField is 260 bytes");

#pragma pack(pop)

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
