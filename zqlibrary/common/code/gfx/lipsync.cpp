/*
 * Plays queued phoneme sequences as eight smoothed mouth channels. LipSync_Advance cuts elapsed
 * time into steps of 1/60 second, and each step first picks new targets from the front sequence
 * and then moves the channels towards them. Finished sequences leave the queue, and their surplus
 * time counts towards the next one. The player holds all the state, while sequences and shapes are
 * only pointed to, so they must outlive their use.
 */
#include "gfx/lipsync.h"

#include "core/maths.h"
#include "core/ticks.h"

#include <cstring>

namespace {

// The factor 0.005 in Update is the inverse of this value, so the two have to change together.
constexpr uint32_t kBlendOutMs = 200;  // the last part of a key blends towards the next one

uint64_t Frequency()
{
    return static_cast<uint64_t>(Time_TicksPerSecond());
}

// Needs a non-empty queue, because the count would wrap below zero. The sequence itself is not
// freed.
void PopFront(LIPSYNC_PLAYER* p)
{
    for (uint32_t i = 1; i < p->queueCount; i++) {
        p->queue[i - 1] = p->queue[i];
    }
    p->queueCount--;
    p->queue[p->queueCount] = nullptr;
}

// The key that follows key k of the front sequence. After its last key the data holds no
// further record: the next queued line's first key takes its place, or there is none.
const LIPSYNC_KEY* NextKey(const LIPSYNC_PLAYER* p, uint32_t k)
{
    const LIPSYNC_SEQUENCE* front = p->queue[0];
    if (k + 1 < front->keyCount) {
        return &front->keys[k + 1];
    }
    if (p->queueCount > 1 && p->queue[1]->keyCount > 0) {
        return &p->queue[1]->keys[0];
    }
    return nullptr;
}

void Update(LIPSYNC_PLAYER* p)
{
    const uint64_t f = Frequency();
    uint64_t ms = p->elapsed / (f / 1000);
    // A sequence is dropped only once time is past its duration, and several short ones can go in
    // one update.
    while (p->queueCount > 0 && p->queue[0]->duration < ms) {
        const uint64_t d = p->queue[0]->duration;
        // Converts milliseconds to ticks, dividing by 1000 as 8 times 125. With 500 ms at
        // 10,000,000 ticks per second this gives 5,000,000 ticks.
        const uint64_t played = ((d * f) >> 3) / 125;
        p->elapsed = played < p->elapsed ? p->elapsed - played : 0;
        PopFront(p);
        // The cached index belongs to the sequence just removed.
        p->cachedKey = 0;
        ms -= d;
    }
    if (p->queueCount == 0) {
        if (const float* silence = LipSync_FindShape(p, LIPSYNC_SILENCE)) {
            std::memcpy(p->targets, silence, sizeof p->targets);
        }
        return;
    }

    uint32_t k, sequence;
    const LIPSYNC_KEY* key = LipSync_FindKey(p, ms, &k, &sequence);
    // Without a key the targets stay as they were, and Smooth goes on easing towards them.
    if (!key) {
        return;
    }
    p->cachedKey = k;
    const LIPSYNC_KEY* next = NextKey(p, k);

    const float* a = LipSync_FindShape(p, key->phoneme);
    if (!a) {
        return;
    }
    // Signed, because in a gap between keys the key found has not started yet and the difference
    // is negative.
    const int64_t b = static_cast<int64_t>(ms) - key->start;
    // A zero-length key counts as finished rather than dividing by zero into the channels.
    const float t = key->duration ? static_cast<float>(b) / static_cast<float>(key->duration) : 1.0f;
    const float* blendTo = key->blendTo ? LipSync_FindShape(p, key->blendTo) : nullptr;
    if (blendTo) {
        LipSync_LerpShape(p->targets, blendTo, a, t);
    } else {
        std::memcpy(p->targets, a, sizeof p->targets);
    }
    // Undoes the altered step that an earlier closing consonant may have left.
    p->step = p->speed;

    if (next && static_cast<int64_t>(key->duration) - b < kBlendOutMs) {
        if (const float* n = LipSync_FindShape(p, next->phoneme)) {
            // For a 300 ms key at 200 ms, u is (200 - 300 + 200) * 0.005 = 0.5, and squaring it
            // puts the shape a quarter of the way to the next. Keys of 200 ms or less blend over
            // their whole length.
            const float u = key->duration > kBlendOutMs
                                ? static_cast<float>(b - key->duration + kBlendOutMs) * 0.005f
                                : t;
            if (LipSync_IsClosingConsonant(next->phoneme)) {
                // Draws the step towards 1: a speed of 8 gives about 3.33.
                p->step = (p->speed + 2.0f) * 0.3333f;
            }
            // Targets serve as both input and output, which works because each channel is read
            // before it is written.
            LipSync_LerpShape(p->targets, n, p->targets, u * u);
        }
    }
}

void Smooth(LIPSYNC_PLAYER* p)
{
    LipSync_SmoothChannels(p->rates, p->targets, p->channels, LIPSYNC_CHANNELS, p->step);
    LipSync_SmoothChannels(p->extraRates, p->extraTargets, p->extra, LIPSYNC_EXTRA_CHANNELS, p->step);
}

}  // namespace

