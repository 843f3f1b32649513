/*
 * Computes SHA-1 over data supplied in pieces of any length. Sha1Init must run before the first
 * Sha1Update, which gathers bytes in Block and runs Sha1Transform whenever 64 are there. Sha1Final
 * sends the padding through the same path and then writes the digest. All the state is in the
 * caller's context, so separate messages need separate contexts.
 */
#include "Sha1.h"

#include <string.h>

namespace {

// n must be 1 to 31, because shifting a 32-bit value by 32 is undefined; the calls here use 1, 5
// and 30.
inline uint32_t Rol(uint32_t x, unsigned n)
{
    return (x << n) | (x >> (32 - n));
}

}  // namespace

void Sha1Init(Sha1Context* ctx)
{
    ctx->State[0] = 0x67452301u;
    ctx->State[1] = 0xEFCDAB89u;
    ctx->State[2] = 0x98BADCFEu;
    ctx->State[3] = 0x10325476u;
    ctx->State[4] = 0xC3D2E1F0u;
    memset(ctx->Schedule, 0, sizeof ctx->Schedule);
    memset(ctx->Block, 0, sizeof ctx->Block);
    ctx->BlockUsed = 0;
    ctx->BitCount[0] = ctx->BitCount[1] = 0;
}

void Sha1Transform(Sha1Context* ctx, const uint8_t block[kSha1BlockSize])
{
    uint32_t* w = ctx->Schedule;
    // Words are read high byte first whatever the machine's byte order: bytes 01 02 03 04 give
    // 0x01020304.
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 | uint32_t(block[4 * i + 2]) << 8 |
               uint32_t(block[4 * i + 3]);
    for (int i = 16; i < 80; ++i)
        w[i] = Rol(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);

    uint32_t a = ctx->State[0], b = ctx->State[1], c = ctx->State[2], d = ctx->State[3], e = ctx->State[4];
    for (int i = 0; i < 80; ++i) {
        uint32_t f, k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        const uint32_t t = Rol(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = Rol(b, 30);
        b = a;
        a = t;
    }
    ctx->State[0] += a;
    ctx->State[1] += b;
    ctx->State[2] += c;
    ctx->State[3] += d;
    ctx->State[4] += e;
}

void Sha1Update(Sha1Context* ctx, const void* data, size_t length)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    while (length > 0) {
        size_t take = kSha1BlockSize - ctx->BlockUsed;
        if (take > length)
            take = length;
        memcpy(ctx->Block + ctx->BlockUsed, p, take);
        ctx->BlockUsed += static_cast<uint32_t>(take);
        p += take;
        length -= take;

        // The two words are joined so that a carry reaches the high one: with the low word at
        // 0xFFFFFE00, 64 more bytes (512 bits) make it 0 and raise the high word by 1.
        const uint64_t bits = (uint64_t(ctx->BitCount[1]) << 32 | ctx->BitCount[0]) + uint64_t(take) * 8;
        ctx->BitCount[0] = static_cast<uint32_t>(bits);
        ctx->BitCount[1] = static_cast<uint32_t>(bits >> 32);

        if (ctx->BlockUsed == kSha1BlockSize) {
            Sha1Transform(ctx, ctx->Block);
            ctx->BlockUsed = 0;
        }
    }
}

void Sha1Final(Sha1Context* ctx, uint8_t digest[kSha1DigestSize])
{
    // The length is saved before the padding, since the Sha1Update calls below add the padding to
    // BitCount as well.
    uint8_t length[8];
    for (int i = 0; i < 4; ++i) {
        length[i] = static_cast<uint8_t>(ctx->BitCount[1] >> (24 - 8 * i));
        length[4 + i] = static_cast<uint8_t>(ctx->BitCount[0] >> (24 - 8 * i));
    }
    const uint8_t pad = 0x80;
    const uint8_t zero = 0;
    Sha1Update(ctx, &pad, 1);
    // Zeros run up to offset 56, leaving 8 bytes for the length. With 60 bytes held, the 0x80
    // makes 61, three zeros complete that block and 56 more go into the next.
    while (ctx->BlockUsed != 56)
        Sha1Update(ctx, &zero, 1);
    Sha1Update(ctx, length, sizeof length);

    for (int i = 0; i < 5; ++i) {
        digest[4 * i] = static_cast<uint8_t>(ctx->State[i] >> 24);
        digest[4 * i + 1] = static_cast<uint8_t>(ctx->State[i] >> 16);
        digest[4 * i + 2] = static_cast<uint8_t>(ctx->State[i] >> 8);
        digest[4 * i + 3] = static_cast<uint8_t>(ctx->State[i]);
    }
    Sha1Init(ctx);
}
