// The stand-in registry service's checking of what it receives: the body of
// the send operation and the 1024-byte request in it. The service is a
// privileged peer of every local user, so a request is applied only when
// it is well formed and names a place this system writes:
//   HKLM  SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002bE10318}\<4 digits>[\...]
//         SYSTEM\CurrentControlSet\Services\Tcpip\Parameters\Interfaces\{<interface>}
//         SYSTEM\CurrentControlSet\Services\Tcpip\Parameters (the four TCP window values only)
//         Software\Microsoft\Windows NT\CurrentVersion\Winlogon\Vandek
//         SOFTWARE[\Wow6432Node]\VANDEK\WLAN\InstallShield
//   HKCU  Software\Microsoft\Windows\CurrentVersion\Applets\Regedit, value "LastKey"
// Keys are deleted or copied only below or within an adapter key.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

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

// The request inside the NDR body of the send operation: length, conformance
// and bytes, with length and conformance equal and the body exactly as long.
bool ParseSendBody(const uint8_t* body, size_t size, const uint8_t** request, uint32_t* length);

// Parses and checks one request of exactly 1024 bytes. reason says why a
// request is not applied; it never holds the data of a value.
Verdict CheckRequest(const uint8_t* buffer, size_t size, Request* request, std::string* reason);

// The place checks on their own (paths without root prefix, case-insensitive).
bool IsAdapterPath(const std::string& path, size_t minDepthBelowAdapterKey);
bool IsWritableValue(uint32_t root, const std::string& path, const std::string& valueName);
bool IsCreatableKey(uint32_t root, const std::string& path);

}  // namespace RegService
