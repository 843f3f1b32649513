/*
 * Keeps a list of station MAC addresses for access control and converts it between the user's
 * digits, the stored text and the binary record. Entries are held as twelve hex digits without
 * separators; Add, Replace and FromStoredText pass candidates through Check before keeping them,
 * so the other methods can decode entries without testing them again.
 */
#include "ostra/access/AccessList.h"

#include <stdio.h>
#include <string.h>

#include "nivex/codecs/MacText.h"
#include "nivex/common/Hex.h"

bool IsMacText(const std::string& text)
{
    return text.size() == 12 && IsHexDigits(text.data(), text.size());
}

// Puts a dash before every second digit except the first: "001122AABBCC" becomes
// "00-11-22-AA-BB-CC".
std::string DashedMac(const std::string& digits)
{
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && i % 2 == 0)
            out += '-';
        out += digits[i];
    }
    return out;
}

std::string FormatMac(const uint8_t mac[6])
{
    return FormatMacText(mac);
}

AclRefusal AccessList::Check(const std::string& digits, const uint8_t ownMac[6], size_t) const
{
    // Must come first: the decoding below counts on exactly twelve hex digits to fill all six
    // bytes.
    if (!IsMacText(digits))
        return AclRefusal::InvalidAddress;
    uint8_t mac[6];
    HexDecode(digits.data(), digits.size(), mac, sizeof mac);
    // The lowest bit of the first byte marks multicast and broadcast addresses, which name no
    // single station.
    if (mac[0] & 1)
        return AclRefusal::GroupAddress;
    // A null ownMac skips this test, as when stored text is loaded.
    if (ownMac && memcmp(mac, ownMac, 6) == 0)
        return AclRefusal::OwnAddress;
    // Decoded bytes are compared, so the same address in upper and lower case counts as a
    // duplicate.
    for (const std::string& e : entries_) {
        uint8_t listed[6];
        HexDecode(e.data(), e.size(), listed, sizeof listed);
        if (memcmp(listed, mac, 6) == 0)
            return AclRefusal::Duplicate;
    }
    return AclRefusal::None;
}

AclRefusal AccessList::Add(const std::string& digits, const uint8_t ownMac[6])
{
    AclRefusal r = Check(digits, ownMac, 0);
    // Tested last, so a bad address gets its own reason even when the list is full.
    if (r == AclRefusal::None && Full())
        r = AclRefusal::Full;
    if (r == AclRefusal::None)
        entries_.push_back(digits);
    return r;
}

AclRefusal AccessList::Replace(size_t index, const std::string& digits, const uint8_t ownMac[6])
{
    if (index >= entries_.size())
        return AclRefusal::InvalidAddress;
    AclRefusal r = Check(digits, ownMac, index);
    if (r == AclRefusal::None)
        entries_[index] = digits;
    return r;
}

void AccessList::Remove(size_t index)
{
    if (index < entries_.size())
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Each entry ends with a NUL and one more NUL closes the list; an empty list is a single NUL.
std::string AccessList::StoredText() const
{
    std::string text;
    for (const std::string& e : entries_) {
        text += e;
        text += '\0';
    }
    text += '\0';
    return text;
}

ApAclRecord AccessList::Record(uint32_t policy) const
{
    ApAclRecord record;
    memset(&record, 0, sizeof record);
    // Policy 0 or an empty list gives an all-zero record.
    if (policy == 0 || entries_.empty())
        return record;
    record.Policy = policy;
    record.Count = static_cast<uint32_t>(entries_.size());
    // Has no bound of its own: Full() must not admit more entries than the record holds.
    for (size_t i = 0; i < entries_.size(); ++i)
        HexDecode(entries_[i].data(), entries_[i].size(), record.Entries[i].Mac, 6);
    return record;
}

AccessList AccessList::FromStoredText(const char* text, size_t size)
{
    AccessList list;
    size_t at = 0;
    while (text && at < size && !list.Full()) {
        const char* start = text + at;
        const void* nul = memchr(start, '\0', size - at);
        // A last entry without its NUL is still read, up to the end of the data.
        size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - start) : size - at;
        if (length == 0)
            break;
        std::string digits(start, length);
        const AclRefusal r = list.Check(digits, nullptr, 0);
        // A rejected entry is skipped and reading goes on with the next.
        if (r != AclRefusal::InvalidAddress && r != AclRefusal::Duplicate)
            list.entries_.push_back(digits);
        at += length + 1;
    }
    return list;
}

// Accepts exactly one character from 0 to 2, so "2" gives 2, while "12", "3" and missing text give
// 0.
uint32_t ParseAccessPolicy(const char* text, size_t size)
{
    if (!text || size == 0)
        return 0;
    const void* nul = memchr(text, '\0', size);
    size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - text) : size;
    if (length == 1 && text[0] >= '0' && text[0] <= '2')
        return static_cast<uint32_t>(text[0] - '0');
    return 0;
}
