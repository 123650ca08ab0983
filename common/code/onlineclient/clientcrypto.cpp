/*
 * Supplies the client's block cipher, digest and byte stream, mostly on contexts the caller owns.
 * A Blowfish context must go through Crypto_BlowfishSetKey before it enciphers; a digest runs
 * init, updates, then final; a stream must be seeded before it gives bytes. The digest-keyed calls
 * chain the first two: they hash two inputs, key Blowfish with the digest and run it over the
 * caller's buffer in place. Those calls share one static context, so each overwrites the key
 * tables of the call before.
 */
#include "common/code/onlineclient/clientcrypto.h"

#include <cstring>

#include "common/code/onlineclient/clientcrypto_tables.h"

namespace {

// Bytes 01 02 03 04 give 0x04030201. Each byte is widened before its shift, so the top one cannot
// run into a sign bit.
uint32_t LoadLe(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

void StoreLe(uint8_t* p, uint32_t v)
{
    for (int32_t i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Blowfish's round function: the top byte picks from box 0 and the lowest from box 3. The add,
// xor, add order matters, and the sums wrap at 32 bits.
uint32_t F(const CRYPTO_BLOWFISH* c, uint32_t x)
{
    return ((c->s[0][x >> 24] + c->s[1][(x >> 16) & 0xFF]) ^ c->s[2][(x >> 8) & 0xFF]) + c->s[3][x & 0xFF];
}

template <bool kEncrypt>
void EcbBlocks(const CRYPTO_BLOWFISH* context, uint8_t* destination, const uint8_t* source, uint32_t length)
{
    // A partial block counts as a whole one: length 9 gives 2 blocks, so 16 bytes are read and
    // written.
    const uint32_t blocks = (length + 7) / 8;
    for (uint32_t b = 0; b < blocks; ++b) {
        // Both halves are loaded before either is stored, which is what lets destination equal
        // source.
        uint32_t left = LoadLe(source + b * 8), right = LoadLe(source + b * 8 + 4);
        if (kEncrypt) {
            Crypto_BlowfishEncrypt(context, &left, &right);
        } else {
            Crypto_BlowfishDecrypt(context, &left, &right);
        }
        StoreLe(destination + b * 8, left);
        StoreLe(destination + b * 8 + 4, right);
    }
}

// n must lie in 1..31, since 0 would shift right by 32; the callers use 1, 5 and 30.
uint32_t Rotl(uint32_t x, uint32_t n) { return (x << n) | (x >> (32 - n)); }

void Sha1Block(CRYPTO_SHA1* c)
{
    uint32_t* w = c->w;
    // The expansion overwrites words 16 to 79 from the block's 16 words, so w[16] mixes w[13],
    // w[8], w[2] and w[0].
    for (int32_t t = 16; t < 80; ++t) w[t] = Rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    uint32_t a = c->h[0], b = c->h[1], d3 = c->h[2], d = c->h[3], e = c->h[4];
    for (int32_t t = 0; t < 80; ++t) {
        uint32_t f, k;
        if (t < 20) {
            f = (b & d3) | (~b & d);
            k = 0x5A827999u;
        } else if (t < 40) {
            f = b ^ d3 ^ d;
            k = 0x6ED9EBA1u;
        } else if (t < 60) {
            f = (b & d3) | (b & d) | (d3 & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ d3 ^ d;
            k = 0xCA62C1D6u;
        }
        // Computed before the words shift down, because it needs the old a and e.
        const uint32_t next = Rotl(a, 5) + f + e + k + w[t];
        e = d;
        d = d3;
        d3 = Rotl(b, 30);
        b = a;
        a = next;
    }
    // Adding onto the earlier state instead of replacing it chains this block to those before it.
    c->h[0] += a;
    c->h[1] += b;
    c->h[2] += d3;
    c->h[3] += d;
    c->h[4] += e;
}

// The block buffer is the schedule's first 16 words, each filled from four bytes little-endian.
void Sha1PutByte(CRYPTO_SHA1* c, uint32_t at, uint8_t byte)
{
    // Byte 5 goes to word 1 at shift 8. The mask removes what the previous block left there, as
    // the buffer is not cleared between blocks.
    const uint32_t shift = 8 * (at & 3u);
    c->w[at >> 2] = (c->w[at >> 2] & ~(0xFFu << shift)) | static_cast<uint32_t>(byte) << shift;
}

uint32_t Lcg(uint32_t x) { return 1664525u * x + 1013904223u; }

void StreamStep(CRYPTO_STREAM* s)
{
    // A 64-bit add in two halves. An unsigned sum smaller than its operand has wrapped: 0xFFFFFFFF
    // + 2 gives 1, so 1 is carried into the high half.
    const uint32_t low = s->low[s->j] + s->low[s->k];
    const uint32_t carry = low < s->low[s->j] ? 1u : 0u;
    s->high[s->j] = s->high[s->j] + s->high[s->k] + carry;
    s->low[s->j] = low;
}

void StreamAdvance(CRYPTO_STREAM* s)
{
    // Both indices step down and wrap from 0 to 54, which keeps the distance between them (54 and
    // 23 at seeding) the same modulo 55.
    s->k = s->k == 0 ? CRYPTO_STREAM_ENTRIES - 1 : s->k - 1;
    s->j = s->j == 0 ? CRYPTO_STREAM_ENTRIES - 1 : s->j - 1;
}

}  // namespace

void Crypto_BlowfishSetKey(CRYPTO_BLOWFISH* context, const uint8_t* key, uint32_t length, uint32_t extra)
{
    std::memcpy(context->p, kCryptoBlowfishInitP, sizeof context->p);
    std::memcpy(context->s, kCryptoBlowfishInitS, sizeof context->s);
    context->extra = extra;
    if (key != nullptr && length > 0) {
        uint32_t at = 0;
        // Key bytes enter high byte first, unlike the data blocks. A 5-byte key fills word 0 from
        // bytes 0 to 3 and word 1 from bytes 4, 0, 1, 2.
        for (int32_t i = 0; i < 18; ++i) {
            uint32_t word = 0;
            for (int32_t b = 0; b < 4; ++b) {
                word = word << 8 | key[at];
                at = at + 1 == length ? 0 : at + 1;
            }
            context->p[i] ^= word;
        }
    }
    // One block, starting as zeros, is enciphered again and again, and each result replaces the
    // next two table words. Later passes use the words already replaced, so P must be finished
    // before the boxes and the boxes taken in order.
    uint32_t left = 0, right = 0;
    for (int32_t i = 0; i < 18; i += 2) {
        Crypto_BlowfishEncrypt(context, &left, &right);
        context->p[i] = left;
        context->p[i + 1] = right;
    }
    for (int32_t box = 0; box < 4; ++box) {
        for (int32_t i = 0; i < 256; i += 2) {
            Crypto_BlowfishEncrypt(context, &left, &right);
            context->s[box][i] = left;
            context->s[box][i + 1] = right;
        }
    }
}

namespace {

// Sixteen rounds with the P-array taken forwards (enciphering) or backwards (deciphering).
void Rounds(const CRYPTO_BLOWFISH* context, uint32_t* left, uint32_t* right, bool forwards)
{
    uint32_t l = *left, r = *right;
    for (int32_t i = 0; i < 16; ++i) {
        // Enciphering takes p[0] to p[15], deciphering p[17] down to p[2]; the two words left over
        // whiten the output, where the halves are crossed to undo the last swap.
        l ^= context->p[forwards ? i : 17 - i];
        r ^= F(context, l);
        const uint32_t t = l;
        l = r;
        r = t;
    }
    *left = r ^ context->p[forwards ? 17 : 0];
    *right = l ^ context->p[forwards ? 16 : 1];
}

}  // namespace

void Crypto_BlowfishEncrypt(const CRYPTO_BLOWFISH* context, uint32_t* left, uint32_t* right) { Rounds(context, left, right, true); }
void Crypto_BlowfishDecrypt(const CRYPTO_BLOWFISH* context, uint32_t* left, uint32_t* right) { Rounds(context, left, right, false); }

void Crypto_BlowfishEncryptEcb(const CRYPTO_BLOWFISH* context, uint8_t* destination, const uint8_t* source,
                               uint32_t length)
{
    EcbBlocks<true>(context, destination, source, length);
}

void Crypto_BlowfishDecryptEcb(const CRYPTO_BLOWFISH* context, uint8_t* destination, const uint8_t* source,
                               uint32_t length)
{
    EcbBlocks<false>(context, destination, source, length);
}

uint32_t Crypto_BlowfishStoreKey(CRYPTO_BLOWFISH* context, const uint8_t* key, uint32_t length)
{
    // Storing does not run the key schedule. An empty key is accepted and also returns 0, but it
    // sets keyLength to 0, while a refusal leaves the context as it was.
    if (length > CRYPTO_BLOWFISH_KEY_MAX || (key == nullptr && length > 0)) return 0;
    if (length > 0) std::memcpy(context->key, key, length);
    context->keyLength = length;
    return length;
}

void Crypto_Sha1Init(CRYPTO_SHA1* context)
{
    std::memset(context, 0, sizeof *context);
    context->h[0] = 0x67452301u;
    context->h[1] = 0xEFCDAB89u;
    context->h[2] = 0x98BADCFEu;
    context->h[3] = 0x10325476u;
    context->h[4] = 0xC3D2E1F0u;
}

void Crypto_Sha1Update(CRYPTO_SHA1* context, const void* data, uint32_t length)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    // The bit count is 64 bits wide: the shift loses the top three bits of length, which are added
    // to the high word below. A length of 0x20000000 adds 0 low and 1 high.
    const uint32_t low = context->bitsLow + (length << 3);
    if (low < context->bitsLow) ++context->bitsHigh;
    context->bitsLow = low;
    context->bitsHigh += length >> 29;
    for (uint32_t i = 0; i < length; ++i) {
        Sha1PutByte(context, context->fill++, p[i]);
        if (context->fill == 64) {
            Sha1Block(context);
            context->fill = 0;
        }
    }
}

void Crypto_Sha1Final(CRYPTO_SHA1* context, uint8_t digest[CRYPTO_SHA1_DIGEST_SIZE])
{
    // fill is below 64 between calls, so the padding byte has room in the current block. Padding
    // bypasses the bit count, which must cover the message alone.
    Sha1PutByte(context, context->fill++, 0x80);
    context->padded = 1;
    // The length needs bytes 56 to 63. With 55 message bytes in the block, used is 56 and it fits;
    // with 56, used is 57 and a second block is needed.
    const uint32_t used = context->fill;
    while (context->fill < 64) Sha1PutByte(context, context->fill++, 0);
    // The length words go where the block still has room; otherwise into a block of zeros.
    if (used > 56) {
        Sha1Block(context);
        std::memset(context->w, 0, 16 * sizeof context->w[0]);
    }
    context->w[14] = context->bitsHigh;
    context->w[15] = context->bitsLow;
    Sha1Block(context);
    context->fill = 0;
    for (int32_t i = 0; i < 5; ++i) StoreLe(digest + i * 4, context->h[i]);
    // The state is spoilt here, so the context needs Crypto_Sha1Init before another message.
    context->h[0] = 0;
}

namespace {

// The Blowfish context keyed by the SHA-1 digest of first followed by second (4 KB: kept off the
// stack of the network thread).
const CRYPTO_BLOWFISH* DigestKeyed(const void* first, uint32_t firstLength, const void* second, uint32_t secondLength)
{
    CRYPTO_SHA1 sha;
    uint8_t key[CRYPTO_SHA1_DIGEST_SIZE];
    Crypto_Sha1Init(&sha);
    Crypto_Sha1Update(&sha, first, firstLength);
    Crypto_Sha1Update(&sha, second, secondLength);
    Crypto_Sha1Final(&sha, key);
    // The returned context holds this key until the next call, so the caller must finish with it
    // first.
    static CRYPTO_BLOWFISH context;
    Crypto_BlowfishSetKey(&context, key, sizeof key);
    return &context;
}

}  // namespace

uint32_t Crypto_DigestKeyEncrypt(uint8_t* buffer, uint32_t length, const void* first, uint32_t firstLength,
                                 const void* second, uint32_t secondLength)
{
    Crypto_BlowfishEncryptEcb(DigestKeyed(first, firstLength, second, secondLength), buffer, buffer, length);
    // Length 13 returns 16. The 3 bytes past the data are enciphered as they stand, so the caller
    // should have set them.
    return (length + 7) & ~7u;
}

void Crypto_DigestKeyDecrypt(uint8_t* buffer, uint32_t length, const void* first, uint32_t firstLength,
                             const void* second, uint32_t secondLength)
{
    // Whole blocks come back; the true length is not stored in them and must be known by other
    // means.
    Crypto_BlowfishDecryptEcb(DigestKeyed(first, firstLength, second, secondLength), buffer, buffer, length);
}

CRYPTO_STREAM_SEED Crypto_StreamSeedFromBytes(const uint8_t bytes[CRYPTO_STREAM_SEED_SIZE])
{
    return {LoadLe(bytes), LoadLe(bytes + 4), LoadLe(bytes + 8), LoadLe(bytes + 12)};
}

void Crypto_StreamSeed(const CRYPTO_STREAM_SEED* seed, CRYPTO_STREAM* stream)
{
    uint32_t x = seed->seed;
    uint32_t table[32];
    // A 32-entry shuffle table over the linear generator: the top five bits of the last output
    // choose the slot to give out, which is then refilled.
    for (uint32_t& entry : table) entry = x = Lcg(x);
    uint32_t previous = x = Lcg(x);
    uint32_t outputs[2 * CRYPTO_STREAM_ENTRIES];
    for (uint32_t& out : outputs) {
        const uint32_t slot = previous >> 27;
        out = table[slot];
        table[slot] = x = Lcg(x);
        previous = out;
    }
    for (uint32_t m = 0; m < CRYPTO_STREAM_ENTRIES; ++m) {
        stream->high[m] = outputs[2 * m] ^ seed->firstMask;
        stream->low[m] = outputs[2 * m + 1] ^ seed->secondMask;
    }
    // At least one low word must be odd. If all were even, every later sum would be even too.
    stream->low[table[outputs[2 * CRYPTO_STREAM_ENTRIES - 1] >> 27] % CRYPTO_STREAM_ENTRIES] |= 1u;
    stream->j = 54;
    stream->k = 23;
    // Runs 255 to 509 steps: warmUp 10 gives 265, and warmUp 255 gives 255.
    for (uint32_t n = seed->warmUp % 255u + 255u; n > 0; --n) {
        StreamStep(stream);
        StreamAdvance(stream);
    }
}

uint8_t Crypto_StreamNextByte(CRYPTO_STREAM* stream)
{
    StreamStep(stream);
    // Read before the advance, while j still names the new entry. Remainders 0 to 254 become 1 to
    // 255, so a low word of 255 gives 1.
    const uint8_t byte = static_cast<uint8_t>(stream->low[stream->j] % 255u + 1u);
    StreamAdvance(stream);
    return byte;
}

void Crypto_StreamApply(uint32_t length, CRYPTO_STREAM* stream, uint8_t* destination, const uint8_t* source)
{
    // Applying the same key-stream bytes twice restores the data. Both ends must therefore consume
    // equal byte counts in the same order, though the split into calls may differ.
    for (uint32_t i = 0; i < length; ++i) destination[i] = source[i] ^ Crypto_StreamNextByte(stream);
}
