/*
 * Checks the gameplay cameras from choosing a type to the finished eye and target: which types a
 * context offers, how modifiers change a value, how settings are saved and loaded, and how a
 * type's behaviour row moves the camera. A camera is used in a fixed order: Begin, optionally
 * CameraGameplay_SetType, then Update once a frame, where the first frame snaps and later ones
 * follow through springs. Settings and tuning live outside the camera object and are shared by
 * type number, so the fixture resets the settings and tests copy or restore the tuning they
 * change.
 */
#include "common/code/camera/cameragameplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "common/code/camera/camerapipeline.h"
#include "basketball/code/gameplaybehaviours.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "hpl/code/game/game.h"

namespace {

class CameraGameplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        CameraSettings_Reset();
        // The chosen type as a game's start sets it, not the one an earlier check's game chose.
        CameraSelect_InitForGame();
    }
    // InAGame leaves the game paused and its callers do not lift the pause, so the fixture does.
    // Otherwise the next test would begin as if a game were on, and its type checks would follow
    // the context.
    void TearDown() override
    {
        while (Game_IsPaused()) Game_UnpauseOnce();
        CameraSettings_Reset();
        GameSettingsTest_BlankGame();
        StandIn_Reset();
    }
    // A game is on: paused, so the types are tested against the context.
    static void InAGame() { Game_PauseOnce(); }
    static CAMERA_STATE State(const VECTOR4& target)
    {
        CAMERA_STATE s;
        CameraState_SetDefault(&s);
        s.target = target;
        return s;
    }
};

// ---- Types, cycling and modifiers ----

TEST_F(CameraGameplayTest, CyclingWrapsAtBothEndsAndInTheDunkContestOnlyThreeTypesAreOffered)
{
    EXPECT_EQ(CameraType_Next(18), 0) << "outside a game every type counts: type 0 is tested first";
    EXPECT_EQ(CameraType_Previous(0), 18);
    EXPECT_EQ(CameraType_Next(4), 5);

    InAGame();
    EXPECT_EQ(CameraType_IsAvailable(18), 0) << "the framing row 7 is never offered";
    EXPECT_EQ(CameraType_IsAvailable(17), 0) << "availability code 8";
    EXPECT_EQ(CameraType_Next(17), 0);
    // Going back from 0 wraps to 18, and the search carries on until it reaches a type that is
    // offered.
    EXPECT_EQ(CameraType_Previous(0), 16) << "16 is offered without a user profile; 18 and 17 are skipped";

    // This game type and sub type select context 3, where the types 2, 3 and 15 remain. Cycling
    // passes over the gaps: 3 goes on to 15, and 15 wraps past 18, 0 and 1 to reach 2.
    GameSettings_GetRecord()->gameType = 7;
    GameSettings_GetRecord()->subType = 4;
    EXPECT_EQ(CameraSelect_GetContext(), 3);
    int32_t allowed = 0;
    for (int32_t t = 0; t < CAMERA_TYPE_COUNT; ++t) {
        const bool expected = t == 15 || t == 3 || t == 2;
        EXPECT_EQ(CameraType_IsAllowed(t), expected ? 1 : 0) << "type " << t;
        allowed += CameraType_IsAllowed(t);
    }
    EXPECT_EQ(allowed, 3);
    EXPECT_EQ(CameraType_Next(3), 15);
    EXPECT_EQ(CameraType_Next(15), 2);
    EXPECT_EQ(CameraType_Previous(2), 15);
    EXPECT_EQ(CameraType_IsAllowed(-1), 0);
    EXPECT_EQ(CameraType_IsAllowed(19), 0);
}

