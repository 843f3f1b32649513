/*
 * Derives 40 key bytes from a pass phrase and an SSID by repeated keyed SHA-1 hashing.
 * PasswordHash checks the arguments and asks Pbkdf2Sha1Block for blocks 1 and 2; each block runs
 * HmacSha1 once per iteration and folds the results together with XOR. The two lower functions
 * clamp negative lengths to 0 but expect valid pointers.
 */
#include "PasswordHash.h"

#include <string.h>

void HmacSha1(const uint8_t* message, int messageLength, const uint8_t* key, int keyLength,
              uint8_t out[kSha1DigestSize])
{
    Sha1Context ctx;
    // The zero fill pads a short key to the full block. A key of exactly 64 bytes is used as it
    // is; a longer one leaves its 20-byte digest followed by 44 zeros.
    uint8_t keyBlock[kSha1BlockSize] = {};
    if (keyLength < 0)
        keyLength = 0;
    if (messageLength < 0)
        messageLength = 0;
    if (static_cast<size_t>(keyLength) > kSha1BlockSize) {
        Sha1Init(&ctx);
        Sha1Update(&ctx, key, static_cast<size_t>(keyLength));
        Sha1Final(&ctx, keyBlock);
    } else if (keyLength > 0) {
        memcpy(keyBlock, key, static_cast<size_t>(keyLength));
    }

    uint8_t pad[kSha1BlockSize];
    uint8_t inner[kSha1DigestSize];
    for (size_t i = 0; i < kSha1BlockSize; ++i)
        pad[i] = keyBlock[i] ^ 0x36;
    Sha1Init(&ctx);
    Sha1Update(&ctx, pad, sizeof pad);
    Sha1Update(&ctx, message, static_cast<size_t>(messageLength));
    Sha1Final(&ctx, inner);

    for (size_t i = 0; i < kSha1BlockSize; ++i)
        pad[i] = keyBlock[i] ^ 0x5C;
    Sha1Update(&ctx, pad, sizeof pad);
    Sha1Update(&ctx, inner, sizeof inner);
    Sha1Final(&ctx, out);
}

void Pbkdf2Sha1Block(const char* password, const uint8_t* salt, int saltLength, int iterations, int blockIndex,
                     uint8_t out[kSha1DigestSize])
{
    const uint8_t* key = reinterpret_cast<const uint8_t*>(password);
    const int keyLength = static_cast<int>(strlen(password));
    if (saltLength < 0)
        saltLength = 0;

    // U1 = HMAC(password, salt || INT(blockIndex)); the salt is at most an
    // SSID here, but any length is taken.
    const size_t first = static_cast<size_t>(saltLength) + 4;
    // A salt of up to 64 bytes plus the 4 index bytes fits on the stack; a longer one goes to the
    // heap and is freed after the first HMAC.
    uint8_t small[64 + 4];
    uint8_t* message = first <= sizeof small ? small : new uint8_t[first];
    if (saltLength > 0)
        memcpy(message, salt, static_cast<size_t>(saltLength));
    const uint32_t index = static_cast<uint32_t>(blockIndex);
    // The block index follows the salt with its highest byte first, so block 1 appends 00 00 00
    // 01.
    message[saltLength] = static_cast<uint8_t>(index >> 24);
    message[saltLength + 1] = static_cast<uint8_t>(index >> 16);
    message[saltLength + 2] = static_cast<uint8_t>(index >> 8);
    message[saltLength + 3] = static_cast<uint8_t>(index);

    uint8_t u[kSha1DigestSize];
    HmacSha1(message, static_cast<int>(first), key, keyLength, u);
    if (message != small)
        delete[] message;
    memcpy(out, u, sizeof u);

    // U1 is already in out, so 4096 iterations mean 4095 more rounds here.
    for (int j = 2; j <= iterations; ++j) {
        // u is both message and result. This works because HmacSha1 has taken in the whole message
        // before it writes to out.
        HmacSha1(u, sizeof u, key, keyLength, u);
        for (size_t i = 0; i < sizeof u; ++i)
            out[i] ^= u[i];
    }
}

namespace AdapterFunc {

int PasswordHash(const char* passPhrase, const uint8_t* ssid, int ssidLength, uint8_t* key)
{
    if (!passPhrase || !key || ssidLength < 0 || (ssidLength > 0 && !ssid))
        return 0;
    // Looking at no more than 64 characters is enough to refuse a longer phrase, and it bounds the
    // read when no NUL follows. An empty phrase is accepted.
    if (strnlen(passPhrase, kPassPhraseMaxLength + 1) > static_cast<size_t>(kPassPhraseMaxLength) ||
        ssidLength > kSsidMaxLength)
        return 0;
    Pbkdf2Sha1Block(passPhrase, ssid, ssidLength, 4096, 1, key);
    // Block 2 fills bytes 20 to 39. The phrase and SSID are read again here, after block 1 was
    // stored, so key must not overlap them.
    Pbkdf2Sha1Block(passPhrase, ssid, ssidLength, 4096, 2, key + kSha1DigestSize);
    return 1;
}

}  // namespace AdapterFunc
