// The demonstration world brought into the simulated machine: read from its
// file, and handed to the simulated miniport's adapters. The in-process
// stand-ins (the supplicant, the Native Wi-Fi service) read the same file
// from beside themselves, where scripts/lumio puts it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "DemoWorld.h"
#include "SimControl.h"

namespace demoworld {

// The file's name beside the stand-ins.
extern const char kWorldFileName[];  // "LumioWorld.ini"

// Reads and parses a world file of at most kMaxFileBytes.
bool ReadWorldFile(const std::string& path, std::vector<DemoNetwork>* networks, std::string* error);

// The world file beside a loaded module; empty when there is none.
std::string WorldFileBeside(HMODULE module);

// The settings an adapter of the maker's 802.11n family comes with: wireless
// mode, 802.11n rates, country region, the EEPROM's 40 MHz permissions, and
// EEPROM and firmware version 0x0302.
bool PresetAdapterSettings(nivexsim::SimControl& control, int index);

// The counters the statistics identifiers answer (the 802.11 statistics in
// both Windows versions' records, frames received and dropped for want of a
// buffer), none of them zero.
bool PresetStatistics(nivexsim::SimControl& control, int index);

// Every adapter of the standard world that has a device sees the networks:
// its scan list (readable scanDelayMs after a scan request), the networks
// it joins and what it answers on the link. An open network takes any
// setting; a WEP network wants its key as key 1; WPA2 networks wait for the
// supplicant's word (the stand-in supplicant knows their keys and accounts).
// Each adapter comes with PresetAdapterSettings.
bool LoadWorldIntoDriver(nivexsim::SimControl& control, const std::vector<DemoNetwork>& networks,
                         unsigned scanDelayMs, std::string* error);

}  // namespace demoworld
