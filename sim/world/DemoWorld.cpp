/*
 * Reads a text description of simulated networks and turns networks into the bytes of a Wi-Fi scan
 * result. ParseWorld walks the text line by line: a section header opens a network, SetKey checks
 * and stores each value, and a section is judged as a whole once the next header or the end of the
 * text closes it. Parsing stops at the first error, and the caller's list is replaced only when
 * everything has passed. ScanList goes the other way, joining each network's fixed fields, its
 * BeaconElements and its radio values into one list entry.
 */
#include "DemoWorld.h"

#include <string.h>

#include "BssEntry.h"
#include "Hex.h"

namespace demoworld {
namespace {

typedef std::vector<uint8_t> Bytes;

constexpr size_t kMaxLineBytes = 512;

// Strips the carriage return as well, so files with CRLF line ends read like those with LF. A text
// of blanks only becomes empty.
std::string Trim(const std::string& s)
{
    size_t begin = 0, end = s.size();
    while (begin < end && (s[begin] == ' ' || s[begin] == '\t' || s[begin] == '\r'))
        ++begin;
    while (end > begin && (s[end - 1] == ' ' || s[end - 1] == '\t' || s[end - 1] == '\r'))
        --end;
    return s.substr(begin, end - begin);
}

// Changes ASCII letters only, whatever the locale; other bytes pass unchanged.
std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Hexadecimal digits, with ':' or '-' allowed between bytes.
bool ParseHex(const std::string& text, Bytes* out, size_t maxBytes)
{
    // Empty text succeeds with no bytes, so callers that need an exact length check the size
    // themselves. On failure the bytes read so far stay in out.
    out->clear();
    for (size_t i = 0; i < text.size();) {
        // Separators are skipped wherever they stand after the first byte, repeated or at the end
        // too: "0a:1b-" gives 0x0A and 0x1B.
        if ((text[i] == ':' || text[i] == '-') && !out->empty()) {
            ++i;
            continue;
        }
        // A single digit left over fails, and so does a byte beyond maxBytes.
        if (i + 1 >= text.size() || out->size() >= maxBytes)
            return false;
        const int high = HexDigitValue(text[i]), low = HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        out->push_back(static_cast<uint8_t>(high * 16 + low));
        i += 2;
    }
    return true;
}

// A decimal number, with a sign where allowed, within [low, high].
bool ParseNumber(const std::string& text, long low, long high, long* out)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // At most 6 digits, leading zeros included, keep the value within 999999, so the sum below
    // cannot overflow a 32-bit long. A sign with nothing after it fails here too.
    if (i == text.size() || text.size() - i > 6)
        return false;
    long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    if (negative)
        value = -value;
    // The range is checked after the sign is applied: "-55" is read as 55, becomes -55 and passes
    // for -100 to -20. out is written only on success.
    if (value < low || value > high)
        return false;
    *out = value;
    return true;
}

bool ParseFlag(const std::string& text, bool* out)
{
    const std::string v = Lower(text);
    if (v == "1" || v == "yes" || v == "true")
        *out = true;
    else if (v == "0" || v == "no" || v == "false")
        *out = false;
    else
        return false;
    return true;
}

bool ValidChannel(long channel)
{
    if (channel >= 1 && channel <= 14)
        return true;
    // From 36 up the numbers go in steps of 4, and from 149 on they are shifted by one: 40 % 4 is
    // 0 and 149 % 4 is 1, so both pass, while 150 % 4 is 2 and fails.
    return channel >= 36 && channel <= 165 && channel % 4 == (channel >= 149 ? 1 : 0);
}

// What a finished section still needs; empty when it is complete.
std::string Incomplete(const DemoNetwork& n, bool hasBssid)
{
    // Channel and signal are not asked for: a section without them keeps the values DemoNetwork
    // starts with.
    if (n.ssid.empty())
        return "has no Ssid";
    if (!hasBssid)
        return "has no Bssid";
    switch (n.security) {
    case Security::Wep:
        // Counts bytes, not digits, because FinishKey has already run: 10 digits have become 5
        // bytes and 26 have become 13.
        if (n.key.size() != 5 && n.key.size() != 13)
            return "needs a WEP Key of 10 or 26 hexadecimal digits";
        break;
    case Security::Wpa2Psk:
        if (n.key.size() < 8 || n.key.size() > 63)
            return "needs a WPA2-PSK Key of 8 to 63 characters";
        break;
    case Security::Wpa2Enterprise:
        // The identity is needed in either case; a password or a client certificate completes it.
        if (n.identity.empty() || (n.password.empty() && n.clientCert.empty()))
            return "needs an Identity and a Password (or a ClientCert) for WPA2-Enterprise";
        break;
    case Security::Open:
        break;
    }
    return std::string();
}

// Sets one key of a section; false with the reason.
bool SetKey(DemoNetwork* n, bool* hasBssid, const std::string& name, const std::string& value, std::string* why)
{
    // Key names are matched without regard to case, and a key given twice keeps its last value.
    // Each value is checked on its own here; what depends on several keys waits for Incomplete, so
    // keys may come in any order.
    const std::string key = Lower(name);
    long number = 0;
    Bytes bytes;
    if (key == "ssid") {
        // The assignment binds tighter than the comma, so this stores the reason and then returns
        // false; the same form is used throughout.
        if (value.empty() || value.size() > 32)
            return *why = "Ssid takes 1 to 32 characters", false;
        n->ssid = value;
    } else if (key == "bssid") {
        // ParseHex refuses a seventh byte, and the size check catches fewer than six.
        if (!ParseHex(value, &bytes, 6) || bytes.size() != 6)
            return *why = "Bssid takes 12 hexadecimal digits", false;
        memcpy(n->bssid, bytes.data(), 6);
        *hasBssid = true;
    } else if (key == "channel") {
        if (!ParseNumber(value, 1, 165, &number) || !ValidChannel(number))
            return *why = "Channel takes 1 to 14 or a 5 GHz channel", false;
        n->channel = static_cast<unsigned>(number);
    } else if (key == "signal") {
        if (!ParseNumber(value, -100, -20, &number))
            return *why = "Signal takes -100 to -20 (dBm)", false;
        n->rssi = static_cast<int>(number);
    } else if (key == "security") {
        const std::string v = Lower(value);
        if (v == "open")
            n->security = Security::Open;
        else if (v == "wep")
            n->security = Security::Wep;
        else if (v == "wpa2-psk")
            n->security = Security::Wpa2Psk;
        else if (v == "wpa2-enterprise")
            n->security = Security::Wpa2Enterprise;
        else
            return *why = "Security takes Open, WEP, WPA2-PSK or WPA2-Enterprise", false;
    } else if (key == "key") {
        // Kept as written; a WEP key is checked once the section's security is known.
        n->key = value;
    } else if (key == "identity") {
        if (value.size() > 128)
            return *why = "Identity takes at most 128 characters", false;
        n->identity = value;
    } else if (key == "password") {
        if (value.size() > 128)
            return *why = "Password takes at most 128 characters", false;
        n->password = value;
    } else if (key == "clientcert") {
        // 40 digits are 20 bytes, the length of a SHA-1 thumbprint.
        if (!ParseHex(value, &bytes, 20) || bytes.size() != 20)
            return *why = "ClientCert takes 40 hexadecimal digits", false;
        n->clientCert.assign(bytes.begin(), bytes.end());
    } else if (key == "wps" || key == "ht" || key == "hidden") {
        bool flag = false;
        if (!ParseFlag(value, &flag))
            return *why = name + " takes 1 or 0", false;
        (key == "wps" ? n->wps : key == "ht" ? n->ht : n->hidden) = flag;
    } else {
        // Only the first 32 characters of the name are quoted, which keeps the message short.
        return *why = "unknown key " + name.substr(0, 32), false;
    }
    return true;
}

// A WEP key is written as hexadecimal digits; the others stay text.
bool FinishKey(DemoNetwork* n)
{
    // Must run once per section: a second run would take the decoded bytes for digits. ParseWorld
    // sees to that by closing each section once.
    if (n->security != Security::Wep)
        return true;
    Bytes bytes;
    // More than 26 digits or an odd number fails here. An even but wrong count passes and is
    // caught by Incomplete: 12 digits become 6 bytes, which is neither 5 nor 13.
    if (!ParseHex(n->key, &bytes, 13))
        return false;
    n->key.assign(bytes.begin(), bytes.end());
    return true;
}

constexpr uint32_t kOfdm24 = 3, kOfdm5 = 2;  // NDIS_802_11_NETWORK_TYPE

}  // namespace

