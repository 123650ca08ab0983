/*
 * Tests the alley-oop from the lob's limits to the hands on the rim and the height fitting of the
 * jump. The first tests feed plain numbers to stand-alone functions; the others drive a receiver
 * and a passer through one shared plan, read back with Mvs_GetAlleyOopPlan. Control runs in a
 * fixed order: clips go into the row tables, Mvs_InitAlleyOop follows, a plan is made and
 * committed, and the waiting receiver jumps once the clock reaches the plan's start delay. In the
 * finish move a touch callback hands him the ball, and the finish update then works the hands and
 * root. The plan, clip tables, ball pool, clock and actor list live outside the test objects, so
 * each test builds them up and takes them down again.
 */
#include "basketball/code/basket.h"
#include "basketball/code/ai/alleyoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "tests/basketball/ai/face_fixture.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmsteer.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/stumble.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/anmactor.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/gameplay_clock.h"
#include "tests/support/court_cues.h"

namespace {

TEST(AlleyOopLob, ALobMustLeaveInTimeFlyNotTooFastAndPeakOnASaneArc)
{
    struct CASE {
        float flight, catchHeight, distance;
        bool feasible;
        const char* what;
    } cases[] = {
        {1.35f, 304.8f, 500.0f, true, "apex 373 cm"},
        {0.85f, 304.8f, 300.0f, true, "apex 305 cm"},
        {1.55f, 304.8f, 500.0f, false, "apex 425 cm, above 417.576"},
        {0.65f, 182.88f, 100.0f, false, "apex 194 cm, under 243.84"},
        {0.44f, 304.8f, 50.0f, false, "leaves less than 0.1 s before the catch"},
        {1.35f, 304.8f, 1300.0f, false, "faster than 1219.2 cm/s"},
    };
    for (const CASE& c : cases) EXPECT_EQ(Pass_IsLobFeasible(c.flight, c.catchHeight, c.distance) != 0, c.feasible) << c.what;
}

// A low factor speeds up both the jump and the landing, 1.0 leaves the jump alone, and a high
// factor slows them. At 1.7 the two part ways: 0.9 for the jump but 0.8 for the landing.
TEST(AlleyOopLob, TheHeightFactorSetsTheJumpAndLandingRates)
{
    EXPECT_FLOAT_EQ(Mvs_AlleyOopJumpRate(0.8f), 1.08f);
    EXPECT_FLOAT_EQ(Mvs_AlleyOopJumpRate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mvs_AlleyOopJumpRate(1.7f), 0.9f);
    EXPECT_FLOAT_EQ(Mvs_AlleyOopLandingRate(1.7f), 0.8f);
    EXPECT_FLOAT_EQ(Mvs_AlleyOopLandingRate(0.8f), 1.08f);
}

// A receiver (0) 800 cm in front of the basket he attacks, facing it, and a passer (1) to his
// side; row 0's clip rises 100 cm over a second with take-off, catch, finish and landing tokens.
class AlleyOopTest : public ::testing::Test {
public:
    // Also called by hand between cases of one test, so it must write every field that a case may
    // have changed; the actors and records are not constructed anew.
    void SetUp() override
    {
        StandIn_Reset();
        Anm_InitChannels();  // every slot's channels fresh, with their root records
        SetFrameTime(1.0f / 60.0f);
        for (int32_t i = 0; i < 2; ++i) {
            a[i].moveState.current = &MoveDesc_Stand;
            a[i].moveState.lock = 0;
            a[i].moveState.moveFlags = 2;
            Anm_SetActorFacing(&a[i].actor, 0);
            a[i].actor.contact = &contacts[i];
            a[i].actor.index = i;
            a[i].actor.ballMask = ~0u;
            // Roster player and game record point at each other, and the actor reaches the roster
            // player through an integer-sized owner field, so these arrays must outlive any use of
            // the actors.
            a[i].actor.owner = reinterpret_cast<intptr_t>(&roster[i]);
            roster[i].gameRecord = &records[i];
            roster[i].height = 200.0f;
            records[i].rosterPlayer = &roster[i];
            // 80 clears each rating minimum these tests rely on, so a refusal case needs to lower
            // just one number.
            for (int32_t& r : records[i].ratingCache) r = 80;
            roster[i].ratings[5] = 80;  // a dunker
        }
        // The basket he attacks is at z = 1272.54, so he stands at z = 472.54 and facing 0 looks
        // along +z towards it.
        a[0].motion.current.position = {0.0f, 0.0f, 1272.54f - 800.0f, 1.0f};
        a[1].motion.current.position = {400.0f, 0.0f, 700.0f, 1.0f};
        Actor_SetAllActors(&a[0].actor);
        // The actor list is linked by hand: the receiver is its head and the passer follows.
        a[0].actor.nextActor = &a[1].actor;
        SetNow(10.0f);
        CLIP_WRITER_CLIP c = ClipFixture_OneSecond(0.0f, 100.0f, 100.0f);
        // Token ids in time order: 36 take-off, 19 catch, 28 finish, 37 landing. With a root that
        // rises 100 cm in the second, a token's time gives its root height directly, so landing at
        // 0.9 s means 90 cm.
        c.tokens = {{36, 0.2f, {}}, {19, 0.5f, {}}, {28, 0.7f, {}}, {37, 0.9f, {}}};
        clip = std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c));
        loaded = clip->Loaded();
        // Table 0 holds the rows for passed lobs and table 1 those for a ball already in flight.
        // Mvs_InitAlleyOop is run after each change of clips, before anything is planned from the
        // tables.
        Mvs_SetAlleyOopClip(0, 0, loaded, nullptr);
        Mvs_InitAlleyOop();
        Ball_CreatePool(1);
        ball = Ball_GetGameBall();
        // The ball borrows a body owned by this fixture, so TearDown takes the pointer away before
        // the pool is released.
        ball->physics = &physics;
    }
    // Takes back the pointers that global tables, ball and actor list hold into this fixture. It
    // runs even when a fatal assertion has cut a test short, so the clean-up at the end of a test
    // body is not relied on.
    void TearDown() override
    {
        for (int32_t t = 0; t < 2; ++t) {
            for (int32_t i = 0; i < ALLEY_OOP_PASS_ROWS; ++i) Mvs_SetAlleyOopClip(t, i, nullptr, nullptr);
        }
        Mvs_InitAlleyOop();
        for (int32_t i = 0; i < 4; ++i) Mvs_SetCollisionSet(i, nullptr);
        Anm_InitChannels();  // the moves' clips and scripts stay with these actors' slots otherwise
        AniScript_ResetRimParameters();
        ball->holder = nullptr;
        ball->physics = nullptr;
        Ball_ReleasePool();
        Actor_ClearAllActors();
        TimerRoot_Clear();
        StandIn_Reset();
    }
    void SetNow(float t) { GameplayClock_Set(t); }
    // Public: the refusal cases change them.
    TEST_ACTOR a[2];
    CONTACT_RECORD contacts[2]{};
    PLAYER_RECORD roster[2]{};
    PLAYER_GAME_RECORD records[2]{};
    BALL_BODY physics{};
    BALL_RECORD* ball = nullptr;
    std::unique_ptr<CLIP_MEMORY> clip;
    // Points into the memory owned by clip and is valid only as long as that is.
    const ANM_CLIP* loaded = nullptr;
    std::vector<std::unique_ptr<CLIP_MEMORY>> more;  // alive while an actor may still play them

    // Row 0 a dunk whose hands grab the rim at 0.6 s and let go at 0.8 s.
    const ANM_CLIP* RimClip()
    {
        // The same clip with two more tokens: 29, the rim grab, and 30, the release.
        CLIP_WRITER_CLIP c = ClipFixture_OneSecond(0.0f, 100.0f, 100.0f);
        c.tokens = {{36, 0.2f, {}}, {19, 0.5f, {}}, {29, 0.6f, {}}, {28, 0.7f, {}}, {30, 0.8f, {}}, {37, 0.9f, {}}};
        // Growing the vector moves only the unique_ptrs, not the clips they own, so pointers
        // handed out earlier stay valid.
        more.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c)));
        const ANM_CLIP* rim = more.back()->Loaded();
        Mvs_SetAlleyOopClip(0, 0, rim, nullptr);
        Mvs_InitAlleyOop();
        return rim;
    }
    // Planned, committed and jumped: the receiver in the finish move.
    void Jumped()
    {
        // The ASSERT macros return without a value, which is why this helper has to be void.
        ASSERT_EQ(Pass_PlanAlleyOop(&a[1].actor, &a[0].actor), 1);
        Pass_CommitAlleyOop();
        // The plan was made at 10.0, so this is the first moment at which the wait may turn into
        // the jump.
        SetNow(10.0f + Mvs_GetAlleyOopPlan()->startDelay);
        Mvs_AlleyOopWaitUpdate(&a[0].actor);
        ASSERT_EQ(a[0].moveState.current, &MoveDesc_AlleyOopFinish);
    }
    // Sets the playing time directly instead of advancing the animation, so an update can be
    // checked exactly at or between tokens.
    void ClipAt(float t) { a[0].instance.slotA->time = t; }
};

