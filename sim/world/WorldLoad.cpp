#include "WorldLoad.h"

#include <string.h>

#include "NivexTypes.h"
#include "ProfileValues.h"
#include "SimMachine.h"

namespace demoworld {

const char kWorldFileName[] = "LumioWorld.ini";

bool ReadWorldFile(const std::string& path, std::vector<DemoNetwork>* networks, std::string* error)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return *error = "cannot open " + path, false;
    std::string text(kMaxFileBytes + 1, '\0');
    DWORD got = 0;
    const BOOL read = ReadFile(file, &text[0], static_cast<DWORD>(text.size()), &got, nullptr);
    CloseHandle(file);
    if (!read)
        return *error = "cannot read " + path, false;
    text.resize(got);
    if (!ParseWorld(text, networks, error))
        return *error = path + ": " + *error, false;
    return true;
}

std::string WorldFileBeside(HMODULE module)
{
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return std::string();
    std::string file(path, n);
    file = file.substr(0, file.find_last_of("\\/") + 1) + kWorldFileName;
    return GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES ? std::string() : file;
}

namespace {

// A good 802.11n link, as the adapters of the standard world (both of the
// newer chip families) answer it: the 20-byte link record, HT rate words,
// three antennas, and byte counters that rise while connected so that the
// link panel's throughput graphs move.
constexpr unsigned kHtMixed = 2u << 14;
constexpr unsigned kRate40MHz = 1u << 7;
constexpr unsigned kRateShortGuard = 1u << 8;

bool PresetLink(nivexsim::SimControl& control, int index)
{
    NivexSimLink link = {};
    link.StatusLength = 20;
    link.Status[0] = 108;  // 54 Mbit/s in 500 kbit/s units
    link.Status[1] = 90;   // channel quality
    link.Status[4] = 7;    // the central channel of a 40 MHz link on channel 9
    link.LastTxRate = kHtMixed | kRateShortGuard | kRate40MHz | 7;  // MCS 7: 150 Mbit/s
    link.LastRxRate = kHtMixed | kRateShortGuard | kRate40MHz | 5;  // MCS 5: 120 Mbit/s
    link.Rssi = -50;
    // Traffic while connected: bytes and frames a second each way.
    if (!control.SetLink(index, link) || !control.SetTraffic(index, 180000, 620000, 150, 480))
        return false;

    struct Word {
        unsigned xp, vista;
        unsigned value;
    };
    static const Word kWords[] = {
        {NIVEXSIM_OID_RSSI, NIVEXSIM_OID_RSSI_VISTA, static_cast<unsigned>(-50)},
        {NIVEXSIM_OID_RSSI_1_XP, NIVEXSIM_OID_RSSI_1_VISTA, static_cast<unsigned>(-56)},
        {NIVEXSIM_OID_RSSI_2_XP, NIVEXSIM_OID_RSSI_2_VISTA, static_cast<unsigned>(-61)},
        {NIVEXSIM_OID_SNR_0_XP, NIVEXSIM_OID_SNR_0_VISTA, 31},
        {NIVEXSIM_OID_SNR_1_XP, NIVEXSIM_OID_SNR_1_VISTA, 27},
        {NIVEXSIM_OID_EXTRA_INFO_XP, NIVEXSIM_OID_EXTRA_INFO_VISTA, 0},  // link up
        {NIVEXSIM_OID_TX_POWER_XP, NIVEXSIM_OID_TX_POWER_VISTA, 0xFFFFFFFFu},  // full power
    };
    for (const Word& w : kWords) {
        // The link sets OID_802_11_RSSI itself, while connected.
        if (w.xp != NIVEXSIM_OID_RSSI && !control.SetWord(index, w.xp, w.value))
            return false;
        if (w.vista != w.xp && !control.SetWord(index, w.vista, w.value))
            return false;
    }
    return PresetStatistics(control, index);
}

}  // namespace

