// The pure parts of adapter enumeration and the adapter look-ups, and the
// bounded registry read they share.
#pragma once

#include <stddef.h>

#include <string>

namespace AdapterEnum {

constexpr const char kVirtualMiniportId[] = "{5D624F94-8850-40C3-A3FA-A4FD2080BAF3}\\VWIFIMP";
constexpr int kChipFamilies = 9;

// The HWID.ini section of a chip family ("VNK10" .. "VNK40"), null outside 0..8.
const char* SectionName(int family);
// 1 for the PCI families 0, 2, 4 and 8.
int IsPciFamily(int family);

// Reads a text value of HKEY_LOCAL_MACHINE\path (at most maxBytes bytes) into
// out (size bytes, always NUL-terminated on success). 1, -4 key not opened,
// -5 value missing, not text or longer than out can hold.
int ReadHklmText(const char* path, const char* name, char* out, size_t size, size_t maxBytes);

// Copies text into a fixed field; false (field emptied) when it does not fit.
bool CopyBounded(char* field, size_t size, const char* text);
// Copies text into a fixed field, cut to the field.
void CopyCut(char* field, size_t size, const char* text);

// The last four characters of a driver key name ("{...}\0007" -> "0007").
bool DriverInstanceOf(const char* driverKey, char* out, size_t size);

// The driver file name with its folder prefix ("\drivers\netvk30u.sys");
// empty for OS codes 1 and below.
std::string DriverFileName(int family, int osCode, bool wow64);

// The file an ImagePath names, given the Windows folder (no trailing
// backslash): "\SystemRoot\..", "%SystemRoot%\..", "\??\C:\..", "C:\.." and
// paths relative to the Windows folder ("system32\drivers\..").
std::string ResolveImagePath(const std::string& imagePath, const std::string& windowsFolder);

// DevCon's command line: "<program>" enable|disable "<hardware id>", with
// quotes and the backslashes before them escaped so that the identifier
// arrives as one argument.
std::string DevConCommandLine(const std::string& program, int enable, const std::string& hardwareId);

}  // namespace AdapterEnum
