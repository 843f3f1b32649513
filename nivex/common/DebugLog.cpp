#include "DebugLog.h"

#include <windows.h>
#include <stdarg.h>
#include <stdio.h>

#include "Settings.h"

void DebugLog(const char* format, ...)
{
    // The gate is read at every call; before the settings exist logging is off.
    const Settings* settings = g_pSettings;
    if (!settings || settings->GetDebugMode() == 0 || !format)
        return;

    char line[1024];
    va_list args;
    va_start(args, format);
    int n = vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n < 0)
        return;
    line[sizeof line - 1] = '\0';
    OutputDebugStringA(line);
}
