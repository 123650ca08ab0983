#include "file/compress.h"

#include <cstring>
#include <utility>

namespace {

uint32_t ReadBig32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool IsMethod(uint32_t method)
{
    return method >= COMPRESSED_METHOD_FIRST && method <= COMPRESSED_METHOD_LAST;
}

// Bytes of a group: its flag byte, one per literal and two per reference.
uint32_t GroupSize(uint8_t flags)
{
    return 9 + uint32_t(__builtin_popcount(flags));
}

struct DECODE_STATE {
    const uint8_t* in;
    const uint8_t* inEnd;
    uint8_t* base;    // start of the output: no reference reaches before it
    uint8_t* out;
    uint8_t* outEnd;  // base + decoded size: nothing is written at or past it
};

// Literal that failed the quick test: past the decoded size its group's tail is read and dropped;
// otherwise only an in-place write over unread input can have stopped it.
inline DECOMPRESS_RESULT LiteralSlow(uint8_t*& out, const uint8_t* outEnd, const uint8_t*& in)
{
    if (out == outEnd) {
        ++in;
        return DECOMPRESS_OK;
    }
    return DECOMPRESS_OVERLAP;
}

// Reference that failed the quick test: checked and copied byte by byte, clipped at the decoded size.
template <bool InPlace>
DECOMPRESS_RESULT ReferenceSlow(uint8_t*& out, const uint8_t* base, const uint8_t* outEnd, const uint8_t* in,
    uint32_t distance, uint32_t length)
{
    if (out == outEnd) {
        return DECOMPRESS_OK;
    }
    if (distance < COMPRESSED_DISTANCE_MIN || distance > uint32_t(out - base)) {
        return DECOMPRESS_BAD_DISTANCE;
    }
    const uint32_t room = uint32_t(outEnd - out);
    const uint32_t n = length < room ? length : room;
    if (InPlace && out + n > in) {
        return DECOMPRESS_OVERLAP;
    }
    const uint8_t* from = out - distance;
    for (uint32_t i = 0; i < n; ++i) {
        out[i] = from[i];
    }
    out += n;
    return DECOMPRESS_OK;
}

// Decodes whole groups until the output is complete (DECOMPRESS_OK), the input ends inside a group
// (DECOMPRESS_NEED_INPUT; state.in is left at that group's flag byte) or the data is damaged.
// The quick paths need no end test beyond one compare per token: a group never reads more than 17
// bytes, and a reference is copied four bytes a step only when its overrun of up to three bytes still
// lies before the decoded size (and, in place, before the unread input).
template <uint32_t N, bool InPlace>
DECOMPRESS_RESULT DecodeGroups(DECODE_STATE& state)
{
    constexpr uint32_t mask = (1u << N) - 1;
    const uint8_t* in = state.in;
    const uint8_t* const inEnd = state.inEnd;
    uint8_t* const base = state.base;
    uint8_t* out = state.out;
    uint8_t* const outEnd = state.outEnd;
    DECOMPRESS_RESULT result = DECOMPRESS_OK;

    while (out < outEnd) {
        if (inEnd - in < ptrdiff_t(COMPRESSED_GROUP_MAX_BYTES)
            && (in == inEnd || uint32_t(inEnd - in) < GroupSize(*in))) {
            result = DECOMPRESS_NEED_INPUT;
            break;
        }
        uint32_t flags = *in++;
        if (flags == 0 && outEnd - out >= 8 && (!InPlace || out <= in)) {
            uint32_t words[2];
            std::memcpy(words, in, 8);
            std::memcpy(out, words, 8);
            in += 8;
            out += 8;
            continue;
        }
#pragma GCC unroll 8
        for (uint32_t k = 0; k < 8; ++k, flags >>= 1) {
            if ((flags & 1) == 0) {
                if (out < outEnd && (!InPlace || out <= in)) {
                    *out++ = *in++;
                } else if ((result = LiteralSlow(out, outEnd, in)) != DECOMPRESS_OK) {
                    goto done;
                }
            } else {
                const uint32_t word = (uint32_t(in[0]) << 8) | in[1];
                in += 2;
                const uint32_t distance = word & mask;
                const uint32_t length = (word >> N) + 3;
                if (distance >= COMPRESSED_DISTANCE_MIN && distance <= uint32_t(out - base)
                    && length + 3 <= uint32_t(outEnd - out) && (!InPlace || out + length + 3 <= in)) {
                    const uint8_t* from = out - distance;
                    uint8_t* to = out;
                    out += length;
                    do {
                        uint32_t step;
                        std::memcpy(&step, from, 4);
                        std::memcpy(to, &step, 4);
                        from += 4;
                        to += 4;
                    } while (to < out);
                } else if ((result = ReferenceSlow<InPlace>(out, base, outEnd, in, distance, length))
                    != DECOMPRESS_OK) {
                    goto done;
                }
            }
        }
    }
done:
    state.in = in;
    state.out = out;
    return result;
}

typedef DECOMPRESS_RESULT (*DECODER)(DECODE_STATE& state);

template <bool InPlace, size_t... I>
constexpr DECODER MakeDecoder(uint32_t method, std::index_sequence<I...>)
{
    constexpr DECODER table[] = { &DecodeGroups<uint32_t(I + 1), InPlace>... };
    return table[method - 1];
}

DECODER GetDecoder(uint32_t method, bool inPlace)
{
    using Methods = std::make_index_sequence<COMPRESSED_METHOD_LAST>;
    return inPlace ? MakeDecoder<true>(method, Methods {}) : MakeDecoder<false>(method, Methods {});
}

// Checks a whole header; DECOMPRESS_OK when the tokens may be decoded into `capacity` bytes.
// The method and the decoded size; with `magic` the magic first.
DECOMPRESS_RESULT CheckHeader(const uint8_t* header, uint32_t capacity, bool magic = true)
{
    if (magic && !Decompress_IsCompressed(header)) {
        return DECOMPRESS_NOT_COMPRESSED;
    }
    if (!IsMethod(Decompress_GetMethod(header))) {
        return DECOMPRESS_BAD_METHOD;
    }
    if (Decompress_GetDecodedSize(header) > capacity) {
        return DECOMPRESS_TOO_LARGE;
    }
    return DECOMPRESS_OK;
}

// Requests stay far below the reader's signed result.
constexpr uint32_t READ_REQUEST_MAX = 1u << 30;

// Reads until `count` bytes arrived or the reader ends; the bytes got, or -1 on a read failure.
int64_t ReadFully(DECOMPRESS_READ_FUNCTION read, void* argument, uint8_t* where, uint32_t count)
{
    uint32_t got = 0;
    while (got < count) {
        const uint32_t want = count - got < READ_REQUEST_MAX ? count - got : READ_REQUEST_MAX;
        const int32_t n = read(argument, where + got, want);
        if (n < 0 || uint32_t(n) > want) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        got += uint32_t(n);
    }
    return got;
}

}  // namespace

