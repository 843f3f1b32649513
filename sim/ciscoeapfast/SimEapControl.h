// The stand-in CiscoEapFast.dll as tests steer it: the configuration the
// dialog returns (or its failure), a hold that keeps the dialog open until
// released, and what the last dialog was given.
#pragma once

#include <windows.h>

// The next dialogs return size bytes of config with result 0, or fail with
// result (no configuration).
typedef void(WINAPI* PfnSimEapSetAnswer)(DWORD result, const BYTE* config, DWORD size);
// While held, a dialog waits in EapPeerInvokeConfigUI until released.
typedef void(WINAPI* PfnSimEapHold)(BOOL hold);
// Whether a dialog is open now.
typedef BOOL(WINAPI* PfnSimEapOpen)();
// Dialogs opened so far, and the last one's flags, owner window, method
// (type and author) and input configuration (its size is the answer).
typedef DWORD(WINAPI* PfnSimEapCalls)();
typedef DWORD(WINAPI* PfnSimEapLastCall)(DWORD* flags, HWND* owner, DWORD* methodType, DWORD* authorId, BYTE* input,
                                         DWORD inputRoom);
// Blocks handed out and not freed with EapPeerFreeMemory.
typedef LONG(WINAPI* PfnSimEapOutstanding)();
