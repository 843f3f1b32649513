/*
 * Checks the typed keys that the chosen authentication and encryption put to use. CheckKeys asks
 * KeysCheckedFor which kind applies, then tests the WEP keys or the pre-shared key; with neither
 * in use it passes whatever was typed.
 */
#include "lumio/profiles/KeyChecks.h"

#include "lumio/language/LanguageTable.h"
#include "lumio/profiles/SecurityMenuChoices.h"

namespace {

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Empty text passes, so callers must test the length themselves.
bool AllHex(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (!IsHexDigit(text[i]))
            return false;
    return true;
}

KeyCheck Refuse(KeyField field, int textKey)
{
    KeyCheck c;
    c.ok = false;
    c.field = field;
    c.textKey = textKey;
    return c;
}

KeyCheck CheckWepKeys(const KeyEntries& e)
{
    for (int i = 0; i < 4; ++i) {
        // An empty key is left alone unless it is the one sent with.
        if (e.keys[i].IsEmpty() && i != e.defaultKey)
            continue;
        // Relies on the WEP fields being consecutive in KeyField: i = 2 gives WepKey3.
        if (!IsValidWepKey(e.keys[i], e.keyFormat[i]))
            return Refuse(static_cast<KeyField>(static_cast<int>(KeyField::WepKey1) + i),
                          e.keyFormat[i] ? IDS_MSGASCIIWEPKEYINVALID : IDS_MSGHEXWEPKEYINVALID);
    }
    return KeyCheck();
}

} // namespace

bool IsValidWpaPsk(const CString& psk)
{
    const int n = psk.GetLength();
    return (n >= 8 && n <= 63) || (n == 64 && AllHex(psk));
}

bool IsValidWepKey(const CString& key, int format)
{
    const int n = key.GetLength();
    if (format)
        return n == 5 || n == 13;
    // Two digits make one byte, so 10 and 26 digits are the same 5 and 13 bytes as the character
    // form.
    return (n == 10 || n == 26) && AllHex(key);
}

KeysInUse KeysCheckedFor(const KeyEntries& e)
{
    KeysInUse in;
    switch (e.authChoice) {
    case 4: case 6: case 7: case 8:
        in.psk = true;
        break;
    // Shared checks the WEP keys whatever the encryption choice says.
    case 1:
        in.wep = true;
        break;
    case 0:
        // With 802.1X the WEP keys come from the authentication, except with MD5-Challenge.
        in.wep = e.encryptionChoice == ENCRYPTION_CHOICE_WEP && (!e.use8021X || e.eapMd5);
        break;
    default:
        break;
    }
    return in;
}

KeyCheck CheckKeys(const KeyEntries& e)
{
    const KeysInUse in = KeysCheckedFor(e);
    if (in.wep)
        return CheckWepKeys(e);
    if (!in.psk)
        return KeyCheck();
    switch (e.authChoice) {
    case 4:
        return IsValidWpaPsk(e.psk) ? KeyCheck() : Refuse(KeyField::Psk, IDS_MSGPSKKEYINVALID);
    case 6:
        return IsValidWpaPsk(e.psk) ? KeyCheck() : Refuse(KeyField::Psk, IDS_MSGWPA2PSKKEYINVALID);
    case 7:
        return IsValidWpaPsk(e.psk) ? KeyCheck() : Refuse(KeyField::Psk, IDS_MSGWPANONEKEYINVALID);
    default:
        // Only choice 8 arrives here, since KeysCheckedFor sets psk for 4, 6, 7 and 8. Hexadecimal
        // text must make whole bytes: "abc" is refused for its odd length, "abcd" passes.
        if (e.psk.IsEmpty())
            return Refuse(KeyField::Psk, IDS_MSGWAPIPSKKEYINVALID);
        if (e.pskFormat == 0 && (e.psk.GetLength() % 2 != 0 || !AllHex(e.psk)))
            return Refuse(KeyField::Psk, IDS_MSGHEXWAPIPSKKEYINVALID);
        return KeyCheck();
    }
}
