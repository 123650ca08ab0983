/*
 * Checks the post-up from its number tables to the paired moves of two players in a headless game.
 * The table tests need no game; the others put the offence's first player in front of the basket
 * with a defender nearer to it, and mostly start with Mvs_TryStartPostUp, which links the two as
 * partners. From then on the backdown type, the pair turn and the isolation moves are read from
 * both players' post parameters, and ending or unlinking the pair must leave neither player
 * locked. The sticks are plain control records written by the tests, and time moves only when a
 * test sets or advances the clock.
 */
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/syncmove.h"
#include "common/code/animation/anmactor.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "common/code/animation/control.h"
#include "basketball/code/director/dircommands.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/gamestate.h"
#include "tests/support/game_settings.h"
#include "core/random.h"
#include "tests/support/headless_game.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "tests/support/gameplay_clock.h"

namespace {

// The difference x is held to the range of the keys: -60 gives the same row as -25, and 90 the
// same as 25. Between keys the weights are blended to whole numbers and need not add up to 100; at
// 12.5 in table 0, column 1, they are 72, 20 and 7, which makes 99. A difference that is not a
// number still has to give a definite row.
TEST(PostTables, TheOutcomeTablesBlendBetweenTheirKeys)
{
    struct CASE {
        int32_t table, column;
        float x;
        int32_t win, neutral, lose;
    };
    const CASE cases[] = {
        {0, 0, -25.0f, 0, 0, 100}, {0, 0, -60.0f, 0, 0, 100}, {0, 1, 12.5f, 72, 20, 7},
        {0, 2, 25.0f, 100, 0, 0},  {0, 2, 90.0f, 100, 0, 0},  {1, 1, 0.0f, 35, 50, 15},
        {1, 0, -12.5f, 5, 30, 60}, {1, 9, 25.0f, 75, 25, 0},  {0, 1, std::nanf(""), 0, 5, 95},
    };
    for (const CASE& k : cases) {
        int32_t w[3];
        Mvs_GetPostOutcomeWeights(k.table, k.column, k.x, w);
        EXPECT_EQ(w[0], k.win) << k.table << "/" << k.column << " at " << k.x;
        EXPECT_EQ(w[1], k.neutral) << k.table << "/" << k.column << " at " << k.x;
        EXPECT_EQ(w[2], k.lose) << k.table << "/" << k.column << " at " << k.x;
    }
}

TEST(PostTables, TheComputerColumnFollowsThePostDefenceRating)
{
    // Rating 50 (and anything below): weights 25, 25, 50.
    Rand_GlobalSeed(9);
    int32_t counts[3] = {};
    for (int32_t i = 0; i < 4000; ++i) ++counts[Mvs_DrawPostColumn(50)];
    // Of 4000 draws, weights of 25, 25 and 50 should give 1000, 1000 and 2000. The tolerances are
    // more than four standard deviations wide (about 27 for a quarter, 32 for a half).
    EXPECT_NEAR(counts[0], 1000, 120);
    EXPECT_NEAR(counts[1], 1000, 120);
    EXPECT_NEAR(counts[2], 2000, 150);
    // Rating 99: 50, 25, 25.
    int32_t top[3] = {};
    for (int32_t i = 0; i < 4000; ++i) ++top[Mvs_DrawPostColumn(99)];
    EXPECT_NEAR(top[0], 2000, 150);
    EXPECT_NEAR(top[1], 1000, 120);
    EXPECT_NEAR(top[2], 1000, 120);
}

// The distance is in feet from the basket. The limit is flat at both ends: 2 and 5 ft both give 60
// degrees, 15 and 40 ft both give 20.
TEST(PostTables, ThePairTurnLimitFollowsTheDefendersDistance)
{
    EXPECT_EQ(Mvs_GetPairTurnLimit(5.0f), Math_DegreesToAngle(60.0f));
    EXPECT_EQ(Mvs_GetPairTurnLimit(2.0f), Math_DegreesToAngle(60.0f));
    EXPECT_EQ(Mvs_GetPairTurnLimit(9.0f), Math_DegreesToAngle(30.0f));
    EXPECT_EQ(Mvs_GetPairTurnLimit(15.0f), Math_DegreesToAngle(20.0f));
    EXPECT_EQ(Mvs_GetPairTurnLimit(40.0f), Math_DegreesToAngle(20.0f));
}

TEST(PostTables, ALaneHoldsWhatLiesBetweenItsSides)
{
    const VECTOR4 from = {0.0f, 0.0f, 0.0f, 1.0f}, to = {0.0f, 0.0f, 1000.0f, 1.0f};
    VECTOR4 lane[4];
    // The target is 1000 cm away but gives only the direction; the lane ends after 182.88 cm. The
    // width of 60.96 is measured to each side of the line, so x = 60 lies inside and 61.5 outside,
    // and z = 183.5 is just past the end.
    AI_MakeLane(lane, &from, &to, 182.88f, 60.96f, 60.96f);
    const VECTOR4 inside = {60.0f, 0.0f, 180.0f, 1.0f}, wide = {61.5f, 0.0f, 100.0f, 1.0f},
                  beyond = {0.0f, 0.0f, 183.5f, 1.0f}, behind = {0.0f, 0.0f, -1.0f, 1.0f};
    EXPECT_EQ(AI_PointInPolygon(&inside, lane, 4), 1);
    EXPECT_EQ(AI_PointInPolygon(&wide, lane, 4), 0);
    EXPECT_EQ(AI_PointInPolygon(&beyond, lane, 4), 0);
    EXPECT_EQ(AI_PointInPolygon(&behind, lane, 4), 0);
    EXPECT_EQ(AI_PointInPolygon(&inside, lane, 2), 0) << "no polygon";
}

// ---- In a game: the offence's first player posts up on the defence's first ----

class PostGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        Game_SetPhase(PHASE_LIVE);
        GAME_STATE* g = Game_GetState();
        post = g->offence->onCourt;
        defender = g->defence->onCourt;
        // The control records belong to the fixture and are only lent to the players. Controller
        // indices 0 and 1 make both of them user players; a test that wants a computer defender
        // sets -1.
        post->control = &postControl;
        defender->control = &defenderControl;
        postControl.controllerIndex = 0;
        defenderControl.controllerIndex = 1;
        Ball_AttachToPlayer(Ball_GetGameBall(), post);
        // The pairs are cleared here and again in TearDown, so a link made by one test cannot
        // reach the next.
        Mvs_InitPostPairs();
        EventLog_StartPossession();  // the post-up's events stand alone in their possession
        SetNow(10.0f);
        direction = static_cast<float>(Game_GetOffenseDirection());
    }
    void TearDown() override
    {
        Mvs_InitPostPairs();
        // The lent records go away with the fixture, so the players must let go of them before the
        // game stops.
        post->control = nullptr;
        defender->control = nullptr;
        game.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    void SetNow(float t) { GameplayClock_Set(t); }
    // The post player `fromBasket` cm out in front of the basket, the defender `gap` cm nearer it.
    void Place(float fromBasket, float gap = 60.0f)
    {
        // The basket is 1272.54 cm from the centre along the attack direction. With direction 1,
        // 300 cm out and a gap of 60, the post player stands at z = 972.54 and the defender at
        // 1032.54, which is 240 cm from the basket.
        const float bz = direction * 1272.54f;
        Motion_PlaceActor(post, 1, 0.0f, bz - direction * fromBasket);
        Motion_PlaceActor(defender, 1, 0.0f, bz - direction * (fromBasket - gap));
    }
    // Stick toward (heading) at a magnitude; heading of the direction toward the basket is 0 or 0x8000.
    ANGLE16 TowardBasket() const { return direction > 0.0f ? 0 : 0x8000; }
    void Stick(CONTROL_RECORD& c, float magnitude, ANGLE16 heading)
    {
        c.desiredSpeed = magnitude;
        c.desiredHeading = heading;
    }
    HEADLESS_GAME game;
    COURT_ACTOR* post = nullptr;
    COURT_ACTOR* defender = nullptr;
    CONTROL_RECORD postControl{};
    CONTROL_RECORD defenderControl{};
    float direction = 1.0f;
};