TEST_F(CameraGameplayTest, ModifiersRampTheirInputsAndApplyTheirOperation)
{
    struct CASE {
        const char* what;
        CAMERA_MODIFIER m;
        VECTOR4 input;
        VECTOR4 before;
        VECTOR4 after;
    };
    const VECTOR4 in = {100.5f, 30.0f, -40.0f, 1.0f};
    const VECTOR4 start = {1.0f, 2.0f, 3.0f, 1.0f};
    // A modifier lists enabled, operation, input component, low and high bound, three fields left
    // at 0, output component, and the values for a ramp of 0, 0.5 and 1. Three equal values make
    // the result independent of the ramp. As outputs, 1 and 2 both write x, 3 writes y and 4
    // writes z. The reversed ramp reads y = 30 between 40 and 20, which is (30 - 40) / (20 - 40) =
    // 0.5.
    const CASE cases[] = {
        {"low = high = 100 maps 100.5 to 0.5", {1, 0, 1, 100.0f, 100.0f, 0, 0.0f, 0.0f, 1, {0.0f, 0.5f, 1.0f}}, in, start,
         {0.5f, 2.0f, 3.0f, 1.0f}},
        {"disabled: nothing changes", {0, 0, 1, 100.0f, 100.0f, 0, 0.0f, 0.0f, 1, {9.0f, 9.0f, 9.0f}}, in, start, start},
        {"set to value + input", {1, 1, 0, 0.0f, 0.0f, 0, 0.0f, 0.0f, 4, {5.0f, 5.0f, 5.0f}}, in, start, {1.0f, 2.0f, -35.0f, 1.0f}},
        {"add", {1, 2, 0, 0.0f, 0.0f, 0, 0.0f, 0.0f, 3, {5.0f, 5.0f, 5.0f}}, in, start, {1.0f, 7.0f, 3.0f, 1.0f}},
        {"multiply", {1, 3, 0, 0.0f, 0.0f, 0, 0.0f, 0.0f, 4, {2.0f, 2.0f, 2.0f}}, in, start, {1.0f, 2.0f, 6.0f, 1.0f}},
        {"smaller", {1, 4, 0, 0.0f, 0.0f, 0, 0.0f, 0.0f, 2, {0.5f, 0.5f, 0.5f}}, in, start, {0.5f, 2.0f, 3.0f, 1.0f}},
        {"larger", {1, 5, 0, 0.0f, 0.0f, 0, 0.0f, 0.0f, 2, {0.5f, 0.5f, 0.5f}}, in, start, start},
        {"reversed ramp", {1, 0, 3, 40.0f, 20.0f, 0, 0.0f, 0.0f, 1, {0.0f, 0.5f, 1.0f}}, in, start, {0.5f, 2.0f, 3.0f, 1.0f}},
        {"output 5 writes nothing", {1, 0, 0, 0.0f, 0.0f, 0, 0.0f, 0.0f, 5, {7.0f, 7.0f, 7.0f}}, in, start, start},
    };
    for (const CASE& c : cases) {
        VECTOR4 v = c.before;
        CameraModifier_Apply(&c.m, &c.input, &v);
        EXPECT_FLOAT_EQ(v.x, c.after.x) << c.what;
        EXPECT_FLOAT_EQ(v.y, c.after.y) << c.what;
        EXPECT_FLOAT_EQ(v.z, c.after.z) << c.what;
    }
    // The scalar form takes the written component back; component 0 leaves it.
    float f = 10.0f;
    const CAMERA_MODIFIER addY = {1, 2, 0, 0.0f, 0.0f, 0, 0.0f, 0.0f, 3, {4.0f, 4.0f, 4.0f}};
    // The scalar stands in for the component the modifier writes, here y, so the result is 10 + 4
    // = 14.
    CameraModifier_ApplyScalar(&addY, &in, &f);
    EXPECT_FLOAT_EQ(f, 14.0f);
    const CAMERA_MODIFIER none = {1, 0, 0, 0.0f, 0.0f, 0, 0.0f, 0.0f, 0, {4.0f, 4.0f, 4.0f}};
    CameraModifier_ApplyScalar(&none, &in, &f);
    EXPECT_FLOAT_EQ(f, 14.0f);
}

// ---- The settings block ----

