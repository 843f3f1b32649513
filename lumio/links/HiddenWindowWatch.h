// What the hidden window tells the pages that watch it, as it happens. A
// page watches through the hidden window's link (IHiddenWindowLink::Watch)
// from when it is made until it is destroyed; the hidden window tells
// every watcher, in the order they began to watch, and a watcher answers
// only the changes it shows.
#pragma once

#include <windows.h>

class IHiddenWindowWatcher {
public:
    // The link and the scan.
    // The adapter was set up with its radio on: the scan result is read.
    virtual void ScanToRead() {}
    // The adapter joined a network (the media is connected).
    virtual void MediaConnected() {}
    // Nivex reported a failed scan (its message's parameters).
    virtual void ScanFailed(WPARAM /*wParam*/, LPARAM /*lParam*/) {}
    // EapHost's configuration dialog ended.
    virtual void EapConfigEnded() {}
    // The supplicant's private-message flag changed.
    virtual void PrivateMessageChanged(bool /*on*/) {}
    // A CCX event of Nivex (its message and parameters).
    virtual void CcxEvent(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {}

    // Profiles.
    // The stored profiles changed.
    virtual void ProfilesChanged() {}
    // The supplicant asked to apply the active profile again.
    virtual void ActiveProfileToApply() {}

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

protected:
    ~IHiddenWindowWatcher() = default;
};
