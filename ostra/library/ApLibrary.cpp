/*
 * Holds the bound library and the settings behind g_ApLib. BindTolvan reads the settings before
 * anything can fail, so they are filled in, and tracing follows them, even when the library is
 * refused.
 */
#include "ostra/library/ApLibrary.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

CApLibrary g_ApLib;

CApLibrary::CApLibrary()
{
    memset(&m_Adapter, 0, sizeof m_Adapter);
}

void CApLibrary::LoadIniSettings()
{
    UseSettings(ReadApSettings(ProgramIniReader()));
}

bool CApLibrary::BindModule(HMODULE module)
{
    TolvanFunctions& functions = *this;
    if (!BindTolvanFunctions(module, &functions, &m_strMissing))
        return false;
    m_hModule = module;
    // Drops the strings of an adapter chosen earlier.
    m_Adapter.Name[0] = m_Adapter.HardwareId[0] = m_Adapter.DevicePath[0] = m_Adapter.DriverInstance[0] = '\0';
    return true;
}

bool CApLibrary::BindTolvan(const char* path)
{
    LoadIniSettings();
    if (!path)
        return false;
    HMODULE module = ::LoadLibraryA(path);
    if (!module)
        return false;
    if (!BindModule(module)) {
        // A library without every entry point is refused whole.
        DebugTrace("[Ostra][VdCfg] %s lacks %s", path, m_strMissing.c_str());
        ::FreeLibrary(module);
        return false;
    }
    return true;
}

void DebugTrace(const char* format, ...)
{
    if (g_ApLib.m_bShowTraceMessage != 1 || !format)
        return;
    char line[512];
    va_list args;
    va_start(args, format);
    // The limit of 510 leaves at most 509 characters and the terminator, so the newline added
    // below still fits in the 512 bytes.
    vsnprintf(line, sizeof line - 2, format, args);
    va_end(args);
    strcat(line, "\n");
    ::OutputDebugStringA(line);
}
