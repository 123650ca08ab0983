// Animation tracks and channels over records built in memory (bound form).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/maths.h"
#include "gfx/animchannel.h"

namespace {

// A channel in its bound form: components in order, constants as words, tracks of 16 bytes.
struct CHANNEL_BUILDER {
    SCENE_ANIM_CHANNEL channel{};
    std::vector<uint32_t> words;  // the track data
    // Each Track adds two entries, the key times and then the coefficients. The finished tracks
    // point into these arrays, so the builder has to outlive any use of its channel.
    std::vector<std::vector<float>> keys;
    // A track's place is kept as indices, not pointers, because words can move its storage when a
    // later component is added.
    struct PENDING {
        uint32_t at;
        size_t times, coefficients;
    };
    std::vector<PENDING> pending;

    CHANNEL_BUILDER(uint32_t kind, void* target)
    {
        channel.flags = kind << CHANNEL_KIND_SHIFT;
        channel.target = target;
        keys.reserve(64);
    }
    void Constant(uint32_t component, float value)
    {
        // The low bit says the component is present and the bit CHANNEL_CONSTANT_SHIFT higher says
        // it is a constant. The value itself goes to the end of words, so components must be added
        // in ascending order.
        channel.flags |= (1u << component) | (1u << (component + CHANNEL_CONSTANT_SHIFT));
        uint32_t w;
        std::memcpy(&w, &value, 4);
        words.push_back(w);
    }
    // Linear segments through (time, value) keys.
    void Track(uint32_t component, std::vector<float> times, std::vector<float> values, bool looping = false)
    {
        channel.flags |= 1u << component;
        std::vector<float> k;
        // Each pair of neighbouring keys becomes four coefficients, of which only the slope and
        // the start value are used. Keys (0, 10) and (1, 20) give {0, 0, 10, 10}, which is 10 *
        // 0.5 + 10 = 15 at time 0.5. Times must rise, since equal neighbours would divide by zero.
        for (size_t s = 0; s + 1 < times.size(); ++s)
            k.insert(k.end(), {0.0f, 0.0f, (values[s + 1] - values[s]) / (times[s + 1] - times[s]), values[s]});
        keys.push_back(times);
        keys.push_back(k);
        pending.push_back({static_cast<uint32_t>(words.size()), keys.size() - 2, keys.size() - 1});
        // Reserves the track's 16 bytes. The first word is the number of segments, one less than
        // the keys, and Done writes the key pointers later.
        words.insert(words.end(), {static_cast<uint32_t>(times.size() - 1), looping ? 1u : 0u, 0u, 0u});
    }
    SCENE_ANIM_CHANNEL* Done()
    {
        // Pointers are written only now, when words has stopped growing. Calling Done again writes
        // the same pointers, but adding a component after it can leave channel.tracks pointing at
        // old storage.
        for (const PENDING& p : pending) {
            ANIM_TRACK* t = reinterpret_cast<ANIM_TRACK*>(&words[p.at]);
            t->times = keys[p.times].data();
            t->coefficients = keys[p.coefficients].data();
        }
        channel.tracks = words.data();
        return &channel;
    }
};

TEST(AnimTrack, EvaluatesSegmentsClampsAtTheEndsAndWrapsWhenLooping)
{
    float target[1] = {0};
    struct Case {
        bool looping;
        float t, expected;
    } cases[] = {
        {false, -1.0f, 10.0f},  // before the first key: the first key's value
        {false, 0.5f, 15.0f},   {false, 1.5f, 15.0f},  {false, 2.0f, 10.0f},
        {false, 3.0f, 10.0f},   // after the last key: the last segment at the last time
        {true, 2.0f, 10.0f},    // exactly at the end of a looping track: back to the start
        {true, 2.5f, 15.0f},    {true, -0.5f, 10.0f},  // truncating division keeps an early time early
    };
    for (const Case& c : cases) {
        // A fresh builder for each case keeps a cursor left by one time from helping the next.
        CHANNEL_BUILDER b(0, target);
        b.Track(0, {0.0f, 1.0f, 2.0f}, {10.0f, 20.0f, 10.0f}, c.looping);
        SCENE_ANIM_CHANNEL* ch = b.Done();
        AnimChannel_Evaluate(ch, c.t);
        EXPECT_FLOAT_EQ(target[0], c.expected) << "t = " << c.t << (c.looping ? " looping" : "");
        // The channel keeps the time it was asked for, not the wrapped one: 2.5 stays 2.5 although
        // the looping track was read at 0.5.
        EXPECT_EQ(ch->time, c.t);
    }
}

TEST(AnimTrack, CursorFollowsTimeBackAndForth)
{
    float target[1];
    CHANNEL_BUILDER b(0, target);
    b.Track(0, {0, 1, 2, 3, 4}, {0, 1, 0, 1, 0});
    SCENE_ANIM_CHANNEL* ch = b.Done();
    ANIM_TRACK* track = reinterpret_cast<ANIM_TRACK*>(ch->tracks);
    // The times jump ahead, back, and onto a key. Segments are one unit long and start at whole
    // numbers, so the truncated time is the segment index: 3.5 lies in segment 3, and 2.0 belongs
    // to the segment it starts.
    for (float t : {0.5f, 3.5f, 1.25f, 2.0f}) {
        AnimChannel_Evaluate(ch, t);
        EXPECT_EQ(track->cursor, static_cast<uint16_t>(t));
    }
}

TEST(AnimChannel, WithoutTargetStoresNoTime)
{
    CHANNEL_BUILDER b(0, nullptr);
    b.Track(0, {0, 1}, {0, 1});
    SCENE_ANIM_CHANNEL* ch = b.Done();
    ch->time = -7.0f;
    AnimChannel_Evaluate(ch, 0.5f);
    EXPECT_EQ(ch->time, -7.0f);
}

TEST(AnimChannel, FloatArrayKeepsAbsentElementsAndTimesSpanTheAnimatedComponents)
{
    float target[3] = {7, 7, 7};
    CHANNEL_BUILDER b(4, target);
    b.Constant(0, 1.0f);
    // The slope is 3 / 1.5 = 2, so time 1.0, half a unit after the first key, gives 1.0.
    b.Track(2, {0.5f, 2.0f}, {0.0f, 3.0f});
    SCENE_ANIM_CHANNEL* ch = b.Done();
    AnimChannel_Evaluate(ch, 1.0f);
    EXPECT_EQ(target[0], 1.0f);
    EXPECT_EQ(target[1], 7.0f) << "absent components keep their value";
    EXPECT_FLOAT_EQ(target[2], 1.0f);
    EXPECT_EQ(AnimChannel_GetStartTime(ch), 0.5f);
    EXPECT_EQ(AnimChannel_GetEndTime(ch), 2.0f);
    EXPECT_EQ(AnimChannel_IsConstant(ch), 0);
    CHANNEL_BUILDER c(0, target);
    c.Constant(1, 2.0f);
    EXPECT_EQ(AnimChannel_IsConstant(c.Done()), 1);
    // With no animated component there is no key to take a time from, and both ends come back as
    // the largest finite float.
    EXPECT_EQ(AnimChannel_GetStartTime(c.Done()), 3.4028235e38f);
    EXPECT_EQ(AnimChannel_GetEndTime(c.Done()), 3.4028235e38f);
}

TEST(AnimChannel, MatrixKindRotatesScalesAndTranslates)
{
    alignas(16) MATRIX4 target{};
    CHANNEL_BUILDER b(1, &target);
    b.Constant(0, 5.0f);
    b.Constant(3, 2.0f);
    b.Constant(8, 16384.0f);  // a quarter turn about z
    SCENE_ANIM_CHANNEL* ch = b.Done();
    AnimChannel_Evaluate(ch, 0.0f);
    alignas(16) MATRIX4 expected;
    Math_RotationFromAngles(&expected, 0, 0, 16384);
    // Scaling the rows before adding the translation leaves the 5 unscaled. The y and z scales
    // were not given and count as 1.
    Math_ScaleMatrixRows(&expected, 2.0f, 1.0f, 1.0f);
    expected.m[3][0] += 5.0f;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(target.m[r][c], expected.m[r][c]) << r << "," << c;
}

TEST(AnimChannel, LookAtWithoutUpPointUsesThePointAboveThePosition)
{
    alignas(16) MATRIX4 target{};
    CHANNEL_BUILDER b(2, &target);
    b.Constant(0, 1.0f);   // position (1, 0, 0)
    b.Constant(8, -10.0f); // target (0, 0, -10)
    SCENE_ANIM_CHANNEL* ch = b.Done();
    AnimChannel_Evaluate(ch, 0.0f);
    // From (1, 0, 0) to (0, 0, -10) the forward axis is (-1, 0, -10) / sqrt(101), so its negative
    // in row 2 is about (0.0995, 0, 0.995).
    float len = std::sqrt(1.0f + 100.0f);
    EXPECT_NEAR(target.m[2][0], 1.0f / len, 1e-6f) << "row 2 is minus the forward axis";
    EXPECT_NEAR(target.m[2][2], 10.0f / len, 1e-6f);
    EXPECT_NEAR(target.m[1][1], 1.0f, 1e-6f) << "up stays up";
    EXPECT_EQ(target.m[3][0], 1.0f);
    EXPECT_EQ(target.m[3][3], 1.0f);
}

TEST(AnimChannel, ColourKindClampsAndKeepsAbsentComponents)
{
    uint32_t colour = 0x80112233u;
    CHANNEL_BUILDER b(3, &colour);
    b.Constant(0, 2.0f);   // red clamps to 1
    b.Constant(2, -1.0f);  // blue clamps to 0
    // Red 0x11 becomes FF and blue 0x33 becomes 00, while alpha 0x80 and green 0x22 stay as they
    // were.
    AnimChannel_Evaluate(b.Done(), 0.0f);
    EXPECT_EQ(colour, 0x80FF2200u);
}

TEST(AnimChannel, TimeOnlyKindsTouchNothingButTheTime)
{
    float target[1] = {3.0f};
    CHANNEL_BUILDER b(6, target);
    b.Constant(0, 9.0f);
    SCENE_ANIM_CHANNEL* ch = b.Done();
    AnimChannel_Evaluate(ch, 0.25f);
    EXPECT_EQ(target[0], 3.0f);
    EXPECT_EQ(ch->time, 0.25f);
    AnimChannel_SetTarget(ch, nullptr);
    EXPECT_EQ(ch->target, target) << "only kinds 0 and 4 take a new target";
}

TEST(MathFloatMod, TruncatesTowardsZero)
{
    EXPECT_FLOAT_EQ(Math_FloatMod(5.5f, 2.0f), 1.5f);
    // -5.5 / 2 is -2.75, which truncates to -2 and leaves -5.5 + 4 = -1.5. Rounding down would
    // give 0.5 instead.
    EXPECT_FLOAT_EQ(Math_FloatMod(-5.5f, 2.0f), -1.5f);
    // A quotient past the 32-bit range is still truncated in float, not through an integer.
    EXPECT_EQ(Math_FloatMod(1e10f, 1.0f), 0.0f);
}

}  // namespace
