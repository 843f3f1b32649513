// What the simulated library answers: TolvanScenario.ini beside the DLL,
// written by a test and read again at every call, so a test may change it
// while a program runs.
//
//   [System]   WinOS, Wow64, Admin, MoreThanOneProcess, FileExists (1: every
//              file exists, 0: ask the file system)
//   [Adapters] Count, then [Adapter<n>] Name, HardwareId, Location, Manufacturer
//   [Device]   Present, Mac (12 hex digits), Model, A, N, IEEE80211H, EEPROM
//              and Firmware (two bytes as hex), OPMode, ZeroConfig,
//              InitialState, Rssi, SideBand, AuthMode, DriverPath
//   [Region]   Word, SupportsA, SupportsBG, Channels24, Channels5 (comma lists;
//              Custom24 and Custom5 answer region 30)
//   [Config]   Hex: the stored ApConfigData; Default: the factory one
//   [Access]   Policy, List (MAC texts separated by commas), BACap (a number)
//   [Stations] Count, Sta<n> = MAC,aid,powersave,httransmit
//   [Events]   Count, Event<n> = code,MAC,filetime; each event is reported once
//   [Status]   Hex: the ApWlanStatus record
//   [BATable]  Hex: the BaTableRecord
//   [Post]     Messages (comma list) posted to the program's window at the
//              next poll call after Serial changes
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace scenario {

std::string Text(const char* section, const char* key, const char* fallback = "");
long long Number(const char* section, const char* key, long long fallback = 0);
// Hex digits into at most room bytes; the number of bytes decoded.
size_t HexBytes(const char* section, const char* key, void* out, size_t room);
// A comma list of numbers.
std::vector<long long> Numbers(const char* section, const char* key);
// Fields of a comma list.
std::vector<std::string> Fields(const std::string& text);
bool ParseMac(const std::string& text, uint8_t mac[6]);

}  // namespace scenario
