// What the hidden window tells the pages, panels and main dialog that watch
// it, as it happens. Each watches through the hidden window's link
// (IHiddenWindowLink::Watch) from when it is made until it is destroyed; the hidden window tells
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
    // A queued rescan runs: the site survey scans as its Rescan button does.
    virtual void RescanQueued() {}
    // The supplicant's private-message flag changed.
    virtual void PrivateMessageChanged(bool /*on*/) {}
    // A CCX event of Nivex (its message and parameters).
    virtual void CcxEvent(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {}

    // The adapter.
    // The radio was switched on or off.
    virtual void RadioSwitched(bool /*on*/) {}
    // The console's session came back: the radio's state is shown again.
    virtual void RadioToShow(bool /*on*/) {}
    // Whether Lumio configures the adapter (else Windows' zero
    // configuration does) was checked, or changed by the tray.
    virtual void ConfigurerChecked(bool /*lumio*/) {}
    // The tray handed the adapter to Windows' zero configuration: the site
    // survey comes to the front.
    virtual void ZeroConfigChosen() {}
    // The hidden window's tick ended (the network's type may have changed).
    virtual void TickEnded() {}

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
