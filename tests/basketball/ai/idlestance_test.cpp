/*
 * Tests how standing, seated, crouching and kneeling actors move between idle phases, and which
 * clips and motion tables they use on the way. The fixture fills the shared idle clip table with
 * small synthetic clips whose root heights stand for the poses, because the phase is worked out
 * from height. Tests start a move on one actor, call its update or end handler by hand, and read
 * the clip, phase and lock it leaves. A second group checks the stand tables' choice order, speed
 * bands and turning, and one test starts a whole game to look at the bench.
 */
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/teamreact.h"
#include "basketball/code/ai/idlestance.h"

#include <gtest/gtest.h>

#include "tests/basketball/ai/face_fixture.h"

#include <cmath>
#include <memory>
#include <vector>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/stations.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "basketball/code/motiontable.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/gameplay_clock.h"

namespace {

// A one-second clip at 30 fps whose root goes from height h0 to h1 (cm) while travelling
// `forward` cm along +z and turning by `turn`.
CLIP_WRITER_CLIP PoseClip(float h0, float h1, float forward = 0.0f, int32_t turn = 0, uint32_t flags = 0,
                          uint32_t attribute = 0)
{
    // The writer takes a starting height and a rise, so the end height is turned into a
    // difference: 100 to 200 becomes a base of 100 and a rise of 100.
    CLIP_WRITER_CLIP c = ClipFixture_OneSecond(0.0f, h1 - h0, forward, turn, h0);
    c.flags = flags;
    c.attribute = attribute;
    return c;
}

// Owns one actor, its contact record and the clips a test makes. The idle clip table holds plain
// pointers into these clips, so the fixture has to outlive the table's use of them.
class IdleStance : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        Anm_InitChannels();  // slot 0's channels are the fixture actor's: no script an earlier test left runs
        SetFrameTime(0.1f);
        Mvs_ClearIdleClips();
        // A fixed seed makes the random start times and rates of the idle clips repeat from run to
        // run.
        Rand_GlobalSeed(11);
        t.moveState.current = &MoveDesc_Stand;
        t.actor.contact = &contact;
        // Standing at 100 cm, seated reference at 200 cm: the phase reads heights, not meanings.
        Mvs_SetIdleClip(IDLE_CLIP_STANDING, Clip(PoseClip(100.0f, 100.0f, 0.0f, 0, ANM_CLIP_LOOPING)));
        Mvs_SetIdleClip(IDLE_CLIP_SEATED_A, Clip(PoseClip(200.0f, 200.0f, 0.0f, 0, ANM_CLIP_LOOPING)));
        // Each role gets a clip object of its own, so comparing pointers tells which role is
        // playing. These clips are at standing height and do not loop, the second seated clip
        // included; only the first seated clip lies at the seated height.
        for (int32_t r = IDLE_CLIP_SEATED_B; r < IDLE_CLIPS; ++r) Mvs_SetIdleClip(r, Clip(PoseClip(100.0f, 100.0f)));
    }
    void TearDown() override
    {
        // The table is emptied here because the clips it points at are destroyed with the fixture
        // right after this.
        Mvs_ClearIdleClips();
        TimerRoot_Clear();
        StandIn_Reset();
    }
    // Turns a description into a loaded clip and keeps it until the test ends. The clips are held
    // through pointers, so an address already handed out stays good when the vector grows.
    const ANM_CLIP* Clip(const CLIP_WRITER_CLIP& c)
    {
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c)));
        return clips.back()->Loaded();
    }
    // Puts a clip in the main slot directly. No move starts, so phase, lock and current move stay
    // as the test left them.
    void Show(const ANM_CLIP* clip, float time)
    {
        t.instance.slotA->clip = clip;
        t.instance.slotA->time = time;
    }
    const ANM_CLIP* Playing() const { return t.instance.slotA->clip; }

    TEST_ACTOR t;
    CONTACT_RECORD contact{};
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
};

// The two phases on the move, 6 rising and 7 going down, count both as a transition and as the
// side they lead to. Phase 3, the kneel hold, answers no to all three tests although the actor is
// off his feet.
TEST_F(IdleStance, PhaseTestsReadTheWord)
{
    struct ROW {
        int32_t phase, up, down, transition;
    };
    const ROW rows[] = {{0, 1, 0, 0}, {1, 0, 1, 0}, {2, 0, 1, 0}, {3, 0, 0, 0},
                        {4, 0, 0, 0}, {5, 0, 0, 0}, {6, 1, 0, 1}, {7, 0, 1, 1}};
    for (const ROW& r : rows) {
        t.moveState.idlePhase = r.phase;
        EXPECT_EQ(Mvs_IsPhase0Or6(&t.actor), r.up) << r.phase;
        EXPECT_EQ(Mvs_IsSeatedOrCrouched(&t.actor), r.down) << r.phase;
        EXPECT_EQ(Mvs_IsIdleTransition(&t.actor), r.transition) << r.phase;
    }
}

