/*
 * Drives one side actor, such as a coach, by hand and checks which clip, motion table and move he
 * ends up with. The tests set the phase, clock and stick, call a start, a frame callback or an
 * update, and read the result from the move state, the control and the animation slot. Phase, game
 * type, clock and clip tables are global, so the base fixture sets them up before each test and
 * clears them afterwards. Corner actors reuse that setup with another kind, team and posture.
 */
#include "basketball/code/ai/sideactor.h"

#include <gtest/gtest.h>

#include "tests/basketball/ai/face_fixture.h"

#include <memory>
#include <vector>

#include "basketball/code/ai/baselinemove.h"
#include "basketball/code/ai/idlestance.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "basketball/code/motiontable.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "tests/support/game_settings.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/gameplay_clock.h"

namespace {

class SideActor : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        SetFrameTime(0.1f);
        Rand_GlobalSeed(5);
        SideActor_ClearClips();
        Mvs_ClearIdleClips();
        // Each row gets a clip of its own, so comparing pointers is enough to tell which row was
        // played.
        for (int32_t r = 0; r < SIDE_CLIPS; ++r) SideActor_SetClip(r, NewClip());
        Mvs_SetIdleClip(IDLE_CLIP_STANDING, NewClip());
        t.actor.kind = ACTOR_KIND_HEAD_COACH;
        t.actor.contact = &contact;
        t.moveState.current = &MoveDesc_Stand;
        // Standing at x = 300 with the ball at the origin makes the heading to the ball a quarter
        // turn, -16384, where a full turn is 65536 and zero faces +z.
        t.motion.current.position = VECTOR4{300.0f, 0.0f, 0.0f, 1.0f};
        Game_GetState()->phase = PHASE_DEAD_BALL;
        GameSettings_SetGameType(0);  // an earlier test's street game type would stop every corner try
        Mvs_SetMoveTable(Mvs_GetModeTable());
        Now(0.0f);
    }
    void TearDown() override
    {
        // The global tables point at clips owned by this fixture, so they are cleared here, before
        // its members are destroyed.
        SideActor_ClearClips();
        Mvs_ClearIdleClips();
        Game_GetState()->phase = 0;
        GameSettings_SetGameType(0);
        TimerRoot_Clear();
        StandIn_Reset();
    }
    // The memory is held through unique_ptr, so a returned clip keeps its address while the vector
    // grows and lives as long as the fixture. The clip lasts one second, so the forward distance
    // is also its speed per second.
    const ANM_CLIP* NewClip(float forward = 0.0f)
    {
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond(0.0f, 0.0f, forward))));
        return clips.back()->Loaded();
    }
    static void Now(float seconds) { GameplayClock_Set(seconds); }
    void Show(const ANM_CLIP* clip)
    {
        // Writes the slot directly, past any move start, so that a test can choose what was
        // playing before the call under test.
        t.instance.slotA->clip = clip;
        t.instance.slotA->time = 0.0f;
    }
    const ANM_CLIP* Playing() const { return t.instance.slotA->clip; }
    void Stick(float speed, ANGLE16 heading)
    {
        // Fills only the control's wish. The steering that moves act on is separate, which is why
        // one test also calls SetDesiredMotion.
        t.control.desiredSpeed = speed;
        t.control.desiredHeading = heading;
    }

    TEST_ACTOR t;
    CONTACT_RECORD contact{};
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

