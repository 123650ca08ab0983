/*
 * Tests a block decompressor through its whole-buffer, fed-stream, reader-callback and
 * stored-range calls, against hand-built bytes and against the encoder's output. A block is a
 * 20-byte header of five big-endian words, then groups of a flag byte and up to eight tokens. The
 * lowest flag bit belongs to the first token; 0 marks a literal byte, 1 a two-byte reference to
 * earlier output. GUARDED destinations reveal writes past the capacity, while CHUNK_READER with
 * ReadChunk, and FeedInChunks, split the input at uneven points. Text turns results into names for
 * comparison.
 */
#include "file/compress.h"
#include "tests/support/compress_sample.h"
#include "tools/compress/encoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

typedef std::vector<uint8_t> BYTES;

// Fills the destination as well as the band behind it. A stray write of this same value would go
// unseen, so the check rests on the other bytes written.
constexpr uint8_t GUARD = 0xA5;
constexpr uint32_t GUARD_SIZE = 64;

// Builds a header by hand, so that bad sizes, methods and magics can be tried. The two spare words
// stay 0, although the encoder stores the encoded size in the first: the decoders must manage
// without it.
BYTES Header(uint32_t decodedSize, uint32_t method, uint32_t magic = COMPRESSED_MAGIC)
{
    BYTES h(COMPRESSED_HEADER_SIZE, 0);
    const uint32_t words[5] = { magic, decodedSize, 0, 0, method };
    for (uint32_t i = 0; i < 5; ++i) {
        for (uint32_t b = 0; b < 4; ++b) {
            // Highest byte first: shifts of 24, 16, 8 and 0 turn the size 0x102 into 00 00 01 02.
            h[4 * i + b] = uint8_t(words[i] >> (24 - 8 * b));
        }
    }
    return h;
}

