// The locomotion move of players without the ball, on the headless game with the moves clip
// package: walking to a point by the clips' root motion, the hand-over to the player-motion move,
// the motion-set, entry and turn-entry choices, the measured running rows and the binding's
// report of a missing clip.
#include <gtest/gtest.h>

#include "common/code/standins/standin.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/locomove.h"
#include "basketball/code/ai/moveclips.h"
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "tests/basketball/ai/loco_game_fixture.h"
#include "tests/support/drill_probe.h"

namespace {

int32_t Abs16(int32_t a) { return std::abs(static_cast<int16_t>(static_cast<uint16_t>(a))); }

TEST_F(LocomotionGame, AComputerPlayerSentToAPointGetsThereByTheClipsRootMotionAndStandsFacingTheTarget)
{
    COURT_ACTOR* p = Walker();
    ASSERT_EQ(p->moveState->current, &MoveDesc_OffBallLocomotion) << "players without the ball walk through it";
    const VECTOR4 start = Position(p);
    // Into the court: out beyond the side line the bench and the officials stand in his way.
    const VECTOR4 target = {start.x - 600.0f, 0.0f, start.z, 1.0f};
    // The ball holder keeps the ball meanwhile: no offence decision sends the ball to the walker.
    Game_GetState()->shotClock.time = 1000.0f;
    DrillProbe_Set(1);
    Bhv_PushRunToPoint(p, &target, 0, 0, 1, 0, 0.0f, 0);
    bool ran = false;
    for (int32_t frame = 0; frame < 900; ++frame) {
        game.Step();
        ASSERT_EQ(p->moveState->current, &MoveDesc_OffBallLocomotion) << frame;
        const LOCOMOTION_STATE* s = PlayerMotion_GetLocomotionState(p);
        ran = ran || (s->entry != nullptr && s->entry->kind == LOCO_ENTRY_MOVING);
    }
    EXPECT_TRUE(ran) << "a moving entry carried him";
    const VECTOR4 end = Position(p);
    EXPECT_LT(std::hypot(end.x - target.x, end.z - target.z), 60.96f) << "he got there";
    const LOCOMOTION_STATE* s = PlayerMotion_GetLocomotionState(p);
    ASSERT_NE(s->entry, nullptr);
    EXPECT_EQ(s->entry->kind, LOCO_ENTRY_STANDING) << "and stands";
    EXPECT_LT(p->moveState->steering.speedFraction, 0.1f);
    EXPECT_LE(Abs16(Anm_GetActorFacing(p) - PlayerMotion_GetTargetHeading(p)), 910)
        << "facing as the target heading says";
}

// A player a special mode steers stands on his spot facing along the stick it gives him: the play's
// own target (his guard with a lead toward the ball holder) once turned him off it. Walking, or
// without the mode, the play's target holds. (The contests' checks see him hold it frame by frame.)
TEST_F(LocomotionGame, APlayerASpecialModeStandsFacesAlongItsStickNotThePlaysTarget)
{
    COURT_ACTOR* p = Walker();
    ASSERT_EQ(p->moveState->current, &MoveDesc_OffBallLocomotion);
    const int32_t play = PlayerMotion_GetTargetHeading(p);
    const ANGLE16 stick = static_cast<ANGLE16>(play + 0x6000);
    struct CASE {
        bool special;
        float magnitude;
        bool alongStick;
    } const cases[] = {{true, 0.0f, true}, {true, 0.3f, true}, {true, 0.8f, false}, {false, 0.0f, false}};
    for (const CASE& c : cases) {
        p->control->flags = c.special ? CONTROL_SPECIAL_MODE : 0u;
        p->control->desiredSpeed = c.magnitude;
        p->control->desiredHeading = stick;
        EXPECT_EQ(Abs16(PlayerMotion_GetTargetHeading(p) - stick) == 0, c.alongStick)
            << "special " << c.special << ", stick " << c.magnitude;
    }
    p->control->flags = 0;
}

TEST_F(LocomotionGame, WithoutTheClipsTheSameSteeringMovesNobody)
{
    package.Unload();
    game.Reinit();
    COURT_ACTOR* p = Walker();
    const VECTOR4 start = Position(p);
    const VECTOR4 target = {start.x + 600.0f, 0.0f, start.z, 1.0f};
    Bhv_PushRunToPoint(p, &target, 0, 0, 1, 0, 0.0f, 0);
    game.Run(300);
    const VECTOR4 end = Position(p);
    EXPECT_LT(std::hypot(end.x - start.x, end.z - start.z), 1.0f) << "only the clips' root motion moves a player";
}

TEST_F(LocomotionGame, APlayerWhoGainsTheBallLeavesTheMoveOnTheNextUpdate)
{
    COURT_ACTOR* p = Walker();
    ASSERT_EQ(p->moveState->current, &MoveDesc_OffBallLocomotion);
    EXPECT_EQ(PlayerMotion_UsesLocomotion(p), 1);
    Ball_AttachToPlayer(Ball_GetGameBall(), p);
    EXPECT_EQ(PlayerMotion_UsesLocomotion(p), 0) << "a holder in live play runs the player-motion move";
    PlayerMotion_LocomotionUpdate(p);
    EXPECT_EQ(p->moveState->current, &MoveDesc_Locomotion);
}

// An attacker's guard target is the nearest defender on the floor, the first in the side's list
// of those at the same distance: two at one distance, a farther one first, and two whose squared
// distances differ by a hair but whose distances are the same float (300.088 cm off on a slant
// and 300 straight).
TEST_F(LocomotionGame, AnAttackersGuardTargetIsTheNearestDefenderTheFirstOfEquals)
{
    COURT_ACTOR* p = Walker();
    ASSERT_TRUE(Player_IsOnOffense(p));
    struct CASE {
        float at[5][2];
        int32_t nearest;
    } const cases[] = {
        {{{500.0f, 0.0f}, {200.0f, 0.0f}, {900.0f, 0.0f}, {0.0f, 1200.0f}, {-1500.0f, 0.0f}}, 1},
        {{{0.0f, 300.0f}, {300.0f, 0.0f}, {-900.0f, 0.0f}, {0.0f, 1200.0f}, {-1500.0f, 0.0f}}, 0},
        {{{900.0f, 0.0f}, {0.0f, -300.0f}, {-300.0f, 0.0f}, {0.0f, 1200.0f}, {1500.0f, 0.0f}}, 1},
        {{{300.0f, 0.088f}, {-300.0f, 0.0f}, {900.0f, 0.0f}, {0.0f, 1200.0f}, {-1500.0f, 0.0f}}, 0},
        {{{600.0f, 0.0f}, {300.0f, 0.088f}, {-300.0f, 0.0f}, {0.0f, 1200.0f}, {-1500.0f, 0.0f}}, 1},
        {{{600.0f, 0.0f}, {-300.0f, 0.0f}, {300.0f, 0.088f}, {0.0f, 1200.0f}, {-1500.0f, 0.0f}}, 1},
    };
    Motion_PlaceActor(p, 0, 0.0f, 0.0f);
    for (const CASE& c : cases) {
        std::vector<COURT_ACTOR*> defenders;
        int32_t i = 0;
        for (COURT_ACTOR* d = TeamAI_GetAwayRecord()->onCourt; d != nullptr && i < 5; d = Actor_NextSameSide(d), ++i) {
            Motion_PlaceActor(d, 0, c.at[i][0], c.at[i][1]);
            defenders.push_back(d);
        }
        ASSERT_EQ(defenders.size(), 5u);
        EXPECT_EQ(PlayerMotion_GetGuardTarget(p), defenders[static_cast<size_t>(c.nearest)]) << "case " << (&c - cases);
        // The same as the first of the least distances.
        COURT_ACTOR* first = nullptr;
        for (COURT_ACTOR* d : defenders)
            if (first == nullptr || Actor_GetDistToActor(p, d) < Actor_GetDistToActor(p, first)) first = d;
        EXPECT_EQ(first, defenders[static_cast<size_t>(c.nearest)]) << "case " << (&c - cases);
    }
    EXPECT_EQ(Actor_GetDistToActor(p, Actor_NextSameSide(Actor_NextSameSide(TeamAI_GetAwayRecord()->onCourt))), 300.0f)
        << "the slanted one's distance is the straight one's";
}

// Ball in flight: defenders are of class 4, whose first set takes a lead up to 426.72 cm.
TEST_F(LocomotionGame, ASetWhoseRangesFailIsKeptWhileItsClassHoldsAndThePlayerRuns)
{
    COURT_ACTOR* d = TeamAI_GetAwayRecord()->onCourt;
    game.Run(2);
    BALL_RECORD* ball = Ball_GetGameBall();
    Ball_Release(ball, BALL_STATE_SHOT);
    const MOTION_SET* near = PlayerMotion_GetMotionSet(14);
    ASSERT_EQ(near->situationClass, 4);
    Motion_PlaceActor(d, 0, 0.0f, Game_GetOffenseDirection() * -1000.0f);  // far from the offence basket
    const MOTION_SET* chosen = PlayerMotion_ChooseMotionSet(d, nullptr);
    ASSERT_NE(chosen, near) << "his lead is beyond the first set's range";
    EXPECT_EQ(chosen->situationClass, 4);
    d->moveState->steering.speedFraction = 0.5f;
    d->control->stateBits = 0;
    EXPECT_EQ(PlayerMotion_ChooseMotionSet(d, near), near) << "running at 0.5 without sprint keeps the set";
    d->control->stateBits = 0x1;  // sprint
    EXPECT_NE(PlayerMotion_ChooseMotionSet(d, near), near);
    d->control->stateBits = 0;
    d->moveState->steering.speedFraction = 0.2f;
    EXPECT_NE(PlayerMotion_ChooseMotionSet(d, near), near) << "slower than 0.3";
    const MOTION_SET* otherClass = PlayerMotion_GetMotionSet(17);
    EXPECT_NE(PlayerMotion_ChooseMotionSet(d, otherClass), otherClass) << "a set of another class goes";
}

TEST_F(LocomotionGame, AGoalSideDefendersSetOfClassSixIsNotKeptOutsideItsRanges)
{
    COURT_ACTOR* holder = TeamAI_GetHomeRecord()->onCourt;
    COURT_ACTOR* d = TeamAI_GetAwayRecord()->onCourt;
    const float dir = static_cast<float>(Game_GetOffenseDirection());
    Motion_PlaceActor(holder, 0, 0.0f, dir * 300.0f);
    Motion_PlaceActor(d, 0, 0.0f, dir * 500.0f);  // between the holder and the basket
    game.Run(2);
    ASSERT_EQ(Ball_GetHolderPlayer(), holder);
    ASSERT_EQ(PlayerMotion_GetGuardTarget(d), holder);
    const MOTION_SET* tallLowRated = PlayerMotion_GetMotionSet(0);
    ASSERT_EQ(tallLowRated->situationClass, 6);
    d->moveState->steering.speedFraction = 0.6f;
    const MOTION_SET* chosen = PlayerMotion_ChooseMotionSet(d, tallLowRated);
    EXPECT_EQ(chosen->situationClass, 6);
    ASSERT_LT(Actor_GetHeightCm(d), 208.28f) << "the roster's players are shorter than the first set's";
    EXPECT_NE(chosen, tallLowRated) << "class 6 keeps nothing on speed alone";
}

TEST(MotionEntries, ATurnEntryDoesNotFlipWithinTheHysteresis)
{
    MOTION_TURN_CLIPS list{};
    list.hysteresis = 2730;  // 15 degrees
    list.count = 2;
    list.entries[0].angle = 0;
    list.entries[1].angle = 8192;  // 45 degrees apart: 0.75 of it is more than the word
    MOVE_STATE ms{};
    COURT_ACTOR a{};
    a.moveState = &ms;
    const MOTION_TURN_ENTRY* first = &list.entries[0];
    const MOTION_TURN_ENTRY* second = &list.entries[1];
    struct CASE {
        int32_t d;
        const MOTION_TURN_ENTRY* current;
        const MOTION_TURN_ENTRY* expected;
    } cases[] = {
        // Past the midway by x, the current entry is 2x farther than the other: it stays while
        // that is below the 15 degrees.
        {4096 + 1000, first, first},
        {4096 + 1360, first, first},
        {4096 + 1370, first, second},
        {4096 - 1000, second, second},  // the same from the other side
        {4096 - 1370, second, first},
        {4096 + 1000, nullptr, second},  // no current entry: the nearest
    };
    for (const CASE& c : cases) {
        ms.steering.heading = static_cast<ANGLE16>(c.d);
        EXPECT_EQ(PlayerMotion_ChooseTurnEntry(&a, 0, c.current, &list, 0), c.expected) << c.d;
        EXPECT_EQ(PlayerMotion_ChooseTurnEntry(&a, 0, c.current, &list, 1), c.d > 4096 ? second : first)
            << "a change takes the nearest";
    }
    list.hysteresis = 30000;  // a word wider than the spacing: 0.75 of the spacing limits it
    ms.steering.heading = 8192 - 100;
    EXPECT_EQ(PlayerMotion_ChooseTurnEntry(&a, 0, first, &list, 0), second);
}

class MotionSetBinding : public ::testing::Test {
protected:
    void TearDown() override { package.Unload(); }
    static const MOTION_MOVE_CLIPS* Sprint()
    {
        for (int32_t i = 0; const MOTION_ENTRY* e = PlayerMotion_GetDefaultMotionSet()->entries[i]; ++i)
            if (e->sprintOnly) return e->move;
        return nullptr;
    }
    static std::vector<MOVES_CLIP_SPEC> SpecsWith(const char* name, void (*change)(MOVES_CLIP_SPEC*))
    {
        std::vector<MOVES_CLIP_SPEC> specs = MovesPackage_Specs();
        for (auto it = specs.begin(); it != specs.end(); ++it)
            if (it->name == Hash_Narrow(name)) {
                if (change == nullptr) {
                    specs.erase(it);
                } else {
                    change(&*it);
                }
                break;
            }
        return specs;
    }
    MOVES_PACKAGE package;
};

TEST_F(MotionSetBinding, AZeroSpeedRowPlaysAtTheRateThatRunsItsMeasuredPaceOncePerBinding)
{
    ASSERT_TRUE(package.Load());
    ASSERT_EQ(Mvs_BindMoveClips(MOVES_CLIP_PACKAGE), 0);
    const MOTION_MOVE_CLIPS* sprint = Sprint();
    ASSERT_NE(sprint, nullptr);
    const MOTION_HEIGHT_ROW& row = sprint->rows[0];
    ASSERT_NE(row.clip.clip, nullptr);
    ANM_ROOT_SAMPLE d{};
    Anm_GetClipRootDelta(row.clip.clip, &d, 0.0f, row.clip.clip->duration);
    const float pace = std::hypot(d.x, d.z) / row.clip.clip->duration;
    EXPECT_NEAR(row.speed * pace, 603.504f, 0.5f) << "the rate carries him 603.504 cm a second";
    const float measured = row.speed;
    const_cast<MOTION_HEIGHT_ROW&>(row).speed = 0.0f;
    PlayerMotion_PrepareMotionSets();
    EXPECT_EQ(row.speed, 0.0f) << "a second preparation in the same game does nothing";
    const_cast<MOTION_HEIGHT_ROW&>(row).speed = measured;
}

TEST_F(MotionSetBinding, ARowWhoseClipHasNoTravelPlaysAtOneAndAClipOfNoLengthNeverReachesIt)
{
    ASSERT_TRUE(package.Load(SpecsWith("loco_sprint", [](MOVES_CLIP_SPEC* s) { s->speed = 0.0f; })));
    Mvs_BindMoveClips(MOVES_CLIP_PACKAGE);
    const MOTION_HEIGHT_ROW& row = Sprint()->rows[0];
    ASSERT_NE(row.clip.clip, nullptr);
    EXPECT_EQ(row.speed, 1.0f) << "no division by a clip that goes nowhere";
    package.Unload();
    // A clip of no length is refused with its package: the rows are bound to nothing.
    EXPECT_FALSE(package.Load(SpecsWith("loco_sprint", [](MOVES_CLIP_SPEC* s) { s->duration = 0.0f; })));
    EXPECT_EQ(Mvs_BindMoveClips(MOVES_CLIP_PACKAGE), MOVES_BIND_NOT_LOADED);
    EXPECT_EQ(Sprint()->rows[0].clip.clip, nullptr);
    EXPECT_EQ(Sprint()->rows[0].speed, 0.0f) << "an unbound row keeps its written speed";
}

TEST_F(MotionSetBinding, AMissingClipIsReportedByItsNameAndTheStandClipPlaysInItsPlace)
{
    ASSERT_TRUE(package.Load(SpecsWith("loco_walk", nullptr)));
    EXPECT_EQ(Mvs_BindMoveClips(MOVES_CLIP_PACKAGE), 1);
    const MOVES_BINDING* b = Mvs_GetMoveClipBinding();
    ASSERT_NE(b->missingTexts[0], nullptr);
    EXPECT_STREQ(b->missingTexts[0], "loco_walk");
    const ANM_CLIP* stand = Anm_FindClip(MOVES_CLIP_PACKAGE, Hash_Narrow(MOVES_STAND_CLIP_NAME));
    ASSERT_NE(stand, nullptr);
    const MOTION_ENTRY* walk = PlayerMotion_GetDefaultMotionSet()->entries[1];
    ASSERT_EQ(walk->kind, LOCO_ENTRY_MOVING);
    EXPECT_EQ(walk->move->rows[0].clip.clip, stand);
}

}  // namespace
