/*
 * Drives the behaviour stacks that decide what a court actor does, first with small recording
 * states on hand-built actors, then with the actors of a headless game. A state's update writes
 * its wishes into the actor's control record and returns a result that tells Bhv_RunTop whether to
 * keep it, drop it, go on to the state below or run again. The recording states share g_log, and
 * the game cases share g_ran and g_notified, so the fixtures clear these before a test. Some cases
 * also point global game state at local records, which has to be undone before those records die.
 */
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/guardman.h"
#include "basketball/code/ai/intent.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/inbounder.h"
#include "basketball/code/ai/injurystop.h"
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/teamreact.h"
#include "common/code/animation/move.h"
#include "common/code/camera/cameradirector.h"

#include <cmath>
#include <vector>

#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"
#include "common/code/animation/motion.h"
#include "common/code/standins/standin.h"

namespace {

// An actor with just the records a stack needs, wired together by address. The pointers lead into
// this same object, so a copy would still refer to the original's members; build it in place and
// don't copy it.
struct STACK_ACTOR {
    COURT_ACTOR actor{};
    CONTROL_RECORD control{};
    MOTION_RECORD motion{};
    BHV_STACK stack{};
    BHV_CONTROL_OUTPUT output{};
    uint32_t goal = 0;

    STACK_ACTOR()
    {
        actor.kind = ACTOR_KIND_REFEREE;
        actor.index = 7;
        actor.control = &control;
        actor.motion = &motion;
        actor.behaviours = &stack;
        stack.output = &output;
        // -1 marks the actor as run by the computer. Tests that need a user set an index of 0 or
        // more.
        control.controllerIndex = -1;
    }
};

// A log of updates and exits by state, and the result each update returns.
struct RUN_LOG {
    int32_t updates[4];
    int32_t exits[4];
    int32_t results[4];
};
RUN_LOG g_log;

template <int N>
int32_t Update(COURT_ACTOR*, int32_t*)
{
    ++g_log.updates[N];
    return g_log.results[N];
}
template <int N>
void Exit(COURT_ACTOR*, int32_t*)
{
    ++g_log.exits[N];
}

extern const BHV_STATE STATE_A;
extern const BHV_STATE STATE_B;
extern const BHV_STATE STATE_TRANSIENT;
extern const BHV_STATE STATE_MARK;
// The last field holds the state's own address, and the tests look states up by that address, so a
// new state has to name itself there.
const BHV_STATE STATE_A = {Update<0>, Exit<0>, 0, &STATE_A};
const BHV_STATE STATE_B = {Update<1>, Exit<1>, 0, &STATE_B};
const BHV_STATE STATE_TRANSIENT = {Update<2>, Exit<2>, BHV_FLAG_TRANSIENT, &STATE_TRANSIENT};
const BHV_STATE STATE_MARK = {Update<3>, Exit<3>, BHV_FLAG_MARK_GOAL, &STATE_MARK};

// Pushes a copy of itself and asks to run it at once.
extern const BHV_STATE STATE_CHAIN;
// With the rerun result, the fresh copy on top runs in the same call and pushes again, so the
// chain has no end of its own and stops only at the runner's limit.
int32_t ChainUpdate(COURT_ACTOR* actor, int32_t*)
{
    ++g_log.updates[0];
    Bhv_Push(actor, &STATE_CHAIN);
    return BHV_RESULT_RERUN;
}
const BHV_STATE STATE_CHAIN = {ChainUpdate, nullptr, 0, &STATE_CHAIN};

class BehaviourStackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        g_log = RUN_LOG{};
    }
    void TearDown() override { StandIn_Reset(); }
};

TEST_F(BehaviourStackTest, PushOntoATransientTopReplacesIt)
{
    STACK_ACTOR a;
    Bhv_Push(&a.actor, &STATE_A);
    Bhv_Push(&a.actor, &STATE_TRANSIENT);
    EXPECT_EQ(a.stack.depth, 2);
    Bhv_Push(&a.actor, &STATE_B);
    EXPECT_EQ(a.stack.depth, 2) << "the transient top goes first";
    EXPECT_EQ(g_log.exits[2], 1);
    EXPECT_TRUE(Bhv_IsCurrent(&a.stack, &STATE_B));
    // Frames fill from index 0 upward, so the oldest state stays in frame 0 while the one above it
    // is replaced.
    EXPECT_EQ(Bhv_Find(&a.stack, &STATE_A), &a.stack.frames[0]);
}