TEST_F(IdleStance, SeatsPickTheirSeatedTableAndStrayIndexesStayInside)
{
    t.moveState.seatIndex = 0;
    const MOTION_TABLE* a = Mvs_GetSeatedMotionTable(&t.actor);
    t.moveState.seatIndex = 1;
    const MOTION_TABLE* b = Mvs_GetSeatedMotionTable(&t.actor);
    ASSERT_NE(a, b);
    // The seats use the two tables in an irregular pattern, so it is written out in full rather
    // than worked out from the index.
    const int32_t tableB[IDLE_SEATS] = {0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1};
    for (int32_t s = 0; s < IDLE_SEATS; ++s) {
        t.moveState.seatIndex = s;
        EXPECT_EQ(Mvs_GetSeatedMotionTable(&t.actor), tableB[s] ? b : a) << s;
    }
    // An index below zero or past the last seat falls back to the first table instead of reading
    // outside the seat list.
    for (int32_t s : {-1, 14, 1000}) {
        t.moveState.seatIndex = s;
        EXPECT_EQ(Mvs_GetSeatedMotionTable(&t.actor), a) << s;
    }
    // One entry over the whole speed range that switches to the seated idle with its seat's clip.
    ASSERT_EQ(b->count, 1);
    EXPECT_EQ(b->entries[0].speedLow, 0.0f);
    EXPECT_EQ(b->entries[0].speedHigh, 1.0f);
    EXPECT_EQ(b->entries[0].entries[0].move, &MoveDesc_SeatedIdle);
    EXPECT_EQ(b->entries[0].entries[0].clip, Mvs_GetIdleClip(IDLE_CLIP_SEATED_B));
    EXPECT_EQ(a->entries[0].entries[0].clip, Mvs_GetIdleClip(IDLE_CLIP_SEATED_A));
}

TEST_F(IdleStance, SmallTests)
{
    // A quarter turn is 16384 of the 65536 units in a circle. The limit itself still counts on
    // both sides and one unit more does not.
    EXPECT_TRUE(Mvs_IsWithinQuarterTurn(16384));
    EXPECT_TRUE(Mvs_IsWithinQuarterTurn(-16384));
    EXPECT_FALSE(Mvs_IsWithinQuarterTurn(16385));
    EXPECT_FALSE(Mvs_IsWithinQuarterTurn(-16385));
    EXPECT_FALSE(Mvs_IsClipHoldFlagged(nullptr));
    // 0x41F sets bits 0 to 4 and bit 10, all of them other than the two that matter. Either bit 5
    // (0x20) or bit 9 (0x200) is enough on its own.
    EXPECT_FALSE(Mvs_IsClipHoldFlagged(Clip(PoseClip(0, 0, 0, 0, 0, 0x41Fu))));
    EXPECT_TRUE(Mvs_IsClipHoldFlagged(Clip(PoseClip(0, 0, 0, 0, 0, 0x20u))));
    EXPECT_TRUE(Mvs_IsClipHoldFlagged(Clip(PoseClip(0, 0, 0, 0, 0, 0x200u))));
    Mvs_SetContactFlag40(&contact);
    EXPECT_EQ(contact.flags, 0x40u);
    // A null contact must be accepted and ignored.
    Mvs_SetContactFlag40(nullptr);
}

TEST_F(IdleStance, PhaseFromTheCurrentClipsHeight)
{
    struct ROW {
        float h0, h1, at;
        int32_t stored, want;
    };
    // With standing at 100 and seated at 200, a foot (30.48 cm) leaves the middle zone from about
    // 130 to 170. There the clip's end decides: at half time the height is 150, and an end at 200
    // means rising while an end at 100 means going down. A level clip at 150 gives no direction,
    // so the stored hold is kept.
    const ROW rows[] = {
        {210.0f, 210.0f, 0.0f, 0, 1},   // within a foot of the seated reference
        {90.0f, 90.0f, 0.0f, 1, 0},     // below standing height
        {125.0f, 125.0f, 0.0f, 7, 0},   // within a foot above it
        {100.0f, 200.0f, 0.5f, 0, 6},   // between, ending higher: rising
        {200.0f, 100.0f, 0.5f, 0, 7},   // between, ending lower: going down
        {150.0f, 150.0f, 0.0f, 2, 2},   // a stored crouch hold stays
        {150.0f, 150.0f, 0.0f, 3, 3},   // and a kneel hold
    };
    for (const ROW& r : rows) {
        Show(Clip(PoseClip(r.h0, r.h1)), r.at);
        t.moveState.idlePhase = r.stored;
        EXPECT_EQ(Mvs_ComputeIdlePhase(&t.actor), r.want) << r.h0 << " " << r.h1;
    }
    // The hold clips name their phase whatever was stored.
    t.moveState.idlePhase = 0;
    // The hold clips here lie at standing height, so height alone would give phase 0. The answer
    // of 3 shows that the clip's role is looked at first.
    Show(Mvs_GetIdleClip(IDLE_CLIP_KNEEL_HOLD_B), 0.0f);
    EXPECT_EQ(Mvs_ComputeIdlePhase(&t.actor), 3);
    Show(Mvs_GetIdleClip(IDLE_CLIP_CROUCH_HOLD), 0.0f);
    EXPECT_EQ(Mvs_ComputeIdlePhase(&t.actor), 2);
    // The scale applies to every height: 420 is within a foot of 400, 440 is not.
    t.actor.scale = 2.0f;
    Show(Clip(PoseClip(210.0f, 210.0f)), 0.0f);
    EXPECT_EQ(Mvs_ComputeIdlePhase(&t.actor), 1);
    // The root is at 440 against a scaled seat at 400, and 40 cm is more than a foot. Without the
    // scale the gap would be 20 cm and the actor would count as seated, so this row catches a
    // forgotten scale.
    Show(Clip(PoseClip(220.0f, 220.0f)), 0.0f);
    EXPECT_NE(Mvs_ComputeIdlePhase(&t.actor), 1);
}