TEST_F(AlleyOopTest, APlanTakesOffAtTheRowsRunUpAndIsKeptForTheFrame)
{
    ASSERT_EQ(Pass_PlanAlleyOop(&a[1].actor, &a[0].actor), 1);
    const ALLEY_OOP_PLAN* p = Mvs_GetAlleyOopPlan();
    EXPECT_EQ(p->receiver, &a[0].actor);
    EXPECT_EQ(p->hasRow, 1);
    // Row 0's run-up is 12.85 feet at 30.48 cm, or 391.67 cm, which puts the take-off at z =
    // 880.87, about 408 cm ahead of where he stands.
    EXPECT_NEAR(p->takeOff.z, 1272.54f - 12.85f * 30.48f, 0.01f);
    EXPECT_NEAR(p->takeOff.x, 0.0f, 0.01f);
    EXPECT_GT(p->catchTime, 10.0f);
    EXPECT_FLOAT_EQ(p->nextPlanTime, p->catchTime + 1.0f);
    EXPECT_EQ(p->watch, 1);
    VECTOR4 point{};
    float time = 0.0f;
    Pass_GetAlleyOopPoint(&point, &time);
    EXPECT_EQ(time, p->catchTime);

    // Asked again in the same frame: the same plan, not a new one.
    const float catchTime = p->catchTime;
    // Moving the clock alone does not start a new frame; TimerRoot_Advance below does. That
    // separates the same-frame answer, which is 1 with the old plan, from the later refusal.
    SetNow(10.5f);
    EXPECT_EQ(Pass_PlanAlleyOop(&a[1].actor, &a[0].actor), 1);
    EXPECT_EQ(p->catchTime, catchTime);
    // A later frame before the next planning time: refused, the plan kept.
    TimerRoot_Advance(1.0f / 60.0f);
    // The catch lies after 10.0 and the next planning time a second after it, so 10.5 is still too
    // early.
    EXPECT_EQ(Pass_PlanAlleyOop(&a[1].actor, &a[0].actor), 0);
    EXPECT_EQ(p->catchTime, catchTime);
}