bool Decompress_IsCompressed(const void* header)
{
    return ReadBig32(static_cast<const uint8_t*>(header)) == COMPRESSED_MAGIC;
}

uint32_t Decompress_GetDecodedSize(const void* header)
{
    return ReadBig32(static_cast<const uint8_t*>(header) + offsetof(COMPRESSED_HEADER, decodedSize));
}

uint32_t Decompress_GetSpareWord(const void* header, uint32_t index)
{
    return index < 2 ? ReadBig32(static_cast<const uint8_t*>(header) + offsetof(COMPRESSED_HEADER, spare) + 4 * index)
                     : 0;
}

uint32_t Decompress_GetMethod(const void* header)
{
    return ReadBig32(static_cast<const uint8_t*>(header) + offsetof(COMPRESSED_HEADER, method));
}

uint32_t Decompress_GetLongestDistance(uint32_t method)
{
    return IsMethod(method) ? (1u << method) - 1 : 0;
}

uint32_t Decompress_GetLongestMatch(uint32_t method)
{
    return IsMethod(method) ? (0xFFFFu >> method) + 3 : 0;
}

uint32_t Decompress_GetGroupSlack(uint32_t method)
{
    return 8 * Decompress_GetLongestMatch(method);
}

uint32_t Bits_HighestSet(uint32_t value)
{
    return value == 0 ? 0 : 31 - uint32_t(__builtin_clz(value));
}