// The size of the turn picks the clip: straight up to about 65 degrees, a quarter turn to its own
// side up to about 165, and the about turn beyond that. The second argument only picks between the
// two straight clips.
TEST_F(IdleStance, SitDownClipByTheTurnToTheSeat)
{
    const ANM_CLIP* straightA = Mvs_GetIdleClip(IDLE_CLIP_SIT_STRAIGHT_A);
    const ANM_CLIP* straightB = Mvs_GetIdleClip(IDLE_CLIP_SIT_STRAIGHT_B);
    const ANM_CLIP* left = Mvs_GetIdleClip(IDLE_CLIP_SIT_QUARTER_LEFT);
    const ANM_CLIP* right = Mvs_GetIdleClip(IDLE_CLIP_SIT_QUARTER_RIGHT);
    const ANM_CLIP* about = Mvs_GetIdleClip(IDLE_CLIP_SIT_ABOUT);
    EXPECT_EQ(Mvs_ChooseSitDownClip(Math_DegreesToAngle(64.0f), 0), straightA);
    EXPECT_EQ(Mvs_ChooseSitDownClip(-Math_DegreesToAngle(64.0f), 1), straightB);
    EXPECT_EQ(Mvs_ChooseSitDownClip(Math_DegreesToAngle(66.0f), 0), right);
    EXPECT_EQ(Mvs_ChooseSitDownClip(-Math_DegreesToAngle(66.0f), 0), left);
    EXPECT_EQ(Mvs_ChooseSitDownClip(Math_DegreesToAngle(166.0f), 0), about);
    EXPECT_EQ(Mvs_ChooseSitDownClip(-Math_DegreesToAngle(166.0f), 1), about);
    // Differences wrap: 350 degrees is 10 to the other side.
    EXPECT_EQ(Mvs_ChooseSitDownClip(Math_DegreesToAngle(350.0f), 0), straightA);

    // Started from the move: facing 66 degrees off the seat's facing (0 here) plays the quarter turn.
    const ACTOR_FACES face({&t.actor});
    // 66 degrees is just past the straight range, so the move must reach the same quarter turn
    // clip as the direct call above.
    Anm_SetActorFacing(&t.actor, Math_DegreesToAngle(66.0f));
    Mvs_StartMove(&t.actor, &MoveDesc_SitDown);
    EXPECT_EQ(Playing(), right);
    EXPECT_EQ(t.moveState.idlePhase, IDLE_PHASE_GOING_DOWN);
    EXPECT_NE(t.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_EQ(Expr_GetStateNumber(&t.actor), EXPR_REACTION_B) << "the turn into the seat is a reaction of his face";
}

TEST_F(IdleStance, BenchPlayerSitsAndRisesThroughThePhases)
{
    t.actor.kind = ACTOR_KIND_BENCH;
    std::vector<int32_t> seen = {t.moveState.idlePhase};
    Mvs_StartMove(&t.actor, &MoveDesc_SitDown);
    seen.push_back(t.moveState.idlePhase);
    // The end handler is called by hand, which stands for the clip having played out and lets the
    // test walk through the phases without running frames.
    Mvs_SitDownAnimOver(&t.actor);
    seen.push_back(t.moveState.idlePhase);
    // The rise has to start from a seated pose, so the seated clip is shown first; the clip left
    // by the sit-down lies at standing height.
    Show(Mvs_GetIdleClip(IDLE_CLIP_SEATED_A), 0.0f);
    t.moveState.lock = 0;
    Mvs_StartMove(&t.actor, &MoveDesc_StandUp);
    EXPECT_EQ(Playing(), Mvs_GetIdleClip(IDLE_CLIP_STAND_FROM_SEAT));
    seen.push_back(t.moveState.idlePhase);
    Mvs_StandUpAnimOver(&t.actor);
    seen.push_back(t.moveState.idlePhase);
    // One full round trip: up, going down, seated, rising, and up again.
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 7, 1, 6, 0}));
}