// Each case spoils one condition of a set-up that otherwise plans, so a refusal can be put down to
// that condition.
TEST_F(AlleyOopTest, RefusalsLeaveNoPlan)
{
    struct CASE {
        const char* what;
        void (*set)(AlleyOopTest* t);
    } cases[] = {
        {"a passer rated under 65", [](AlleyOopTest* t) { t->records[1].ratingCache[8] = 64; }},
        {"a receiver rated under the row", [](AlleyOopTest* t) { t->records[0].ratingCache[5] = 69; }},
        {"a receiver who cannot dunk", [](AlleyOopTest* t) { t->roster[0].ratings[5] = 59; }},
        {"facing away from the basket", [](AlleyOopTest* t) { Anm_SetActorFacing(&t->a[0].actor, 0x4000); }},
        {"farther than the run-up allows",
         [](AlleyOopTest* t) { t->a[0].motion.current.position.z = 1272.54f - 830.0f; }},
        {"closer than the run-up", [](AlleyOopTest* t) { t->a[0].motion.current.position.z = 1272.54f - 380.0f; }},
        {"locked in another move", [](AlleyOopTest* t) { t->a[0].moveState.lock = MOVE_LOCK_LOCKED; }},
    };
    ASSERT_EQ(Pass_PlanAlleyOop(&a[1].actor, &a[0].actor), 1) << "the set-up fits";
    for (const CASE& c : cases) {
        // Without a fresh start the plan just made would be handed back for the same frame and the
        // case would wrongly see 1.
        TearDown();
        SetUp();
        c.set(this);
        EXPECT_EQ(Pass_PlanAlleyOop(&a[1].actor, &a[0].actor), 0) << c.what;
        EXPECT_EQ(Mvs_GetAlleyOopPlan()->receiver, nullptr) << c.what;
    }
}

TEST_F(AlleyOopTest, ATallDunkerNeverUsesARowAboveRating70)
{
    // Only row 1 (minimum 75) has a clip.
    Mvs_SetAlleyOopClip(0, 0, nullptr, nullptr);
    // With row 0 emptied, row 1 is the only one that could serve, so the answer depends on whether
    // he may use it.
    Mvs_SetAlleyOopClip(0, 1, loaded, nullptr);
    Mvs_InitAlleyOop();
    records[0].ratingCache[5] = 99;
    a[0].motion.current.position.z = 1272.54f - 800.0f;
    // A rating of 99 meets the row's minimum of 75, so height alone decides: 205.64 cm is refused
    // and 205.0 accepted. The refusal left no plan, so he can be asked again at once.
    roster[0].height = 205.64f;
    EXPECT_EQ(Pass_PlanAlleyOop(&a[1].actor, &a[0].actor), 0);
    roster[0].height = 205.0f;
    EXPECT_EQ(Pass_PlanAlleyOop(&a[1].actor, &a[0].actor), 1);
}