const char* Decompress_GetResultText(DECOMPRESS_RESULT result)
{
    switch (result) {
    case DECOMPRESS_OK:
        return "SUCCESS";
    case DECOMPRESS_NEED_INPUT:
        return "DECOMPRESS_NEED_INPUT";
    case DECOMPRESS_NOT_COMPRESSED:
        return "DECOMPRESS_NOT_COMPRESSED";
    case DECOMPRESS_BAD_METHOD:
        return "DECOMPRESS_BAD_METHOD";
    case DECOMPRESS_TOO_LARGE:
        return "DECOMPRESS_TOO_LARGE";
    case DECOMPRESS_TRUNCATED:
        return "DECOMPRESS_TRUNCATED";
    case DECOMPRESS_BAD_DISTANCE:
        return "DECOMPRESS_BAD_DISTANCE";
    case DECOMPRESS_OVERLAP:
        return "DECOMPRESS_OVERLAP";
    case DECOMPRESS_READ_FAILED:
        return "DECOMPRESS_READ_FAILED";
    case DECOMPRESS_BUFFER_TOO_SMALL:
        return "DECOMPRESS_BUFFER_TOO_SMALL";
    }
    return "DECOMPRESS_UNKNOWN";
}

DECOMPRESS_RESULT Decompress_Buffer(const void* data, uint32_t dataSize, void* destination, uint32_t capacity,
    uint32_t* decodedSize)
{
    if (decodedSize) {
        *decodedSize = 0;
    }
    // The magic is not tested here: callers know from their own records that the data is
    // compressed (an archive block stored smaller than it is), and some store it without.
    const uint8_t* const bytes = static_cast<const uint8_t*>(data);
    if (dataSize < COMPRESSED_HEADER_SIZE) {
        return DECOMPRESS_TRUNCATED;
    }
    const DECOMPRESS_RESULT checked = CheckHeader(bytes, capacity, false);
    if (checked != DECOMPRESS_OK) {
        return checked;
    }
    const uint32_t size = Decompress_GetDecodedSize(bytes);
    uint8_t* const output = static_cast<uint8_t*>(destination);

    // In place: the data must lie at the end of the destination's memory, so that the output grows
    // towards input already read.
    const uint64_t inStart = uintptr_t(bytes);
    const uint64_t outStart = uintptr_t(output);
    const bool overlaps = inStart < outStart + capacity && outStart < inStart + dataSize;
    if (overlaps && inStart < outStart) {
        return DECOMPRESS_OVERLAP;
    }

    DECODE_STATE state = { bytes + COMPRESSED_HEADER_SIZE, bytes + dataSize, output, output, output + size };
    DECOMPRESS_RESULT result = GetDecoder(Decompress_GetMethod(bytes), overlaps)(state);
    if (result == DECOMPRESS_NEED_INPUT) {
        result = DECOMPRESS_TRUNCATED;
    }
    if (result == DECOMPRESS_OK && decodedSize) {
        *decodedSize = size;
    }
    return result;
}

void Decompress_StreamInit(DECOMPRESS_STREAM* stream, void* destination, uint32_t capacity)
{
    std::memset(stream, 0, sizeof *stream);
    stream->destination = static_cast<uint8_t*>(destination);
    stream->capacity = capacity;
    stream->result = DECOMPRESS_NEED_INPUT;
}

