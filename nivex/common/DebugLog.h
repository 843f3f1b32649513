// Nivex's debug log: one formatted line to the debugger output while the
// library setting DebugMode is not 0.
#pragma once

// Formats into a 1024-byte buffer (longer text is cut) and writes it with
// OutputDebugStringA. Callers add their own "[VQ][Nivex] " tag and line end.
void DebugLog(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(gnu_printf, 1, 2)))
#endif
    ;

// Entry and exit lines of an engine method:
//   "[VQ][Nivex] --> MS80211::Is80211aSupport()\n"
#define NIVEX_LOG_ENTER(cls, method) DebugLog("[VQ][Nivex] --> " cls "::" method "()\n")
#define NIVEX_LOG_LEAVE(cls, method) DebugLog("[VQ][Nivex] <-- " cls "::" method "()\n")