// Each hold has its own way up, and it is chosen by the hold clip that is playing. The second
// kneel hold leads to the second kneel rise, not just to any kneeling one.
TEST_F(IdleStance, StandUpFromAHoldPlaysItsRise)
{
    Show(Mvs_GetIdleClip(IDLE_CLIP_KNEEL_HOLD_B), 0.0f);
    t.moveState.idlePhase = IDLE_PHASE_KNEEL_HOLD;
    Mvs_StartMove(&t.actor, &MoveDesc_StandUp);
    EXPECT_EQ(Playing(), Mvs_GetIdleClip(IDLE_CLIP_RISE_KNEEL_B));
    EXPECT_EQ(t.moveState.idlePhase, IDLE_PHASE_RISING);

    // Takes the actor out of the first rise by hand, so the crouch half starts unlocked and from
    // the stand move.
    t.moveState.current = &MoveDesc_Stand;
    t.moveState.lock = 0;
    Show(Mvs_GetIdleClip(IDLE_CLIP_CROUCH_HOLD), 0.0f);
    t.moveState.idlePhase = IDLE_PHASE_CROUCH_HOLD;
    Mvs_StartMove(&t.actor, &MoveDesc_StandUp);
    EXPECT_EQ(Playing(), Mvs_GetIdleClip(IDLE_CLIP_RISE_CROUCH));
}

