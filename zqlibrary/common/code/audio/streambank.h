// Audio stream banks: a streamed file cut into numbered segments, with the format its voices are
// opened on. The loaded record is the bank's main block; segment i runs from its start to the
// start of segment i + 1, so the table holds one entry more than the count (the end of the data).
#pragma once

#include <cstddef>
#include <cstdint>

enum : uint32_t {
    AUDIO_STREAM_BANK_NAME_LENGTH = 32,  // characters of the file name, terminator included
    AUDIO_STREAM_BANK_MAX_SEGMENTS = 0x100000,
};

// The format a voice is opened on (channel count, sample rate, interleave block size, codec:
// one of the voice pool's 17 sample formats).
struct AUDIO_FORMAT {
    int32_t channels;
    int32_t sampleRate;
    int32_t blockSize;
    int32_t codec;
};
static_assert(sizeof(AUDIO_FORMAT) == 16);

struct AUDIO_STREAM_BANK_ENTRY {
    uint32_t start;  // byte offset in the streamed file
    float duration;  // seconds
};
static_assert(sizeof(AUDIO_STREAM_BANK_ENTRY) == 8);

struct AUDIO_STREAM_BANK {
    int32_t segmentCount;
    int32_t reserved;
    char16_t fileName[AUDIO_STREAM_BANK_NAME_LENGTH];  // the streamed file, zero-terminated
    AUDIO_FORMAT format;
    AUDIO_STREAM_BANK_ENTRY entries[1];  // segmentCount + 1
};
static_assert(offsetof(AUDIO_STREAM_BANK, format) == 72);
static_assert(offsetof(AUDIO_STREAM_BANK, entries) == 88);

constexpr uint32_t AUDIO_STREAM_BANK_HEADER_BYTES = 88;

// The bytes a bank of that many segments takes.
constexpr uint32_t AudioStreamBank_Size(uint32_t segments)
{
    return AUDIO_STREAM_BANK_HEADER_BYTES + (segments + 1) * sizeof(AUDIO_STREAM_BANK_ENTRY);
}

// Whether `bytes` of main block hold a bank that can be played: a count whose table fits, a
// terminated file name (not empty when there are segments), a format with 1 to 6 channels, a
// rate, a block size and a sample format the streams know, and finite durations of 0 or more.
// On refusal *reason names the fault.
int32_t AudioStreamBank_Check(const void* main, uint32_t bytes, const char** reason);