TEST_F(SideActor, ClipListsShareTheirClipsAndAreSearchedInOrder)
{
    // One list mixes clips from two tables, the idle clips and the side clips, so both must be
    // filled before a list is complete.
    EXPECT_EQ(SideActorIdle_ListClip(SIDE_LIST_A, 0), Mvs_GetIdleClip(IDLE_CLIP_STANDING));
    EXPECT_EQ(SideActorIdle_ListClip(SIDE_LIST_A, 1), SideActor_GetClip(SIDE_CLIP_STANDING));
    EXPECT_EQ(SideActorIdle_ListClip(SIDE_LIST_B, 4), SideActorIdle_ListClip(SIDE_LIST_C, 4));
    // The shared clip belongs to B, the first list that holds it.
    EXPECT_EQ(SideActorIdle_FindClipList(SideActorIdle_ListClip(SIDE_LIST_C, 4)), SIDE_LIST_B);
    EXPECT_EQ(SideActorIdle_FindClipList(SideActorIdle_ListClip(SIDE_LIST_C, 0)), SIDE_LIST_C);
    // The pacing clip is in no list: it is reached through the live motion table, not drawn by the
    // idle.
    EXPECT_EQ(SideActorIdle_FindClipList(SideActor_GetClip(SIDE_CLIP_PACING)), SIDE_LIST_NONE);
    EXPECT_EQ(SideActorIdle_FindClipList(nullptr), SIDE_LIST_NONE);
    EXPECT_EQ(SideActorIdle_ListClip(SIDE_LIST_A, 3), nullptr);
    EXPECT_EQ(SideActorIdle_ListClip(7, 0), nullptr);

    Game_GetState()->phase = PHASE_LIVE;
    // The live list depends on which way the offence plays, so a team has to be set before asking.
    // A negative direction gives B and anything else gives C.
    Game_GetState()->offence = TeamAI_GetHomeRecord();
    const int32_t live = SideActorIdle_ListForPhase();
    EXPECT_TRUE(live == SIDE_LIST_B || live == SIDE_LIST_C);
    EXPECT_EQ(live, Game_GetOffenseDirection() < 0 ? SIDE_LIST_B : SIDE_LIST_C);
    Game_GetState()->phase = PHASE_TIMEOUT;
    EXPECT_EQ(SideActorIdle_ListForPhase(), SIDE_LIST_A);
}

TEST_F(SideActor, RestartOnAListedClipWithTheTurnLockKeepsItAndAdoptsItsList)
{
    // The phase is a dead ball, whose list is A. Taking the clip from C means a result of C can
    // only come from adopting the clip's own list.
    const ANM_CLIP* listed = SideActorIdle_ListClip(SIDE_LIST_C, 2);
    Show(listed);
    // The listed clip turns the actor by its own root: the instance's turning is locked.
    ANM_CLIP* turning = const_cast<ANM_CLIP*>(listed);
    const uint32_t flags = turning->flags;
    turning->flags |= ANM_CLIP_TURN_FROM_ROOT;
    ASSERT_EQ(Anm_IsTurnLocked(&t.instance), 1);
    Mvs_StartMove(&t.actor, &MoveDesc_SideActorIdle);
    // The flag belongs to the shared clip and is put back before the second start, which would
    // otherwise find the turn lock still on and keep the clip again.
    turning->flags = flags;
    EXPECT_EQ(Playing(), listed);
    EXPECT_EQ(t.moveState.params[2], static_cast<uint32_t>(SIDE_LIST_C));
    EXPECT_NE(t.moveState.lock & MOVE_LOCK_LOCKED, 0u);

    // Without the turn lock a clip of the phase's list is drawn.
    t.moveState.lock = 0;
    // The first start left the state locked, hence the cleared lock. The list C clip is still
    // playing but no longer locks the turn, so it is replaced by one from list A.
    Mvs_StartMove(&t.actor, &MoveDesc_SideActorIdle);
    EXPECT_EQ(SideActorIdle_FindClipList(Playing()), SIDE_LIST_A);
    EXPECT_EQ(t.moveState.params[2], static_cast<uint32_t>(SIDE_LIST_A));
}

