// The CCX page's rules apart from its window: the limit edit's text, the
// call-admission commands, the profile rows and their diagnostic query, the
// diagnostic test's preconditions and the texts of its results.
#pragma once

#include <stdint.h>

#include <string>

#include "nivex/include/NivexTypes.h"

// The call-admission selector's items, in the order of their command codes
// (item + 1: 1 ADDTS, 2 DELTS, 3 RESET).
extern const char* const kCcxCacItems[3];
const int kCcxCacItemCount = 3;

// A zeroed command with the item's code and dialog token 1; an item outside
// the selector gives ADDTS.
VdAcmCommand CcxAcmCommand(int item);

// The limit edit's number: an empty text is 0; digits beyond what fits are
// kept above the allowed limit (so that the check refuses them).
int CcxLimitOfText(const char* text);

// One row of the profile selector: the profile's name and SSID (bounded by
// their fields) and whether it may open the diagnostic channel.
struct CcxProfileRow {
    std::string name;
    std::string ssid;
    bool capable = false;
};
CcxProfileRow CcxProfileRowOf(const VdProfile& profile);
// The text the diagnostic-profile question names: the SSID from Windows
// Vista on, the profile name before; at most 127 bytes.
std::string CcxDiagnosticQueryText(const CcxProfileRow& row, bool vistaOrLater);
// "YES" or "NO".
const char* CcxCapabilityText(bool capable);

// What stops a diagnostic test from Windows Vista on before it starts.
enum class CcxDiagBlock {
    None,
    NoWindowsProfile,  // "Please activate the profile before diagnosing"
    NotCapable,        // "Please enable diagnostic function"
};
CcxDiagBlock CcxDiagnosticBlock(bool windowsProfileExists, bool capable);
const char* CcxDiagBlockText(CcxDiagBlock block);

extern const char kCcxNoProfileText[];    // "Please select a profile"
extern const char kCcxTestStartedText[];  // "Test Started"
extern const char kCcxTestNotRunText[];   // "The test could not be run"

// Whether the diagnostic channel took the start: before Vista the
// supplicant's 1; from Vista on the IHV request's 0 (a Windows error code
// otherwise, or Nivex's -2 / -9).
bool CcxDiagnosticStarted(bool vistaOrLater, int result);

// The diagnostic channel's messages (forwarded by the hidden window) and the
// status text each shows; `eventText` is what Nivex built for a
// diagnostic event (its answer `built` 1). Empty text: nothing to show.
struct CcxDiagResult {
    std::string text;
    bool stop = false;  // the test ends (the channel could not be opened)
};
CcxDiagResult CcxDiagResultOf(unsigned message, uintptr_t wParam, intptr_t lParam, int built, const char* eventText);

// The page's status text: at most 239 characters of the given text.
const size_t kCcxStatusTextMost = 239;
std::string CcxStatusText(const std::string& text);
