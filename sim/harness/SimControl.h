// A client of the simulated miniport's control device.
#pragma once

#include <string>
#include <vector>

#include "SimProtocol.h"

namespace nivexsim {

class SimControl {
public:
    SimControl();
    ~SimControl();
    SimControl(const SimControl&) = delete;
    SimControl& operator=(const SimControl&) = delete;

    // False when the driver is not running.
    bool Open() const { return m_handle != nullptr; }
    // Opens the control device again (after the driver was restarted).
    bool Reopen();

    bool Reset();
    // The adapter's index, or -1.
    int AddAdapter(const std::string& guid, bool vendor, unsigned firmwareVersion, const unsigned char mac[6]);
    bool SetValue(int adapter, unsigned oid, const void* data, unsigned length);
    bool SetWord(int adapter, unsigned oid, unsigned value) { return SetValue(adapter, oid, &value, sizeof value); }
    bool RemoveValue(int adapter, unsigned oid);
    bool FailOid(int adapter, unsigned oid, bool fail);
    bool SetPresent(int adapter, bool present);
    // The list turns readable delayMs after a scan request (a real scan takes about 5 s).
    bool SetScanList(int adapter, const void* list, unsigned length, unsigned delayMs = 5000);
    bool AddNetwork(int adapter, const std::string& ssid, const unsigned char bssid[6],
                    unsigned authMode = NIVEXSIM_ANY, unsigned encryption = NIVEXSIM_ANY);
    // A network that also wants a key: keyKind NIVEXSIM_KEY_PMK with the
    // 32-byte pairwise master key, or NIVEXSIM_KEY_WEP with the transmit key's
    // index (0..3) and its bytes.
    bool AddSecuredNetwork(int adapter, const std::string& ssid, const unsigned char bssid[6], unsigned authMode,
                           unsigned encryption, unsigned keyKind, unsigned keyIndex, const void* key,
                           unsigned keyLength);
    // What the adapter answers on the link while connected (Adapter is set here).
    bool SetLink(int adapter, const NivexSimLink& link);
    // How fast the link record's byte counters and the statistics' frame
    // counters rise while connected.
    bool SetTraffic(int adapter, unsigned txBytesPerSecond, unsigned rxBytesPerSecond, unsigned txFramesPerSecond = 0,
                    unsigned rxFramesPerSecond = 0);
    // The supplicant's word for the adapter linked as \DosDevices\<guid>:
    // the port of the SSID opened or closed (NIVEXSIM_KEY_PORT networks).
    bool SetSupplicantPort(const std::string& guid, bool open, const std::string& ssid);
    // The newest requests, oldest first.
    // The latest requests, oldest first, and (when asked) how many came since
    // the last clear, those no longer kept included.
    bool ReadLog(std::vector<NivexSimLogEntry>* entries, unsigned* total = nullptr);
    bool ClearLog();

    // WPS: a registrar the adapter sees (Adapter is set here), and a press of
    // the adapter's own push button.
    bool AddWpsRegistrar(int adapter, const NivexSimWpsRegistrar& registrar);
    bool PressWpsButton(int adapter);
    // The credential list (NIVEXSIM_WPS_LIST_BYTES) that a registrar, as
    // enrollee, took from the station.
    bool WpsTaken(int adapter, int registrar, void* list);

    // A hardware register the adapter answers (type NIVEXSIM_EEPROM: an EEPROM word).
    bool SetRegister(int adapter, unsigned type, unsigned offset, unsigned value);

private:
    bool Send(unsigned code, const void* in, unsigned inLength, void* out = nullptr, unsigned outLength = 0,
              unsigned* returned = nullptr);
    void* m_handle;
};

}  // namespace nivexsim