// The watch begins with the plan and ends with the first time it fires. The two clock settings
// straddle the limit of catch time + 0.25 s.
TEST_F(AlleyOopTest, AnUncaughtLobIsLooseAQuarterSecondAfterThePlannedCatch)
{
    ASSERT_EQ(Pass_PlanAlleyOop(&a[1].actor, &a[0].actor), 1);
    const float catchTime = Mvs_GetAlleyOopPlan()->catchTime;
    ball->state = BALL_STATE_PASSED;
    ball->passReceiver = &a[0].actor;
    SetNow(catchTime + 0.24f);
    Mvs_AlleyOopUpdateWatch();
    EXPECT_EQ(ball->state, BALL_STATE_PASSED);
    SetNow(catchTime + 0.26f);
    Mvs_AlleyOopUpdateWatch();
    EXPECT_EQ(ball->state, BALL_STATE_LOOSE);
    EXPECT_EQ(Mvs_GetAlleyOopPlan()->watch, 0);
    // The watch is over: a later pass is left alone.
    ball->state = BALL_STATE_PASSED;
    Mvs_AlleyOopUpdateWatch();
    EXPECT_EQ(ball->state, BALL_STATE_PASSED);
}

TEST_F(AlleyOopTest, TheCommittedReceiverWaitsThenJumpsAndTheBallTouchingHisHandIsHis)
{
    ACTOR_FACES faces({&a[0].actor, &a[1].actor});
    ASSERT_EQ(Pass_PlanAlleyOop(&a[1].actor, &a[0].actor), 1);
    Pass_CommitAlleyOop();
    ASSERT_EQ(a[0].moveState.current, &MoveDesc_AlleyOopWait);
    EXPECT_NE(a[0].moveState.lock & MOVE_LOCK_LOCKED, 0u);
    // The clock still stands at the planning time, before the start delay is over, so this update
    // must change nothing.
    Mvs_AlleyOopWaitUpdate(&a[0].actor);
    EXPECT_EQ(a[0].moveState.current, &MoveDesc_AlleyOopWait);
    SetNow(10.0f + Mvs_GetAlleyOopPlan()->startDelay);
    Mvs_AlleyOopWaitUpdate(&a[0].actor);
    ASSERT_EQ(a[0].moveState.current, &MoveDesc_AlleyOopFinish);
    EXPECT_EQ(contacts[0].touchCallback, &Mvs_AlleyOopCatchCallback);
    const int32_t face = Expr_GetStateNumber(&a[0].actor);
    // Which of the three faces appears is left open; the test only asks that the finish sets one
    // of them.
    EXPECT_TRUE(face == EXPR_DRIVE || face == EXPR_FEATURED_DRIVE || face == EXPR_SHOT_ATTEMPT) << "the finish shows on his face: " << face;

    ball->holder = &a[1].actor;
    // The return value reads backwards at first sight: 1 means the touch was not turned into a
    // catch, 0 that the receiver took the ball.
    EXPECT_EQ(Mvs_AlleyOopCatchCallback(&a[0].actor, ball), 1) << "a held ball is not caught";
    ball->holder = nullptr;
    ball->state = BALL_STATE_PASSED;
    COURT_CUES cues;
    ASSERT_TRUE(cues.Loaded());
    EXPECT_EQ(Mvs_AlleyOopCatchCallback(&a[0].actor, ball), 0);
    EXPECT_EQ(ball->holder, &a[0].actor);
    EXPECT_EQ(CatchCuesPlaying(), 1);
    EXPECT_EQ(ball->owner, &a[0].actor) << "the catcher noted on the ball";

    // The end disarms the contact and the height fitting.
    a[0].motion.rootMotion.scaleY = 2.0f;
    a[0].moveState.lock = 0;
    // Starting another move is what runs the finish move's end, where the contact's callbacks and
    // reach are cleared.
    Mvs_StartMoveWithParams(&a[0].actor, &MoveDesc_Stand, nullptr);
    EXPECT_EQ(contacts[0].touchCallback, nullptr);
    EXPECT_EQ(contacts[0].callback, nullptr);
    EXPECT_EQ(contacts[0].reach, 0.0f);
    // It was set to 2 just before, so a 1 here proves a reset and not an untouched default.
    EXPECT_EQ(a[0].motion.rootMotion.scaleY, 1.0f);
    ball->holder = nullptr;
}

