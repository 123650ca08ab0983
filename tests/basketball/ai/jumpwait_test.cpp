/*
 * Tests the tip-off from the single delay band up to a whole game. The game tests share a fixture
 * that loads the moves package, starts a headless game and steps it once, which has to leave it in
 * the tip-off phase. From there each test finds the home jumper in the shared game state. Two of
 * them call game.Step() in a loop and note the frame at which each event is first seen, while the
 * placement test compares positions without stepping.
 */
#include "basketball/code/ai/jumpwait.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/jumpballmove.h"
#include "basketball/code/ai/refbehave.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/control.h"
#include "common/code/animation/move.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"
#include "tests/support/moves_package.h"

namespace {

TEST(JumperDelay, TheJumpersDelayNarrowsWithTheSkillLevel)
{
    const float bands[][2] = {{0.08f, 0.1f}, {0.06f, 0.1f}, {0.04f, 0.08f}, {0.02f, 0.06f}, {0.0f, 0.02f}};
    for (int32_t level = -1; level <= 5; ++level) {
        // Both start at -1, outside every band, so a call that left one unwritten would fail.
        // Levels past the ends use the nearest row: -1 expects 0.08 to 0.1, and 5 expects 0.0 to
        // 0.02.
        float lo = -1.0f, hi = -1.0f;
        Bhv_JumperDelayRange(level, &lo, &hi);
        const int32_t k = level < 0 ? 0 : (level > 4 ? 4 : level);
        EXPECT_FLOAT_EQ(lo, bands[k][0]) << "level " << level;
        EXPECT_FLOAT_EQ(hi, bands[k][1]) << "level " << level;
    }
}

class JumpBallGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes gtest skip the test body, but TearDown still runs.
        ASSERT_TRUE(package.Load());
        HEADLESS_GAME_OPTIONS o;
        ASSERT_TRUE(game.Start(o));
        game.Step();
        ASSERT_EQ(Game_GetPhase(), PHASE_TIPOFF);
    }
    void TearDown() override
    {
        game.Stop();
        package.Unload();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    MOVES_PACKAGE package;
    HEADLESS_GAME game;
};

TEST_F(JumpBallGame, TheTossIsUpThreeSecondsAfterBothJumpersWaitAndTheHardestJumperGoesWithinAFiftieth)
{
    // Level 4 is the last row of the delay bands, 0.0 to 0.02 seconds, which is where the 0.02 in
    // the final check comes from.
    GameSettings_GetRecord()->difficulty = 4;
    COURT_ACTOR* jumper = Game_GetState()->jumpBall.homeJumper;
    ASSERT_NE(jumper, nullptr);
    int32_t waitFrame = -1, tossFrame = -1, reachFrame = -1, jumpFrame = -1;
    float reachTime = 0.0f, jumpTime = 0.0f;
    for (int32_t f = 0; f < 900 && jumpFrame < 0; ++f) {
        if (waitFrame < 0 && Ref_BothTeamsWaiting()) waitFrame = f;
        if (tossFrame < 0 && Bhv_AnyJumperWaiting()) tossFrame = f;
        // Reach only counts once the toss has been seen. This time is read before the frame's step
        // and the jump's time after it, so a jump in the same frame still measures one step; the
        // two extra frames in the final bound leave room for that.
        if (reachFrame < 0 && tossFrame >= 0 && Mvs_JumpBallInReach(jumper)) {
            reachFrame = f;
            reachTime = TimerRoot_Get()->time;
        }
        game.Step();
        if (jumpFrame < 0 && jumper->moveState->current != nullptr && Move_KindOf(jumper->moveState->current->kind) == JUMP_BALL_KIND) {
            jumpFrame = f;
            jumpTime = TimerRoot_Get()->time;
        }
    }
    ASSERT_GE(waitFrame, 0) << "both sides wait";
    ASSERT_GE(tossFrame, 0) << "the ball goes up";
    // At 60 frames a second a gap of 180 frames is 3.0 seconds, and the tolerance of 0.1 is six
    // frames either way.
    EXPECT_NEAR(static_cast<float>(tossFrame - waitFrame) / 60.0f, REF_TOSS_DELAY, 0.1f);
    ASSERT_GE(reachFrame, 0);
    ASSERT_GE(jumpFrame, 0) << "the jumper goes up";
    EXPECT_LE(jumpTime - reachTime, 0.02f + 2.0f / 60.0f) << "within the hardest level's delay (and the frame it starts in)";
}