TEST_F(CameraGameplayTest, TheSettingsBlockHoldsSixtyBytesAndRestoresTypesZeroToSeventeen)
{
    // The size is five context types, one type count and three bytes for each of the 18 stored
    // types: 5 + 1 + 3 x 18 = 60.
    EXPECT_EQ(CameraSettings_GetSaveSize(), 60);
    CameraSelect_SetContextType(12);
    for (int32_t t = 0; t < CAMERA_TYPE_COUNT; ++t) {
        int32_t* s = CameraType_GetSettings(t);
        // These values stay within 1 to 10 and differ between neighbouring types, so a block read
        // with a shifted offset would not match.
        s[CAMERA_SETTING_ZOOM] = 1 + t % 10;
        s[CAMERA_SETTING_HEIGHT] = 10 - t % 10;
        s[CAMERA_SETTING_OPTION3] = t & 1;
    }
    // The four spare bytes keep the fill value 0xEE and reveal a save that writes past its size.
    uint8_t block[CAMERA_SETTINGS_SIZE + 4];
    std::memset(block, 0xEE, sizeof block);
    CameraSettings_Save(block);
    EXPECT_EQ(block[0], 12);
    EXPECT_EQ(block[5], 19);
    EXPECT_EQ(block[6 + 3 * 17 + 2], 0x04 | 0x00) << "type 17's flags";
    EXPECT_EQ(block[60], 0xEE) << "nothing past 60 bytes";

    // The reset removes the values just saved, so what is found after the load must have come from
    // the block.
    CameraSettings_Reset();
    CameraType_GetSettings(18)[CAMERA_SETTING_ZOOM] = 9;
    CameraSettings_Load(block);
    EXPECT_EQ(CameraSelect_GetContextType(), 12);
    for (int32_t t = 0; t < CAMERA_TYPE_COUNT - 1; ++t) {
        const int32_t* s = CameraType_GetSettings(t);
        const GAMEPLAY_CAMERA_LIMITS* info = CameraType_GetInfo(t);
        // Loading clamps to the limits of the type, so the expected zoom is clamped the same way.
        // A type whose range is narrower than 1 to 10 does not get back the number that was
        // written.
        const int32_t zoom = std::min(std::max(1 + t % 10, info->zoomMin), info->zoomMax);
        EXPECT_EQ(s[CAMERA_SETTING_ZOOM], zoom) << "type " << t;
        EXPECT_EQ(s[CAMERA_SETTING_OPTION3], t & 1) << "type " << t;
    }
    EXPECT_EQ(CameraType_GetSettings(18)[CAMERA_SETTING_ZOOM], 9) << "type 18 is not stored";

    // A block whose type count is not 19 keeps the per-type settings.
    block[5] = 18;
    // This byte would be the zoom of type 0. The mismatched count makes the load skip it, so the 7
    // set below survives.
    block[6] = 2;
    CameraType_GetSettings(0)[CAMERA_SETTING_ZOOM] = 7;
    CameraSettings_Load(block);
    EXPECT_EQ(CameraType_GetSettings(0)[CAMERA_SETTING_ZOOM], 7);
}

TEST_F(CameraGameplayTest, ADamagedSettingsBlockIsClampedAndNeverUsedAsAnIndex)
{
    uint8_t block[CAMERA_SETTINGS_SIZE];
    std::memset(block, 0xFF, sizeof block);
    // The count has to be the right one, or the per-type bytes would be skipped and their clamping
    // would go untested. Context 2 gets the valid type 3 to show that a good entry survives beside
    // bad ones.
    block[5] = 19;
    block[2] = 3;
    CameraSettings_Load(block);
    const int32_t defaults[CAMERA_CONTEXT_COUNT] = {0, 0, 2, 15, 4};
    for (int32_t c = 0; c < CAMERA_CONTEXT_COUNT; ++c) {
        uint8_t out[CAMERA_SETTINGS_SIZE];
        CameraSettings_Save(out);
        EXPECT_EQ(out[c], c == 2 ? 3 : defaults[c]) << "context " << c << ": a type past 18 takes the default";
    }
    for (int32_t t = 0; t < CAMERA_TYPE_COUNT - 1; ++t) {
        const int32_t* s = CameraType_GetSettings(t);
        const GAMEPLAY_CAMERA_LIMITS* info = CameraType_GetInfo(t);
        // The stored 255 lies above every limit and so comes back as the maximum. In the flags the
        // same byte sets the four option bits, each of which must read as plain 1.
        EXPECT_EQ(s[CAMERA_SETTING_ZOOM], info->zoomMax) << "type " << t;
        EXPECT_EQ(s[CAMERA_SETTING_HEIGHT], info->heightMax) << "type " << t;
        for (int32_t f = 0; f < 4; ++f) EXPECT_EQ(s[CAMERA_SETTING_OPTION1 + f], 1) << "unknown bits dropped";
    }
    EXPECT_EQ(CameraType_GetSettings(19), nullptr);
    EXPECT_EQ(CameraType_GetInfo(-1), nullptr);
}