TEST_F(PostGame, APostUpStartsOnlyAtAPostDistanceWithADefenderInTheLane)
{
    struct CASE {
        float fromBasket;
        int32_t started;
    };
    // About 4.3 ft is too close and 20.3 ft too far. The distance that works comes last because
    // the checks after the loop look at the pair it leaves behind.
    const CASE cases[] = {{130.0f, 0}, {620.0f, 0}, {300.0f, 1}};
    for (const CASE& k : cases) {
        // Both players are stood up before each try, so no pair or move from the previous case can
        // decide this one.
        Mvs_StandActor(post);
        Mvs_StandActor(defender);
        Place(k.fromBasket);
        EXPECT_EQ(Mvs_TryStartPostUp(post, nullptr, 0), k.started) << k.fromBasket << " cm out";
    }
    EXPECT_EQ(Mvs_IsInPostUp(post), 1);
    EXPECT_EQ(defender->moveState->current, &MOVE_POST_DEFENSE);
    EXPECT_EQ(Mvs_GetPostPartner(post), defender);
    EXPECT_EQ(Mvs_GetPostPartner(defender), post);
    // Out of the lane, or with the stick at the defender: none.
    Mvs_StandActor(post);
    Mvs_StandActor(defender);
    Place(300.0f);
    // Only x changes; the defender keeps his depth, so the refusal comes from his 80 cm to the
    // side.
    Motion_PlaceActor(defender, 1, 80.0f, defender->motion->current.position.z);
    EXPECT_EQ(Mvs_TryStartPostUp(post, nullptr, 0), 0) << "beside the lane";
    Place(300.0f);
    Stick(postControl, 0.9f, TowardBasket());
    EXPECT_EQ(Mvs_TryStartPostUp(post, nullptr, 0), 0) << "the stick points at the defender";
    // The stick still points at the defender here, so the last argument is what lets the post-up
    // start.
    EXPECT_EQ(Mvs_TryStartPostUp(post, defender, 1), 1) << "skip-checks";
    Game_SetPhase(PHASE_DEAD_BALL);
    EXPECT_EQ(Mvs_TryStartPostUp(post, defender, 1), 0) << "only in live play";
}