bool PresetStatistics(nivexsim::SimControl& control, int index)
{
    // The statistics: a 32-bit length, then 64-bit counters from byte 8, in
    // the order of NDIS_802_11_STATISTICS (the driver's record before Vista
    // has one more counter after the thirteenth; from Vista on the frames
    // received come last, at byte 176).
    static const unsigned long long kCounters[] = {
        52731, 1804, 12, 2210, 415, 96, 2, 37, 8, 61290, 9120, 44,
    };
    uint8_t xp[176] = {};
    uint8_t vista[184] = {};
    const uint32_t xpLength = sizeof xp;
    const uint32_t vistaLength = sizeof vista;
    memcpy(xp, &xpLength, 4);
    memcpy(vista, &vistaLength, 4);
    memcpy(xp + 8, kCounters, sizeof kCounters);
    memcpy(vista + 8, kCounters, 72);
    memcpy(vista + 88, kCounters + 10, 16);
    const unsigned long long received = 48213;
    memcpy(vista + 176, &received, 8);
    return control.SetValue(index, NIVEXSIM_OID_STATISTICS_XP, xp, sizeof xp) &&
           control.SetValue(index, NIVEXSIM_OID_STATISTICS_VISTA, vista, sizeof vista) &&
           control.SetWord(index, NIVEXSIM_OID_GEN_RCV_OK, 48213) &&
           control.SetWord(index, NIVEXSIM_OID_GEN_RCV_NO_BUFFER, 3);
}

// The adapter's settings as the maker's dual-band 802.11n adapters come:
// both bands, wireless mode B/G/N with automatic 802.11n rates over 40 MHz, country region 0 (channels
// 1 to 11) of at most 7 in 2.4 GHz and 0 of at most 16 in 5 GHz, an EEPROM
// that allows 40 MHz in both bands, and EEPROM and firmware version 0x0302
// (shown as "2.3" and "3.2").
bool PresetAdapterSettings(nivexsim::SimControl& control, int index)
{
    constexpr unsigned kNetworkTypesSupported = 0x0D010203;
    constexpr unsigned kBgn = 9;
    constexpr unsigned kRegionWord = 16u << 24 | 7u << 16;
    constexpr unsigned kVersion = 0x0302;
    constexpr unsigned kBw40Offset = 54;  // the EEPROM word of 40 MHz permissions: clear bits allow it
    const unsigned char ht[12] = {kBgn, 0, 0, 0, /* TransmitMode */ 2, /* HtMode */ 0, /* ExtChannel */ 0,
                                  /* Mcs */ 33, /* Bandwidth */ 1, /* Stbc */ 0, /* ShortGi */ 1, 0};
    struct Word {
        unsigned xp, vista;
        unsigned value;
    };
    static const Word kWords[] = {
        {NIVEXSIM_OID_PHY_MODE_XP, NIVEXSIM_OID_PHY_MODE_VISTA, kBgn},
        {NIVEXSIM_OID_COUNTRY_REGION_XP, NIVEXSIM_OID_COUNTRY_REGION_VISTA, kRegionWord},
        {NIVEXSIM_OID_EEPROM_VERSION_XP, NIVEXSIM_OID_EEPROM_VERSION_VISTA, kVersion},
        {NIVEXSIM_OID_FIRMWARE_VERSION_XP, NIVEXSIM_OID_FIRMWARE_VERSION_VISTA, kVersion},
    };
    for (const Word& w : kWords)
        if (!control.SetWord(index, w.xp, w.value) || !control.SetWord(index, w.vista, w.value))
            return false;
    // OID_802_11_NETWORK_TYPES_SUPPORTED: a count, then DS, OFDM5, OFDM24.
    const unsigned types[4] = {3, 1, 2, 3};
    return control.SetValue(index, kNetworkTypesSupported, types, sizeof types) &&
           control.SetValue(index, NIVEXSIM_OID_HT_PHY_MODE_XP, ht, sizeof ht) &&
           control.SetValue(index, NIVEXSIM_OID_HT_PHY_MODE_VISTA, ht, sizeof ht) &&
           control.SetRegister(index, NIVEXSIM_EEPROM, kBw40Offset, 0x0000);
}

