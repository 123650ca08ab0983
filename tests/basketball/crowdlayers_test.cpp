// The crowd layers: which games bind them, the target level of each layer by the game's
// situation, the slew of the levels, the pitch rows, the envelopes the presets and the shot hush
// lay over them.
#include "basketball/code/crowdlayers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/hpl/audio/crowd_fixture.h"

namespace {

// Adds nothing to the shared fixture, which supplies SetGameType, Situation and Settle; it gives
// these tests their own suite name.
class CrowdLayers : public CrowdFixture {};

TEST_F(CrowdLayers, OnlyAFullCrowdGameBindsTheNineLayers) {
    struct CASE {
        int32_t type, sub, active;
    };
    // Type 7 appears twice because the sub type decides there: 7/0 leaves the layers unbound and
    // 7/4 binds them.
    for (const CASE& c : {CASE{0, 0, 1}, CASE{4, 0, 0}, CASE{8, 4, 0}, CASE{7, 0, 0}, CASE{7, 4, 1}, CASE{2, 3, 1}}) {
        SetGameType(c.type, c.sub);
        CrowdSound_Init();
        EXPECT_EQ(CrowdSound_IsActive(), c.active) << c.type << "/" << c.sub;
        // A calm home situation is enough for the check, since layer 8 has a target above 0 even
        // at excitement 0.
        Situation(1, 1.0f, true, false, 0.0f);
        CrowdSound_UpdateMood(1.0f / 60.0f);
        CrowdSound_Update(1.0f / 60.0f);
        EXPECT_EQ(CrowdSound_GetLayerTarget(8) > 0.0f, c.active == 1) << "the idle layer rises only when bound";
        EXPECT_EQ(CrowdSound_GetChannel(0) != nullptr, c.active == 1) << "the channels run only when bound";
        if (c.active) {
            for (int32_t layer = 0; layer < CROWD_LAYERS; ++layer)
                EXPECT_EQ(CrowdSound_GetState()->layers[layer].playing,
                          GameSound_GetDef(CrowdSound_GetState()->layers[layer].soundIndex)->enabled)
                    << "layer " << layer << " plays its slot's loop when the banks define one";
            EXPECT_EQ(CrowdSound_GetState()->layers[0].soundIndex, 44);
            EXPECT_EQ(CrowdSound_GetState()->layers[8].soundIndex, 43);
            EXPECT_EQ(CrowdSound_GetState()->layers[0].base[CROWD_ROW_EQ], 19000.0f) << "layer 0's tone";
        }
        // Each case ends with a shutdown so that the next Init starts from unbound layers, and an
        // inactive case cannot pass or fail on channels left by an active one.
        CrowdSound_Shutdown();
    }
}

// The layers' settled targets in one situation.
struct MOOD_CASE {
    const char* what;
    int32_t period;
    // Runs from 1 at the start of a period down to 0 at its end.
    float left;  // of the period
    bool home, live;
    // e is the excitement from 0 to 1. A duck of 1 leaves the layers alone, and 0, the announcer
    // speaking, halves some of them.
    float e, duck;
    int32_t phase;
    float layer[CROWD_LAYERS];
};

TEST_F(CrowdLayers, EachLayerSettlesOnTheTargetOfTheGamesSituation) {
    const float b = 0.8f;  // the period shape at the start of the first period
    // Most expected values are squares of a level: 0.5625 is 0.75 squared and 0.36 is 0.6 squared.
    // In "home, wild" layer 0 gets (0.8 * 0.8) squared = 0.4096 and layer 1 (0.65 * 0.8) squared =
    // 0.2704. With duck at 0 these halve to 0.2048 and 0.1352, while layer 8 stays at 0.36. In the
    // third-last row layer 3 keeps its full value under the same duck, and the live rows carry no
    // period shape.
    const MOOD_CASE cases[] = {
        {"home, calm", 1, 1.0f, true, false, 0.0f, 1.0f, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0.5625f}},
        {"home, wild", 1, 1.0f, true, false, 1.0f, 1.0f, 0,
         {(0.8f * b) * (0.8f * b), (0.65f * b) * (0.65f * b), 0, 0, 0, 0, 0, 0, 0.36f}},
        {"home, wild, the announcer speaking", 1, 1.0f, true, false, 1.0f, 0.0f, 0,
         {0.5f * (0.8f * b) * (0.8f * b), 0.5f * (0.65f * b) * (0.65f * b), 0, 0, 0, 0, 0, 0, 0.36f}},
        {"away pressing, not live", 1, 1.0f, false, false, 1.0f, 0.0f, 7,
         {0.5f * b * b, 0.5f * (0.8f * b) * (0.8f * b), 0, (0.7f * b) * (0.7f * b), 0, 0.5f * (0.7f * b) * (0.7f * b), 0,
          0, 0.36f}},
        {"away, live, pressing", 1, 1.0f, false, true, 1.0f, 1.0f, 9, {1.0f, 0.64f, 0, 1.0f, 0, 0, 0, 1.0f, 0.5625f}},
        {"away, live, calm", 1, 1.0f, false, true, 0.0f, 1.0f, 9, {0, 0, 0, 0, 0, 0, 0, 0, 1.0f}},
    };
    for (const MOOD_CASE& c : cases) {
        CrowdSound_Init();
        // Duck is set after Init and before Settle, so that the levels settle under it.
        CrowdSound_GetState()->duck = c.duck;
        Situation(c.period, c.left, c.home, c.live, c.e, c.phase);
        // The levels move only a little per update, so they must settle before they can be
        // compared with the table.
        Settle();
        for (int32_t layer = 0; layer < CROWD_LAYERS; ++layer)
            EXPECT_NEAR(CrowdSound_GetLayerTarget(layer), c.layer[layer], 1e-5f) << c.what << ", layer " << layer;
    }
}

