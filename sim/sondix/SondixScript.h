// What a test tells the Sondix.dll stand-in to answer, and reads back.
#pragma once

#include <stdint.h>

// openResult: what SONDIX_vdOpenAdapter gives (-1: failure); status: what
// SondixAction gives; the record and the length it answers.
typedef void(__stdcall* SondixSimScriptFn)(int openResult, int status, const uint8_t* record, uint32_t length);
// The calls so far, one per line ("open <name>", "action <n> <offered>").
typedef void(__stdcall* SondixSimCallsFn)(char* text, uint32_t size);
