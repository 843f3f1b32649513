// The MAC access-control list: its entries as the user typed them (12
// hexadecimal digits), the checks an entry must pass, the stored list text
// and the record applied to the driver.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "ostra/include/TolvanTypes.h"

enum class AclRefusal { None, InvalidAddress, GroupAddress, OwnAddress, Duplicate, Full };

// Exactly 12 hexadecimal digits.
bool IsMacText(const std::string& text);
// "0A-1B-2C-3D-4E-5F" from 12 digits, keeping their case.
std::string DashedMac(const std::string& digits);
// "0A-1B-2C-3D-4E-5F" from 6 bytes, upper case.
std::string FormatMac(const uint8_t mac[6]);

class AccessList {
public:
    size_t Count() const { return entries_.size(); }
    const std::string& Entry(size_t i) const { return entries_[i]; }
    bool Full() const { return entries_.size() >= AP_ACL_MAX_ENTRIES; }

    // Appends digits after the checks: 12 hex digits, not a group address,
    // not the adapter's own, not already listed (case ignored), room left.
    AclRefusal Add(const std::string& digits, const uint8_t ownMac[6]);
    // Replaces entry index; the entry itself counts in the duplicate check.
    AclRefusal Replace(size_t index, const std::string& digits, const uint8_t ownMac[6]);
    void Remove(size_t index);
    void Clear() { entries_.clear(); }

    // The stored text: each entry and a NUL, then one more NUL (count * 13 + 1).
    std::string StoredText() const;
    // The record for the driver; policy and count are 0 when either is.
    ApAclRecord Record(uint32_t policy) const;

    // Reads a stored text of size bytes: texts until the empty one or the
    // buffer's end, at most 32; a text that is not 12 hex digits, or repeats
    // an earlier one, is skipped.
    static AccessList FromStoredText(const char* text, size_t size);

private:
    AclRefusal Check(const std::string& digits, const uint8_t ownMac[6], size_t ignoreNone) const;
    std::vector<std::string> entries_;
};

// The stored policy text: 0, 1 or 2; anything else reads as 0 (disabled).
uint32_t ParseAccessPolicy(const char* text, size_t size);