TEST_F(CrowdLayers, ThePeriodShapeRunsAcrossEachPeriod) {
    // Home on offence at E = 0.6, layer 1 targets (0.65 B) squared.
    struct CASE {
        int32_t period;
        float left, shape;
    };
    // The shape runs in a straight line as left falls from 1 to 0: period 1 sinks from 0.8 to 0.6,
    // while periods 4 and 5 climb to 1. Halfway through period 1 it is 0.7, so layer 1 targets
    // (0.65 * 0.7) squared, about 0.207.
    for (const CASE& c : {CASE{1, 1.0f, 0.8f}, CASE{1, 0.5f, 0.7f}, CASE{1, 0.0f, 0.6f}, CASE{4, 1.0f, 0.8f},
                          CASE{4, 0.0f, 1.0f}, CASE{5, 1.0f, 0.85f}, CASE{5, 0.0f, 1.0f}}) {
        CrowdSound_Init();
        // At 0.6 layer 1 already has the factor 0.65 it has at excitement 1 in the test above, so
        // only the period shape changes the result.
        Situation(c.period, c.left, true, false, 0.6f);
        Settle();
        EXPECT_NEAR(CrowdSound_GetLayerTarget(1), (0.65f * c.shape) * (0.65f * c.shape), 1e-5f)
            << "period " << c.period << " with " << c.left << " left";
    }
}

TEST_F(CrowdLayers, LevelsRiseByAtMostTwoHundredthsAFrameAndFallByFourPercent) {
    CrowdSound_Init();
    // This situation gives layer 0 a target of 1. Forty steps of 0.02 reach only 0.8, so every
    // frame in the loop takes the full step.
    Situation(1, 1.0f, false, true, 1.0f, 9);
    float previous = 0.0f;
    for (int32_t f = 0; f < 40; ++f) {
        // The elapsed time passed is 0 and the level still moves, so the step counts per call and
        // not per second.
        CrowdSound_UpdateMood(0.0f);
        const float now = CrowdSound_GetLayerTarget(0);
        EXPECT_NEAR(now - previous, 0.02f, 1e-5f) << "frame " << f << ": a far target is approached 0.02 a frame";
        previous = now;
    }
    Situation(1, 1.0f, false, true, 0.0f, 9);
    // From 0.8, two hundred frames at 0.96 leave about 0.0002: small, yet still above 0 for the
    // last check.
    for (int32_t f = 0; f < 200; ++f) {
        CrowdSound_UpdateMood(0.0f);
        const float now = CrowdSound_GetLayerTarget(0);
        EXPECT_NEAR(now, 0.96f * previous, 1e-6f) << "a target of 0 takes 4 % a frame";
        previous = now;
    }
    EXPECT_GT(previous, 0.0f) << "and never reaches 0";
}

TEST_F(CrowdLayers, LayerThreeSettlesOnItsTargetRatherThanBeingZeroedInTheSameFrame) {
    CrowdSound_Init();
    // Away pressure, live: layer 3 targets sq(R(0.9; 0.75, 1; 0, 1)) = 0.36.
    Situation(2, 1.0f, false, true, 0.9f, 11);
    // R maps 0.9 from the range 0.75 to 1 onto 0 to 1, which is 0.6, and its square is 0.36. A
    // layer cleared again after each rise would never get there.
    Settle();
    EXPECT_NEAR(CrowdSound_GetLayerTarget(3), 0.36f, 1e-5f);
}

