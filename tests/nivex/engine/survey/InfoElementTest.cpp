// The information-element parser over raw scan entries, on the driver
// path's form and the Native Wi-Fi list's form.
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <string>
#include <vector>

#include "InfoElements.h"

namespace {

typedef std::vector<uint8_t> Bytes;

// One element as it goes over the air: id, length byte, content. The length is narrowed to a byte,
// so content may be at most 255 bytes long.
Bytes Element(uint8_t id, const Bytes& content)
{
    Bytes e;
    e.push_back(id);
    e.push_back(static_cast<uint8_t>(content.size()));
    for (uint8_t b : content)
        e.push_back(b);
    return e;
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Overwrites four bytes in place, in the machine's byte order, as the parser reads the struct's
// fields. The buffer must already reach to at + 4.
void PutU32(Bytes& b, size_t at, uint32_t v)
{
    memcpy(b.data() + at, &v, 4);
}

// Timestamp bytes 1 to 8, then two little-endian words: beacon interval 0x0064 and capabilities
// 0x0431.
const Bytes kFixedIes = {1, 2, 3, 4, 5, 6, 7, 8, 0x64, 0x00, 0x31, 0x04};

// What an entry says about itself. A negative override means the true value is computed; zero or
// more is written as given, without changing the buffer, so an entry can claim a size it does not
// have.
struct EntryShape {
    uint32_t privacy = 0;
    uint32_t infrastructure = 1;  // 0 ad hoc
    long lengthOverride = -1;     // Length field
    long ieLengthOverride = -1;   // IELength field
};

// An NDIS_WLAN_BSSID_EX: the fixed part, then the driver form's 12 fixed
// bytes (not on the Native Wi-Fi form), then the elements.
Bytes Entry(const Bytes& elements, IeParserForm form, const EntryShape& shape = EntryShape())
{
    Bytes ies = form == IeParserForm::Driver ? Join({kFixedIes, elements}) : elements;
    Bytes entry(kBssEntryFixedSize, 0);
    entry.insert(entry.end(), ies.begin(), ies.end());
    // Length counts this padding and IELength does not: kRsn is 26 bytes, so in driver form
    // IELength is 12 + 26 = 38 while the entry grows to the next multiple of four.
    while (entry.size() % 4)
        entry.push_back(0);
    PutU32(entry, offsetof(NDIS_WLAN_BSSID_EX, Length),
           shape.lengthOverride >= 0 ? static_cast<uint32_t>(shape.lengthOverride) : static_cast<uint32_t>(entry.size()));
    PutU32(entry, offsetof(NDIS_WLAN_BSSID_EX, IELength),
           shape.ieLengthOverride >= 0 ? static_cast<uint32_t>(shape.ieLengthOverride) : static_cast<uint32_t>(ies.size()));
    PutU32(entry, offsetof(NDIS_WLAN_BSSID_EX, Privacy), shape.privacy);
    PutU32(entry, offsetof(NDIS_WLAN_BSSID_EX, InfrastructureMode), shape.infrastructure);
    return entry;
}

// The result is filled with 0xCD first, so a field the parser forgets to clear shows as garbage.
// The size passed is that of the real buffer, whatever Length claims.
VdIeInfo Parse(const Bytes& entry, IeParserForm form)
{
    VdIeInfo info;
    memset(&info, 0xCD, sizeof info);
    EXPECT_EQ(ParseBssEntry(entry.data(), entry.size(), &info, form), 1);
    return info;
}

// RSN: group TKIP, pairwise CCMP, key management 802.1X and PSK.
const Bytes kRsn = Element(48, {0x01, 0x00, 0x00, 0x0F, 0xAC, 0x02, 0x01, 0x00, 0x00, 0x0F, 0xAC, 0x04, 0x02, 0x00,
                                0x00, 0x0F, 0xAC, 0x01, 0x00, 0x0F, 0xAC, 0x02, 0x00, 0x00});
// Key management suite 00-40-96 type 0. It is reported twice: as the 802.1X bit, 8, and in Cckm.
const Bytes kRsnCckm = Element(48, {0x01, 0x00, 0x00, 0x0F, 0xAC, 0x04, 0x01, 0x00, 0x00, 0x0F, 0xAC, 0x04, 0x01,
                                    0x00, 0x00, 0x40, 0x96, 0x00, 0x00, 0x00});
// Only the group suite has an unknown OUI; the pairwise and key management suites behind it are
// valid. The element still contributes nothing, and the cipher value 1 expected for it comes from
// the Privacy field.
const Bytes kRsnForeignGroup = Element(48, {0x01, 0x00, 0x00, 0x11, 0x22, 0x02, 0x01, 0x00, 0x00, 0x0F, 0xAC, 0x04,
                                            0x01, 0x00, 0x00, 0x0F, 0xAC, 0x02});
// Pairwise list: a foreign suite first ends it; key management still read.
const Bytes kRsnForeignPairwise = Element(48, {0x01, 0x00, 0x00, 0x0F, 0xAC, 0x02, 0x02, 0x00, 0x00, 0x50, 0xF2, 0x04,
                                               0x00, 0x0F, 0xAC, 0x04, 0x01, 0x00, 0x00, 0x0F, 0xAC, 0x02});
// Eleven content bytes: the pairwise count says one suite, but its type byte is missing. Even the
// complete group suite in front is not reported.
const Bytes kRsnShort = Element(48, {0x01, 0x00, 0x00, 0x0F, 0xAC, 0x04, 0x01, 0x00, 0x00, 0x0F, 0xAC});
// WPA: group TKIP, pairwise TKIP, PSK.
const Bytes kWpaPsk = Element(221, {0x00, 0x50, 0xF2, 0x01, 0x01, 0x00, 0x00, 0x50, 0xF2, 0x02, 0x01, 0x00, 0x00,
                                    0x50, 0xF2, 0x02, 0x01, 0x00, 0x00, 0x50, 0xF2, 0x02});
// WPA with 802.1X under the alternative OUI and an AES pairwise suite of
// the x-00-03 form.
const Bytes kWpaEap = Element(221, {0x00, 0x50, 0xF2, 0x01, 0x01, 0x00, 0x00, 0x50, 0xF2, 0x04, 0x01, 0x00, 0x77,
                                    0x00, 0x03, 0x04, 0x01, 0x00, 0x00, 0x00, 0x42, 0x01});
// Cisco element of the WPA shape: group cipher of Cisco type 1, CCKM.
const Bytes kCiscoCcx = Element(221, {0x00, 0x40, 0x96, 0x00, 0x01, 0x00, 0x00, 0x40, 0x96, 0x01, 0x01, 0x00, 0x00,
                                      0x50, 0xF2, 0x02, 0x01, 0x00, 0x00, 0x40, 0x96, 0x00});
const Bytes kCiscoType2 = Element(221, {0x00, 0x40, 0x96, 0x07, 0x01, 0x00, 0x00, 0x40, 0x96, 0x02, 0x00, 0x00, 0x00,
                                        0x00, 0x00, 0x00});
// Only the key management type varies: 1 gives AuthBits 128, a certificate, and 2 gives 64, a
// pre-shared key. The cipher bit is 8 for both.
Bytes Wapi(uint8_t akmType)
{
    return Element(68, {0x01, 0x00, 0x01, 0x00, 0x00, 0x14, 0x72, akmType, 0x01, 0x00, 0x00, 0x14, 0x72, 0x01, 0x00,
                        0x14, 0x72, 0x01, 0x00, 0x00});
}
// Content is all zero, since only the length decides whether the element counts: 26 bytes are
// accepted, 25 are not.
Bytes HtCapabilities(size_t length)
{
    Bytes c(length, 0);
    return Element(45, c);
}
// As above with a minimum of 22 bytes; 21 are ignored.
Bytes HtOperation(size_t length)
{
    return Element(61, Bytes(length, 0));
}
// The older vendor form of the two HT elements. The length includes the four bytes of OUI and
// type, so it must be at least 4, and the minimums are four higher than in the standard elements:
// 26 + 4 = 30 for type 0x33 and 22 + 4 = 26 for type 0x34.
Bytes Broadcom(uint8_t type, size_t length)
{
    Bytes c(length, 0);
    c[0] = 0x00;
    c[1] = 0x90;
    c[2] = 0x4C;
    c[3] = type;
    return Element(221, c);
}
// Shares its id and OUI with the WPA element; the type byte, 4 instead of 1, tells them apart.
const Bytes kWpsPlain = Element(221, {0x00, 0x50, 0xF2, 0x04, 0x10, 0x4A, 0x00, 0x01, 0x10});
const Bytes kSsid = Element(0, {'l', 'a', 'b'});
const Bytes kEmpty = Element(7, {});
const Bytes kHiddenSsid = Element(0, {});

// The values of a row in the order ExpectFlags compares them. auth and cipher are sums of bits:
// kRsn gives 24 = 8 (802.1X) + 16 (PSK), and 6 = 2 (TKIP) + 4 (AES). WPA uses 1 for 802.1X and 2
// for PSK.
struct Expect {
    uint32_t auth, cipher, cckm, ccxA, ccxB, wps, htCap, htInfo;
};

struct Case {
    const char* name;
    Bytes elements;
    EntryShape shape;
    Expect driver;
    Expect native;
};

// With no usable security element, Privacy alone yields cipher 1. Rows that expect an element to
// be ignored set it to show that this fallback still applies.
EntryShape Privacy()
{
    EntryShape s;
    s.privacy = 1;
    return s;
}

EntryShape AdHoc()
{
    EntryShape s;
    s.infrastructure = 0;
    return s;
}

// Only "rsn ad hoc" differs between the forms: the driver form turns the PSK bit 16 into 32, so 8
// + 32 = 40, and the native form keeps 24. A WAPI element replaces the bits of an RSN or WPA
// element before it instead of adding to them. One empty element is stepped over, but two in a row
// end the walk, so the RSN element behind them is not seen.
std::vector<Case> Cases()
{
    // Both forms read the same elements alike, except where the rows differ.
    const Expect none{0, 0, 0, 0, 0, 0, 0, 0};
    return {
        {"rsn", kRsn, {}, {24, 6, 0, 0, 0, 0, 0, 0}, {24, 6, 0, 0, 0, 0, 0, 0}},
        {"rsn ad hoc", kRsn, AdHoc(), {40, 6, 0, 0, 0, 0, 0, 0}, {24, 6, 0, 0, 0, 0, 0, 0}},
        {"rsn cckm", kRsnCckm, {}, {8, 4, 1, 0, 0, 0, 0, 0}, {8, 4, 1, 0, 0, 0, 0, 0}},
        {"rsn foreign group", kRsnForeignGroup, Privacy(), {0, 1, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0, 0}},
        {"rsn foreign pairwise", kRsnForeignPairwise, {}, {16, 2, 0, 0, 0, 0, 0, 0}, {16, 2, 0, 0, 0, 0, 0, 0}},
        {"rsn of length 11", kRsnShort, Privacy(), {0, 1, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0, 0}},
        {"wpa psk", kWpaPsk, {}, {2, 2, 0, 0, 0, 0, 0, 0}, {2, 2, 0, 0, 0, 0, 0, 0}},
        {"wpa none ad hoc", kWpaPsk, AdHoc(), {4, 2, 0, 0, 0, 0, 0, 0}, {4, 2, 0, 0, 0, 0, 0, 0}},
        {"wpa eap", kWpaEap, {}, {1, 4, 0, 0, 0, 0, 0, 0}, {1, 4, 0, 0, 0, 0, 0, 0}},
        {"cisco ccx", kCiscoCcx, {}, {1, 2, 1, 1, 1, 0, 0, 0}, {1, 2, 1, 1, 1, 0, 0, 0}},
        {"cisco group type 2", kCiscoType2, {}, {0, 0, 0, 1, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}},
        {"wapi psk after rsn", Join({kRsn, Wapi(2)}), {}, {64, 8, 0, 0, 0, 0, 0, 0}, {64, 8, 0, 0, 0, 0, 0, 0}},
        {"wapi certificate after wpa", Join({kWpaPsk, Wapi(1)}), {}, {128, 8, 0, 0, 0, 0, 0, 0},
         {128, 8, 0, 0, 0, 0, 0, 0}},
        {"privacy alone", kSsid, Privacy(), {0, 1, 0, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0, 0}},
        {"no privacy", kSsid, {}, none, none},
        {"ht capabilities 26", HtCapabilities(26), {}, {0, 0, 0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 0, 1, 0}},
        {"ht capabilities 25", HtCapabilities(25), {}, none, none},
        {"ht operation 22", HtOperation(22), {}, {0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 1}},
        {"ht operation 21", HtOperation(21), {}, none, none},
        {"pre-standard ht 30 and 26", Join({Broadcom(0x33, 30), Broadcom(0x34, 26)}), {}, {0, 0, 0, 0, 0, 0, 1, 1},
         {0, 0, 0, 0, 0, 0, 1, 1}},
        {"pre-standard ht 29 and 25", Join({Broadcom(0x33, 29), Broadcom(0x34, 25)}), {}, none, none},
        {"wps", kWpsPlain, {}, {0, 0, 0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 1, 0, 0}},
        // The RSN element claims more than the area holds.
        {"truncated element", Join({kSsid, Bytes(kRsn.begin(), kRsn.end() - 6)}), Privacy(), {0, 1, 0, 0, 0, 0, 0, 0},
         {0, 1, 0, 0, 0, 0, 0, 0}},
        {"one empty element", Join({kSsid, kEmpty, kRsn}), {}, {24, 6, 0, 0, 0, 0, 0, 0}, {24, 6, 0, 0, 0, 0, 0, 0}},
        // A hidden network's beacons begin with an empty SSID element.
        {"hidden network", Join({kHiddenSsid, kRsn}), Privacy(), {24, 6, 0, 0, 0, 0, 0, 0}, {24, 6, 0, 0, 0, 0, 0, 0}},
        {"two empty elements", Join({kSsid, kEmpty, kEmpty, kRsn}), {}, none, none},
    };
}

void ExpectFlags(const VdIeInfo& info, const Expect& e, const std::string& label)
{
    EXPECT_EQ(info.AuthBits, e.auth) << label;
    EXPECT_EQ(info.CipherBits, e.cipher) << label;
    EXPECT_EQ(info.Cckm, e.cckm) << label;
    EXPECT_EQ(info.CcxFlagA, e.ccxA) << label;
    EXPECT_EQ(info.CcxFlagB, e.ccxB) << label;
    EXPECT_EQ(info.HasWps, e.wps) << label;
    EXPECT_EQ(info.HasHtCapabilities, e.htCap) << label;
    EXPECT_EQ(info.HasHtInfo, e.htInfo) << label;
}

// Holds an entry so that its last byte is the last readable byte: any read
// past it faults.
class EdgeOfPage {
public:
    // Memory protection works on whole pages, so the entry is pushed against the end of its last
    // readable page and the page after it is closed. With 4096-byte pages an entry of 156 bytes
    // starts at offset 3940. Entries are padded to four bytes, so the start is still aligned for
    // their 32-bit fields.
    explicit EdgeOfPage(const Bytes& entry)
    {
        SYSTEM_INFO si;
        GetSystemInfo(&si);
        m_page = si.dwPageSize;
        // Rounded up to whole pages; the allocation below adds one more as the guard.
        const size_t pages = (entry.size() + m_page - 1) / m_page;
        m_base = static_cast<uint8_t*>(
            VirtualAlloc(nullptr, (pages + 1) * m_page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old;
        VirtualProtect(m_base + pages * m_page, m_page, PAGE_NOACCESS, &old);
        m_data = m_base + pages * m_page - entry.size();
        memcpy(m_data, entry.data(), entry.size());
    }
    // MEM_RELEASE takes the address VirtualAlloc returned and a size of 0, which is why m_base is
    // kept beside m_data.
    ~EdgeOfPage() { VirtualFree(m_base, 0, MEM_RELEASE); }
    const uint8_t* Data() const { return m_data; }

private:
    size_t m_page;
    uint8_t* m_base;
    uint8_t* m_data;
};

}  // namespace

// Each case is built and parsed with the same form; the label names case and form, since all rows
// share the same assertions.
TEST(InfoElementTest, TableOfEntriesOnBothForms)
{
    for (const Case& c : Cases()) {
        ExpectFlags(Parse(Entry(c.elements, IeParserForm::Driver, c.shape), IeParserForm::Driver), c.driver,
                    std::string(c.name) + " (driver)");
        ExpectFlags(Parse(Entry(c.elements, IeParserForm::NativeWiFi, c.shape), IeParserForm::NativeWiFi), c.native,
                    std::string(c.name) + " (native)");
    }
}

TEST(InfoElementTest, NothingIsReadPastTheEntry)
{
    // Every case again with the entry at the very end of readable memory,
    // and with Length and IELength claiming far more than there is.
    for (const Case& c : Cases()) {
        for (IeParserForm form : {IeParserForm::Driver, IeParserForm::NativeWiFi}) {
            Bytes entry = Entry(c.elements, form, c.shape);
            // First with the fields as the case sets them. The results are not compared here: the
            // test passes if no read touches the guard page.
            EdgeOfPage exact(entry);
            VdIeInfo info;
            ParseBssEntry(exact.Data(), entry.size(), &info, form);

            // So near the 32-bit limit that adding the size of the fixed part wraps around to a
            // small number. A bound computed that way would look valid, so the parser has to hold
            // both claims against the size it is given.
            PutU32(entry, offsetof(NDIS_WLAN_BSSID_EX, Length), 0xFFFFFFF0u);
            PutU32(entry, offsetof(NDIS_WLAN_BSSID_EX, IELength), 0xFFFFFFF0u);
            // The constructor copies the bytes, so the altered entry needs a holder of its own.
            EdgeOfPage lying(entry);
            ParseBssEntry(lying.Data(), entry.size(), &info, form);
        }
    }
    // A buffer shorter than the fixed part.
    const Bytes stub(40, 0xFF);
    EdgeOfPage tiny(stub);
    VdIeInfo info;
    // Too short to hold all the fixed fields, yet the call still returns 1; the result must simply
    // carry no security bits.
    EXPECT_EQ(ParseBssEntry(tiny.Data(), stub.size(), &info, IeParserForm::Driver), 1);
    EXPECT_EQ(info.AuthBits, 0u);
}

TEST(InfoElementTest, FixedPartAndTheLength120Entry)
{
    const VdIeInfo info = Parse(Entry(kRsn, IeParserForm::Driver), IeParserForm::Driver);
    EXPECT_EQ(0, memcmp(info.Timestamp, kFixedIes.data(), 8));
    // The bytes 0x64 0x00 and 0x31 0x04 of kFixedIes, read low byte first.
    EXPECT_EQ(info.BeaconInterval, 0x64);
    EXPECT_EQ(info.Capabilities, 0x0431);

    // Length 120 leaves room for four element bytes only: the walk does not
    // run, and the fixed part, which lies beyond the entry, is not read.
    EntryShape shape;
    shape.lengthOverride = 120;
    const VdIeInfo short120 = Parse(Entry(kRsn, IeParserForm::Driver, shape), IeParserForm::Driver);
    VdIeInfo zero;
    memset(&zero, 0, sizeof zero);
    // Compares the whole struct, so not one byte of the 0xCD fill from Parse may remain: the
    // result has to be cleared even when the walk does not run.
    EXPECT_EQ(0, memcmp(&short120, &zero, sizeof zero));
}

TEST(InfoElementTest, ElementsBeyondLengthAreNotRead)
{
    // IELength covers both elements; Length ends after the first.
    const Bytes elements = Join({kSsid, kRsn});
    for (IeParserForm form : {IeParserForm::Driver, IeParserForm::NativeWiFi}) {
        EntryShape shape;
        // The 8 bytes added reach into the RSN element: its two header bytes and six of its 24
        // content bytes lie within Length. An element cut off like this is dropped whole, not read
        // as far as it goes. The driver form needs 12 more for its fixed bytes.
        shape.lengthOverride = static_cast<long>(kBssEntryFixedSize + (form == IeParserForm::Driver ? 12 : 0) +
                                                 kSsid.size() + 8);
        const VdIeInfo info = Parse(Entry(elements, form, shape), form);
        EXPECT_EQ(info.AuthBits, 0u);
        EXPECT_EQ(info.CipherBits, 0u);
    }
}

TEST(InfoElementTest, WpsAttributesAsText)
{
    // Behind OUI and type come attributes, each a two-byte type, a two-byte length and the value,
    // high byte first, unlike the little-endian fields elsewhere in the entry.
    const Bytes wps = Element(
        221, {0x00, 0x50, 0xF2, 0x04,
              0x10, 0x4A, 0x00, 0x01, 0x10,                     // version 1.0
              0x10, 0x44, 0x00, 0x01, 0x02,                     // configured
              0x10, 0x41, 0x00, 0x01, 0x01,                     // selected registrar
              0x10, 0x12, 0x00, 0x02, 0x00, 0x04,               // device password id
              0x10, 0x08, 0x00, 0x02, 0x01, 0x88,               // config methods
              0x10, 0x47, 0x00, 0x10, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC,
              0xDD, 0xEE, 0xFF,                                 // UUID
              0x10, 0x57, 0x00, 0x01, 0x00,                     // AP setup not locked
              0x10, 0x3C, 0x00, 0x01, 0x01,                     // 2.4 GHz
              0x10, 0x1A, 0x00, 0x10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});  // nonce
    for (IeParserForm form : {IeParserForm::Driver, IeParserForm::NativeWiFi}) {
        const VdIeInfo info = Parse(Entry(wps, form), form);
        EXPECT_EQ(info.HasWps, 1u);
        // The version byte is split into its two halves: 0x10 becomes 1 and 0.
        EXPECT_STREQ(info.WpsVersion, "1.0");
        EXPECT_STREQ(info.WpsState, "Configured");
        EXPECT_STREQ(info.WpsSelectedRegistrar, "TRUE");
        EXPECT_STREQ(info.WpsDevicePasswordId, "0x0004");
        EXPECT_STREQ(info.WpsConfigMethods, "0x0188");
        EXPECT_STREQ(info.WpsUuid, "00112233445566778899AABBCCDDEEFF");
        EXPECT_STREQ(info.WpsApSetupLocked, "FALSE");
        EXPECT_STREQ(info.WpsRfBands, "0x01 (2.4GHz)");
        // The nonce touched nothing after the text fields.
        EXPECT_EQ(info.HasHtInfo, 0u);
        EXPECT_EQ(info.AuthBits, 0u);
    }
}

TEST(InfoElementTest, WpsAttributeValueCases)
{
    // Attributes without the surrounding element, and the four texts they must lead to. An empty
    // string means the field stays empty, so each row also checks that the other fields are not
    // touched.
    struct Case {
        Bytes attributes;
        const char* state;
        const char* rfBands;
        const char* configMethods;
        const char* version;
    };
    // A value without a known name leaves the state empty, as 5 does. For the bands, 3 is shown as
    // a bare number, while 7 leaves the text empty and also wipes the "0x01 (2.4GHz)" set by the
    // attribute before it. The version halves are printed in decimal: 0x2B gives 2 and 11.
    const Case cases[] = {
        {{0x10, 0x44, 0x00, 0x01, 0x01}, "Unconfigured", "", "", ""},
        {{0x10, 0x44, 0x00, 0x01, 0x05}, "", "", "", ""},
        {{0x10, 0x3C, 0x00, 0x01, 0x02}, "", "0x02 (5GHz)", "", ""},
        {{0x10, 0x3C, 0x00, 0x01, 0x03}, "", "0x03", "", ""},
        {{0x10, 0x3C, 0x00, 0x01, 0x01, 0x10, 0x3C, 0x00, 0x01, 0x07}, "", "", "", ""},
        // 0x1053 after 0x1008: the later one wins.
        {{0x10, 0x08, 0x00, 0x02, 0x01, 0x88, 0x10, 0x53, 0x00, 0x02, 0x22, 0x8C}, "", "", "0x228C", ""},
        {{0x10, 0x4A, 0x00, 0x01, 0x2B}, "", "", "", "2.11"},
        // Too short for its rule: passed over.
        {{0x10, 0x08, 0x00, 0x01, 0x01}, "", "", "", ""},
    };
    for (const Case& c : cases) {
        Bytes content = {0x00, 0x50, 0xF2, 0x04};
        content.insert(content.end(), c.attributes.begin(), c.attributes.end());
        const VdIeInfo info = Parse(Entry(Element(221, content), IeParserForm::Driver), IeParserForm::Driver);
        EXPECT_STREQ(info.WpsState, c.state);
        EXPECT_STREQ(info.WpsRfBands, c.rfBands);
        EXPECT_STREQ(info.WpsConfigMethods, c.configMethods);
        EXPECT_STREQ(info.WpsVersion, c.version);
    }
}

TEST(InfoElementTest, WpsAttributeLongerThanItsElement)
{
    // The password-id attribute claims 64 bytes; the element ends after 2.
    // What follows the element is still walked as elements.
    const Bytes wps = Element(221, {0x00, 0x50, 0xF2, 0x04, 0x10, 0x4A, 0x00, 0x01, 0x10, 0x10, 0x12, 0x00, 0x40,
                                    0x00, 0x04});
    for (IeParserForm form : {IeParserForm::Driver, IeParserForm::NativeWiFi}) {
        // The claimed 64 bytes would reach into kRsn. The attribute walk has to end with the WPS
        // element, keeping the version already read, and the element walk goes on from the
        // element's own length, which is how AuthBits still becomes 24.
        const VdIeInfo info = Parse(Entry(Join({wps, kRsn}), form), form);
        EXPECT_EQ(info.HasWps, 1u);
        EXPECT_STREQ(info.WpsVersion, "1.0");
        EXPECT_STREQ(info.WpsDevicePasswordId, "");
        EXPECT_EQ(info.AuthBits, 24u);
    }
}

// Two info words that are exact complements, 0x4C6D and 0xB392, so between them each bit is seen
// both set and clear. In 0x4C6D, bits 2 and 3 are both set and give power save 3; bits 10, 11 and
// 14 give delayed block ack, the larger A-MSDU and the 40 MHz intolerance.
TEST(InfoElementTest, HtCapabilityFields)
{
    Bytes c(26, 0);
    c[0] = 0x6D;  // info 0x4C6D
    c[1] = 0x4C;
    c[2] = 0x1F;  // A-MPDU parameters
    for (int i = 0; i < 16; ++i)
        c[3 + i] = static_cast<uint8_t>(0xA0 + i);
    const VdIeInfo info = Parse(Entry(Element(45, c), IeParserForm::Driver), IeParserForm::Driver);
    EXPECT_EQ(info.HasHtCapabilities, 1u);
    EXPECT_EQ(info.HtLdpc, 1u);
    EXPECT_EQ(info.HtChannelWidth, 0);
    EXPECT_EQ(info.HtSmPowerSave, 3);
    EXPECT_EQ(info.HtGreenfield, 0u);
    EXPECT_EQ(info.HtShortGi20, 1u);
    EXPECT_EQ(info.HtShortGi40, 1u);
    EXPECT_EQ(info.HtTxStbc, 0u);
    EXPECT_EQ(info.HtRxStbc, 0);
    EXPECT_EQ(info.HtDelayedBlockAck, 1u);
    EXPECT_EQ(info.HtMaxAmsdu, 1);
    EXPECT_EQ(info.HtDsssCck40, 0u);
    EXPECT_EQ(info.HtPsmp, 0u);
    EXPECT_EQ(info.HtFortyMhzIntolerant, 1u);
    EXPECT_EQ(info.HtLsigTxopProtection, 0u);
    // 0x1F splits into the low two bits, 3, and the next three, 7.
    EXPECT_EQ(info.HtMaxAmpduFactor, 3);
    EXPECT_EQ(info.HtMpduDensity, 7); // the 3-bit field of bits 2-4
    // The transmit parameters are byte 12 of the 16-byte MCS set, 0xA0 + 12, and are reported in
    // addition to the full set.
    EXPECT_EQ(info.HtMcsTxParams, 0xACu);
    EXPECT_EQ(info.SupportedMcsSet[0], 0xA0);
    EXPECT_EQ(info.SupportedMcsSet[15], 0xAF);

    c[0] = 0x92;  // info 0xB392: the other bits
    c[1] = 0xB3;
    const VdIeInfo other = Parse(Entry(Element(45, c), IeParserForm::Driver), IeParserForm::Driver);
    EXPECT_EQ(other.HtLdpc, 0u);
    EXPECT_EQ(other.HtChannelWidth, 1);
    EXPECT_EQ(other.HtSmPowerSave, 0);
    EXPECT_EQ(other.HtGreenfield, 1u);
    EXPECT_EQ(other.HtTxStbc, 1u);
    EXPECT_EQ(other.HtRxStbc, 3);
    EXPECT_EQ(other.HtDsssCck40, 1u);
    EXPECT_EQ(other.HtPsmp, 1u);
    EXPECT_EQ(other.HtLsigTxopProtection, 1u);
}

// The element's bytes are picked so that neighbouring fields differ where possible. 0xFD in byte 1
// reads from the low end as offset 1 (two bits), then width, RIFS and controlled access at 1 each,
// then interval 7 (three bits). 0x15 in byte 2 gives protection 1, then 1, 0 and 1.
TEST(InfoElementTest, HtOperationFields)
{
    Bytes c(22, 0);
    c[0] = 6;
    c[1] = 0xFD;
    c[2] = 0x15;
    // Bytes 4 and 5 hold single flags: 0xA0 sets bits 5 and 7, 0x0A sets bits 1 and 3, and the
    // clear bits between them must read as 0. The basic MCS set follows from byte 6 to 21, the end
    // of the element.
    c[4] = 0xA0;
    c[5] = 0x0A;
    for (int i = 0; i < 16; ++i)
        c[6 + i] = static_cast<uint8_t>(0x10 + i);
    const VdIeInfo info = Parse(Entry(Element(61, c), IeParserForm::Driver), IeParserForm::Driver);
    EXPECT_EQ(info.HasHtInfo, 1u);
    EXPECT_EQ(info.HtPrimaryChannel, 6);
    EXPECT_EQ(info.HtSecondaryChannelOffset, 1);
    EXPECT_EQ(info.HtStaChannelWidth, 1);
    EXPECT_EQ(info.HtRifsMode, 1u);
    EXPECT_EQ(info.HtControlledAccessOnly, 1u);
    EXPECT_EQ(info.HtServiceInterval, 7);
    EXPECT_EQ(info.HtProtection, 1);
    EXPECT_EQ(info.HtNonGreenfieldPresent, 1u);
    EXPECT_EQ(info.HtTxBurstLimit, 0u);
    EXPECT_EQ(info.HtObssNonHtPresent, 1u);
    EXPECT_EQ(info.HtByte4Bit5, 1u);
    EXPECT_EQ(info.HtDualBeacon, 0u);
    EXPECT_EQ(info.HtDualCtsProtection, 1u);
    EXPECT_EQ(info.HtStbcBeacon, 0u);
    EXPECT_EQ(info.HtLsigTxopFullSupport, 1u);
    EXPECT_EQ(info.HtPcoActive, 0u);
    EXPECT_EQ(info.HtPcoPhase, 1u);
    EXPECT_EQ(info.BasicMcsSet[0], 0x10);
    EXPECT_EQ(info.BasicMcsSet[15], 0x1F);
}

TEST(InfoElementTest, ListWalkStopsAtABadEntry)
{
    const Bytes good = Entry(kRsn, IeParserForm::Driver);
    // The list starts with its 32-bit item count; the entries follow directly, each one's Length
    // leading to the next.
    Bytes list(4, 0);
    for (int i = 0; i < 3; ++i)
        list.insert(list.end(), good.begin(), good.end());
    // Set above the three entries present, so in the cases below the walk has to end on the buffer
    // or on a bad Length, not on the count.
    PutU32(list, 0, 5);  // more items than the buffer holds

    struct Case {
        const char* name;
        uint32_t secondLength;  // Length of the second entry
        size_t size;            // bytes handed to the walker
        int expected;
    };
    const Case cases[] = {
        {"all fit", static_cast<uint32_t>(good.size()), list.size(), 3},
        {"second shorter than the fixed part", 40, list.size(), 1},
        {"second zero", 0, list.size(), 1},
        {"second past the buffer", 0x10000, list.size(), 1},
        {"buffer cut inside the third", static_cast<uint32_t>(good.size()), list.size() - 10, 2},
    };
    for (const Case& c : cases) {
        Bytes copy = list;
        // Length is the first field of an entry, so this is the start of the second one. Once it
        // is bad the place of the third is unknown, and the walk ends after one entry although the
        // third is intact. A zero would otherwise keep the walker on the same spot.
        PutU32(copy, 4 + good.size(), c.secondLength);
        BssListWalker walker(copy.data(), c.size);
        const NDIS_WLAN_BSSID_EX* entry = nullptr;
        size_t length = 0;
        int n = 0;
        while (walker.Next(&entry, &length)) {
            ++n;
            // What the walker hands out can be read as a full fixed part without another check by
            // the caller.
            EXPECT_GE(length, kBssEntryFixedSize);
        }
        EXPECT_EQ(n, c.expected) << c.name;
    }
    // NumberOfItems bounds the walk too.
    PutU32(list, 0, 2);
    BssListWalker two(list.data(), list.size());
    const NDIS_WLAN_BSSID_EX* entry = nullptr;
    size_t length = 0;
    int n = 0;
    while (two.Next(&entry, &length))
        ++n;
    EXPECT_EQ(n, 2);
}
