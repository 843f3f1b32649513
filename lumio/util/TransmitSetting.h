// The 802.11n transmit settings packed into the adapter key's
// TransmitSetting word, unpacked into the driver's record.
#pragma once

#include <stdint.h>

#include "nivex/include/NivexTypes.h"

// PhyMode bits 0-3, Mcs bits 4-10, Bandwidth bit 11 (0 when bits 19-20
// hold 2), ShortGi bit 12, Stbc bit 13, TransmitMode bits 14-15, ExtChannel
// bits 17-18, HtMode bits 19-20 when bit 20 is set, else bit 16.
VdHtPhyMode UnpackTransmitSetting(uint32_t word);
// The word the advanced page stores: the same fields, bit 15 always set,
// HtMode 1 (greenfield) as bit 16 and HtMode 2 or 3 in bits 19-20 (then
// bit 16 is clear). TransmitMode is not stored.
uint32_t PackTransmitSetting(const VdHtPhyMode& mode);
// The same record as Windows Zero Configuration gets it: HtMode from bit
// 16 alone and the bandwidth always 40 MHz (1).
VdHtPhyMode UnpackTransmitSettingForZeroConfig(uint32_t word);
// The advanced setting re-applied from the stored configuration.
VdAdvanceSetting AdvanceSettingFromConfig(const VdAdvanceConfig& config);
