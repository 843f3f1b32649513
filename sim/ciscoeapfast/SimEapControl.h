// The stand-in CiscoEapFast.dll as tests steer it, through functions it
// exports beside the EapHost peer entry points: the configuration document
// and the configuration the dialog return (or their failures), a hold that
// keeps the dialog open until released, and what the calls were given.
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
// Back to the default document, with no document calls recorded.
typedef void(WINAPI* PfnSimEapFastReset)();
// The document "EapPeerConfigBlob2Xml" answers (parsed with MSXML when it
// is asked for), or, with a null document, the error code it fails with;
// withError: an error record comes back as well.
typedef void(WINAPI* PfnSimEapFastScriptDocument)(const wchar_t* document, DWORD failure, BOOL withError);
// The document calls so far, one as a text: "blob2xml flags=<n>
// type=<t>/<v>/<vt>/<a> size=<n> blob=<hex|null>". Gives the length it needs.
typedef DWORD(WINAPI* PfnSimEapFastCallCount)();
typedef DWORD(WINAPI* PfnSimEapFastReadCall)(DWORD index, char* text, DWORD size);
// Blocks handed out (configurations, error records) and not yet freed.
typedef LONG(WINAPI* PfnSimEapOutstanding)();
