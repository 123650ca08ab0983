// The side-line behaviours on the headless game: the coaches' temperament and responses, their
// walk to a spot, the baseline group and the centre-court group.
#include <gtest/gtest.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/cameraman.h"
#include "basketball/code/ai/coachgesture.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/sideline.h"
#include "basketball/code/ai/stations.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/teamrec.h"
#include "common/code/standins/standin.h"
#include "basketball/code/gamedata.h"
#include "common/code/animation/anminstance.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/moves_package.h"
#include "basketball/code/ai/scenestage.h"
#include "tests/basketball/ai/referee_scene_fixture.h"
#include "common/code/animation/anmactor.h"
#include "basketball/code/ai/standmove.h"

#include <memory>

namespace {

// Each test calls Start itself, because some need the dressed roster and others must load the
// moves package before the game starts. Start returns void because ASSERT_TRUE can only be used in
// a function without a result.
class Sideline : public ::testing::Test {
protected:
    HEADLESS_GAME game;
    void Start(int32_t dressed = 0)
    {
        HEADLESS_GAME_OPTIONS o;
        o.dressed = dressed;
        ASSERT_TRUE(game.Start(o));
    }
    // The frame at the top of an actor's behaviour stack, which is the one Bhv_RunTop gives a turn
    // to.
    static BHV_FRAME* Top(COURT_ACTOR* a) { return Bhv_GetTop(a->behaviours); }
    // Searches the whole stack, so it stays true while another behaviour lies on top. The walk and
    // gesture tests use it to tell a finished behaviour from one that is merely covered.
    static bool OnStack(COURT_ACTOR* a, const BHV_STATE* s) { return Bhv_Find(a->behaviours, s) != nullptr; }
};

// The counters advance in the loop headers, so the totals at the end also catch an empty list,
// which would otherwise skip the checks inside the loops without failing.
TEST_F(Sideline, EveryCoachAndGroupActorStartsOnItsIdle)
{
    Start();
    int32_t coaches = 0, baseline = 0, centre = 0;
    for (COURT_ACTOR* c = Actor_GetHeadCoachList(); c != nullptr; c = Actor_NextInKindList(c), ++coaches) {
        ASSERT_NE(c->behaviours, nullptr);
        // frames[0] is the bottom of the stack, the behaviour left when everything pushed above it
        // has ended.
        EXPECT_EQ(c->behaviours->frames[0].state, &Bhv_CoachIdle);
        EXPECT_EQ(Bhv_GetResponseNumber(c), 1);
    }
    for (COURT_ACTOR* a = Actor_GetCheerleaderList(); a != nullptr; a = Actor_NextInKindList(a), ++baseline)
        EXPECT_EQ(a->behaviours->frames[0].state, &Bhv_BaselineIdle);
    for (COURT_ACTOR* a = Actor_GetCameramanList(); a != nullptr; a = Actor_NextInKindList(a), ++centre)
        EXPECT_EQ(a->behaviours->frames[0].state, &Bhv_CentreGroupIdle);
    EXPECT_EQ(coaches, 2);
    EXPECT_EQ(baseline, 6);
    EXPECT_EQ(centre, 20);
}

TEST_F(Sideline, WithoutAHeadCoachRecordTheTemperamentIsFivePlusTheLevelModifier)
{
    Start();
    COURT_ACTOR* coach = Actor_GetHomeHeadCoach();
    ASSERT_NE(coach, nullptr);
    // The default temperament applies while the home team has no head coach record, so this must
    // hold before the numbers below mean anything.
    ASSERT_EQ(RosterTeam_FindStaff(Game_GetHomeTeam(), 0, 0), nullptr);
    // The modifiers for levels 0 to 3 are -2, 0, +2 and +4. Level 3 thus gives 5 + 4 = 9.
    const int32_t expected[4] = {3, 5, 7, 9};
    for (int32_t level = 0; level < 4; ++level) {
        coach->team->urgency = level;
        EXPECT_EQ(Coach_GetTemperament(coach), expected[level]) << "level " << level;
    }
    // Level 1 is the one whose modifier is 0.
    coach->team->urgency = 1;
}

// The chance is measured by counting. The coach's own record is altered between the two cases, so
// the test needs the dressed roster, where Start(1) gives the home team a head coach.
TEST_F(Sideline, ResponseFiveReactsWithTheChanceOfTheTemperament)
{
    Start(1);
    COURT_ACTOR* coach = Actor_GetHomeHeadCoach();
    STAFF_RECORD* staff = RosterTeam_FindStaff(Game_GetHomeTeam(), 0, 0);
    ASSERT_NE(staff, nullptr) << "the dressed roster's home head coach";
    // Level 1 adds nothing, so the byte written below is the temperament that comes out. The
    // ASSERT_EQ in the loop confirms this for 0 and for 10.
    coach->team->urgency = 1;
    const struct {
        uint8_t temperament;
        float chance;
    } cases[] = {{0, 0.1f}, {10, 0.9f}};
    for (const auto& c : cases) {
        staff->bytes28[4] = c.temperament;
        ASSERT_EQ(Coach_GetTemperament(coach), c.temperament);
        // With a chance of 0.1 over 2000 tries the standard deviation of the share is about
        // 0.0067, so the tolerance of 0.03 is more than four deviations wide. Far fewer tries
        // would make the test fail by luck.
        const int32_t n = 2000;
        int32_t reacted = 0;
        for (int32_t i = 0; i < n; ++i) {
            Bhv_CoachPushIdle(coach, 0);
            const VECTOR4 p{0.0f, 0.0f, 0.0f, 1.0f};
            Bhv_CoachPushFacePoint(coach, 0, &p);  // a marker: a reaction clears the stack
            Bhv_RunEventResponse(coach, 5);
            // If the marker is still on top, the coach let the event pass. Any other top state
            // counts as a reaction.
            if (Top(coach)->state != &Bhv_CoachFacePoint) ++reacted;
        }
        EXPECT_NEAR(static_cast<float>(reacted) / n, c.chance, 0.03f) << "temperament " << int(c.temperament);
    }
}

// Both passes use the same places and differ only in idlePhase, so the different outcome comes
// from sitting or standing and not from the distance to the referee.
TEST_F(Sideline, AStandingCoachNearARefereeWalksBackAndASeatedOneStays)
{
    Start();
    Game_SetPhase(PHASE_DEAD_BALL);
    COURT_ACTOR* coach = Actor_GetHomeHeadCoach();
    COURT_ACTOR* referee = Actor_GetRefereeList();
    ASSERT_NE(referee, nullptr);
    for (int32_t seated = 0; seated < 2; ++seated) {
        // Puts the coach back on his idle with response number 1. The standing pass leaves number
        // 13 and a walk on the stack, which would spoil the seated pass.
        Bhv_RunEventResponse(coach, 1);
        VECTOR4 side;
        Coach_GetSideSpot(coach, &side);
        Motion_PlaceActor(coach, 0, side.x, side.z);
        // The referee stands 200 cm from the coach along x at the same z, close enough to disturb
        // a standing coach.
        Motion_PlaceActor(referee, 0, side.x - 200.0f, side.z);
        // An idlePhase of 1 means seated here and 0 means standing. It is set after response 1 and
        // just before the turn that reads it.
        coach->moveState->idlePhase = seated ? 1 : 0;
        Bhv_RunTop(coach, coach->behaviours);
        if (seated) {
            EXPECT_EQ(Bhv_GetResponseNumber(coach), 1) << "a seated coach stays";
            EXPECT_EQ(Top(coach)->state, &Bhv_CoachIdle);
        } else {
            EXPECT_EQ(Bhv_GetResponseNumber(coach), 13) << "a standing coach walks back";
            EXPECT_EQ(Top(coach)->state, &Bhv_CoachWalkTo);
        }
    }
    coach->moveState->idlePhase = 0;
}

// Response 0 does store its number, although it returns 0 just like the refused calls below it.
TEST_F(Sideline, ResponseZeroStoresZeroAndANullCoachDoesNothing)
{
    Start();
    COURT_ACTOR* coach = Actor_GetAwayHeadCoach();
    EXPECT_EQ(Bhv_RunEventResponse(coach, 0), 0);
    EXPECT_EQ(Bhv_GetResponseNumber(coach), 0);
    EXPECT_EQ(Bhv_RunEventResponse(static_cast<COURT_ACTOR*>(nullptr), 5), 0);
    EXPECT_EQ(Bhv_RunEventResponse(coach, 99), 0) << "past the table: nothing";
    EXPECT_EQ(Bhv_GetResponseNumber(coach), 0);
}

// One turn of the gather decides the matter. In the five play phases it leaves the stack at once,
// while in a timeout or after a period it stays.
TEST_F(Sideline, TheCentreGroupsGatherEndsAtOnceInPlayPhases)
{
    Start();
    COURT_ACTOR* a = Actor_GetCameramanList();
    const struct {
        int32_t phase;
        bool ends;
    } cases[] = {{PHASE_TIPOFF, true}, {PHASE_DEAD_BALL, true}, {PHASE_READY, true}, {PHASE_LIVE, true},
                 {PHASE_FREE_THROWS, true}, {PHASE_TIMEOUT, false}, {PHASE_PERIOD_OVER, false}};
    for (const auto& c : cases) {
        Game_SetPhase(c.phase);
        // Response 3 puts the gather on top again for every phase, whether or not the previous one
        // ended it.
        Bhv_CentreGroupRespond(a, 3);
        ASSERT_EQ(Top(a)->state, &Bhv_CentreGroupGather);
        Bhv_RunTop(a, a->behaviours);
        EXPECT_EQ(OnStack(a, &Bhv_CentreGroupGather), !c.ends) << "phase " << c.phase;
    }
}

// A coach sent to a spot in a dead ball stops pushing his stick: the walk ends, at the spot or once
// it gets no nearer, and the stick comes back to rest.
// A cameraman away from his seat is put back on it by his idle, but not while he plays his
// reaction: the reaction's clip keeps him where it takes him.
TEST_F(Sideline, ACameramanIsPutBackOnHisSeatExceptInHisReaction)
{
    Start();
    Game_SetPhase(PHASE_DEAD_BALL);
    COURT_ACTOR* a = Actor_GetCameramanList();
    ASSERT_NE(a, nullptr);
    VECTOR4 seat;
    ANGLE16 facing = 0;
    Actor_GetStationSpot(a, &seat, &facing, 0);
    // A seat at the origin would mean that no station was found, and the distances below would
    // then be measured from a meaningless point.
    ASSERT_TRUE(seat.x != 0.0f || seat.z != 0.0f) << "his seat (a built-in row counts)";
    for (const MOVE_DESCRIPTOR* move : {&MoveDesc_CameramanSit, &MoveDesc_CameramanReact}) {
        Bhv_CentreGroupRespond(a, 1);
        ASSERT_EQ(Top(a)->state, &Bhv_CentreGroupIdle);
        // The move is set directly and not played, because the idle decides by the current move's
        // descriptor. The same displacement therefore gives two results.
        a->moveState->current = move;
        // He is shifted along x alone, so dx is either the full 200 when he is left there or 0
        // when he is put back.
        Motion_PlaceActor(a, 0, seat.x + 200.0f, seat.z);
        Bhv_RunTop(a, a->behaviours);
        const float dx = a->motion->current.position.x - seat.x;
        if (move == &MoveDesc_CameramanReact)
            EXPECT_FLOAT_EQ(dx, 200.0f) << "in his reaction he stays where it took him";
        else
            EXPECT_FLOAT_EQ(dx, 0.0f) << "otherwise he is back on his seat";
    }
    // The loop ends with the reaction as his current move, so he is given a standing move again.
    Mvs_StandActor(a);
}

// A baseline actor walking back to his station gives up his move's lock on the way, but not while
// his clip is inside its token 43-44 window.
TEST_F(Sideline, ABaselineActorWalkingBackKeepsHisLockOnlyInsideHisClipsWindow)
{
    Start();
    Game_SetPhase(PHASE_DEAD_BALL);
    COURT_ACTOR* a = Actor_GetCheerleaderList();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->instance, nullptr);
    ASSERT_NE(a->instance->slotA, nullptr);
    // The one-second clip opens its window at 0.25 s and closes it at 0.75 s. The case at 0.5 s
    // therefore lies inside and the one at 0.9 s behind it.
    CLIP_WRITER_CLIP c = ClipFixture_OneSecond();
    c.tokens.push_back(CLIP_WRITER_TOKEN{43, 0.25f, {}});
    c.tokens.push_back(CLIP_WRITER_TOKEN{44, 0.75f, {}});
    // This object owns the clip's memory, and the actor's instance just borrows the pointer. It
    // has to live until the slot is cleared at the end of the test.
    CLIP_MEMORY memory(ClipWriter_Write(c));
    const ANM_CLIP* clip = memory.Loaded();
    VECTOR4 station;
    ANGLE16 facing = 0;
    Actor_GetStationSpot(a, &station, &facing, 0);
    struct CASE {
        float time;
        bool keeps;
    };
    for (CASE k : {CASE{0.5f, true}, CASE{0.9f, false}}) {
        Bhv_BaselineRespond(a, 2);
        ASSERT_EQ(Top(a)->state, &Bhv_BaselineWalkTo);
        // Moves him 600 cm along z in the direction of the centre line, whichever end his station
        // is at, so that he still has a way to walk when his turn comes.
        Motion_PlaceActor(a, 0, station.x, station.z > 0.0f ? station.z - 600.0f : station.z + 600.0f);
        a->moveState->idlePhase = 0;
        // The lock is set afresh in both passes, so a lock that is missing afterwards was given up
        // in this turn.
        a->moveState->lock |= MOVE_LOCK_LOCKED;
        a->instance->slotA->clip = clip;
        a->instance->slotA->time = k.time;
        Bhv_RunTop(a, a->behaviours);
        EXPECT_EQ((a->moveState->lock & MOVE_LOCK_LOCKED) != 0, k.keeps) << "clip time " << k.time;
    }
    // The clip dies with this function while the game lives on until the fixture is destroyed, so
    // the slot must not keep the pointer.
    a->instance->slotA->clip = nullptr;
    a->moveState->lock &= ~MOVE_LOCK_LOCKED;
}