TEST_F(CrowdLayers, PitchRowsFollowTheExcitementInCents) {
    CrowdSound_Init();
    Situation(1, 1.0f, true, false, 0.65f);
    CrowdSound_UpdatePitch();
    // The pointer goes straight into the live state, so the checks after the second UpdatePitch
    // read the new values through it.
    const CROWD_SOUND_CHANNEL* l = CrowdSound_GetState()->layers;
    // Layer 8 follows the excitement directly: -300 + 260 = -40 cents.
    EXPECT_NEAR(l[8].base[CROWD_ROW_PITCH], -300.0f + 400.0f * 0.65f, 1e-3f);
    // At home 0.65 lies halfway between 0.4 and 0.9, which gives -100 cents. Away, the same
    // excitement is 0.7 of the way from 0.3 to 0.8 and gives 20. UpdatePitch writes the base at
    // once, without the slew the levels have.
    EXPECT_NEAR(l[0].base[CROWD_ROW_PITCH], -400.0f + 0.5f * 600.0f, 1e-3f) << "home: from 0.4 to 0.9";
    EXPECT_NEAR(l[1].base[CROWD_ROW_PITCH], 100.0f, 1e-3f);
    EXPECT_NEAR(l[6].base[CROWD_ROW_PITCH], 1.0f, 1e-6f);
    EXPECT_NEAR(l[7].base[CROWD_ROW_PITCH], 0.125f, 1e-6f);
    EXPECT_EQ(l[2].base[CROWD_ROW_PITCH], 0.0f) << "layers 2 and 4 have no pitch row";
    Situation(1, 1.0f, false, false, 0.65f);
    CrowdSound_UpdatePitch();
    EXPECT_NEAR(l[0].base[CROWD_ROW_PITCH], -400.0f + 0.7f * 600.0f, 1e-3f) << "away: from 0.3 to 0.8";
}

TEST_F(CrowdLayers, BuildingAnEnvelopeAppliesItsFlagsAndKeepsTimesRising) {
    CrowdSound_Init();
    Situation(1, 1.0f, true, false, 0.5f);
    CROWD_SOUND_STATE* s = CrowdSound_GetState();
    s->strength = 0.5f;
    CROWD_CURVE env;
    CrowdSound_BuildEnvelope(&env, CrowdSound_GetTable(CROWD_T7), CROWD_NO_LAYER);
    ASSERT_EQ(env.count, 4);
    // Keys are stored flat as time and value pairs, so even indexes are times and odd ones values:
    // here 0 at 0 s, 0.5 at 0.2 s, 0.25 at 0.7 s and 0 at 1.5 s.
    const std::vector<float> t7 = {0.0f, 0.0f, 0.2f, 0.5f, 0.7f, 0.25f, 1.5f, 0.0f};
    EXPECT_EQ(std::vector<float>(env.keys, env.keys + 8), t7) << "the excitement added; a repeated time moved on 0.2 s";
    s->longReaction = 1;
    CrowdSound_BuildEnvelope(&env, CrowdSound_GetTable(CROWD_T1), CROWD_NO_LAYER);
    // Index 4 is the third key's time, 5 * 0.5 * 1.5 = 3.75 s; index 3 is the second key's value.
    EXPECT_FLOAT_EQ(env.keys[4], 5.0f * 0.5f * 1.5f) << "a long reaction's times stretch by half";
    EXPECT_FLOAT_EQ(env.keys[3], 0.5f) << "values scaled by a strength up to 1";
}