// While he waits, an opponent running into him starts the two-player collision; a teammate, a
// locked opponent or one that contact flag 0x10 keeps out does not, nor anybody once he jumped.
TEST_F(AlleyOopTest, TheWaitingReceiverCollidesWithAnOpponentWhoRunsIntoHim)
{
    // The two sides only have to be different records; the contact test needs them to tell
    // teammate from opponent.
    TEAM_AI_RECORD ours{}, theirs{};
    a[0].actor.team = a[1].actor.team = &ours;
    TEST_ACTOR opponent;
    opponent.actor.index = 5;
    opponent.player.slot = 5;
    opponent.actor.team = &theirs;
    CONTACT_RECORD theirContact{};
    opponent.actor.contact = &theirContact;
    opponent.moveState.current = &MoveDesc_Stand;
    // 60 cm in front of the receiver and turned to face him, the same spacing and half turn as the
    // second entry of the clip pair below.
    opponent.motion.current.position = {0.0f, 0.0f, 1272.54f - 740.0f, 1.0f};
    Anm_SetActorFacing(&opponent.actor, 0x8000);

    ASSERT_EQ(Pass_PlanAlleyOop(&a[1].actor, &a[0].actor), 1);
    Pass_CommitAlleyOop();
    ASSERT_EQ(a[0].moveState.current, &MoveDesc_AlleyOopWait);
    ASSERT_EQ(contacts[0].callback, &Mvs_AlleyOopContactTest);

    EXPECT_EQ(Mvs_AlleyOopContactTest(&a[0].actor, &a[1].actor, nullptr, nullptr), 0) << "a teammate";
    opponent.moveState.lock = MOVE_LOCK_LOCKED;
    EXPECT_EQ(Mvs_AlleyOopContactTest(&a[0].actor, &opponent.actor, nullptr, nullptr), 0) << "a locked opponent";
    opponent.moveState.lock = 0;
    theirContact.flags = 0x10;
    EXPECT_EQ(Mvs_AlleyOopContactTest(&a[0].actor, &opponent.actor, nullptr, nullptr), 0) << "contact flag 0x10";
    theirContact.flags = 0;
    // Now nothing about the opponent stands in the way, but with no collision set installed the
    // test must return 0 and leave both moves as they are.
    EXPECT_EQ(Mvs_AlleyOopContactTest(&a[0].actor, &opponent.actor, nullptr, nullptr), 0) << "no collision clips";
    EXPECT_EQ(a[0].moveState.current, &MoveDesc_AlleyOopWait) << "still waiting";

    struct PAIR_SET {
        uint32_t count;
        ANM_CLIP_SET_ENTRY entries[2];
    } pair{2, {{static_cast<uint32_t>(reinterpret_cast<uintptr_t>(loaded)), 0.0f, 0.0f, 0},
               {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(loaded)), 0.0f, 60.0f, 0x8000}}};
    // All four sets get the same pair, so the result does not depend on which one the collision
    // picks.
    for (int32_t i = 0; i < 4; ++i) Mvs_SetCollisionSet(i, &pair);
    EXPECT_EQ(Mvs_AlleyOopContactTest(&a[0].actor, &opponent.actor, nullptr, nullptr), 1);
    EXPECT_EQ(a[0].moveState.current, &MoveDesc_CollisionPair);
    EXPECT_EQ(opponent.moveState.current, &MoveDesc_CollisionPair);
    EXPECT_EQ(contacts[0].callback, nullptr) << "the wait's end takes its contact test away";
    // Out of the wait the test starts nothing.
    for (TEST_ACTOR* t : {&a[0], &opponent}) {
        // Both actors are brought back to standing, so the next call differs from the successful
        // one in the receiver no longer waiting.
        t->moveState.lock = 0;
        Mvs_StartMoveWithParams(&t->actor, &MoveDesc_Stand, nullptr);
    }
    const MOVE_DESCRIPTOR* standing = a[0].moveState.current;
    EXPECT_NE(standing, &MoveDesc_CollisionPair);
    EXPECT_EQ(Mvs_AlleyOopContactTest(&a[0].actor, &opponent.actor, nullptr, nullptr), 0);
    EXPECT_EQ(a[0].moveState.current, standing);
    // The sets point at a local of this test and must let go of it before it goes out of scope;
    // the same holds for the team records below.
    for (int32_t i = 0; i < 4; ++i) Mvs_SetCollisionSet(i, nullptr);
    a[0].actor.team = a[1].actor.team = nullptr;
}

