/*
 * Drives a lip-sync player through hand-made key sequences and compares its target shapes, channel
 * values and easing step with values worked out by hand. MakeSequence builds the stored words,
 * AsSequence views them as a sequence, and the fixture supplies five shapes and a player that
 * points into the fixture's own arrays. A test queues a sequence, then either jumps to a chosen
 * time with UpdateAt or runs steps of 1/60 second with LipSync_Advance. Targets are what the keys
 * ask for at that time; channels follow them gradually, so the two are checked separately.
 */
#include "gfx/lipsync.h"

#include "core/ticks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// One key in the order it is stored; blendTo 0 means the key has no blend shape of its own.
struct Key {
    uint32_t start, duration;
    char phoneme, blendTo;
};

// Sequence data exactly as stored: header and keys, nothing after the last key.
std::vector<uint32_t> MakeSequence(uint32_t duration, std::initializer_list<Key> keys)
{
    // Two header words, the key count and the total duration, are followed by four words per key.
    // A sequence of two keys is therefore 2 + 2 * 4 = 10 words.
    std::vector<uint32_t> words{static_cast<uint32_t>(keys.size()), duration};
    for (const Key& k : keys) {
        words.insert(words.end(), {k.start, k.duration, static_cast<uint32_t>(k.phoneme),
                                   static_cast<uint32_t>(static_cast<unsigned char>(k.blendTo))});
    }
    return words;
}

// The result points into the vector's storage, so the vector must stay alive and unchanged while
// the sequence is in use.
const LIPSYNC_SEQUENCE* AsSequence(const std::vector<uint32_t>& words)
{
    return reinterpret_cast<const LIPSYNC_SEQUENCE*>(words.data());
}

// Shapes: silence all 0, 'a' channel i = 1 + i, 'e' 20 - i, 'm' 50 + 2i, 'o' 5 everywhere;
// shape numbers deliberately not in character order.
class LipSync : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (uint32_t i = 0; i < LIPSYNC_CHANNELS; i++) {
            shapes[0][i] = 0.0f;
            shapes[1][i] = 50.0f + 2.0f * i;
            shapes[2][i] = 1.0f + i;
            shapes[3][i] = 20.0f - i;
            shapes[4][i] = 5.0f;
        }
        std::memset(&player, 0, sizeof player);
        player.shapeCount = 5;
        player.shapeIndex = index;
        player.shapes = &shapes[0][0];
        LipSync_SetSpeed(&player, 0.25f);
        // Both divisions drop the remainder. At 10,000,000 ticks per second a step is 166666 ticks
        // and a millisecond 10000.
        step = static_cast<uint64_t>(Time_TicksPerSecond()) / 60;
        ticksPerMs = static_cast<uint64_t>(Time_TicksPerSecond()) / 1000;
    }
    const float* Shape(char c) { return LipSync_FindShape(&player, static_cast<uint32_t>(c)); }
    // Places the player so that the next step's update runs at exactly ms.
    void UpdateAt(uint64_t ms)
    {
        // With those numbers 100 ms is 1,000,000 ticks, 4 past the sixth step boundary, so one
        // step crosses exactly one boundary. The expected targets are computed for ms itself, not
        // for ms plus a step.
        player.elapsed = ms * ticksPerMs;
        ASSERT_NE(player.elapsed % step, 0u) << "pick a time off a step boundary";
        LipSync_Advance(&player, step);
    }
    void ExpectTargets(const float* want, const char* what)
    {
        for (uint32_t i = 0; i < LIPSYNC_CHANNELS; i++) {
            EXPECT_NEAR(player.targets[i], want[i], 1e-4f) << what << ", channel " << i;
        }
    }
    // The destination comes first: t = 0 gives from and t = 1 gives to. For 'a' to 'e' at 0.25,
    // channel 0 is 1 + 0.25 * 19 = 5.75.
    static std::vector<float> Lerp(const float* to, const float* from, float t)
    {
        std::vector<float> out(LIPSYNC_CHANNELS);
        for (uint32_t i = 0; i < LIPSYNC_CHANNELS; i++) {
            out[i] = from[i] + t * (to[i] - from[i]);
        }
        return out;
    }

    // Entries ascend by character code ('_' is 0x5F, 'a' 0x61), and the second member is the row
    // in shapes.
    const LIPSYNC_SHAPE_INDEX index[5] = {{'_', 0}, {'a', 2}, {'e', 3}, {'m', 1}, {'o', 4}};
    float shapes[5][LIPSYNC_CHANNELS];
    LIPSYNC_PLAYER player;
    uint64_t step = 0;
    uint64_t ticksPerMs = 0;
};

}  // namespace

