/*
 * Holds the decisions and texts of the CCX page as functions without a window, so each result
 * depends on the arguments alone. Profile fields and event texts are copied through Bounded, which
 * stops at a NUL or at the field's end. The rest map codes, messages and results to commands,
 * status texts or a reason not to start.
 */
#include "lumio/ccx/CcxPageRules.h"

#include <string.h>

const char* const kCcxCacItems[3] = {"ADDTS(Directly send TS)", "DELTS", "RESET"};

const char kCcxNoProfileText[] = "Please select a profile";
const char kCcxTestStartedText[] = "Test Started";
const char kCcxTestNotRunText[] = "The test could not be run";

namespace {

const int kLimitBeyond = 99999;  // what a longer run of digits counts as
const size_t kEventTextBytes = 256;

// Copies up to the first NUL, or room bytes when there is none, so a completely filled field is
// not read past its end.
std::string Bounded(const char* text, size_t room)
{
    size_t n = 0;
    while (n < room && text[n])
        ++n;
    return std::string(text, n);
}

} // namespace

VdAcmCommand CcxAcmCommand(int item)
{
    VdAcmCommand command;
    memset(&command, 0, sizeof command);
    // Item 1 gives command 2 (DELTS), while -1 or 3 gives 1.
    command.Command = static_cast<uint16_t>(item >= 0 && item < kCcxCacItemCount ? item + 1 : 1);
    command.DialogToken = 1;
    return command;
}

// Reads leading digits only: "12ab" gives 12, "-5" and null give 0.
int CcxLimitOfText(const char* text)
{
    int value = 0;
    for (const char* p = text; p && *p; ++p) {
        if (*p < '0' || *p > '9')
            break;
        value = value * 10 + (*p - '0');
        // Testing after every digit keeps value from overflowing: "123456" reaches 123456 at its
        // sixth digit and returns 99999, however many digits follow.
        if (value > kLimitBeyond)
            return kLimitBeyond;
    }
    return value;
}

CcxProfileRow CcxProfileRowOf(const VdProfile& profile)
{
    CcxProfileRow row;
    row.name = Bounded(profile.ProfileName, sizeof profile.ProfileName);
    // The stored length may exceed the array, so it is capped at the array's size before the copy.
    const size_t ssidLength = profile.SSID.SsidLength < sizeof profile.SSID.Ssid ? profile.SSID.SsidLength
                                                                                   : sizeof profile.SSID.Ssid;
    row.ssid.assign(reinterpret_cast<const char*>(profile.SSID.Ssid), ssidLength);
    // An SSID is text here: it ends at its first NUL.
    row.ssid = Bounded(row.ssid.c_str(), row.ssid.size());
    // The capable member keeps its default of false here; the caller has to set it.
    return row;
}

std::string CcxDiagnosticQueryText(const CcxProfileRow& row, bool vistaOrLater)
{
    return (vistaOrLater ? row.ssid : row.name).substr(0, 127);
}

const char* CcxCapabilityText(bool capable)
{
    return capable ? "YES" : "NO";
}

// A missing Windows profile is reported ahead of a missing capability when both apply.
CcxDiagBlock CcxDiagnosticBlock(bool windowsProfileExists, bool capable)
{
    if (!windowsProfileExists)
        return CcxDiagBlock::NoWindowsProfile;
    return capable ? CcxDiagBlock::None : CcxDiagBlock::NotCapable;
}

const char* CcxDiagBlockText(CcxDiagBlock block)
{
    switch (block) {
    case CcxDiagBlock::NoWindowsProfile:
        return "Please activate the profile before diagnosing";
    case CcxDiagBlock::NotCapable:
        return "Please enable diagnostic function";
    case CcxDiagBlock::None:
        break;
    }
    return "";
}

bool CcxDiagnosticStarted(bool vistaOrLater, int result)
{
    return vistaOrLater ? result == 0 : result == 1;
}

// An unknown message gives an empty text and leaves stop false. A failed channel state is the one
// case that sets stop.
CcxDiagResult CcxDiagResultOf(unsigned message, uintptr_t wParam, intptr_t lParam, int built, const char* eventText)
{
    CcxDiagResult r;
    switch (message) {
    case NIVRM_IHV_STATE:
        if (lParam) {
            r.text = "Connect to the Diagnostic Channel successfully";
        } else {
            r.text = "Could not connect to the Diagnostic Channel. Please try again later";
            r.stop = true;
        }
        break;
    case NIVRM_DIAG_EXITED:
        r.text = "Test finished";
        break;
    case NIVRM_DIAG_EVENT:
        // A code Nivex has no text for shows nothing.
        if (built == 1 && eventText)
            r.text = CcxStatusText(Bounded(eventText, kEventTextBytes));
        (void)wParam;
        break;
    case NIVRM_IHV_EVENT:
        r.text = "The test could not be run";
        break;
    default:
        break;
    }
    return r;
}

std::string CcxStatusText(const std::string& text)
{
    return text.substr(0, kCcxStatusTextMost);
}