int32_t LipSync_Queue(LIPSYNC_PLAYER* player, const LIPSYNC_SEQUENCE* sequence)
{
    if (!sequence) {
        return 1;
    }
    if (player->queueCount >= LIPSYNC_QUEUE_SIZE) {
        return 0;
    }
    // Advance keeps counting while the queue is empty, so without this reset a new line would
    // start partway through or be dropped at once.
    if (player->queueCount == 0) {
        player->elapsed = 0;
    }
    player->queue[player->queueCount++] = sequence;
    return 1;
}

void LipSync_Reset(LIPSYNC_PLAYER* player)
{
    // Channels, rates and speed are kept. The zeroed mouth targets last until the next update,
    // which loads the silence shape if there is one.
    player->elapsed = 0;
    player->cachedKey = 0;
    player->queueCount = 0;
    std::memset(player->queue, 0, sizeof player->queue);
    std::memset(player->targets, 0, sizeof player->targets);
    std::memset(player->extraTargets, 0, sizeof player->extraTargets);
}

void LipSync_SetSpeed(LIPSYNC_PLAYER* player, float speed)
{
    player->speed = speed;
}

void LipSync_Advance(LIPSYNC_PLAYER* player, uint64_t ticks)
{
    const uint64_t s = Frequency() / 60;
    // Unsigned wrap of ticks below zero is undone by the final addition.
    const uint64_t n = (player->elapsed + ticks) / s - player->elapsed / s;
    for (uint64_t i = 0; i < n; i++) {
        Update(player);
        Smooth(player);
        player->elapsed += s;
        ticks -= s;
    }
    player->elapsed += ticks;
}

const float* LipSync_GetChannels(const LIPSYNC_PLAYER* player)
{
    return player->channels;
}

const float* LipSync_GetExtraChannels(const LIPSYNC_PLAYER* player)
{
    return player->extra;
}

const float* LipSync_FindShape(const LIPSYNC_PLAYER* player, uint32_t character)
{
    // Binary search over the half-open range lo to hi, which relies on the index being sorted.
    // Shape 3 starts at float 24.
    uint32_t lo = 0, hi = player->shapeCount;
    while (lo < hi) {
        const uint32_t mid = (lo + hi) / 2;
        const uint32_t c = player->shapeIndex[mid].character;
        if (c == character) {
            return player->shapes + player->shapeIndex[mid].shape * LIPSYNC_CHANNELS;
        }
        if (c < character) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return nullptr;
}

const LIPSYNC_KEY* LipSync_FindKey(LIPSYNC_PLAYER* player, uint64_t ms, uint32_t* keyIndex, uint32_t* sequenceIndex)
{
    *sequenceIndex = 0;
    *keyIndex = 0;
    if (player->queueCount == 0) {
        return nullptr;
    }
    const LIPSYNC_SEQUENCE* front = player->queue[0];
    const uint32_t count = front->keyCount;
    // Time only moves forward within a sequence, so earlier keys need no second look. An index out
    // of range restarts the scan at 0.
    for (uint32_t k = player->cachedKey < count ? player->cachedKey : 0; k < count; k++) {
        // The sum is widened so that it cannot overflow 32 bits. At the exact boundary of two
        // adjoining keys the earlier one is still returned.
        if (static_cast<uint64_t>(front->keys[k].start) + front->keys[k].duration >= ms) {
            *keyIndex = k;
            return &front->keys[k];
        }
    }
    // Past the last key, that key is held while another line waits, so that Update can blend into
    // the line's first key.
    if (count > 0 && player->queueCount > 1) {
        *keyIndex = count - 1;
        return &front->keys[count - 1];
    }
    return nullptr;
}

int32_t LipSync_IsClosingConsonant(uint32_t character)
{
    // Only lower-case codes match.
    switch (character) {
    case 'b': case 'd': case 'f': case 'm': case 'p': case 'v':
        return 1;
    default:
        return 0;
    }
}

void LipSync_LerpShape(float* out, const float* to, const float* from, float t)
{
    for (uint32_t i = 0; i < LIPSYNC_CHANNELS; i++) {
        out[i] = from[i] + t * (to[i] - from[i]);
    }
}

void LipSync_SmoothChannels(float* rates, const float* targets, float* values, uint32_t n, float step)
{
    for (uint32_t i = 0; i < n; i++) {
        // Rates carry over from one update to the next, so each group of values needs its own
        // lasting rate array.
        Math_HermiteApproach(&values[i], &rates[i], targets[i], step);
    }
}
