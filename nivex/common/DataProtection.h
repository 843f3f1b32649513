// Secrets kept on disk protected by the Windows data protection interface
// for the local machine: any user of the machine can read them back, and
// nobody can read them from a copy of the file on another machine.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "Secret.h"

// The protected bytes of size bytes of data; false when Windows refuses.
bool ProtectForMachine(const void* data, size_t size, std::string* blob);
// The data back from protected bytes; false (out cleared) when they do not
// unprotect on this machine.
bool UnprotectBlob(const void* blob, size_t size, Secret* out);

// The protected bytes as text: kProtectedTextTag followed by two upper-case
// hexadecimal digits a byte, a form that the scrambled and the plain forms
// of older stores never take.
constexpr char kProtectedTextTag[] = "DPAPI:";
bool ProtectToText(const void* data, size_t size, std::string* text);
// The data back from that text; false (out cleared) when the text is not in
// the form or does not unprotect on this machine.
bool UnprotectText(const std::string& text, Secret* out);