// ---- The behaviour object ----

TEST_F(CameraGameplayTest, WithTheSnapFlagTheFirstOutputsEqualTheGoalsAndRowThreeKeepsTheInStateTarget)
{
    CAMERA_GAMEPLAY camera;
    camera.Begin();
    ASSERT_EQ(camera.cameraType, 0);
    ASSERT_EQ(camera.behaviour, 3);
    ASSERT_EQ(camera.snap, 1) << "setting the type snaps";
    // Every modifier off, and the focus is not on the gameplay target (no slot).
    GAMEPLAY_ROW3_TUNING bare = *static_cast<GAMEPLAY_ROW3_TUNING*>(camera.tuning);
    for (CAMERA_TUNING_MODIFIER& m : bare.modifiers) m.modifier.enabled = 0;
    camera.tuning = &bare;
    const CAMERA_STATE in = State(VECTOR4{120.0f, 90.0f, -300.0f, 1.0f});
    CAMERA_STATE out = in;
    camera.Update(&in, &out, 1.0f / 60.0f);
    EXPECT_EQ(camera.snap, 0);
    EXPECT_FLOAT_EQ(out.target.x, 120.0f) << "the in-state target stays";
    EXPECT_FLOAT_EQ(out.target.z, -300.0f);
    EXPECT_FLOAT_EQ(camera.output.target.x, camera.targetSpring.target[0]) << "no spring lag on a snap";
    // The eye: the tuning's eye with the height step (5 of 1 to 10) applied.
    const float lift = -bare.heightRange + 2.0f * bare.heightRange * 4.0f / 9.0f;
    EXPECT_FLOAT_EQ(out.eye.x, bare.eye[0]);
    EXPECT_FLOAT_EQ(out.eye.y, bare.eye[1] + lift);
    EXPECT_FLOAT_EQ(camera.output.focalLength, bare.focal - bare.zoomRange + 2.0f * bare.zoomRange * 4.0f / 9.0f);
    // Without the snap the springs lag behind a moved target.
    const CAMERA_STATE moved = State(VECTOR4{620.0f, 90.0f, -300.0f, 1.0f});
    camera.Update(&moved, &out, 1.0f / 60.0f);
    EXPECT_GT(out.target.x, 120.0f);
    EXPECT_LT(out.target.x, 620.0f);
    // The velocity is the plain difference from the last frame and is not divided by the frame
    // time, so it depends on the frame rate.
    EXPECT_FLOAT_EQ(camera.output.targetVelocity.x, out.target.x - 120.0f) << "a per-frame displacement";
}