// The weight climbs over the 0.12 s before the grab and falls over the 0.12 s after the release,
// with 1 in between. At 0.54 s it is (0.54 - 0.48) / 0.12 = 0.5, and at 0.86 s it is (0.92 - 0.86)
// / 0.12 = 0.5.
TEST_F(AlleyOopTest, ADunksHandsHoldTheRimBetweenItsGrabAndReleaseTokens)
{
    const ANM_CLIP* rim = RimClip();
    struct CASE {
        float t, weight;
    } cases[] = {{0.40f, 0.0f}, {0.48f, 0.0f}, {0.54f, 0.5f}, {0.60f, 1.0f}, {0.70f, 1.0f},
                 {0.80f, 1.0f}, {0.86f, 0.5f}, {0.92f, 0.0f}};
    for (const CASE& c : cases) EXPECT_NEAR(Mvs_AlleyOopRimReachWeight(rim, c.t), c.weight, 1e-4f) << "at " << c.t;
    // A clip with no grab token, or no clip at all, gives 0, so the hands are left to the
    // animation.
    EXPECT_EQ(Mvs_AlleyOopRimReachWeight(loaded, 0.6f), 0.0f) << "no rim-grab token";
    EXPECT_EQ(Mvs_AlleyOopRimReachWeight(nullptr, 0.6f), 0.0f);
}

TEST_F(AlleyOopTest, OnceHeHoldsTheBallADunkersHandsAndBallMeetTheRim)
{
    // The rim clip has to be in row 0 before Jumped makes the plan, because the finish plays the
    // clip of the planned row.
    RimClip();
    Jumped();
    AniScript_ResetRimParameters();
    // The root's walk to the take-off spot is done before the hands matter.
    ClipAt(0.4f);
    Mvs_AlleyOopFinishUpdate(&a[0].actor);
    const VECTOR4 before = a[0].motion.current.position;
    ClipAt(0.7f);
    Mvs_AlleyOopFinishUpdate(&a[0].actor);
    // By time the weight would be 1 at 0.7 s; it stays 0 because holding the ball is a separate
    // condition.
    EXPECT_EQ(a[0].motion.limbContacts[LIMB_HAND_0].weight, 0.0f) << "no ball in his hands yet";
    EXPECT_EQ(a[0].motion.current.position.x, before.x);

    // The ball 40 cm short of the basket's centre and 10 cm to the side: the rim point is the one
    // on the ring (24.13 cm out, at the height of the basket's rim frame) in its direction.
    Ball_AttachToPlayer(ball, &a[0].actor);
    physics.position = {10.0f, 290.0f, 1272.54f - 40.0f, 1.0f};
    // d is 41.23 cm, so the ring point lies 5.85 cm to the side and 23.41 cm short of the centre.
    // Bringing the ball there moves the root by about -4.15 cm in x and +16.59 cm in z.
    const float d = std::sqrt(10.0f * 10.0f + 40.0f * 40.0f);
    const VECTOR4 ring = {10.0f / d * 24.13f, Basket_GetRimMatrix(1)->m[3][1], 1272.54f - 40.0f / d * 24.13f, 1.0f};
    Mvs_AlleyOopFinishUpdate(&a[0].actor);
    for (int32_t hand : {LIMB_HAND_0, LIMB_HAND_1}) {
        const LIMB_TARGET& l = a[0].motion.limbContacts[hand];
        EXPECT_FLOAT_EQ(l.weight, 1.0f);
        EXPECT_NEAR(l.position.x, ring.x, 0.01f);
        EXPECT_NEAR(l.position.y, ring.y, 0.01f);
        EXPECT_NEAR(l.position.z, ring.z, 0.01f);
    }
    EXPECT_NEAR(a[0].motion.current.position.x - before.x, ring.x - 10.0f, 0.01f) << "the root brings the ball there";
    EXPECT_NEAR(a[0].motion.current.position.z - before.z, ring.z - (1272.54f - 40.0f), 0.01f);

    // Half way through letting go: half the weight and half the nudge.
    const VECTOR4 at = a[0].motion.current.position;
    // The test leaves the ball's body where it was, so this update sees the same offset from the
    // ring again and applies half of it, about -2.07 cm in x.
    ClipAt(0.86f);
    Mvs_AlleyOopFinishUpdate(&a[0].actor);
    EXPECT_NEAR(a[0].motion.limbContacts[LIMB_HAND_1].weight, 0.5f, 1e-3f);
    EXPECT_NEAR(a[0].motion.current.position.x - at.x, 0.5f * (ring.x - 10.0f), 0.01f);

    // A lay-up row keeps its hands on the ball.
    reinterpret_cast<ALLEY_OOP_PARAMS*>(a[0].moveState.params)->rowFlags |= ALLEY_OOP_LAYUP_ROW;
    // Clears what the dunk updates left behind, so that a 0 afterwards shows the lay-up row wrote
    // no weight.
    a[0].motion.limbContacts[LIMB_HAND_0].weight = 0.0f;
    ClipAt(0.7f);
    const VECTOR4 still = a[0].motion.current.position;
    Mvs_AlleyOopFinishUpdate(&a[0].actor);
    EXPECT_EQ(a[0].motion.limbContacts[LIMB_HAND_0].weight, 0.0f);
    EXPECT_EQ(a[0].motion.current.position.x, still.x);
    a[0].moveState.lock = 0;
    Mvs_StartMoveWithParams(&a[0].actor, &MoveDesc_Stand, nullptr);
    ball->holder = nullptr;
    a[0].actor.heldProps = nullptr;
}

