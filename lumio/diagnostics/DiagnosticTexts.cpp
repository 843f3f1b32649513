/*
 * Turns raw diagnostic data into the strings, verdicts and colours that a report shows. A library
 * record is unpacked by ReadSondixResult and worded by SondixResultLines, which passes a good one
 * on to PingSuccessLines. A checked file gets its verdict from VerdictFor, and that verdict then
 * selects the word and the colour. No function keeps state between calls.
 */
#include "lumio/diagnostics/DiagnosticTexts.h"

#include <stdarg.h>
#include <stdio.h>

namespace {

// High byte first: the bytes 0x01 0x2C give 300.
int BigEndian16(const uint8_t* p)
{
    return (p[0] << 8) | p[1];
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    // vsnprintf cuts a longer text to 127 characters and still terminates it.
    char text[128];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

}  // namespace

bool ReadSondixResult(const uint8_t* buffer, size_t bufferSize, uint32_t length, SondixResult* out)
{
    if (!buffer || !out)
        return false;
    // The answered length may exceed the buffer, so the smaller of the two decides whether a whole
    // record is there.
    const size_t held = length < bufferSize ? length : bufferSize;
    if (held < kSondixResultBytes)
        return false;
    // Layout: byte 0 version, 1 to 4 address, 5 to 10 MAC, 11 sent, then three 16-bit values at
    // 12, 14 and 16, which makes 18 bytes.
    out->ipVersion = buffer[0];
    for (int i = 0; i < 4; ++i)
        out->ip[i] = buffer[1 + i];
    for (int i = 0; i < 6; ++i)
        out->mac[i] = buffer[5 + i];
    out->sent = buffer[11];
    out->received = BigEndian16(buffer + 12);
    out->minimumMs = BigEndian16(buffer + 14);
    out->maximumMs = BigEndian16(buffer + 16);
    return true;
}

std::vector<std::string> PingSuccessLines(int ipVersion, const uint8_t ip[4], const uint8_t mac[6], int sent,
                                          int received, int minimumMs, int maximumMs)
{
    std::vector<std::string> lines;
    lines.push_back("Successful!!!");
    // Any other version gets no line, so the result has seven lines instead of eight.
    if (ipVersion == 4)
        lines.push_back("IP Version: IPv4");
    else if (ipVersion == 6)
        lines.push_back("IP Version: IPv6");
    lines.push_back(Format("IP Address:%u.%u.%u.%u", ip[0], ip[1], ip[2], ip[3]));
    lines.push_back(Format("MAC Address:%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]));
    lines.push_back(Format("Packet Sent:%d", sent));
    lines.push_back(Format("Packet Received:%d", received));
    lines.push_back(Format("Minimum Reply Time:%d ms", minimumMs));
    lines.push_back(Format("Maxmum Reply Time:%d ms", maximumMs));
    return lines;
}

std::vector<std::string> SondixResultLines(int status, const SondixResult* r)
{
    switch (status) {
    case 0:
        // A status of 0 without a record has nothing to print and counts as a failed test.
        if (!r)
            return {"CCX Diagnostic Test Failed!!!"};
        return PingSuccessLines(r->ipVersion, r->ip, r->mac, r->sent, r->received, r->minimumMs, r->maximumMs);
    case 1:
        return {"CCX Diagnostic Test Failed!!!"};
    case 10:
        return {"Error: Buffer Overflow!!!"};
    default:
        return {};
    }
}

FileVerdict VerdictFor(const FileCheck& check)
{
    if (!check.exists)
        return FileVerdict::Fail;
    return check.hasVersion ? FileVerdict::Pass : FileVerdict::Warn;
}

std::string VersionLine(const FileCheck& check)
{
    if (!check.exists || !check.hasVersion)
        return std::string();
    // Each half holds two 16-bit parts: a versionMs of 0x00020005 prints as "2.5".
    return Format("Version: %u.%u.%u.%u", check.versionMs >> 16, check.versionMs & 0xFFFFu, check.versionLs >> 16,
                  check.versionLs & 0xFFFFu);
}

const char* VerdictText(FileVerdict verdict)
{
    switch (verdict) {
    case FileVerdict::Pass: return "Pass";
    case FileVerdict::Warn: return "Warn";
    default: return "Fail";
    }
}

uint32_t VerdictColour(FileVerdict verdict)
{
    // A COLORREF keeps red in its lowest byte, so these constants read as blue, green, red.
    switch (verdict) {
    case FileVerdict::Pass: return 0xFF0000u;  // RGB(0, 0, 255)
    case FileVerdict::Warn: return 0x0080FFu;  // RGB(255, 128, 0)
    default: return 0x0000FFu;                 // RGB(255, 0, 0)
    }
}

FileVerdict CountVerdict(int count)
{
    return count >= 1 ? FileVerdict::Pass : FileVerdict::Warn;
}

std::string DriverFileUnder(const std::string& systemFolder, const char* name)
{
    if (!name || !name[0] || systemFolder.empty())
        return std::string();
    const std::string n(name);
    // The walk below splits at backslashes only, so a "/" has to be refused before it.
    if (n.find_first_of(":/") != std::string::npos)
        return std::string();
    // No part of the path may be "..".
    size_t start = 0;
    // Whole parts are compared: "drivers\..\x.sys" is refused at its second part, while "a..b.sys"
    // passes.
    while (start <= n.size()) {
        size_t end = n.find('\\', start);
        if (end == std::string::npos)
            end = n.size();
        if (n.compare(start, end - start, "..") == 0)
            return std::string();
        start = end + 1;
    }
    // A name ending in a backslash has no file part.
    if (n.back() == '\\')
        return std::string();
    return systemFolder + (n[0] == '\\' ? "" : "\\") + n;
}
