/*
 * Drives the floor-play moves of a three-man scene: the dive for a loose ball, its grab, tip-away
 * and slide, and then lying with the ball, getting up, passing or being tied up. The fixture
 * builds one synthetic dive clip and puts the ball at the height its hand reaches; each test then
 * sets positions, clock or ratings and calls the move callbacks directly instead of waiting for
 * clip tokens to fire them. Clip tables, retry slots and team requests are module-wide state, so
 * tests that fill them also empty them. A running move must be unlocked and returned to standing
 * before another case can start.
 */
#include "basketball/code/ai/divemove.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/referees.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/teamrequests.h"
#include "basketball/code/ai/contact.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/teamplay.h"

#include <cmath>
#include <memory>
#include <vector>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/passmove.h"
#include "basketball/code/ai/saveball.h"
#include "basketball/code/ai/shotplan.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/anmactor.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "core/random.h"
#include "tests/support/stadium_up.h"
#include "tests/support/court_cues.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/basketball/ai/loose_ball_fixture.h"
#include "tests/support/drill_probe.h"

namespace {

// A count followed directly by its entries, read through Set() as a SYNC_ANIM_SET. The cast relies
// on the two layouts matching, so the field order must not change.
struct TEST_SET {
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[2];
    const SYNC_ANIM_SET* Set() const { return reinterpret_cast<const SYNC_ANIM_SET*>(this); }
};

// The diver (0) at the origin facing +z, a teammate (1) and an opponent (2) near the loose ball
// 300 cm ahead of him.
class DiveTest : public LOOSE_BALL_TRIO {
protected:
    void SetUp() override
    {
        LOOSE_BALL_TRIO::SetUp();
        EventLog_Init();
        Whistle_Clear();
        Team_ResetRequests();
        // A fixed seed makes any random roll in a dive decision come out the same on each run.
        Rand_GlobalSeed(3);
        a[1].motion.current.position = {-400.0f, 0.0f, -300.0f, 1.0f};
        // 140 cm beyond the ball, a distance at which the dive decision counts him as near the
        // ball but not on it.
        a[2].motion.current.position = {0.0f, 0.0f, 440.0f, 1.0f};
        // The root travels 300 cm along z in one second, so the clip covers just the ground
        // between the diver and the ball. Later numbers, such as the 180 cm left at 0.4 s, come
        // from this.
        CLIP_WRITER_CLIP c = ClipFixture_OneSecond(0.0f, 0.0f, 300.0f);
        c.tokens.push_back({19, 0.6f, {}});
        Mvs_ClearDiveClips();
        Mvs_SetDiveClip(0, Clip(c), nullptr);
        // Must follow the clip setup and precede the read of handPoint: the table row has to be
        // prepared from the clip before its hand height is used to place the ball.
        Mvs_DiveInit();
        h = Mvs_GetDiveTable()[0].handPoint.y;
        PlaceBall(0.0f, h, 300.0f);
    }
    void TearDown() override
    {
        for (TEST_ACTOR& t : a) {
            // A dive leaves its lock bit set, so the lock is dropped by hand. All three actors
            // stand again before the clip table is emptied, so that none is left in a move that
            // plays one of those clips.
            t.moveState.lock = 0;
            Mvs_StartMoveWithParams(&t.actor, &MoveDesc_Stand, nullptr);
        }
        Mvs_ClearDiveClips();
        LOOSE_BALL_TRIO::TearDown();
    }
};

TEST_F(DiveTest, ADiveStartsWithinReachAndTakesTheContactRecord)
{
    // At 300 cm the ball lies inside the range in which a dive may start; the cases further down
    // try both ends of that range.
    ASSERT_EQ(Mvs_TryStartDive(&a[0].actor, ball, 0), 1);
    EXPECT_EQ(a[0].moveState.current, &MoveDesc_Dive);
    EXPECT_NE(a[0].moveState.lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_EQ(contacts[0].radius, 60.0f);
    EXPECT_EQ(contacts[0].reach, 800.0f);
    EXPECT_NE(EventLog_FindLatestOfType(EVENT_LOOSE_BALL), nullptr)
        << "the dive is logged as a loose ball";
    EXPECT_EQ(Params()->ball, ball);
    EXPECT_EQ(a[0].instance.slotA->clip, Mvs_GetDiveTable()[0].clip);
    EXPECT_EQ(Mvs_TryStartDive(&a[0].actor, ball, 0), 0) << "a locked move";

    struct CASE {
        const char* what;
        float z;
        bool starts;
    } cases[] = {
        {"nearer than 182.88 cm", 180.0f, false},
        {"600 cm off", 610.0f, false},
    };
    for (const CASE& c : cases) {
        // Without this reset the lock from the first dive would refuse every case, and the
        // distances would not be tested at all.
        a[0].moveState.lock = 0;
        Mvs_StartMoveWithParams(&a[0].actor, &MoveDesc_Stand, nullptr);
        PlaceBall(0.0f, h, c.z);
        EXPECT_EQ(Mvs_TryStartDive(&a[0].actor, ball, 1) == 1, c.starts) << c.what;
    }
    PlaceBall(0.0f, h, 300.0f);
    // The clock stands at 10.0, so this is a release 0.4 s old. The ball is back at 300 cm, where
    // the first dive started, which leaves the recent release as the reason for the refusal.
    ball->releaseTime = 9.6f;
    EXPECT_EQ(Mvs_TryStartDive(&a[0].actor, ball, 1), 0) << "the ball changed state 0.4 s ago";
}

TEST_F(DiveTest, AUserPressWithoutAClipIsRetriedAndAThirdPressReplacesTheEarlierExpiry)
{
    PlaceBall(0.0f, h + 400.0f, 300.0f);  // no clip meets a ball up there
    // A controller index of 0 makes him a user's player; the -1 given to the teammate below makes
    // that one the computer's. Only the user's failed press is kept for a retry.
    a[0].control.controllerIndex = 0;
    EXPECT_EQ(Mvs_TryStartDive(&a[0].actor, ball, 0), 0);
    const DIVE_RETRY_SLOT* slots = Mvs_GetDiveRetrySlots();
    EXPECT_EQ(slots[0].player, &a[0].actor);
    // A retry lives a quarter of a second: pressed at 10.0, it expires at 10.25.
    EXPECT_FLOAT_EQ(slots[0].expiry, 10.25f);
    SetNow(10.1f);
    EXPECT_EQ(Mvs_TryStartDive(&a[0].actor, ball, 0), 0);
    // The second press at 10.1 moves the expiry to 10.1 + 0.25 = 10.35 in the same slot, so one
    // player never fills both.
    EXPECT_FLOAT_EQ(slots[0].expiry, 10.35f) << "his own slot renewed";
    EXPECT_EQ(slots[1].player, nullptr);
    a[1].control.controllerIndex = -1;
    a[1].motion.current.position = {50.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(Mvs_TryStartDive(&a[1].actor, ball, 0), 0);
    EXPECT_EQ(slots[1].player, nullptr) << "the computer is not retried";

    TEST_ACTOR other[2];
    // Slot 0 is taken until 10.35, so this one goes into the free slot 1.
    Mvs_AddDiveRetry(&other[0].actor, 10.2f);
    EXPECT_EQ(slots[1].player, &other[0].actor);
    // Both slots are now full, with expiries 10.35 and 10.2. The newcomer takes the one that would
    // run out first, slot 1.
    Mvs_AddDiveRetry(&other[1].actor, 10.4f);
    EXPECT_EQ(slots[0].player, &a[0].actor) << "the later expiry stays";
    EXPECT_EQ(slots[1].player, &other[1].actor) << "the earlier-expiring slot is replaced";
    // Slot 1 still points at an actor local to this test, so the module is set up afresh before
    // that actor goes out of scope.
    Mvs_DiveInit();
}

TEST_F(DiveTest, PendingRetriesTryAgainAndClearOnceTheBallIsHeld)
{
    a[0].control.controllerIndex = 0;
    // Expires 0.2 s after the current time of 10.0, so the update still has time to turn it into a
    // dive. The slot must be empty afterwards, or the same press would start a second dive.
    Mvs_AddDiveRetry(&a[0].actor, 10.2f);
    Mvs_UpdatePendingBallGrabs();
    EXPECT_EQ(a[0].moveState.current, &MoveDesc_Dive) << "a retry within its time";
    EXPECT_EQ(Mvs_GetDiveRetrySlots()[0].player, nullptr);

    a[0].moveState.lock = 0;
    Mvs_StartMoveWithParams(&a[0].actor, &MoveDesc_Stand, nullptr);
    // Already a second past its expiry. With the ball moved out of reach as well, the last try
    // cannot succeed and the slot has to empty without a dive.
    Mvs_AddDiveRetry(&a[0].actor, 9.0f);
    PlaceBall(0.0f, h + 400.0f, 300.0f);
    Mvs_UpdatePendingBallGrabs();
    EXPECT_NE(a[0].moveState.current, &MoveDesc_Dive);
    EXPECT_EQ(Mvs_GetDiveRetrySlots()[0].player, nullptr) << "expired: one last try, then gone";

    // The expiry is well ahead this time, so only the ball having a holder can explain the slot
    // being cleared.
    Mvs_AddDiveRetry(&a[0].actor, 11.0f);
    ball->holder = &a[2].actor;
    Mvs_UpdatePendingBallGrabs();
    EXPECT_EQ(Mvs_GetDiveRetrySlots()[0].player, nullptr);
    // The holder was written directly, not through an attach, so it is taken back the same way.
    ball->holder = nullptr;
}

TEST_F(DiveTest, TheDiveDecisionNeedsAnOpponentNearButNotOnTheBall)
{
    EXPECT_FLOAT_EQ(Mvs_GetDiveChance(35.0f), 0.0f);
    // The chance does not rise in one straight line from 35 to 99: that would give 27.5 / 64,
    // about 0.43, at this rating.
    EXPECT_FLOAT_EQ(Mvs_GetDiveChance(62.5f), 0.375f);
    EXPECT_FLOAT_EQ(Mvs_GetDiveChance(99.0f), 1.0f);
    // A rating that is not a number must give no chance at all, not a NaN that is carried on into
    // the decision.
    EXPECT_FLOAT_EQ(Mvs_GetDiveChance(NAN), 0.0f);
    // Rating 99 gives a chance of 1, so the roll cannot fail and each refusal below must come from
    // the positions or from the other diver.
    records[0].ratingCache[37] = 99;
    EXPECT_EQ(Mvs_ShouldDiveForBall(&a[0].actor, ball), 1);
    // 80 cm from the ball counts as being on it. With the 140 cm that passes and the 300 cm that
    // is too far, the three positions bracket the accepted band from both sides.
    a[2].motion.current.position = {80.0f, 0.0f, 300.0f, 1.0f};
    EXPECT_EQ(Mvs_ShouldDiveForBall(&a[0].actor, ball), 0) << "an opponent on the ball";
    a[2].motion.current.position = {300.0f, 0.0f, 300.0f, 1.0f};
    EXPECT_EQ(Mvs_ShouldDiveForBall(&a[0].actor, ball), 0) << "no opponent near it";
    a[2].motion.current.position = {0.0f, 0.0f, 440.0f, 1.0f};
    a[1].moveState.current = &MoveDesc_Dive;
    EXPECT_EQ(Mvs_ShouldDiveForBall(&a[0].actor, ball), 0) << "somebody is diving already";
    // The teammate stands again and the opponent is back at 140 cm, so the last refusal can come
    // only from the rating.
    a[1].moveState.current = &MoveDesc_Stand;
    records[0].ratingCache[37] = 35;
    EXPECT_EQ(Mvs_ShouldDiveForBall(&a[0].actor, ball), 0) << "rated 35: never";
}

TEST_F(DiveTest, TheGrabNeedsTheHandWithinAFootAndKeepsTheDiverInside)
{
    ASSERT_EQ(Mvs_TryStartDive(&a[0].actor, ball, 0), 1);
    // Both hand joints are moved together, since a single hand left nearer the ball could still
    // make the catch. A foot is 30.48 cm, so 31 cm misses and 30 cm catches.
    a[0].PlaceJoint(14, 0.0f, h, 300.0f + 31.0f);
    a[0].PlaceJoint(20, 0.0f, h, 300.0f + 31.0f);
    Mvs_DiveGrab(&a[0].actor);
    EXPECT_EQ(ball->holder, nullptr) << "31 cm off";
    EXPECT_NE(contacts[0].flags & 0x8u, 0u);
    EXPECT_EQ(contacts[0].touchCallback, &Contact_DefaultCatch) << "a miss arms the plain catch";
    // Bits 14 and 20, the two hand joints placed above: 0x4000 + 0x100000.
    EXPECT_EQ(contacts[0].jointMask, 0x104000u);
    a[0].PlaceJoint(14, 0.0f, h, 300.0f + 30.0f);
    a[0].PlaceJoint(20, 0.0f, h, 300.0f + 30.0f);
    // Set up before the second grab so that the catch sound it starts can be counted.
    COURT_CUES cues;
    ASSERT_TRUE(cues.Loaded());
    Mvs_DiveGrab(&a[0].actor);
    EXPECT_EQ(ball->holder, &a[0].actor);
    EXPECT_EQ(Params()->grabbed, 1);
    EXPECT_EQ(CatchCuesPlaying(), 1);

    // Near the side line, the rest of the clip is shortened so the root stays in.
    struct CASE {
        // The scale is 1 - overshoot / travel, held at 0.5 or more: 25 of 100 cm gives 0.75, while
        // 80 of 100 would give 0.2 and is raised to 0.5. A negative pair works alike, as -30 / -60
        // is also a half. Zero travel must give 1 and not divide.
        float overshoot, travel, scale;
    } cases[] = {{0.0f, 100.0f, 1.0f}, {25.0f, 100.0f, 0.75f}, {80.0f, 100.0f, 0.5f}, {-30.0f, -60.0f, 0.5f},
                 {10.0f, 0.0f, 1.0f}};
    for (const CASE& c : cases) EXPECT_FLOAT_EQ(Mvs_GetOvershootScale(c.overshoot, c.travel), c.scale) << c.overshoot;
    VECTOR4 over{};
    // Past both lines at once. The overshoots put the keep-in lines at 710 - 10.8 = 699.2 in x and
    // -1400 + 43.64 = -1356.36 in z, and each overshoot keeps the sign of its side.
    const VECTOR4 past = {710.0f, 0.0f, -1400.0f, 1.0f};
    EXPECT_EQ(Mvs_KeepInCourtOvershoot(&past, &over), 1);
    EXPECT_NEAR(over.x, 10.8f, 1e-3f);
    EXPECT_NEAR(over.z, -43.64f, 1e-3f);
}

TEST_F(DiveTest, ADivePastTheKeepInLineIsScaledNeverBelowHalf)
{
    // Facing +x, the rest of the clip from 0.4 s runs 180 cm on.
    struct CASE {
        float x;
        // With the keep-in line at x = 699.2, a start at 300 ends at 480 and needs no change. From
        // 600 the root would end at 780, which is 80.8 over, so the scale is about 0.551. From 700
        // it would be 180.8 over with 180 to travel, and the floor of 0.5 takes effect.
        float scale;
    } cases[] = {{300.0f, 1.0f}, {600.0f, 1.0f - 80.8f / 180.0f}, {700.0f, 0.5f}};
    for (const CASE& c : cases) {
        // The stadium is down while the dive starts and comes up again just before the grab, the
        // call that works out the scale.
        TestStadium_SetLoaded(0);
        a[0].moveState.lock = 0;
        Mvs_StartMoveWithParams(&a[0].actor, &MoveDesc_Stand, nullptr);
        // A full turn is 65536 units, so 16384 is a quarter turn and faces him along +x, toward
        // the side line.
        Anm_SetActorFacing(&a[0].actor, 16384);
        a[0].motion.current.position = {c.x, 0.0f, 0.0f, 1.0f};
        // The case before may have left a reduced scale behind, which must not carry over into
        // this one.
        a[0].motion.rootMotion.scaleX = 1.0f;
        PlaceBall(c.x + 300.0f, h, 0.0f);
        a[0].PlaceJoint(14, c.x, h, 0.0f);
        a[0].PlaceJoint(20, c.x, h, 0.0f);
        ASSERT_EQ(Mvs_TryStartDive(&a[0].actor, ball, 1), 1) << c.x;
        // Of the clip's 300 cm in one second, 0.6 s or 180 cm remain from here; that remainder is
        // the travel the overshoot is divided by.
        a[0].instance.slotA->time = 0.4f;
        TestStadium_SetLoaded(1);
        Mvs_DiveGrab(&a[0].actor);
        EXPECT_NEAR(a[0].motion.rootMotion.scaleX, c.scale, 2e-3f) << c.x;
        // The tolerance above would let a value just under a half pass, so the lower bound is
        // checked exactly.
        EXPECT_GE(a[0].motion.rootMotion.scaleX, 0.5f);
    }
}

TEST_F(DiveTest, TheTipAwayKnocksTheBallLooseNotAtTheBasket)
{
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    DrillProbe_Start(DRILL_RULE_FREE_PLAY);
    ASSERT_EQ(Mvs_TryStartDive(&a[0].actor, ball, 0), 1);
    const VECTOR4 fast{0.0f, 100.0f, 2000.0f, 0.0f};
    Ball_SetVelocity(&physics, &fast);
    // A value no launch would leave in place: if it is still negative after the tip, the ball was
    // let go without a shot being planned.
    Shot_GetPlan()->tries = -1;  // a release overwrites it
    Mvs_DiveTipAway(&a[0].actor);
    EXPECT_EQ(Ball_GetState(ball), BALL_STATE_LOOSE);
    EXPECT_EQ(Shot_GetPlan()->tries < 0, true) << "no shot launch";
    EXPECT_NE(ball->flags & BALL_FLAG_TOUCHED, 0u);
    EXPECT_EQ(StandIn_CountOf("Drill_OnBallReleased"), 1u);
    // Only the horizontal part is measured. The ball came in at 2000 along z and must leave at
    // 1219.2, whatever its height speed is.
    EXPECT_NEAR(std::hypot(physics.velocity.x, physics.velocity.z), 1219.2f, 0.01f);
}

TEST_F(DiveTest, AMissSlidesIntoTheGetUpAndAStandstillSlideDividesByNothing)
{
    CLIP_WRITER_CLIP up = ClipFixture_OneSecond();
    up.tokens.push_back({6, 0.5f, {}});
    const ANM_CLIP* slide = Clip(up);
    // Every pair gets the same clip on both sides, so the check on the chosen clip holds whichever
    // pair the slide picks.
    for (int32_t pair = 0; pair < DIVE_SLIDE_PAIRS; ++pair) Mvs_SetDiveSlideClips(pair, slide, slide);
    struct CASE {
        float speed;
        // The clip's token sits at 0.5 s. For the moving case 195.072 / 390.144 is 0.5, half of
        // that is 0.25, and 0.5 / 0.25 plays the clip at rate 2, inside the limits of 0.25 and 4.
        // At zero speed that division has no answer, so the rate stays 1 and the slide counts as
        // done at once.
        float rate;
        int32_t slideDone;
    } cases[] = {
        {0.0f, 1.0f, 1},                                       // standstill: nothing to slide
        {390.144f, 0.5f / (195.072f / 390.144f * 0.5f), 0},  // 195.072 cm to a stop
    };
    for (const CASE& c : cases) {
        a[0].moveState.lock = 0;
        Mvs_StartMoveWithParams(&a[0].actor, &MoveDesc_Stand, nullptr);
        ASSERT_EQ(Mvs_TryStartDive(&a[0].actor, ball, 0), 1);
        // The test clip's row need not be a sliding one, so the flag is set on the running dive;
        // the get-up has to carry it over.
        Params()->rowFlags |= DIVE_GETUP_SLIDING;
        a[0].motion.velocityRing.averageZ = c.speed;
        Mvs_DiveToken7(&a[0].actor);
        ASSERT_EQ(a[0].moveState.current, &MoveDesc_DiveGetUp) << c.speed;
        // The pointer looks into the actor's live move parameters, so the checks after the update
        // loop see the slowed velocity without fetching it again.
        const DIVE_GETUP_PARAMS* g = reinterpret_cast<const DIVE_GETUP_PARAMS*>(a[0].moveState.params);
        EXPECT_NE(g->flags & DIVE_GETUP_SLIDING, 0u);
        EXPECT_EQ(g->clip, slide);
        EXPECT_NEAR(g->rate, std::clamp(c.rate, 0.25f, 4.0f), 1e-4f) << c.speed;
        EXPECT_FALSE(std::isnan(g->rate));
        EXPECT_EQ(g->slideDone, c.slideDone);
        // Enough updates to run past the stop, which shows that the slowing ends at exactly zero
        // and does not push him backward.
        for (int32_t f = 0; f < 40; ++f) Mvs_DiveSlideUpdate(&a[0].actor);
        EXPECT_EQ(g->velocityZ, 0.0f) << "slowed to a stop, not reversed";
        EXPECT_FALSE(std::isnan(g->velocityX));
    }
}

TEST_F(DiveTest, OnTheFloorOutsideLivePlayHeGetsUpWithTheBall)
{
    Mvs_SetFloorBallClip(Clip(ClipFixture_OneSecond()));
    const ANM_CLIP* withBall = Clip(ClipFixture_OneSecond());
    Mvs_SetDiveGetUpClips(1, withBall, withBall);
    Ball_AttachToPlayer(ball, &a[0].actor);
    Mvs_StartMoveWithParams(&a[0].actor, &MoveDesc_FloorWithBall, nullptr);
    EXPECT_EQ(Mvs_IsOnFloorWithBall(&a[0].actor), 1);
    // The same update is called twice and only the game phase differs: in live play he stays down
    // and asks team play for help, in a dead ball he gets up by himself.
    Mvs_FloorWithBallUpdate(&a[0].actor);
    EXPECT_EQ(Team_HasFloorRequest(&a[0].actor), 1) << "live play: team play hears of him";
    EXPECT_EQ(Team_HasFloorRequest(&a[1].actor), 0);
    EXPECT_EQ(a[0].moveState.current, &MoveDesc_FloorWithBall);
    Game_SetPhase(PHASE_DEAD_BALL);
    Mvs_FloorWithBallUpdate(&a[0].actor);
    ASSERT_EQ(a[0].moveState.current, &MoveDesc_DiveGetUp);
    const DIVE_GETUP_PARAMS* g = reinterpret_cast<const DIVE_GETUP_PARAMS*>(a[0].moveState.params);
    // Compared as a whole, so a stray side or sliding bit would fail here too.
    EXPECT_EQ(g->flags, DIVE_GETUP_WITH_BALL);
    EXPECT_EQ(g->clip, withBall);
    ball->holder = nullptr;
}

TEST_F(DiveTest, ATieUpBeyondItsRowDistanceDoesNotStart)
{
    const ANM_CLIP* c = Clip(ClipFixture_OneSecond());
    TEST_SET set{};
    set.count = 2;
    set.entries[0] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(c)), 0.0f, 0.0f, 0};
    // The partner stands 100 cm away along z, turned by 0x8000, half of a full turn, so the two
    // face each other.
    set.entries[1] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(c)), 0.0f, 100.0f, 0x8000};
    // Every row gets the same set, so the result does not depend on which row is picked.
    for (int32_t i = 0; i < DIVE_TIE_UP_ROWS; ++i) Mvs_GetFloorTieUpTable()[i].set = set.Set();
    Mvs_DiveInit();
    // The init derives this from the two entries, 100 - 0 along z, which is why the sets must be
    // in the table before it runs.
    EXPECT_FLOAT_EQ(Mvs_GetFloorTieUpTable()[0].rootDistance, 100.0f);
    Mvs_SetFloorBallClip(c);
    Ball_AttachToPlayer(ball, &a[0].actor);
    Mvs_StartMoveWithParams(&a[0].actor, &MoveDesc_FloorWithBall, nullptr);
    struct CASE {
        float distance;
        // The row distance of 100 has some slack: 109 cm still starts and 111 cm does not.
        bool starts;
    } cases[] = {{111.0f, false}, {109.0f, true}};
    for (const CASE& k : cases) {
        a[2].moveState.lock = 0;
        Mvs_StartMoveWithParams(&a[2].actor, &MoveDesc_Stand, nullptr);
        a[2].motion.current.position = {0.0f, 0.0f, k.distance, 1.0f};
        EXPECT_EQ(Mvs_TryFloorTieUp(&a[2].actor) == 1, k.starts) << k.distance;
    }
    EXPECT_EQ(a[0].moveState.current, &MoveDesc_FloorTieUp);
    EXPECT_EQ(a[2].moveState.current, &MoveDesc_FloorTieUp);
    Mvs_FloorTieUpCall(&a[0].actor);
    const GAME_JUMP_BALL& jump = Game_GetState()->jumpBall;
    // Either man may be the home jumper, since the test does not depend on which side is home.
    EXPECT_TRUE((jump.homeJumper == &a[0].actor && jump.awayJumper == &a[2].actor) ||
                (jump.homeJumper == &a[2].actor && jump.awayJumper == &a[0].actor))
        << "the tie-up is a held ball: the two jump for it";
    ball->holder = nullptr;
    // The set lives on this test's stack, so no row may point to it once the test ends. The two
    // tied-up players are stood up below for the same reason, while the set still exists.
    for (int32_t i = 0; i < DIVE_TIE_UP_ROWS; ++i) Mvs_GetFloorTieUpTable()[i].set = nullptr;
    for (TEST_ACTOR& t : a) {
        t.moveState.lock = 0;
        Mvs_StartMoveWithParams(&t.actor, &MoveDesc_Stand, nullptr);
    }
}

}  // namespace