// What the moves and rules ask of a stack: a state anywhere on it counts, under other states too;
// a number no state stands for, or a state not on it, answers none.
TEST_F(BehaviourStackTest, TheStackSaysWhichNamedStatesItHolds)
{
    STACK_ACTOR a;
    EXPECT_EQ(Bhv_RecordHoldsState(&a.actor, BHV_RECORD_SHOOTING), 0);
    Bhv_Push(&a.actor, &Bhv_ShotState);
    Bhv_Push(&a.actor, &STATE_A);
    EXPECT_EQ(Bhv_RecordHoldsState(&a.actor, BHV_RECORD_SHOOTING), 1) << "under another state";
    EXPECT_EQ(Bhv_RecordHoldsState(&a.actor, BHV_RECORD_REACTION_POSE), 0);
    EXPECT_EQ(Bhv_RecordHoldsState(&a.actor, BHV_RECORD_NO_BOX_OUT_A), 0);
    // 99 stands for no state, and the answer is 0 even though the stack is not empty.
    EXPECT_EQ(Bhv_RecordHoldsState(&a.actor, 99), 0);
    Bhv_Push(&a.actor, &Bhv_ReactState);
    EXPECT_EQ(Bhv_RecordHoldsState(&a.actor, BHV_RECORD_REACTION_POSE), 1);
    EXPECT_EQ(Bhv_IsHoldingBall(&a.actor), 0);
    EXPECT_EQ(Bhv_IsInSceneBehaviour(&a.actor), 0);
    // The two named states go on top of the earlier ones, and the helper for the ball still finds
    // its state beneath the attendant.
    Bhv_Push(&a.actor, &Bhv_InbounderHoldBall);
    Bhv_Push(&a.actor, &Bhv_InjuryAttendant);
    EXPECT_EQ(Bhv_IsHoldingBall(&a.actor), 1);
    EXPECT_EQ(Bhv_IsInSceneBehaviour(&a.actor), 1);
    EXPECT_EQ(Bhv_RecordHoldsState(nullptr, BHV_RECORD_SHOOTING), 0);
    EXPECT_EQ(Bhv_IsHoldingBall(nullptr), 0);
}

TEST_F(BehaviourStackTest, AFullStackHandsBackAFrameOffTheStack)
{
    STACK_ACTOR a;
    // One slot is left for STATE_B, so the stack is exactly full with B on top. That makes it
    // possible to tell below which state really ran after the extra push.
    for (int32_t i = 0; i < BHV_STACK_DEPTH - 1; ++i) Bhv_Push(&a.actor, &STATE_A);
    Bhv_Push(&a.actor, &STATE_B);
    // The count is read first because the test relies on the difference and not on the counter
    // starting from zero.
    const uint32_t lostBefore = Bhv_GetLostPushCount();
    BHV_FRAME* extra = Bhv_Push(&a.actor, &STATE_A);
    ASSERT_NE(extra, nullptr);
    // A full stack still yields a frame, but one outside its own array. A caller may therefore
    // fill in the data words without checking for null, and what it writes cannot damage a live
    // frame.
    EXPECT_TRUE(extra < &a.stack.frames[0] || extra > &a.stack.frames[BHV_STACK_DEPTH - 1]);
    extra->data[BHV_FRAME_WORDS - 1] = 5;  // writable
    EXPECT_EQ(a.stack.depth, BHV_STACK_DEPTH);
    EXPECT_EQ(Bhv_GetLostPushCount(), lostBefore + 1) << "the lost push shows";
    Bhv_RunTop(&a.actor, &a.stack);
    EXPECT_EQ(g_log.updates[1], 1) << "the 15th state runs";
    EXPECT_EQ(g_log.updates[0], 0);
}

