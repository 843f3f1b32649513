// The requests the system sends through the IHV control channel to the
// adapter's IHV service extension, and the access descriptors of that
// channel. Pure functions.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace ihv {

constexpr size_t kRequestSize = 264;
constexpr size_t kTextOffset = 8;
constexpr size_t kMaxTextLength = 127;  // characters, without the NUL

enum RequestCode : uint32_t { kStartS64 = 0, kClientAbort = 1 };

// The 264-byte request: the OUI 00-40-96, the byte 1, the code as a
// little-endian word, and a NUL-terminated UTF-16 text of at most 127
// characters (all zero without text). False (out all zero) for a longer text.
bool BuildRequest(uint32_t code, const wchar_t* text, uint8_t (&out)[kRequestSize]);

// The channel's access descriptors in SDDL. With standard users allowed they
// may read the channel and send requests through it; they never get the
// rights to delete it, change its permissions or take its ownership.
extern const wchar_t kStandardUsersAllowed[];
extern const wchar_t kStandardUsersReadOnly[];

}  // namespace ihv
