// The simulated service's hosted network: its settings, key, state and the
// stations a test gives it.
#pragma once

#include <windows.h>

#include <vector>

#include "WlanApiTypes.h"

struct SimHostedState {
    wlan::WLAN_HOSTED_NETWORK_CONNECTION_SETTINGS settings{};
    bool hasSettings = false;
    std::vector<BYTE> key;
    bool passPhrase = false;
    DWORD state = wlan::kHostedNetworkIdle;
    std::vector<wlan::WLAN_HOSTED_NETWORK_PEER_STATE> peers;
};