namespace {

TEST_F(DiveTest, GettingUpWithTheBallTurnsTowardTheBasketWithinItsLimit)
{
    const ANM_CLIP* straight = Clip(ClipFixture_OneSecond());
    const ANM_CLIP* side = Clip(ClipFixture_OneSecond());
    const ANM_CLIP* otherSide = Clip(ClipFixture_OneSecond());
    FLOOR_GETUP_ROW* rows = Mvs_GetFloorGetUpTable();
    // Only rows 0 and 2 are filled, so straight ahead and one turn to either side have a clip and
    // a half turn has none.
    rows[0].clip = straight;
    rows[2].clip = side;
    rows[2].mirror = otherSide;
    // Far below every basket the offence may attack: it lies straight up the court (+z).
    a[0].motion.current.position = {0.0f, 0.0f, -1400.0f, 1.0f};
    struct CASE {
        int32_t facing;
        // With the basket along +z, a man facing +x (16384) needs the mirrored clip of row 2 and
        // one facing -x its plain clip. At 32768 he faces away, nothing fits, and he must stay
        // down in his current move.
        const ANM_CLIP* clip;  // null: none within the limit
    } cases[] = {{0, straight}, {16384, otherSide}, {-16384, side}, {32768, nullptr}};
    for (const CASE& c : cases) {
        a[0].moveState.lock = 0;
        Mvs_StartMoveWithParams(&a[0].actor, &MoveDesc_FloorWithBall, nullptr);
        Anm_SetActorFacing(&a[0].actor, c.facing);
        EXPECT_EQ(Mvs_FloorGetUpWithBall(&a[0].actor) == 1, c.clip != nullptr) << c.facing;
        if (c.clip == nullptr) {
            EXPECT_EQ(a[0].moveState.current, &MoveDesc_FloorWithBall);
            continue;
        }
        EXPECT_EQ(a[0].moveState.current, &MoveDesc_FloorGetUpWithBall);
        EXPECT_EQ(a[0].moveState.previous, &MoveDesc_FloorWithBall);
        EXPECT_EQ(a[0].moveState.actionCode, -1);
        EXPECT_EQ(a[0].instance.slotA->clip, c.clip) << c.facing;
    }
    // The table outlives this test but the clips belong to its fixture, so the rows are emptied.
    for (int32_t i = 0; i < DIVE_BALL_GETUP_ROWS; ++i) rows[i].clip = rows[i].mirror = nullptr;
}

TEST_F(DiveTest, TheLandingWithTheBallCallsTheNearestTeammateOnce)
{
    ASSERT_EQ(Mvs_TryStartDive(&a[0].actor, ball, 0), 1);
    Ball_AttachToPlayer(ball, &a[0].actor);
    ASSERT_NE(a[0].actor.team, nullptr);
    TEAM_PLAY_STATE block{};
    TeamPlay_InitRecord(&block);
    // Starts in a state other than the expected one, so the change to TEAM_STATE_HOLD is seen to
    // come from the landing.
    block.state = TEAM_STATE_RUN_PLAY;
    TEAM_PLAY_STATE* saved = a[0].actor.team->teamPlay;
    a[0].actor.team->teamPlay = &block;
    Mvs_DiveLand(&a[0].actor);
    // The real record goes back before the next ASSERT, because a failing ASSERT leaves the test
    // at once and the team would keep a pointer to a dead local.
    a[0].actor.team->teamPlay = saved;
    ASSERT_EQ(Team_HasHelpRequest(&a[1].actor), 1);
    EXPECT_EQ(Team_GetHelpRequester(&a[1].actor), &a[0].actor);
    EXPECT_EQ(Team_HasHelpRequest(&a[2].actor), 0);
    EXPECT_EQ(block.state, TEAM_STATE_HOLD) << "the side goes over to individual action";
    Team_ResetRequests();
    // The teammate is given an earlier request from another player, to show that a second call
    // does not overwrite it.
    Team_SetHelpRequest(&a[1].actor, &a[2].actor);
    Mvs_DiveCallForHelp(&a[0].actor);
    EXPECT_EQ(Team_GetHelpRequester(&a[1].actor), &a[2].actor) << "asked already: the first asker stays";
    EXPECT_EQ(a[0].moveState.current, &MoveDesc_Dive) << "he stays down with the ball";
    Ball_Release(ball, BALL_STATE_LOOSE);

    // Without the ball a sliding row gets up; a plain one waits for its clip's end.
    a[0].moveState.lock = 0;
    Mvs_StartMoveWithParams(&a[0].actor, &MoveDesc_Stand, nullptr);
    PlaceBall(0.0f, h, 300.0f);
    // The ball was released only moments ago and a fresh release refuses a dive, so the release
    // and the last contact are set back to time 0.
    ball->releaseTime = 0.0f;
    Game_GetState()->lastContactTime = 0.0f;
    ASSERT_EQ(Mvs_TryStartDive(&a[0].actor, ball, 0), 1);
    Params()->rowFlags &= ~DIVE_GETUP_SLIDING;
    Mvs_DiveLand(&a[0].actor);
    EXPECT_EQ(a[0].moveState.current, &MoveDesc_Dive);
    Params()->rowFlags |= DIVE_GETUP_SLIDING;
    Mvs_DiveLand(&a[0].actor);
    EXPECT_EQ(a[0].moveState.current, &MoveDesc_DiveGetUp);
}

}  // namespace

