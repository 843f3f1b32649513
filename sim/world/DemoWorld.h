// The demonstration world: the networks that the simulated adapters see,
// read from a text file a user edits (sim/world/LumioWorld.ini), and the
// air they put out, as the simulated miniport and the simulated Native
// Wi-Fi service hand it on. Pure functions of their input: the file is
// outside input, so every length and count is bounded.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace demoworld {

enum class Security { Open, Wep, Wpa2Psk, Wpa2Enterprise };

struct DemoNetwork {
    std::string ssid;  // 1..32 bytes
    uint8_t bssid[6] = {};
    unsigned channel = 1;  // 1..14, or a 5 GHz channel 36..165
    int rssi = -60;        // dBm, -100..-20
    Security security = Security::Open;
    std::string key;       // WEP: the key bytes (5 or 13); WPA2-PSK: the pass phrase (8..63)
    std::string identity;  // WPA2-Enterprise (PEAP with MS-CHAP v2)
    std::string password;
    std::string clientCert;  // WPA2-Enterprise with EAP-TLS instead: the client certificate's SHA-1 thumbprint
    bool wps = false;     // announces WPS in its beacons
    bool ht = false;      // 802.11n: HT capability and operation elements
    bool hidden = false;  // its beacons carry an empty SSID
};

// The PIN on the label of every access point that announces WPS.
constexpr char kDemoWpsPin[] = "12345670";

constexpr size_t kMaxNetworks = 16;         // what one simulated adapter keeps
constexpr size_t kMaxFileBytes = 64 * 1024;  // a longer file is refused

// Reads the world file. False with a one-line reason naming the line when the
// text is not a valid world; *networks then stays as it was.
bool ParseWorld(const std::string& text, std::vector<DemoNetwork>* networks, std::string* error);

// The information elements of the network's beacons, as the air carries
// them: SSID (empty when hidden), rates, DS parameter set, RSN, HT, WPS.
std::vector<uint8_t> BeaconElements(const DemoNetwork& network);

// An NDIS_802_11_BSSID_LIST_EX of the networks, as the miniport answers
// OID_802_11_BSSID_LIST: each NDIS_WLAN_BSSID_EX with its fixed fields and
// the beacon's timestamp, interval and capabilities before the elements.
std::vector<uint8_t> ScanList(const std::vector<DemoNetwork>& networks);

}  // namespace demoworld