TEST_F(PostGame, BackdownsFollowThePushes)
{
    Place(300.0f);
    ASSERT_EQ(Mvs_TryStartPostUp(post, defender, 1), 1);
    const ANGLE16 toBasket = TowardBasket();
    // Headings are 16 bits wide with 0x8000 as half a turn. The mask wraps the sum: 0x8000 +
    // 0x8000 becomes 0, not 0x10000.
    const ANGLE16 away = static_cast<ANGLE16>((toBasket + 0x8000) & 0xFFFF);
    struct CASE {
        float postStick;
        ANGLE16 postHeading;
        float defenceStick;
        ANGLE16 defenceHeading;
        int32_t computerDefender;
        float fromBasket;
        int32_t type;
    };
    // The defender stands toward the basket: toward him is toBasket, away from the post is toBasket too.
    const CASE cases[] = {
        {0.0f, 0, 0.0f, 0, 0, 300.0f, POST_TYPE_BACKDOWN_NEUTRAL},
        {0.9f, toBasket, 0.9f, toBasket, 0, 300.0f, POST_TYPE_BACKDOWN_WIN},
        {0.9f, toBasket, 0.9f, toBasket, 0, 150.0f, POST_TYPE_BACKDOWN_NEUTRAL},
        {0.9f, away, 0.0f, 0, 1, 300.0f, POST_TYPE_BACKDOWN_LOSE},
    };
    // The second and third cases use the same sticks and differ only in distance: both push toward
    // the basket, which wins at 300 cm but is only neutral at 150. In the last case the post
    // player pulls away from the basket against a computer defender whose stick is idle, and
    // loses.
    for (const CASE& k : cases) {
        Place(k.fromBasket);
        // The type is put back to a hold that no case expects, so the first resolve always has a
        // change to report. Without this, a case that expects the type left by the one before
        // would return 0.
        Mvs_GetPostParams(post)->type = POST_TYPE_HOLD_LOW;
        Stick(postControl, k.postStick, k.postHeading);
        Stick(defenderControl, k.defenceStick, k.defenceHeading);
        defenderControl.controllerIndex = k.computerDefender ? -1 : 1;
        EXPECT_EQ(Mvs_ResolveBackdown(post, defender), 1);
        EXPECT_EQ(Mvs_GetPostParams(post)->type, k.type) << k.fromBasket;
        EXPECT_EQ(Mvs_GetPostParams(defender)->type, k.type);
        EXPECT_EQ(Mvs_ResolveBackdown(post, defender), 0) << "the same type changes nothing";
    }
}