TEST_F(CameraGameplayTest, RowOneUsesTheZoomStepsDistanceCurveAndFillsZeroSubModeEntries)
{
    GAMEPLAY_ROW1_TUNING* t = static_cast<GAMEPLAY_ROW1_TUNING*>(CameraType_GetTuning(3, 0));
    // This is the shared tuning itself and not a copy, so it is saved here and written back at the
    // end. Leaving it changed would alter type 3 for later tests.
    const GAMEPLAY_ROW1_TUNING saved = *t;
    t->subModes[2][0] = 50.0f;
    t->subModes[2][1] = 10.0f;
    t->subModes[3][0] = 0.0f;
    CAMERA_GAMEPLAY camera;
    camera.Begin();
    // Setting the type is what fills in an entry whose first value is 0, so the entries have to be
    // prepared before this call.
    CameraGameplay_SetType(&camera, 3);
    ASSERT_EQ(camera.behaviour, 1);
    EXPECT_EQ(t->subModes[3][0], 81.0f);
    EXPECT_EQ(t->subModes[3][1], 18.0f);
    EXPECT_EQ(t->subModes[2][0], 50.0f) << "an entry with stiffness 50 is left alone";
    EXPECT_EQ(t->subModes[2][1], 10.0f);
    CameraType_GetSettings(3)[CAMERA_SETTING_ZOOM] = 1;
    EXPECT_FLOAT_EQ(GameplayBehaviour1_Distance(&camera, 0.0f), 1200.0f);
    // At zoom step 1 the distance goes from 1200 to 1000, and halfway lies on the straight line
    // between them at 1100.
    EXPECT_FLOAT_EQ(GameplayBehaviour1_Distance(&camera, 0.5f), 1100.0f);
    EXPECT_FLOAT_EQ(GameplayBehaviour1_Distance(&camera, 1.0f), 1000.0f);
    CameraType_GetSettings(3)[CAMERA_SETTING_ZOOM] = 10;
    EXPECT_FLOAT_EQ(GameplayBehaviour1_Distance(&camera, 0.0f), 750.0f) << "the highest step: the maximum form";
    CameraType_GetSettings(3)[CAMERA_SETTING_HEIGHT] = 1;
    EXPECT_FLOAT_EQ(GameplayBehaviour1_Pitch(&camera, 1.0f), 16.0f);
    // One frame stands the eye the curve's distance from the target.
    CameraType_GetSettings(3)[CAMERA_SETTING_ZOOM] = 1;
    const CAMERA_STATE in = State(VECTOR4{0.0f, 100.0f, 0.0f, 1.0f});
    CAMERA_STATE out = in;
    // Without the snap the springs would still be on their way, and the distance measured after a
    // single frame would not match the curve.
    camera.Snap();
    camera.Update(&in, &out, 1.0f / 60.0f);
    const float d = std::sqrt((out.eye.x - out.target.x) * (out.eye.x - out.target.x) +
                              (out.eye.y - out.target.y) * (out.eye.y - out.target.y) +
                              (out.eye.z - out.target.z) * (out.eye.z - out.target.z));
    // The curve is read at 1400 / 2600, about 0.54, so the expected distance is a little under the
    // 1100 found at the middle.
    EXPECT_NEAR(d, GameplayBehaviour1_Distance(&camera, 1400.0f / 2600.0f), 1.0f);
    *t = saved;
}

TEST_F(CameraGameplayTest, RowFourHoldsItsSituationThroughAShortSpellOfTheHandlerOption)
{
    CAMERA_GAMEPLAY camera;
    camera.Begin();
    CameraGameplay_SetType(&camera, 5);
    GameplayBehaviour4_Classify(&camera, 0, 0.1f);
    // GetSituation takes no camera, so the situation is state held outside this object. The call
    // above puts it at a known value before the spells are timed.
    ASSERT_EQ(GameplayBehaviour4_GetSituation(), 0);
    for (int32_t i = 0; i < 4; ++i) GameplayBehaviour4_Classify(&camera, 2, 0.1f);
    EXPECT_EQ(GameplayBehaviour4_GetSituation(), 0) << "0.4 s of situation 2 is not enough";
    GameplayBehaviour4_Classify(&camera, 0, 0.1f);
    // Together with the first spell this makes 0.8 s of situation 2, which would be enough if the
    // break had not set the count back to zero.
    for (int32_t i = 0; i < 4; ++i) GameplayBehaviour4_Classify(&camera, 2, 0.1f);
    EXPECT_EQ(GameplayBehaviour4_GetSituation(), 0) << "a break restarts the count";
    GameplayBehaviour4_Classify(&camera, 2, 0.1f);
    EXPECT_EQ(GameplayBehaviour4_GetSituation(), 2) << "switched after 0.5 s";
    GameplayBehaviour4_Classify(&camera, 7, 0.1f);
    EXPECT_EQ(GameplayBehaviour4_GetSituation(), 7) << "other situations are taken at once";
}

