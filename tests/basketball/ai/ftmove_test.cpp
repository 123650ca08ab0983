/*
 * Drives the free-throw moves on a lone shooter, with input, frame time and random seed all set by
 * the test. The fixture gives him a pad, a standing move and a style of five clips; the tests then
 * step the aim frame by frame, or write a meter result into the shared free-throw state and ask
 * for the chance or the release. Game phase, free-throw call, settings, move state and emotion
 * tables are globals, so SetUp blanks or fills what the moves read and TearDown takes back what
 * points into the fixture. The aim must be started before its updates are counted, and a ball must
 * be in the shooter's hands before a release.
 */
#include "basketball/code/ai/ftmove.h"
#include "basketball/code/ai/pad.h"

#include <gtest/gtest.h>

#include "tests/support/pad_script.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/emotionpick.h"
#include "basketball/code/ai/ftstyle.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/shotplan.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/freethrow.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/mvs.h"
#include "common/code/online/inputsync.h"
#include "tests/support/game_settings.h"
#include "basketball/code/gamedata.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/gameplay_clock.h"
#include "tests/support/stat_blocks.h"

namespace {

constexpr int32_t kPad = 0;

class FreeThrowMoves : public ::testing::Test {
protected:
    STAT_BLOCKS statBlocks;
    void SetUp() override
    {
        StandIn_Reset();
        PadScript_Install();
        GameSettingsTest_BlankGame();
        // Every timed expectation rests on this step: at 0.1 s a frame, a 5 s limit runs out after
        // about 50 aim updates.
        SetFrameTime(0.1f);
        Rand_GlobalSeed(2);
        Mvs_SetMoveTable(Mvs_GetModeTable());
        Mvs_FtInit();
        // A blank input layer leaves the stick at 0, so a test that never calls Stick aims with it
        // centred.
        InputSync_Get()->slots[kPad].applied = INPUT_LAYER{};
        Game_GetState()->phase = PHASE_FREE_THROWS;
        Game_GetState()->call = GAME_CALL{};
        shooter.actor.contact = &contact;
        shooter.control.controllerIndex = kPad;
        shooter.moveState.current = &MoveDesc_Stand;
        for (int32_t i = 0; i < 5; ++i) style.push_back(NewClip());
        styleRecord = FREE_THROW_STYLE{style[0], style[1], style[2], style[3], style[4], 0};
        // The row is picked by the shooter's own actor, and TearDown and the test without clips
        // use the same lookup, so they empty exactly the row filled here.
        FreeThrowStyle_SetRow(FreeThrowStyle_RowOf(&shooter.actor), &styleRecord);
        Now(0.0f);
    }
    void TearDown() override
    {
        Game_GetState()->phase = 0;
        // The lane test stores the shooter's address in the call, and he is destroyed with the
        // fixture; blanking the call keeps that pointer from reaching a later test.
        Game_GetState()->call = GAME_CALL{};
        GameSettingsTest_BlankGame();
        FreeThrow_Reset();
        Emotion_ResetTables();
        // The style record is a member of this fixture, so its row has to be emptied before the
        // fixture goes.
        FreeThrowStyle_SetRow(FreeThrowStyle_RowOf(&shooter.actor), nullptr);
        TimerRoot_Clear();
        StandIn_Reset();
        PadScript_Install();
    }
    const ANM_CLIP* NewClip()
    {
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond())));
        return clips.back()->Loaded();
    }
    static void Now(float t) { GameplayClock_Set(t); }
    // Writes the axes straight into the applied input, while buttons go through the pad script, so
    // the two can be driven apart. Negative y is a pull down, the direction that shoots.
    static void Stick(float x, float y)
    {
        InputSync_Get()->slots[kPad].applied.analog[2].value = x;
        InputSync_Get()->slots[kPad].applied.analog[3].value = y;
    }
    void StartAim()
    {
        // The stance and the shot can leave the move state locked; clearing the lock first lets a
        // test start the aim again after an earlier shot.
        shooter.moveState.lock = 0;
        Mvs_StartMove(&shooter.actor, &MoveDesc_FtAim);
    }
    // Frames of the aim until the shot move starts; -1 when it never does in n frames.
    int32_t FramesToShot(int32_t n)
    {
        // The update runs before the check, so 1 means the very first update started the shot, and
        // the count times 0.1 s is the time spent aiming.
        for (int32_t f = 1; f <= n; ++f) {
            Mvs_FtAimUpdate(&shooter.actor);
            if (shooter.moveState.current == &MoveDesc_FtShot) return f;
        }
        return -1;
    }
    // Stands in for a finished meter. The release time only has to be a real one, since -1 means
    // no result; the timing offset is not set here but handed to the chance or written as the
    // timing error.
    static void MeterReads(float rating, int32_t aim)
    {
        FreeThrow_GetState()->releaseTime = 0.5f;
        FreeThrow_GetState()->aimAngle = aim;
        Mvs_FtGetState()->rating = rating;
    }

    TEST_ACTOR shooter;
    CONTACT_RECORD contact{};
    // Held by pointer so that growing the vector does not move a clip that a style or an emotion
    // entry already refers to.
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
    std::vector<const ANM_CLIP*> style;
    FREE_THROW_STYLE styleRecord{};
};