TEST_F(PostGame, ABackdownOlderThanASecondIsContestedUntilItChanges)
{
    Place(300.0f);
    ASSERT_EQ(Mvs_TryStartPostUp(post, defender, 1), 1);
    // The type starts with the clock at 10.0, set by SetUp. At 10.9 it is 0.9 s old and stays; at
    // 11.1 it is 1.1 s old and is contested. The new type starts at 11.1, so at 11.5 it is only
    // 0.4 s old.
    Mvs_StartPostupState(post, POST_TYPE_BACKDOWN_WIN, defender);
    ASSERT_EQ(Mvs_GetPostParams(post)->type, POST_TYPE_BACKDOWN_WIN);
    postControl.stateBits = 0x8;  // no step or spin from the stick
    SetNow(10.9f);
    EXPECT_EQ(Mvs_HandleOffensePostState(post), 0) << "under a second";
    SetNow(11.1f);
    EXPECT_EQ(Mvs_HandleOffensePostState(post), 1) << "idle sticks contest to neutral";
    EXPECT_EQ(Mvs_GetPostParams(post)->type, POST_TYPE_BACKDOWN_NEUTRAL);
    EXPECT_EQ(Mvs_GetPostParams(post)->typeStartTime, 11.1f) << "the change restarts the second";
    SetNow(11.5f);
    EXPECT_EQ(Mvs_HandleOffensePostState(post), 0);
}

TEST_F(PostGame, TypesOutsideTheTableDoNothing)
{
    Place(300.0f);
    ASSERT_EQ(Mvs_TryStartPostUp(post, defender, 1), 1);
    const int32_t before = Mvs_GetPostParams(post)->type;
    // 0 and 15 are the nearest refused values below and above the types in use. A refused type
    // must leave the running one as it was.
    for (int32_t t : {0, -3, 15, 1000}) {
        Mvs_StartPostupState(post, t, defender);
        EXPECT_EQ(Mvs_GetPostParams(post)->type, before) << t;
    }
    // There is nothing to compare for a null player; the call only has to return.
    Mvs_StartPostupState(nullptr, 3, defender);
}