TEST_F(IdleStance, RisingKeepsRisingUntilALoopingClipPlays)
{
    t.moveState.idlePhase = IDLE_PHASE_RISING;
    // This clip has no looping flag, which marks the rise as still being played, so starting the
    // move again must leave it alone.
    Show(Mvs_GetIdleClip(IDLE_CLIP_STAND_FROM_SEAT), 0.5f);  // one-shot
    Mvs_StartMove(&t.actor, &MoveDesc_StandUp);
    EXPECT_EQ(t.moveState.current, &MoveDesc_StandUp);
    EXPECT_NE(t.moveState.lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_EQ(Playing(), Mvs_GetIdleClip(IDLE_CLIP_STAND_FROM_SEAT)) << "nothing new played";

    t.moveState.current = &MoveDesc_Stand;
    t.moveState.lock = 0;
    // A looping clip cannot be the rise, so the phase word is out of date here. The actor is
    // handed to the stand move and is not left locked.
    Show(Mvs_GetIdleClip(IDLE_CLIP_STANDING), 0.0f);  // looping
    Mvs_StartMove(&t.actor, &MoveDesc_StandUp);
    EXPECT_NE(t.moveState.current, &MoveDesc_StandUp) << "the stand move took over";
    EXPECT_EQ(t.moveState.lock & MOVE_LOCK_LOCKED, 0u);
}

TEST_F(IdleStance, SitDownEasesTheRestOfTheWayToTheSeat)
{
    // A bench actor without a seat sits toward the origin facing 0; the clip travels 40 cm forward.
    t.actor.kind = ACTOR_KIND_BENCH;
    Mvs_SetIdleClip(IDLE_CLIP_SIT_STRAIGHT_A, Clip(PoseClip(100.0f, 200.0f, 40.0f)));
    // Both straight clips are made the same because either may be picked for the seat, and the
    // travel has to be 40 cm in both cases.
    Mvs_SetIdleClip(IDLE_CLIP_SIT_STRAIGHT_B, Mvs_GetIdleClip(IDLE_CLIP_SIT_STRAIGHT_A));
    t.motion.current.position = VECTOR4{30.0f, 0.0f, -100.0f, 1.0f};
    Mvs_StartMove(&t.actor, &MoveDesc_SitDown);
    const SIT_DOWN_PARAMS* p = reinterpret_cast<const SIT_DOWN_PARAMS*>(t.moveState.params);
    // The offset is what the clip's own travel leaves over. Across, it is 0 - 30 = -30; along, the
    // actor has 100 cm to go and the clip covers 40, so 60 remain.
    EXPECT_NEAR(p->offsetX, -30.0f, 0.01f);
    EXPECT_NEAR(p->offsetZ, 60.0f, 0.01f);
    EXPECT_FLOAT_EQ(p->duration, 0.75f);

    // Half of the 0.75 s gives a smoothstep value of 0.5, so half the offset is applied: x goes
    // from 30 to 15 and z from -100 to -70.
    SetFrameTime(0.375f);  // half way: smoothstep 0.5
    Mvs_SitDownUpdate(&t.actor);
    EXPECT_NEAR(t.motion.current.position.x, 15.0f, 0.01f);
    EXPECT_NEAR(t.motion.current.position.z, -70.0f, 0.01f);
    // The time used would reach 0.875 s, so it has to stop at 0.75. The position ends at z -40 and
    // not at 0, because the clip's own 40 cm is not applied in this test. The second call shows
    // that the offset is not added twice.
    SetFrameTime(0.5f);  // past the end: the rest, and no more after it
    Mvs_SitDownUpdate(&t.actor);
    Mvs_SitDownUpdate(&t.actor);
    EXPECT_NEAR(t.motion.current.position.x, 0.0f, 0.01f);
    EXPECT_NEAR(t.motion.current.position.z, -40.0f, 0.01f);

    // A player outside the special event is not eased.
    t.actor.kind = ACTOR_KIND_PLAYER;
    SIT_DOWN_PARAMS* q = reinterpret_cast<SIT_DOWN_PARAMS*>(t.moveState.params);
    // Winding the easing back to its start means that a wrongly eased player would move again,
    // about 22 cm in this step, instead of staying put simply because the offset was used up.
    q->elapsed = 0.0f;
    q->previous = 0.0f;
    Mvs_SitDownUpdate(&t.actor);
    EXPECT_NEAR(t.motion.current.position.x, 0.0f, 0.01f);
}

TEST_F(IdleStance, TurnAndCrouchEndsInItsHold)
{
    struct ROW {
        int32_t angle, variant, turnRole, holdRole, phase;
    };
    const ROW rows[] = {
        {0x5000, IDLE_TURN_KNEEL, IDLE_CLIP_KNEEL_TURN_ABOUT, IDLE_CLIP_KNEEL_HOLD_A, IDLE_PHASE_KNEEL_HOLD},
        {0x3000, IDLE_TURN_KNEEL, IDLE_CLIP_KNEEL_TURN_QUARTER, IDLE_CLIP_KNEEL_HOLD_B, IDLE_PHASE_KNEEL_HOLD},
        {-0x5000, IDLE_TURN_CROUCH, IDLE_CLIP_CROUCH_TURN_ABOUT, IDLE_CLIP_CROUCH_HOLD, IDLE_PHASE_CROUCH_HOLD},
        {0x4000, IDLE_TURN_CROUCH, IDLE_CLIP_CROUCH_TURN_QUARTER, IDLE_CLIP_CROUCH_HOLD, IDLE_PHASE_CROUCH_HOLD},
    };
    for (const ROW& r : rows) {
        t.moveState.current = &MoveDesc_Stand;
        t.moveState.lock = 0;
        t.moveState.idlePhase = 0;
        // The contact flag is cleared for each row, so finding it set proves that this start set
        // it.
        contact.flags = 0;
        Mvs_StartTurnAndCrouch(&t.actor, r.angle, r.variant);
        EXPECT_EQ(t.moveState.current, &MoveDesc_TurnAndCrouch);
        EXPECT_EQ(Playing(), Mvs_GetIdleClip(r.turnRole)) << r.angle;
        EXPECT_EQ(t.moveState.idlePhase, IDLE_PHASE_GOING_DOWN);
        EXPECT_EQ(contact.flags & 0x40u, 0x40u);
        Mvs_TurnAndCrouchAnimOver(&t.actor);
        EXPECT_EQ(Playing(), Mvs_GetIdleClip(r.holdRole)) << r.angle;
        EXPECT_EQ(t.moveState.idlePhase, r.phase);
    }
}

TEST_F(IdleStance, TurnAndCrouchOffsetIsTheClipsTravelTurned)
{
    Mvs_SetIdleClip(IDLE_CLIP_KNEEL_TURN_QUARTER, Clip(PoseClip(100.0f, 50.0f, 100.0f)));
    t.actor.scale = 1.5f;
    VECTOR4 o{};
    Mvs_GetTurnAndCrouchOffset(&t.actor, 0x4000, IDLE_TURN_KNEEL, &o);
    // The clip travels 100 cm along +z, the scale makes that 150, and the quarter turn of 0x4000
    // swings it onto +x.
    EXPECT_NEAR(o.x, 150.0f, 0.05f);
    EXPECT_NEAR(o.z, 0.0f, 0.05f);
    // The output still holds 150 from the call before, so the zeros below show that a null clip
    // writes an empty offset rather than leaving the old one.
    Mvs_SetIdleClip(IDLE_CLIP_KNEEL_TURN_QUARTER, nullptr);
    Mvs_GetTurnAndCrouchOffset(&t.actor, 0x4000, IDLE_TURN_KNEEL, &o);
    EXPECT_EQ(o.x, 0.0f);
    EXPECT_EQ(o.z, 0.0f);
}

// An actor who is up is left where he stands. A seated one goes a tenth of the way to the spot per
// call, 50 to 45 and 20 to 18, and turns back by 728 units, which is 4 degrees.
TEST_F(IdleStance, NudgeToTheSpotOnlyWhenSeated)
{
    t.motion.current.position = VECTOR4{50.0f, 0.0f, 20.0f, 1.0f};
    Anm_SetActorFacing(&t.actor, 0x1000);
    Mvs_NudgeToStationSpot(&t.actor);
    EXPECT_FLOAT_EQ(t.motion.current.position.x, 50.0f);
    t.moveState.idlePhase = IDLE_PHASE_SEATED;
    Mvs_NudgeToStationSpot(&t.actor);
    EXPECT_NEAR(t.motion.current.position.x, 45.0f, 0.01f);
    EXPECT_NEAR(t.motion.current.position.z, 18.0f, 0.01f);
    EXPECT_EQ(Anm_GetActorFacing(&t.actor), 0x1000 - 728);
}

}  // namespace