DECOMPRESS_RESULT Decompress_StreamFeed(DECOMPRESS_STREAM* stream, const void* bytes, uint32_t count, uint32_t* used)
{
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    const uint8_t* const inEnd = in + count;
    if (used) {
        *used = 0;
    }
    if (stream->result != DECOMPRESS_NEED_INPUT) {
        return DECOMPRESS_RESULT(stream->result);
    }

    DECOMPRESS_RESULT result = DECOMPRESS_NEED_INPUT;
    if (stream->method == 0) {
        // The header, which may arrive a byte at a time.
        const uint32_t take = COMPRESSED_HEADER_SIZE - stream->pendingCount < count
            ? COMPRESSED_HEADER_SIZE - stream->pendingCount
            : count;
        if (take > 0) {
            std::memcpy(stream->pending + stream->pendingCount, in, take);
        }
        stream->pendingCount += take;
        in += take;
        if (stream->pendingCount >= 4 && !Decompress_IsCompressed(stream->pending)) {
            result = DECOMPRESS_NOT_COMPRESSED;
        } else if (stream->pendingCount == COMPRESSED_HEADER_SIZE) {
            result = CheckHeader(stream->pending, stream->capacity);
            if (result == DECOMPRESS_OK) {
                stream->method = Decompress_GetMethod(stream->pending);
                stream->decodedSize = Decompress_GetDecodedSize(stream->pending);
                stream->pendingCount = 0;
                result = stream->decodedSize == 0 ? DECOMPRESS_OK : DECOMPRESS_NEED_INPUT;
            }
        }
    }

    if (result == DECOMPRESS_NEED_INPUT && stream->method != 0) {
        const DECODER decode = GetDecoder(stream->method, false);
        uint8_t* const output = stream->destination;
        DECODE_STATE state = { nullptr, nullptr, output, output + stream->produced, output + stream->decodedSize };

        // First complete the group split at the end of the last chunk.
        if (stream->pendingCount > 0) {
            const uint32_t pendingCount = stream->pendingCount;
            const uint32_t need = GroupSize(stream->pending[0]);
            const uint32_t take = need - pendingCount < uint32_t(inEnd - in) ? need - pendingCount : uint32_t(inEnd - in);
            if (take > 0) {
                std::memcpy(stream->pending + pendingCount, in, take);
            }
            stream->pendingCount += take;
            in += take;
            if (stream->pendingCount == need) {
                state.in = stream->pending;
                state.inEnd = stream->pending + need;
                result = decode(state);
                stream->pendingCount = 0;
            }
        }
        if (result == DECOMPRESS_NEED_INPUT && stream->pendingCount == 0) {
            state.in = in;
            state.inEnd = inEnd;
            result = decode(state);
            if (result == DECOMPRESS_NEED_INPUT) {
                // Fewer bytes than one group are left: keep them for the next chunk.
                stream->pendingCount = uint32_t(inEnd - state.in);
                if (stream->pendingCount > 0) {
                    std::memcpy(stream->pending, state.in, stream->pendingCount);
                }
                in = inEnd;
            } else {
                in = state.in;
            }
        }
        stream->produced = uint32_t(state.out - output);
    }

    if (used) {
        *used = uint32_t(in - static_cast<const uint8_t*>(bytes));
    }
    stream->result = result;
    return result;
}

DECOMPRESS_RESULT Decompress_StreamFinish(DECOMPRESS_STREAM* stream)
{
    if (stream->result == DECOMPRESS_NEED_INPUT) {
        const bool noMagic = stream->method == 0 && stream->pendingCount < 4;
        stream->result = noMagic ? DECOMPRESS_NOT_COMPRESSED : DECOMPRESS_TRUNCATED;
    }
    return DECOMPRESS_RESULT(stream->result);
}

