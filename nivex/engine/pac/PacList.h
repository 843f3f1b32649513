// A profile's EAP-FAST PAC list in its registry form, "PACFileList"
// (REG_MULTI_SZ): one string per entry, its InUse in decimal, ';' and its
// file path, each string ended by a NUL and the whole by one more NUL.
#pragma once

#include <stddef.h>

#include <string>

#include "NivexTypes.h"

// The multi-string of count entries, with all its terminators.
std::string EncodePacList(const VdPacListEntry* entries, int count);

// Reads the strings of the value (length bytes) up to the first empty one
// or the end of the data; a string without ';' is skipped. The first
// capacity entries go to out (when it is not null), each FileName the part
// of the path after its last backslash. Returns the number of entries the
// value holds.
int DecodePacList(const char* data, size_t length, VdPacListEntry* out, int capacity);
