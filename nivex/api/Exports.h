// How Nivex's exports are declared: plain C names, __stdcall.
#pragma once

#include "NivexTypes.h"

#define NIVR_API extern "C" __declspec(dllexport)
