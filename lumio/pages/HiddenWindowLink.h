// What a page may ask of the hidden window, which outlives every page and
// the main dialog they live in. Pages reach it through HiddenWindow() and
// never include its class.
#pragma once

#include <windows.h>

#include <stdint.h>

#include "NivexTypes.h"

// The site survey's EAP-FAST configuration: Nivex's EapHost thread writes
// it while the configuration dialog runs, so it lives in the hidden window
// and stays valid if the main dialog goes meanwhile.
struct EapConfigRecord {
    ULONG length = 0;
    BYTE blob[sizeof(VdProfile::EapConfigBlob)] = {};
};

class IHiddenWindowLink {
public:
    virtual HWND Handle() const = 0;
    // Before Vista: the next run of the connect queue arms the rescan that
    // follows a changed advanced setting.
    virtual void ArmDelayedConnect() = 0;
    // Queues a connect with the current profile, its physical setup not
    // skipped, and runs the queue when it may; false without a profile.
    virtual bool ReconnectWithCurrentProfile() = 0;
    // Joins again with the stored WPS credentials (while Windows does not
    // manage the adapter); false when there are none.
    virtual bool ConnectWithWpsCredentials() = 0;
    // Whether the current profile joins its access point by BSSID.
    virtual bool CurrentProfileJoinsByBssid() = 0;
    virtual EapConfigRecord& EapConfig() = 0;
    // A WPS session starts: the re-connection retry stops.
    virtual void StopRetryConnect() = 0;

protected:
    ~IHiddenWindowLink() = default;
};

// The running hidden window, or null while there is none.
IHiddenWindowLink* HiddenWindow();