TEST_F(BehaviourStackTest, ResultsRunBelowNothingOrTheNewState)
{
    struct CASE {
        int32_t result;
        int32_t belowRuns;
        int32_t depthAfter;
    };
    // Result 3 drops B and runs A in the same call, result 1 drops B and leaves A for later, and 0
    // keeps both. Depth therefore goes from 2 to 1, 1 and 2, and only the first case counts an
    // update of A.
    const CASE cases[] = {{3, 1, 1}, {1, 0, 1}, {0, 0, 2}};
    for (const CASE& c : cases) {
        g_log = RUN_LOG{};
        STACK_ACTOR a;
        Bhv_Push(&a.actor, &STATE_A);
        Bhv_Push(&a.actor, &STATE_B);
        // Set after the log is cleared, since the clearing also wipes the results. A's own result
        // stays 0, so A remains on the stack when it runs.
        g_log.results[1] = c.result;
        Bhv_RunTop(&a.actor, &a.stack);
        EXPECT_EQ(g_log.updates[0], c.belowRuns) << "result " << c.result;
        EXPECT_EQ(a.stack.depth, c.depthAfter) << "result " << c.result;
    }
}

TEST_F(BehaviourStackTest, AChainOfRerunsIsCutAtElevenUpdates)
{
    STACK_ACTOR a;
    Bhv_Push(&a.actor, &STATE_CHAIN);
    Bhv_RunTop(&a.actor, &a.stack);
    EXPECT_EQ(g_log.updates[0], BHV_MAX_UPDATES);
    // Each of the 11 updates pushes one copy on top of the first, giving 12 frames. That fits in
    // the stack, so the count isn't cut short by lost pushes.
    EXPECT_EQ(a.stack.depth, 1 + BHV_MAX_UPDATES);
}

TEST_F(BehaviourStackTest, GoalMarkFollowsTheTop)
{
    STACK_ACTOR a;
    // The pools have to be set up before a table can be attached. The same call at the end drops
    // the table that was tied to this test's local actor.
    Intent_InitPools();
    INTENT_TABLE* table = Intent_AttachTable(&a.actor);
    ASSERT_NE(table, nullptr);
    Bhv_Push(&a.actor, &STATE_MARK);
    EXPECT_TRUE(Intent_IsHeld(table)) << "a marking state holds the intentions";
    Bhv_Push(&a.actor, &STATE_MARK);
    // What decides is the state that becomes the top after the pop, not the one that leaves: here
    // another marking state is uncovered, so the hold survives.
    Bhv_Pop(&a.actor);
    EXPECT_TRUE(Intent_IsHeld(table)) << "popped onto a marking state: kept";
    // Start the second half from an empty stack, so that STATE_A is what the pop uncovers.
    Bhv_ClearAll(&a.actor);
    Bhv_Push(&a.actor, &STATE_A);
    Bhv_Push(&a.actor, &STATE_MARK);
    Bhv_Pop(&a.actor);
    EXPECT_FALSE(Intent_IsHeld(table)) << "popped onto another state: cleared";
    Intent_InitPools();
}

TEST_F(BehaviourStackTest, NullAndEmptyStacksAnswerNothing)
{
    EXPECT_EQ(Bhv_Find(nullptr, &STATE_A), nullptr);
    EXPECT_EQ(Bhv_GetTop(nullptr), nullptr);
    EXPECT_FALSE(Bhv_IsCurrent(nullptr, &STATE_A));
    EXPECT_EQ(Bhv_IsPickupArmed(nullptr), 0);
    STACK_ACTOR a;
    EXPECT_EQ(Bhv_GetTop(&a.stack), nullptr);
    // Popping an empty stack leaves the depth at 0; it must not go negative, because the depth is
    // used to find the top frame.
    Bhv_Pop(&a.actor);
    EXPECT_EQ(a.stack.depth, 0);
    // A depth beyond the array gives no top frame instead of one read past the end, and PopTo then
    // brings the depth back to a valid value.
    a.stack.depth = 40;  // corrupt depth
    EXPECT_EQ(Bhv_GetTop(&a.stack), nullptr);
    Bhv_PopTo(&a.actor, 0);
    EXPECT_EQ(a.stack.depth, 0);
}

