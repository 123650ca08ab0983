/*
 * Drives one test actor through the waiting moves, the edge reactions and the referees' stances by
 * changing the game phase, the gameplay clock and the actor's place on the floor. Results are read
 * back from the actor's move state and from the clip in slot A of its animation instance. The
 * fixture fills every slot of the wait lists with a clip of its own, so a clip can be recognised
 * by its pointer. The wait lists hold raw pointers to clips that belong to the fixture, so the
 * lists are cleared before the fixture's members are destroyed.
 */
#include "basketball/code/ai/waitmove.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/gameplay_clock.h"

namespace {

// A clip set of up to three entries in one block, as the clip data lays it out.
struct SET_BLOCK {
    // Stands ahead of the entries because the whole block is handed out as an ANM_CLIP_SET.
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[3];
};

class WaitMoves : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        SetFrameTime(0.1f);
        // A fixed seed makes the random draws the same on each run.
        Rand_GlobalSeed(6);
        Wait_ClearClips();
        Mvs_SetMoveTable(Mvs_GetModeTable());
        // Every slot gets a different clip, so two equal clip pointers always mean the same slot.
        for (int32_t l = 0; l < WAIT_LISTS; ++l)
            for (int32_t i = 0; i < Wait_ListLength(l); ++i) Wait_SetClip(l, i, NewClip());
        t.actor.contact = &contact;
        t.moveState.current = &MoveDesc_Stand;
        Game_GetState()->offence = TeamAI_GetHomeRecord();
    }
    void TearDown() override
    {
        // Runs while the clips still exist: the vectors that own them are destroyed only after
        // TearDown.
        Wait_ClearClips();
        Game_GetState()->phase = 0;
        Game_GetState()->offence = nullptr;
        TimerRoot_Clear();
        StandIn_Reset();
    }
    // Writes and loads a fresh one-second clip and keeps it for the rest of the test. The
    // unique_ptr keeps each CLIP_MEMORY where it is when the vector grows, so pointers given out
    // earlier stay valid.
    const ANM_CLIP* NewClip()
    {
        clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond())));
        return clips.back()->Loaded();
    }
    // Builds a set of n new clips that all carry the same heading. The block has room for three
    // entries, so n must be 0 to 3.
    const ANM_CLIP_SET* NewSet(int32_t n, int32_t heading = 0)
    {
        sets.push_back(std::make_unique<SET_BLOCK>());
        SET_BLOCK& b = *sets.back();
        b.count = static_cast<uint32_t>(n);
        for (int32_t i = 0; i < n; ++i)
            b.entries[i] = ANM_CLIP_SET_ENTRY{static_cast<uint32_t>(reinterpret_cast<uintptr_t>(NewClip())), 0, 0, heading};
        return reinterpret_cast<const ANM_CLIP_SET*>(&b);
    }
    void Place(float x, float z) { t.motion.current.position = VECTOR4{x, 0.0f, z, 1.0f}; }

    TEST_ACTOR t;
    CONTACT_RECORD contact{};
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
    std::vector<std::unique_ptr<SET_BLOCK>> sets;
};