namespace {

TEST_F(DiveTest, AFloorPassThrowsFromTheFloorAndGetsUpTowardTheReceiver)
{
    CLIP_WRITER_CLIP throwing = ClipFixture_OneSecond();
    throwing.tokens.push_back({16, 0.4f, {}});
    const ANM_CLIP* c = Clip(throwing);
    for (int32_t i = 0; i < DIVE_FLOOR_PASS_ROWS; ++i) Mvs_GetFloorPassTable()[i].clip = c;
    // Run again after the pass rows are filled, as the rows have to be prepared from their clips
    // before a pass can use them.
    Mvs_DiveInit();
    const ANM_CLIP* up = Clip(ClipFixture_OneSecond());
    Mvs_SetDiveGetUpClips(0, up, up);
    a[1].motion.current.position = {-300.0f, 0.0f, 200.0f, 1.0f};
    Ball_AttachToPlayer(ball, &a[0].actor);
    Mvs_StartMoveWithParams(&a[0].actor, &MoveDesc_FloorWithBall, nullptr);
    ASSERT_EQ(Mvs_FloorPass(&a[0].actor), 1);
    EXPECT_EQ(a[0].moveState.current, &MoveDesc_FloorPass);
    EXPECT_NE(a[0].moveState.moveFlags & 0x4000u, 0u);
    EXPECT_NE(a[0].moveState.lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_EQ(ball->passReceiver, &a[1].actor);
    EXPECT_EQ(a[0].instance.slotA->clip, c);
    // The receiver stands to his left (-x of +z): the get-up's other side.
    Mvs_FloorPassAnimOver(&a[0].actor);
    ASSERT_EQ(a[0].moveState.current, &MoveDesc_DiveGetUp);
    const DIVE_GETUP_PARAMS* g = reinterpret_cast<const DIVE_GETUP_PARAMS*>(a[0].moveState.params);
    // The whole flag word is compared: he gets up toward the receiver's side, and the with-ball
    // bit must not be set after a pass.
    EXPECT_EQ(g->flags, static_cast<uint32_t>(DIVE_GETUP_OTHER_SIDE));
    EXPECT_EQ(g->clip, up);
    ball->holder = nullptr;
    for (int32_t i = 0; i < DIVE_FLOOR_PASS_ROWS; ++i) Mvs_GetFloorPassTable()[i].clip = nullptr;
}

}  // namespace