TEST_F(BehaviourStackTest, RunTopClearsCodesOutsideTheTableAndSavesTheOutput)
{
    // One code just past the table, one far past it and one negative, so both ends of the range
    // check are covered.
    const int32_t codes[] = {144, 500, -1};
    for (int32_t code : codes) {
        STACK_ACTOR a;
        a.control.requestedMove = code;
        a.control.desiredSpeed = 0.5f;
        // The stack is empty here, so no state touches the control record. The cleared code and
        // the saved magnitude come from the runner itself.
        Bhv_RunTop(&a.actor, &a.stack);
        EXPECT_EQ(a.control.requestedMove, 0) << code;
        EXPECT_EQ(a.output.actionCode, 0);
        EXPECT_FLOAT_EQ(a.output.magnitude, 0.5f);
    }
}

TEST_F(BehaviourStackTest, StopCpuControlLeavesUsersAlone)
{
    STACK_ACTOR a;
    a.control.desiredSpeed = 0.7f;
    // Three bits go in and only 0x4 comes out: stopping takes away 0x1 and 0x40 and leaves the
    // rest of the word as it was.
    a.control.stateBits = 0x1u | 0x40u | 0x4u;
    Bhv_StopCpuControl(&a.actor);
    EXPECT_EQ(a.control.desiredSpeed, 0.0f);
    EXPECT_EQ(a.control.stateBits, 0x4u);
    // An index of 0 is already a user, so the same call must leave the speed alone.
    a.control.controllerIndex = 0;
    a.control.desiredSpeed = 0.7f;
    Bhv_StopCpuControl(&a.actor);
    EXPECT_EQ(a.control.desiredSpeed, 0.7f);
}

}  // namespace

#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "core/maths.h"

namespace {

// Replaces the two sides in the global game state with records of its own. Tests compare an
// actor's team pointer with these to put him on offence, on defence or on neither side.
class BehaviourUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        g_log = RUN_LOG{};
        state = Game_GetState();
        // The whole state is copied, because tests also change the phase. Without the copy back in
        // TearDown, the global state would keep pointing at this fixture's destroyed records.
        saved = *state;
        state->offence = &attack;
        state->defence = &defend;
    }
    void TearDown() override
    {
        *state = saved;
        StandIn_Reset();
    }
    GAME_STATE* state = nullptr;
    GAME_STATE saved{};
    TEAM_AI_RECORD attack{};
    TEAM_AI_RECORD defend{};
};

TEST_F(BehaviourUpdateTest, AnEmptyStackGetsTheDefaultOfItsPhase)
{
    struct CASE {
        int32_t phase;
        int32_t side;  // 0 offence, 1 defence, 2 neither
        uint32_t offenceDefaults;
        uint32_t defenceDefaults;
    };
    // In phase 9 the side decides, and an actor on neither side gets no default. In phase 7 an
    // actor who isn't on defence gets the offence default, so side 2 differs between the two
    // phases. Phase 5 gives none to an attacker.
    const CASE cases[] = {{9, 0, 1, 0}, {9, 1, 0, 1}, {9, 2, 0, 0}, {7, 2, 1, 0}, {7, 1, 0, 1}, {5, 0, 0, 0}};
    for (const CASE& c : cases) {
        StandIn_Reset();
        STACK_ACTOR a;
        TEAM_AI_RECORD other{};
        a.actor.kind = ACTOR_KIND_PLAYER;
        a.actor.team = c.side == 0 ? &attack : c.side == 1 ? &defend : &other;
        a.control.desiredSpeed = 0.8f;
        state->phase = c.phase;
        Bhv_RunTopWithDefault(&a.actor);
        // The offence default may lie anywhere on the stack for this check, whereas the guard
        // state below has to be the top one.
        EXPECT_EQ(Bhv_Find(a.actor.behaviours, &Bhv_OffenceDefaultState) != nullptr ? 1u : 0u, c.offenceDefaults)
            << c.phase << "/" << c.side << ": the offence default";
        EXPECT_EQ(static_cast<uint32_t>(Bhv_IsCurrent(a.actor.behaviours, &Bhv_GuardMan)), c.defenceDefaults)
            << c.phase << "/" << c.side << ": the defence default guards";
        if (c.defenceDefaults != 0) {
            EXPECT_EQ(Bhv_Find(a.actor.behaviours, &Bhv_GuardHold), nullptr) << "no delayed hold";
        }
        if (c.phase == 5) {
            EXPECT_EQ(a.control.desiredSpeed, 0.0f) << "outside 7 and 9 computer control stops";
        }
    }
}