namespace {

// Uses the same actor and clips under a suite name of its own for the stand tables.
class StandTables : public IdleStance {};

// All the conditions are set at the start and then removed from the strongest down, so each check
// shows that one choice wins over those still waiting below it. The order is seated, kept still,
// reaction, game phase 3, normal.
TEST_F(StandTables, BenchPlayerChoosesItsTableInOrder)
{
    t.actor.kind = ACTOR_KIND_BENCH;
    const int32_t oldPhase = Game_GetPhase();
    // The table is cleared before each choice, so one left from the step before cannot pass for a
    // fresh answer.
    auto chosen = [&]() {
        t.moveState.locomotion.table = nullptr;
        Mvs_SelectStandMotionTable(&t.actor);
        return t.moveState.locomotion.table;
    };
    Game_SetPhase(3);
    t.moveState.idlePhase = IDLE_PHASE_SEATED;
    t.control.stateBits = CONTROL_KEEP_STILL;
    // A team reaction holds the reaction pose while it runs.
    BHV_STACK stack{};
    t.actor.behaviours = &stack;
    Bhv_Push(&t.actor, &Bhv_ReactState);
    EXPECT_EQ(chosen(), Mvs_GetSeatedMotionTable(&t.actor)) << "seated first";
    t.moveState.idlePhase = IDLE_PHASE_UP;
    EXPECT_EQ(chosen(), Mvs_GetStandMotionTable(IDLE_TABLE_STILL)) << "then kept still";
    t.control.stateBits = 0;
    EXPECT_EQ(chosen(), Mvs_GetStandMotionTable(IDLE_TABLE_REACTION)) << "then the reaction pose";
    Bhv_Pop(&t.actor);
    EXPECT_EQ(chosen(), Mvs_GetStandMotionTable(IDLE_TABLE_PHASE3)) << "game phase 3 without the ball";
    // Any phase but 3 will do here. The game's old phase is used unless it was 3 itself, and it is
    // put back in full two lines down.
    Game_SetPhase(oldPhase == 3 ? 0 : oldPhase);
    EXPECT_EQ(chosen(), Mvs_GetStandMotionTable(IDLE_TABLE_NORMAL));
    Game_SetPhase(oldPhase);
    EXPECT_EQ(Mvs_GetStandMotionTable(IDLE_STAND_TABLES), nullptr);
    EXPECT_EQ(Mvs_GetStandMotionTable(-1), nullptr);
    // The behaviour stack is a local of this test, so the actor must not keep pointing at it.
    t.actor.behaviours = nullptr;
}

TEST_F(StandTables, NormalStandBandsAndTheStandingIdleEntry)
{
    const MOTION_TABLE* n = Mvs_GetStandMotionTable(IDLE_TABLE_NORMAL);
    ASSERT_EQ(n->count, 4);
    // Neighbouring bands share an edge, so the whole speed range from 0 to 1 is covered without a
    // hole. The lowest band, up to 0.1, holds the standing and turning entries.
    const float edges[5] = {0.0f, 0.1f, 0.55f, 0.8f, 1.0f};
    for (int32_t b = 0; b < 4; ++b) {
        EXPECT_EQ(n->entries[b].speedLow, edges[b]);
        EXPECT_EQ(n->entries[b].speedHigh, edges[b + 1]);
    }
    ASSERT_EQ(n->entries[0].count, IDLE_TURN_ENTRIES);
    // The fifth entry is the one for going straight on: its turn range contains zero, and it is
    // the one that leads to the standing idle.
    const MOTION_LEVEL2& straight = n->entries[0].entries[4];
    EXPECT_EQ(straight.move, &MoveDesc_StandIdle);
    EXPECT_EQ(straight.clip, Mvs_GetIdleClip(IDLE_CLIP_STANDING));
    EXPECT_LE(straight.turnLow, 0);
    EXPECT_GE(straight.turnHigh, 0);
    // The turn entries tile the circle without gaps.
    for (int32_t i = 1; i < IDLE_TURN_ENTRIES; ++i)
        EXPECT_EQ(n->entries[0].entries[i].turnLow, n->entries[0].entries[i - 1].turnHigh + 1) << i;
    EXPECT_FLOAT_EQ(n->entries[1].entries[0].params[0], 0.7f);
    EXPECT_FLOAT_EQ(n->entries[3].entries[0].params[0], 1.3f);
    EXPECT_FLOAT_EQ(Mvs_GetStandMotionTable(IDLE_TABLE_PHASE3)->entries[3].entries[0].params[0], 0.8f);
}

TEST_F(StandTables, StandingIdleKeepsAPlayingClipOrStartsAtRandom)
{
    const ANM_CLIP* stand = Mvs_GetIdleClip(IDLE_CLIP_STANDING);
    // Something other than the standing clip is playing, so the start has to bring that clip in,
    // at a random time and at a rate within 15 percent of normal.
    Show(Mvs_GetIdleClip(IDLE_CLIP_CROUCH_HOLD), 0.0f);
    t.moveState.modeWords[0] = 5;
    Mvs_StandIdleStart(&t.actor);
    EXPECT_EQ(Playing(), stand);
    EXPECT_EQ(t.moveState.modeWords[0], 0);
    const float rate = t.instance.slotA->rate;
    EXPECT_GE(rate, 0.85f);
    EXPECT_LE(rate, 1.15f);
    EXPECT_GE(t.instance.slotA->time, 0.0f);
    EXPECT_LE(t.instance.slotA->time, 0.99f);

    // The standing clip is now already playing. A second start must keep its time and rate, or the
    // idle would jump each time the move is entered again.
    t.instance.slotA->time = 0.42f;
    t.instance.slotA->rate = 0.9f;
    Mvs_StandIdleStart(&t.actor);
    EXPECT_NEAR(t.instance.slotA->time, 0.42f, 1e-4f);
    EXPECT_NEAR(t.instance.slotA->rate, 0.9f, 1e-4f);
}

}  // namespace

