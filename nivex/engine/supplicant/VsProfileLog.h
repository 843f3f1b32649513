// The debug-log lines of a filled supplicant profile: one line per field,
// secrets by their lengths only.
#pragma once

#include <stddef.h>

#include "Parmis.h"

void LogVsProfile(const VsProfile& profile, const char* domainName, size_t domainNameSize);