TEST_F(PostGame, TheDirectorMomentFiresOncePerPostUp)
{
    Place(300.0f);  // 9 whole feet: the start event carries S = 9
    ASSERT_EQ(Mvs_TryStartPostUp(post, defender, 1), 1);
    const GAME_EVENT* start = EventLog_FindInPossession(EventLog_GetPossession(), EVENT_POST_UP);
    ASSERT_NE(start, nullptr);
    // The event packs whole feet into five-bit fields: the distance from the basket from bit 3,
    // the gap between the players from bit 8. Both are cut down, not rounded: 300 cm is 9.84 ft
    // and gives 9, 60 cm is 1.97 ft and gives 1.
    EXPECT_EQ((start->value >> 3) & 31, 9);
    EXPECT_EQ((start->value >> 8) & 31, 1) << "60 cm apart";
    postControl.stateBits = 0x8;
    struct CASE {
        float fromBasket;
        uint32_t queued;
    };
    // S - D must pass 3 ft and 0.4 S (3.6), D under 8.
    const CASE cases[] = {{6.0f * 30.48f, 0}, {5.5f * 30.48f, 0}, {5.0f * 30.48f, 1}, {4.0f * 30.48f, 1}};
    GameDirector_Init();
    // With S = 9, a D of 6 gains exactly 3 ft, which does not pass, and 5.5 gains 3.5, which
    // passes 3 but not 3.6. At 5 the gain is 4 and the moment is queued. At 4 the condition holds
    // again, but the count stays at 1 because this post-up has already reported. D keeps its
    // fraction: cut to 5, the 5.5 ft case would have fired.
    for (const CASE& k : cases) {
        Place(k.fromBasket, 20.0f);
        Mvs_GetPostParams(post)->type = POST_TYPE_HOLD_ENGAGE;  // no handling of its own
        Mvs_PostUpUpdateFunction(post);
        uint32_t queued = 0;
        for (int32_t i = 0; i < GameDirector_GetPendingCount(); ++i) queued += GameDirector_GetPending()[i].type == 200u;
        EXPECT_EQ(queued, k.queued) << k.fromBasket;
    }
    // The post-up's end clears the flag; the next post-up may fire again.
    Mvs_StandActor(post);
    EXPECT_EQ(GameDirector_IsPostUpReported(), 0);
    EXPECT_EQ(Mvs_GetPostPartner(defender), nullptr) << "the end unlinks both";
}

TEST_F(PostGame, ThePairTurnStaysWithinItsLimit)
{
    // The default gap of 60 cm takes up the extra 60, which leaves the defender 152.4 cm, or 5 ft,
    // from the basket, where the limit is 60 degrees.
    Place(5.0f * 30.48f + 60.0f);  // the defender 5 ft out
    ASSERT_EQ(Mvs_TryStartPostUp(post, defender, 1), 1);
    Mvs_StartPostupState(post, POST_TYPE_BACKDOWN_NEUTRAL, defender);
    defenderControl.stateBits = 0x8;
    // The clock moves once here and then stands still through all the updates below.
    TimerRoot_Advance(0.1f);
    // A quarter turn to each side: 16384, and -16384 wrapped to 49152. The second side carries on
    // from the turn the first one built up, so its 60 updates also have to undo that.
    for (ANGLE16 side : {static_cast<ANGLE16>(16384), static_cast<ANGLE16>(-16384 & 0xFFFF)}) {
        for (int32_t i = 0; i < 60; ++i) {
            // Keep the stick at the same side of the line to the post player.
            VECTOR4 d{}, p{};
            Actor_GetPosition(defender, &d);
            Actor_GetPosition(post, &p);
            Stick(defenderControl, 0.9f, static_cast<ANGLE16>((Math_Atan2ToAngle(p.x - d.x, p.z - d.z) + side) & 0xFFFF));
            Mvs_PostDefenseUpdateFunction(defender);
            const int32_t turn = Mvs_GetPostParams(defender)->pairTurn;
            ASSERT_LE(turn < 0 ? -turn : turn, Mvs_GetPairTurnLimit(5.0f)) << "frame " << i;
        }
        // Orbiting the post player takes the defender a little farther out, so the limit shrinks a little.
        const int32_t turn = Mvs_GetPostParams(defender)->pairTurn;
        EXPECT_GT(turn < 0 ? -turn : turn, Mvs_GetPairTurnLimit(7.0f)) << "it comes up to the limit";
        EXPECT_EQ(Mvs_GetPostParams(post)->pairTurn, turn) << "both move states";
    }
}

