// The about page's value texts, apart from the files and the driver they
// come from.
#pragma once

#include <stdint.h>

#include <string>

#include <windows.h>

// "%d.%d.%d.%d" of a fixed file version: the high and low words of the most
// significant double word, then of the least significant one.
std::string FileVersionText(DWORD versionMS, DWORD versionLS);
// "%m-%d-%Y" of a local date.
std::string FileDateText(const SYSTEMTIME& local);
// The EEPROM version "%d.%d" of bytes 0 and 1; empty unless the read gave 1.
std::string EepromVersionText(int result, uint32_t word);
// The firmware version "%d.%d" of bytes 1 and 0 (0x0302 reads "3.2"); empty
// unless the chip family is 2 to 8 and the read gave 1.
std::string FirmwareVersionText(int family, int result, uint32_t word);
// Whether the firmware row is asked for at all: chip families 2 to 8.
bool FamilyHasFirmwareRow(int family);
// Only a web address is handed to the shell: "http://" or "https://"
// (either case) followed by a host, without blanks or quotes.
bool IsWebAddress(const char* text);
// The driver file: the system folder and the driver's name, which begins
// with "\drivers\". False when the name does not, or the path would not fit
// in MAX_PATH.
bool DriverFilePath(const char* systemDir, const char* driverName, char (&path)[MAX_PATH]);

// The maker's home page: the about page's button shows and opens it.
extern const char kMakerHomePage[];
