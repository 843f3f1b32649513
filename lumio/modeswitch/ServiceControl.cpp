/*
 * Opens a service by name, holds its handles for the object's lifetime, and reads its state or
 * changes its start type.
 */
#include "lumio/modeswitch/ServiceControl.h"

ServiceHandles::ServiceHandles(const char* name, DWORD managerAccess, DWORD serviceAccess)
{
    manager = ::OpenSCManagerA(nullptr, nullptr, managerAccess);
    if (manager)
        service = ::OpenServiceA(manager, name, serviceAccess);
}

ServiceHandles::~ServiceHandles()
{
    if (service)
        ::CloseServiceHandle(service);
    if (manager)
        ::CloseServiceHandle(manager);
}

// Needs an open service; on failure the caller's value is left untouched.
bool ServiceHandles::State(DWORD* state) const
{
    SERVICE_STATUS status = {};
    if (!::QueryServiceStatus(service, &status))
        return false;
    *state = status.dwCurrentState;
    return true;
}

bool IsWlansvcRunning()
{
    ServiceHandles wlan("Wlansvc", SC_MANAGER_ENUMERATE_SERVICE, SERVICE_QUERY_STATUS);
    DWORD state = 0;
    // A service that is still starting or stopping counts as not running.
    return wlan.Open() && wlan.State(&state) && state == SERVICE_RUNNING;
}

// The handle must have been opened with SERVICE_CHANGE_CONFIG.
void SetStartType(SC_HANDLE service, DWORD startType)
{
    ::ChangeServiceConfigA(service, SERVICE_NO_CHANGE, startType, SERVICE_NO_CHANGE, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr);
}
