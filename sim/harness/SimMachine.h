// The simulated machine: the maker's adapters in the registry (network class,
// Enum device keys, driver services), the simulated miniport's service, and
// the standard world that every test session starts from.
#pragma once

#include <string>
#include <vector>

#include "SimControl.h"

namespace nivexsim {

extern const char kNetClassGuid[];  // "{4D36E972-E325-11CE-BFC1-08002BE10318}"

struct AdapterSpec {
    std::string instance;      // class subkey, "0007"
    std::string guid;          // NetCfgInstanceId
    std::string enumKey;       // under HKLM\SYSTEM\CurrentControlSet\Enum, "USB\VID_..\<instance>"
    std::string hardwareId;    // first string of HardwareID
    std::string friendlyName;  // empty: no FriendlyName value
    std::string deviceDesc;    // DeviceDesc and the class key's DriverDesc
    std::string mfg;
    std::string location;
    std::string service;     // driver service name; empty: none
    std::string imagePath;   // the service's ImagePath (REG_EXPAND_SZ)
    std::string driverFile;  // created in the drivers folder when not empty
    bool device = true;      // the simulated miniport has a device for it
    bool vendor = true;      // it answers the firmware-version identifier
    unsigned firmwareVersion = 0x00030201;
    unsigned char mac[6] = {0, 0, 0, 0, 0, 0};
};

// Class = "Net" on the network class key (SetupAPI finds the class by it).
bool SeedNetClass();
// Writes the adapter's class subkey, Enum device key and service key.
bool SeedAdapter(const AdapterSpec& adapter);
// Removes the class subkey and the Enum instance key.
void RemoveAdapter(const AdapterSpec& adapter);

// Creates (if needed) and starts the simulated miniport's kernel-driver service.
bool InstallDriver(const std::string& imagePath, std::string* error);

// Adapters of the standard world: two of the maker's (USB family VNK31 and
// PCI family VNK40, the second without a friendly name) and a foreign one.
std::vector<AdapterSpec> StandardAdapters();
// The HWID.ini that lists the standard world's maker identifiers.
std::string StandardHwidIni();
bool WriteHwidIni(const std::string& folder, const std::string& text);

// Driver devices for the adapters that have one, in order; the indices in
// the driver land in *indices (-1 for adapters without a device).
bool LoadIntoDriver(SimControl& control, const std::vector<AdapterSpec>& adapters, std::vector<int>* indices);
// Starts the installed driver service when it is not running (its host
// process may have ended) and opens the control device again.
bool RestartDriver(SimControl& control);
// Registry and driver back to the standard world (the driver is reset).
bool BringUpStandardWorld(SimControl& control, std::string* error);

}  // namespace nivexsim
