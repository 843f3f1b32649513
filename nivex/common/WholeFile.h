// Whole files read and written at once: a read bounded by the caller's
// limit, and a replacement that writes a temporary file of a name no one
// else can have chosen beside the target, then moves it over the target, so
// that a failed write leaves the old file as it was and a file or link
// planted under a predictable name is never written through.
#pragma once

#include <stddef.h>

#include <string>

enum class WholeFileRead { kRead, kMissing, kTooLarge, kFailed };

// The file's bytes when it holds at most limit of them; bytes is empty
// unless the answer is kRead. kMissing only when the file or its folder is
// not there; a file that is there but cannot be opened or read is kFailed.
WholeFileRead ReadWholeFile(const std::string& path, size_t limit, std::string* bytes);

// Replaces path with text; false on any failure (path is then as it was and
// no temporary file is left). A target another reader holds open is waited
// for up to about a second.
bool ReplaceWholeFile(const std::string& path, const void* data, size_t size);
inline bool ReplaceWholeFile(const std::string& path, const std::string& text)
{
    return ReplaceWholeFile(path, text.data(), text.size());
}
