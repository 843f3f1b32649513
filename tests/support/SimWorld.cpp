/*
 * Sets up the simulated adapters for a test and restores them afterwards. The constructor brings
 * the standard world up and works out the driver indices; on failure it leaves them empty, so
 * Index answers -1 and Error() has the text. Adapters added later are remembered so that the
 * destructor can remove them before it restores the standard world. SelectStandardAdapter needs no
 * SimWorld object, only a library that is already initialised.
 */
#include "SimWorld.h"

#include <string.h>

#include "TestSupport.h"

namespace testsupport {

SimWorld::SimWorld() : m_adapters(nivexsim::StandardAdapters()), m_ready(false)
{
    // Runs in the body because m_error is declared after m_ready and would not be constructed yet
    // in the initialiser of m_ready.
    m_ready = nivexsim::BringUpStandardWorld(m_control, &m_error);
    if (m_ready) {
        // The driver numbers the adapters with devices in order from 0.
        int next = 0;
        // Adapters without a device use up no number: device flags yes, no, yes give 0, -1, 1.
        for (const nivexsim::AdapterSpec& a : m_adapters)
            m_indices.push_back(a.device ? next++ : -1);
        m_control.ClearLog();
    }
}

SimWorld::~SimWorld()
{
    for (const nivexsim::AdapterSpec& a : m_added)
        nivexsim::RemoveAdapter(a);
    std::string error;
    nivexsim::BringUpStandardWorld(m_control, &error);
}

int SimWorld::AddAdapter(const nivexsim::AdapterSpec& adapter)
{
    if (!nivexsim::SeedAdapter(adapter))
        return -1;
    // Recorded before the device check, so an adapter that exists only in the registry is removed
    // at the end as well.
    m_added.push_back(adapter);
    if (!adapter.device)
        return -1;
    return m_control.AddAdapter(adapter.guid, adapter.vendor, adapter.firmwareVersion, adapter.mac);
}

std::vector<NivexSimLogEntry> SimWorld::Log()
{
    std::vector<NivexSimLogEntry> entries;
    m_control.ReadLog(&entries);
    return entries;
}

std::vector<NivexSimLogEntry> SimWorld::LogOf(int index, unsigned oid)
{
    std::vector<NivexSimLogEntry> out;
    for (const NivexSimLogEntry& e : Log())
        if (static_cast<int>(e.Adapter) == index && e.Oid == oid)
            out.push_back(e);
    return out;
}

bool SimWorld::JoinedTo(size_t i, const unsigned char bssid[6]) const
{
    unsigned char joined[6] = {};
    // Access 0 asks for neither reading nor writing; the handle serves only for the control
    // request.
    HANDLE device = CreateFileA(DevicePath(i).c_str(), 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (device == INVALID_HANDLE_VALUE)
        return false;
    unsigned oid = NIVEXSIM_OID_BSSID;
    DWORD returned = 0;
    const BOOL ok =
        DeviceIoControl(device, NIVEXSIM_NDIS_IOCTL, &oid, sizeof oid, joined, sizeof joined, &returned, nullptr);
    CloseHandle(device);
    // A failed request or an answer shorter than a full address counts as not joined.
    return ok && returned == 6 && memcmp(joined, bssid, 6) == 0;
}

bool SimWorld::WriteHwidIni(const std::string& text)
{
    return nivexsim::WriteHwidIni(ExeDir(), text);
}

int SelectStandardAdapter(const NivexLibrary& lib, const char* driverInstance, VdAdapterInfo* selected,
                          VdNotifyCallback callback, void* context)
{
    const int capacity = 4;
    std::vector<unsigned char> buffer(4 + capacity * sizeof(VdAdapterInfo));
    VdAdapterList* list = reinterpret_cast<VdAdapterList*>(buffer.data());
    const int count = NIVEX_EXPORT(lib, NIVR_GetAvailableAdapters)(list, capacity);
    // The second bound keeps the loop inside the buffer if the count exceeds the four records; a
    // negative count skips it and ends in -1000.
    for (int i = 0; i < count && i < capacity; ++i) {
        if (strcmp(list->Adapters[i].DriverInstance, driverInstance) != 0)
            continue;
        // Copied before the selection, so the caller has the record even when NIVR_AdapterSelect
        // fails.
        if (selected)
            *selected = list->Adapters[i];
        return NIVEX_EXPORT(lib, NIVR_AdapterSelect)(&list->Adapters[i], callback, context);
    }
    return -1000;
}

}  // namespace testsupport