TEST_F(BehaviourUpdateTest, AnInactiveActorKeepsItsSavedOutputAndRunsNothing)
{
    STACK_ACTOR a;
    // Flag 0x1 marks the actor inactive. His update then copies the saved output back to the
    // control record, so the speed of 0.3 returns and the pushed state isn't run.
    a.actor.flags = 0x1;
    a.output.magnitude = 0.3f;
    a.output.actionCode = 12;
    Bhv_Push(&a.actor, &STATE_A);
    Bhv_UpdateActor(&a.actor);
    EXPECT_EQ(g_log.updates[0], 0);
    EXPECT_FLOAT_EQ(a.control.desiredSpeed, 0.3f);
    EXPECT_EQ(a.output.actionCode, 12);
}

// The computer's guard writes its own stick: 0.6 toward +x.
int32_t GuardStick(COURT_ACTOR* actor, int32_t*)
{
    // The log holds integers, so the speed is passed in tenths: 6 gives 0.6.
    actor->control->desiredSpeed = g_log.results[0] / 10.0f;
    actor->control->desiredHeading = 16384;
    return 0;
}
extern const BHV_STATE STATE_GUARD;
const BHV_STATE STATE_GUARD = {GuardStick, nullptr, 0, &STATE_GUARD};

TEST_F(BehaviourUpdateTest, DefenceAssistBlendsTheSticks)
{
    // The assist works on a defender who walks through the locomotion move.
    MOVE_STATE walking{};
    walking.current = &MoveDesc_OffBallLocomotion;
    struct CASE {
        int32_t userDirection;
        int32_t cpuTenths;
        // w is the computer's share in the direction and m its share in the magnitude; the two are
        // blended separately.
        float w;
        float m;
    };
    // The computer points at 16384. A user at 0 is 90 degrees off and gets 2/3 * 0.9 + 1/3 * 0.6 =
    // 0.8. One 3000 units off, about 16 degrees, takes the computer's 0.6 and half its direction.
    // One 21845 units off, 120 degrees, keeps his own stick.
    const CASE cases[] = {{0, 6, 1.0f / 6.0f, 1.0f / 3.0f}, {16384 - 3000, 6, 0.5f, 1.0f}, {16384 - 21845, 6, 0.0f, 0.0f}};
    for (const CASE& c : cases) {
        STACK_ACTOR a;
        a.actor.kind = ACTOR_KIND_PLAYER;
        a.actor.team = &defend;
        a.control.controllerIndex = 0;
        a.actor.moveState = &walking;
        a.control.desiredSpeed = 0.9f;
        a.control.desiredHeading = c.userDirection;
        g_log.results[0] = c.cpuTenths;
        Bhv_Push(&a.actor, &STATE_GUARD);
        Bhv_DefenceSteerAssist(&a.actor);
        const float cpu = 0.6f;
        EXPECT_NEAR(a.control.desiredSpeed, (1.0f - c.m) * 0.9f + c.m * cpu, 1e-5f) << c.userDirection;
        // Headings have 65536 units to a turn, with 0 along +z and 16384 along +x, so the sine
        // gives x and the cosine z.
        const float ua = static_cast<float>(static_cast<int16_t>(c.userDirection)) * MATH_ANGLE_TO_RADIANS;
        // The computer's stick lies wholly along +x, so it adds to x and not to z. For the user at
        // 0 this gives x = 0.1 and z = 0.75, a heading of about 7.6 degrees.
        const float x = c.w * cpu + (1.0f - c.w) * 0.9f * std::sin(ua);
        const float z = (1.0f - c.w) * 0.9f * std::cos(ua);
        EXPECT_NEAR(a.control.desiredHeading, Math_Atan2ToAngle(x, z), 2) << c.userDirection;
    }
    // A computer stick below 0.4: magnitude 0.4 b + 0.6 u, the user's direction.
    STACK_ACTOR a;
    a.actor.kind = ACTOR_KIND_PLAYER;
    a.actor.team = &defend;
    a.control.controllerIndex = 0;
    a.actor.moveState = &walking;
    a.control.desiredSpeed = 0.9f;
    a.control.desiredHeading = 100;
    g_log.results[0] = 2;
    Bhv_Push(&a.actor, &STATE_GUARD);
    Bhv_DefenceSteerAssist(&a.actor);
    // 0.08 + 0.54 = 0.62: a weak computer stick slows the user a little but doesn't turn him.
    EXPECT_NEAR(a.control.desiredSpeed, 0.4f * 0.2f + 0.6f * 0.9f, 1e-5f);
    EXPECT_EQ(a.control.desiredHeading, 100);
}

}  // namespace