// The first argument is taken by value, so the caller's bytes stay unchanged and can be joined
// again for the next method.
BYTES Concat(BYTES a, const BYTES& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The multiplier is odd, so different seeds stay different after 32-bit wrapping, and seed 0 gives
// 1. The same size and seed ask for the same sample on each run.
BYTES SampleData(uint32_t size, uint32_t seed)
{
    return CompressibleSample(size, seed * 2654435761u + 1);
}

// A destination with a guard band after its capacity.
struct GUARDED {
    BYTES memory;
    uint32_t capacity;
    // Even a capacity of 0 yields a valid data pointer, because the band is part of the same
    // allocation.
    explicit GUARDED(uint32_t capacity_) : memory(capacity_ + GUARD_SIZE, GUARD), capacity(capacity_) {}
    uint8_t* data() { return memory.data(); }
    bool GuardIntact() const
    {
        for (uint32_t i = capacity; i < memory.size(); ++i) {
            if (memory[i] != GUARD) {
                return false;
            }
        }
        return true;
    }
    // Looks at the destination and the band alike. It suits calls that must refuse before writing
    // their first byte, where GuardIntact would still accept a partly filled destination.
    bool Untouched() const
    {
        for (uint8_t b : memory) {
            if (b != GUARD) {
                return false;
            }
        }
        return true;
    }
};

// Reads a memory range in chunks whose sizes cycle through odd values; the read that would deliver the
// byte at failAt fails.
struct CHUNK_READER {
    const BYTES* data;
    uint32_t offset = 0;
    uint32_t turn = 0;
    // The highest value means that no read fails; ReadChunk tests for it explicitly.
    uint32_t failAt = 0xFFFFFFFF;
    uint32_t calls = 0;
    static constexpr uint32_t sizes[] = { 1, 3, 7, 17, 61, 4093, 5, 2, 255, 33 };
};

// Read callback: returns the bytes delivered, 0 at the end of the data and -1 on failure. A short
// count is normal, so a decoder has to keep asking until it has what it needs.
int32_t ReadChunk(void* argument, void* where, uint32_t count)
{
    CHUNK_READER& r = *static_cast<CHUNK_READER*>(argument);
    ++r.calls;
    uint32_t n = CHUNK_READER::sizes[r.turn++ % 10];
    // The chunk is limited first by what the caller has room for, then by what is left. With 61 as
    // the turn's size, a count of 20 and 9 bytes left, 9 are delivered.
    n = n < count ? n : count;
    const uint32_t left = uint32_t(r.data->size()) - r.offset;
    n = n < left ? n : left;
    // The whole chunk fails if it would contain the byte at failAt. At offset 11 with failAt 20, a
    // chunk of 17 would reach 28, so nothing is copied and the offset stays at 11.
    if (r.failAt != 0xFFFFFFFF && r.offset + n > r.failAt) {
        return -1;
    }
    if (n > 0) {
        std::memcpy(where, r.data->data() + r.offset, n);
    }
    r.offset += n;
    return int32_t(n);
}

// Decodes by feeding the stream odd-sized chunks; the final result.
DECOMPRESS_RESULT FeedInChunks(const BYTES& data, uint8_t* destination, uint32_t capacity)
{
    DECOMPRESS_STREAM stream;
    Decompress_StreamInit(&stream, destination, capacity);
    uint32_t at = 0;
    for (uint32_t turn = 0; at < data.size(); ++turn) {
        // Steps of 3 through ten sizes visit each of them, in another order than ReadChunk does.
        // The first three feeds offer 1, 17 and 5 bytes, so the 20-byte header itself arrives in
        // pieces.
        uint32_t n = CHUNK_READER::sizes[(turn * 3) % 10];
        n = n < data.size() - at ? n : uint32_t(data.size()) - at;
        uint32_t used = 0;
        const DECOMPRESS_RESULT r = Decompress_StreamFeed(&stream, data.data() + at, n, &used);
        at += used;
        // Success ends the feeding as an error does, so bytes after the end of the block are not
        // offered again.
        if (r != DECOMPRESS_NEED_INPUT) {
            return r;
        }
        EXPECT_EQ(used, n) << "a stream that wants more input takes the whole chunk";
    }
    // Running out of data is no verdict yet: Finish has to tell a complete block from a truncated
    // one, and it also decides for empty input, where the loop does not run.
    return Decompress_StreamFinish(&stream);
}

// A std::string makes the checks compare contents, not pointers, and a failure prints the name of
// the result.
std::string Text(DECOMPRESS_RESULT r)
{
    return Decompress_GetResultText(r);
}

TEST(CompressHeader, AccessorsReadBigEndianWords)
{
    const BYTES h = { 0x0E, 0x48, 0x37, 0xC3, 0, 0, 1, 2, 0xAA, 0xBB, 0xCC, 0xDD, 0, 0, 0, 9, 0, 0, 0, 12 };
    EXPECT_TRUE(Decompress_IsCompressed(h.data()));
    EXPECT_EQ(Decompress_GetDecodedSize(h.data()), 0x102u);
    EXPECT_EQ(Decompress_GetSpareWord(h.data(), 0), 0xAABBCCDDu);
    EXPECT_EQ(Decompress_GetSpareWord(h.data(), 1), 9u);
    EXPECT_EQ(Decompress_GetMethod(h.data()), 12u);
    const BYTES swapped = { 0xC3, 0x37, 0x48, 0x0E };
    EXPECT_FALSE(Decompress_IsCompressed(swapped.data())) << "the magic is big-endian";
}

TEST(CompressHeader, MethodLimitsFollowTheFormulas)
{
    struct ROW {
        uint32_t method, distance, match, slack;
    };
    // The method is the number of distance bits in a 16-bit reference, and the rest hold the
    // length less 3. Method 12 gives a distance up to 2^12 - 1 = 4095 and a match up to 2^4 - 1 +
    // 3 = 18. The slack is one group of eight longest matches, 8 x 18 = 144. Methods outside 1 to
    // 15 give 0 throughout.
    const ROW rows[] = {
        { 1, 1, 32770, 262160 },
        { 2, 3, 16386, 131088 },
        { 4, 15, 4098, 32784 },
        { 8, 255, 258, 2064 },
        { 12, 4095, 18, 144 },
        { 15, 32767, 4, 32 },
        { 0, 0, 0, 0 },
        { 16, 0, 0, 0 },
    };
    for (const ROW& row : rows) {
        EXPECT_EQ(Decompress_GetLongestDistance(row.method), row.distance) << "method " << row.method;
        EXPECT_EQ(Decompress_GetLongestMatch(row.method), row.match) << "method " << row.method;
        EXPECT_EQ(Decompress_GetGroupSlack(row.method), row.slack) << "method " << row.method;
    }
}

TEST(CompressHeader, HighestSetBit)
{
    // Zero has no set bit and gives 0, the same answer as 1, so a caller that cares must test for
    // zero first.
    const uint32_t cases[][2] = { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 3, 1 }, { 0x8000, 15 }, { 0xFFFF, 15 },
        { 0x80000000u, 31 }, { 0xFFFFFFFFu, 31 } };
    for (const auto& c : cases) {
        EXPECT_EQ(Bits_HighestSet(c[0]), c[1]) << c[0];
    }
}

