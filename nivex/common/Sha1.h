// SHA-1 (FIPS 180-1), the digest under the pass-phrase hash.
#pragma once

#include <stddef.h>
#include <stdint.h>

struct Sha1Context {
    uint32_t State[5];     // chaining words
    uint32_t Schedule[80]; // message schedule of the block being run
    uint8_t Block[64];     // bytes of the current block
    uint32_t BlockUsed;    // bytes held in Block
    uint32_t BitCount[2];  // message length in bits: [0] low word, [1] high word
};

constexpr size_t kSha1DigestSize = 20;
constexpr size_t kSha1BlockSize = 64;

void Sha1Init(Sha1Context* ctx);
void Sha1Update(Sha1Context* ctx, const void* data, size_t length);
// Pads, writes the 20-byte digest and initialises the context again.
void Sha1Final(Sha1Context* ctx, uint8_t digest[kSha1DigestSize]);
// Runs one 64-byte block through the chaining words.
void Sha1Transform(Sha1Context* ctx, const uint8_t block[kSha1BlockSize]);