TEST_F(LipSync, FindShapeSearchesTheSortedIndex)
{
    EXPECT_EQ(Shape('a'), &shapes[2][0]);
    EXPECT_EQ(Shape('m'), &shapes[1][0]);
    EXPECT_EQ(Shape('_'), &shapes[0][0]);
    EXPECT_EQ(Shape('o'), &shapes[4][0]);
    EXPECT_EQ(Shape('b'), nullptr);
    EXPECT_EQ(Shape('z'), nullptr);
}

TEST(LipSyncConsonants, OnlyLipClosingConsonants)
{
    for (uint32_t c = 0; c < 128; c++) {
        const bool closing = c == 'b' || c == 'd' || c == 'f' || c == 'm' || c == 'p' || c == 'v';
        EXPECT_EQ(LipSync_IsClosingConsonant(c), closing ? 1 : 0) << "character " << c;
    }
}

TEST_F(LipSync, KeyBlendsTowardsItsBlendShapeAndThenTheNextKey)
{
    const auto words = MakeSequence(800, {{0, 400, 'a', 'e'}, {400, 400, 'm', 0}});
    LipSync_Queue(&player, AsSequence(words));

    UpdateAt(100);
    ExpectTargets(Lerp(Shape('e'), Shape('a'), 0.25f).data(), "a quarter into a -> e");
    EXPECT_FLOAT_EQ(player.step, 0.25f);

    UpdateAt(300);
    // The key's own blend is applied first and the pull towards the next key on top of it. Channel
    // 0 goes from 1 to 15.25 towards 'e', then a quarter of the way to 50: 23.9375.
    const std::vector<float> blended = Lerp(Shape('e'), Shape('a'), 0.75f);
    ExpectTargets(Lerp(Shape('m'), blended.data(), 0.25f).data(), "last 200 ms: (0.5)^2 towards m");
    EXPECT_FLOAT_EQ(player.step, (0.25f + 2.0f) * 0.3333f) << "m closes the lips: a quicker step";
}

TEST_F(LipSync, ShortKeyBlendsTowardsTheNextKeyBySquaredProgress)
{
    const auto words = MakeSequence(300, {{0, 150, 'a', 0}, {150, 150, 'o', 0}});
    LipSync_Queue(&player, AsSequence(words));
    UpdateAt(100);
    // The key is shorter than 200 ms, so its whole length is the blend window: t is 2/3 and its
    // square 4/9.
    const float t = 100.0f / 150.0f;
    ExpectTargets(Lerp(Shape('o'), Shape('a'), t * t).data(), "t^2 towards o");
    EXPECT_FLOAT_EQ(player.step, 0.25f) << "o is no closing consonant";
}

TEST_F(LipSync, UpdatesRunOncePerStepBoundaryCrossed)
{
    const auto words = MakeSequence(1000, {{0, 1000, 'a', 0}});
    LIPSYNC_PLAYER twice;
    LipSync_Queue(&player, AsSequence(words));
    std::memcpy(&twice, &player, sizeof player);

    LipSync_Advance(&player, static_cast<uint64_t>(Time_TicksPerSecond()) / 30);
    LipSync_Advance(&twice, step);
    LipSync_Advance(&twice, step);
    for (uint32_t i = 0; i < LIPSYNC_CHANNELS; i++) {
        EXPECT_EQ(player.channels[i], twice.channels[i]) << "1/30 s is two updates";
    }

    LipSync_Reset(&player);
    // Reset leaves the channels where they are, so they are cleared by hand to make 0 a usable
    // starting value.
    std::memset(player.channels, 0, sizeof player.channels);
    std::memset(player.rates, 0, sizeof player.rates);
    LipSync_Queue(&player, AsSequence(words));
    LipSync_Advance(&player, static_cast<uint64_t>(Time_TicksPerSecond()) / 120);
    EXPECT_EQ(player.channels[0], 0.0f) << "half a step from a boundary runs no update";
    LipSync_Advance(&player, static_cast<uint64_t>(Time_TicksPerSecond()) / 120);
    EXPECT_GT(player.channels[0], 0.0f) << "the second half crosses the boundary";
}

TEST_F(LipSync, FinishedSequenceGivesWayToSilence)
{
    const auto words = MakeSequence(500, {{0, 500, 'a', 0}});
    LipSync_Queue(&player, AsSequence(words));
    UpdateAt(600);
    EXPECT_EQ(player.queueCount, 0u);
    ExpectTargets(Shape('_'), "silence");
}