// The format's worked examples, decoded whole and streamed.
TEST(CompressDecode, WorkedExamples)
{
    struct EXAMPLE {
        const char* name;
        BYTES data;
        DECOMPRESS_RESULT result;
        std::string output;
    };
    const BYTES eightLiterals = { 0x00, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H' };
    // Flag 0x10 has only bit 4 set: four literals, one reference, three literals. Under method 8
    // the reference 0x0104 splits into length code 1, so 4 bytes, and distance 4, which copies
    // "abcd". Method 9 takes one more bit for the distance and reads 260, far beyond the 4 bytes
    // written.
    const BYTES abcd = { 0x10, 'a', 'b', 'c', 'd', 0x01, 0x04, 'x', 'y', 'z' };
    // Eight literals, then a group of eight references (flag 0xFF, 16 bytes): distance 4, length 4 each.
    BYTES allReferences = eightLiterals;
    allReferences.push_back(0xFF);
    for (int i = 0; i < 8; ++i) {
        allReferences.push_back(0x01);
        allReferences.push_back(0x04);
    }
    std::vector<EXAMPLE> examples;
    // Groups without references do not depend on the method, so all fifteen must give the same
    // text. The header with size 3 ends the output inside a group, and the other five literals
    // must not be written.
    for (uint32_t method = 1; method <= 15; ++method) {
        examples.push_back({ "eight literals", Concat(Header(8, method), eightLiterals), DECOMPRESS_OK, "ABCDEFGH" });
        examples.push_back({ "first group cut at the size", Concat(Header(3, method), eightLiterals), DECOMPRESS_OK, "ABC" });
    }
    examples.push_back({ "method 8 reference", Concat(Header(11, 8), abcd), DECOMPRESS_OK, "abcdabcdxyz" });
    examples.push_back({ "method 9 reads distance 260", Concat(Header(11, 9), abcd), DECOMPRESS_BAD_DISTANCE, "" });
    examples.push_back({ "flag 0xFF", Concat(Header(40, 8), allReferences), DECOMPRESS_OK,
        "ABCDEFGH" + std::string("EFGH") + "EFGHEFGHEFGHEFGHEFGHEFGHEFGH" });
    examples.push_back({ "empty", Header(0, 5), DECOMPRESS_OK, "" });

    for (const EXAMPLE& e : examples) {
        SCOPED_TRACE(e.name);
        // The capacity is exactly the size in the header, so the first byte too many already falls
        // in the guard band.
        const uint32_t capacity = Decompress_GetDecodedSize(e.data.data());
        GUARDED whole(capacity);
        // Starts at a value that no example produces, so a decoder that leaves the size unset is
        // noticed, on failure as well.
        uint32_t size = 0xFFFF;
        EXPECT_EQ(Text(Decompress_Buffer(e.data.data(), uint32_t(e.data.size()), whole.data(), whole.capacity, &size)),
            Text(e.result));
        EXPECT_TRUE(whole.GuardIntact()) << "nothing is written past the decoded size";
        GUARDED streamed(capacity);
        EXPECT_EQ(Text(FeedInChunks(e.data, streamed.data(), streamed.capacity)), Text(e.result));
        EXPECT_TRUE(streamed.GuardIntact());
        if (e.result == DECOMPRESS_OK) {
            EXPECT_EQ(size, e.output.size());
            EXPECT_EQ(std::string(whole.memory.begin(), whole.memory.begin() + capacity), e.output);
            EXPECT_EQ(std::string(streamed.memory.begin(), streamed.memory.begin() + capacity), e.output);
        } else {
            EXPECT_EQ(size, 0u) << "a failure reports no size";
        }
    }
}

class CompressRoundTrip : public ::testing::TestWithParam<uint32_t> {};

TEST_P(CompressRoundTrip, WholeStreamedAndReadDecodeTheEncoding)
{
    const uint32_t method = GetParam();
    // The sizes cover empty input and both sides of a full group of eight. The last one exceeds
    // the longest distance of every method, 32767, so early bytes pass out of reach of references.
    const uint32_t sizes[] = { 0, 1, 7, 8, 9, 100, 4099, 70001 };
    for (uint32_t size : sizes) {
        SCOPED_TRACE("size " + std::to_string(size));
        const BYTES source = SampleData(size, size + method);
        const BYTES encoded = Compress_EncodeToVector(source.data(), size, method);
        ASSERT_FALSE(encoded.empty());
        ASSERT_LE(encoded.size(), Compress_GetBound(size));
        // The first spare word carries the length of the whole encoding, header included.
        EXPECT_EQ(Decompress_GetSpareWord(encoded.data(), 0), encoded.size());
        EXPECT_EQ(Decompress_GetMethod(encoded.data()), method);

        GUARDED whole(size);
        uint32_t decoded = 0;
        ASSERT_EQ(Text(Decompress_Buffer(encoded.data(), uint32_t(encoded.size()), whole.data(), size, &decoded)),
            "SUCCESS");
        EXPECT_EQ(decoded, size);
        EXPECT_TRUE(std::equal(source.begin(), source.end(), whole.memory.begin()));
        EXPECT_TRUE(whole.GuardIntact()) << "the byte after the output is untouched";

        GUARDED fed(size);
        ASSERT_EQ(Text(FeedInChunks(encoded, fed.data(), size)), "SUCCESS");
        EXPECT_TRUE(std::equal(source.begin(), source.end(), fed.memory.begin()));
        EXPECT_TRUE(fed.GuardIntact());

        GUARDED read(size);
        // The reader starts at offset 0 with failures off; only its data has to be given.
        CHUNK_READER reader { &encoded };
        uint8_t input[97];
        ASSERT_EQ(Text(Decompress_Read(ReadChunk, &reader, read.data(), size, input, sizeof input, &decoded)), "SUCCESS");
        EXPECT_EQ(decoded, size);
        EXPECT_TRUE(std::equal(source.begin(), source.end(), read.memory.begin()));
        EXPECT_TRUE(read.GuardIntact());
    }
}

// The end of Range is exclusive, so this runs methods 1 to 15.
INSTANTIATE_TEST_SUITE_P(EveryMethod, CompressRoundTrip, ::testing::Range(1u, 16u));

TEST(CompressEncode, CompressibleDataShrinksAndSmallestPicksAMethod)
{
    const BYTES source = SampleData(50000, 3);
    uint32_t method = 0;
    const BYTES smallest = Compress_EncodeSmallest(source.data(), uint32_t(source.size()), &method);
    // References need a distance of at least 4. Methods 1 and 2 reach only 1 and 3, so neither can
    // shrink anything.
    EXPECT_GE(method, 3u) << "methods 1 and 2 hold literals only";
    EXPECT_LT(smallest.size(), source.size() / 2);
    // The reported method must be the one that made the returned bytes: encoding with it again
    // gives the same block.
    EXPECT_EQ(Compress_EncodeToVector(source.data(), uint32_t(source.size()), method), smallest);
    // Methods without a usable distance store literals: one flag byte per eight.
    const BYTES literal = Compress_EncodeToVector(source.data(), 16, 2);
    // 16 literals take two groups, 16 + 2 flag bytes = 18 after the header.
    EXPECT_EQ(literal.size(), COMPRESSED_HEADER_SIZE + 18u);
    EXPECT_TRUE(Compress_EncodeToVector(source.data(), 16, 0).empty());
    EXPECT_TRUE(Compress_EncodeToVector(source.data(), 16, 16).empty());
    BYTES small(10);
    // The encoder reports a destination that is too small by returning 0.
    EXPECT_EQ(Compress_Encode(source.data(), 100, 8, small.data(), uint32_t(small.size())), 0u);
}

// Decoding in place puts the encoded bytes at the end of the block and writes from its start. The
// slack is the extra room that keeps the output from overtaking input still to be read.
TEST(CompressDecode, InPlaceWithTheWritersSlack)
{
    for (uint32_t method : { 3u, 8u, 12u, 15u }) {
        for (uint32_t seed : { 1u, 2u }) {
            SCOPED_TRACE("method " + std::to_string(method));
            const BYTES source = SampleData(30000, seed);
            const BYTES encoded = Compress_EncodeToVector(source.data(), uint32_t(source.size()), method);
            uint32_t slack = 0;
            ASSERT_TRUE(Compress_GetInPlaceSlack(encoded.data(), uint32_t(encoded.size()), &slack));
            // The block's memory: decoded size + slack, the encoded bytes at its end.
            for (uint32_t give : { slack, slack + 5 }) {
                // Runs with exactly the computed slack and with 5 bytes more; the encoded bytes
                // move back with the end of the block.
                GUARDED block(uint32_t(source.size()) + give);
                uint8_t* at = block.data() + block.capacity - encoded.size();
                std::memcpy(at, encoded.data(), encoded.size());
                uint32_t decoded = 0;
                ASSERT_EQ(Text(Decompress_Buffer(at, uint32_t(encoded.size()), block.data(), block.capacity, &decoded)),
                    "SUCCESS");
                EXPECT_TRUE(std::equal(source.begin(), source.end(), block.memory.begin()));
                EXPECT_TRUE(block.GuardIntact());
            }
            // One byte less than the slack has to be refused, which shows that the computed slack
            // is the smallest that works. The condition makes sure the encoded bytes still fit in
            // the shortened block; otherwise their start would lie before it.
            if (slack > 0 && slack + source.size() >= encoded.size() + 1) {
                GUARDED block(uint32_t(source.size()) + slack - 1);
                uint8_t* at = block.data() + block.capacity - encoded.size();
                std::memcpy(at, encoded.data(), encoded.size());
                EXPECT_EQ(Text(Decompress_Buffer(at, uint32_t(encoded.size()), block.data(), block.capacity, nullptr)),
                    "DECOMPRESS_OVERLAP")
                    << "too little slack is refused instead of decoding over unread input";
                EXPECT_TRUE(block.GuardIntact());
            }
        }
    }
}

TEST(CompressDecode, InputBeforeAnOverlappingDestinationIsRefused)
{
    const BYTES source = SampleData(1000, 9);
    const BYTES encoded = Compress_EncodeToVector(source.data(), 1000, 10);
    BYTES memory(4000);
    std::memcpy(memory.data(), encoded.data(), encoded.size());
    // The output would start 10 bytes into the input, within the header, and grow faster than the
    // input is used up, so it would overwrite bytes not yet read.
    EXPECT_EQ(Text(Decompress_Buffer(memory.data(), uint32_t(encoded.size()), memory.data() + 10, 2000, nullptr)),
        "DECOMPRESS_OVERLAP");
}

// A cut anywhere in a stream gives an error, never success, and no write outside the destination.
TEST(CompressBadInput, TruncatedStreamAtEveryLength)
{
    const BYTES source = SampleData(3000, 4);
    for (uint32_t method : { 2u, 6u, 13u }) {
        const BYTES encoded = Compress_EncodeToVector(source.data(), uint32_t(source.size()), method);
        for (uint32_t cut = 0; cut < encoded.size(); ++cut) {
            SCOPED_TRACE("method " + std::to_string(method) + " cut " + std::to_string(cut));
            const BYTES part(encoded.begin(), encoded.begin() + cut);
            // With fewer than 4 bytes the magic is incomplete, and the stream and reader decoders
            // cannot recognise the data. From 4 bytes on they know the format and report the cut.
            const std::string expected = cut < 4 ? "DECOMPRESS_NOT_COMPRESSED" : "DECOMPRESS_TRUNCATED";
            GUARDED whole(uint32_t(source.size()));
            EXPECT_EQ(Text(Decompress_Buffer(part.data(), cut, whole.data(), whole.capacity, nullptr)),
                "DECOMPRESS_TRUNCATED") << "the buffer decoder does not look for the magic";
            EXPECT_TRUE(whole.GuardIntact());
            GUARDED fed(uint32_t(source.size()));
            EXPECT_EQ(Text(FeedInChunks(part, fed.data(), fed.capacity)), expected);
            EXPECT_TRUE(fed.GuardIntact());
            // The reader path is sampled at every seventh cut, with 64 bytes of input buffer, the
            // smallest size it accepts.
            if (cut % 7 == 0) {
                GUARDED read(uint32_t(source.size()));
                CHUNK_READER reader { &part };
                uint8_t input[64];
                EXPECT_EQ(Text(Decompress_Read(ReadChunk, &reader, read.data(), read.capacity, input, 64, nullptr)),
                    expected);
                EXPECT_TRUE(read.GuardIntact());
            }
        }
    }
}

TEST(CompressBadInput, ReferencesBeforeTheStartOrTooClose)
{
    struct CASE {
        const char* name;
        BYTES data;
    };
    // A distance must lie between 4 and the number of bytes already written. In the method 2 case
    // 0x0007 keeps two distance bits, giving 3, which is too close; in the last case 0x7FFF asks
    // for 32767 with only 7 bytes written.
    const CASE cases[] = {
        // First token a reference: nothing lies behind it yet.
        { "reference first", Concat(Header(8, 8), { 0x01, 0x00, 0x04, 1, 2, 3, 4, 5, 6, 7 }) },
        // Four bytes out, distance 5.
        { "one byte too far", Concat(Header(12, 8), { 0x10, 'a', 'b', 'c', 'd', 0x01, 0x05, 1, 2, 3 }) },
        { "distance 0", Concat(Header(12, 8), { 0x10, 'a', 'b', 'c', 'd', 0x01, 0x00, 1, 2, 3 }) },
        { "distance 3", Concat(Header(12, 8), { 0x10, 'a', 'b', 'c', 'd', 0x01, 0x03, 1, 2, 3 }) },
        { "method 2 reference", Concat(Header(12, 2), { 0x10, 'a', 'b', 'c', 'd', 0x00, 0x07, 1, 2, 3 }) },
        { "far in the longest method", Concat(Header(40, 15), { 0x80, 1, 2, 3, 4, 5, 6, 7, 0x7F, 0xFF }) },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // 64 bytes exceed every decoded size in the table, so lack of room cannot be the reason
        // for a refusal.
        GUARDED whole(64);
        EXPECT_EQ(Text(Decompress_Buffer(c.data.data(), uint32_t(c.data.size()), whole.data(), 64, nullptr)),
            "DECOMPRESS_BAD_DISTANCE");
        EXPECT_TRUE(whole.GuardIntact());
        GUARDED fed(64);
        EXPECT_EQ(Text(FeedInChunks(c.data, fed.data(), 64)), "DECOMPRESS_BAD_DISTANCE");
    }
}

TEST(CompressBadInput, DecodedSizeAboveTheDestinationWritesNothing)
{
    const BYTES source = SampleData(5000, 5);
    const BYTES encoded = Compress_EncodeToVector(source.data(), 5000, 11);
    // One byte short of the decoded size. The header already tells that the data will not fit, so
    // all three decoders must refuse before writing anything.
    GUARDED whole(4999);
    std::fill(whole.memory.begin(), whole.memory.end(), GUARD);
    EXPECT_EQ(Text(Decompress_Buffer(encoded.data(), uint32_t(encoded.size()), whole.data(), 4999, nullptr)),
        "DECOMPRESS_TOO_LARGE");
    EXPECT_TRUE(whole.Untouched());
    GUARDED fed(4999);
    EXPECT_EQ(Text(FeedInChunks(encoded, fed.data(), 4999)), "DECOMPRESS_TOO_LARGE");
    EXPECT_TRUE(fed.Untouched());
    GUARDED read(4999);
    CHUNK_READER reader { &encoded };
    uint8_t input[200];
    EXPECT_EQ(Text(Decompress_Read(ReadChunk, &reader, read.data(), 4999, input, sizeof input, nullptr)),
        "DECOMPRESS_TOO_LARGE");
    EXPECT_TRUE(read.Untouched());
}

TEST(CompressBadInput, HeaderRefusals)
{
    const BYTES body = { 0x00, 1, 2, 3, 4, 5, 6, 7, 8 };
    struct CASE {
        BYTES data;
        const char* result;
    };
    const BYTES cut = Header(8, 8);
    // Methods 0 and 16 lie just outside the valid range. The 19-byte case has its magic but misses
    // the last header byte, so it counts as truncated, not as foreign data.
    const CASE cases[] = {
        { Concat(Header(8, 0), body), "DECOMPRESS_BAD_METHOD" },
        { Concat(Header(8, 16), body), "DECOMPRESS_BAD_METHOD" },
        { BYTES(cut.begin(), cut.begin() + 19), "DECOMPRESS_TRUNCATED" },
    };
    for (const CASE& c : cases) {
        GUARDED whole(8);
        EXPECT_EQ(Text(Decompress_Buffer(c.data.data(), uint32_t(c.data.size()), whole.data(), 8, nullptr)), c.result);
        EXPECT_TRUE(whole.Untouched());
        GUARDED fed(8);
        EXPECT_EQ(Text(FeedInChunks(c.data, fed.data(), 8)), c.result);
        EXPECT_TRUE(fed.Untouched());
    }
}

// The magic decides only where the caller cannot know: the stream and reader decoders refuse data
// without it, the buffer decoder (whose callers have their own records) decodes it all the same.
TEST(CompressBadInput, OnlyTheBufferDecoderTakesDataWithoutTheMagic)
{
    const BYTES source = SampleData(500, 9);
    BYTES encoded = Compress_EncodeToVector(source.data(), uint32_t(source.size()), 9);
    // Flips one bit in the last byte of the magic; the rest of the block remains decodable.
    encoded[3] ^= 0x01;
    GUARDED whole(uint32_t(source.size()));
    uint32_t decoded = 0;
    EXPECT_EQ(Text(Decompress_Buffer(encoded.data(), uint32_t(encoded.size()), whole.data(), whole.capacity, &decoded)),
        "SUCCESS");
    EXPECT_EQ(decoded, source.size());
    EXPECT_EQ(std::memcmp(whole.data(), source.data(), source.size()), 0);
    EXPECT_TRUE(whole.GuardIntact());
    GUARDED fed(uint32_t(source.size()));
    EXPECT_EQ(Text(FeedInChunks(encoded, fed.data(), fed.capacity)), "DECOMPRESS_NOT_COMPRESSED");
    EXPECT_FALSE(Decompress_IsCompressed(encoded.data()));
}

TEST(CompressRead, SmallInputBufferIsRefusedBeforeAnyRead)
{
    const BYTES encoded = Compress_EncodeToVector("abcdefgh", 8, 8);
    CHUNK_READER reader { &encoded };
    uint8_t input[64];
    uint8_t out[8];
    EXPECT_EQ(Text(Decompress_Read(ReadChunk, &reader, out, 8, input, 63, nullptr)), "DECOMPRESS_BUFFER_TOO_SMALL");
    // No call was made, so the reader still stands at the start and serves the next attempt, which
    // has just enough buffer.
    EXPECT_EQ(reader.calls, 0u);
    EXPECT_EQ(Text(Decompress_Read(ReadChunk, &reader, out, 8, input, 64, nullptr)), "SUCCESS");
    EXPECT_EQ(std::memcmp(out, "abcdefgh", 8), 0);
}

// A failing read after the header is a failure, not a success with stale input.
TEST(CompressRead, ReadFailureIsReported)
{
    const BYTES source = SampleData(20000, 6);
    const BYTES encoded = Compress_EncodeToVector(source.data(), 20000, 12);
    // The failures fall on the first byte, the first byte after the header, a byte in the body and
    // the very last byte, where nearly all the output may already be written.
    for (uint32_t failAt : { 0u, 20u, 700u, uint32_t(encoded.size()) - 1 }) {
        GUARDED out(20000);
        CHUNK_READER reader { &encoded };
        reader.failAt = failAt;
        uint8_t input[128];
        EXPECT_EQ(Text(Decompress_Read(ReadChunk, &reader, out.data(), 20000, input, sizeof input, nullptr)),
            "DECOMPRESS_READ_FAILED")
            << failAt;
        EXPECT_TRUE(out.GuardIntact());
    }
}

// The stored range a file device reads: compressed ranges decode, others are copied as they are.
struct RANGE_CASE {
    BYTES stored;
    uint32_t capacity;
    uint32_t scratchSize;
    // Offset of the byte whose read fails, as in CHUNK_READER.
    uint32_t failAt;
    const char* result;
    BYTES output;
};

void CheckRange(const RANGE_CASE& c)
{
    GUARDED out(c.capacity);
    // The extra byte makes up for the shifted start, so scratchSize bytes remain usable behind it.
    BYTES scratch(c.scratchSize + 1);
    CHUNK_READER reader { &c.stored };
    reader.failAt = c.failAt;
    // Must be overwritten on every path: with the length on success, with 0 on failure.
    uint32_t size = 0xFFFF;
    // An odd scratch address: the input buffer is aligned inside it.
    EXPECT_EQ(Text(Decompress_ReadRange(ReadChunk, &reader, uint32_t(c.stored.size()), out.data(), c.capacity,
                  scratch.data() + 1, c.scratchSize, &size)),
        c.result);
    EXPECT_LE(reader.offset, c.stored.size()) << "no read past the stored range";
    EXPECT_TRUE(out.GuardIntact());
    if (std::string(c.result) == "SUCCESS") {
        EXPECT_EQ(size, c.output.size());
        EXPECT_TRUE(std::equal(c.output.begin(), c.output.end(), out.memory.begin()));
    } else {
        EXPECT_EQ(size, 0u);
    }
}

TEST(CompressReadRange, CompressedAndPlainRanges)
{
    const BYTES source = SampleData(300000, 7);
    const BYTES encoded = Compress_EncodeToVector(source.data(), uint32_t(source.size()), 9);
    const BYTES plain = SampleData(5000, 8);
    const BYTES shortPlain = { 1, 2, 3 };
    const uint32_t min = DECOMPRESS_RANGE_SCRATCH_MIN;
    const uint32_t none = 0xFFFFFFFF;
    // Ranges without the magic are copied, including one too short to hold a magic and an empty
    // one. The failing rows each miss one condition: one byte less of scratch, of destination or
    // of stored data, or a read that fails on the way.
    const RANGE_CASE cases[] = {
        { encoded, 300000, min, none, "SUCCESS", source },
        { encoded, 300000, min, none, "SUCCESS", source },
        { plain, 5000, min, none, "SUCCESS", plain },
        { shortPlain, 3, min, none, "SUCCESS", shortPlain },
        { BYTES(), 0, min, none, "SUCCESS", BYTES() },
        { encoded, 300000, min - 1, none, "DECOMPRESS_BUFFER_TOO_SMALL", {} },
        { encoded, 299999, min, none, "DECOMPRESS_TOO_LARGE", {} },
        { plain, 4999, min, none, "DECOMPRESS_TOO_LARGE", {} },
        { BYTES(encoded.begin(), encoded.end() - 1), 300000, min, none, "DECOMPRESS_TRUNCATED", {} },
        { encoded, 300000, min, 1000, "DECOMPRESS_READ_FAILED", {} },
        { plain, 5000, min, 100, "DECOMPRESS_READ_FAILED", {} },
    };
    for (const RANGE_CASE& c : cases) {
        SCOPED_TRACE(c.result);
        CheckRange(c);
    }
}

// A range cut short by its reader (the file ends inside it) is an error for plain ranges too.
TEST(CompressReadRange, ShortPlainRange)
{
    const BYTES plain = SampleData(100, 9);
    GUARDED out(200);
    BYTES scratch(DECOMPRESS_RANGE_SCRATCH_MIN);
    CHUNK_READER reader { &plain };
    // The range claims 150 bytes while the reader ends after 100. The destination holds 200, so
    // only the missing input can cause the failure.
    EXPECT_EQ(Text(Decompress_ReadRange(ReadChunk, &reader, 150, out.data(), 200, scratch.data(),
                  uint32_t(scratch.size()), nullptr)),
        "DECOMPRESS_TRUNCATED");
}

// Damaged streams: whatever the damage, the decoders keep inside their buffers and agree.
TEST(CompressBadInput, MutatedStreamsStayInBounds)
{
    const BYTES source = SampleData(2000, 10);
    // A fixed start value makes the damage the same on every run, so a failing trial can be
    // repeated.
    uint32_t x = 12345;
    for (uint32_t method = 3; method <= 15; method += 3) {
        const BYTES encoded = Compress_EncodeToVector(source.data(), 2000, method);
        for (uint32_t trial = 0; trial < 300; ++trial) {
            BYTES damaged = encoded;
            // One to four bit flips per trial. They fall behind the header, so the size and method
            // stay valid and the damage reaches the flags, literals and references. Two flips may
            // hit the same bit and cancel out.
            for (uint32_t flips = 1 + trial % 4; flips > 0; --flips) {
                x = x * 1664525u + 1013904223u;
                const uint32_t at = COMPRESSED_HEADER_SIZE + (x >> 8) % uint32_t(damaged.size() - COMPRESSED_HEADER_SIZE);
                damaged[at] = uint8_t(damaged[at] ^ (1u << ((x >> 4) & 7)));
            }
            GUARDED whole(2000);
            const DECOMPRESS_RESULT a = Decompress_Buffer(damaged.data(), uint32_t(damaged.size()), whole.data(), 2000, nullptr);
            GUARDED fed(2000);
            const DECOMPRESS_RESULT b = FeedInChunks(damaged, fed.data(), 2000);
            ASSERT_TRUE(whole.GuardIntact());
            ASSERT_TRUE(fed.GuardIntact());
            // A damaged literal still decodes, to other bytes, so success is allowed here. What
            // must hold is that both decoders give the same result and, on success, the same
            // output.
            ASSERT_EQ(Text(a), Text(b)) << "whole and streamed decoding agree";
            if (a == DECOMPRESS_OK) {
                ASSERT_TRUE(std::equal(whole.memory.begin(), whole.memory.end(), fed.memory.begin()));
            }
        }
    }
}

TEST(CompressStream, BytesAfterTheDataAreLeftAndLaterFeedsKeepTheResult)
{
    const BYTES encoded = Compress_EncodeToVector("abcdefghijkl", 12, 8);
    BYTES withTail = encoded;
    withTail.insert(withTail.end(), { 9, 9, 9 });
    uint8_t out[12];
    DECOMPRESS_STREAM stream;
    Decompress_StreamInit(&stream, out, 12);
    uint32_t used = 0;
    EXPECT_EQ(Text(Decompress_StreamFeed(&stream, withTail.data(), uint32_t(withTail.size()), &used)), "SUCCESS");
    // The stream stops at the end of its own block and reports how much it took, so the caller can
    // go on with the three bytes behind it.
    EXPECT_EQ(used, encoded.size());
    // After success a further feed takes nothing and repeats the result, and Finish must not turn
    // it into an error.
    EXPECT_EQ(Text(Decompress_StreamFeed(&stream, withTail.data(), 3, &used)), "SUCCESS");
    EXPECT_EQ(used, 0u);
    EXPECT_EQ(Text(Decompress_StreamFinish(&stream)), "SUCCESS");
    EXPECT_EQ(std::memcmp(out, "abcdefghijkl", 12), 0);
}

}  // namespace