#include "basketball/code/ai/actorpool.h"
#include "tests/support/headless_game.h"
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/ai/injurystop.h"
#include "hpl/code/gamemodes/specialactors.h"
#include "basketball/code/ai/stoppage.h"

namespace {

TEST(BehaviourInitTest, StacksGoToTeamPlayersThenBenchThenTheRest)
{
    StandIn_Reset();
    HEADLESS_GAME game;
    ASSERT_TRUE(game.Start());
    // n runs on through the three loops, so each group has to begin at the block right after the
    // previous group's last one.
    int32_t n = 0;
    for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr; p = Actor_NextInKindList(p), ++n) {
        ASSERT_EQ(p->behaviours, Bhv_GetStackBlock(n)) << "team players first, in list order";
        EXPECT_EQ(p->behaviours->flags, 3u);
        EXPECT_EQ(p->behaviours->output, Bhv_GetOutputBlock(n));
    }
    EXPECT_GT(n, 0);
    for (COURT_ACTOR* b = Actor_GetBenchList(); b != nullptr; b = Actor_NextInKindList(b), ++n) {
        ASSERT_EQ(b->behaviours, Bhv_GetStackBlock(n)) << "then the bench";
        EXPECT_EQ(b->behaviours->flags, 1u);
    }
    // This list is chained by nextActor and holds all kinds, so the players and bench actors
    // already counted are skipped. Once the blocks run out, the remaining actors are skipped too.
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH || n >= BHV_STACK_COUNT) continue;
        ASSERT_EQ(a->behaviours, Bhv_GetStackBlock(n++)) << "then every other actor";
        EXPECT_EQ(a->behaviours->flags, 0u);
    }
    EXPECT_EQ(Bhv_GetAssignedCount(), n);
    // Without at least one announcer, the loop below would pass without checking anything.
    ASSERT_GT(Announcers_GetPoolCount(), 0);
    for (ANNOUNCER_ACTOR* r = Announcers_GetList(); r != nullptr; r = r->next) {
        EXPECT_EQ(Actor_IsHidden(&r->actor), 1) << "the special modes' init hides the announcers";
    }
    EXPECT_EQ(Stoppage_IsActive(), 0) << "the stoppage record starts cleared";
    EXPECT_EQ(Stoppage_WasRecent(), 0) << "no stoppage has ended yet";
    EXPECT_EQ(FreeThrow_GetInstantPlacement(), 0) << "the free throws' instant placement starts off";
    EXPECT_EQ(Bhv_IsInjuryStartDone(), 0) << "the injury stoppage's start is armed";
    // A few frames of the real game may push states of their own, and no player's stack may grow
    // beyond its array.
    game.Run(3);
    for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr; p = Actor_NextInKindList(p)) {
        EXPECT_LE(p->behaviours->depth, BHV_STACK_DEPTH);
    }
    game.Stop();
    StandIn_Reset();
}

}  // namespace

