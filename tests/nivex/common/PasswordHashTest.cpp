// SHA-1, HMAC-SHA1, PBKDF2 and the pass-phrase hash against published and
// independently computed answers; the export as a host calls it.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "Nivex.h"
#include "PasswordHash.h"
#include "Sha1.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// Writes the high half of each byte first, in lower case, to match the expected strings. It does
// not use the library's own hex codec, so an error there cannot hide one in a digest.
std::string Hex(const uint8_t* bytes, size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < n; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// Feeds the message in pieces of at most chunk bytes. The chunk must not be 0, or the loop would
// never advance. An empty message makes no update call, so its digest comes from Init and Final
// alone.
std::string Sha1Hex(const std::string& message, size_t chunk)
{
    Sha1Context ctx;
    Sha1Init(&ctx);
    for (size_t at = 0; at < message.size(); at += chunk)
        Sha1Update(&ctx, message.data() + at, std::min(chunk, message.size() - at));
    uint8_t digest[kSha1DigestSize];
    Sha1Final(&ctx, digest);
    return Hex(digest, sizeof digest);
}

const uint8_t* Bytes(const char* text)
{
    return reinterpret_cast<const uint8_t*>(text);
}


}  // namespace

TEST(Sha1Test, KnownDigestsWhateverTheChunking)
{
    const struct {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        // 56 bytes: the padding needs a second block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    // SHA-1 works on 64-byte blocks: 63 leaves each piece one byte short of a block, 64 fills one
    // exactly, and 1000 spans 15 blocks with 40 bytes left to buffer.
    for (const auto& c : cases)
        for (size_t chunk : {size_t(1), size_t(63), size_t(64), size_t(1000)})
            EXPECT_EQ(Sha1Hex(c.message, chunk), c.digest) << c.message.size() << " bytes in chunks of " << chunk;
}

// No Init stands between the two messages, so the second digest is that of "abc" only if Final
// resets the context and no trace of "junk" remains.
TEST(Sha1Test, FinalLeavesAFreshContext)
{
    Sha1Context ctx;
    Sha1Init(&ctx);
    uint8_t digest[kSha1DigestSize];
    Sha1Update(&ctx, "junk", 4);
    Sha1Final(&ctx, digest);
    Sha1Update(&ctx, "abc", 3);
    Sha1Final(&ctx, digest);
    EXPECT_EQ(Hex(digest, sizeof digest), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(HmacSha1Test, Rfc2202Cases)
{
    uint8_t out[kSha1DigestSize];
    const char jefeText[] = "what do ya want for nothing?";
    // The message comes first and the key second, each with its length.
    HmacSha1(Bytes(jefeText), static_cast<int>(strlen(jefeText)), Bytes("Jefe"), 4, out);
    EXPECT_EQ(Hex(out, sizeof out), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");

    // A key longer than the block is hashed first.
    const std::vector<uint8_t> longKey(80, 0xaa);
    const char longText[] = "Test Using Larger Than Block-Size Key - Hash Key First";
    HmacSha1(Bytes(longText), static_cast<int>(strlen(longText)), longKey.data(), 80, out);
    EXPECT_EQ(Hex(out, sizeof out), "aa4ae5e15272d00e95705637ce8a3b55ed402112");
}

TEST(Pbkdf2Test, BlocksAndIterations)
{
    uint8_t out[kSha1DigestSize];
    // The two numbers after the salt length are the iteration count and the block index, which
    // starts at 1. One call yields one block of 20 bytes.
    Pbkdf2Sha1Block("password", Bytes("salt"), 4, 1, 1, out);
    EXPECT_EQ(Hex(out, sizeof out), "0c60c80f961f0e71f3a9b524af6012062fe037a6");
    Pbkdf2Sha1Block("password", Bytes("salt"), 4, 0, 1, out);
    EXPECT_EQ(Hex(out, sizeof out), "0c60c80f961f0e71f3a9b524af6012062fe037a6") << "a count below 1 gives U1";
    Pbkdf2Sha1Block("password", Bytes("salt"), 4, 2, 1, out);
    EXPECT_EQ(Hex(out, sizeof out), "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957");
    // The password is the HMAC key, so 70 characters take the path that hashes a long key first.
    Pbkdf2Sha1Block(std::string(70, 'x').c_str(), Bytes("salt"), 4, 2, 1, out);
    EXPECT_EQ(Hex(out, sizeof out), "3222a929345d9938ebba4908a4e69edcee700281") << "a password longer than the block";

    // RFC 6070: 25 bytes span the first block and the start of the second.
    const char salt[] = "saltSALTsaltSALTsaltSALTsaltSALTsalt";
    // Each call fills 20 bytes, so the 25 bytes compared are all of block 1 and 5 bytes of block
    // 2. This is also the case that proves the block index enters the result.
    uint8_t two[2 * kSha1DigestSize];
    Pbkdf2Sha1Block("passwordPASSWORDpassword", Bytes(salt), 36, 4096, 1, two);
    Pbkdf2Sha1Block("passwordPASSWORDpassword", Bytes(salt), 36, 4096, 2, two + kSha1DigestSize);
    EXPECT_EQ(Hex(two, 25), "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038");
}

// The result is two whole SHA-1 blocks, 40 bytes. A WPA pre-shared key takes the first 32, and the
// other 8 are the rest of the second block. A caller must therefore provide 40 bytes, not 32.
TEST(PasswordHashTest, PreSharedKeysAndTheEightBytesAfterThem)
{
    const struct {
        std::string passPhrase, ssid;
        const char* key40;
    } cases[] = {
        {"password", "IEEE",
         "f42c6fc52df0ebef9ebb4b90b38a5f902e83fe1b135a70e23aed762e9710a12e4888f197a3680415"},
        {"ThisIsAPassword", "ThisIsASSID",
         "0dc0d6eb90555ed6419756b9a15ec3e3209b63df707dd508d14581f8982721afcac2806de3fd47a8"},
        // The longest pass phrase and SSID that are hashed.
        {std::string(63, 'a'), std::string(32, 'S'),
         "855790e2ff61bf4f27529411bce6fbd5b3a1537acb6880e0a47f615a0ce8c9d2b10d1e17f4100688"},
    };
    for (const auto& c : cases) {
        // Four spare bytes after the result hold a pattern that shows any write past its end.
        uint8_t key[AdapterFunc::kPasswordHashSize + 4];
        memset(key, 0xEE, sizeof key);
        ASSERT_EQ(AdapterFunc::PasswordHash(c.passPhrase.c_str(), Bytes(c.ssid.c_str()),
                                            static_cast<int>(c.ssid.size()), key),
                  1);
        EXPECT_EQ(Hex(key, 40), c.key40) << c.passPhrase;
        EXPECT_EQ(Hex(key + 40, 4), "eeeeeeee") << "nothing past the 40 bytes";
    }
}

// A pass phrase may have up to 63 characters and an SSID 0 to 32 bytes. Anything beyond returns 0
// and must leave the output as it was, so a caller can rely on the result alone.
TEST(PasswordHashTest, LimitsRefuseWithoutWriting)
{
    const std::string ssid32(32, 'S');
    const struct {
        std::string passPhrase;
        int ssidLength;
        int result;
    } cases[] = {
        {std::string(64, 'a'), 4, 0},  // a key given as 64 hex digits
        {std::string(200, 'a'), 4, 0},
        {"password", 33, 0},
        {"password", -1, 0},
        {"password", 32, 1},
        {"", 4, 1},  // no lower bound
        {"password", 0, 1},
    };
    for (const auto& c : cases) {
        uint8_t key[40];
        memset(key, 0xEE, sizeof key);
        // Longer than the largest length tried, so 33 is refused for its value and not for lack of
        // data.
        std::vector<uint8_t> ssid(40, 'S');
        EXPECT_EQ(AdapterFunc::PasswordHash(c.passPhrase.c_str(), ssid.data(), c.ssidLength, key), c.result)
            << c.passPhrase.size() << "/" << c.ssidLength;
        if (c.result == 0) {
            EXPECT_EQ(Hex(key, 40), std::string(80, 'e')) << "written although refused";
        }
    }
    uint8_t key[40];
    // A null for the pass phrase, the output or the SSID is refused with 0, even when the other
    // arguments are good.
    EXPECT_EQ(AdapterFunc::PasswordHash(nullptr, Bytes("IEEE"), 4, key), 0);
    EXPECT_EQ(AdapterFunc::PasswordHash("password", Bytes("IEEE"), 4, nullptr), 0);
    EXPECT_EQ(AdapterFunc::PasswordHash("password", nullptr, 4, key), 0);
}

// The export is called straight after the library is loaded, with no set-up call before it, and
// must give the same 40 bytes as the direct call above.
TEST(PasswordHashTest, ExportNeedsNoInitial)
{
    NivexLibrary lib;
    ASSERT_TRUE(lib.Loaded());
    auto hash = NIVEX_EXPORT(lib, NIVR_PasswordHash);
    ASSERT_NE(hash, nullptr);
    uint8_t key[40];
    ASSERT_EQ(hash("password", Bytes("IEEE"), 4, key), 1);
    EXPECT_EQ(Hex(key, 40), "f42c6fc52df0ebef9ebb4b90b38a5f902e83fe1b135a70e23aed762e9710a12e4888f197a3680415");
    // The 63-character limit holds through the export too.
    EXPECT_EQ(hash(std::string(64, '0').c_str(), Bytes("IEEE"), 4, key), 0);
}
