/*
 * Turns raw version words, dates and chip reads into display text, and checks two strings before
 * they are used: a web address and a driver path. The functions share no state and work only on
 * their arguments. A value that cannot be shown comes back as an empty string, and a refused
 * string as false.
 */
#include "lumio/about/AboutTexts.h"

#include <stdio.h>
#include <string.h>

std::string FileVersionText(DWORD ms, DWORD ls)
{
    char text[32];
    // Four 16-bit words need at most 23 characters, so the text always fits.
    snprintf(text, sizeof text, "%u.%u.%u.%u", static_cast<unsigned>(HIWORD(ms)), static_cast<unsigned>(LOWORD(ms)),
             static_cast<unsigned>(HIWORD(ls)), static_cast<unsigned>(LOWORD(ls)));
    return text;
}

std::string FileDateText(const SYSTEMTIME& t)
{
    char text[16];
    snprintf(text, sizeof text, "%02u-%02u-%04u", static_cast<unsigned>(t.wMonth), static_cast<unsigned>(t.wDay),
             static_cast<unsigned>(t.wYear));
    return text;
}

std::string EepromVersionText(int result, uint32_t word)
{
    if (result != 1)
        return std::string();
    char text[16];
    // The low byte comes first here, the reverse of FirmwareVersionText: 0x0302 reads "2.3".
    snprintf(text, sizeof text, "%u.%u", static_cast<unsigned>(word & 0xFF), static_cast<unsigned>((word >> 8) & 0xFF));
    return text;
}

bool FamilyHasFirmwareRow(int family)
{
    return family >= 2 && family <= 8;
}

std::string FirmwareVersionText(int family, int result, uint32_t word)
{
    if (!FamilyHasFirmwareRow(family) || result != 1)
        return std::string();
    char text[16];
    snprintf(text, sizeof text, "%u.%u", static_cast<unsigned>((word >> 8) & 0xFF), static_cast<unsigned>(word & 0xFF));
    return text;
}

bool IsWebAddress(const char* text)
{
    if (!text)
        return false;
    size_t scheme = 0;
    if (_strnicmp(text, "http://", 7) == 0)
        scheme = 7;
    else if (_strnicmp(text, "https://", 8) == 0)
        scheme = 8;
    else
        return false;
    if (!text[scheme] || text[scheme] == '/')
        return false;
    for (const char* p = text; *p; ++p)
        if (static_cast<unsigned char>(*p) <= ' ' || *p == '"' || *p == '\'' || *p == '<' || *p == '>' ||
            static_cast<unsigned char>(*p) >= 0x7F)
            return false;
    return true;
}

bool DriverFilePath(const char* systemDir, const char* driverName, char (&path)[MAX_PATH])
{
    static const char kPrefix[] = "\\drivers\\";
    if (!systemDir || !driverName || _strnicmp(driverName, kPrefix, sizeof kPrefix - 1) != 0)
        return false;
    // The backslash search starts after the prefix, whose own two would otherwise match. What
    // remains must be a plain name directly in the drivers folder.
    if (strstr(driverName, "..") || strchr(driverName + sizeof kPrefix - 1, '\\') ||
        strchr(driverName, '/') || strchr(driverName, ':'))
        return false;
    const int n = snprintf(path, sizeof path, "%s%s", systemDir, driverName);
    // snprintf returns the length the whole path needs, so a result equal to the buffer size is
    // already cut short. The path is emptied then; the earlier refusals leave it untouched.
    if (n < 0 || static_cast<size_t>(n) >= sizeof path) {
        path[0] = '\0';
        return false;
    }
    return true;
}

const char kMakerHomePage[] = "http://www.korrin.com.tw";
