// The WPA pass-phrase hash: PBKDF2 with HMAC-SHA1, as IEEE 802.11i maps a
// pass phrase and an SSID to the pre-shared key.
#pragma once

#include <stdint.h>

#include "Sha1.h"

// HMAC (RFC 2104) with SHA-1 and a 64-byte block; a key longer than the
// block is replaced by its digest first.
void HmacSha1(const uint8_t* message, int messageLength, const uint8_t* key, int keyLength,
              uint8_t out[kSha1DigestSize]);

// Block blockIndex (from 1) of PBKDF2 (RFC 2898) with HMAC-SHA1: the password
// text is the HMAC key; an iteration count of 1 or less gives U1.
void Pbkdf2Sha1Block(const char* password, const uint8_t* salt, int saltLength, int iterations, int blockIndex,
                     uint8_t out[kSha1DigestSize]);

namespace AdapterFunc {

constexpr int kPassPhraseMaxLength = 63;
constexpr int kSsidMaxLength = 32;
constexpr int kPasswordHashSize = 40;

// Writes 40 bytes into key: the 32-byte pre-shared key followed by the other
// 8 bytes of the second PBKDF2 block (4096 iterations). Returns 1, or 0
// without writing when the pass phrase is longer than 63 characters, the
// SSID longer than 32 bytes, or an argument is missing.
int PasswordHash(const char* passPhrase, const uint8_t* ssid, int ssidLength, uint8_t* key);

}  // namespace AdapterFunc
