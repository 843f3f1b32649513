// Outside libraries that Nivex loads by file name: never through the search
// path, only from Nivex's own folder or the system folder, and the libraries
// of Windows itself, only from the system folder.
#pragma once

#include <windows.h>

// Loads the library from the folder of Nivex's own file, else from the
// system folder; null when it is in neither.
HMODULE LoadOutsideModule(const char* fileName);

// Loads a library of Windows (wlanapi.dll) by its full path in the system
// folder; null when it is not there. A 32-bit Nivex on 64-bit Windows gets
// the 32-bit library: the system redirects that folder for it.
HMODULE LoadSystemModule(const char* fileName);
