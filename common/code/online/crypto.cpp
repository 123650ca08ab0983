/*
 * Computes MD5 digests, either in one call or piece by piece over a context the caller owns. Init
 * must come first, then Update as often as there is data, then Final, which ends the message by
 * feeding its own padding through Update. Update gathers bytes in the context's 64-byte block and
 * hands each full block to the transform, so how the input is split does not change the digest.
 */
#include "common/code/online/crypto.h"

#include <cstring>

namespace {

constexpr uint32_t kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 5, 9,  14, 20, 5, 9,
                                 14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                 4, 11, 16, 23, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// n must be 1 to 31: at 0 the right shift would be by 32, which is undefined for a 32-bit word.
// The shifts used run from 4 to 23.
uint32_t Rotate(uint32_t x, uint32_t n) { return (x << n) | (x >> (32 - n)); }

}  // namespace

void Crypto_Md5Transform(uint32_t state[4], const uint8_t p[64])
{
    uint32_t m[16];
    // Words are put together from bytes, low byte first, so the result depends neither on the
    // host's byte order nor on the alignment of p.
    for (int32_t i = 0; i < 16; ++i)
        m[i] = static_cast<uint32_t>(p[i * 4]) | static_cast<uint32_t>(p[i * 4 + 1]) << 8 |
               static_cast<uint32_t>(p[i * 4 + 2]) << 16 | static_cast<uint32_t>(p[i * 4 + 3]) << 24;
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (uint32_t i = 0; i < 64; ++i) {
        uint32_t f, g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const uint32_t next = d;
        d = c;
        c = b;
        b = b + Rotate(a + f + kSine[i] + m[g], kShift[i]);
        a = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void Crypto_Md5Init(CRYPTO_MD5* context)
{
    std::memset(context, 0, sizeof *context);
    context->state[0] = 0x67452301u;
    context->state[1] = 0xefcdab89u;
    context->state[2] = 0x98badcfeu;
    context->state[3] = 0x10325476u;
}

void Crypto_Md5Update(CRYPTO_MD5* context, const void* data, uint32_t size)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    // Bytes already waiting in the block: the bit count over 8, modulo 64. After 70 bytes the
    // count is 560, so fill is 6.
    uint32_t fill = (context->bits[0] >> 3) & 63u;
    const uint32_t low = context->bits[0] + (size << 3);
    if (low < context->bits[0]) ++context->bits[1];
    context->bits[0] = low;
    // The top three bits of size fall out of size << 3 and belong to the high word: 0x20000000
    // bytes add 0 to the low word and 1 here.
    context->bits[1] += size >> 29;
    while (size > 0) {
        const uint32_t take = size < 64u - fill ? size : 64u - fill;
        std::memcpy(context->block + fill, p, take);
        fill += take;
        p += take;
        size -= take;
        if (fill == 64) {
            Crypto_Md5Transform(context->state, context->block);
            fill = 0;
        }
    }
}

void Crypto_Md5Final(CRYPTO_MD5* context, uint8_t out[CRYPTO_MD5_DIGEST_SIZE])
{
    // Taken before the padding, because Update counts the padding bytes too.
    const uint32_t bits[2] = {context->bits[0], context->bits[1]};
    uint8_t length[8];
    for (int32_t i = 0; i < 8; ++i) length[i] = static_cast<uint8_t>(bits[i / 4] >> (8 * (i % 4)));
    // The one bit, then zeros up to 56 bytes of a block, then the bit count.
    static const uint8_t kPad[64] = {0x80};
    const uint32_t fill = (bits[0] >> 3) & 63u;
    // Fills up to 56 modulo 64, leaving 8 bytes for the length: fill 3 pads 53 bytes, fill 60 pads
    // 60 and runs into a second block.
    Crypto_Md5Update(context, kPad, fill < 56 ? 56 - fill : 120 - fill);
    Crypto_Md5Update(context, length, 8);
    for (int32_t i = 0; i < 4; ++i)
        for (int32_t k = 0; k < 4; ++k) context->digest[i * 4 + k] = static_cast<uint8_t>(context->state[i] >> (8 * k));
    if (out != nullptr) std::memcpy(out, context->digest, CRYPTO_MD5_DIGEST_SIZE);
}

void Crypto_Md5Digest(const void* data, uint32_t size, uint8_t out[CRYPTO_MD5_DIGEST_SIZE])
{
    CRYPTO_MD5 context;
    Crypto_Md5Init(&context);
    Crypto_Md5Update(&context, data, size);
    Crypto_Md5Final(&context, out);
}