DECOMPRESS_RESULT Decompress_Read(DECOMPRESS_READ_FUNCTION read, void* argument, void* destination,
    uint32_t capacity, void* inputBuffer, uint32_t inputBufferSize, uint32_t* decodedSize)
{
    if (decodedSize) {
        *decodedSize = 0;
    }
    if (read == nullptr || inputBuffer == nullptr || inputBufferSize < DECOMPRESS_READ_BUFFER_MIN) {
        return DECOMPRESS_BUFFER_TOO_SMALL;
    }
    if (inputBufferSize > READ_REQUEST_MAX) {
        inputBufferSize = READ_REQUEST_MAX;
    }
    DECOMPRESS_STREAM stream;
    Decompress_StreamInit(&stream, destination, capacity);
    DECOMPRESS_RESULT result = DECOMPRESS_NEED_INPUT;
    while (result == DECOMPRESS_NEED_INPUT) {
        const int32_t n = read(argument, inputBuffer, inputBufferSize);
        if (n < 0 || uint32_t(n) > inputBufferSize) {
            return DECOMPRESS_READ_FAILED;
        }
        result = n == 0 ? Decompress_StreamFinish(&stream) : Decompress_StreamFeed(&stream, inputBuffer, uint32_t(n), nullptr);
    }
    if (result == DECOMPRESS_OK && decodedSize) {
        *decodedSize = stream.decodedSize;
    }
    return result;
}

DECOMPRESS_RESULT Decompress_ReadRange(DECOMPRESS_READ_FUNCTION read, void* argument, uint32_t storedSize,
    void* destination, uint32_t capacity, void* scratch, uint32_t scratchSize, uint32_t* size)
{
    if (size) {
        *size = 0;
    }
    if (read == nullptr || scratch == nullptr || scratchSize < DECOMPRESS_RANGE_SCRATCH_MIN) {
        return DECOMPRESS_BUFFER_TOO_SMALL;
    }
    // The input buffer: the scratch from its first 32-byte boundary, in whole multiples of 32 bytes.
    const uintptr_t start = (uintptr_t(scratch) + 31) & ~uintptr_t(31);
    uint8_t* const buffer = reinterpret_cast<uint8_t*>(start);
    uint32_t bufferSize = (scratchSize - uint32_t(start - uintptr_t(scratch))) & ~31u;
    if (bufferSize > READ_REQUEST_MAX) {
        bufferSize = READ_REQUEST_MAX;
    }
    uint8_t* const output = static_cast<uint8_t*>(destination);

    // The header decides between decoding and a plain copy.
    const uint32_t headerCount = storedSize < COMPRESSED_HEADER_SIZE ? storedSize : COMPRESSED_HEADER_SIZE;
    const int64_t headerGot = ReadFully(read, argument, buffer, headerCount);
    if (headerGot < 0) {
        return DECOMPRESS_READ_FAILED;
    }
    if (headerGot < headerCount) {
        return DECOMPRESS_TRUNCATED;
    }
    uint32_t remaining = storedSize - headerCount;

    if (headerCount < 4 || !Decompress_IsCompressed(buffer)) {
        if (storedSize > capacity) {
            return DECOMPRESS_TOO_LARGE;
        }
        if (headerCount > 0) {
            std::memcpy(output, buffer, headerCount);
        }
        const int64_t got = ReadFully(read, argument, output + headerCount, remaining);
        if (got < 0) {
            return DECOMPRESS_READ_FAILED;
        }
        if (got < remaining) {
            return DECOMPRESS_TRUNCATED;
        }
        if (size) {
            *size = storedSize;
        }
        return DECOMPRESS_OK;
    }

    DECOMPRESS_STREAM stream;
    Decompress_StreamInit(&stream, destination, capacity);
    DECOMPRESS_RESULT result = Decompress_StreamFeed(&stream, buffer, headerCount, nullptr);
    while (result == DECOMPRESS_NEED_INPUT) {
        if (remaining == 0) {
            result = Decompress_StreamFinish(&stream);
            break;
        }
        const uint32_t want = remaining < bufferSize ? remaining : bufferSize;
        const int32_t n = read(argument, buffer, want);
        if (n < 0 || uint32_t(n) > want) {
            return DECOMPRESS_READ_FAILED;
        }
        if (n == 0) {
            result = Decompress_StreamFinish(&stream);
            break;
        }
        remaining -= uint32_t(n);
        result = Decompress_StreamFeed(&stream, buffer, uint32_t(n), nullptr);
    }
    if (result == DECOMPRESS_OK && size) {
        *size = stream.decodedSize;
    }
    return result;
}
