/*
 * Checks how cameramen are created, placed and drawn, how a replay camera's eye is clamped and
 * commanded, and how a matrix is brought to unit scale. The fixture starts the camera before each
 * test, since placement is judged against the live view's eye. The random generator, the draw
 * setting, the replay cameras and the game hooks outlive a test, so what a test changes there is
 * put back. Director commands are fetched by index and cast to the signature of their kind before
 * the call.
 */
#include "common/code/camera/cameramen.h"

#include <gtest/gtest.h>

#include <map>

#include "common/code/camera/replaycamera.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/director/functions.h"
#include "common/code/shell/settings.h"
#include "common/code/standins/standin.h"
#include "core/random.h"

namespace {

class CameramenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        // Copied by value, so reseeding the global generator in a test does not change the
        // sequence that later tests draw.
        m_random = *Rand_GetGlobal();
        m_setting = Settings_GetValue(CAMERAMAN_DRAW_SETTING);
        Camera_Start();
    }
    void TearDown() override
    {
        // TearDown runs even when an ASSERT has ended the test early, so the restoring is done
        // here and not at the end of a test.
        Cameramen_Destroy();
        Camera_Stop();
        Settings_SetValue(CAMERAMAN_DRAW_SETTING, m_setting);
        *Rand_GetGlobal() = m_random;
        StandIn_Reset();
    }
    RANDOM_GENERATOR m_random;
    int32_t m_setting = 0;
};

TEST_F(CameramenTest, TwentyCameramenUseEveryPrototypeThreeTimesAndEveryAppearanceAtMostTwice)
{
    for (uint32_t seed : {1u, 7u, 92u, 4000u}) {
        Rand_GlobalSeed(seed);
        Cameramen_Create(CAMERAMAN_GAME_COUNT);
        // An ASSERT, because the loop below dereferences Cameraman_Get for 0 to 19 and an index
        // with no cameraman gives null.
        ASSERT_EQ(Cameramen_GetCount(), 20);
        int32_t perPrototype[CAMERAMAN_PROTOTYPES] = {};
        std::map<NAME_HASH, int32_t> perAppearance;
        for (int32_t i = 0; i < 20; ++i) {
            ++perPrototype[Cameraman_Get(i)->prototype];
            ++perAppearance[Cameraman_Get(i)->appearance];
            EXPECT_EQ(Cameraman_Get(i)->model, nullptr) << "no data loaded: no model, still a cameraman";
        }
        // With 20 cameramen, three or more of each can hold only for six prototypes or fewer, as 7
        // x 3 is 21.
        for (int32_t p = 0; p < CAMERAMAN_PROTOTYPES; ++p) EXPECT_GE(perPrototype[p], 3) << "seed " << seed;
        for (const auto& [texture, uses] : perAppearance) EXPECT_LE(uses, 2) << "seed " << seed;
    }
    EXPECT_EQ(Cameraman_Get(20), nullptr);
    EXPECT_EQ(Cameraman_GetKind(-1), 0);
}

TEST_F(CameramenTest, NoCountOrNoBlockLeavesNoCameramen)
{
    Cameramen_Create(20);
    Cameramen_Create(0);
    EXPECT_EQ(Cameramen_GetCount(), 0) << "the previous ones went first";
    Cameramen_Create(-3);
    EXPECT_EQ(Cameramen_GetCount(), 0);
    // 268,435,456 is still positive in an int32_t, so unlike -3 this count fails for its size and
    // not its sign.
    Cameramen_Create(1 << 28);
    EXPECT_EQ(Cameramen_GetCount(), 0) << "a block the heap cannot give";
}

TEST_F(CameramenTest, ACameramanNearTheEyeIsHiddenAndTheDrawSettingGatesEveryDraw)
{
    Cameramen_Create(3);
    const VECTOR4* eye = View_GetEyePosition(Camera_GetView());
    // Row 3 holds the position. 50 units along x from the eye hides a cameraman, 500 does not.
    MATRIX4 near{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {eye->x + 50.0f, eye->y, eye->z, 1}}};
    MATRIX4 far = near;
    far.m[3][0] = eye->x + 500.0f;
    Cameraman_Place(0, &near);
    Cameraman_Place(1, &far);
    Cameraman_Place(2, &far);
    Cameraman_Place(7, &far);  // no such cameraman
    EXPECT_EQ(Cameraman_Get(0)->hidden, 1);
    EXPECT_EQ(Cameraman_Get(1)->hidden, 0);
    EXPECT_EQ(Cameraman_Get(1)->transform.m[3][0], eye->x + 500.0f);
    // Number 0 of the three is hidden, so a pass that draws adds 2 and not 3.
    const struct {
        int32_t setting;
        uint32_t draws;
    } cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}};
    for (const auto& c : cases) {
        Settings_SetValue(CAMERAMAN_DRAW_SETTING, c.setting);
        // The count runs on from pass to pass, so only the difference belongs to this one.
        const uint32_t before = Cameramen_GetDrawCount();
        Cameraman_DrawPass(0);
        EXPECT_EQ(Cameramen_GetDrawCount() - before, c.draws) << "setting " << c.setting;
    }
}