bool ParseWorld(const std::string& text, std::vector<DemoNetwork>* networks, std::string* error)
{
    if (text.size() > kMaxFileBytes)
        return *error = "the file is longer than 64 KiB", false;
    // Networks are gathered here and swapped out at the end, so an error leaves the caller's list
    // untouched.
    std::vector<DemoNetwork> result;
    bool inNetwork = false, hasBssid = false;
    size_t sectionLine = 0;
    // Closes the section being read, if there is one. The WEP key is decoded before Incomplete
    // looks at its length. The messages name the line of the section's header, since what is
    // missing has no line of its own.
    auto finish = [&](std::string* why) {
        if (!inNetwork)
            return true;
        if (!FinishKey(&result.back()))
            return *why = "the network of line " + std::to_string(sectionLine) +
                          " needs a WEP Key of 10 or 26 hexadecimal digits",
                   false;
        const std::string missing = Incomplete(result.back(), hasBssid);
        if (!missing.empty())
            return *why = "the network of line " + std::to_string(sectionLine) + " " + missing, false;
        return true;
    };
    size_t lineNumber = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        // Measures the raw line, with blanks and any carriage return, before trimming; 512
        // characters still pass.
        if (end - at > kMaxLineBytes)
            return *error = where + "longer than 512 characters", false;
        const std::string line = Trim(text.substr(at, end - at));
        // Moves past the line feed. After a last line without one this goes beyond the size, which
        // ends the loop.
        at = end + 1;
        // A comment mark counts only at the start of a line, so a value such as "a#b" is kept
        // whole.
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            // Also refuses a lone "[", so the line has at least two characters when the name is
            // cut out below.
            if (line.back() != ']')
                return *error = where + "a section name ends with ]", false;
            std::string why;
            // Has to come before the new network is added, because finish works on the last
            // element of result.
            if (!finish(&why))
                return *error = why, false;
            const std::string name = Lower(Trim(line.substr(1, line.size() - 2)));
            // Only the first seven letters count, so "[Network]" and "[network 2]" both open a
            // network.
            inNetwork = name.compare(0, 7, "network") == 0;
            if (!inNetwork)
                return *error = where + "unknown section; each network is a [Network...] section", false;
            if (result.size() >= kMaxNetworks)
                return *error = where + "more than 16 networks", false;
            result.push_back(DemoNetwork());
            // Starts afresh for each section; otherwise a network without a Bssid would pass on
            // the strength of the one before.
            hasBssid = false;
            sectionLine = lineNumber;
            continue;
        }
        // The line is split at its first equals sign, so a value may contain more of them:
        // "Key=ab=cd" gives "ab=cd".
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            return *error = where + "expected Key=Value", false;
        if (!inNetwork)
            return *error = where + "a value before the first [Network] section", false;
        std::string why;
        if (!SetKey(&result.back(), &hasBssid, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), &why))
            return *error = where + why, false;
    }
    // No header follows the last section, so it is closed here. A text with no sections succeeds
    // with an empty list.
    std::string why;
    if (!finish(&why))
        return *error = why, false;
    // Each network is compared with those before it, so each pair is looked at once.
    for (size_t i = 0; i < result.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (memcmp(result[i].bssid, result[j].bssid, 6) == 0)
                return *error = "two networks share the Bssid of network " + result[i].ssid, false;
    networks->swap(result);
    return true;
}