// Outside live play the phase decides the list; in live play the distance to the offence's basket
// does.
TEST_F(WaitMoves, TheListFollowsThePhaseAndTheDistanceToTheBasket)
{
    Game_GetState()->phase = PHASE_DEAD_BALL;
    EXPECT_EQ(Mvs_WaitListFor(&t.actor), WAIT_LIST_DEAD_BALL);
    Game_GetState()->phase = PHASE_TIMEOUT;
    EXPECT_EQ(Mvs_WaitListFor(&t.actor), WAIT_LIST_TIMEOUT);
    Game_GetState()->phase = PHASE_WARMUP;
    EXPECT_EQ(Mvs_WaitListFor(&t.actor), WAIT_LIST_ELSEWHERE);
    Game_GetState()->phase = PHASE_LIVE;
    // Walks the length of the court in steps of 100. The wanted list comes from the actor's own
    // measured distance, so the loop needs no basket position: 900 gives the near list, 1000 the
    // middle one and 1300 the list for elsewhere. A distance of exactly 914.4 already counts as
    // middle.
    for (float z = -1400.0f; z <= 1400.0f; z += 100.0f) {
        Place(0.0f, z);
        const float d = Actor_GetDistanceToOffenseBasket(&t.actor);
        const int32_t want = d < 914.4f ? WAIT_LIST_LIVE_NEAR : d < 1219.2f ? WAIT_LIST_LIVE_MIDDLE : WAIT_LIST_ELSEWHERE;
        EXPECT_EQ(Mvs_WaitListFor(&t.actor), want) << z;
    }
    EXPECT_EQ(Mvs_WaitTurnRate(&t.actor), 7282.0f);
    // Phase and place stay as they were, so the control bit alone accounts for the higher turn
    // rate.
    t.control.stateBits = CONTROL_KEEP_STILL;
    EXPECT_EQ(Mvs_WaitTurnRate(&t.actor), 65536.0f);
}

// The move starts at 10.0. At 10.9 only 0.9 seconds have passed and the old clip stays although
// the phase has changed; at 11.0 the full second is enough, so the limit itself counts as passed.
TEST_F(WaitMoves, TheWaitingMoveChangesListOnlyASecondAfterTheLastChange)
{
    GameplayClock_Set(10.0f);
    Game_GetState()->phase = PHASE_DEAD_BALL;
    Mvs_StartMove(&t.actor, &MoveDesc_Wait);
    const ANM_CLIP* first = t.instance.slotA->clip;
    ASSERT_NE(first, nullptr);
    Game_GetState()->phase = PHASE_TIMEOUT;
    GameplayClock_Set(10.9f);
    Mvs_WaitUpdateFunction(&t.actor);
    EXPECT_EQ(t.instance.slotA->clip, first);
    GameplayClock_Set(11.0f);
    Mvs_WaitUpdateFunction(&t.actor);
    bool inTimeoutList = false;
    // The list is private; a clip of the timeout list is one the test gave it.
    for (const auto& c : clips) inTimeoutList |= c->Clip() == t.instance.slotA->clip;
    EXPECT_TRUE(inTimeoutList);
    // Since no two slots share a clip, a different pointer shows that another slot was chosen.
    EXPECT_NE(t.instance.slotA->clip, first);
}

