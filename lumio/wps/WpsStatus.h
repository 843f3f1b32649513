// The driver's WPS status word as the WPS page shows it: the text, the
// progress and what the page does next, and the move-on rule of a PIN
// session that walks the access points.
#pragma once

#include <stdint.h>

#include "platform/mfc/afxstr.h"

enum class WpsStatusAction {
    None,
    Success,       // the credentials are ready
    StopPolling,   // kill the status poll (and end the session from Vista on), then move on
    MoveOn,        // the move-on rule
    RetrySameAp,   // wrong nonce: the same access point again, at most 3 times
    EndAndMoveOn,  // end the session with the progress reset, then move on
    EapFailed,     // end the session, drop the WPS link, then move on
    RestartWalk,   // in a walk: end the session and try the next access point
};

struct WpsStatusRow {
    uint32_t code;
    int progress;       // -1: unchanged
    const char* message;
    WpsStatusAction action;
};

// The row of a code (the word with bit 28 cleared); a code without a row of
// its own gives an empty message, no progress and no action.
WpsStatusRow WpsStatusRowOf(uint32_t code);
// "PIN - " or "PBC - " by bit 28, then the row's message.
CString WpsStatusText(uint32_t word);

// How many times a wrong nonce restarts one access point.
const int kWpsNonceRetries = 3;

// The device password identifier of an access point that takes a PIN (an
// access point announcing 0x0004 wants its push button).
const char* const kWpsPinMethodId = "0x0000";

enum class WpsMoveOn {
    Nothing,       // a push-button session: nothing more
    NextAp,        // kill the step timer and start the PIN session again
    ForgetAp,      // the walk index becomes -1
};

// The move-on rule: a PIN session (kind 1) walking the access points with
// the walk index in range goes to the next; another PIN session forgets its
// access point.
WpsMoveOn WpsMoveOnRule(int sessionKind, bool autoSelect, int walkIndex, int apRows);
