// The outside diagnostics library Sondix.dll: the entry points Lumio binds
// by name, shared with its stand-in. All are __stdcall.
#pragma once

#include <windows.h>

#include <stdint.h>

#include "nivex/include/NivexTypes.h"

// Opens the adapter by its kernel device name; -1 on failure.
typedef INT_PTR(__stdcall* SondixOpenAdapterFn)(const char* kernelDeviceName);
typedef int(__stdcall* SondixCloseAdapterFn)(INT_PTR handle);
// Runs an action (2: ping the default gateway) into buffer, *length bytes
// offered and answered: 0 done, 1 the test failed, 10 the buffer was too small.
typedef int(__stdcall* SondixActionFn)(INT_PTR handle, const VdAdapterInfo* adapter, int action, uint8_t* buffer,
                                       uint32_t* length, int reserved);
typedef int(__stdcall* SondixClientReportFn)(INT_PTR handle, int action);
typedef int(__stdcall* SondixGetWinOsFn)(void);

const int kSondixPingGateway = 2;