TEST_F(WaitMoves, EdgeReactionsDrawAFittingRowOrTheStumble)
{
    const VECTOR4 point = {0, 0, 0, 1};
    Place(0.0f, -1400.0f);  // near the baseline at negative z
    // No row has been set in this test yet, so a start has nothing to draw from and returns 0.
    for (int32_t type : {16, 17, 18, 19}) EXPECT_EQ(Mvs_StartEdgeReaction(&t.actor, &point, type), 0) << type;
    EXPECT_EQ(Mvs_StartEdgeReaction(&t.actor, &point, 5), 0) << "no stumble row either";

    // A row for the other baseline fits here only through its mirrored set.
    const ANM_CLIP_SET* normal = NewSet(1);
    // Three clips against one in the normal set: the pointers tell which set was taken, and the
    // two extra clips serve as follow-ups.
    const ANM_CLIP_SET* mirrored = NewSet(3, 1000);
    const EDGE_REACTION_ROW row = {normal, mirrored, 5, EDGE_BASELINE_A};
    Wait_SetReactionRow(0, &row);
    // Guards the case itself: the actor must count as near baseline B while the row names baseline
    // A, or the mirrored set would not be what is tested.
    ASSERT_NE(Mvs_GetReactionFlags(&t.actor) & EDGE_BASELINE_B, 0u);
    ASSERT_EQ(Mvs_StartEdgeReaction(&t.actor, &point, 5), 1);
    EXPECT_EQ(t.moveState.current, &MoveDesc_EdgeReaction);
    EXPECT_EQ(t.instance.slotA->clip, Anm_ClipSetClip(mirrored, 0));
    // The follow-ups play in turn, then the default animation-over.
    Mvs_ReactionAnimationOverFunction(&t.actor);
    EXPECT_EQ(t.instance.slotA->clip, Anm_ClipSetClip(mirrored, 1));
    Mvs_ReactionAnimationOverFunction(&t.actor);
    EXPECT_EQ(t.instance.slotA->clip, Anm_ClipSetClip(mirrored, 2));
    Mvs_ReactionAnimationOverFunction(&t.actor);
    // Entries 0, 1 and 2 have all played, so the third end of an animation leaves the reaction.
    EXPECT_NE(t.moveState.current, &MoveDesc_EdgeReaction);

    // Type 23 takes the long kind; another type falls back to the stumble row.
    const EDGE_REACTION_ROW long23 = {normal, nullptr, 23, 0};
    Wait_SetReactionRow(1, &long23);
    // Cleared by hand so that a lock left by the previous reaction cannot refuse this start.
    t.moveState.lock = 0;
    ASSERT_EQ(Mvs_StartEdgeReaction(&t.actor, &point, 23), 1);
    EXPECT_EQ(t.moveState.current, &MoveDesc_EdgeReactionLong);
    // Type 8 is the stumble row. Type 6 has no row of its own, so the start below succeeds only
    // through this one.
    const EDGE_REACTION_ROW stumble = {normal, nullptr, 8, 0};
    Wait_SetReactionRow(2, &stumble);
    t.moveState.lock = 0;
    EXPECT_EQ(Mvs_StartEdgeReaction(&t.actor, &point, 6), 1);
    EXPECT_EQ(Mvs_StartEdgeReaction(&t.actor, &point, 17), 0);
    // The row count is one past the last valid index and gives null.
    EXPECT_EQ(Wait_GetReactionRow(EDGE_REACTION_ROWS), nullptr);
}

TEST_F(WaitMoves, RefereesWaitInADeadBallStanceAndReadTheBallInPlay)
{
    t.actor.kind = ACTOR_KIND_REFEREE;
    Game_GetState()->phase = PHASE_DEAD_BALL;
    Mvs_ChooseStanceMotionTable(&t.actor);
    EXPECT_EQ(t.moveState.locomotion.table, Wait_GetMotionTable(WAIT_TABLE_DEAD_BALL));
    EXPECT_TRUE(Mvs_IsInWaitingStance(&t.actor));
    Game_GetState()->phase = PHASE_LIVE;
    // The three distances show that the choice depends on the table already in use: 600 selects
    // the near table, 700 keeps it, and 800 changes it.
    Place(0.0f, 600.0f);  // the ball rests at the origin without a game ball
    Mvs_ChooseStanceMotionTable(&t.actor);
    EXPECT_EQ(t.moveState.locomotion.table, Wait_GetMotionTable(WAIT_TABLE_NEAR));
    Place(0.0f, 700.0f);  // between the thresholds: kept
    Mvs_ChooseStanceMotionTable(&t.actor);
    EXPECT_EQ(t.moveState.locomotion.table, Wait_GetMotionTable(WAIT_TABLE_NEAR));
    Place(0.0f, 800.0f);
    Mvs_ChooseStanceMotionTable(&t.actor);
    const MOTION_TABLE* far = t.moveState.locomotion.table;
    // Either table is accepted here; the test only requires that the near one has been left.
    EXPECT_TRUE(far == Wait_GetMotionTable(WAIT_TABLE_FAR) || far == Wait_GetMotionTable(WAIT_TABLE_TRAIL));
    // The referee still stands at 800, so the wish to move is what brings in the live table and
    // ends the waiting stance.
    t.control.desiredSpeed = 0.5f;
    Mvs_ChooseStanceMotionTable(&t.actor);
    EXPECT_EQ(t.moveState.locomotion.table, Wait_GetMotionTable(WAIT_TABLE_LIVE));
    EXPECT_FALSE(Mvs_IsInWaitingStance(&t.actor));
}

}  // namespace
