// CApLibrary and its one instance g_ApLib: Tolvan.dll bound by full path with
// all 76 entry points (each a member of the same name: g_ApLib.ReadConfigData),
// the selected adapter and the settings of Ostra.ini.
#pragma once

#include <windows.h>

#include "ostra/library/TolvanBinding.h"
#include "ostra/settings/ApSettings.h"

class CApLibrary : public TolvanFunctions, public ApSettings {
public:
    CApLibrary();
    // Reads the settings, then loads the library from path and binds every
    // entry point. False, with no entry point bound, when the path is null,
    // the library does not load or lacks an entry point.
    bool BindTolvan(const char* path);
    void LoadIniSettings();
    // The settings as given (tests, and the INI reader above).
    void UseSettings(const ApSettings& settings) { static_cast<ApSettings&>(*this) = settings; }
    // Binds an already loaded module (a test's); false when it lacks an entry point.
    bool BindModule(HMODULE module);
    bool IsBound() const { return m_hModule != nullptr; }

    HMODULE m_hModule = nullptr;
    VdAdapterInfo m_Adapter;
    // The entry point a refused library lacks.
    std::string m_strMissing;
};

extern CApLibrary g_ApLib;

// A developer's trace line, "[Ostra]..." written to the debugger when
// ShowTraceMessage is on; at most 511 characters.
void DebugTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
