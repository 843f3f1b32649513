// The demonstration world of scripts/lumio in the simulated service: when a
// LumioWorld.ini lies beside this wlanapi.dll, every adapter of the standard
// world is an interface from the start, seeing the file's networks.
#pragma once

#include <windows.h>

#include <vector>

#include "DemoWorld.h"
#include "WlanWorld.h"

// The service's form of one network of the world.
SimWlanNetwork DemoWlanNetwork(const demoworld::DemoNetwork& network);

// The interfaces of the standard adapters, each seeing the world's
// networks; none when no world file lies beside the module.
std::vector<SimIface> DemoInterfaces(HMODULE module);

// The stations of the hosted network in the demonstration world: three
// (two authenticated), while it runs; none without a world file.
std::vector<wlan::WLAN_HOSTED_NETWORK_PEER_STATE> DemoHostedPeers(HMODULE module);