TEST_F(FreeThrowMoves, TheChanceTable)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct ROW {
        float rating, offset;
        int32_t aim;
        float chance;
    };
    // The rating scales the penalty by 1 + 0.015 x (100 - rating): 1.3 at 80, 1.6 at 60, 2.5 at 0.
    // An offset of 0.048 costs 0.38, so a rating of 80 leaves 1 - 1.3 x 0.38 = 0.506, early or
    // late alike. Both limits are sharp: 0.16 still leaves a rating of 100 a chance of 0.02 but
    // 0.161 none, and an aim of 7281 costs nothing while 7282 loses the shot.
    const ROW rows[] = {
        {80, 0.048f, 0, 1.0f - 1.3f * 0.38f},  // 0.506
        {80, -0.048f, 0, 0.506f},
        {100, 0.16f, 0, 1.0f - 1.0f * 0.98f},
        {100, 0.161f, 0, 0.0f},
        {60, 0.16f, 0, 0.0f},  // 1 - 1.6 x 0.98 held to 0
        {80, 0.048f, 7282, 0.0f},
        {80, 0.048f, -7282, 0.0f},
        {80, 0.048f, 7281, 0.506f},
        {0, 0.0f, 0, 1.0f - 2.5f * 0.18f},
        {80, nan, 0, 0.0f},
        {80, std::numeric_limits<float>::infinity(), 0, 0.0f},
    };
    for (const ROW& r : rows) {
        MeterReads(r.rating, r.aim);
        EXPECT_NEAR(Mvs_FtChance(r.offset), r.chance, 1e-5f) << r.rating << " " << r.offset << " " << r.aim;
    }
    // Even a perfect offset of 0 gives no chance without a release time, so a stale or missing
    // meter result cannot score.
    FreeThrow_GetState()->releaseTime = -1.0f;
    EXPECT_EQ(Mvs_FtChance(0.0f), 0.0f) << "no meter result";

    EXPECT_NEAR(Mvs_FtMeterSpeed(60.0f, 0), 0.0495f, 1e-6f);
    EXPECT_NEAR(Mvs_FtMeterSpeed(60.0f, -7), 0.0495f, 1e-6f) << "a stray skill level reads the nearest";
    EXPECT_NEAR(Mvs_FtMeterSpeed(60.0f, 1 << 30), 0.015f, 1e-6f);
    // A rating that is not a number must still give a finite speed, or it would spread into the
    // meter's position.
    EXPECT_NEAR(Mvs_FtMeterSpeed(nan, 3), 0.007f, 1e-6f);
    EXPECT_EQ(Mvs_FtTimeToShoot(4), 5.0f);
    EXPECT_EQ(Mvs_FtTimeToShoot(0), 15.0f);
    EXPECT_EQ(Mvs_FtTimeToShoot(99), 5.0f);
}

TEST_F(FreeThrowMoves, AUserWhoNeverCentresTheStickCannotShootWithIt)
{
    GameSettings_GetRecord()->difficulty = 0;  // 15 s to shoot
    Stick(0.0f, -1.0f);
    StartAim();
    // Twenty frames are 2 s, well inside the 15 s limit, so a shot here could only have come from
    // the stick.
    EXPECT_EQ(FramesToShot(20), -1) << "a stick pulled from the start is not armed";
    PadScript_SetActionEverywhere(FT_SHOT_BUTTON, true);
    EXPECT_EQ(FramesToShot(1), 1) << "the button shoots";
    EXPECT_EQ(Mvs_FtGetState()->shotByButton, 1);

    // Centred, then pulled down: the stick shoots; pulled up it does not.
    PadScript_SetActionEverywhere(FT_SHOT_BUTTON, false);
    shooter.moveState.current = &MoveDesc_Stand;
    StartAim();
    // 0.3 is near enough to the middle to count as centred. One such frame arms the stick, and the
    // three upward frames that follow do not disarm it, so the first downward frame shoots.
    Stick(0.0f, 0.3f);
    EXPECT_EQ(FramesToShot(1), -1);
    Stick(0.0f, 0.95f);
    EXPECT_EQ(FramesToShot(3), -1) << "upward";
    Stick(0.0f, -0.9f);
    EXPECT_EQ(FramesToShot(1), 1);
    EXPECT_EQ(Mvs_FtGetState()->shotByButton, 0);
}