#include "basketball/code/ai/ball.h"

namespace {

// The team players and the other actors of a headless game in the order their top states ran.
std::vector<COURT_ACTOR*> g_ran;
// Returning 0 keeps the state on the stack, and one entry is added for each run, so the vector
// shows the order of the update.
int32_t RecordRun(COURT_ACTOR* actor, int32_t*)
{
    g_ran.push_back(actor);
    return 0;
}
extern const BHV_STATE STATE_RECORD;
const BHV_STATE STATE_RECORD = {RecordRun, nullptr, 0, &STATE_RECORD};

// Asks for action code 5 and leaves it there.
int32_t AskCode5(COURT_ACTOR* actor, int32_t*)
{
    actor->control->requestedMove = 5;
    return 0;
}
extern const BHV_STATE STATE_CODE5;
const BHV_STATE STATE_CODE5 = {AskCode5, nullptr, 0, &STATE_CODE5};

// The codes a control record's callback has heard, oldest first.
std::vector<intptr_t> g_notified;
void Notify(COURT_ACTOR*, intptr_t code) { g_notified.push_back(code); }

// Runs the update on a started headless game, with the stacks emptied and computer control records
// lent to its actors. The records belong to the fixture, so they may be used only between SetUp
// and TearDown.
class BehaviourGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        ASSERT_TRUE(game.Start());
        // The game's actors have no control records of their own yet: each gets one here.
        int32_t n = 0;
        // The second bound keeps n inside the controls array when the game has more actors than
        // there are stack blocks.
        for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr && n < BHV_STACK_COUNT; a = a->nextActor, ++n) {
            controls[n] = CONTROL_RECORD{};
            controls[n].controllerIndex = -1;
            a->control = &controls[n];
            Bhv_ClearAll(a);
        }
        g_ran.clear();
        g_notified.clear();
    }
    void TearDown() override
    {
        // The lent records die with the fixture, so the actors let go of them before the game
        // stops.
        for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) a->control = nullptr;
        game.Stop();
        Game_GetState()->phase = PHASE_NONE;
        StandIn_Reset();
    }
    // Gives the side's first player in list order, or null when it has nobody on court, so callers
    // check the result.
    COURT_ACTOR* FirstOf(const TEAM_AI_RECORD* side)
    {
        for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr; p = Actor_NextInKindList(p))
            if (p->team == side) return p;
        return nullptr;
    }
    HEADLESS_GAME game;
    CONTROL_RECORD controls[BHV_STACK_COUNT];
};

TEST_F(BehaviourGameTest, InTheInboundOnlyAnArmedAttackerPicksUpAFreeBallByHimself)
{
    GAME_STATE* state = Game_GetState();
    ASSERT_NE(state->offence, nullptr);
    COURT_ACTOR* attacker = FirstOf(state->offence);
    COURT_ACTOR* defender = FirstOf(state->defence);
    ASSERT_NE(attacker, nullptr);
    ASSERT_NE(defender, nullptr);
    // Every ball has to be free: a held one is released first, then its state is set to 0, so that
    // a pick-up is possible in all three cases.
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = b->nextBall) {
        if (b->holder != nullptr) Ball_Release(b, 0);
        Ball_SetState(b, 0);
    }
    struct CASE {
        COURT_ACTOR* player;
        int32_t phase;
        uint32_t pickups;
    };
    // All three players are armed and differ only in side and phase. The defender is refused in
    // the dead ball and allowed in live play, which shows that the phase holds him back and not
    // his side alone.
    const CASE cases[] = {{attacker, PHASE_DEAD_BALL, 1}, {defender, PHASE_DEAD_BALL, 0}, {defender, PHASE_LIVE, 1}};
    for (const CASE& c : cases) {
        StandIn_ClearLog();
        state->phase = c.phase;
        c.player->control->controllerIndex = 0;
        c.player->control->flags = 0;  // a user in no mode (the dead ball's defence default set 0x40)
        c.player->control->desiredSpeed = 0.0f;
        // This 0x40 is the button block in stateBits, a different field from the flags word
        // cleared above. Its disappearance is the sign that a pick-up was tried.
        c.player->control->stateBits = 0x40;
        Bhv_SetPickupArmed(c.player->behaviours, 1);
        Bhv_UpdateTeamPlayers();
        // The user's own pick-up try clears his pick-up button block (the grab itself needs the
        // clip package, which this game has not got); a player who may not try keeps it.
        EXPECT_EQ(c.player->control->stateBits & 0x40u, c.pickups != 0 ? 0u : 0x40u) << "phase " << c.phase;
        // Back to the computer, so that the next case has a single user.
        c.player->control->controllerIndex = -1;
    }
}

