// The identity prompt's rules as tables: its texts by the profile's 802.1X
// method, and an answer going into a profile.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "lumio/eap/IdentityPrompt.h"
#include "nivex/include/ProfileValues.h"

namespace {

// PEAP and EAP-FAST share their labels and let the identity be edited, but have titles of their
// own. The remaining methods, and a value that is no method at all, fall back to one common set
// with the identity locked.
TEST(IdentityPromptRules, TextsAndIdentityStateByMethod)
{
    const char* const peap = "Peap Setting - One Time Password";
    const char* const fast = "EapFast Setting - One Time Password";
    const char* const other = "Enter your new password";
    const struct {
        uint32_t method;
        const char* title;
        const char* identityLabel;
        const char* passwordLabel;
        bool editable;
    } rows[] = {
        {VD_EAP_PEAP, peap, "Tunnel Identity", "Tunnel Password", true},
        {VD_EAP_FAST, fast, "Tunnel Identity", "Tunnel Password", true},
        {VD_EAP_TLS, other, "Identity", "Password", false},
        {VD_EAP_TTLS, other, "Identity", "Password", false},
        {VD_EAP_MD5, other, "Identity", "Password", false},
        {VD_EAP_LEAP, other, "Identity", "Password", false},
        {VD_EAP_SIM, other, "Identity", "Password", false},
        {0xFFFFFFFFu, other, "Identity", "Password", false},
    };
    for (const auto& r : rows) {
        const PromptTexts t = PromptTextsFor(r.method);
        EXPECT_STREQ(r.title, t.title) << r.method;
        // The description is built from the title, so the table needs no column for it.
        EXPECT_EQ(std::string("Description : ") + r.title, t.description) << r.method;
        EXPECT_STREQ(r.identityLabel, t.identityLabel) << r.method;
        EXPECT_STREQ(r.passwordLabel, t.passwordLabel) << r.method;
        EXPECT_EQ(r.editable, t.identityEditable) << r.method;
    }
}

TEST(IdentityPromptRules, AnAnswerKeepsTheMachineIdentityAndFitsTheFields)
{
    // More than twice what a field holds. The expected 127 characters are the 128 bytes of a field
    // less its terminator.
    const std::string longText(300, 'x');
    const struct {
        const char* what;
        uint32_t idMode;
        const char* identity;
        const char* password;
        std::string id, pw;
    } rows[] = {
        {"user identity", VD_ID_USER, "bob", "otp-1", "bob", "otp-1"},
        {"machine identity", VD_ID_MACHINE, "bob", "otp-1", "host/laptop", "otp-1"},
        {"texts past the fields", VD_ID_USER, longText.c_str(), longText.c_str(), std::string(127, 'x'),
         std::string(127, 'x')},
        {"no texts", VD_ID_USER, nullptr, nullptr, "", ""},
    };
    for (const auto& r : rows) {
        VdProfile p = {};
        p.IDMode = r.idMode;
        // An identity that differs from the answer shows in each row whether it was kept (machine)
        // or replaced (user); with a null identity it has to become empty.
        strcpy(p.ID, "host/laptop");
        // The last byte stays 0 from the initialisation, so the old password is a proper text of
        // full length and leaves visible remains if the new one does not clear the field.
        memset(p.Password, 'o', sizeof p.Password - 1);  // an older, longer password
        // Filled to its last byte as a marker: a write past the end of the password would change
        // its first character.
        memset(p.ServerName, 'S', sizeof p.ServerName);  // the field after it
        ApplyPromptAnswer(p, r.identity, r.password);
        // strnlen stops at the field's end, so a missing terminator shows up as a text that is too
        // long and not as a read beyond the field.
        EXPECT_EQ(r.id, std::string(p.ID, strnlen(p.ID, sizeof p.ID))) << r.what;
        EXPECT_EQ(r.pw, std::string(p.Password, strnlen(p.Password, sizeof p.Password))) << r.what;
        // Nothing of the older password stays behind the new one, nothing
        // spills into the next field.
        for (size_t i = r.pw.size(); i < sizeof p.Password; ++i)
            ASSERT_EQ(0, p.Password[i]) << r.what << " at " << i;
        EXPECT_EQ('S', p.ServerName[0]) << r.what;
        // Answering must not switch the profile between user and machine identity.
        EXPECT_EQ(r.idMode, p.IDMode) << r.what;
    }
}

}  // namespace