TEST_F(Sideline, ACoachWalkEndsAndTheStickComesToRest)
{
    MOVES_PACKAGE package;
    ASSERT_TRUE(package.Load());
    Start();
    Game_SetPhase(PHASE_DEAD_BALL);
    COURT_ACTOR* coach = Actor_GetHomeHeadCoach();
    VECTOR4 side;
    Coach_GetSideSpot(coach, &side);
    Motion_PlaceActor(coach, 0, side.x, side.z + 300.0f);
    Bhv_RunEventResponse(coach, 1);
    // The walk is pushed on top of the idle from response 1, so the idle takes over again when the
    // walk ends.
    Bhv_CoachPushWalkTo(coach, &side, 1);
    int32_t frame = 0;
    // At 60 frames a second this allows 1200 frames, or 20 s. The limit keeps a walk that never
    // ends from hanging the test.
    for (; frame < 60 * 20 && OnStack(coach, &Bhv_CoachWalkTo); ++frame) {
        // The phase is set before each step, so that the walk is judged in a dead ball even if a
        // step moves the game on.
        Game_SetPhase(PHASE_DEAD_BALL);
        game.Step();
    }
    EXPECT_FALSE(OnStack(coach, &Bhv_CoachWalkTo)) << "the walk ends within 20 s";
    // Two more frames let the behaviour below the walk run and bring the stick to rest.
    game.Run(2);
    EXPECT_EQ(coach->control->desiredSpeed, 0.0f) << "and he stands";

    // Already at the spot: the walk ends in its first frame.
    Motion_PlaceActor(coach, 0, side.x + 10.0f, side.z);
    // Being 10 cm off counts as having arrived. Bhv_RunTop gives a single turn without a game
    // step, so the walk must notice this itself in its first turn.
    Bhv_CoachPushWalkTo(coach, &side, 1);
    Bhv_RunTop(coach, coach->behaviours);
    EXPECT_FALSE(OnStack(coach, &Bhv_CoachWalkTo));
}

