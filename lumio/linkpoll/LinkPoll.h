// The hidden window's link decisions on each timer tick: whether the link
// is up, whether it is on the current profile's network, what the tray and
// the rescan do, and whether the driver-path connection must be made again.
// Plain functions of the profile and the status just read.
#pragma once

#include <stdint.h>

#include "nivex/include/NivexTypes.h"

// Connected, radio not switched off by hardware, and a BSSID.
bool LinkIsUp(const VdWlanStatus& status);
// Whether the link counts as on the profile's network: a profile bound to
// a BSSID is off it when that BSSID is set and differs from the link's;
// another is off it when both SSIDs are known and differ; no profile is on it.
bool LinkOnProfileNetwork(const VdProfile* profile, const VdWlanStatus& status);
// Whether the link's encryption is what the profile asks for: disabled
// matches 1 and 2, TKIP 4 and 5, AES 6 and 7, any other value only itself.
bool CipherMatches(uint32_t profileCipher, uint32_t linkEncryption);

// What one tick's link check does.
struct LinkTickFacts {
    bool linkUp = false;
    bool onProfile = true;
    int os = 0;
    bool zeroConfig = false;       // Windows Zero Configuration manages the adapter
    bool radioOn = true;
    bool mainWindowOpen = false;
    // How many of the window's one-second timer ticks this check stands
    // for: two while the WPS button's poll rides on the link timer's tick.
    int ticks = 1;
};
struct LinkTickOutcome {
    bool showSignal = false;   // the tray shows the signal's icon
    bool showLost = false;     // the tray shows "not connected"
    bool clearPrivate = false; // the driver's private message is forgotten
    bool rescan = false;       // a rescan is queued
};
// Counts ticks in *ticks: up and on the network resets it, every other tick
// counts up; while down on older Windows a rescan is asked whenever the
// count passes a non-zero multiple of 90 (so every 45 s while both the link
// timer and the WPS button's poll tick), not when the configuration window
// is open, the radio is off or Zero Configuration is in charge.
LinkTickOutcome LinkCheck(int* ticks, const LinkTickFacts& facts);

// Whether the driver-path link differs from what the profile asks for:
// disconnected, no BSSID, another SSID, another authentication mode or an
// encryption that does not match.
bool LinkNeedsReconnect(const VdProfile& profile, const VdWlanStatus& status);

// The preconditions of the re-connection step (timer 15, before Vista).
struct ReconnectFacts {
    int os = 0;
    bool retryTimer = false;   // the tick is timer 15's
    bool ieee80211h = false;   // NIVR_CheckIEEE80211H non-zero
    uint32_t networkType = 0;  // the link's, or the profile's while it is down (0 ad hoc)
    int linkTicks = 0;
    bool zeroConfig = false;
    bool haveProfile = false;
    bool radioOn = false;
    bool wpaCapable = false;
    bool autoReconnect = false;
    // The profile page loaded the stored active profile and applies it
    // itself; without the page nothing else would, so the step runs.
    bool profilePage = false;
    bool activeLoaded = false;
};
bool ShouldReconnect(const ReconnectFacts& facts, const VdProfile* profile, const VdWlanStatus& status);
