/*
 * Translates between the packed transmit word and the driver's record by shifts and masks.
 * Unpacking is the base step: the Zero Configuration form calls it and overrides two fields, and
 * the configuration form wraps its result.
 */
#include "lumio/util/TransmitSetting.h"

namespace {
uint8_t Bits(uint32_t word, int low, int count)
{
    return static_cast<uint8_t>((word >> low) & ((1u << count) - 1));
}
} // namespace

VdHtPhyMode UnpackTransmitSetting(uint32_t w)
{
    VdHtPhyMode m = {};
    m.PhyMode = Bits(w, 0, 4);
    m.Mcs = Bits(w, 4, 7);
    // A value of 2 in bits 19-20 overrides bit 11: 2 << 19 with bit 11 set still gives Bandwidth 0
    // and HtMode 2.
    m.Bandwidth = Bits(w, 19, 2) == 2 ? 0 : Bits(w, 11, 1);
    m.ShortGi = Bits(w, 12, 1);
    m.Stbc = Bits(w, 13, 1);
    m.TransmitMode = Bits(w, 14, 2);
    m.ExtChannel = Bits(w, 17, 2);
    m.HtMode = Bits(w, 20, 1) ? Bits(w, 19, 2) : Bits(w, 16, 1);
    return m;
}

uint32_t PackTransmitSetting(const VdHtPhyMode& m)
{
    // With bit 15 fixed and bit 14 left clear, unpacking this word gives TransmitMode 2 whatever
    // the record held.
    uint32_t w = (m.PhyMode & 0xFu) | (m.Mcs & 0x7Fu) << 4 | (m.Bandwidth & 1u) << 11 | (m.ShortGi & 1u) << 12 |
                 (m.Stbc & 1u) << 13 | 1u << 15 | (m.ExtChannel & 3u) << 17;
    if (m.HtMode == 2 || m.HtMode == 3)
        w |= static_cast<uint32_t>(m.HtMode) << 19;
    else if (m.HtMode == 1)
        w |= 1u << 16;
    return w;
}

VdHtPhyMode UnpackTransmitSettingForZeroConfig(uint32_t w)
{
    VdHtPhyMode m = UnpackTransmitSetting(w);
    m.HtMode = Bits(w, 16, 1);
    m.Bandwidth = 1;
    return m;
}

VdAdvanceSetting AdvanceSettingFromConfig(const VdAdvanceConfig& c)
{
    VdAdvanceSetting s = {};
    s.HtPhyMode = UnpackTransmitSetting(static_cast<uint32_t>(c.TransmitSetting));
    s.BGProtection = c.BGProtection;
    s.TxBurst = c.TxBurst;
    s.CountryRegion = c.CountryRegion;
    s.CountryRegionABand = c.CountryRegionABand;
    s.WirelessMode = c.WirelessMode;
    s.TxRateIndex = c.TransRate;
    return s;
}
