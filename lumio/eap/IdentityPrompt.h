// The identity prompt's rules: what it shows for the profile's 802.1X
// method, and how an answer goes into a profile. Plain functions.
#pragma once

#include <stdint.h>

#include "nivex/include/NivexTypes.h"

struct PromptTexts {
    const char* title;          // the window's title and the panel's heading
    const char* description;
    const char* identityLabel;
    const char* passwordLabel;
    bool identityEditable;      // else greyed, and the password takes the focus
};

// PEAP and EAP-FAST ask for a one-time password; any other method for a
// new password of the stored identity.
PromptTexts PromptTextsFor(uint32_t method);

// The most a typed identity or password holds: its profile field less the
// terminating zero.
const int kPromptTextChars = 127;

// An answer into a profile: the identity unless the profile uses the
// machine's identity (IDMode 1), the password always; each field cleared
// first and ended within its bounds. Null texts count as empty.
void ApplyPromptAnswer(VdProfile& profile, const char* identity, const char* password);
