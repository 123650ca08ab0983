// Message digests of downloaded data: a playlist or skin keeps the digest of the bytes it came
// from, so a later download of the same bytes can be recognised; the online client digests its
// messages with the same code.
#pragma once

#include <cstdint>

enum : uint32_t { CRYPTO_MD5_DIGEST_SIZE = 16 };

// An MD5 in progress: the message length in bits (low word, high word), the chaining words, the
// block being filled and, after the final step, the digest.
struct CRYPTO_MD5 {
    uint32_t bits[2];
    uint32_t state[4];
    uint8_t block[64];
    uint8_t digest[CRYPTO_MD5_DIGEST_SIZE];
};

void Crypto_Md5Init(CRYPTO_MD5* context);
void Crypto_Md5Update(CRYPTO_MD5* context, const void* data, uint32_t size);
// Pads, counts and writes the digest into the context (and to out when it is not null).
void Crypto_Md5Final(CRYPTO_MD5* context, uint8_t out[CRYPTO_MD5_DIGEST_SIZE]);
// One 64-byte block into the four chaining words.
void Crypto_Md5Transform(uint32_t state[4], const uint8_t block[64]);

// The MD5 digest of the bytes (16 bytes written to out).
void Crypto_Md5Digest(const void* data, uint32_t size, uint8_t out[CRYPTO_MD5_DIGEST_SIZE]);
