// What the hidden window tells the pages that watch it, as it happens. A
// page watches through the hidden window's link (IHiddenWindowLink::Watch)
// from when it is made until it is destroyed; the hidden window tells
// every watcher, in the order they began to watch, and a watcher answers
// only the changes it shows.
#pragma once

#include <windows.h>

class IHiddenWindowWatcher {
public:
    // WPS.
    // The hidden window joins with the stored credential of this row.
    virtual void WpsCredentialInUse(int /*row*/) {}
    // A session the hidden window followed received credentials: the
    // watcher that keeps them stores them.
    virtual void WpsCredentialsReceived() {}
    // The adapter's button was pressed: true when the watcher runs the
    // session itself (the hidden window then follows none).
    virtual bool WpsButtonPressed() { return false; }
    // The session's time is up: the access points as they are now.
    virtual void WpsSessionEnded() {}
    // Nivex reported a failed scan (its message's parameters).
    virtual void ScanFailed(WPARAM /*wParam*/, LPARAM /*lParam*/) {}

protected:
    ~IHiddenWindowWatcher() = default;
};
