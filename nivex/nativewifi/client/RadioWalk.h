// The radio answers of the Native Wi-Fi path, read from the service's list
// of PHYs (each with a software and a hardware radio state: 0 unknown,
// 1 on, 2 off). At most 64 PHYs are looked at, however many are announced.
#pragma once

#include "WlanApiTypes.h"

namespace radiowalk {

// on: whether the software radio is on; hardware: 1 unless the switch is off.
void RadioState(const wlan::WLAN_RADIO_STATE& radio, int* on, int* hardware);
// The hardware and software flags the host shows; osCode 12 and above
// (Windows 7 on) reads a PHY whose software radio is off as switched off.
void HardwareAndSoftware(const wlan::WLAN_RADIO_STATE& radio, int osCode, int* hardware, int* software);

}  // namespace radiowalk