// A pushed gesture plays its kind's clip from the package on the coach, the behaviour waits while
// it plays and ends after; kind 1 is his standing watch; a kind without a clip starts nothing.
TEST_F(Sideline, ACoachsGesturePlaysItsKindsClipAndItsBehaviourEndsWithTheClip)
{
    MOVES_PACKAGE package;
    ASSERT_TRUE(package.Load());
    Start();
    Game_SetPhase(PHASE_DEAD_BALL);
    COURT_ACTOR* coach = Actor_GetHomeHeadCoach();
    ASSERT_NE(coach, nullptr);
    for (int32_t k = 0; k < COACH_GESTURE_KINDS; ++k) EXPECT_NE(Coach_GetGestureClip(k), nullptr) << "kind " << k << " is in the package";
    Bhv_CoachPushGesture(coach, 3, Gameplay_GetTime());
    // Remembers that the clip was seen at least once. Without it, a behaviour that gave up before
    // playing anything would also pass the check that it ended.
    bool played = false;
    int32_t frame = 0;
    for (; frame < 60 * 20 && OnStack(coach, &Bhv_CoachGesture); ++frame) {
        Game_SetPhase(PHASE_DEAD_BALL);
        game.Step();
        if (Coach_IsPlayingGesture(coach, 3)) {
            played = true;
            EXPECT_FALSE(Coach_IsPlayingGesture(coach, 2)) << "only its own kind";
            EXPECT_FALSE(Coach_IsInWatchMove(coach));
        }
    }
    EXPECT_TRUE(played) << "the kind-3 clip played";
    EXPECT_FALSE(OnStack(coach, &Bhv_CoachGesture)) << "the gesture's behaviour ends with its clip";

    EXPECT_EQ(Coach_PlayGesture(coach, COACH_GESTURE_WATCH), 1);
    EXPECT_TRUE(Coach_IsInWatchMove(coach));
    // The clip is stored by kind and not by coach, so kind 4 is emptied for this check and given
    // its own clip back afterwards.
    const ANM_CLIP* kept = Coach_GetGestureClip(4);
    Coach_SetGestureClip(4, nullptr);
    // Kind 4 has no clip at this point, and the other two values lie just outside either end of
    // the table.
    for (int32_t k : {4, -1, static_cast<int32_t>(COACH_GESTURE_KINDS)}) EXPECT_EQ(Coach_PlayGesture(coach, k), 0) << "kind " << k;
    EXPECT_EQ(Coach_PlayGesture(nullptr, 3), 0);
    Coach_SetGestureClip(4, kept);
}