TEST_F(LipSync, SequenceAdvancesThroughItsShapesAndTheMouthFollows)
{
    const auto words = MakeSequence(900, {{0, 300, 'a', 0}, {300, 300, 'e', 0}, {600, 300, 'o', 0}});
    const auto next = MakeSequence(200, {{0, 200, 'm', 0}});
    LipSync_Queue(&player, AsSequence(words));
    LipSync_Queue(&player, AsSequence(next));
    LipSync_SetSpeed(&player, 0.3f);

    struct Seen {
        uint64_t ms;
        char shape;
    };
    // The times fall in the first 100 ms of each 300 ms key, before its last 200 ms start to
    // blend, so the pure shape is expected. 950 ms is 50 ms into the second line.
    const Seen seen[] = {{50, 'a'}, {90, 'a'}, {350, 'e'}, {390, 'e'}, {650, 'o'}, {690, 'o'}, {950, 'm'}};
    uint64_t frame = 0;
    for (const Seen& s : seen) {
        while ((frame * step) / ticksPerMs < s.ms) {
            LipSync_Advance(&player, step);
            frame++;
        }
        ExpectTargets(Shape(s.shape), "target shape");
    }
    EXPECT_EQ(player.queueCount, 1u) << "the first line ended, the second plays";
    for (int i = 0; i < 60; i++) {
        LipSync_Advance(&player, step);
    }
    EXPECT_EQ(player.queueCount, 0u);
    ExpectTargets(Shape('_'), "silence after the last line");
    for (uint32_t i = 0; i < LIPSYNC_CHANNELS; i++) {
        EXPECT_NEAR(player.channels[i], 0.0f, 0.5f) << "the mouth eased back to silence";
    }
}

// The sequence data ends with its last key; the last 200 ms of that key blend towards the
// next queued line's first key, or towards nothing.
TEST_F(LipSync, LastKeyNeverReadsPastTheSequence)
{
    auto* last = new std::vector<uint32_t>(MakeSequence(400, {{0, 400, 'a', 0}}));
    LipSync_Queue(&player, AsSequence(*last));
    UpdateAt(300);
    ExpectTargets(Shape('a'), "alone: no next key to blend towards");

    const auto next = MakeSequence(300, {{0, 300, 'm', 0}});
    LipSync_Queue(&player, AsSequence(next));
    // The time is set back to 300 ms because the update above moved it on. Half of the 200 ms
    // window has passed, hence 0.5 squared.
    UpdateAt(300);
    ExpectTargets(Lerp(Shape('m'), Shape('a'), 0.25f).data(), "towards the next line's first key");
    EXPECT_FLOAT_EQ(player.step, (0.25f + 2.0f) * 0.3333f);
    delete last;
}

TEST_F(LipSync, ResetKeepsTheMouthWhereItIsAndTheQueueHoldsEight)
{
    const auto words = MakeSequence(1000, {{0, 1000, 'm', 0}});
    LipSync_Queue(&player, AsSequence(words));
    for (int i = 0; i < 10; i++) {
        LipSync_Advance(&player, step);
    }
    const float before = LipSync_GetChannels(&player)[0];
    EXPECT_GT(before, 0.0f);
    LipSync_Reset(&player);
    EXPECT_EQ(player.queueCount, 0u);
    EXPECT_EQ(player.targets[0], 0.0f);
    EXPECT_EQ(LipSync_GetChannels(&player)[0], before);

    for (uint32_t i = 0; i < LIPSYNC_QUEUE_SIZE; i++) {
        EXPECT_EQ(LipSync_Queue(&player, AsSequence(words)), 1);
    }
    EXPECT_EQ(LipSync_Queue(&player, AsSequence(words)), 0) << "a ninth line does not fit";
    // A null sequence is accepted even with a full queue and takes no place in it.
    EXPECT_EQ(LipSync_Queue(&player, nullptr), 1);
    EXPECT_EQ(player.queueCount, LIPSYNC_QUEUE_SIZE);
}

TEST_F(LipSync, ExtraChannelsEaseTowardsTheOwnersTargets)
{
    const auto words = MakeSequence(1000, {{0, 1000, 'a', 0}});
    LipSync_Queue(&player, AsSequence(words));
    player.extraTargets[2] = 1.0f;
    for (int i = 0; i < 30; i++) {
        LipSync_Advance(&player, step);
    }
    EXPECT_NEAR(LipSync_GetExtraChannels(&player)[2], 1.0f, 0.05f);
    EXPECT_EQ(LipSync_GetExtraChannels(&player)[0], 0.0f);
}