TEST_F(FreeThrowMoves, TheTimeOutFiresAfterFiveSecondsAtSkillFourAndNeverInGameTypeFour)
{
    GameSettings_GetRecord()->difficulty = 4;
    StartAim();
    EXPECT_EQ(Mvs_FtGetTimeLeft(), 5.0f);
    // Neither stick nor button is touched, so only the clock can start the shot. The bounds allow
    // one frame either side of 50 for the rounding of repeated 0.1 s steps.
    const int32_t frames = FramesToShot(200);
    EXPECT_GE(frames, 49);
    EXPECT_LE(frames, 51);
    EXPECT_EQ(Mvs_FtGetTimeLeft(), 0.0f);

    GameSettings_SetGameType(4);
    shooter.moveState.current = &MoveDesc_Stand;
    StartAim();
    // 200 frames are 20 s, four times the limit, and the time left stays at its full 5 s: the
    // countdown does not run at all in this game type.
    EXPECT_EQ(FramesToShot(200), -1);
    EXPECT_EQ(Mvs_FtGetTimeLeft(), 5.0f);
}

TEST_F(FreeThrowMoves, AComputerShooterTwoDownOnTheLastFreeThrowLateInTheGameMisses)
{
    TEAM_AI_RECORD* side = TeamAI_GetHomeRecord();
    shooter.actor.team = side;
    // Without a controller the shooter is the computer's, and his chance comes from the rating
    // alone: 90 gives 0.9.
    shooter.control.controllerIndex = -1;
    Mvs_FtGetState()->rating = 90.0f;
    GAME_STATE* g = Game_GetState();
    struct ROW {
        int32_t left, period;
        float clock;
        int32_t margin;
        bool zero;
    };
    // The first two rows miss on purpose, the second at the edge of the clock with exactly 5 s
    // left and in an extra period. The others each break one condition: a second free throw to
    // come, the third period, 5.1 s, or a margin other than two behind.
    const ROW rows[] = {{1, 4, 4.0f, -2, true},  {1, 5, 5.0f, -2, true},   {2, 4, 4.0f, -2, false},
                        {1, 3, 4.0f, -2, false}, {1, 4, 5.1f, -2, false},  {1, 4, 4.0f, -1, false},
                        {1, 4, 4.0f, -3, false}, {1, 4, 4.0f, 2, false}};
    for (const ROW& r : rows) {
        g->call.words[1] = r.left;
        g->period = r.period;
        g->periodEnded = 0;
        g->gameClock.time = r.clock;
        // The margin is laid on a base of 50, so -2 becomes 48 for the shooter's side against 50.
        statBlocks.SetTeam(Game_GetHomeTeam(), 29, static_cast<float>(r.margin + 50));
        statBlocks.SetTeam(Game_GetAwayTeam(), 29, 50.0f);
        EXPECT_EQ(Mvs_FtRatingChance(&shooter.actor), r.zero ? 0.0f : 0.9f) << r.left << " " << r.period << " " << r.clock
                                                                           << " " << r.margin;
    }
}

