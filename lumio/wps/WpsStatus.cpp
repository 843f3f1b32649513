/*
 * Turns a status word into a table row, a display text and a decision about the next access point.
 * The word carries a session flag beside its code: the text function reads the flag for the prefix
 * and clears it before the lookup, while the row function expects the flag already cleared. The
 * move-on rule is independent of the table and works only from its arguments. Nothing here keeps
 * state between calls.
 */
#include "lumio/wps/WpsStatus.h"

#include "nivex/include/NivexTypes.h"

namespace {

using A = WpsStatusAction;

// Progress -1 leaves the bar where it is, while 0 really sets it back. Both directions of the
// message exchange share one scale: sending M1 (18) and receiving M1 (34) both give 40. The lookup
// takes the first match, so a code must appear only once.
const WpsStatusRow kRows[] = {
    {0, -1, "WPS status is not used", A::StopPolling},
    {1, -1, "WPS status is idled", A::MoveOn},
    {2, 10, "Scanning AP", A::None},
    {3, 15, "Begin associating to WPS AP", A::None},
    {4, 20, "Associated to WPS AP", A::None},
    {5, 25, "Sending EAPOL-Start", A::None},
    {6, 30, "Sending EAP-Rsp(ID)", A::None},
    {7, -1, "Sending EAP Response (ACK)", A::None},
    {9, -1, "Receive EAP-Req (NACK)", A::None},
    {15, 100, "Get WPS profile successfully.", A::Success},
    {17, 35, "Receive EAPReq WPS_Start", A::None},
    {18, 40, "Sending M1", A::None},
    {19, 45, "Received M2", A::None},
    {20, 50, "Received M2D", A::None},
    {21, 60, "Sending M3", A::None},
    {22, 65, "Received M4", A::None},
    {23, 70, "Sending M5", A::None},
    {24, 75, "Received M6", A::None},
    {25, 80, "Sending M7", A::None},
    {26, 85, "Received M8", A::None},
    {27, 90, "Sending EAP Response (Done)", A::None},
    {34, 40, "Received M1", A::None},
    {35, 45, "Sending M2", A::None},
    {36, 50, "Sending M2D", A::None},
    {37, 60, "Received M3", A::None},
    {38, 65, "Sending M4", A::None},
    {39, 70, "Received M5", A::None},
    {40, 75, "Sending M6", A::None},
    {41, 80, "Received M7", A::None},
    {42, 85, "Sending M8", A::None},
    {43, 90, "Received EAP Response (Done)", A::None},
    {257, -1, "Too many PBC AP available", A::None},
    {258, -1, "No PBC AP available", A::None},
    {259, -1, "Received EAP-FAIL", A::MoveOn},
    {260, -1, "Receive EAP with wrong NONCE", A::RetrySameAp},
    {261, -1, "Receive EAP without integrity (Hmac mismatch)", A::MoveOn},
    {262, -1, "Error PIN Code (R-Hash mismatch)", A::MoveOn},
    {513, 0, "Invalid SSID in PIN mode", A::EndAndMoveOn},
    {514, 0, "Receive EAP-Req with wrong WPS SMI Vendor Id", A::EndAndMoveOn},
    {515, 0, "Receive EAP-Req with wrong WPS Vendor Type", A::EndAndMoveOn},
    {516, 0, "WPS Eap process failed", A::EapFailed},
    {517, -1, "", A::RestartWalk},
};

} // namespace

WpsStatusRow WpsStatusRowOf(uint32_t code)
{
    for (const WpsStatusRow& row : kRows)
        if (row.code == code)
            return row;
    // The code is echoed in a row built on the spot, which is why rows are returned by value.
    return {code, -1, "", A::None};
}

CString WpsStatusText(uint32_t word)
{
    CString text = (word & VD_WPS_STATUS_PIN_SESSION) ? "PIN - " : "PBC - ";
    // With bit 28 as the flag, 0x10000012 leaves code 18 and reads "PIN - Sending M1".
    text += WpsStatusRowOf(word & ~static_cast<uint32_t>(VD_WPS_STATUS_PIN_SESSION)).message;
    return text;
}

WpsMoveOn WpsMoveOnRule(int sessionKind, bool autoSelect, int walkIndex, int apRows)
{
    if (sessionKind != 1)
        return WpsMoveOn::Nothing;
    // The index must name an existing row: with three rows, 2 still gives NextAp, but 3 or -1
    // gives ForgetAp, as does a session without automatic selection.
    if (autoSelect && walkIndex >= 0 && walkIndex < apRows)
        return WpsMoveOn::NextAp;
    return WpsMoveOn::ForgetAp;
}