TEST_F(CameraGameplayTest, EveryTypeRunsItsRowToAFiniteCamera)
{
    for (int32_t type = 0; type < CAMERA_TYPE_COUNT; ++type) {
        for (int32_t wide = 0; wide < 2; ++wide) {
            ASSERT_NE(CameraType_GetTuning(type, wide), nullptr) << "type " << type;
        }
        CAMERA_GAMEPLAY camera;
        camera.Begin();
        CameraGameplay_SetType(&camera, type);
        EXPECT_EQ(camera.behaviour, CameraType_GetBehaviour(type));
        CAMERA_STATE in = State(VECTOR4{200.0f, 100.0f, 400.0f, 1.0f});
        CAMERA_STATE out = in;
        // The first frame uses the snap and the other nine run the springs, so both paths are
        // covered for each row a type uses.
        for (int32_t frame = 0; frame < 10; ++frame) camera.Update(&in, &out, 1.0f / 60.0f);
        for (float v : {out.eye.x, out.eye.y, out.eye.z, out.target.x, out.target.z, camera.output.focalLength}) {
            EXPECT_TRUE(std::isfinite(v)) << "type " << type;
        }
    }
    EXPECT_EQ(CameraBehaviour_GetRow(7)->IsAvailable(18, CameraType_GetTuning(18, 0)), 0) << "row 7 is never available";
    // The rows are numbered 0 to 7, and a number past the last gives null.
    EXPECT_EQ(CameraBehaviour_GetRow(8), nullptr);
}

TEST_F(CameraGameplayTest, FollowInputsOutsideTheSaneLimitsAreReplaced)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct CASE {
        VECTOR4 point;
        VECTOR4 velocity;
        bool pointKept;
        bool velocityKept;
    };
    // The second case sits on the limits and must pass, while the first and third go just over:
    // 1000.5 in height, 77541 in x and 3000.5 in speed. Point and velocity are judged separately,
    // so the first case loses its point and keeps its velocity. One bad component replaces the
    // whole vector.
    const CASE cases[] = {
        {{0.0f, 1000.5f, 0.0f, 1.0f}, {10.0f, 0.0f, 0.0f, 0.0f}, false, true},
        {{77540.0f, -100.0f, 143256.0f, 1.0f}, {3000.0f, -3000.0f, 3000.0f, 0.0f}, true, true},
        {{77541.0f, 0.0f, 0.0f, 1.0f}, {3000.5f, 0.0f, 0.0f, 0.0f}, false, false},
        {{nan, 0.0f, 0.0f, 1.0f}, {0.0f, inf, 0.0f, 0.0f}, false, false},
        {{10.0f, 0.0f, -143257.0f, 1.0f}, {0.0f, 0.0f, nan, 0.0f}, false, false},
    };
    for (const CASE& c : cases) {
        VECTOR4 p = c.point, v = c.velocity;
        CameraGameplay_SanitizeFollowInputs(&p, &v);
        if (c.pointKept) {
            EXPECT_EQ(std::memcmp(&p, &c.point, sizeof p), 0);
        } else {
            // A replaced point becomes the origin with w = 1, so it is still a valid position. A
            // NaN left in it would fail these comparisons.
            EXPECT_TRUE(p.x == 0.0f && p.y == 0.0f && p.z == 0.0f && p.w == 1.0f);
        }
        if (c.velocityKept) {
            EXPECT_EQ(std::memcmp(&v, &c.velocity, sizeof v), 0);
        } else {
            EXPECT_TRUE(v.x == 0.0f && v.y == 0.0f && v.z == 0.0f);
        }
    }
}

}  // namespace
