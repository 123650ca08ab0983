/*
 * Checks the client's ciphers, digests and key stream against fixed vectors and by round trips.
 * Blowfish is tested first on 32-bit halves and then on bytes in memory, which separates the
 * cipher itself from the byte order used to load a block. The digests are fed whole and in small
 * pieces, because a context must carry a partly filled block from one update to the next. The
 * later tests build on these parts: a buffer cipher keyed by a digest of two inputs, and a byte
 * generator whose two ends stay in step only if both consume the same number of bytes.
 */
#include "common/code/onlineclient/clientcrypto.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Writes the high four bits of each byte first, in lower case, so the result compares directly
// with the digest strings: byte 0x1e becomes "1e".
std::string Hex(const uint8_t* bytes, uint32_t count)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (uint32_t i = 0; i < count; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

// Index 0 takes the top byte with a shift of 56 and index 7 the lowest with a shift of 0, so a key
// written as a number becomes bytes in reading order on any host.
std::vector<uint8_t> Bytes(uint64_t bigEndian)
{
    std::vector<uint8_t> out(8);
    for (int32_t i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(bigEndian >> (56 - 8 * i));
    return out;
}

// Published Blowfish vectors (key, plain text, cipher text, each as written, most significant first).
struct BlowfishVector {
    uint64_t key, plain, cipher;
};

class BlowfishVectors : public testing::TestWithParam<BlowfishVector> {};

TEST_P(BlowfishVectors, TheHalvesEncipherAsPublishedAndDecipherBack)
{
    // Static storage is shared by every parameter's run, so the key must be set before each use to
    // replace the previous run's schedule.
    static CRYPTO_BLOWFISH context;
    const std::vector<uint8_t> key = Bytes(GetParam().key);
    Crypto_BlowfishSetKey(&context, key.data(), 8);
    // The upper 32 bits of the written block are the left half. Both halves are then enciphered in
    // place, which is why decryption can start from the same variables.
    uint32_t left = static_cast<uint32_t>(GetParam().plain >> 32), right = static_cast<uint32_t>(GetParam().plain);
    Crypto_BlowfishEncrypt(&context, &left, &right);
    EXPECT_EQ(left, static_cast<uint32_t>(GetParam().cipher >> 32));
    EXPECT_EQ(right, static_cast<uint32_t>(GetParam().cipher));
    Crypto_BlowfishDecrypt(&context, &left, &right);
    EXPECT_EQ((static_cast<uint64_t>(left) << 32) | right, GetParam().plain);
}

INSTANTIATE_TEST_SUITE_P(Published, BlowfishVectors,
                         testing::Values(BlowfishVector{0, 0, 0x4EF997456198DD78ull},
                                         BlowfishVector{~0ull, ~0ull, 0x51866FD5B85ECB8Aull},
                                         BlowfishVector{0x3000000000000000ull, 0x1000000000000001ull, 0x7D856F9A613063F2ull},
                                         BlowfishVector{0x1111111111111111ull, 0x1111111111111111ull, 0x2466DD878B963C9Dull},
                                         BlowfishVector{0x0123456789ABCDEFull, 0x1111111111111111ull, 0x61F9C3802281B096ull}));

TEST(Blowfish, ABlockInMemoryTakesItsHalvesLittleEndian)
{
    static CRYPTO_BLOWFISH context;
    const std::vector<uint8_t> key = Bytes(0x0123456789ABCDEFull);
    Crypto_BlowfishSetKey(&context, key.data(), 8);
    uint8_t block[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    // These are the values that bytes 0 to 3 and 4 to 7 have when read little-endian. Enciphering
    // them directly gives the expected result for the in-memory form below.
    uint32_t left = 0x03020100u, right = 0x07060504u;  // low bytes 00 and 04
    Crypto_BlowfishEncrypt(&context, &left, &right);
    Crypto_BlowfishEncryptEcb(&context, block, block, 8);
    EXPECT_EQ(block[0], left & 0xFF);
    EXPECT_EQ(block[3], left >> 24);
    EXPECT_EQ(block[4], right & 0xFF);
    // The big-endian byte-stream form is a different cipher text.
    uint32_t bigLeft = 0x00010203u, bigRight = 0x04050607u;
    // The same eight bytes read most significant first must give another result, so data from a
    // big-endian Blowfish cannot be exchanged with this form.
    Crypto_BlowfishEncrypt(&context, &bigLeft, &bigRight);
    EXPECT_NE(bigLeft, left);
    Crypto_BlowfishDecryptEcb(&context, block, block, 8);
    for (uint8_t i = 0; i < 8; ++i) EXPECT_EQ(block[i], i);
}

TEST(Blowfish, AStoredKeyIsAtMost64Bytes)
{
    static CRYPTO_BLOWFISH context;
    // Clearing the context gives the refused call a known state: a key length still 0 afterwards
    // shows that 65 bytes are rejected outright and not cut to 64.
    std::memset(&context, 0, sizeof context);
    uint8_t key[65];
    for (uint8_t i = 0; i < 65; ++i) key[i] = i;
    EXPECT_EQ(Crypto_BlowfishStoreKey(&context, key, 65), 0u);
    EXPECT_EQ(context.keyLength, 0u);
    EXPECT_EQ(Crypto_BlowfishStoreKey(&context, key, 64), 64u);
    EXPECT_EQ(context.keyLength, 64u);
    EXPECT_EQ(context.key[63], 63);
}

std::string Sha1Of(const std::string& message, uint32_t piece = 0)
{
    CRYPTO_SHA1 context;
    Crypto_Sha1Init(&context);
    // A piece of 0 means the whole message at once. The added 1 keeps the step above zero, and an
    // empty message skips the loop, so it is finished without any update.
    if (piece == 0) piece = static_cast<uint32_t>(message.size()) + 1;
    for (size_t at = 0; at < message.size(); at += piece)
        Crypto_Sha1Update(&context, message.data() + at, static_cast<uint32_t>(std::min<size_t>(piece, message.size() - at)));
    uint8_t digest[CRYPTO_SHA1_DIGEST_SIZE];
    Crypto_Sha1Final(&context, digest);
    // The digest has to be taken from the output buffer, because the context no longer holds it
    // after the final step.
    EXPECT_EQ(context.h[0], 0u) << "the final step clears the first chaining word";
    return Hex(digest, sizeof digest);
}

// Digests of the client's byte order, from a separate implementation of the same rules (which
// gives the published digests when it reads words big-endian).
TEST(Sha1, TheClientsByteOrderGivesItsOwnDigestsInOneOrTwoLastBlocks)
{
    std::string sequence;
    // The values repeat every 251 bytes, which does not line up with the 64-byte blocks, so
    // swapped or repeated blocks would change the digest.
    for (int32_t i = 0; i < 1000; ++i) sequence += static_cast<char>(i % 251);
    const struct {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "1ef84498ecf608147d1332b9cfd7be33a318f5dc"},  // the published one is da39a3ee...
        {"abc", "3c15c2d697b44d24e3472b1773b8b636adf9ab5d"},
        {std::string(55, 'a'), "3fda901be93b398667a2fe9f6d350fc176d416c1"},  // fits one block
        {std::string(56, 'a'), "c6f1b86506ab4134a08ba3d77e8b76a473d5ae2a"},  // needs a second
        {sequence, "6644aa5e2ad5863ef83f47ca50d057d1d0e48854"},
    };
    // Padding adds one marker byte and an 8-byte length: 55 + 9 = 64 fills one block, while 56 + 9
    // = 65 spills into a second. Pieces of 7 do not divide 64, so the tenth piece, bytes 63 to 69,
    // crosses a block edge.
    for (const auto& c : cases) {
        EXPECT_EQ(Sha1Of(c.message), c.digest) << c.message.size() << " bytes";
        EXPECT_EQ(Sha1Of(c.message, 7), c.digest) << c.message.size() << " bytes in pieces";
    }
}

TEST(Md5, ThePublishedDigestsWholeOrInPieces)
{
    const struct {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        uint8_t digest[CRYPTO_MD5_DIGEST_SIZE];
        Crypto_Md5Digest(c.message.data(), static_cast<uint32_t>(c.message.size()), digest);
        EXPECT_EQ(Hex(digest, sizeof digest), c.digest);
        CRYPTO_MD5 context;
        Crypto_Md5Init(&context);
        // In the 80-byte message the thirteenth piece covers bytes 60 to 64 and so straddles the
        // first block's end.
        for (size_t at = 0; at < c.message.size(); at += 5)
            Crypto_Md5Update(&context, c.message.data() + at, static_cast<uint32_t>(std::min<size_t>(5, c.message.size() - at)));
        // With no output buffer given, the digest is read from the context, which the final step
        // leaves filled in.
        Crypto_Md5Final(&context, nullptr);
        EXPECT_EQ(Hex(context.digest, sizeof context.digest), c.digest) << "in pieces";
    }
}

TEST(DigestKey, ABufferEnciphersUnderTheDigestOfItsTwoPartsAndDecipheresBack)
{
    uint8_t buffer[24];
    for (uint8_t i = 0; i < 24; ++i) buffer[i] = i;
    const char first[] = "pass phrase", second[] = "seed";
    // The lengths 11 and 4 leave out the terminators, so only the characters form the key. Just 16
    // of the 24 bytes are passed, leaving byte 16 as a sentinel.
    EXPECT_EQ(Crypto_DigestKeyEncrypt(buffer, 16, first, 11, second, 4), 16u);
    EXPECT_NE(buffer[0], 0);
    EXPECT_EQ(buffer[16], 16) << "nothing past the blocks changes";
    uint8_t other[16];
    for (uint8_t i = 0; i < 16; ++i) other[i] = i;
    // The phrase differs only in its last letter, so this also shows that the first part is used
    // to its full length.
    Crypto_DigestKeyEncrypt(other, 16, "pass phrasf", 11, second, 4);
    EXPECT_NE(std::memcmp(buffer, other, 16), 0) << "another key, another cipher text";
    Crypto_DigestKeyDecrypt(buffer, 16, first, 11, second, 4);
    for (uint8_t i = 0; i < 16; ++i) EXPECT_EQ(buffer[i], i);
    // The count returned is the bytes written, not the bytes asked for: 13 becomes two blocks of
    // 8. A caller's buffer needs room for the rounded size, as this one has.
    EXPECT_EQ(Crypto_DigestKeyEncrypt(buffer, 13, first, 11, second, 4), 16u) << "rounded up to whole blocks";
}

TEST(Stream, TheGeneratorFollowsItsRecurrenceAndNeverGivesZero)
{
    // From a separate implementation of the seeding and the step.
    const uint8_t seedBytes[16] = {0x78, 0x56, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 0x0D, 0xF0, 0xAD, 0x0B, 0x2C, 0x01, 0, 0};
    const CRYPTO_STREAM_SEED seed = Crypto_StreamSeedFromBytes(seedBytes);
    // Seed words are read little-endian: the last four bytes 2C 01 00 00 make 0x12C, or 300.
    EXPECT_EQ(seed.warmUp, 300u);
    CRYPTO_STREAM a, b;
    Crypto_StreamSeed(&seed, &a);
    uint8_t first[16];
    for (uint8_t& byte : first) byte = Crypto_StreamNextByte(&a);
    EXPECT_EQ(Hex(first, 16), "fd26de8facc81e145a06e5e95f5da74d");
    // An all-zero seed, with no warm-up either, must still start a working generator.
    const CRYPTO_STREAM_SEED zero = {0, 0, 0, 0};
    Crypto_StreamSeed(&zero, &b);
    for (uint8_t& byte : first) byte = Crypto_StreamNextByte(&b);
    EXPECT_EQ(Hex(first, 16), "82b145c0bd5a1f98c724cc585d4bfff8");
    // This carries on from the first generator's position after 16 bytes. A zero byte in the
    // stream would let a message byte through unchanged, which the next test rules out byte by
    // byte.
    for (int32_t i = 0; i < 200000; ++i) ASSERT_NE(Crypto_StreamNextByte(&a), 0) << "byte " << i;
}

TEST(Stream, TwoGeneratorsFromOneSeedRecordCipherAndDecipherAStream)
{
    const CRYPTO_STREAM_SEED seed = {0xCAFEF00Du, 0x01234567u, 0x89ABCDEFu, 7};
    CRYPTO_STREAM send, receive;
    Crypto_StreamSeed(&seed, &send);
    Crypto_StreamSeed(&seed, &receive);
    std::vector<uint8_t> message(1000, 0), wire(1000);
    // Two of every three bytes stay 0, where an unciphered byte would be easiest to overlook.
    for (size_t i = 0; i < message.size(); i += 3) message[i] = static_cast<uint8_t>(i);
    // Sent in two pieces and read in three: each side keeps its own position.
    Crypto_StreamApply(400, &send, wire.data(), message.data());
    Crypto_StreamApply(600, &send, wire.data() + 400, message.data() + 400);
    for (size_t i = 0; i < message.size(); ++i) ASSERT_NE(wire[i], message[i]) << "byte " << i << " went out unchanged";
    // The reading side splits the stream as 1 + 500 + 499, the sending side as 400 + 600. Only the
    // running total matters, so the pieces need not match, but skipping or repeating a byte would
    // garble the rest. Source and destination are the same here, so ciphering in place has to
    // work.
    Crypto_StreamApply(1, &receive, wire.data(), wire.data());
    Crypto_StreamApply(500, &receive, wire.data() + 1, wire.data() + 1);
    Crypto_StreamApply(499, &receive, wire.data() + 501, wire.data() + 501);
    EXPECT_EQ(wire, message);
}

}  // namespace
