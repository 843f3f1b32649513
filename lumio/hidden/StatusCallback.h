// NivexStatusCallback: the callback Lumio gives NIVR_AdapterSelect for the
// supplicant's authentication events.
#pragma once

#include <stdint.h>

void __cdecl NivexStatusCallback(uint32_t eventType, const void* data, void* reply);
