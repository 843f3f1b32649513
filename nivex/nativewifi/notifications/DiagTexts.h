// The texts of the CCX diagnostic events that the IHV channel reports, by
// event code, and the window message each IHV event posts.
#pragma once

#include <stddef.h>
#include <stdint.h>

namespace diagtexts {

// At least this many bytes are written for a text, with its NUL.
constexpr size_t kTextSize = 240;

// Codes 1..33: "[DiagServ]" and the event's text; 0x80000004: "Exited
// diagnostic mode."; 0x80000005..0x80000010: the text alone. 1 when written
// (out holds at least kTextSize bytes), 0 for any other code.
int DiagServ(uint32_t code, char* out);

// The message (WM_USER + n) an IHV event posts and its parameters; false
// when the event posts nothing.
struct IhvMessage {
    unsigned message;
    uintptr_t wParam;
    intptr_t lParam;
};
bool MessageOfIhvEvent(uint32_t code, IhvMessage* out);

}  // namespace diagtexts
