/*
 * Decides whether typed keys fit the chosen security modes and which modes are offered at all.
 * AuthenticationRows gives the modes, EncryptionRows the encryptions for one of them, and
 * CheckSecurityKeys tests the keys that such a pair needs. The functions keep no state, and both
 * row builders apply the prohibitions only when n11 is set.
 */
#include "ostra/security/ApKeyChecks.h"

#include <ctype.h>

#include "nivex/common/Hex.h"
#include "ostra/config/ApConfigRules.h"

bool IsValidPsk(const std::string& key)
{
    // Length 64 is never taken as a pass phrase: one character that is not a hexadecimal digit
    // refuses it, while 63 characters of any kind pass.
    if (key.size() == 64)
        return IsHexDigits(key.data(), key.size());
    return key.size() >= 8 && key.size() <= 63;
}

bool IsValidWepKey(const std::string& key, uint32_t format)
{
    if (format == 0)
        return (key.size() == 10 || key.size() == 26) && IsHexDigits(key.data(), key.size());
    return key.size() == 5 || key.size() == 13;
}

std::string NormaliseWepKey(const std::string& key, uint32_t format)
{
    if (format != 0)
        return key;
    std::string lower = key;
    // tolower is undefined for most negative values, which a plain char can hold; hence the cast
    // to unsigned char.
    for (char& c : lower)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return lower;
}

KeyVerdict CheckSecurityKeys(uint32_t authMode, uint32_t encryption, const std::string& psk,
                             const std::string wepKeys[4], const uint32_t formats[4], uint32_t defaultKey)
{
    KeyVerdict verdict;
    if (authMode == 4 || authMode == 7 || authMode == 9) {
        if (!IsValidPsk(psk))
            verdict.problem = KeyProblem::Psk;
        return verdict;
    }
    if (authMode == 1 || (authMode == 0 && encryption == 0)) {
        for (uint32_t i = 0; i < 4; ++i) {
            // An empty default key is not skipped and fails the length test: with defaultKey 1,
            // only wepKeys[0] filled and valid, the verdict names key 2.
            if (wepKeys[i].empty() && i != defaultKey)
                continue;
            if (!IsValidWepKey(wepKeys[i], formats[i])) {
                verdict.problem = formats[i] == 0 ? KeyProblem::HexWep : KeyProblem::AsciiWep;
                verdict.keyNumber = static_cast<int>(i) + 1;
                return verdict;
            }
        }
    }
    return verdict;
}

std::vector<uint32_t> AuthenticationRows(bool n11, bool prohibitWep)
{
    std::vector<uint32_t> rows{0};
    if (!n11 || !prohibitWep)
        rows.push_back(1);
    rows.insert(rows.end(), {4, 7, 9});
    return rows;
}

std::vector<uint32_t> EncryptionRows(uint32_t authMode, bool n11, bool prohibitTkip, bool prohibitWep)
{
    const bool noTkip = n11 && prohibitTkip;
    const bool noWep = n11 && prohibitWep;
    std::vector<uint32_t> rows;
    switch (authMode) {
    case 0: case 2:
        rows.push_back(1);
        if (!noWep)
            rows.push_back(0);
        break;
    // noWep is not tested here: AuthenticationRows already leaves mode 1 out in that case.
    case 1:
        rows.push_back(0);
        break;
    case 3: case 4: case 6: case 7: case 8: case 9:
        if (!noTkip)
            rows.push_back(4);
        rows.push_back(6);
        // Modes 6, 7 and 8 pass this test: mode 7 gives 4, 6, 8, but just 6 when noTkip is set.
        if (!noTkip && authMode != 3 && authMode != 4 && authMode != 9)
            rows.push_back(8);
        break;
    default:
        break;
    }
    return rows;
}

bool IsValidRekeyInterval(const std::string& text, uint32_t* value)
{
    // The upper bound is 429496729; ten times that still fits in 32 bits.
    return ParseBoundedDecimal(text, 1, 0xFFFFFFFFu / 10, value);
}
