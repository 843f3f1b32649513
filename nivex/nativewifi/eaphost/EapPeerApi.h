// The EapHost method peer functions of an EAP method library (the EAP-FAST
// module CiscoEapFast.dll) as Windows publishes them, bound at run time by
// name. Shared with the module's stand-in of the tests.
#pragma once

#include <windows.h>

struct IXMLDOMDocument2;

#define CISCOEAPFAST_DLL_NAME "CiscoEapFast.dll"

namespace eappeer {

#pragma pack(push, 8)

struct EAP_TYPE {
    BYTE type;
    DWORD dwVendorId;
    DWORD dwVendorType;
};

struct EAP_METHOD_TYPE {
    EAP_TYPE eapType;
    DWORD dwAuthorId;
};

struct EAP_ERROR {
    DWORD dwWinError;
    EAP_METHOD_TYPE type;
    DWORD dwReasonCode;
    GUID rootCauseGuid;
    GUID repairGuid;
    GUID helpLinkGuid;
    LPWSTR pRootCauseString;
    LPWSTR pRepairString;
};

#pragma pack(pop)

// EAP-FAST as every call names it: EAP type 43, vendor 0, vendor type 0,
// author 9 (Cisco).
constexpr EAP_METHOD_TYPE kEapFast = {{43, 0, 0}, 9};

// The EapHost user-authentication flag of the configuration dialog.
constexpr DWORD kFlagUserAuthentication = 0x00040000;

// The configuration document of a configuration blob (none and 0: the
// method's default configuration).
typedef DWORD(WINAPI* PfnEapPeerConfigBlob2Xml)(DWORD flags, EAP_METHOD_TYPE type, const BYTE* configIn,
                                                DWORD configInSize, IXMLDOMDocument2** configDoc,
                                                EAP_ERROR** error);
// The method's configuration dialog.
typedef DWORD(WINAPI* PfnEapPeerInvokeConfigUI)(const EAP_METHOD_TYPE* method, HWND parent, DWORD flags,
                                                DWORD sizeIn, const BYTE* configIn, DWORD* sizeOut,
                                                BYTE** configOut, EAP_ERROR** error);
typedef VOID(WINAPI* PfnEapPeerFreeMemory)(void* memory);
typedef VOID(WINAPI* PfnEapPeerFreeErrorMemory)(EAP_ERROR* error);

}  // namespace eappeer
