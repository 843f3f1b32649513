// The stand-in registry service's checking of what it receives: the body of
// the send operation and the 1024-byte request in it. The service is a
// privileged peer of every local user, so a request is applied only when
// it is well formed and writes what Nivex writes, where Nivex writes it
// (ServedNames.h):
//   HKLM  SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002bE10318}\<nnnn>
//         of an adapter of the maker (by the hardware id the device was
//         installed for), and its Default, ApDefault, Profile\Station\<profile>,
//         WscProfile and WscProfile\Profile<n> subkeys
//         SYSTEM\CurrentControlSet\Services\Tcpip\Parameters\Interfaces\{<interface>}
//         of such an adapter
//         SYSTEM\CurrentControlSet\Services\Tcpip\Parameters (the four TCP window values)
//         Software\Microsoft\Windows NT\CurrentVersion\Winlogon\Vandek
//   HKCU  Software\Microsoft\Windows\CurrentVersion\Applets\Regedit, value "LastKey"
// Keys are created only below an adapter key, deleted only when they are a
// station profile, and copied only between the subkeys of adapter keys:
// never onto an adapter key itself.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "ServedNames.h"

namespace RegService {

struct Request {
    uint8_t Op = 0;
    std::string KeyPath;     // ops 1, 2, 4; the parent path of op 5; the source parent of op 7
    std::string ValueName;   // ops 1, 4
    std::string SubkeyName;  // op 5 (the key to delete), op 7 (the source subkey)
    std::string Destination; // op 7
    uint32_t Type = 0;       // op 1
    std::vector<uint8_t> Data;
    uint32_t Root = 0;       // ops 1, 2: 0 HKLM, 2 HKCU
};

enum class Verdict {
    Apply,
    Malformed,  // does not follow the request layout
    Refused,    // well formed, but outside what the service applies
};

// Whether the NDR body of the send operation holds the length, the array's
// conformance equal to it and exactly that many bytes.
bool CheckSendBody(const uint8_t* body, size_t size);

// What the checks need to know of the machine.
class Machine {
public:
    virtual ~Machine() = default;
    // The MatchingDeviceId of the network class subkey <nnnn>; false when
    // the key or the value is not there.
    virtual bool AdapterHardwareId(const std::string& instance, std::string* hardwareId) const = 0;
    // The network class subkey whose NetCfgInstanceId is the interface
    // (braces included); false when there is none.
    virtual bool InterfaceAdapter(const std::string& interfaceId, std::string* instance) const = 0;
};

// Whether a device was installed for one of the maker's hardware ids (USB
// vendor 1D6A, PCI vendor 1D6A); case-insensitive.
bool IsMakerHardwareId(const std::string& hardwareId);

// Parses and checks one request of exactly 1024 bytes. reason says why a
// request is not applied; it never holds the data of a value.
Verdict CheckRequest(const uint8_t* buffer, size_t size, const Machine& machine, Request* request,
                     std::string* reason);

// The area of a key (path without root prefix, case-insensitive).
Area AreaOf(uint32_t root, const std::string& path, const Machine& machine);

}  // namespace RegService