TEST_F(FreeThrowMoves, LanePairsBoxOutAtTheReleaseOnlyWhenNoFreeThrowRemains)
{
    TEST_ACTOR d0, o0, d1, o1;
    CONTACT_RECORD c[4] = {};
    TEST_ACTOR* four[4] = {&d0, &o0, &d1, &o1};
    for (int32_t i = 0; i < 4; ++i) {
        four[i]->actor.contact = &c[i];
        four[i]->moveState.current = &MoveDesc_Stand;
    }
    // Only the defenders get places of their own, one each side of the lane. The pair number
    // follows from these and the offence's direction, and an offence player takes the number of
    // the defender he was assigned with.
    d0.motion.current.position.x = -200.0f;
    d1.motion.current.position.x = 200.0f;
    Game_GetState()->offence = TeamAI_GetHomeRecord();
    Game_GetState()->call.player = &shooter.actor;
    // The option off: no pair is taken.
    GameSettings_SetPlaySwitches(1, 1, 0, 1, 1);
    Mvs_AssignLaneBoxOut(&d0.actor, &o0.actor);
    EXPECT_EQ(Mvs_FtGetLanePair(&d0.actor, nullptr), -1);
    GameSettings_SetPlaySwitches(1, 1, 1, 1, 1);
    Mvs_AssignLaneBoxOut(&shooter.actor, &o0.actor);
    EXPECT_EQ(Mvs_FtGetLanePair(&o0.actor, nullptr), -1) << "never the shooter";
    Mvs_AssignLaneBoxOut(&d0.actor, &o0.actor);
    Mvs_AssignLaneBoxOut(&d1.actor, &o1.actor);
    int32_t isDefender = 0;
    const int32_t first = Mvs_FtGetLanePair(&d0.actor, &isDefender);
    EXPECT_EQ(isDefender, 1);
    // With direction 1 the defender at x -200 holds pair 0 and the one at 200 pair 1; the other
    // way round the numbers swap, so a pair keeps its side as the shooter sees it.
    EXPECT_EQ(first, Game_GetOffenseDirection() == 1 ? 0 : 1);
    EXPECT_EQ(Mvs_FtGetLanePair(&d1.actor, nullptr), 1 - first);
    EXPECT_EQ(Mvs_FtGetLanePair(&o1.actor, &isDefender), 1 - first);
    EXPECT_EQ(isDefender, 0);

    Game_GetState()->call.words[1] = 1;
    Mvs_FtStartLaneBoxOuts();
    for (TEST_ACTOR* t : four) EXPECT_EQ(t->moveState.current, &MoveDesc_Stand) << "one free throw still to come";
    Game_GetState()->call.words[1] = 0;
    Mvs_FtStartLaneBoxOuts();
    EXPECT_EQ(d0.moveState.current, &MoveDesc_FtLaneDefence);
    EXPECT_EQ(o0.moveState.current, &MoveDesc_FtLaneOffence);
    EXPECT_EQ(d1.moveState.current, &MoveDesc_FtLaneDefence);
    EXPECT_EQ(o1.moveState.current, &MoveDesc_FtLaneOffence);

    // Live play with the ball loose ends the box-out.
    Game_GetState()->phase = PHASE_LIVE;
    Mvs_FtLaneUpdate(&d0.actor);
    EXPECT_EQ(d0.moveState.current, &MoveDesc_FtLaneDefence) << "no ball: held on";
    Game_GetState()->phase = PHASE_DEAD_BALL;
    Mvs_FtLaneUpdate(&d0.actor);
    EXPECT_NE(d0.moveState.current, &MoveDesc_FtLaneDefence);
    // The pairs outlast the move that used them and name actors local to this test, so they are
    // forgotten before those go.
    Mvs_ClearLanePairs();
    EXPECT_EQ(Mvs_FtGetLanePair(&o1.actor, nullptr), -1);
}

TEST_F(FreeThrowMoves, AMeterReadingWithChanceZeroNeverScores)
{
    Ball_CreatePool(1);
    Ball_InitBodies();
    BALL_RECORD* ball = Ball_GetList();
    Ball_SetGameBall(ball);
    shooter.actor.ballMask = ~0u;
    GameSettings_SetPlaySwitches(1, 1, 1, 1, 1);
    struct ROW {
        float offset;
        int32_t aim;
    };
    // Each row reaches zero by another way: 0.2 is past the offset limit, 9000 past the aim limit,
    // and 0.16 at a rating of 60 gives 1 - 1.6 x 0.98 = -0.568, held to 0. Running 29 seeds on
    // each shows that no random draw turns a zero chance into a make.
    for (const ROW& r : {ROW{0.2f, 0}, ROW{0.05f, 9000}, ROW{0.16f, 0}}) {
        for (uint32_t seed = 1; seed < 30; ++seed) {
            Rand_GlobalSeed(seed);
            // A release takes the ball out of his hands, so each round hands it back first.
            Ball_AttachToPlayer(ball, &shooter.actor);
            ASSERT_EQ(Ball_GetHolder(ball), &shooter.actor);
            MeterReads(60.0f, r.aim);
            FreeThrow_GetState()->phase = FREE_THROW_RELEASED;
            FreeThrow_GetState()->timingError = r.offset;
            StandIn_ClearLog();
            Shot_GetPlan()->tries = -1;  // a release overwrites it
            Mvs_ReleaseFreeThrow(&shooter.actor);
            ASSERT_GE(Shot_GetPlan()->tries, 0) << "the free throw was released";
            EXPECT_EQ(Shot_GetPlan()->made, 0) << r.offset << " " << r.aim;
            EXPECT_EQ(Shot_GetPlan()->probability, 0.0f);
        }
    }
    // Undone in reverse: the ball leaves its holder, stops being the game ball, and only then are
    // the bodies and the pool freed, so nothing keeps a pointer to a freed ball.
    if (Ball_GetHolder(ball) != nullptr) Ball_Release(ball, BALL_STATE_LOOSE);
    Ball_SetGameBall(nullptr);
    Ball_FreeBodies();
    Ball_CreatePool(0);
}