TEST_F(CrowdLayers, TheShotHushDipsTheLoudLayersTowardsTheirFloorAndBack) {
    CrowdSound_Init();
    Situation(1, 1.0f, true, false, 0.5f);
    CROWD_SOUND_STATE* s = CrowdSound_GetState();
    // The level is written by hand, which spares the many frames it would take to climb there.
    s->layers[0].current[CROWD_ROW_VOLUME] = 0.5f;
    CrowdSound_ShotHush();
    EXPECT_EQ(s->layers[0].mode[CROWD_ROW_VOLUME], CROWD_MODE_CONSTANT) << "below 0.6 there is no hush";
    GameFlow_GetState()->possessionLive = 1;
    s->layers[0].current[CROWD_ROW_VOLUME] = 0.8f;
    CrowdSound_ShotHush();
    EXPECT_EQ(s->layers[0].mode[CROWD_ROW_VOLUME], CROWD_MODE_CONSTANT) << "nor during a live possession";
    // The flag lives in the game flow's state, not the crowd's, and must be cleared before the
    // third call can lay its curves.
    GameFlow_GetState()->possessionLive = 0;
    // Layer 5 gets its curve at 0.5, so the 0.6 limit seen on layer 0 is not applied to this
    // layer's own level.
    s->layers[5].current[CROWD_ROW_VOLUME] = 0.5f;
    CrowdSound_ShotHush();
    const float times[6] = {0.0f, 0.1875f, 0.375f, 0.5625f, 0.75f, 0.9375f};
    const float inner[4] = {0.6f, 0.3f, 0.1f, 0.0f};
    struct LAYER {
        int32_t layer;
        float q, level;
    };
    // q is the floor a layer dips to. Layer 0 at 0.8 passes 0.4 + 0.6 * 0.8 * 0.6 = 0.688, then
    // 0.544 and 0.448, and reaches 0.4 at 0.75 s. Layer 5 at 0.5 starts from 0.51 and reaches 0.3.
    for (const LAYER& l : {LAYER{0, 0.4f, 0.8f}, LAYER{5, 0.3f, 0.5f}}) {
        const CROWD_CURVE& env = s->envelopes[l.layer][CROWD_ROW_VOLUME];
        ASSERT_EQ(env.count, 6);
        EXPECT_EQ(s->layers[l.layer].mode[CROWD_ROW_VOLUME], CROWD_MODE_CURVE);
        for (int32_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(env.keys[2 * i], times[i]) << l.layer << "/" << i;
        // The offset of 3 skips the first key, so this covers the values of keys 1 to 4; the first
        // and last keys have only their times checked.
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_NEAR(env.keys[2 * i + 3], l.q + inner[i] * l.level * (1.0f - l.q), 1e-6f) << l.layer << "/" << i;
    }
}

TEST_F(CrowdLayers, PresetsLayTheirTablesOverTheLayersScaledByTheirLevels) {
    CrowdSound_Init();
    CROWD_SOUND_STATE* s = CrowdSound_GetState();
    s->layers[0].current[CROWD_ROW_VOLUME] = 0.5f;
    s->layers[5].current[CROWD_ROW_VOLUME] = 0.25f;
    CrowdSound_PresetDip();
    for (int32_t layer : {0, 1, 2, 5, 6})
        for (int32_t row : {0, 1}) EXPECT_EQ(s->layers[layer].mode[row], CROWD_MODE_CURVE) << layer << "/" << row;
    // Layer 1's own level was not set, so 0.35 can only come from layer 0's 0.5.
    EXPECT_FLOAT_EQ(s->envelopes[1][0].keys[3], 0.7f * 0.5f) << "layer 1 by layer 0's level";
    EXPECT_FLOAT_EQ(s->envelopes[5][0].keys[3], 0.7f * 0.25f) << "layer 5 by its own";
    EXPECT_EQ(s->layers[8].mode[0], CROWD_MODE_CONSTANT);
    // The channels play the dip from the row's output down and back to its base.
    CrowdSound_Update(0.8f);
    EXPECT_NEAR(s->layers[5].lastValue[0], 0.7f * 0.25f, 1e-6f);
}

TEST_F(CrowdLayers, TheChannelsApplyTheLevelsUnderTheMasterScale) {
    CrowdSound_Init();
    Situation(1, 1.0f, true, false, 0.0f);
    Settle();
    CrowdSound_Update(1.0f / 60.0f);
    EXPECT_NEAR(CrowdSound_GetLayerOutput(8), 0.85f * 0.5625f, 1e-6f);
    // The loudness is the square root of the output: 0.85 * 0.5625 is about 0.478, and its root
    // about 0.691.
    EXPECT_NEAR(CrowdSound_GetLayerLoudness(8), std::sqrt(0.85f * 0.5625f), 1e-6f);
    CrowdSound_Shutdown();
    // Type 4 binds no layers, so the queries below must fall back to 0 even though layer 8 was
    // sounding just before.
    SetGameType(4, 0);
    CrowdSound_Init();
    EXPECT_EQ(CrowdSound_GetLayerOutput(8), 0.0f) << "every query answers 0 while inactive";
    EXPECT_EQ(CrowdSound_GetLayerTarget(0), 0.0f);
}

}  // namespace
