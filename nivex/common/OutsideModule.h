// Outside libraries that Nivex loads by file name: never through the search
// path, only from Nivex's own folder or the system folder.
#pragma once

#include <windows.h>

// Loads the library from the folder of Nivex's own file, else from the
// system folder; null when it is in neither.
HMODULE LoadOutsideModule(const char* fileName);