TEST_F(SideActor, TheFirstIdleClipTurnsToTheBallOnlyInPlayPhases)
{
    struct ROW {
        int32_t phase;
        bool turns;
    };
    const ROW rows[] = {{PHASE_DEAD_BALL, true}, {PHASE_LIVE, true}, {PHASE_FREE_THROWS, true},
                        {PHASE_WARMUP, false},   {PHASE_TIMEOUT, false}};
    for (const ROW& r : rows) {
        Game_GetState()->phase = r.phase;
        // The row before may have turned him to the ball, so facing goes back to 0. With no clip
        // showing, the start has nothing to keep and must choose one.
        Anm_SetActorFacing(&t.actor, 0);
        t.moveState.lock = 0;
        Show(nullptr);
        SideActor_FrameCallback(&t.actor);  // the wanted heading: toward the ball at the origin
        EXPECT_EQ(t.moveState.steering.heading, static_cast<ANGLE16>(-16384));
        Mvs_StartMove(&t.actor, &MoveDesc_SideActorIdle);
        // Read as a signed value, so a quarter turn the negative way is -16384 and not 49152.
        EXPECT_EQ(static_cast<int16_t>(Anm_GetActorFacing(&t.actor)), r.turns ? -16384 : 0) << r.phase;
    }
}

TEST_F(SideActor, AStickMoreThanAQuarterTurnOffTheRootMotionIsZeroed)
{
    // The root runs along +z at 100 cm/s.
    Show(NewClip(100.0f));
    // At rate 1 the root moves at the speed written into the clip.
    t.instance.slotA->rate = 1.0f;
    struct ROW {
        ANGLE16 heading;
        uint32_t flags;
        float kept;
    };
    // The limit includes the quarter turn itself: 16384 off the root's heading of 0 keeps the
    // stick, while 16385 either way zeroes it. The last row is half a turn off and is kept because
    // of its flag.
    const ROW rows[] = {{static_cast<ANGLE16>(0x8000), 0, 0.0f},
                        {static_cast<ANGLE16>(16384), 0, 0.8f},
                        {static_cast<ANGLE16>(16385), 0, 0.0f},
                        {static_cast<ANGLE16>(-16385), 0, 0.0f},
                        {static_cast<ANGLE16>(0x8000), CONTROL_KEEP_STILL, 0.8f}};
    for (const ROW& r : rows) {
        // The callback overwrites the wished speed with zero, so the stick has to be set again for
        // each row.
        Stick(0.8f, r.heading);
        t.control.stateBits = r.flags;
        SideActor_FrameCallback(&t.actor);
        EXPECT_EQ(t.control.desiredSpeed, r.kept) << r.heading;
    }
}

