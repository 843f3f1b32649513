#include "WorldLoad.h"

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
            if (!added)
                return *error = "the simulated adapter refused the network " + n.ssid, false;
        }
        // What a good link answers: 54 Mbit/s both ways (500 kbit/s units).
        NivexSimLink link = {};
        link.StatusLength = 16;
        link.Status[0] = 108;
        link.Status[1] = 90;
        link.LastTxRate = 108;
        link.LastRxRate = 108;
        link.Rssi = -50;
        if (!control.SetScanList(index, list.data(), static_cast<unsigned>(list.size()), scanDelayMs) ||
            !control.SetLink(index, link))
            return *error = "the simulated adapter refused the scan list", false;
        ++index;
    }
    return true;
}

}  // namespace demoworld
