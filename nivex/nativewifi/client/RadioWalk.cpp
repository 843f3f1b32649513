/*
 * Reduces the states of several PHYs to two flags, taking them from the first PHY that settles the
 * answer and stepping over those that do not.
 */
#include "RadioWalk.h"

namespace radiowalk {

namespace {

DWORD PhyCount(const wlan::WLAN_RADIO_STATE& radio)
{
    return radio.dwNumberOfPhys < wlan::kMaxPhyIndex ? radio.dwNumberOfPhys : wlan::kMaxPhyIndex;
}

}  // namespace

// With no PHYs, or with all of them off in software alone, the presets stand: on 0, hardware 1.
void RadioState(const wlan::WLAN_RADIO_STATE& radio, int* on, int* hardware)
{
    *on = 0;
    *hardware = 1;
    for (DWORD i = 0; i < PhyCount(radio); ++i) {
        const wlan::WLAN_PHY_RADIO_STATE& phy = radio.PhyRadioState[i];
        if (phy.dot11SoftwareRadioState == wlan::kRadioUnknown) {
            *on = 1;
            *hardware = 0;
            return;
        }
        if (phy.dot11HardwareRadioState == wlan::kRadioOff) {
            *hardware = 0;
            return;
        }
        if (phy.dot11SoftwareRadioState == wlan::kRadioOff)
            continue;
        *on = 1;
        return;
    }
}

void HardwareAndSoftware(const wlan::WLAN_RADIO_STATE& radio, int osCode, int* hardware, int* software)
{
    *hardware = 0;
    *software = 0;
    for (DWORD i = 0; i < PhyCount(radio); ++i) {
        const wlan::WLAN_PHY_RADIO_STATE& phy = radio.PhyRadioState[i];
        if (phy.dot11SoftwareRadioState == wlan::kRadioUnknown) {
            *hardware = 1;
            *software = 1;
            break;
        }
        if (phy.dot11HardwareRadioState == wlan::kRadioOff) {
            *software = 1;
            break;
        }
        if (phy.dot11SoftwareRadioState == wlan::kRadioOff) {
            // For a software-off PHY followed by one that is on, osCode 12 stops here with
            // hardware 1 and software 0; osCode 11 goes on to the second and gives 1 and 1.
            if (osCode >= 12) {
                *hardware = 1;
                *software = 0;
                break;
            }
            continue;
        }
        *hardware = 1;
        *software = 1;
        break;
    }
    if (!*hardware && !*software)
        *hardware = 1;
}

}  // namespace radiowalk