std::vector<uint8_t> BeaconElements(const DemoNetwork& n)
{
    Bytes ies;
    // A hidden network still sends the element, but with no content.
    air::AddElement(ies, 0, n.hidden ? Bytes() : Bytes(n.ssid.begin(), n.ssid.end()));
    air::AddElement(ies, 1, {0x82, 0x84, 0x8B, 0x96, 0x0C, 0x12, 0x18, 0x24});
    air::AddElement(ies, 3, {static_cast<uint8_t>(n.channel)});
    // Left out above channel 14, that is, for the 5 GHz channels.
    if (n.channel <= 14)
        air::AddElement(ies, 50, {0x30, 0x48, 0x60, 0x6C});
    // A WEP network gets no such element; in the scan list it differs from an open one by its
    // capability value and privacy field.
    if (n.security == Security::Wpa2Psk || n.security == Security::Wpa2Enterprise) {
        // Version 1, CCMP group and pairwise, PSK (2) or 802.1X (1).
        air::AddElement(ies, 48, {0x01, 0x00, 0x00, 0x0F, 0xAC, 0x04, 0x01, 0x00, 0x00, 0x0F, 0xAC, 0x04, 0x01, 0x00, 0x00,
                          0x0F, 0xAC, static_cast<uint8_t>(n.security == Security::Wpa2Psk ? 0x02 : 0x01), 0x00,
                          0x00});
    }
    if (n.ht) {
        // HT capabilities: 40 MHz, short guard intervals, MCS 0..15.
        air::AddElement(ies, 45, {0xEE, 0x19, 0x1B, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
        Bytes operation(22, 0);
        operation[0] = static_cast<uint8_t>(n.channel);
        // Channel 6 gives 0x05, channel 11 gives 0x07 and channel 36 gives 0x05.
        operation[1] = n.channel <= 7 || (n.channel > 14) ? 0x05 : 0x07;  // secondary above or below, any width
        operation[6] = 0xFF;
        air::AddElement(ies, 61, operation);
    }
    // WMM parameters.
    air::AddElement(ies, 221, {0x00, 0x50, 0xF2, 0x02, 0x01, 0x01, 0x80, 0x00, 0x03, 0xA4, 0x00, 0x00, 0x27, 0xA4, 0x00,
                       0x00, 0x42, 0x43, 0x5E, 0x00, 0x62, 0x32, 0x2F, 0x00});
    if (n.wps) {
        // Version 1.0, configured, its registrar selected by the pressed push
        // button (device password 0x0004), the device's names.
        air::AddElement(ies, 221, {0x00, 0x50, 0xF2, 0x04, 0x10, 0x4A, 0x00, 0x01, 0x10, 0x10, 0x44, 0x00, 0x01, 0x02,
                           0x10, 0x41, 0x00, 0x01, 0x01, 0x10, 0x12, 0x00, 0x02, 0x00, 0x04, 0x10, 0x3B, 0x00,
                           0x01, 0x03, 0x10, 0x21, 0x00, 0x06, 'V', 'a', 'n', 'd', 'e', 'k', 0x10, 0x23, 0x00,
                           0x06, 'V', 'R', '-', '3', '0', '0'});
    }
    return ies;
}

std::vector<uint8_t> ScanList(const std::vector<DemoNetwork>& networks)
{
    Bytes list = air::EmptyList();
    size_t count = 0;
    for (const DemoNetwork& n : networks) {
        // Networks beyond the limit are left out without an error; a list that did not come from
        // ParseWorld may be longer.
        if (count++ >= kMaxNetworks)
            break;
        // The two values differ in bit 0x0010, which is set for the same networks as f.privacy
        // below.
        Bytes body = air::FixedFields(n.security == Security::Open ? 0x0401 : 0x0411);
        const Bytes elements = BeaconElements(n);
        body.insert(body.end(), elements.begin(), elements.end());
        air::BssFields f;
        memcpy(f.mac, n.bssid, 6);
        // Points into the network's own string, which must stay unchanged until BssEntry has built
        // the entry. For a hidden network the length of 0 keeps the name out.
        f.ssid = reinterpret_cast<const uint8_t*>(n.ssid.data());
        f.ssidLength = n.hidden ? 0 : n.ssid.size();
        f.privacy = n.security == Security::Open ? 0 : 1;
        f.rssi = n.rssi;
        f.networkType = n.channel <= 14 ? kOfdm24 : kOfdm5;
        f.frequencyKHz = air::ChannelKHz(n.channel);
        air::AppendEntry(list, air::BssEntry(f, body));
    }
    return list;
}

}  // namespace demoworld
