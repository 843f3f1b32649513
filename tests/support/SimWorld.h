// The simulated world as tests use it: the standard adapters in the registry
// and in the simulated miniport, put back when the object goes, and the
// control device for presets, scan lists, failures and the request log.
// Tests that use it take the ctest LOCK "simworld".
#pragma once

#include <string>
#include <vector>

#include "NivexTypes.h"
#include "SimControl.h"
#include "TestSupport.h"
#include "SimMachine.h"

namespace testsupport {

class SimWorld {
public:
    // Brings the standard world up (registry and driver, the log cleared).
    SimWorld();
    // Puts the standard world back.
    ~SimWorld();
    SimWorld(const SimWorld&) = delete;
    SimWorld& operator=(const SimWorld&) = delete;

    bool Ready() const { return m_ready; }
    const std::string& Error() const { return m_error; }
    nivexsim::SimControl& Control() { return m_control; }

    // The standard adapters (0: USB VNK31, 1: PCI VNK40, 2: a foreign one).
    const std::vector<nivexsim::AdapterSpec>& Adapters() const { return m_adapters; }
    // The driver index of standard adapter i.
    int Index(size_t i) const { return i < m_indices.size() ? m_indices[i] : -1; }
    // "\\.\{GUID}" of standard adapter i.
    std::string DevicePath(size_t i) const { return "\\\\.\\" + m_adapters.at(i).guid; }

    // Adds an adapter to registry and driver; its driver index (-1 without device).
    int AddAdapter(const nivexsim::AdapterSpec& adapter);

    // Requests received since the log was last cleared.
    std::vector<NivexSimLogEntry> Log();
    // The requests of one adapter with this identifier (as sent).
    std::vector<NivexSimLogEntry> LogOf(int index, unsigned oid);
    // Whether adapter i (of the standard list) is joined to bssid, as its
    // driver answers OID_802_11_BSSID.
    bool JoinedTo(size_t i, const unsigned char bssid[6]) const;

    // HWID.ini beside the test program.
    static bool WriteHwidIni(const std::string& text);

private:
    nivexsim::SimControl m_control;
    std::vector<nivexsim::AdapterSpec> m_adapters;
    std::vector<nivexsim::AdapterSpec> m_added;
    std::vector<int> m_indices;
    bool m_ready;
    std::string m_error;
};

// Lists the adapters through the loaded Nivex.dll (initialised by the caller)
// and selects the one whose DriverInstance is given ("0007" is the standard
// USB adapter): NIVR_AdapterSelect's result, or -1000 when no listed adapter
// has that instance. The selected record is copied to *selected; the
// callback and its context go to NIVR_AdapterSelect.
int SelectStandardAdapter(const NivexLibrary& lib, const char* driverInstance,
                          VdAdapterInfo* selected = nullptr, VdNotifyCallback callback = nullptr,
                          void* context = nullptr);

}  // namespace testsupport