// Starts a whole game without a display and compares each bench player's position with the spot
// his station gives, so placement and seat data are checked against each other.
TEST(IdleStanceGame, TheBenchStartsUpAtItsSeatsFacingTheSameWay)
{
    HEADLESS_GAME game;
    ASSERT_TRUE(game.Start());
    int32_t bench = 0;
    for (COURT_ACTOR* a = Actor_GetBenchList(); a != nullptr; a = a->nextActor) {
        if (a->kind != ACTOR_KIND_BENCH || a->moveState == nullptr) continue;
        ++bench;
        EXPECT_EQ(a->moveState->idlePhase, IDLE_PHASE_UP);
        // The mask turns a signed angle into its unsigned form: 0xC000 is three quarters of a
        // circle, the same as a quarter turn to the negative side.
        EXPECT_EQ(Anm_GetActorFacing(a) & 0xFFFF, 0xC000);
        VECTOR4 seat{};
        Actor_GetStationSpot(a, &seat, nullptr, 0);
        EXPECT_NEAR(a->motion->current.position.x, seat.x, 0.01f);
        EXPECT_NEAR(a->motion->current.position.z, seat.z, 0.01f);
    }
    // Without this an empty bench list would pass, since none of the checks in the loop would run.
    EXPECT_GT(bench, 0);
}