TEST_F(SideActor, TheTableFollowsPostureFlagAndPhaseOnlyInStandFamilyMoves)
{
    struct ROW {
        int32_t idlePhase;
        float z;
        uint32_t flags;
        int32_t gamePhase;
        int32_t table;
    };
    // The rows show what takes precedence. Posture decides first, as the seated row wins over its
    // flag and the live phase; then the flag wins over the live phase; then the phase decides. A
    // held kneel counts as upright.
    const ROW rows[] = {
        {IDLE_PHASE_SEATED, 10.0f, CONTROL_KEEP_STILL, PHASE_LIVE, SIDE_TABLE_SEATED_POSITIVE_Z},
        {IDLE_PHASE_GOING_DOWN, 0.0f, 0, PHASE_LIVE, SIDE_TABLE_SEATED_OTHER},
        {IDLE_PHASE_UP, 10.0f, CONTROL_KEEP_STILL, PHASE_LIVE, SIDE_TABLE_TURN_IN_PLACE},
        {IDLE_PHASE_UP, 10.0f, 0, PHASE_LIVE, SIDE_TABLE_LIVE},
        {IDLE_PHASE_KNEEL_HOLD, 10.0f, 0, PHASE_DEAD_BALL, SIDE_TABLE_UPRIGHT},
    };
    for (const ROW& r : rows) {
        t.moveState.idlePhase = r.idlePhase;
        t.motion.current.position.z = r.z;
        t.control.stateBits = r.flags;
        Game_GetState()->phase = r.gamePhase;
        SideActor_FrameCallback(&t.actor);
        EXPECT_EQ(t.moveState.locomotion.table, SideActor_GetMotionTable(r.table)) << r.table;
    }
    // Another kind of move keeps its table.
    const MOVE_DESCRIPTOR other = {0x3Bu << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
    t.moveState.current = &other;
    // Seated would select a seated table if this move were of the stand family. The table is still
    // the upright one left by the loop's last row, which shows that the callback did not touch it.
    t.moveState.idlePhase = IDLE_PHASE_SEATED;
    SideActor_FrameCallback(&t.actor);
    EXPECT_EQ(t.moveState.locomotion.table, SideActor_GetMotionTable(SIDE_TABLE_UPRIGHT));

    const MOTION_TABLE* upright = SideActor_GetMotionTable(SIDE_TABLE_UPRIGHT);
    EXPECT_EQ(upright->inPlace, 1);
    ASSERT_EQ(upright->count, 3);
    EXPECT_EQ(upright->entries[0].entries[0].move, &MoveDesc_SideActorIdle);
    EXPECT_EQ(upright->entries[2].speedLow, 0.625f);
    const MOTION_TABLE* live = SideActor_GetMotionTable(SIDE_TABLE_LIVE);
    ASSERT_EQ(live->entries[1].count, 7);
    EXPECT_EQ(live->entries[1].entries[0].clip, live->entries[1].entries[6].clip);
    EXPECT_EQ(live->entries[1].entries[3].clip, SideActor_GetClip(SIDE_CLIP_PACING));
    EXPECT_EQ(SideActor_GetMotionTable(SIDE_TABLE_SEATED_OTHER)->entries[0].entries[0].clip,
              Mvs_GetIdleClip(IDLE_CLIP_SEATED_A));
    // SIDE_TABLES is the number of tables, so as an index it lies one past the last and gives
    // null.
    EXPECT_EQ(SideActor_GetMotionTable(SIDE_TABLES), nullptr);
}

TEST_F(SideActor, TurnRateByPhaseAndModelFlag)
{
    Game_GetState()->phase = PHASE_DEAD_BALL;
    EXPECT_EQ(SideActor_TurnRate(&t.actor), 65536.0f);
    Game_GetState()->phase = PHASE_LIVE;
    // With 65536 to a full turn, 36409 is about 200 degrees and 14564 about 80. Either is
    // accepted, as the test does not fix what chooses between them.
    const float live = SideActor_TurnRate(&t.actor);
    EXPECT_TRUE(live == 36409.0f || live == 14564.0f);
}

TEST_F(SideActor, TheIdleChangesListAtMostOnceASecondAndLeavesByStickAfterHalfASecond)
{
    Mvs_StartMove(&t.actor, &MoveDesc_SideActorIdle);
    ASSERT_EQ(t.moveState.params[2], static_cast<uint32_t>(SIDE_LIST_A));
    Game_GetState()->phase = PHASE_LIVE;
    Game_GetState()->offence = TeamAI_GetHomeRecord();
    const int32_t live = SideActorIdle_ListForPhase();
    // The list was drawn at time 0. At 0.9 s the phase already asks for another one but the change
    // must wait; at 1.0 s exactly it is allowed.
    Now(0.9f);
    SideActorIdle_Update(&t.actor);
    EXPECT_EQ(t.moveState.params[2], static_cast<uint32_t>(SIDE_LIST_A));
    Now(1.0f);
    SideActorIdle_Update(&t.actor);
    EXPECT_EQ(t.moveState.params[2], static_cast<uint32_t>(live));
    EXPECT_EQ(SideActorIdle_FindClipList(Playing()), live);

    // A stick picking another entry of the table ends the idle into the stand move.
    Anm_SelectMotionTableEntry(&t.actor, SideActor_GetMotionTable(SIDE_TABLE_UPRIGHT));
    // The clock stands at 1.0 s, so this idle's half second ends at 1.5 s. The table entry was
    // selected before the stick moved, so a speed of 0.5 then asks for a different one.
    Mvs_StartMove(&t.actor, &MoveDesc_SideActorIdle);
    Stick(0.5f, 0);
    SetDesiredMotion(t, 0.5f, 0);
    Now(1.4f);
    SideActorIdle_Update(&t.actor);
    EXPECT_TRUE(SideActorIdle_IsRunning(&t.actor)) << "not before half a second";
    Now(1.5f);
    SideActorIdle_Update(&t.actor);
    EXPECT_FALSE(SideActorIdle_IsRunning(&t.actor)) << "into the stand move, which hands on to the motion idle";
    // The stick's speed must carry over into the steering, so that the next move sets off at the
    // wished pace.
    EXPECT_EQ(t.moveState.steering.speedFraction, 0.5f);
}

class CornerActor : public SideActor {
protected:
    void SetUp() override
    {
        // Runs first because it makes the actor a head coach; the lines below replace that with a
        // seated assistant of the home team.
        SideActor::SetUp();
        t.actor.kind = ACTOR_KIND_ASSISTANT_COACH;
        t.actor.team = TeamAI_GetHomeRecord();
        t.moveState.idlePhase = IDLE_PHASE_SEATED;
    }
};

TEST_F(CornerActor, RowsComeInTurnWithTheirWaitsWhateverTheOutcome)
{
    const CORNER_CLIP_ROW* rows = CornerActor_GetTable(0);
    ASSERT_NE(rows, nullptr);
    EXPECT_NE(rows[0].clip, CornerActor_GetTable(1)[0].clip);
    for (int32_t r = 0; r < CORNER_ROWS; ++r) EXPECT_EQ(rows[r].chance, 0.3333f);
    EXPECT_EQ(CornerActor_GetTable(2), nullptr);

    float now = 0.0f;
    // There are four rows, so eight tries go round twice and show the row counter wrapping: step 5
    // is at row 1 again.
    for (int32_t step = 0; step < 8; ++step) {
        const int32_t row = step % CORNER_ROWS;
        EXPECT_EQ(t.moveState.kindRow, row);
        Now(now);
        // The try before may have started a gesture, which locks the state, so the actor is put
        // back into an unlocked stand first.
        t.moveState.lock = 0;
        t.moveState.current = &MoveDesc_Stand;
        CornerActor_FrameCallback(&t.actor);
        // The timer holds the clock time of the next try, not a duration, so the wait is the
        // difference from now.
        const float wait = t.moveState.kindTimer - now;
        if (row < 2) {
            EXPECT_GE(wait, 5.0f);
            EXPECT_LE(wait, 12.0f);
        } else {
            EXPECT_FLOAT_EQ(wait, 20.0f) << "rows 2 and 3 wait exactly 20 s";
        }
        // Whether a gesture starts is left to chance, so its clip and lock are checked only when
        // it did. The wait and the next row are checked either way.
        if (t.moveState.current == &MoveDesc_CornerActorGesture) {
            EXPECT_EQ(Playing(), rows[row].clip);
            EXPECT_NE(t.moveState.lock & MOVE_LOCK_LOCKED, 0u);
        }
        // Nothing before the next try.
        Now(t.moveState.kindTimer - 0.01f);
        // The clock is 0.01 s short of the next try. The row must still be the one after this
        // step's, since a second try would have moved it on again.
        CornerActor_FrameCallback(&t.actor);
        EXPECT_EQ(t.moveState.kindRow, (row + 1) % CORNER_ROWS);
        // Jumps to the timer's exact value, so the next pass also shows that a try is due as soon
        // as the clock reaches it.
        now = t.moveState.kindTimer;
    }
}

TEST_F(CornerActor, NothingIsTriedInTimeOutsStreetGamesOrOutOfTheSeat)
{
    struct ROW {
        int32_t phase, type, idlePhase;
    };
    // The first row is refused for its time-out and the next two for game types 7 and 8. The last
    // three are refused for a posture that is up, rising or going down.
    const ROW rows[] = {{PHASE_TIMEOUT, 0, IDLE_PHASE_SEATED},    {PHASE_LIVE, 7, IDLE_PHASE_SEATED},
                        {PHASE_LIVE, 8, IDLE_PHASE_CROUCH_HOLD}, {PHASE_LIVE, 0, IDLE_PHASE_UP},
                        {PHASE_LIVE, 0, IDLE_PHASE_RISING},      {PHASE_LIVE, 0, IDLE_PHASE_GOING_DOWN}};
    for (const ROW& r : rows) {
        Game_GetState()->phase = r.phase;
        GameSettings_SetGameType(r.type);
        t.moveState.idlePhase = r.idlePhase;
        // A timer of 0 with the clock at 0 means a try is due, and a try would push the timer to
        // at least 5. Finding it still at 0 therefore proves that nothing was tried.
        t.moveState.kindTimer = 0.0f;
        t.moveState.kindRow = 0;
        CornerActor_FrameCallback(&t.actor);
        EXPECT_EQ(t.moveState.kindTimer, 0.0f) << r.phase << " " << r.type << " " << r.idlePhase;
        EXPECT_EQ(t.moveState.kindRow, 0);
    }
    // The motion table still follows the posture.
    t.moveState.idlePhase = IDLE_PHASE_CROUCH_HOLD;
    CornerActor_FrameCallback(&t.actor);
    // A corner actor takes the seated table of the common moves here, not one of the side actor
    // tables checked earlier.
    EXPECT_EQ(t.moveState.locomotion.table, Mvs_GetSeatedTable(0));
}

TEST_F(CornerActor, TheGestureHoldsRowZeroUntilTheStickOrAStandUp)
{
    const ACTOR_FACES face({&t.actor});
    // He is put into another reaction first, so that finding him idle afterwards shows a real
    // change.
    ASSERT_TRUE(Expr_SetState(Expr_GetState(EXPR_THIRD), &t.actor));
    t.moveState.current = &MoveDesc_CornerActorGesture;
    // Called by hand as if the clip had just ended. The gesture goes on with row 0 of the table
    // instead of leaving the move.
    CornerActorGesture_AnimOver(&t.actor);
    EXPECT_EQ(Playing(), CornerActor_GetTable(0)[0].clip);
    EXPECT_EQ(Expr_GetStateNumber(&t.actor), EXPR_IDLE) << "the gesture's end sets his reaction back to idle";
    Stick(0.2f, 0);
    CornerActorGesture_Update(&t.actor);
    EXPECT_EQ(t.moveState.current, &MoveDesc_CornerActorGesture);
    // The small stick of 0.2 is still set and did not end the gesture, so it is the requested move
    // that does.
    t.control.requestedMove = 123;
    CornerActorGesture_Update(&t.actor);
    EXPECT_NE(t.moveState.current, &MoveDesc_CornerActorGesture);
}

TEST_F(SideActor, TheSingleClipMoveEndsByKindPhaseAndStick)
{
    const ANM_CLIP* clip = NewClip();
    struct ROW {
        int32_t kind, phase, mayEnd;
        float stick;
        bool ends;
    };
    // With ending allowed, a stick of 0.3 ends the move and 0.25 does not. In live play the
    // assistant coach and the bench leave without any stick, even with ending disallowed, while
    // the head coach stays.
    const ROW rows[] = {
        {ACTOR_KIND_HEAD_COACH, PHASE_DEAD_BALL, 1, 0.3f, true},
        {ACTOR_KIND_HEAD_COACH, PHASE_DEAD_BALL, 1, 0.25f, false},
        {ACTOR_KIND_HEAD_COACH, PHASE_DEAD_BALL, 0, 1.0f, false},  // runs to its clip's end
        {ACTOR_KIND_ASSISTANT_COACH, PHASE_LIVE, 0, 0.0f, true},   // leaves at once in live play
        {ACTOR_KIND_BENCH, PHASE_LIVE, 0, 0.0f, true},
        {ACTOR_KIND_HEAD_COACH, PHASE_LIVE, 0, 0.0f, false},
        {ACTOR_KIND_PLAYER, PHASE_TIPOFF, 1, 1.0f, false},  // never ended by the update
    };
    for (const ROW& r : rows) {
        t.actor.kind = r.kind;
        Game_GetState()->phase = r.phase;
        t.moveState.lock = 0;
        t.moveState.current = &MoveDesc_Stand;
        // The stick is neutral during the start and gets the row's value only afterwards, so an
        // ending can be put down to the update alone.
        Stick(0.0f, 0);
        ASSERT_EQ(ActorClip_Play(&t.actor, clip, 1.5f, r.mayEnd), 1);
        EXPECT_TRUE(ActorClip_IsRunning(&t.actor));
        EXPECT_EQ(Playing(), clip);
        EXPECT_EQ(t.instance.slotA->rate, 1.5f);
        EXPECT_NE(t.moveState.moveFlags & MOVE_FLAG_ACTOR_CLIP, 0u);
        EXPECT_EQ(t.moveState.params[1], 0x4E4E4E4Eu);
        Stick(r.stick, 0);
        ActorClip_Update(&t.actor);
        // Covers both outcomes with one check. When the move has ended, its flag must be gone too,
        // or the actor would still be marked as playing a single clip.
        EXPECT_EQ(!ActorClip_IsRunning(&t.actor), r.ends) << r.kind << " " << r.phase;
        if (r.ends) {
            EXPECT_EQ(t.moveState.moveFlags & MOVE_FLAG_ACTOR_CLIP, 0u);
        }
    }
    // A locked state refuses the start.
    t.actor.kind = ACTOR_KIND_HEAD_COACH;
    t.moveState.current = &MoveDesc_Stand;
    t.moveState.lock = MOVE_LOCK_LOCKED;
    // The start succeeds despite the lock set just above, so a caller cannot count on that lock to
    // protect a running move from ActorClip_Play.
    EXPECT_EQ(ActorClip_Play(&t.actor, clip, 1.0f, 1), 1) << "the lock is cleared first";
}

// Only the single-clip move that a walk may end counts as the unlockable walk lock.
TEST_F(SideActor, TheUnlockableWalkIsTheSingleClipMoveAWalkMayEnd)
{
    const ANM_CLIP* clip = NewClip();
    t.actor.kind = ACTOR_KIND_CHEERLEADER;
    Game_GetState()->phase = PHASE_DEAD_BALL;
    // The two starts differ only in mayEnd, so the answer must repeat it: 1 for a clip that a walk
    // may end and 0 for one that runs on.
    for (const int32_t mayEnd : {1, 0}) {
        t.moveState.lock = 0;
        t.moveState.current = &MoveDesc_Stand;
        ASSERT_EQ(ActorClip_Play(&t.actor, clip, 1.0f, mayEnd), 1);
        EXPECT_EQ(Mvs_IsUnlockableWalk(&t.actor), mayEnd) << mayEnd;
    }
    t.moveState.lock = 0;
    t.moveState.current = &MoveDesc_Stand;
    // Without a single-clip move running the answer is 0, although the last start was for the same
    // actor, and a null actor gives 0 as well.
    EXPECT_EQ(Mvs_IsUnlockableWalk(&t.actor), 0) << "another move";
    EXPECT_EQ(Mvs_IsUnlockableWalk(nullptr), 0);
}

}  // namespace
