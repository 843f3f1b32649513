/*
 * Turns the raw bytes of one scan entry into a VdIeInfo, and steps through a buffer of such
 * entries. ParseBssEntry clamps the lengths the entry declares, walks its id/length/value elements
 * and hands each one that fits to ParseElement, which picks the parser for its id. The parsers
 * share one output record, cleared before the walk, and mostly OR bits into it, so what several
 * elements say adds up. Each parser checks its own minimum length before it indexes the content.
 * BssListWalker finds the entries and gives the pointer and byte count that ParseBssEntry takes.
 */
#include "InfoElements.h"

#include <stdio.h>
#include <string.h>

namespace {

constexpr uint8_t kIeHtCapabilities = 45;
constexpr uint8_t kIeRsn = 48;
constexpr uint8_t kIeHtOperation = 61;
constexpr uint8_t kIeWapi = 68;
constexpr uint8_t kIeVendor = 221;

const uint8_t kOuiIeee[3] = {0x00, 0x0F, 0xAC};
const uint8_t kOuiMicrosoft[3] = {0x00, 0x50, 0xF2};
const uint8_t kOuiCisco[3] = {0x00, 0x40, 0x96};
const uint8_t kOuiWpaAlt[3] = {0x00, 0x00, 0x42};
const uint8_t kOuiWapi[3] = {0x00, 0x14, 0x72};
const uint8_t kOuiBroadcom[3] = {0x00, 0x90, 0x4C};

// Reads three bytes without a check of its own, so the caller must already know that p has them.
bool IsOui(const uint8_t* p, const uint8_t oui[3])
{
    return p[0] == oui[0] && p[1] == oui[1] && p[2] == oui[2];
}

uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint16_t Be16(const uint8_t* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

uint32_t Le32(const uint8_t* p)
{
    // Each byte is widened to unsigned before its shift, because a top byte of 0x80 or more
    // shifted by 24 would not fit a signed int. Reading byte by byte also lets p be unaligned.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

uint32_t Bit(uint32_t value, int bit)
{
    return (value >> bit) & 1u;
}

// Cipher suite types of RSN and WPA: 2 TKIP, 3 and 4 AES-CCMP.
void AddCipher(uint8_t type, VdIeInfo* out)
{
    // Group and pairwise suites both come through here and the bits accumulate, so a network with
    // a TKIP group cipher and a CCMP pairwise cipher shows both. Other types add nothing.
    if (type == 2)
        out->CipherBits |= VD_IE_CIPHER_TKIP;
    else if (type == 3 || type == 4)
        out->CipherBits |= VD_IE_CIPHER_AES;
}

// N is deduced from the destination array, so text too long for the field is cut and still
// terminated. Passing a pointer instead of an array does not compile.
template <size_t N>
void SetText(char (&field)[N], const char* text)
{
    snprintf(field, N, "%s", text);
}

struct ParseContext {
    VdIeInfo* out;
    bool adHoc;
    IeParserForm form;
};

void ParseHtCapabilities(const uint8_t* c, uint8_t length, VdIeInfo* out)
{
    // The content is 2 bytes of capability bits, 1 byte of A-MPDU parameters, then the MCS set at
    // offset 3. An element of another size is ignored whole, and HasHtCapabilities stays as it
    // was.
    if (length != 26)
        return;
    // As an example, 0x016E has bits 1, 2, 3, 5, 6 and 8 set: channel width 1, power save 3, both
    // short guard intervals and receive STBC 1.
    const uint32_t info = Le16(c);
    const uint8_t ampdu = c[2];
    const uint8_t* mcs = c + 3;
    out->HasHtCapabilities = 1;
    out->HtLdpc = Bit(info, 0);
    out->HtChannelWidth = static_cast<uint8_t>(Bit(info, 1));
    out->HtSmPowerSave = static_cast<uint8_t>((info >> 2) & 3u);
    out->HtGreenfield = Bit(info, 4);
    out->HtShortGi20 = Bit(info, 5);
    out->HtShortGi40 = Bit(info, 6);
    out->HtTxStbc = Bit(info, 7);
    out->HtRxStbc = static_cast<uint8_t>((info >> 8) & 3u);
    out->HtDelayedBlockAck = Bit(info, 10);
    out->HtMaxAmsdu = static_cast<uint8_t>(Bit(info, 11));
    out->HtDsssCck40 = Bit(info, 12);
    out->HtPsmp = Bit(info, 13);
    out->HtFortyMhzIntolerant = Bit(info, 14);
    out->HtLsigTxopProtection = Bit(info, 15);
    // An A-MPDU byte of 0x17 gives factor 3 (bits 0-1) and density 5 (bits 2-4).
    out->HtMaxAmpduFactor = static_cast<uint8_t>(ampdu & 0x03);
    out->HtMpduDensity = static_cast<uint8_t>((ampdu >> 2) & 7u); // bits 2-4
    out->HtMcsTxParams = mcs[12];
    memcpy(out->SupportedMcsSet, mcs, sizeof out->SupportedMcsSet);
}

void ParseHtOperation(const uint8_t* c, uint8_t length, VdIeInfo* out)
{
    // A minimum here, not an exact size: 6 bytes of channel and mode fields plus 16 bytes from
    // offset 6 make 22, and bytes beyond that are not read.
    if (length < 22)
        return;
    out->HasHtInfo = 1;
    out->HtPrimaryChannel = c[0];
    // A byte of 0x05 gives secondary channel offset 1 and station channel width 1.
    out->HtSecondaryChannelOffset = static_cast<uint8_t>(c[1] & 0x03);
    out->HtStaChannelWidth = static_cast<uint8_t>(Bit(c[1], 2));
    out->HtRifsMode = Bit(c[1], 3);
    out->HtControlledAccessOnly = Bit(c[1], 4);
    out->HtServiceInterval = static_cast<uint8_t>((c[1] >> 5) & 0x07);
    out->HtProtection = static_cast<uint8_t>(c[2] & 0x03);
    out->HtNonGreenfieldPresent = Bit(c[2], 2);
    out->HtTxBurstLimit = Bit(c[2], 3);
    out->HtObssNonHtPresent = Bit(c[2], 4);
    out->HtByte4Bit5 = Bit(c[4], 5);
    out->HtDualBeacon = Bit(c[4], 6);
    out->HtDualCtsProtection = Bit(c[4], 7);
    out->HtStbcBeacon = Bit(c[5], 0);
    out->HtLsigTxopFullSupport = Bit(c[5], 1);
    out->HtPcoActive = Bit(c[5], 2);
    out->HtPcoPhase = Bit(c[5], 3);
    memcpy(out->BasicMcsSet, c + 6, sizeof out->BasicMcsSet);
}

// A counted list of 4-byte suites: a 2-byte count, then the suites.
struct SuiteList {
    const uint8_t* suites;  // the first suite
    size_t count;           // the suites that lie inside the element (at most the count)
    size_t end;             // where the list ends as its count says
};

// The list whose count is at pos of an element's content of length bytes;
// a list whose count lies outside the content is empty.
SuiteList ReadSuiteList(const uint8_t* c, size_t length, size_t pos)
{
    // The list before may claim an end far beyond the content. This check turns such a position
    // into an empty list and keeps the subtraction below from wrapping.
    if (pos + 2 > length)
        return {c, 0, pos};
    const size_t count = Le16(c + pos);
    // Only whole suites count. With length 20 and pos 6, 12 bytes follow the count, so fit is 3. A
    // declared count of 5 then yields 3 suites but an end of 6 + 2 + 20 = 28, and a list read from
    // there is empty.
    const size_t fit = (length - pos - 2) / 4;
    return {c + pos + 2, count < fit ? count : fit, pos + 2 + 4 * count};
}

void ParseRsn(const uint8_t* c, uint8_t length, const ParseContext& ctx)
{
    // The minimum of 12 is the version (2), the group cipher (4), a pairwise count (2) and one
    // suite (4). It also covers the fixed reads of c[2] to c[5] below.
    VdIeInfo* out = ctx.out;
    // version (2), group cipher (4), pairwise suites, key-management suites
    if (length < 12 || !IsOui(c + 2, kOuiIeee))
        return;
    AddCipher(c[5], out);

    const SuiteList pairwise = ReadSuiteList(c, length, 6);
    for (size_t i = 0; i < pairwise.count; ++i) {
        const uint8_t* suite = pairwise.suites + 4 * i;
        // A foreign suite ends only this loop. The key-management list is still found, because its
        // position comes from the declared count and not from how far the loop got.
        if (!IsOui(suite, kOuiIeee))
            break;
        AddCipher(suite[3], out);
    }
    const SuiteList akm = ReadSuiteList(c, length, pairwise.end);
    for (size_t i = 0; i < akm.count; ++i) {
        const uint8_t* suite = akm.suites + 4 * i;
        // Unlike the pairwise loop, this one passes over suites with an unknown OUI and goes on to
        // the next.
        if (IsOui(suite, kOuiCisco)) {
            out->Cckm = 1;
            out->AuthBits |= VD_IE_AUTH_WPA2;
        } else if (IsOui(suite, kOuiIeee)) {
            // The ad hoc bit needs both an ad hoc network and the driver form; the Native Wi-Fi
            // form reports plain WPA2-PSK for the same bytes.
            if (suite[3] == 1)
                out->AuthBits |= VD_IE_AUTH_WPA2;
            else if (suite[3] == 0 || suite[3] == 2)
                out->AuthBits |= (ctx.adHoc && ctx.form == IeParserForm::Driver) ? VD_IE_AUTH_WPA2_PSK_ADHOC
                                                                                  : VD_IE_AUTH_WPA2_PSK;
        }
    }
}

void ParseWapi(const uint8_t* c, uint8_t length, VdIeInfo* out)
{
    // version (2), key-management count (2), key-management suites, unicast
    // count (2), unicast suites
    if (length >= 8 && IsOui(c + 4, kOuiWapi)) {
        if (c[7] == 2)
            out->AuthBits = VD_IE_AUTH_WAPI_PSK;
        else if (c[7] == 1)
            out->AuthBits = VD_IE_AUTH_WAPI_CERT;
    }
    if (length >= 14 && IsOui(c + 10, kOuiWapi) && c[13] == 1)
        out->CipherBits = VD_IE_CIPHER_SMS4;
}

// WPA and the Cisco vendor elements of the same shape.
void ParseWpaStyle(const uint8_t* c, uint8_t length, const ParseContext& ctx)
{
    // ParseVendor calls this only with at least 16 bytes, which is what makes the unchecked reads
    // of the group suite at offsets 6 to 9 valid.
    VdIeInfo* out = ctx.out;
    // OUI and type (4), version (2), group cipher (4), pairwise suites,
    // key-management suites
    const uint8_t* group = c + 6;
    if (IsOui(group, kOuiMicrosoft)) {
        AddCipher(group[3], out);
    } else if (IsOui(group, kOuiCisco)) {
        // Type 0 sets only CcxFlagB, type 2 only CcxFlagA, and type 1 sets both.
        if (group[3] == 0 || group[3] == 1)
            out->CcxFlagB = 1;
        if (group[3] == 1 || group[3] == 2)
            out->CcxFlagA = 1;
    } else {
        // With a group suite of another OUI the rest of the element is not read, so it adds no
        // cipher or authentication bits.
        return;
    }

    const SuiteList pairwise = ReadSuiteList(c, length, 10);
    for (size_t i = 0; i < pairwise.count; ++i) {
        const uint8_t* suite = pairwise.suites + 4 * i;
        if (!IsOui(suite, kOuiMicrosoft) && !(suite[1] == 0x00 && suite[2] == 0x03))
            break;
        AddCipher(suite[3], out);
    }
    const SuiteList akm = ReadSuiteList(c, length, pairwise.end);
    for (size_t i = 0; i < akm.count; ++i) {
        const uint8_t* suite = akm.suites + 4 * i;
        if (IsOui(suite, kOuiCisco)) {
            out->Cckm = 1;
            out->AuthBits = VD_IE_AUTH_WPA;
        } else if (IsOui(suite, kOuiMicrosoft) || IsOui(suite, kOuiWpaAlt)) {
            // The ad hoc case here depends on the network alone and not on the parser form, unlike
            // in ParseRsn.
            if (suite[3] == 1)
                out->AuthBits |= VD_IE_AUTH_WPA;
            else if (suite[3] == 0 || suite[3] == 2)
                out->AuthBits |= ctx.adHoc ? VD_IE_AUTH_WPA_NONE : VD_IE_AUTH_WPA_PSK;
        }
    }
}

// An attribute shorter than its case needs leaves the field as it was, which is empty unless an
// earlier attribute filled it. When two attributes write the same field, the later one wins.
void ParseWpsAttribute(uint16_t type, const uint8_t* v, size_t length, VdIeInfo* out)
{
    char text[40];
    switch (type) {
    case 0x1008:
    case 0x1053:
        if (length >= 2) {
            snprintf(text, sizeof text, "0x%04X", Be16(v));
            SetText(out->WpsConfigMethods, text);
        }
        break;
    case 0x1012:
        if (length >= 2) {
            snprintf(text, sizeof text, "0x%04X", Be16(v));
            SetText(out->WpsDevicePasswordId, text);
        }
        break;
    case 0x1041:
        if (length >= 1)
            SetText(out->WpsSelectedRegistrar, v[0] ? "TRUE" : "FALSE");
        break;
    case 0x1057:
        if (length >= 1)
            SetText(out->WpsApSetupLocked, v[0] ? "TRUE" : "FALSE");
        break;
    case 0x1044:
        if (length >= 1) {
            if (v[0] == 1)
                SetText(out->WpsState, "Unconfigured");
            else if (v[0] == 2)
                SetText(out->WpsState, "Configured");
        }
        break;
    case 0x1047:
        if (length >= 16) {
            static const char kHex[] = "0123456789ABCDEF";
            // Writes 32 digits, high nibble first, and then the terminator at index 32, so WpsUuid
            // must hold at least 33 characters.
            for (int i = 0; i < 16; ++i) {
                out->WpsUuid[2 * i] = kHex[v[i] >> 4];
                out->WpsUuid[2 * i + 1] = kHex[v[i] & 0x0F];
            }
            out->WpsUuid[32] = '\0';
        }
        break;
    case 0x104A:
        if (length >= 1) {
            // The version is packed as two nibbles: 0x10 becomes "1.0".
            snprintf(text, sizeof text, "%u.%u", static_cast<unsigned>(v[0] >> 4), static_cast<unsigned>(v[0] & 0x0F));
            SetText(out->WpsVersion, text);
        }
        break;
    case 0x103C:
        if (length >= 1) {
            if (v[0] == 1)
                SetText(out->WpsRfBands, "0x01 (2.4GHz)");
            else if (v[0] == 2)
                SetText(out->WpsRfBands, "0x02 (5GHz)");
            else if (v[0] == 3)
                SetText(out->WpsRfBands, "0x03");
            else
                SetText(out->WpsRfBands, "");
        }
        break;
    default:
        // 0x101A (the enrollee nonce) and all others: no field.
        break;
    }
}

void ParseWps(const uint8_t* c, uint8_t length, VdIeInfo* out)
{
    out->HasWps = 1;
    // Attributes after the OUI and type: 16-bit type, 16-bit length (both
    // big-endian), value. One that runs past the element ends the walk.
    size_t pos = 4;
    // Needing 4 bytes for the attribute header keeps value at or below length, so the subtraction
    // in the check below cannot wrap. For example, 10 44 00 01 02 at pos 4 is type 0x1044 with one
    // value byte, 2: the state becomes "Configured" and pos moves to 9. A zero-length attribute
    // still advances by 4, so the loop ends.
    while (pos + 4 <= length) {
        const uint16_t type = Be16(c + pos);
        const size_t valueLength = Be16(c + pos + 2);
        const size_t value = pos + 4;
        if (valueLength > length - value)
            break;
        ParseWpsAttribute(type, c + value, valueLength, out);
        pos = value + valueLength;
    }
}

void ParseVendor(const uint8_t* c, uint8_t length, const ParseContext& ctx)
{
    // Three OUI bytes and a type byte must be present before the element can be classified.
    // ParseWps also relies on this minimum, since it starts at offset 4.
    if (length < 4)
        return;
    const uint8_t type = c[3];
    if (((IsOui(c, kOuiMicrosoft) && (type == 1 || type == 2)) || IsOui(c, kOuiCisco)) && length >= 16) {
        ParseWpaStyle(c, length, ctx);
    } else if (IsOui(c, kOuiMicrosoft) && type == 4) {
        ParseWps(c, length, ctx.out);
    } else if (IsOui(c, kOuiBroadcom) && type == 0x33 && length == 30) {
        // Only the presence flag is set; the HT fields are not decoded from the vendor form. The
        // 30 bytes are the 4-byte OUI and type plus the 26 bytes ParseHtCapabilities expects, and
        // likewise 26 below is 4 plus 22.
        ctx.out->HasHtCapabilities = 1;
    } else if (IsOui(c, kOuiBroadcom) && type == 0x34 && length >= 26) {
        ctx.out->HasHtInfo = 1;
    }
}

void ParseElement(uint8_t id, const uint8_t* content, uint8_t length, const ParseContext& ctx)
{
    switch (id) {
    case kIeHtCapabilities:
        ParseHtCapabilities(content, length, ctx.out);
        break;
    case kIeRsn:
        ParseRsn(content, length, ctx);
        break;
    case kIeHtOperation:
        ParseHtOperation(content, length, ctx.out);
        break;
    case kIeWapi:
        ParseWapi(content, length, ctx.out);
        break;
    case kIeVendor:
        ParseVendor(content, length, ctx);
        break;
    default:
        break;
    }
}

}  // namespace

int ParseBssEntry(const uint8_t* entry, size_t available, VdIeInfo* out, IeParserForm form)
{
    if (!out)
        return 0;
    // Cleared before the other checks, so a null or too short entry leaves zeros and not the
    // results of an earlier call.
    memset(out, 0, sizeof *out);
    if (!entry)
        return 0;
    if (available < kBssEntryFixedSize)
        return 1;

    // The entry's Length bounds it inside what is readable, and IELength
    // bounds the elements inside the entry.
    const uint32_t declaredLength = Le32(entry + offsetof(NDIS_WLAN_BSSID_EX, Length));
    // The smaller of the two lengths wins. The test after it keeps the subtraction for room from
    // wrapping when the entry declares less than its fixed part.
    const size_t entryLength = declaredLength < available ? declaredLength : available;
    if (entryLength < kBssEntryFixedSize)
        return 1;
    const size_t room = entryLength - kBssEntryFixedSize;
    const uint32_t declaredIeLength = Le32(entry + offsetof(NDIS_WLAN_BSSID_EX, IELength));
    const size_t ieLength = declaredIeLength < room ? declaredIeLength : room;
    const uint8_t* ies = entry + kBssEntryFixedSize;

    if (ieLength >= kFixedIeSize) {
        memcpy(out->Timestamp, ies, sizeof out->Timestamp);
        out->BeaconInterval = Le16(ies + 8);
        out->Capabilities = Le16(ies + 10);
    }

    const uint32_t infrastructure = Le32(entry + offsetof(NDIS_WLAN_BSSID_EX, InfrastructureMode));
    const ParseContext ctx{out, infrastructure == Ndis802_11IBSS, form};

    bool walk;
    size_t pos;
    if (form == IeParserForm::Driver) {
        // This tests the Length the entry declares, not the clamped one. The 16 bytes are the 12
        // fixed ones plus the 4 that the loop needs to begin.
        walk = declaredLength > sizeof(NDIS_WLAN_BSSID_EX) && ieLength >= 16;
        pos = kFixedIeSize;
    } else {
        walk = ieLength >= 4;
        pos = 0;
    }
    // At least 4 bytes must remain: id, length and two more. A shorter tail is left unread.
    while (walk && pos + 3 < ieLength) {
        const uint8_t id = ies[pos];
        const uint8_t length = ies[pos + 1];
        // An element that runs past the area is not read.
        if (length <= ieLength - (pos + 2))
            ParseElement(id, ies + pos + 2, length, ctx);
        // Applied to an element that was too long as well, which puts pos beyond the area and so
        // ends the loop.
        pos += static_cast<size_t>(length) + 2;
        // One empty element is stepped over (a hidden network's beacons
        // begin with an empty SSID); a second in a row ends the walk.
        if (pos + 1 < ieLength && ies[pos + 1] == 0) {
            pos += 2;
            if (pos + 1 < ieLength && ies[pos + 1] == 0)
                break;
        }
    }

    // This has to follow the walk: WEP is only the fallback for an entry that demands privacy
    // while none of its elements named a known cipher.
    const uint32_t privacy = Le32(entry + offsetof(NDIS_WLAN_BSSID_EX, Privacy));
    if (privacy != 0 && out->CipherBits == 0)
        out->CipherBits = VD_IE_CIPHER_WEP;
    return 1;
}

// Entries start at offset 4, after the 32-bit count. A null list is treated as size 0, and a
// buffer too small for the count leaves nothing remaining, so Next returns false at once.
BssListWalker::BssListWalker(const void* list, size_t size)
    : m_base(static_cast<const uint8_t*>(list)), m_size(list ? size : 0), m_offset(4), m_remaining(0)
{
    if (m_size >= 4)
        m_remaining = Le32(m_base);
}

// The entry handed out points into the caller's buffer, which must outlive its use. On false,
// neither output is written.
bool BssListWalker::Next(const NDIS_WLAN_BSSID_EX** entry, size_t* length)
{
    // The offset is compared with the size before the subtraction, which would otherwise wrap. A
    // count larger than the buffer can hold does no harm, as the walk stops when the bytes run
    // out.
    if (m_remaining == 0 || m_offset >= m_size || m_size - m_offset < kBssEntryFixedSize)
        return false;
    const uint32_t entryLength = Le32(m_base + m_offset);
    if (entryLength < kBssEntryFixedSize || entryLength > m_size - m_offset) {
        // The next entry's position depends on this length, so the walk cannot resume after a bad
        // one. Zeroing the count makes later calls return false too.
        m_remaining = 0;
        return false;
    }
    *entry = reinterpret_cast<const NDIS_WLAN_BSSID_EX*>(m_base + m_offset);
    *length = entryLength;
    m_offset += entryLength;
    --m_remaining;
    return true;
}