TEST_F(PostGame, APartnerUnlinkedByAnotherMoveEndsThePostUp)
{
    Place(300.0f);
    ASSERT_EQ(Mvs_TryStartPostUp(post, defender, 1), 1);
    // The link is cut from the defender's side, and the post player must lose his partner too.
    // Each update function then has to notice the missing partner by itself, leave its move and
    // release the lock.
    Mvs_UnlinkPostPair(defender);
    EXPECT_EQ(Mvs_GetPostPartner(post), nullptr);
    postControl.requestedMove = 0;
    Mvs_PostUpUpdateFunction(post);
    EXPECT_NE(post->moveState->current, &MOVE_POST_UP);
    EXPECT_EQ(post->moveState->lock & MOVE_LOCK_LOCKED, 0u) << "no player left locked";
    Mvs_PostDefenseUpdateFunction(defender);
    EXPECT_NE(defender->moveState->current, &MOVE_POST_DEFENSE);
    EXPECT_EQ(defender->moveState->lock & MOVE_LOCK_LOCKED, 0u);
}

TEST_F(PostGame, AUserDefenderPicksTheColumnWithHisStick)
{
    Place(300.0f);
    ASSERT_EQ(Mvs_TryStartPostUp(post, defender, 1), 1);
    // A difference of -25 or less in column 0 of table A: always the loss. The user defender's stick
    // leading the post player's line to the basket by 90 degrees picks column 0 with the column flag.
    PLAYER_GAME_RECORD* gp = Actor_GetGamePlayer(post);
    PLAYER_GAME_RECORD* gd = Actor_GetGamePlayer(defender);
    ASSERT_NE(gp, nullptr);
    ASSERT_NE(gd, nullptr);
    // Ratings of 1 against 99 put the difference far below -25, where column 0 gives 0, 0, 100.
    // All 50 draws must therefore lose, whatever the random numbers are.
    gp->ratingCache[36] = gp->ratingCache[13] = 1;
    gd->ratingCache[36] = gd->ratingCache[14] = 99;
    Stick(defenderControl, 0.9f, static_cast<ANGLE16>((Actor_GetAngleToOffenseBasket(post) + 16384) & 0xFFFF));
    for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(Mvs_ChoosePostOutcome(post, 1, 0), POST_OUTCOME_LOSE);
    // The reverse flag takes column 2 (0, 10, 90 at the key): wins never, neutrals now and then.
    int32_t neutral = 0;
    // At 10 percent, 400 draws should bring about 40 neutrals. Asking for more than 10 leaves
    // plenty of room, as this test sets no seed of its own.
    for (int32_t i = 0; i < 400; ++i) neutral += Mvs_ChoosePostOutcome(post, 0, 0) == POST_OUTCOME_NEUTRAL;
    EXPECT_GT(neutral, 10);
    Mvs_UnlinkPostPair(post);
    EXPECT_EQ(Mvs_ChoosePostOutcome(post, 1, 0), POST_OUTCOME_WIN) << "no partner";
}

TEST_F(PostGame, IsolationMovesKeepOrDropTheDefender)
{
    Place(300.0f);
    ASSERT_EQ(Mvs_TryStartPostUp(post, defender, 1), 1);
    // These contact records live on the stack of this test, so both pointers are set back to null
    // before it ends.
    CONTACT_RECORD pc{}, dc{};
    post->contact = &pc;
    defender->contact = &dc;
    // The last argument decides whether the defender goes along: with 1 he enters the matching
    // defence move and stays linked, with 0 further down only the post player switches.
    Mvs_InitiatePostIso(post, POST_ISO_STEP, POST_OUTCOME_WIN, 1);
    EXPECT_EQ(Mvs_IsInPostIso(post), 1);
    EXPECT_EQ(defender->moveState->current, &MOVE_POST_ISO_DEFENSE);
    EXPECT_EQ(Mvs_GetPostPartner(post), defender) << "linked again after the switch";
    EXPECT_NE(pc.flags & CONTACT_FLAG_ANCHORED, 0u);
    EXPECT_NE(dc.flags & CONTACT_FLAG_ANCHORED, 0u);
    EXPECT_EQ(Mvs_GetPostParams(post)->isoKind, POST_ISO_STEP);
    EXPECT_EQ(Mvs_GetPostParams(defender)->pendingAction, -1);
    // The face-up is the post player's alone: his switch ends the pair and the defender stays out.
    Mvs_InitiatePostIso(post, POST_ISO_FACE_UP, POST_OUTCOME_WIN, 0);
    EXPECT_EQ(Mvs_IsInPostIso(post), 1);
    EXPECT_EQ(Mvs_GetPostPartner(post), nullptr);
    EXPECT_EQ(defender->moveState->current, &MOVE_POST_ISO_DEFENSE);
    // The defender is still in his reaction move but has lost his partner; his own update has to
    // find that out and unlock him.
    Mvs_PostReactUpdateFunction(defender);
    EXPECT_EQ(defender->moveState->lock & MOVE_LOCK_LOCKED, 0u) << "without a partner he stands";
    post->contact = nullptr;
    defender->contact = nullptr;
}