// At the rim grab the hands are the main channel's joint anchor, held at their midpoint.
TEST_F(AlleyOopTest, TheGripAnchorsTheHandsAtTheirMidpoint)
{
    // The grip is called straight on a playing clip here, without committing the plan or going
    // through the finish move.
    ASSERT_EQ(Pass_PlanAlleyOop(&a[1].actor, &a[0].actor), 1);
    Anm_PlayActorAnim(&a[0].actor, loaded, 0.5f, 0.0f, 1.0f, 0, 1, 0);
    a[0].motion.rootMotion.scaleY = 2.0f;
    VECTOR4 hands{};
    // Read before the grip, while the root scale is still 2. The anchor must equal this point
    // exactly, so the grip has to take the midpoint before it refits the height.
    Anm_JointPairWorldPoint(&a[0].actor, 14, 20, &hands);
    Mvs_AlleyOopHandsGrip(&a[0].actor);
    ANIM_CHANNEL* main = Anm_GetPlayerChannel(&a[0].actor, 0);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->rootRecord, nullptr);
    const ANIM_ROOT_RECORD* r = main->rootRecord;
    EXPECT_EQ(r->anchorJointA, 14);
    EXPECT_EQ(r->anchorJointB, 20);
    EXPECT_EQ(r->anchorX, hands.x);
    EXPECT_EQ(r->anchorY, hands.y);
    EXPECT_EQ(r->anchorZ, hands.z);
    EXPECT_EQ(contacts[0].jointMask, 0u) << "the contact probe's joints are not the grip";
    EXPECT_EQ(a[0].motion.rootMotion.scaleY, 1.0f) << "then fitted to the floor";
}

// A receiver 270 cm out (row 8's run-up) facing his basket and a ball in flight behind him that
// comes down through his catch height about 115 cm short of the basket: he plans and commits an
// in-flight catch, with no passer; each refusal leaves no plan.
TEST_F(AlleyOopTest, ABallAlreadyInFlightIsCaughtFromTheFlightTable)
{
    constexpr int32_t kRow = 8;
    Mvs_SetAlleyOopClip(1, kRow, loaded, nullptr);
    Mvs_InitAlleyOop();
    int32_t rows = 0;
    const ALLEY_OOP_ROW& row = Mvs_GetAlleyOopTable(1, &rows)[kRow];
    ASSERT_EQ(rows, ALLEY_OOP_FLIGHT_ROWS);
    // Taken from the table, so the ball's path follows the row if its catch point is changed.
    const float catchHeight = row.catchHandPoint.y;
    Game_SetPhase(PHASE_LIVE);
    a[0].motion.current.position = {0.0f, 0.0f, 1272.54f - 270.0f, 1.0f};
    // The ball starts above the catch height and is still rising, so it crosses that height only
    // once, on its way down.
    physics.position = {0.0f, catchHeight + 55.56f, 1048.14f, 1.0f};
    physics.velocity = {0.0f, 200.0f, 200.0f, 0.0f};
    struct CASE {
        const char* what;
        int32_t inbound, ballState, dunk;
        float distance;
        int32_t facing;
        int32_t plans;
    } cases[] = {
        {"an inbound under way", 3, BALL_STATE_SHOT, 1, 270.0f, 0, 0},
        {"a pass, not a shot or rebound", 0, BALL_STATE_PASSED, 1, 270.0f, 0, 0},
        {"he may not dunk", 0, BALL_STATE_SHOT, 0, 270.0f, 0, 0},
        {"too far from the row's run-up", 0, BALL_STATE_SHOT, 1, 400.0f, 0, 0},
        {"facing away from the basket", 0, BALL_STATE_SHOT, 1, 270.0f, 0x4000, 0},
        {"a rebound", 0, BALL_STATE_REBOUND, 1, 270.0f, 0, 1},
    };
    for (const CASE& c : cases) {
        // Every case writes all of its inputs, so nothing carries over from the case before.
        Game_GetState()->inboundState = c.inbound;
        ball->state = c.ballState;
        roster[0].ratings[5] = c.dunk != 0 ? 80 : 59;
        a[0].motion.current.position.z = 1272.54f - c.distance;
        Anm_SetActorFacing(&a[0].actor, c.facing);
        EXPECT_EQ(Mvs_TryAlleyOopFromFlight(&a[0].actor), c.plans) << c.what;
        EXPECT_EQ(Mvs_GetAlleyOopPlan()->receiver == &a[0].actor, c.plans != 0) << c.what;
    }
    const ALLEY_OOP_PLAN* p = Mvs_GetAlleyOopPlan();
    EXPECT_EQ(p->inFlight, 1);
    EXPECT_EQ(p->passer, nullptr);
    EXPECT_EQ(p->hasRow, 1);
    // The run-up is 8.85 feet, or 269.75 cm, so from 270 cm out he is practically on the take-off
    // spot already.
    EXPECT_NEAR(p->takeOff.z, 1272.54f - 8.85f * 30.48f, 0.01f);
    EXPECT_EQ(a[0].moveState.current, &MoveDesc_AlleyOopWait) << "committed at once";
    // A plan blocks the next one until its planning time.
    a[0].moveState.lock = 0;
    Mvs_StartMoveWithParams(&a[0].actor, &MoveDesc_Stand, nullptr);
    // He is free again, on the same spot and with the same rebound in the air, so it is the
    // planning time that refuses him.
    EXPECT_EQ(Mvs_TryAlleyOopFromFlight(&a[0].actor), 0);
    Game_GetState()->inboundState = 0;
    // Phase and inbound state belong to the shared game state and are put back for the tests that
    // follow.
    Game_SetPhase(PHASE_NONE);
}

