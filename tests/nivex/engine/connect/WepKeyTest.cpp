// WEP key records as the driver receives them.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "MS80211.h"
#include "WepKey.h"

namespace {

// Checks the key records byte by byte, mostly through one helper that builds a record in a zeroed
// buffer with guard bytes behind it. The tests then read the result code, the header fields and
// the key bytes back from that buffer. A result of 1 means a record was built, 0 that there was no
// key and -1 that the key was refused. The last tests cover the engine's own entry point, which
// must give the same bytes, and the WPA-None record.
constexpr uint8_t kGuard = 0xCC;

// A key record built in a 72-byte buffer followed by guard bytes.
struct Built {
    int result;
    std::vector<uint8_t> buffer;  // 72 bytes of the record, then the guard bytes
    // The pointer leads into buffer, so it is good only as long as this object lives and buffer is
    // not resized.
    const NDIS_802_11_KEY* key() const { return reinterpret_cast<const NDIS_802_11_KEY*>(buffer.data()); }
    // The length is taken from the record itself. After a refusal the record is all zero, so this
    // gives an empty vector.
    std::vector<uint8_t> material() const
    {
        return std::vector<uint8_t>(buffer.begin() + kKeyMaterialOffset,
                                    buffer.begin() + kKeyMaterialOffset + key()->KeyLength);
    }
};

Built Build(const char* text, int keyType, int number = 1, int transmit = 1)
{
    // The profile's key field: 64 bytes, not necessarily terminated.
    char field[kWepKeyTextSize];
    memset(field, 0, sizeof field);
    // A text of 64 characters fills the field and leaves no terminator, which is how the builder's
    // own bound on the scan gets tested.
    memcpy(field, text, strnlen(text, sizeof field));
    Built b;
    // All 88 bytes get the guard value first, then the 72 of the record are cleared, leaving 16
    // guard bytes behind it.
    b.buffer.assign(kWepKeyRecordSize + 16, kGuard);
    memset(b.buffer.data(), 0, kWepKeyRecordSize);
    b.result = BuildWepKeyRecord(reinterpret_cast<NDIS_802_11_KEY*>(b.buffer.data()), field, keyType, number,
                                 transmit);
    return b;
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(static_cast<uint8_t>(v));
    return out;
}

std::vector<uint8_t> Chars(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

void ExpectGuardIntact(const Built& b)
{
    for (size_t i = kWepKeyRecordSize; i < b.buffer.size(); ++i)
        ASSERT_EQ(kGuard, b.buffer[i]) << "written past the record at " << i;
}

}  // namespace

TEST(WepKeyTest, KeyTextsGiveTheKeyBytes)
{
    struct Case {
        const char* text;
        int keyType;
        std::vector<uint8_t> material;
    };
    // Type 0 reads hex digits in either case, two to a byte: 10 digits give 5 bytes and 26 give
    // 13. Other types take 5 or 13 characters as they stand.
    const Case cases[] = {
        {"0102030405", 0, Bytes({1, 2, 3, 4, 5})},
        {"ABCDE", 1, Chars("ABCDE")},
        {"0123456789abcdefABCDEF0123", 0,
         Bytes({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xAB, 0xCD, 0xEF, 0x01, 0x23})},
        {"Thirteen char", 1, Chars("Thirteen char")},
        // Any non-zero type takes the text as typed characters.
        {"0102030405abc", 1, Chars("0102030405abc")},
        {"12345", 7, Chars("12345")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " type " + std::to_string(c.keyType));
        Built b = Build(c.text, c.keyType);
        ASSERT_EQ(1, b.result);
        EXPECT_EQ(c.material, b.material());
        EXPECT_EQ(c.material.size(), b.key()->KeyLength);
        // Length is the key length plus 39, so 5 bytes give 44 and 13 give 52, both within the
        // 72-byte record.
        EXPECT_EQ(c.material.size() + 39, b.key()->Length);
        EXPECT_LE(b.key()->Length, kWepKeyRecordSize);
        // Six bytes of 0xFF are the broadcast address, so the key is not tied to one access point.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(0xFF, b.key()->BSSID[i]);
        EXPECT_EQ(0u, b.key()->KeyRSC);
        ExpectGuardIntact(b);
    }
}

TEST(WepKeyTest, KeysOfOtherLengthsAreRefused)
{
    // Both 64-character texts fill the key field to its last byte, so the length has to be found
    // without a terminator.
    const std::string letters64(64, 'k');
    const std::string hex64(64, 'a');
    const struct {
        const char* text;
        int keyType;
    } cases[] = {
        {"01020", 0},          // 2 bytes and a digit
        {"01020304", 0},       // 4 bytes
        {"01zz030405", 0},     // ten characters, not all digits
        {"0102030405", 1},     // ten typed characters
        {"ABCDEFG", 1},        // 7 bytes
        {"AB", 1},
        {"0102030405060708090a0b0c0d0e0f10", 0},  // 16 bytes
        {hex64.c_str(), 0},
        {letters64.c_str(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " type " + std::to_string(c.keyType));
        Built b = Build(c.text, c.keyType);
        EXPECT_EQ(-1, b.result);
        // A refused key must leave the record as it was, here all zero, with no half-written
        // header.
        EXPECT_EQ(std::vector<uint8_t>(kWepKeyRecordSize, 0),
                  std::vector<uint8_t>(b.buffer.begin(), b.buffer.begin() + kWepKeyRecordSize));
        EXPECT_EQ(-1, WepKeyLength(c.text, c.keyType));
    }
    // An empty text counts as 0 and not as -1, which lets a caller tell an unused slot from a bad
    // key.
    EXPECT_EQ(0, WepKeyLength("", 0));
    EXPECT_EQ(5, WepKeyLength("0a1B2c3D4e", 0));
    EXPECT_EQ(13, WepKeyLength("workshop-key!", 1));
}

TEST(WepKeyTest, HexAndCharacterFormsOfOneKeyGiveTheSameRecord)
{
    // 41 to 45 are the hex codes of the letters A to E. The whole buffers are compared, so headers
    // and guard bytes must agree as well as the key.
    Built hex = Build("4142434445", 0, 2, 2);
    Built chars = Build("ABCDE", 1, 2, 2);
    ASSERT_EQ(1, hex.result);
    ASSERT_EQ(1, chars.result);
    EXPECT_EQ(5u, hex.key()->KeyLength);
    EXPECT_EQ(44u, hex.key()->Length);
    EXPECT_EQ(hex.buffer, chars.buffer);
}

TEST(WepKeyTest, KeyIndexCarriesTheTransmitFlag)
{
    struct Case {
        int number, transmit;
        ULONG index;
    };
    // The index is the slot number less one, with the top bit set only when the slot is the
    // transmit slot: 3 of 3 gives 0x80000002, while 4 with transmit 1 gives plain 3. Transmit 0
    // matches no slot.
    const Case cases[] = {{1, 1, 0x80000000u}, {1, 3, 0}, {3, 3, 0x80000002u}, {4, 1, 3}, {2, 0, 1}};
    for (const Case& c : cases) {
        Built b = Build("0102030405", 0, c.number, c.transmit);
        EXPECT_EQ(c.index, b.key()->KeyIndex) << c.number << "/" << c.transmit;
    }
}

TEST(WepKeyTest, EmptyKeyLeavesTheBufferAlone)
{
    // The buffer is filled with 0x5A rather than zero, so that even clearing the record would
    // show.
    std::vector<uint8_t> buffer(kWepKeyRecordSize, 0x5A);
    char field[kWepKeyTextSize] = {};
    EXPECT_EQ(0, BuildWepKeyRecord(reinterpret_cast<NDIS_802_11_KEY*>(buffer.data()), field, 0, 1, 1));
    EXPECT_EQ(std::vector<uint8_t>(kWepKeyRecordSize, 0x5A), buffer);
}

TEST(WepKeyTest, EngineSlotBuildsTheSameRecord)
{
    MS80211 engine(nullptr);
    // The buffer starts at zero because Build clears its own, and the two are compared over the
    // full 72 bytes.
    std::vector<uint8_t> viaEngine(kWepKeyRecordSize, 0);
    EXPECT_EQ(1, engine.MakeWEPKey(reinterpret_cast<NDIS_802_11_KEY*>(viaEngine.data()), "ABCDE", 1, 3, 3));
    Built direct = Build("ABCDE", 1, 3, 3);
    EXPECT_EQ(std::vector<uint8_t>(direct.buffer.begin(), direct.buffer.begin() + kWepKeyRecordSize), viaEngine);
    char empty[kWepKeyTextSize] = {};
    EXPECT_EQ(0, engine.MakeWEPKey(reinterpret_cast<NDIS_802_11_KEY*>(viaEngine.data()), empty, 0, 1, 1));
    // Two bytes are not a valid key length. The engine slot answers 0 for this as it does for an
    // empty key, so its callers see only built or not built.
    EXPECT_EQ(0, engine.MakeWEPKey(reinterpret_cast<NDIS_802_11_KEY*>(viaEngine.data()), "0102", 0, 1, 1));
}

TEST(WepKeyTest, WpaNoneRecordCarriesThePairwiseMasterKey)
{
    uint8_t pmk[kWpaNoneKeyLength];
    // The bytes run from 1 to 32, so a shifted or shortened copy would show up in the comparison.
    for (size_t i = 0; i < sizeof pmk; ++i)
        pmk[i] = static_cast<uint8_t>(i + 1);
    std::vector<uint8_t> block(kWpaNoneKeyBlockSize, 0);
    BuildWpaNoneKeyRecord(block.data(), pmk);
    const NDIS_802_11_KEY* key = reinterpret_cast<const NDIS_802_11_KEY*>(block.data());
    // 71 is a 32-byte header, the 32-byte key and seven zero bytes after it. The length is the
    // whole block, while KeyLength counts the key alone.
    EXPECT_EQ(71u, key->Length);
    EXPECT_EQ(0x80000000u, key->KeyIndex);
    EXPECT_EQ(32u, key->KeyLength);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(0xFF, key->BSSID[i]);
    EXPECT_EQ(std::vector<uint8_t>(pmk, pmk + 32), std::vector<uint8_t>(block.begin() + 32, block.begin() + 64));
    EXPECT_EQ(std::vector<uint8_t>(7, 0), std::vector<uint8_t>(block.begin() + 64, block.end()));
}