TEST_F(CameramenTest, AReplayEyeIsKeptOffTheCourtsWidthWhenLowAndInsideTheHall)
{
    // At height 100 an x of 900 is pulled in to 860, but at 150 it stays. The last two rows test
    // the outer limits, 2000 in x and 3500 in z, which hold at height 500 too.
    const struct {
        VECTOR4 in, out;
    } cases[] = {
        {{900, 100, 0, 1}, {860, 100, 0, 1}},
        {{-900, 100, 0, 1}, {-860, 100, 0, 1}},
        {{900, 150, 0, 1}, {900, 150, 0, 1}},
        {{2500, 500, 4000, 1}, {2000, 500, 3500, 1}},
        {{0, 50, -3600, 1}, {0, 50, -3500, 1}},
    };
    for (const auto& c : cases) {
        VECTOR4 p = c.in;
        ReplayCamera_ClampEye(&p);
        EXPECT_EQ(p.x, c.out.x) << c.in.x << ", " << c.in.y;
        EXPECT_EQ(p.z, c.out.z);
        EXPECT_EQ(p.y, c.out.y);
    }
}

TEST_F(CameramenTest, AFreeReplayEyeIsNotClampedAndTheReplayCameraCommandsReachTheirCamera)
{
    ReplayCameras_Init();
    REPLAY_CAMERA_SHOT free{};
    free.eyeMode = REPLAY_EYE_FREE;
    ReplayCamera_StartShot(0, &free, 1);
    VECTOR4 p = {900, 100, 0, 1};
    ReplayCamera_ClampEye(&p);
    EXPECT_EQ(p.x, 900.0f) << "eye mode 7 films freely";
    const struct {
        uint32_t camera, lens, notify;
        uint32_t snaps, lensSnaps, ends;
    } cases[] = {{0, 0, 0, 1, 0, 0}, {1, 1, 0, 1, 1, 0}, {2, 1, 1, 1, 1, 1}, {2, 0, 2, 1, 0, 0}};
    // Static, because a lambda that converts to a plain function pointer cannot capture a local
    // variable.
    static uint32_t s_ends;
    CAMERA_GAME_HOOKS* hooks = Camera_GetGameHooks();
    void (*const saved)() = hooks->replayEnded;
    hooks->replayEnded = [] { ++s_ends; };
    for (const auto& c : cases) {
        s_ends = 0;
        StandIn_ClearLog();
        REPLAY_CAMERA* camera = ReplayCamera_Get(static_cast<int32_t>(c.camera));
        // The third and fourth rows both use camera 2, so a lens snap left by the third would fail
        // the fourth.
        camera->snap = camera->lensSnap = 0;
        reinterpret_cast<DIRECTOR_KIND_SIGNATURE<25>::Fn>(Director_GetFunction(122)->first)(c.camera, c.lens, c.notify);
        EXPECT_EQ(static_cast<uint32_t>(camera->snap), c.snaps);
        EXPECT_EQ(static_cast<uint32_t>(camera->lensSnap), c.lensSnaps);
        EXPECT_EQ(s_ends, c.ends) << "the game is told the replay ended only with notify 1";
    }
    hooks->replayEnded = saved;
    StandIn_ClearLog();
    const auto jitter = reinterpret_cast<DIRECTOR_KIND_SIGNATURE<9>::Fn>(Director_GetFunction(38)->first);
    ReplayCameras_Init();
    jitter(2.0f, 0.0f);
    EXPECT_FLOAT_EQ(ReplayCamera_Get(0)->jitterRemaining, 0.0f) << "no amount, no jitter";
    jitter(2.0f, 3.0f);
    EXPECT_FLOAT_EQ(ReplayCamera_Get(0)->jitterRemaining, 2.0f);
    EXPECT_FLOAT_EQ(ReplayCamera_Get(0)->jitterAmount, 3.0f);
    ReplayCameras_Init();
}

// A matrix made unit again keeps its rotation and position; a row of length 0 stays as it is.
TEST_F(CameramenTest, AMatrixSetToUnitScaleKeepsItsAxesDirectionsAndItsPosition)
{
    // Row 0 has length 3 and row 1 length 0.5. Row 2 would give NaN if divided by its length, and
    // row 3 is the position, which must not be scaled.
    MATRIX4 m{{{0, 0, -3, 0}, {0, 0.5f, 0, 0}, {0, 0, 0, 0}, {10, 20, 30, 1}}};
    EXPECT_EQ(Matrix_SetUnitScale(&m), &m);
    const MATRIX4 want{{{0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}, {10, 20, 30, 1}}};
    for (int32_t r = 0; r < 4; ++r)
        for (int32_t c = 0; c < 4; ++c) EXPECT_FLOAT_EQ(m.m[r][c], want.m[r][c]) << r << "," << c;
}

}  // namespace