TEST_F(PostGame, AligningToThePartnerSlidesOntoHisSpot)
{
    Place(300.0f);
    ASSERT_EQ(Mvs_TryStartPostUp(post, defender, 1), 1);
    // A scale other than the usual one shows that aligning copies the partner's scale to the post
    // player.
    defender->scale = 1.1f;
    // His spot in the pair's set beside the defender; he stands 5 ft short of it.
    VECTOR4 lead{}, spot{};
    Actor_GetPosition(defender, &lead);
    int32_t heading = 0;
    const ANIM_CHANNEL* theirs = Anm_GetPlayerChannel(defender, 0);
    // The expected spot comes from the defender's own clip, clip time, facing and scale, so the
    // test depends on the slide and not on fixed clip coordinates.
    Anm_GetPairedClipPlacement(theirs->directVariantSet, Anm_GetActorFacing(defender), Anm_GetChannelTime(theirs), &lead,
                               1, defender->scale, &spot, &heading, nullptr);
    post->motion->current.position.x = spot.x - 5.0f * 30.48f;
    post->motion->current.position.z = spot.z;
    EXPECT_EQ(Mvs_ScriptAlignToPartner(post, 0, 0, 1), 1);
    EXPECT_EQ(post->scale, 1.1f);
    const POST_PAIR* r = Mvs_GetPostPair(post);
    // 0.41667 s is 5/12 s, so the 5 ft are covered at an average of 12 ft a second. The offset
    // points from where he stands to the spot, hence the positive x.
    EXPECT_NEAR(r->slide.duration, 0.41667f, 1e-4f) << "5 ft of offset";
    EXPECT_NEAR(r->slide.offsetX, 5.0f * 30.48f, 1e-3f);
    TimerRoot_Advance(r->slide.duration / 2.0f);
    Mvs_PostSlideStep(post);
    EXPECT_NEAR(r->slide.progress, 0.5f, 1e-4f) << "smoothstep at the half";
    // A whole second is far more than the 0.21 s left, so this step must stop on the spot and not
    // carry him past it.
    TimerRoot_Advance(1.0f);
    Mvs_PostSlideStep(post);
    VECTOR4 there{};
    Actor_GetPosition(post, &there);
    EXPECT_NEAR(there.x, spot.x, 0.01f);
    // Mode 3 and above set no slide; side one reads the side word.
    Mvs_ClearPostSlide(post);
    EXPECT_EQ(Mvs_ScriptAlignToPartner(post, 0, 0, 3), 1);
    EXPECT_EQ(Mvs_GetPostPair(post)->slide.duration, 0.0f);
    Mvs_GetPostPair(post)->side = 1;
    EXPECT_EQ(Mvs_ScriptIsPostSideOne(post, 0, 0, 0), 1);
    Mvs_GetPostPair(post)->side = 0;
    EXPECT_EQ(Mvs_ScriptIsPostSideOne(post, 0, 0, 0), 0);
}

}  // namespace