TEST_F(AlleyOopTest, HeightFittingAtTheTokens)
{
    ASSERT_EQ(Pass_PlanAlleyOop(&a[1].actor, &a[0].actor), 1);
    const float k = Mvs_GetAlleyOopPlan()->heightFactor;
    Anm_PlayActorAnim(&a[0].actor, loaded, 0.2f, 0.0f, 1.0f, 0, 1, 0);
    Mvs_AlleyOopApplyHeightFactor(&a[0].actor);
    EXPECT_FLOAT_EQ(a[0].motion.rootMotion.scaleY, k);
    // At the landing token the root is already at its landing height: nothing to divide by.
    a[0].instance.slotA->time = 0.9f;
    // Root and landing height are both 90 cm here, so the plain formula would be 0 / 0; the test
    // asks only for a finite scale.
    Mvs_AlleyOopFitToToken37(&a[0].actor);
    EXPECT_TRUE(std::isfinite(a[0].motion.rootMotion.scaleY));
    // Earlier, the blend brings the root to the floor at the landing token.
    a[0].instance.slotA->time = 0.5f;
    Mvs_AlleyOopFitToToken37(&a[0].actor);
    // Heights are scaled about the landing height: the root is at 50 cm now and will be at 90, and
    // 90 + 2.25 * (50 - 90) = 0 puts it on the floor, hence 2.25.
    EXPECT_NEAR(a[0].motion.rootMotion.scaleY, (0.0f - 90.0f) / (50.0f - 90.0f), 0.05f);
    Mvs_AlleyOopResetHeight(&a[0].actor);
    EXPECT_EQ(a[0].motion.rootMotion.scaleY, 1.0f);
    EXPECT_EQ(a[0].motion.rootMotion.offsetY, 0.0f);
}

TEST_F(AlleyOopTest, OnlyABallDemandOrKind4ELockAllowsAnAlleyOop)
{
    // Only the kind bits matter for these descriptors, so their handlers stay null. They are
    // static, so the actor's current move never points at a dead local.
    static const MOVE_DESCRIPTOR kDemand = {0x41u << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
    static const MOVE_DESCRIPTOR kOther = {0x33u << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
    a[0].moveState.lock = MOVE_LOCK_LOCKED;
    a[0].moveState.current = &kDemand;
    // A locked receiver is still accepted when his move is of kind 0x41; kind 0x33 with the same
    // lock is refused, and without the lock it is accepted.
    EXPECT_EQ(Pass_CanReceiveAlleyOop(&a[0].actor), 1);
    a[0].moveState.current = &kOther;
    EXPECT_EQ(Pass_CanReceiveAlleyOop(&a[0].actor), 0);
    a[0].moveState.lock = 0;
    EXPECT_EQ(Pass_CanReceiveAlleyOop(&a[0].actor), 1);
    // With 0x10000 as a full turn, 12743 is about 70 degrees; ten units more is refused although
    // he is unlocked.
    Anm_SetActorFacing(&a[0].actor, 12743 + 10);
    EXPECT_EQ(Pass_CanReceiveAlleyOop(&a[0].actor), 0);
    a[0].moveState.current = &MoveDesc_Stand;
}

}  // namespace