TEST_F(StandTables, EntriesWeighTheirClipsAndTurnSlowlyInTheShortReactionWindow)
{
    const MOTION_TABLE* normal = Mvs_GetStandMotionTable(IDLE_TABLE_NORMAL);
    const MOTION_LEVEL2* pivot = &normal->entries[0].entries[0];
    const MOTION_LEVEL2* walk = &normal->entries[1].entries[0];
    const MOTION_LEVEL2* run = &normal->entries[3].entries[0];
    ASSERT_NE(walk->rate, nullptr);
    // The playing rate comes from the entry's own first parameter, 0.7 for the slow band and 1.3
    // for the fast one, and the pivot entry gives 1.
    EXPECT_FLOAT_EQ(walk->rate(&t.actor, &normal->entries[1], walk, walk->clip), 0.7f);
    EXPECT_FLOAT_EQ(run->rate(&t.actor, &normal->entries[3], run, run->clip), 1.3f);
    EXPECT_FLOAT_EQ(pivot->rate(&t.actor, &normal->entries[0], pivot, pivot->clip), 1.0f);
    EXPECT_EQ(Mvs_BlendWeightZero(&t.actor, nullptr, walk, nullptr), 0.0f);
    EXPECT_EQ(Mvs_BlendWeightOfEntry(&t.actor, nullptr, nullptr, nullptr), 1.0f);

    constexpr float kFull = 6.28318530718f;             // 65536 units a second
    // 27307 of 65536 units is 150 degrees, or about 2.62 radians a second, against a full circle a
    // second for the normal rate.
    constexpr float kSlow = 27307.0f * kFull / 65536.0f;  // 150 degrees a second
    struct CASE {
        int32_t phase;
        float secondsSinceStamp;  // < 0: no stamp
        float timeInMove;
        float rate;
    };
    // The slow turn needs both a recent stamp and a young move. Phase 9 is slow 1 s after the
    // stamp but not after 3, phase 7 still is at 3 but not at 4, and a move that has lasted 1 s
    // turns at full speed even inside the window.
    const CASE kCases[] = {
        {9, -1.0f, 0.5f, kFull}, {9, 1.0f, 0.5f, kSlow}, {9, 1.0f, 1.0f, kFull},
        {9, 3.0f, 0.5f, kFull},  {7, 3.0f, 0.5f, kSlow}, {7, 4.0f, 0.5f, kFull},
    };
    const int32_t wasPhase = Game_GetPhase();
    GameplayClock_Set(100.0f);
    // The stamp is when a side's team-play state last began: the home side's block carries it.
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    TEAM_PLAY_STATE* const wasHome = home->teamPlay;
    TEAM_PLAY_STATE* const wasAway = away->teamPlay;
    TEAM_PLAY_STATE block{};
    home->teamPlay = &block;
    // The away side has no block at all, so the rate must come out right with a null on one side.
    away->teamPlay = nullptr;
    for (const CASE& c : kCases) {
        Game_SetPhase(c.phase);
        // A stamp at the lowest float value lies so far in the past that no window can contain it,
        // which is how a state that never began is expressed.
        block.stateTime = c.secondsSinceStamp >= 0.0f ? 100.0f - c.secondsSinceStamp : -3.4028235e38f;
        t.moveState.timeInMove = c.timeInMove;
        ASSERT_NE(walk->turnRate, nullptr);
        EXPECT_NEAR(walk->turnRate(&t.actor, &normal->entries[1], walk, walk->clip), c.rate, 1e-4f)
            << c.phase << " " << c.secondsSinceStamp << " " << c.timeInMove;
    }
    // The block lives on this test's stack, so the home record gets its real pointer back before
    // the test returns.
    home->teamPlay = wasHome;
    away->teamPlay = wasAway;
    Game_SetPhase(wasPhase);
}

// Runs the same stick input twice, with turning free and with it locked. In both runs the standing
// idle has to stay the current move, so a change of facing comes from the idle's own update.
TEST_F(StandTables, TheStandingIdleTurnsTowardTheStickUnlessTheInstanceLocksTurning)
{
    for (int32_t locked : {0, 1}) {
        Anm_SetActorFacing(&t.actor, 0);
        t.moveState.locomotion.table = Mvs_GetStandMotionTable(IDLE_TABLE_NORMAL);
        SetDesiredMotion(t, 0.0f, 0);  // the straight entry: the standing idle stays
        Anm_SelectMotionTableEntry(&t.actor, nullptr);
        t.moveState.locomotion.table = nullptr;
        Anm_SelectMotionTableEntry(&t.actor, Mvs_GetStandMotionTable(IDLE_TABLE_NORMAL));
        t.moveState.current = &MoveDesc_StandIdle;
        t.control.requestedMove = 0;
        t.control.desiredSpeed = 0.5f;
        // The wanted heading is 45 degrees to the positive side of a facing of 0, so turning
        // toward it makes the facing grow.
        t.control.desiredHeading = 0x2000;
        // A clip that turns the actor by its own root locks the instance's turning.
        ANM_CLIP_SLOT* slot = t.actor.instance->slotA;
        const ANM_CLIP* was = slot->clip;
        // The flag is set on a copy, because the clip itself belongs to the shared idle table and
        // would stay locked for whoever plays it next.
        ANM_CLIP turning = was != nullptr ? *was : ANM_CLIP{};
        turning.flags |= ANM_CLIP_TURN_FROM_ROOT;
        if (locked) slot->clip = &turning;
        EXPECT_EQ(Anm_IsTurnLocked(t.actor.instance), locked);
        Mvs_StandIdleUpdate(&t.actor);
        // The copy ends with this pass of the loop, so the slot gets its former clip back before
        // the checks.
        slot->clip = was;
        EXPECT_EQ(t.moveState.current, &MoveDesc_StandIdle) << locked;
        const int32_t facing = Anm_GetActorFacing(&t.actor);
        if (locked) {
            EXPECT_EQ(facing, 0);
        } else {
            // The direction alone is checked, since how far he turns in one update depends on the
            // frame time and the turn rate.
            EXPECT_GT(facing, 0);
        }
    }
}
