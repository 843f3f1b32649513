// Small helpers shared by Lumio's windows (the program's files are in
// ProgramFiles.h, the WOW64 switches in Wow64Redirection.h): the busy-wait
// delay.
#pragma once

#include <windows.h>

#include <string>

#include "ProgramFiles.h"
#include "Wow64Redirection.h"

// Returns once more than ms milliseconds have passed, keeping the thread
// busy; measured with the tick count, so clock changes do not matter.
void DelayMs(unsigned ms);
// Whether more than ms milliseconds lie between two tick counts (wrap-safe).
inline bool TicksElapsed(DWORD start, DWORD now, unsigned ms)
{
    return static_cast<DWORD>(now - start) > ms;
}
