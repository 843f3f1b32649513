// Pure pieces of a listed certificate: its expiry text, its friendly name
// cut to the field, and a profile's stored certificate identifier.
#pragma once

#include <windows.h>

#include <stddef.h>

#include "NivexTypes.h"

// "%d/%d/%d" of year, month and day ("2011/3/5") into out (size bytes).
void FormatCertExpiryDate(const SYSTEMTIME& time, char* out, size_t size);

// A UTF-16LE text of size bytes (its terminator included or not) into the
// 256-byte field: cut at a whole character, always terminated, the rest zero.
void CopyFriendlyName(const BYTE* text, size_t size, uint8_t (&field)[256]);

// A profile's "ClientCertLen" and "ClientCertData" texts as a blob, the
// length clamped to 152. False, with the blob untouched, when the length is
// not a number of 0 or more or the data holds fewer digit pairs than it asks.
bool DecodeCertBlob(const char* lengthText, const char* dataText, VdCertBlob* out);
