// What a page may ask of the hidden window, which outlives every page and
// the main dialog they live in. The hidden window hands its link to the
// configuration window it makes, and that one to the pages and panels that
// ask for it when it makes them; none of them includes the hidden window's
// class. The program-wide flags of LumioGlobals.h that
// pages change are changed only through the link's named operations below
// (the hidden window's own changes go through them too), so one search for
// an operation finds every place that changes its flag.
#pragma once

#include <windows.h>

#include <stdint.h>

#include "nivex/include/NivexTypes.h"

class IHiddenWindowWatcher;

// The site survey's EAP-FAST configuration: Nivex's EapHost thread writes
// it while the configuration dialog runs, so it lives in the hidden window
// and stays valid if the main dialog goes meanwhile.
struct EapConfigRecord {
    ULONG length = 0;
    BYTE blob[sizeof(VdProfile::EapConfigBlob)] = {};
};

// Why automatic re-connection (g_bAutoReconnect) is turned off or on: each
// change names its reason (IHiddenWindowLink::SetAutoReconnect).
enum class AutoReconnectReason {
    Start,                 // on when Lumio starts
    // Off while the user is asked for credentials or a test holds the link:
    CredentialsRefused,    // 802.1X refused the identity or password, or timed out: the re-entry panel asks
    PasswordAsked,         // the supplicant asks for a password
    IdentityPrompt,        // the identity prompt is asked for a connect request
    ReentryCancelled,      // the re-entry panel was cancelled
    CcxDiagnostic,         // the CCX diagnostic test runs (before Vista)
    // On again:
    PromptAnswered,        // the identity or password prompt was answered
    ReentryAnswered,       // the re-entry panel's credentials went to the supplicant
    SurveyConnect,         // the site survey connects to a network
    ProfileActivated,      // the profile page activates a profile
    ActiveProfileDeleted,  // the active profile was deleted before Vista: its defaults apply again
    CcxDiagnosticEnded,    // the diagnostic test ended: the value before it comes back
};

class IHiddenWindowLink {
public:
    // The shared flags' only writers. Each may be called with or without a
    // running hidden window (user-interface thread).
    // g_bAutoReconnect: whether the hidden window re-applies the current
    // profile when the link is on another network; the last reason stays.
    static void SetAutoReconnect(bool on, AutoReconnectReason why);
    static AutoReconnectReason AutoReconnectChangedBy();
    // g_bActiveProfileLoaded: the stored active profile was loaded as the
    // current profile.
    static void SetActiveProfileLoaded(bool loaded);
    // g_bWpsSessionActive: WPS credentials are tried one after another.
    static void SetWpsSessionActive(bool active);
    // g_nWpsProfileIndex: the WPS credential to join with.
    static void SetWpsCredentialIndex(int index);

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
    // Joins with the stored WPS credential whose turn it is (queued).
    virtual void ConnectWpsProfile() = 0;
    // The operating mode is set up (the extended access point's button
    // leaves the tab row meanwhile).
    virtual bool ModeReady() const = 0;
    // A page watches what the hidden window tells (HiddenWindowWatch.h)
    // from when it is made until it is destroyed.
    virtual void Watch(IHiddenWindowWatcher* watcher) = 0;
    virtual void Unwatch(IHiddenWindowWatcher* watcher) = 0;

protected:
    ~IHiddenWindowLink() = default;
};