TEST_F(FreeThrowMoves, AStyleWithoutClipsStillGoesToTheLine)
{
    FreeThrowStyle_SetRow(FreeThrowStyle_RowOf(&shooter.actor), nullptr);
    Mvs_StartFtStep(&shooter.actor);
    EXPECT_EQ(shooter.moveState.current, &MoveDesc_FtStep);
    // With no walk clip to wait for, a single update finishes the step, so a missing style cannot
    // leave the game stuck before the shot.
    Mvs_FtStepUpdate(&shooter.actor);
    EXPECT_EQ(shooter.moveState.current, &MoveDesc_FtAim) << "no routine option: straight to the aim";
    Mvs_StartShotStance(&shooter.actor);
    EXPECT_TRUE(Mvs_IsFtIdle(&shooter.actor));
    EXPECT_NE(shooter.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    Mvs_FtUnlock(&shooter.actor);
    EXPECT_EQ(shooter.moveState.lock & MOVE_LOCK_LOCKED, 0u);
}

TEST_F(FreeThrowMoves, AfterTheShotTheShooterMayReactFirstExceptInTheFreeThrowPractice)
{
    Emotion_ResetTables();
    Mvs_StartShotStance(&shooter.actor);
    shooter.moveState.lock = 0;
    Mvs_FtShotAnimOver(&shooter.actor);
    EXPECT_TRUE(Mvs_IsFtIdle(&shooter.actor)) << "no reaction clip: back to the line";
    EXPECT_NE(shooter.moveState.lock & MOVE_LOCK_LOCKED, 0u);

    int32_t count = 0;
    EMOTION_ENTRY* table = Emotion_GetSituationEntries(4, 0, &count);  // the free throws' situation
    ASSERT_NE(table, nullptr);
    ASSERT_GT(count, 0);
    // The tables were just reset, and the check above found no reaction in them, so this one
    // entry, open to any player at any intensity, is the only one that can be picked.
    EMOTION_ENTRY& e = table[count - 1];
    e = EMOTION_ENTRY{};
    e.ref = CLIP_REF{NewClip(), nullptr, CLIP_REF_CLIP};
    e.intensityMask = EMOTION_ALWAYS;
    e.weight = 1.0f;
    e.end = -1.0f;
    e.playerHash = EMOTION_ANY_PLAYER;
    struct CASE {
        int32_t gameType, practice;
        bool reacts;
    };
    // Only the practice game with kind 3 sends him straight back to the line; kind 2 shows that it
    // takes both values together, not the practice game type alone.
    for (const CASE& k : {CASE{0, 0, true}, CASE{GAME_TYPE_PRACTICE, 3, false}, CASE{GAME_TYPE_PRACTICE, 2, true}}) {
        GameSettings_GetRecord()->gameType = k.gameType;
        GameSettings_GetRecord()->practiceKind = k.practice;
        Mvs_StartShotStance(&shooter.actor);
        Mvs_FtShotAnimOver(&shooter.actor);
        EXPECT_EQ(shooter.moveState.current == &MoveDesc_Emotion, k.reacts) << k.gameType << " " << k.practice;
        EXPECT_EQ(Mvs_IsFtIdle(&shooter.actor) != 0, !k.reacts);
        shooter.moveState.lock = 0;
        Mvs_StartMove(&shooter.actor, &MoveDesc_Stand);
    }
    // The entry refers to a clip owned by the fixture, so it must be gone from the shared table
    // before that clip is freed.
    Emotion_ResetTables();
}

}  // namespace
