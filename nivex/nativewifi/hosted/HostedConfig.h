// The hosted network's pure rules: which keys it takes, the status record
// built from the service's answer, and the command lines of the connection
// sharing program Hoskel.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "NivexTypes.h"
#include "WlanApiTypes.h"

namespace hosted {

// A WPA2 key of the extended access point: a pass phrase of 8 to 63
// printable characters, or 64 hexadecimal digits.
enum class KeyKind { Invalid, PassPhrase, HexKey };
KeyKind KeyKindOf(const uint8_t* key, uint32_t length);

// The status record from the service's status: cleared first, at most
// kMaxHostedPeers stations copied in the service's order.
void StatusFromService(const wlan::WLAN_HOSTED_NETWORK_STATUS& service, VdHostedNetworkStatus* out);

// An argument that Hoskel's command line carries in double quotes as one
// argument: 1 to 63 characters, no double quote, no control character and
// no backslash before the closing quote.
bool IsHoskelArgument(const char* text);
// "<program>" "<argument>" for an argument that passes, "<program>" ICS_DOWN
// for the stop; the program's full path in quotes.
std::string HoskelStartCommandLine(const std::string& program, const char* argument);
std::string HoskelStopCommandLine(const std::string& program);

}  // namespace hosted
