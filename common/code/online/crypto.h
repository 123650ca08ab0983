// Message digests of downloaded data: a playlist or skin keeps the digest of the bytes it came
// from, so a later download of the same bytes can be recognised.
#pragma once

#include <cstdint>

enum : uint32_t { CRYPTO_MD5_DIGEST_SIZE = 16 };

// The MD5 digest of the bytes (16 bytes written to out).
void Crypto_Md5Digest(const void* data, uint32_t size, uint8_t out[CRYPTO_MD5_DIGEST_SIZE]);
