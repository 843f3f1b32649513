// NivexStatusCallback: the callback Lumio gives NIVR_AdapterSelect for the
// supplicant's authentication events. It runs on the supplicant's thread:
// it writes the authentication log, answers the events that wait for a
// reply (a password, a PAC file) and hands everything that changes the
// windows or the current profile to the hidden window by posted message.
#pragma once

#include <windows.h>

#include <stdint.h>

void __cdecl NivexStatusCallback(uint32_t eventType, const void* data, void* reply);

// The authentication-status panel that log texts are announced to (null:
// none, and nothing is written); set on the user-interface thread.
void SetAuthLogWindow(HWND panel);
bool AuthLogWindowOpen();
// Writes a text into the log and tells the panel which slot holds it,
// from any thread; nothing while there is no panel.
void WriteAuthLog(const char* text);
// Ends the log's session: "OK" written for the panel, which clears it.
void WriteAuthLogDone();

// The after-authentication worker: the address, the IPX probe and the
// domain controller written to the log (one at a time).
UINT __cdecl AuthenticatedThreadProc(LPVOID);
