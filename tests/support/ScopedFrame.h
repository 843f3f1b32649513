// For tests that call the exports in-process (linked with the library's
// code): installs an engine as the library's, with a selected adapter whose
// device opens, and leaves the frame without engine when it goes away.
#pragma once

#include <string.h>

#include "Frame.h"

namespace testsupport {

class ScopedFrame {
public:
    ScopedFrame(MS80211* engine, const char* driverInstance = "")
    {
        memset(&g_SelectedAdapter, 0, sizeof g_SelectedAdapter);
        memcpy(g_SelectedAdapter.DriverInstance, driverInstance,
               strnlen(driverInstance, sizeof g_SelectedAdapter.DriverInstance));
        strcpy(g_SelectedAdapter.DevicePath, "\\\\.\\NUL");
        LendEngine(engine);
        g_bInitialized = true;
    }
    ~ScopedFrame()
    {
        g_bInitialized = false;
        LendEngine(nullptr);
    }
    ScopedFrame(const ScopedFrame&) = delete;
    ScopedFrame& operator=(const ScopedFrame&) = delete;
};

}  // namespace testsupport
