// Lip-sync player: eases a character's mouth channels through the shapes of timed phoneme keys.
#pragma once

#include <cstddef>
#include <cstdint>

enum : uint32_t {
    LIPSYNC_CHANNELS = 8,        // face-control values per mouth shape
    LIPSYNC_EXTRA_CHANNELS = 5,  // second smoothed group, targets set by the owner
    LIPSYNC_QUEUE_SIZE = 8,
    LIPSYNC_SILENCE = '_',
};

struct LIPSYNC_KEY {
    uint32_t start;     // milliseconds from the sequence start
    uint32_t duration;  // milliseconds
    uint32_t phoneme;   // character code of the mouth shape
    uint32_t blendTo;   // character code to blend towards over the key, 0 for none
};
static_assert(sizeof(LIPSYNC_KEY) == 16);

// Shared, read-only sequence data: the header, then keyCount keys in time order.
struct LIPSYNC_SEQUENCE {
    uint32_t keyCount;
    uint32_t duration;  // milliseconds
    LIPSYNC_KEY keys[1];
};
static_assert(offsetof(LIPSYNC_SEQUENCE, keys) == 8);

struct LIPSYNC_SHAPE_INDEX {
    uint16_t character;
    uint16_t shape;
};
static_assert(sizeof(LIPSYNC_SHAPE_INDEX) == 4);

struct LIPSYNC_PLAYER {
    uint32_t shapeCount;
    const LIPSYNC_SHAPE_INDEX* shapeIndex;  // shapeCount entries sorted by character
    uint32_t unused;
    const float* shapes;                    // LIPSYNC_CHANNELS floats per shape number
    uint32_t queueCount;
    const LIPSYNC_SEQUENCE* queue[LIPSYNC_QUEUE_SIZE];
    float speed;                            // smoothing step of ordinary keys
    float step;                             // smoothing step of the current update
    float channels[LIPSYNC_CHANNELS];       // the output
    float extra[LIPSYNC_EXTRA_CHANNELS];
    float rates[LIPSYNC_CHANNELS];
    float targets[LIPSYNC_CHANNELS];
    float extraRates[LIPSYNC_EXTRA_CHANNELS];
    float extraTargets[LIPSYNC_EXTRA_CHANNELS];
    uint64_t elapsed;                       // ticks into the front sequence
    uint32_t cachedKey;
};
static_assert(sizeof(void*) != 4 || offsetof(LIPSYNC_PLAYER, queue) == 20);
static_assert(offsetof(LIPSYNC_PLAYER, speed) == 20 + LIPSYNC_QUEUE_SIZE * sizeof(void*));
static_assert(offsetof(LIPSYNC_PLAYER, channels) - offsetof(LIPSYNC_PLAYER, speed) == 8);
static_assert(offsetof(LIPSYNC_PLAYER, elapsed) - offsetof(LIPSYNC_PLAYER, speed) == 216 - 52);
static_assert(sizeof(void*) != 4 || sizeof(LIPSYNC_PLAYER) == 228);

// Queues a sequence behind the others; a null sequence is ignored. 0 when the queue is full.
int32_t LipSync_Queue(LIPSYNC_PLAYER* player, const LIPSYNC_SEQUENCE* sequence);
// Empties the queue and clears the targets; the smoothed values ease back from where they are.
void LipSync_Reset(LIPSYNC_PLAYER* player);
void LipSync_SetSpeed(LIPSYNC_PLAYER* player, float speed);
// Runs one update per 1/60 second step boundary that the elapsed time crosses.
void LipSync_Advance(LIPSYNC_PLAYER* player, uint64_t ticks);
const float* LipSync_GetChannels(const LIPSYNC_PLAYER* player);
const float* LipSync_GetExtraChannels(const LIPSYNC_PLAYER* player);
const float* LipSync_FindShape(const LIPSYNC_PLAYER* player, uint32_t character);
// The key of the front sequence playing at ms, or null; its index and that of its sequence.
const LIPSYNC_KEY* LipSync_FindKey(LIPSYNC_PLAYER* player, uint64_t ms, uint32_t* keyIndex, uint32_t* sequenceIndex);
int32_t LipSync_IsClosingConsonant(uint32_t character);
// out = from + t * (to - from), channel by channel.
void LipSync_LerpShape(float* out, const float* to, const float* from, float t);
void LipSync_SmoothChannels(float* rates, const float* targets, float* values, uint32_t n, float step);
