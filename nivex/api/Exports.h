// How Nivex's exports are defined: by the prototypes of the public header,
// exported by plain C names, __stdcall (NIVR_CALL).
#pragma once

#undef NIVR_API
#define NIVR_API extern "C" __declspec(dllexport)

#include "Nivex.h"
