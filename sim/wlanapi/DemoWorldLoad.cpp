/*
 * Builds the simulated service's starting state from the world file. DemoInterfaces reads the file
 * and gives each standard adapter that has a device an interface with its own copy of the
 * networks, which DemoWlanNetwork turns into the service's form. DemoHostedPeers only asks whether
 * the file is there, so it answers even if the file can't be parsed. The key bytes laid down here
 * must keep the form that the checks in EapCheck.cpp read.
 */
#include "DemoWorldLoad.h"

#include <string.h>

#include "BssEntry.h"
#include "SimMachine.h"
#include "WorldLoad.h"

using namespace wlan;

SimWlanNetwork DemoWlanNetwork(const demoworld::DemoNetwork& n)
{
    SimWlanNetwork out = {};
    out.Ssid.uSSIDLength = static_cast<ULONG>(n.ssid.size() <= 32 ? n.ssid.size() : 32);
    memcpy(out.Ssid.ucSSID, n.ssid.data(), out.Ssid.uSSIDLength);
    out.BssType = kBssInfrastructure;
    std::string key;
    switch (n.security) {
    case demoworld::Security::Open:
        out.AuthAlgorithm = kAuthOpen;
        out.CipherAlgorithm = kCipherNone;
        out.KeyKind = kSimKeyNone;
        break;
    case demoworld::Security::Wep:
        out.AuthAlgorithm = kAuthOpen;
        // A key of 5 bytes is WEP-40; any other length is taken as WEP-104.
        out.CipherAlgorithm = n.key.size() == 5 ? kCipherWep40 : kCipherWep104;
        out.KeyKind = kSimKeyWep;
        key = n.key;
        break;
    case demoworld::Security::Wpa2Psk:
        out.AuthAlgorithm = kAuthRsnaPsk;
        out.CipherAlgorithm = kCipherCcmp;
        out.KeyKind = kSimKeyPassPhrase;
        key = n.key;
        break;
    case demoworld::Security::Wpa2Enterprise:
        out.AuthAlgorithm = kAuthRsna;
        out.CipherAlgorithm = kCipherCcmp;
        out.KeyKind = n.clientCert.empty() ? kSimKeyPeapMschapV2 : kSimKeyEapTls;
        // With a client certificate the key is the certificate's value, which AdmitsEapTls
        // compares with the thumbprint. Otherwise it is the identity, a zero byte and the
        // password: "user" and "pw" make 7 bytes, which AdmitsPeapMschapV2 parts again at the
        // first zero. The one-character string is needed because a "\0" literal would add nothing.
        key = n.clientCert.empty() ? n.identity + std::string(1, '\0') + n.password : n.clientCert;
        break;
    }
    out.KeyLength = static_cast<ULONG>(key.size() <= sizeof out.Key ? key.size() : sizeof out.Key);
    memcpy(out.Key, key.data(), out.KeyLength);

    out.BssCount = 1;
    SimWlanBss& b = out.Bss[0];
    memcpy(b.Bssid, n.bssid, 6);
    b.Rssi = n.rssi;
    // -100 dBm and below is 0, -50 and above 100.
    b.LinkQuality = n.rssi <= -100 ? 0 : n.rssi >= -50 ? 100 : static_cast<ULONG>(2 * (n.rssi + 100));
    // HT goes before the channel; without it, channels above 14 are OFDM and the others ERP.
    b.PhyType = n.ht ? kPhyHt : n.channel > 14 ? kPhyOfdm : kPhyErp;
    b.FrequencyKHz = air::ChannelKHz(n.channel);
    b.BeaconPeriod = 100;
    b.Capability = static_cast<USHORT>(0x0001 | (n.security != demoworld::Security::Open ? 0x0010 : 0));
    const USHORT rates[] = {0x8002, 0x8004, 0x800B, 0x8016, 0x000C, 0x0012, 0x0018, 0x0024};
    b.RateCount = 8;
    memcpy(b.Rates, rates, sizeof rates);
    const std::vector<uint8_t> ies = demoworld::BeaconElements(n);
    // Elements that don't fit are left out altogether, as a list cut in the middle of an element
    // couldn't be walked to its end.
    b.IeSize = static_cast<ULONG>(ies.size() <= sizeof b.Ies ? ies.size() : 0);
    memcpy(b.Ies, ies.data(), b.IeSize);
    return out;
}

std::vector<SimIface> DemoInterfaces(HMODULE module)
{
    std::vector<SimIface> interfaces;
    const std::string file = demoworld::WorldFileBeside(module);
    std::vector<demoworld::DemoNetwork> world;
    std::string error;
    // Both cases give no interfaces, but only a file that is there and can't be read is reported
    // to the debugger.
    if (file.empty() || !demoworld::ReadWorldFile(file, &world, &error)) {
        if (!file.empty())
            OutputDebugStringA(("wlanapi: " + error + "\n").c_str());
        return interfaces;
    }
    // The standard world's adapters with a device, numbered in order after its reset.
    int index = 0;
    for (const nivexsim::AdapterSpec& a : nivexsim::StandardAdapters()) {
        // An adapter without a device gets no interface and uses up no number: with the second of
        // three lacking one, the first and third get 0 and 1. SimWlanSetSignal sends this number
        // to the driver, so the order here must match the driver's.
        if (!a.device)
            continue;
        SimIface iface;
        std::wstring guid(a.guid.begin(), a.guid.end());
        // CLSIDFromString wants a wide string in the braced form. Widening each character by
        // itself is enough, as a GUID's text is plain ASCII.
        CLSIDFromString(&guid[0], &iface.info.Guid);
        // Windows names the interface as the adapter shows in the device list.
        const std::string& name = a.friendlyName.empty() ? a.deviceDesc : a.friendlyName;
        MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, iface.info.Description, 255);
        iface.info.DriverIndex = index++;
        iface.phys.push_back(WLAN_PHY_RADIO_STATE{0, kRadioOn, kRadioOn});
        iface.phys.push_back(WLAN_PHY_RADIO_STATE{1, kRadioOn, kRadioOn});
        for (const demoworld::DemoNetwork& n : world)
            iface.networks.push_back(DemoWlanNetwork(n));
        interfaces.push_back(iface);
    }
    return interfaces;
}

std::vector<WLAN_HOSTED_NETWORK_PEER_STATE> DemoHostedPeers(HMODULE module)
{
    if (demoworld::WorldFileBeside(module).empty())
        return {};
    return {
        {{0x00, 0x1B, 0x77, 0x41, 0x0A, 0x01}, kHostedPeerAuthenticated},
        {{0x00, 0x21, 0x6A, 0x55, 0x3C, 0x02}, kHostedPeerAuthenticated},
        {{0x00, 0x24, 0xD7, 0x8E, 0x19, 0x03}, kHostedPeerInvalid},
    };
}
