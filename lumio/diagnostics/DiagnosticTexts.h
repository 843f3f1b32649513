// The diagnostics dialog's texts as plain functions: the outside
// diagnostics library's result record, the file checks' version line and
// verdict, the profile counts.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

// The gateway-ping record of SondixAction (action 2).
const size_t kSondixResultBytes = 18;
const size_t kSondixBufferBytes = 1024;
struct SondixResult {
    uint8_t ipVersion;  // 4 or 6
    uint8_t ip[4];
    uint8_t mac[6];
    int sent;
    int received;      // big-endian in the record
    int minimumMs;     // big-endian
    int maximumMs;     // big-endian
};
// Reads the record from the first length bytes of buffer (length as the
// library answered it, clamped to the buffer's size); false when too short.
bool ReadSondixResult(const uint8_t* buffer, size_t bufferSize, uint32_t length, SondixResult* out);

// SondixAction's status: 0 done, 1 the test failed, 10 the buffer was too
// small. The lines of the network test for a status (and its record).
std::vector<std::string> SondixResultLines(int status, const SondixResult* result);
// The lines of a successful gateway test.
std::vector<std::string> PingSuccessLines(int ipVersion, const uint8_t ip[4], const uint8_t mac[6], int sent,
                                          int received, int minimumMs, int maximumMs);

// A checked file's verdict: a missing file fails, one without version
// information warns.
enum class FileVerdict { Pass, Warn, Fail };
struct FileCheck {
    bool exists = false;
    bool hasVersion = false;
    uint32_t versionMs = 0;  // VS_FIXEDFILEINFO dwFileVersionMS
    uint32_t versionLs = 0;
};
FileVerdict VerdictFor(const FileCheck& check);
// The line between a file check's heading and its verdict: "Version:
// a.b.c.d", empty for a file without version information or a missing one.
std::string VersionLine(const FileCheck& check);
const char* VerdictText(FileVerdict verdict);
// The list colour of a verdict (COLORREF).
uint32_t VerdictColour(FileVerdict verdict);

// The driver's file below the system folder, as the driver answers it
// ("\\drivers\\x.sys" or "x.sys"): the path joined to the folder, or empty
// for a name that would lead elsewhere (a drive, "..", a "/", nothing).
std::string DriverFileUnder(const std::string& systemFolder, const char* name);

// "%d Profiles" / "%d Diagnostic Capable" and their verdicts (Warn for 0).
FileVerdict CountVerdict(int count);
