// Compressed data: the whole-buffer decoder (apart and in place), the stream decoder fed in
// uneven chunks, the reader-driven decoder and the read-and-decompress range. All of them must
// agree on every input, and none may write past the decoded size.
#include <cstring>

#include "file/compress.h"
#include "tools/compress/encoder.h"
#include "tools/fuzz/fuzz.h"

namespace {

constexpr uint32_t kCapacity = 1u << 17;
constexpr uint8_t kGuard = 0xA5;

struct READER {
    const uint8_t* data;
    uint32_t size;
    uint32_t at;
    uint32_t step;
};

// Hands out the smallest of what was asked for, what is left and the reader's step. With size 100,
// at 90, step 20 and count 64 it gives 10 bytes, then 0 on the next call. Because at never passes
// size, the subtraction cannot wrap.
int32_t ReadSome(void* argument, void* where, uint32_t count)
{
    READER* r = static_cast<READER*>(argument);
    uint32_t n = std::min(std::min(count, r->size - r->at), r->step);
    std::memcpy(where, r->data + r->at, n);
    r->at += n;
    return static_cast<int32_t>(n);
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    const char* text = "the guard passes to the center, who turns and shoots; the rebound falls to the guard again";
    FUZZ_INPUT plain(text, text + std::strlen(text));
    // Adds repeating text with breaks: every seventh byte is the low byte of i, the others cycle
    // through 'a' to 'e', giving the encoder both matches and literals.
    for (uint32_t i = 0; i < 600; ++i) plain.push_back(static_cast<uint8_t>(i % 7 == 0 ? i : 'a' + i % 5));
    for (uint32_t method : {1u, 4u, 8u, 12u, 15u}) out->push_back(Compress_EncodeToVector(plain.data(), static_cast<uint32_t>(plain.size()), method));
    // An empty source, so the encoded form decodes to no bytes at all.
    out->push_back(Compress_EncodeToVector(plain.data(), 0, 10));
    // The same bytes without encoding, as input that was never compressed.
    out->push_back(plain);
}

// Callers pass the size they gave the decoder, so what is examined is the 64 spare bytes behind
// each destination.
void CheckGuard(const std::vector<uint8_t>& buffer, uint32_t from, const char* who)
{
    for (uint32_t i = from; i < buffer.size(); ++i)
        FUZZ_CHECK(buffer[i] == kGuard, "%s wrote byte %u past the %u bytes it reported", who, i, from);
}

void Run(const uint8_t* data, uint32_t size)
{
    // The decoded size is read from the header only when 8 bytes are present, since that call gets
    // no length. The low two bits of the last byte add 0 to 3 bytes of room: a decoded size of 600
    // and a last byte of 6 give 602. The cap keeps a huge stated size from becoming a huge
    // allocation.
    const uint32_t capacity = size >= 8
                                  ? std::min(kCapacity, Decompress_GetDecodedSize(data) + (data[size - 1] & 3u))
                                  : kCapacity / 4;
    std::vector<uint8_t> whole(capacity + 64, kGuard);
    uint32_t decoded = 0;
    // This result is the reference: the stream, reader and in-place decoders below are compared
    // with its bytes.
    const DECOMPRESS_RESULT a = Decompress_Buffer(data, size, whole.data(), capacity, &decoded);
    FUZZ_CHECK(Decompress_GetResultText(a) != nullptr, "result %d has no text", a);
    if (a == DECOMPRESS_OK) {
        FUZZ_CHECK(decoded <= capacity, "decoded size %u above the capacity %u", decoded, capacity);
        CheckGuard(whole, capacity, "Decompress_Buffer");
    } else {
        FUZZ_CHECK(decoded == 0, "a failed decode reported %u bytes", decoded);
    }

    // Streamed in chunks whose sizes come from the data.
    std::vector<uint8_t> streamed(capacity + 64, kGuard);
    DECOMPRESS_STREAM s;
    Decompress_StreamInit(&s, streamed.data(), capacity);
    DECOMPRESS_RESULT b = DECOMPRESS_NEED_INPUT;
    for (uint32_t at = 0, k = 0; at < size && b == DECOMPRESS_NEED_INPUT; ++k) {
        // A chunk is 1 to 37 bytes, or up to 397 on every third round. A data byte of 40 leaves 3,
        // giving 1 + 3 * 11 = 34 when k is 0 and 1 + 3 = 4 when k is 1. The modulo by size is
        // never by zero, because the loop needs at < size.
        uint32_t chunk = std::min(size - at, 1u + (data[k % size] % 37u) * (k % 3 ? 1u : 11u));
        uint32_t used = 0;
        b = Decompress_StreamFeed(&s, data + at, chunk, &used);
        FUZZ_CHECK(used <= chunk, "the stream took %u of %u bytes", used, chunk);
        // Moves on by the whole chunk, not by used: a stream still asking for input counts as
        // having taken it all, and any other result ends the loop.
        at += chunk;
    }
    // Input has run out while the stream still waits, so Finish decides the result. Empty input
    // comes straight here.
    if (b == DECOMPRESS_NEED_INPUT) b = Decompress_StreamFinish(&s);
    CheckGuard(streamed, capacity, "the stream decoder");
    // The buffer decoder leaves the magic to its callers; with the magic both decode alike.
    if (a == DECOMPRESS_OK && Decompress_IsCompressed(data)) {
        FUZZ_CHECK(b == DECOMPRESS_OK, "the buffer decoder took what the stream refused (%d)", b);
        FUZZ_CHECK(std::memcmp(whole.data(), streamed.data(), decoded) == 0, "the stream decoded other bytes");
    }

    // Through a reader that hands out a few bytes at a time.
    std::vector<uint8_t> read(capacity + 64, kGuard), buffer(DECOMPRESS_READ_BUFFER_MIN + (size & 63));
    // The step is 1 to 97 bytes, for instance 7 for an input of 200, so the decoder must cope with
    // reads shorter than it asked for.
    READER r{data, size, 0, 1u + size % 97u};
    uint32_t readSize = 0;
    const DECOMPRESS_RESULT c = Decompress_Read(ReadSome, &r, read.data(), capacity, buffer.data(),
                                                static_cast<uint32_t>(buffer.size()), &readSize);
    CheckGuard(read, capacity, "Decompress_Read");
    if (a == DECOMPRESS_OK && c == DECOMPRESS_OK && Decompress_IsCompressed(data)) {
        FUZZ_CHECK(readSize == decoded && std::memcmp(read.data(), whole.data(), decoded) == 0,
                   "Decompress_Read decoded other bytes");
    }

    // In place: the data at the end of the destination's own memory.
    if (a == DECOMPRESS_OK && size > 0) {
        uint32_t slack = 0;
        // The last condition keeps total at or above size, so total - size below cannot wrap: 100
        // stored bytes decoding to 60 need a slack of at least 40. The limit on slack bounds the
        // allocation.
        if (Compress_GetInPlaceSlack(data, size, &slack) && slack < kCapacity && slack >= size - std::min(size, decoded)) {
            const uint32_t total = decoded + slack;
            std::vector<uint8_t> block(total + 64, kGuard);
            // The stored bytes end exactly at total, so output written from the front has the
            // slack as its lead over the input still to be read.
            std::memcpy(block.data() + total - size, data, size);
            uint32_t inPlace = 0;
            const DECOMPRESS_RESULT d = Decompress_Buffer(block.data() + total - size, size, block.data(), total, &inPlace);
            CheckGuard(block, total, "the in-place decoder");
            if (d == DECOMPRESS_OK)
                FUZZ_CHECK(inPlace == decoded && std::memcmp(block.data(), whole.data(), decoded) == 0,
                           "in-place decoding gave other bytes");
        }
    }

    // The read-and-decompress range over the same bytes.
    std::vector<uint8_t> ranged(capacity + 64, kGuard), scratch(DECOMPRESS_RANGE_SCRATCH_MIN);
    // Larger reads than before, up to 4096 bytes each; the range is also told the stored size,
    // which the reader-driven decoder was not.
    READER q{data, size, 0, 4096};
    uint32_t rangedSize = 0;
    const DECOMPRESS_RESULT e = Decompress_ReadRange(ReadSome, &q, size, ranged.data(), capacity, scratch.data(),
                                                     static_cast<uint32_t>(scratch.size()), &rangedSize);
    CheckGuard(ranged, capacity, "Decompress_ReadRange");
    FUZZ_CHECK(q.at <= size, "the range read past its stored size");
    // Success is held only to the capacity here; the bytes are not compared with the reference.
    if (e == DECOMPRESS_OK) FUZZ_CHECK(rangedSize <= capacity, "the range placed %u bytes", rangedSize);
}

const FUZZ_TARGET kTarget = {"compress", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
