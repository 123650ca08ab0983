// The engine's compressed-data format: a 20-byte big-endian header and an LZSS token stream
// (flag bytes, literals and 16-bit back references whose distance takes the method's N low bits).
//
// Every decoder here writes exactly the decoded size into the destination and nothing past it, checks
// every back reference against the output already produced and every read against the input it was
// given, and reports damage as a result code; partial output may remain in the destination on failure.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t COMPRESSED_MAGIC = 0x0E4837C3;
constexpr uint32_t COMPRESSED_HEADER_SIZE = 20;
constexpr uint32_t COMPRESSED_METHOD_FIRST = 1;
constexpr uint32_t COMPRESSED_METHOD_LAST = 15;
// A group never takes more than its flag byte and eight references.
constexpr uint32_t COMPRESSED_GROUP_MAX_BYTES = 17;
// References closer than this are not part of the format (a four-byte copy step would read unwritten output).
constexpr uint32_t COMPRESSED_DISTANCE_MIN = 4;

// Stored layout: five unsigned 32-bit big-endian words. Read it through the accessors below, which
// take the address of the first header byte (no alignment needed).
struct COMPRESSED_HEADER {
    uint8_t magic[4];        // 0E 48 37 C3
    uint8_t decodedSize[4];  // bytes of output
    uint8_t spare[2][4];     // not read by the decoders; the writer in tools/ puts the stored size in the first
    uint8_t method[4];       // N, 1 to 15: distance bits of a back reference
};
static_assert(sizeof(COMPRESSED_HEADER) == 20);
static_assert(offsetof(COMPRESSED_HEADER, decodedSize) == 4);
static_assert(offsetof(COMPRESSED_HEADER, spare) == 8);
static_assert(offsetof(COMPRESSED_HEADER, method) == 16);

// The magic test (reads the first four bytes only).
bool Decompress_IsCompressed(const void* header);
uint32_t Decompress_GetDecodedSize(const void* header);
// index 0: the word at offset 8, index 1: the word at offset 12.
uint32_t Decompress_GetSpareWord(const void* header, uint32_t index);
uint32_t Decompress_GetMethod(const void* header);

// Per-method limits (0 for a method outside 1 to 15): 2^N - 1, (65535 >> N) + 3, and the most one group writes.
uint32_t Decompress_GetLongestDistance(uint32_t method);
uint32_t Decompress_GetLongestMatch(uint32_t method);
uint32_t Decompress_GetGroupSlack(uint32_t method);

// Index of the highest set bit; 0 for 0.
uint32_t Bits_HighestSet(uint32_t value);

enum DECOMPRESS_RESULT : int32_t {
    DECOMPRESS_OK = 0,
    DECOMPRESS_NEED_INPUT = 1,        // stream only: the chunks so far end inside the data (not an error)
    DECOMPRESS_NOT_COMPRESSED = 2,    // no magic: the bytes are plain data
    DECOMPRESS_BAD_METHOD = 3,        // method outside 1 to 15
    DECOMPRESS_TOO_LARGE = 4,         // decoded (or plain) size above the destination's capacity; nothing written
    DECOMPRESS_TRUNCATED = 5,         // the input ended before the decoded size was produced
    DECOMPRESS_BAD_DISTANCE = 6,      // a back reference before the start of the output, or closer than 4 bytes
    DECOMPRESS_OVERLAP = 7,           // in place: the output would overwrite input not yet read
    DECOMPRESS_READ_FAILED = 8,       // the read function reported a failure
    DECOMPRESS_BUFFER_TOO_SMALL = 9,  // input buffer or scratch below its minimum; nothing read
};

// A constant text naming the result ("SUCCESS" for DECOMPRESS_OK).
const char* Decompress_GetResultText(DECOMPRESS_RESULT result);

