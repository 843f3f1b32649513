/*
 * Chooses the prompt's wording by EAP method and writes the typed answer into a profile's
 * fixed-size fields. The texts returned are string literals, so the caller neither copies nor
 * frees them.
 */
#include "lumio/eap/IdentityPrompt.h"

#include <string.h>

#include "nivex/include/ProfileValues.h"

PromptTexts PromptTextsFor(uint32_t method)
{
    switch (method) {
    case VD_EAP_PEAP:
        return {"Peap Setting - One Time Password", "Description : Peap Setting - One Time Password",
                "Tunnel Identity", "Tunnel Password", true};
    case VD_EAP_FAST:
        return {"EapFast Setting - One Time Password", "Description : EapFast Setting - One Time Password",
                "Tunnel Identity", "Tunnel Password", true};
    default:
        return {"Enter your new password", "Description : Enter your new password", "Identity", "Password", false};
    }
}

namespace {

template <size_t N>
void SetField(char (&field)[N], const char* text)
{
    // N comes from the array itself. The cleared field is at least one byte longer than the copy,
    // so its last zero ends the text: 200 typed characters are cut to 127.
    static_assert(N > kPromptTextChars, "a prompt text fits its field");
    memset(field, 0, N);
    if (text)
        memcpy(field, text, strnlen(text, kPromptTextChars));
}

}  // namespace

void ApplyPromptAnswer(VdProfile& profile, const char* identity, const char* password)
{
    if (profile.IDMode != VD_ID_MACHINE)
        SetField(profile.ID, identity);
    SetField(profile.Password, password);
}