TEST_F(JumpBallGame, JumpPlacesByRowMirrorAndScale)
{
    COURT_ACTOR* jumper = Game_GetState()->jumpBall.homeJumper;
    ASSERT_NE(jumper, nullptr);
    EXPECT_EQ(Bhv_JumpSlot(jumper), JUMP_PLACE_JUMPER_ROW);
    const float s = jumper->scale;
    VECTOR4 o{};
    Bhv_JumpPlaceOffset(jumper, JUMP_PLACE_JUMPER_ROW, &o);
    // Only z changes sign with the attacking direction. At scale 1 the offset is (45.72, -64.008),
    // or (45.72, 64.008) when the direction is negative.
    const bool mirrored = jumper->team->gameState->attackDirection < 0;
    EXPECT_FLOAT_EQ(o.x, 45.72f * s);
    EXPECT_FLOAT_EQ(o.z, (mirrored ? 64.008f : -64.008f) * s) << "the jumper's offset scales with him";
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        VECTOR4 place{};
        Bhv_JumpPlace(a, &place);
        Bhv_PlaceAtJumpPlace(a, nullptr);
        EXPECT_NEAR(a->motion->current.position.x, place.x, 0.01f);
        EXPECT_NEAR(a->motion->current.position.z, place.z, 0.01f);
        EXPECT_LT(std::hypot(place.x, place.z), 700.0f) << "round the circle";
    }
}

// A jumper on a pad stands by his bench at a quick start or an overtime: the walk to his place
// holds the pad's input and steers him there, the ball goes up and play goes live; the control
// mode that picks his pad's gestures is never overwritten by the walk's bits.
TEST_F(JumpBallGame, AJumperOnAPadIsWalkedToTheCircleAndTheTipOffGoesLive)
{
    HEADLESS_GAME_OPTIONS o;
    o.controllerSides[0] = 1;
    // This starts a game again after the one from SetUp, now with controller 0 on side 1, so the
    // jumper is looked up only afterwards.
    ASSERT_TRUE(game.Start(o));
    game.Step();
    COURT_ACTOR* jumper = Game_GetState()->jumpBall.homeJumper;
    ASSERT_NE(jumper, nullptr);
    ASSERT_EQ(Game_GetPhase(), PHASE_TIPOFF);
    Ctrl_AssignController(jumper, 0);
    VECTOR4 place{};
    Bhv_JumpPlace(jumper, &place);
    // Without this distance the test could pass with no walk at all.
    ASSERT_GT(std::hypot(jumper->motion->current.position.x - place.x, jumper->motion->current.position.z - place.z), 300.0f)
        << "he starts away from the circle";
    int32_t liveFrame = -1;
    for (int32_t f = 0; f < 60 * 30 && liveFrame < 0; ++f) {
        game.Step();
        if (Game_GetPhase() == PHASE_LIVE) liveFrame = f;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
            if (a->control == nullptr || a->control->controllerIndex == -1) continue;
            // Checked after every step, so even a one-frame overwrite is caught: a hold bit of
            // 0x10 written into the mode would read as 16.
            ASSERT_GE(a->control->mode, 0) << "frame " << f;
            ASSERT_LE(a->control->mode, 7) << "a control mode, not the walk's or the toss's hold bits (frame " << f << ")";
        }
    }
    EXPECT_EQ(jumper->control->controllerIndex, 0) << "the pad still steers him";
    ASSERT_GE(liveFrame, 0) << "the tip-off goes live with the pad's jumper walked to the circle";
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
        EXPECT_EQ(a->control->flags & 0x11u, 0u) << "the caught tip ends the walks' and the toss's holds on everyone";
}

}  // namespace