// Decodes `data` (header and tokens, `dataSize` bytes) into `destination`, which holds `capacity` bytes.
// The magic is not checked: the caller has decided that the data is compressed (Decompress_IsCompressed
// tells when it cannot know); every other field and every token is.
// The data may lie at the end of the destination's own memory (in-place decoding); the decoder then
// refuses, with DECOMPRESS_OVERLAP, any write that would reach input it has not read yet.
// `decodedSize` (optional) receives the header's decoded size on success, 0 otherwise.
DECOMPRESS_RESULT Decompress_Buffer(const void* data, uint32_t dataSize, void* destination, uint32_t capacity,
    uint32_t* decodedSize);

// Streamed decoding fed by chunks of any size, in order. The record is the caller's; its fields belong
// to the decoder. Chunks must not overlap the destination.
struct DECOMPRESS_STREAM {
    uint8_t* destination;
    uint32_t capacity;
    uint32_t decodedSize;   // valid once the header has been taken
    uint32_t produced;      // bytes of output written so far
    uint32_t method;
    int32_t result;         // DECOMPRESS_NEED_INPUT while running, then the final result
    uint32_t pendingCount;  // bytes held in pending
    uint8_t pending[COMPRESSED_HEADER_SIZE];  // the header, or a group split between chunks
};

void Decompress_StreamInit(DECOMPRESS_STREAM* stream, void* destination, uint32_t capacity);
// Takes the next chunk. DECOMPRESS_NEED_INPUT: feed more. DECOMPRESS_OK: the output is complete.
// Anything else is final (DECOMPRESS_NOT_COMPRESSED is known after the first four bytes).
// `used` (optional) receives how many bytes of this chunk were taken; bytes after the end of the data are left.
DECOMPRESS_RESULT Decompress_StreamFeed(DECOMPRESS_STREAM* stream, const void* bytes, uint32_t count, uint32_t* used);
// The input has ended: DECOMPRESS_OK when the output is complete, DECOMPRESS_NOT_COMPRESSED when fewer than
// four bytes (or no magic) arrived, DECOMPRESS_TRUNCATED when the data stopped short, or the earlier error.
DECOMPRESS_RESULT Decompress_StreamFinish(DECOMPRESS_STREAM* stream);

// A reader of compressed bytes in order: fills `where` with 1 to `count` bytes and returns how many,
// 0 at the end of the data, or a negative value on failure.
typedef int32_t (*DECOMPRESS_READ_FUNCTION)(void* argument, void* where, uint32_t count);

constexpr uint32_t DECOMPRESS_READ_BUFFER_MIN = 64;

// Decodes while reading through `read` into the caller's input buffer (at least 64 bytes). Reads go on,
// a buffer at a time, until the output is complete; a reader that runs to its end first gives
// DECOMPRESS_TRUNCATED. `decodedSize` (optional) as for Decompress_Buffer.
DECOMPRESS_RESULT Decompress_Read(DECOMPRESS_READ_FUNCTION read, void* argument, void* destination,
    uint32_t capacity, void* inputBuffer, uint32_t inputBufferSize, uint32_t* decodedSize);

// The least scratch a file device's read-and-decompress takes (0x220C0 bytes).
constexpr uint32_t DECOMPRESS_RANGE_SCRATCH_MIN = 139456;

// The device-independent body of a file device's read-and-decompress: reads a stored range of
// `storedSize` bytes through `read` (which reads the range in order from its start; this function never
// asks for more than storedSize bytes in all) and decodes it into the destination, or, when the range has
// no magic, copies it as it is. Either size above `capacity` gives DECOMPRESS_TOO_LARGE before the
// destination is written. The scratch serves as the input buffer. `size` (optional) receives the bytes
// placed in the destination on success, 0 otherwise.
DECOMPRESS_RESULT Decompress_ReadRange(DECOMPRESS_READ_FUNCTION read, void* argument, uint32_t storedSize,
    void* destination, uint32_t capacity, void* scratch, uint32_t scratchSize, uint32_t* size);