// An access point announcing WPS runs it as registrar, its push button
// pressed and the label's PIN kDemoWpsPin: it hands out its own network's
// security and key.
bool AddWpsRegistrar(nivexsim::SimControl& control, int index, const DemoNetwork& n)
{
    VdWpsProfileList list = {};
    VdWpsCredential& c = list.Credentials[0];
    list.Count = 1;
    c.SSID.SsidLength = static_cast<ULONG>(n.ssid.size() > 32 ? 32 : n.ssid.size());
    memcpy(c.SSID.Ssid, n.ssid.data(), c.SSID.SsidLength);
    c.AuthType = n.security == Security::Wpa2Psk ? VD_WPS_AUTH_WPA2_PSK : VD_WPS_AUTH_OPEN;
    c.EncryType = n.security == Security::Wpa2Psk ? VD_WPS_ENCR_AES
                  : n.security == Security::Wep  ? VD_WPS_ENCR_WEP
                                                 : VD_WPS_ENCR_NONE;
    if (n.security == Security::Wpa2Psk || n.security == Security::Wep) {
        c.KeyLength = static_cast<uint32_t>(n.key.size() > 64 ? 64 : n.key.size());
        memcpy(c.Key, n.key.data(), c.KeyLength);
    }
    memcpy(c.MacAddress, n.bssid, 6);
    NivexSimWpsRegistrar r;
    memset(&r, 0, sizeof r);
    r.SsidLength = c.SSID.SsidLength;
    memcpy(r.Ssid, n.ssid.data(), r.SsidLength);
    memcpy(r.Bssid, n.bssid, 6);
    r.PushButton = 1;
    memcpy(r.Pin, kDemoWpsPin, 8);
    r.Channel = n.channel;
    static_assert(sizeof r.Credentials == sizeof list, "a registrar hands out a VdWpsProfileList");
    memcpy(r.Credentials, &list, sizeof list);
    return control.AddWpsRegistrar(index, r);
}

bool LoadWorldIntoDriver(nivexsim::SimControl& control, const std::vector<DemoNetwork>& networks,
                         unsigned scanDelayMs, std::string* error)
{
    if (!control.Open())
        return *error = "the simulated miniport is not running", false;
    const std::vector<uint8_t> list = ScanList(networks);
    // The standard world's adapters with a device, numbered in order after its reset.
    int index = 0;
    for (const nivexsim::AdapterSpec& adapter : nivexsim::StandardAdapters()) {
        if (!adapter.device)
            continue;
        for (const DemoNetwork& n : networks) {
            bool added = false;
            switch (n.security) {
            case Security::Open:
                added = control.AddNetwork(index, n.ssid, n.bssid);
                break;
            case Security::Wep:
                added = control.AddSecuredNetwork(index, n.ssid, n.bssid, NIVEXSIM_ANY, VD_CIPHER_WEP,
                                                  NIVEXSIM_KEY_WEP, 0, n.key.data(),
                                                  static_cast<unsigned>(n.key.size()));
                break;
            case Security::Wpa2Psk:
            case Security::Wpa2Enterprise:
                added = control.AddSecuredNetwork(index, n.ssid, n.bssid,
                                                  n.security == Security::Wpa2Psk ? VD_AUTH_WPA2_PSK : VD_AUTH_WPA2,
                                                  VD_CIPHER_AES, NIVEXSIM_KEY_PORT, 0, nullptr, 0);
                break;
            }
            if (added && n.wps && n.security != Security::Wpa2Enterprise)
                added = AddWpsRegistrar(control, index, n);
            if (!added)
                return *error = "the simulated adapter refused the network " + n.ssid, false;
        }
        if (!control.SetScanList(index, list.data(), static_cast<unsigned>(list.size()), scanDelayMs) ||
            !PresetLink(control, index))
            return *error = "the simulated adapter refused the scan list", false;
        if (!PresetAdapterSettings(control, index))
            return *error = "the simulated adapter refused its settings", false;
        ++index;
    }
    return true;
}

}  // namespace demoworld
