// The Windows services the mode commands control (Wireless Zero
// Configuration before Vista, the WLAN service after): a service opened by
// name with the rights a step needs, its state and its start type.
#pragma once

#include <windows.h>

struct ServiceHandles {
    ServiceHandles(const char* name, DWORD managerAccess, DWORD serviceAccess);
    ~ServiceHandles();
    ServiceHandles(const ServiceHandles&) = delete;
    ServiceHandles& operator=(const ServiceHandles&) = delete;
    bool Open() const { return service != nullptr; }
    bool State(DWORD* state) const;

    SC_HANDLE manager = nullptr;
    SC_HANDLE service = nullptr;
};

// Whether the WLAN service (Wlansvc) runs.
bool IsWlansvcRunning();
void SetStartType(SC_HANDLE service, DWORD startType);
