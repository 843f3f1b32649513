// The stand-in VdCertMgr.dll as tests steer it: the answer of the next
// installations and the record of the calls, through functions it exports
// beside the two entry points (found with GetProcAddress on the module that
// Nivex loaded).
#pragma once

#include <windows.h>

#pragma pack(push, 4)
// What an installation answers. The lengths are reported as given (a test
// may claim more than the caller's areas hold); the bytes written never
// pass the areas.
struct SimCertMgrAnswer {
    BOOL Result;
    DWORD ValueLength;
    BYTE Value[256];
    DWORD CheckLength;
    BYTE Check[64];
};
#pragma pack(pop)

typedef void(WINAPI* PfnSimCertMgrReset)();
typedef void(WINAPI* PfnSimCertMgrScript)(const SimCertMgrAnswer* answer);
// The calls so far; one call as a text: "psk <key type> <pass phrase>" or
// "cert <user path>|<AS path>". Gives the length it needs.
typedef DWORD(WINAPI* PfnSimCertMgrCallCount)();
typedef DWORD(WINAPI* PfnSimCertMgrReadCall)(DWORD index, char* text, DWORD size);
