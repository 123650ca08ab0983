// The online client's ciphers: Blowfish for the seed exchange and digest-keyed buffers, SHA-1
// for digests, and the byte-stream cipher that protects each direction of a connection. The
// published algorithms are kept with two departures a peer must follow: Blowfish takes a block's
// halves little-endian from memory, and SHA-1 reads its message words and writes its digest
// words little-endian.
#pragma once

#include <cstdint>

#include "common/code/online/crypto.h"

enum : uint32_t {
    CRYPTO_BLOWFISH_KEY_MAX = 64,
    CRYPTO_SHA1_DIGEST_SIZE = 20,
    CRYPTO_STREAM_ENTRIES = 55,
    CRYPTO_STREAM_SEED_SIZE = 16,
};

struct CRYPTO_BLOWFISH {
    uint32_t p[18];
    uint32_t s[4][256];
    uint32_t keyLength;
    uint8_t key[CRYPTO_BLOWFISH_KEY_MAX];
    uint32_t extra;  // set from the key schedule's last argument
};

struct CRYPTO_SHA1 {
    uint32_t h[5];
    uint32_t bitsHigh, bitsLow;
    uint32_t fill;    // bytes of the current block
    uint32_t padded;  // the padding byte is written
    uint32_t w[80];   // the schedule; its first 16 words are the block buffer
};

// One direction's generator: an additive lagged-Fibonacci sequence of 64-bit entries.
struct CRYPTO_STREAM {
    int32_t j, k;
    uint32_t low[CRYPTO_STREAM_ENTRIES];
    uint32_t high[CRYPTO_STREAM_ENTRIES];
};

// The 16 bytes of the handshake that seed both directions' generators.
struct CRYPTO_STREAM_SEED {
    uint32_t seed;
    uint32_t firstMask;
    uint32_t secondMask;
    uint32_t warmUp;
};

// Key schedule from `length` key bytes (taken cyclically; an empty key leaves the initial tables).
void Crypto_BlowfishSetKey(CRYPTO_BLOWFISH* context, const uint8_t* key, uint32_t length, uint32_t extra = 0);
void Crypto_BlowfishEncrypt(const CRYPTO_BLOWFISH* context, uint32_t* left, uint32_t* right);
void Crypto_BlowfishDecrypt(const CRYPTO_BLOWFISH* context, uint32_t* left, uint32_t* right);
// (length + 7) / 8 blocks of 8 bytes, each on its own; destination may equal source. Both buffers
// hold the length rounded up to a multiple of 8.
void Crypto_BlowfishEncryptEcb(const CRYPTO_BLOWFISH* context, uint8_t* destination, const uint8_t* source,
                               uint32_t length);
void Crypto_BlowfishDecryptEcb(const CRYPTO_BLOWFISH* context, uint8_t* destination, const uint8_t* source,
                               uint32_t length);
// Keeps a key of at most 64 bytes in the context; a longer one is refused (0, nothing stored).
uint32_t Crypto_BlowfishStoreKey(CRYPTO_BLOWFISH* context, const uint8_t* key, uint32_t length);

void Crypto_Sha1Init(CRYPTO_SHA1* context);
void Crypto_Sha1Update(CRYPTO_SHA1* context, const void* data, uint32_t length);
void Crypto_Sha1Final(CRYPTO_SHA1* context, uint8_t digest[CRYPTO_SHA1_DIGEST_SIZE]);

// Blowfish ECB in place under the SHA-1 digest of first followed by second. The buffer holds the
// length rounded up to a multiple of 8; encrypting returns that rounded length.
uint32_t Crypto_DigestKeyEncrypt(uint8_t* buffer, uint32_t length, const void* first, uint32_t firstLength,
                                 const void* second, uint32_t secondLength);
void Crypto_DigestKeyDecrypt(uint8_t* buffer, uint32_t length, const void* first, uint32_t firstLength,
                             const void* second, uint32_t secondLength);

// The seed record as it travels (four little-endian words).
CRYPTO_STREAM_SEED Crypto_StreamSeedFromBytes(const uint8_t bytes[CRYPTO_STREAM_SEED_SIZE]);
void Crypto_StreamSeed(const CRYPTO_STREAM_SEED* seed, CRYPTO_STREAM* stream);
// The next key-stream byte, 1..255: a zero byte is never sent unchanged.
uint8_t Crypto_StreamNextByte(CRYPTO_STREAM* stream);
// destination[i] = source[i] XOR the next key-stream byte; destination may equal source.
void Crypto_StreamApply(uint32_t length, CRYPTO_STREAM* stream, uint8_t* destination, const uint8_t* source);