TEST_F(Sideline, ABaselineActorOnTheCourtInLivePlayWalksBackThenFacesTheCourt)
{
    Start();
    Game_SetPhase(PHASE_LIVE);
    COURT_ACTOR* a = Actor_GetCheerleaderList();
    Bhv_BaselineRespond(a, 1);
    Motion_PlaceActor(a, 0, 100.0f, 200.0f);
    Bhv_RunTop(a, a->behaviours);
    // Checked with ASSERT because the lines below index three frames. The walk is on top and runs
    // first, and when it ends the turn to the court is uncovered, with the idle underneath.
    ASSERT_EQ(a->behaviours->depth, 3);
    EXPECT_EQ(a->behaviours->frames[0].state, &Bhv_BaselineIdle);
    EXPECT_EQ(a->behaviours->frames[1].state, &Bhv_BaselineFaceCourt);
    EXPECT_EQ(a->behaviours->frames[2].state, &Bhv_BaselineWalkTo);
}

// A coach's scene of kind 5 is the out-of-play scene with the nearest referee on his side: it
// starts on both, holds the side's record while it plays, and frees it once its time is up.
TEST_F(Sideline, ACoachsRefereeSceneHoldsTheSidesRecordWhileItPlays)
{
    Start();
    COURT_ACTOR* coach = Actor_GetHomeHeadCoach();
    ASSERT_NE(coach, nullptr);
    CLIP_MEMORY clip(ClipWriter_Write(ClipFixture_OneSecond()));
    // Declared after the clip and so destroyed before it, because the scene uses the clip's
    // memory.
    const REFEREE_SCENE_FIXTURE scene(clip.Loaded());
    // The coach just inside the line facing a referee 100 cm on; the other referees across.
    COURT_ACTOR* near = Actor_GetRefereeList();
    ASSERT_NE(near, nullptr);
    Motion_PlaceActor(coach, 0, 600.0f, 0.0f);
    Motion_PlaceActor(near, 0, 600.0f, 100.0f);
    Anm_SetActorFacing(coach, 0);
    // Facing 0 looks along +z and 0x8000 is half a turn, so the coach at z = 0 and the referee at
    // z = 100 look at each other.
    Anm_SetActorFacing(near, 0x8000);
    int32_t across = 0;
    // The other referees go to x = -500, 200 cm apart, which leaves one candidate on the coach's
    // side.
    for (COURT_ACTOR* r = Actor_NextInKindList(near); r != nullptr; r = Actor_NextInKindList(r), ++across)
        Motion_PlaceActor(r, 0, -500.0f, 200.0f * static_cast<float>(across));
    ASSERT_EQ(Coach_TryScene(coach, 5), 1);
    // The pointer is kept and read again after the time has run out, to see the same record being
    // freed.
    const COACH_SCENE* record = Coach_GetSceneRecord(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->running, 1);
    EXPECT_EQ(record->scene.actors[0], coach);
    EXPECT_EQ(record->scene.actors[1], near) << "the nearest referee on his side";
    EXPECT_EQ(GroupScene_IsParticipant(coach), 1);
    EXPECT_EQ(GroupScene_IsParticipant(near), 1);
    EXPECT_EQ(Coach_TryScene(coach, 5), 0) << "one scene at a time";
    // Moves the clock on by 10.5 s without a game step, so nothing has yet noticed that the scene
    // is over.
    TimerRoot_Get()->time += 10.5f;
    // This call is made for its side effect: it clears the record whose time is up before it finds
    // that kind 1 has no scene.
    Coach_TryScene(coach, 1);  // no scene of kind 1: nothing starts
    EXPECT_EQ(record->running, 0) << "its time is up";
    EXPECT_EQ(Coach_TryScene(coach, 3), 0) << "kinds without a scene never start one";
    // Ends what is left of the group scene while the clip still exists.
    GroupScene_EndAll(coach);
}

}  // namespace
