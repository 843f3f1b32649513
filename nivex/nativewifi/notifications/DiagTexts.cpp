/*
 * Maps an IHV event code to a text and to the window message posted for it. Both functions are
 * plain lookups that share no changing state, and they test the same code ranges, so a code that
 * goes out with NIVRM_DIAG_EVENT also has a text in DiagServ. A change to a range therefore has to
 * be made in both functions and in the matching table.
 */
#include "DiagTexts.h"

#include <windows.h>
#include <string.h>

#include "NivexTypes.h"

namespace diagtexts {

namespace {

// Indexed by code - 1, so the order is the numbering: code 4 reads entry 3, the credentials text.
// The 33 entries match the bound DiagServ tests; with fewer, code 33 would read past the end.
const char* const kServiceTexts[] = {
    "The SSID is invalid.",
    "The network settings are invalid.",
    "There is a WLAN capability mismatch.",
    "The user credentials are incorrect.",
    "Please call support.",
    "The problem is resolved.",
    "The problem has not been resolved.",
    "Please try again later.",
    "Please correct the indicated problem.",
    "Troubleshooting is refused by the network.",
    "Retrieving client reports.",
    "Retrieving client logs.",
    "Retrieval complete.",
    "Beginning association test.",
    "Beginning DHCP test.",
    "Beginning network connectivity test.",
    "Beginning DNS ping test.",
    "Beginning name resolution test.",
    "Beginning 802.1X authentication test.",
    "Redirecting client to a specific profile.",
    "Test complete.",
    "Test passed.",
    "Test failed.",
    "Cancel diagnostic channel operation or select a WLAN profile to resume normal operation.",
    "Log retrieval refused by the client.",
    "Client report retrieval refused by the client.",
    "Test request refused by  the client.",
    "Invalid network (IP) setting.",
    "There is a known outage or problem with the network.",
    "Scheduled maintenance period.",
    "The WLAN security method is not correct.",
    "The WLAN encryption method is not correct.",
    "The WLAN authentication method is not correct.",
};

// Indexed by code - 0x80000005: 0x80000010 reads entry 11, the last of 12.
const char* const kClientTexts[] = {
    "Received DNS ping test request.",
    "Received name resolution test request.",
    "Received DHCP test request.",
    "Received name resolution test request.",
    "Received association test request.",
    "Received 802.1x authentication test request.",
    "Performing test.",
    "Test cannot be performed at this time.",
    "Test request is not supported.",
    "Sent test response.",
    "Test was aborted by network.",
    "Network has concluded all tests.",
};

// The prefix is copied whole, so it must be shorter than kTextSize; only the text is cut. After
// the 10 characters of "[DiagServ]" there is room for 240 - 1 - 10 = 229 more, and the NUL still
// fits.
void Copy(char* out, const char* prefix, const char* text)
{
    size_t n = strlen(prefix);
    memcpy(out, prefix, n);
    size_t room = kTextSize - 1 - n;
    size_t m = strlen(text);
    if (m > room)
        m = room;
    memcpy(out + n, text, m);
    out[n + m] = 0;
}

}  // namespace

int DiagServ(uint32_t code, char* out)
{
    if (!out)
        return 0;
    if (code >= 1 && code <= 33) {
        Copy(out, "[DiagServ]", kServiceTexts[code - 1]);
        return 1;
    }
    if (code == 0x80000004u) {
        Copy(out, "", "Exited diagnostic mode.");
        return 1;
    }
    if (code >= 0x80000005u && code <= 0x80000010u) {
        Copy(out, "", kClientTexts[code - 0x80000005u]);
        return 1;
    }
    return 0;
}

// Writes *out only when it returns true; 0x80000002, for example, matches no case and leaves it
// untouched.
bool MessageOfIhvEvent(uint32_t code, IhvMessage* out)
{
    // Two codes share one message and differ in lParam: 0x80000000 gives 1, 0x80000001 gives 0.
    if (code == 0x80000000u || code == 0x80000001u) {
        *out = IhvMessage{NIVRM_IHV_STATE, 0, code == 0x80000000u ? 1 : 0};
        return true;
    }
    if (code == 0x80000003u) {
        *out = IhvMessage{NIVRM_IHV_EVENT, 0, 0};
        return true;
    }
    if (code == 0x80000004u) {
        *out = IhvMessage{NIVRM_DIAG_EXITED, 0, 0};
        return true;
    }
    if ((code >= 1 && code <= 33) || (code >= 0x80000005u && code <= 0x80000010u)) {
        *out = IhvMessage{NIVRM_DIAG_EVENT, code, 0};
        return true;
    }
    return false;
}

}  // namespace diagtexts