TEST_F(BehaviourGameTest, RememberModeKeepsTheCodeAcrossTheBehaviours)
{
    COURT_ACTOR* p = Actor_GetOnCourtPlayers();
    ASSERT_NE(p, nullptr);
    p->control->controllerIndex = 0;
    p->control->notify = Notify;
    Bhv_Push(p, &STATE_CODE5);
    struct CASE {
        uint32_t mode;
        int32_t expected;
    };
    // A kept user code (92) is remembered under 0x100000; without it the behaviour's code stands.
    // A user plays and the director's replay shot has cut twice, so the presentation keeps the
    // player in his assisted mode.
    GameSettings_SetControllerSide(0, 1);
    CameraDirector_Init();
    CameraDirector_StartShot(13);
    CameraDirector_CutNow();
    // Both cases start with 92 requested, and the state overwrites it with 5 during the update.
    // With 0x100000 the 92 is put back afterwards; with 0x40 alone the 5 remains.
    const CASE cases[] = {{0x100000u | 0x40u, 92}, {0x40u, 5}};
    for (const CASE& c : cases) {
        g_notified.clear();
        p->control->flags = static_cast<int32_t>(c.mode);
        p->control->requestedMove = 92;
        Bhv_UpdateTeamPlayers();
        EXPECT_EQ(p->control->requestedMove, c.expected) << std::hex << c.mode;
        if (c.mode & 0x100000u) {
            ASSERT_FALSE(g_notified.empty());
            // Only the last call is checked, so earlier calls during the same update don't matter.
            EXPECT_EQ(g_notified.back(), 92) << "the callback hears the remembered code";
        }
    }
    // The camera, the callback and the controller's side outlast this test's body, so they are put
    // back by hand.
    CameraDirector_Clear();
    p->control->notify = nullptr;
    GameSettings_SetControllerSide(0, 0);
}

TEST_F(BehaviourGameTest, TeamPlayersRunBeforeEveryOtherActor)
{
    int32_t teamPlayers = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->behaviours == nullptr) continue;
        // An inactive actor runs nothing, so the flag is cleared to let the recording state run on
        // everyone who has a stack.
        a->flags &= ~0x1u;
        Bhv_ClearAll(a);
        Bhv_Push(a, &STATE_RECORD);
        if (!Actor_IsNotTeamPlayer(a)) ++teamPlayers;
    }
    ASSERT_GE(teamPlayers, 10);
    Bhv_UpdateAll();
    // If only team players had run, the order check below would hold without proving anything.
    ASSERT_GT(g_ran.size(), static_cast<size_t>(teamPlayers)) << "other actors ran too";
    for (size_t i = 0; i < g_ran.size(); ++i) {
        // Index i belongs to a team player exactly while it is below their number. A single other
        // actor running early, or a team player running late, breaks the equality.
        EXPECT_EQ(Actor_IsNotTeamPlayer(g_ran[i]) == 0, i < static_cast<size_t>(teamPlayers)) << "run " << i;
    }
    size_t i = 0;
    for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr && i < g_ran.size(); p = Actor_NextInKindList(p), ++i) {
        EXPECT_EQ(g_ran[i], p) << "team players in list order";
    }
}

}  // namespace
