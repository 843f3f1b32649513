// EAP-FAST PAC files: the record's checks, the identity a PAC belongs to,
// and the names of PAC files. Pure functions, free of file and registry
// access, so that every byte read from a PAC file or handed over by the
// supplicant is checked in one place.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <string>

#include "NivexTypes.h"

// The I-ID of an 802.1X identity: the user part of "domain\user" or of
// "user@realm" (first backslash before the first at sign). A pointer into
// identity and a length.
struct PacIid {
    const char* text;
    size_t length;
};
PacIid PacIidOf(const char* identity, size_t length);

// Whether the supplicant's record may be saved: A-ID, I-ID and PAC-Opaque
// present, a 32-byte key, and all four within Data.
bool IsSavablePacRecord(const VdPacRecord& pac);

// What a PAC file's bytes hold for an identity.
enum class PacFileVerdict {
    kMatch,        // a well-formed PAC of this I-ID
    kWrongSize,    // not exactly one record long
    kInvalid,      // lengths beyond Data
    kOtherIidLength,
    kOtherIid,     // same length, other I-ID (compared without regard to case)
};
PacFileVerdict CheckPacFile(const uint8_t* bytes, size_t size, PacIid iid);

// The part of a file name that a supplicant's base name may give: a domain
// prefix ("CORP\alice") and folder parts are dropped, characters that file
// names cannot hold become '_', trailing dots and blanks go, and a device
// name (CON, NUL, COM1 ...) gets a leading '_'. Empty when nothing is left.
std::string SafePacBaseName(const char* baseName);

// folder + "\" + base + ".n.pac" for the smallest n from 1 on for which
// exists() is false (exists decides, as the file system does, without regard
// to case); empty when none up to a limit is free. folder has no trailing
// backslash.
std::string NumberedPacFileName(const std::string& folder, const std::string& base,
                                const std::function<bool(const std::string&)>& exists);
// folder + "\" + base + ".pac.bak".
std::string BackupPacFileName(const std::string& folder, const std::string& base);

// The part of a path after its last backslash.
const char* PacFileNameOf(const char* path);
