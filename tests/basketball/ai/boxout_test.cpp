// Box-outs on the headless game in live play: the offence's first player r stands 300 cm in front
// of the basket the shot goes at, facing it and asking to box out; the defence's first player o
// stands behind him.
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/motionset.h"
#include "basketball/code/ai/boxout.h"
#include "basketball/code/ai/expressions.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/eventquery.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/locomove.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/standmove.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"
#include "tests/common/animation/clip_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/gameplay_clock.h"

namespace {

// Both locomotion moves count as standing too, so a player who moves on straight from his stand
// still passes as out of the box-out.
bool Standing(const COURT_ACTOR* a)
{
    const MOVE_DESCRIPTOR* d = a->moveState->current;
    return d == &MoveDesc_Stand || d == &MoveDesc_Locomotion || d == &MoveDesc_OffBallLocomotion;
}

// Laid out like the game's set, the count followed by its entries, so that Set() can hand it out
// by a cast; a member put in front or between would shift what the game reads.
struct TEST_SET {
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[2];
    const SYNC_ANIM_SET* Set() const { return reinterpret_cast<const SYNC_ANIM_SET*>(this); }
};

TEST(BoxOutTuning, StrengthAndConeFollowTheRatingAndTheWeight)
{
    // The rating's and the weight's factors multiply, and the product is held to 1. Below the
    // curves' low ends nothing more is lost: 40 at 100 pounds gets the same 0.2 as 60 at 150.
    EXPECT_NEAR(Mvs_BoxOutStrengthOf(75.0f, 220.0f), 0.56f, 1e-6f) << "0.7 x 0.8";
    EXPECT_NEAR(Mvs_BoxOutStrengthOf(60.0f, 150.0f), 0.2f, 1e-6f);
    EXPECT_EQ(Mvs_BoxOutStrengthOf(99.0f, 320.0f), 1.0f) << "1.32 held to 1";
    EXPECT_NEAR(Mvs_BoxOutStrengthOf(40.0f, 100.0f), 0.2f, 1e-6f) << "the curves hold their ends";
    // The half angle is returned, so the full cones are 100, 120 and 150 degrees for ratings 60,
    // 75 and 99.
    EXPECT_EQ(Mvs_BoxOutConeOf(75.0f), Math_DegreesToAngle(60.0f)) << "120 degrees halved";
    EXPECT_EQ(Mvs_BoxOutConeOf(60.0f), Math_DegreesToAngle(50.0f));
    EXPECT_EQ(Mvs_BoxOutConeOf(99.0f), Math_DegreesToAngle(75.0f));
}

class BoxOutGame : public ::testing::Test {
public:
    void SetUp() override
    {
        // The game has to be running first: the players' lists walked below come from its state.
        ASSERT_TRUE(game.Start());
        Anm_InitChannels();
        Mvs_ClearBoxOutSets();
        Rand_GlobalSeed(5);
        GAME_STATE* g = Game_GetState();
        for (COURT_ACTOR* a = g->offence->onCourt; a != nullptr; a = Actor_NextSameSide(a)) offence.push_back(a);
        for (COURT_ACTOR* a = g->defence->onCourt; a != nullptr; a = Actor_NextSameSide(a)) defence.push_back(a);
        ASSERT_EQ(offence.size(), 5u);
        ASSERT_EQ(defence.size(), 5u);
        // Each of the ten gets a control record owned by the test. Index 0 to 4 is the offence and
        // 5 to 9 the defence, so controls[0] steers r and controls[5] steers o.
        for (int32_t i = 0; i < 10; ++i) {
            COURT_ACTOR* a = Player(i);
            saved[i] = a->control;
            controls[i] = CONTROL_RECORD{};
            controls[i].controllerIndex = i;  // users: no behaviour state keeps them out
            // Asking for the move he is already in amounts to no request; a different one can end
            // a box-out.
            controls[i].requestedMove = a->moveState->actionCode;
            a->control = &controls[i];
            a->moveState->lock &= ~MOVE_LOCK_LOCKED;
            // The watch passes over a player who has just changed his move, so everyone starts
            // with a full second in it.
            a->moveState->timeInMove = 1.0f;
            // Parked 250 cm apart along one side, the other players are beyond the 137.16 cm reach
            // of each other and of the pair.
            Place(a, -700.0f, -1200.0f + 250.0f * i, 0);
        }
        r = offence[0];
        o = defence[0];
        // The sign mirrors every position AtBasket works out, so the tests hold whichever way the
        // offence plays.
        dir = static_cast<float>(Game_GetOffenseDirection());
        Game_SetPhase(PHASE_LIVE);
        Now(10.0f);
        // A shot in the air during live play makes it box-out time; with neither a shot nor a
        // shooting holder the watch pairs nobody.
        Ball_Release(Ball_GetGameBall(), BALL_STATE_SHOT);
        controls[0].stateBits = CONTROL_BOX_OUT;
        // 300 and 400 cm out put o 100 cm behind r, inside the reach.
        AtBasket(r, 300.0f, 0.0f, true);
        AtBasket(o, 400.0f, 0.0f, true);
    }
    void TearDown() override
    {
        // The test's records die with the fixture, so each player gets his own back before the
        // game stops.
        for (int32_t i = 0; i < 10; ++i) Player(i)->control = saved[i];
        // The rows may still point at set, a member, and must not keep it into the next test.
        Mvs_ClearBoxOutSets();
        game.Stop();
        StandIn_Reset();
    }
    COURT_ACTOR* Player(int32_t i) { return i < 5 ? offence[i] : defence[i - 5]; }
    // The fixture's pair again, out of any box-out.
    void SetUpCase()
    {
        // Indexes 0 and 5 are r and o; the cases change nobody else.
        for (int32_t i : {0, 5}) {
            COURT_ACTOR* a = Player(i);
            Bhv_ClearAll(a);
            a->moveState->lock &= ~MOVE_LOCK_LOCKED;
            if (a->moveState->current == &MoveDesc_BoxOut) Mvs_StartMove(a, &MoveDesc_Stand);
            // Cleared a second time in case the move just started has set the lock again, since a
            // locked player is not paired.
            a->moveState->lock &= ~MOVE_LOCK_LOCKED;
            a->moveState->timeInMove = 1.0f;
            // Undoes the marked case, whose mark could otherwise keep r out of the cases after it.
            Mvs_ClearRecentMark(a);
            controls[i].controllerIndex = i;
        }
        controls[0].stateBits = CONTROL_BOX_OUT;
        AtBasket(r, 300.0f, 0.0f, true);
        AtBasket(o, 400.0f, 0.0f, true);
    }
    static void Now(float t) { GameplayClock_Set(t); }
    static void Place(COURT_ACTOR* a, float x, float z, int32_t facing)
    {
        Motion_PlaceActor(a, 1, x, z);
        // Headings are 16-bit angles, 65536 to the turn; the mask folds any sum back into one
        // turn.
        Anm_SetActorFacing(a, static_cast<ANGLE16>(facing & 0xFFFF));
    }
    // d cm out from the shot's basket along the court's length (x to the side), facing it.
    void AtBasket(COURT_ACTOR* a, float d, float x, bool facingBasket)
    {
        const float z = dir * (BASKET_Z - d);
        // 0 looks along positive z and 32768 the opposite way, so the two change places when the
        // basket is at the other end.
        Place(a, x, z, facingBasket ? (dir > 0.0f ? 0 : 32768) : (dir > 0.0f ? 32768 : 0));
    }
    void Rated(COURT_ACTOR* a, int32_t rating, float weight)
    {
        PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(a);
        ASSERT_NE(g, nullptr);
        // The two sides read different entries of the cache, so both are written and the helper
        // works for a player of either.
        g->ratingCache[17] = g->ratingCache[18] = rating;
        Actor_GetRosterPlayer(a)->weight = weight;
    }
    // Every set of every style plays one pair of one-second clips, the second actor 60 cm behind.
    void AllSets()
    {
        for (int32_t i = 0; i < 2; ++i)
            clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(ClipFixture_OneSecond())));
        set.count = 2;
        // An entry has room for 32 bits of address, so the clip has to lie below 4 GB for the cast
        // to keep it whole.
        set.entries[0] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips[clips.size() - 2]->Loaded())), 0.0f, 0.0f, 0};
        set.entries[1] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips.back()->Loaded())), 0.0f, -60.0f, 0};
        for (int32_t s = 0; s < BOX_OUT_STYLES; ++s)
            for (int32_t k = 0; k < BOX_OUT_SETS; ++k) {
                // The set comes back by value, but its rows point into the game's table, so
                // writing through them changes the table itself. Empty sets are simply passed
                // over.
                BOX_OUT_TABLE_SET ts = Mvs_GetBoxOutSet(s, k);
                for (int32_t i = 0; i < ts.count; ++i) ts.rows[i].set = set.Set();
            }
        // Has to follow the binding, since the rows take their offsets from the sets.
        Mvs_PrepareBoxOutRows();
    }
    HEADLESS_GAME game;
    std::vector<COURT_ACTOR*> offence, defence;
    CONTROL_RECORD controls[10]{};
    CONTROL_RECORD* saved[10]{};
    // Held by pointer, so a growing vector does not move a clip whose address is already in an
    // entry.
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
    TEST_SET set{};
    COURT_ACTOR* r = nullptr;
    COURT_ACTOR* o = nullptr;
    float dir = 1.0f;
};

TEST_F(BoxOutGame, TheTablesHoldNineSetsAStyleOfTheGivenSizes)
{
    const int32_t sizes[BOX_OUT_STYLES][BOX_OUT_SETS] = {
        {12, 2, 4, 4, 0, 2, 2, 2, 2}, {0, 1, 1, 1, 0, 1, 1, 0, 1}, {0, 1, 1, 1, 0, 0, 1, 1, 1}};
    for (int32_t s = 0; s < BOX_OUT_STYLES; ++s)
        for (int32_t k = 0; k < BOX_OUT_SETS; ++k) EXPECT_EQ(Mvs_GetBoxOutSet(s, k).count, sizes[s][k]) << s << " " << k;
    // Styles run from 0 to 2 and sets from 0 to 8; the first index past either end gets an empty
    // answer, not a neighbour's rows.
    EXPECT_EQ(Mvs_GetBoxOutSet(3, 0).rows, nullptr);
    EXPECT_EQ(Mvs_GetBoxOutSet(0, 9).count, 0);
    AllSets();
    const BOX_OUT_ROW& row = Mvs_GetBoxOutSet(0, 0).rows[0];
    EXPECT_EQ(row.offsetZ, -60.0f) << "the second actor's offset copied at init";
    // An offset of nothing to the side and -60 along z points straight back, which is half a turn.
    EXPECT_EQ(row.direction, 32768);
}

TEST_F(BoxOutGame, StrengthOfAPlayerRated75At220PoundsIs056)
{
    Rated(r, 75, 220.0f);
    EXPECT_NEAR(Mvs_GetBoxOutStrength(r), 0.56f, 1e-6f);
    Rated(o, 75, 220.0f);
    EXPECT_NEAR(Mvs_GetBoxOutStrength(o), 0.56f, 1e-6f) << "the defence's rating 18";
}

TEST_F(BoxOutGame, NoBoxOutStartsWhileAHolderIsNotShooting)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    // With the ball held by a third player no pair may form, though r and o stand exactly as they
    // should.
    Ball_AttachToPlayer(ball, offence[1]);
    EXPECT_EQ(Mvs_IsBoxOutTime(), 0);
    Mvs_UpdateBoxOutWatch();
    EXPECT_NE(r->moveState->current, &MoveDesc_BoxOut);
    EXPECT_NE(o->moveState->current, &MoveDesc_BoxOut);
    // The ball stays in his hands; the holder's behaviour alone changes the answer.
    Bhv_Push(ball->holder, &Bhv_ShotState);
    EXPECT_EQ(Mvs_IsBoxOutTime(), 1) << "the holder in his shooting behaviour";
    Bhv_ClearAll(ball->holder);
    Ball_Release(ball, BALL_STATE_SHOT);
    EXPECT_EQ(Mvs_IsBoxOutTime(), 1);
    Game_SetPhase(PHASE_DEAD_BALL);
    EXPECT_EQ(Mvs_IsBoxOutTime(), 0) << "only in live play";
}

TEST_F(BoxOutGame, AnOpponentBehindTheRequestingPlayerMakesABehindPair)
{
    StandIn_ClearLog();
    Mvs_UpdateBoxOutWatch();
    ASSERT_EQ(r->moveState->current, &MoveDesc_BoxOut);
    ASSERT_EQ(o->moveState->current, &MoveDesc_BoxOut);
    EXPECT_NE(r->moveState->lock & MOVE_LOCK_LOCKED, 0u);
    EXPECT_EQ(Mvs_IsBehindFlag(o), 1) << "sealed off from the basket";
    EXPECT_EQ(Mvs_IsBehindFlag(r), 0);
    EXPECT_EQ(Mvs_GetBoxOutPartner(r), o);
    EXPECT_EQ(Mvs_GetBoxOutPartner(o), r);
    // Role 0 is the one nearer the basket and role 1 the one behind him, so the roles have to
    // agree with the flags checked above.
    EXPECT_EQ(Mvs_GetBoxOutRecord(r)->role, 0);
    EXPECT_EQ(Mvs_GetBoxOutRecord(o)->role, 1);
    EXPECT_EQ(Mvs_GetBoxOutRecord(r)->style, 0);
    const GAME_EVENT* boxOut = EventLog_FindLatestOfType(EVENT_BOX_OUT);
    ASSERT_NE(boxOut, nullptr) << "the box-out reaches the event log";
    EXPECT_EQ(boxOut->player1, Actor_GetRosterPlayer(r));
    EXPECT_EQ(boxOut->player2, Actor_GetRosterPlayer(o));
    for (COURT_ACTOR* p : {r, o}) EXPECT_EQ(Expr_GetStateNumber(p), 23) << "both put on their effort face";
}

TEST_F(BoxOutGame, TheWatchSkipsPlayersThatMayNotBoxOut)
{
    // The changes take the test as an argument because only a lambda without captures converts to
    // a plain function pointer.
    struct CASE {
        const char* what;
        void (*change)(BoxOutGame* t);
    };
    const CASE cases[] = {
        {"no request", [](BoxOutGame* t) { t->controls[0].stateBits = 0; }},
        {"too far from the basket", [](BoxOutGame* t) { t->AtBasket(t->r, 430.0f, 0.0f, true); }},
        {"too near it", [](BoxOutGame* t) { t->AtBasket(t->r, 25.0f, 0.0f, true); }},
        {"facing away", [](BoxOutGame* t) { t->AtBasket(t->r, 300.0f, 0.0f, false); }},
        {"the opponent beyond 137.16 cm", [](BoxOutGame* t) { t->AtBasket(t->o, 440.0f, 0.0f, true); }},
        {"just moved", [](BoxOutGame* t) { t->r->moveState->timeInMove = 0.1f; }},
        {"the opponent just moved", [](BoxOutGame* t) { t->o->moveState->timeInMove = 0.1f; }},
        {"marked", [](BoxOutGame* t) { Mvs_MarkActorRecent(t->r); }},
        {"locked", [](BoxOutGame* t) { t->o->moveState->lock |= MOVE_LOCK_LOCKED; }},
        {"beside, not in contact", [](BoxOutGame* t) { t->AtBasket(t->o, 300.0f, 100.0f, true); }},
    };
    for (const CASE& c : cases) {
        // Reset first, so that the changes do not add up from case to case; it also ends a box-out
        // that a failed case left running.
        SetUpCase();
        c.change(this);
        Mvs_UpdateBoxOutWatch();
        EXPECT_NE(r->moveState->current, &MoveDesc_BoxOut) << c.what;
        EXPECT_NE(o->moveState->current, &MoveDesc_BoxOut) << c.what;
    }
    // Without this last run the refusals would prove little: it shows that the reset pair does box
    // out when nothing is spoiled.
    SetUpCase();
    Mvs_UpdateBoxOutWatch();
    EXPECT_EQ(r->moveState->current, &MoveDesc_BoxOut) << "the untouched case pairs";
}

TEST_F(BoxOutGame, PlayersSideBySideInContactMakeASidePairNearerOneFirst)
{
    // 100 cm along and 80 across make about 128 between them: near enough for the reach, so only
    // the missing contact holds them back.
    AtBasket(o, 200.0f, 80.0f, false);  // beside r, nearer the basket, facing out
    controls[5].stateBits = CONTROL_BOX_OUT;
    Mvs_UpdateBoxOutWatch();
    EXPECT_NE(r->moveState->current, &MoveDesc_BoxOut) << "not in contact";
    AtBasket(r, 240.0f, 0.0f, true);
    // The touch is entered by hand in r's history alone; one side's record is enough to make the
    // pair.
    r->contact->ring[0] |= Contact_GetSlotBit(o);  // they touched in the last frames
    StandIn_ClearLog();
    Mvs_UpdateBoxOutWatch();
    ASSERT_EQ(r->moveState->current, &MoveDesc_BoxOut);
    const GAME_EVENT* boxOut = EventLog_FindLatestOfType(EVENT_BOX_OUT);
    ASSERT_NE(boxOut, nullptr);
    EXPECT_EQ(boxOut->player2, Actor_GetRosterPlayer(o)) << "the one nearer the basket is a";
    const int32_t style = Mvs_GetBoxOutRecord(r)->style;
    EXPECT_TRUE(style == 1 || style == 2);
    EXPECT_EQ(Mvs_IsBehindFlag(o) + Mvs_IsBehindFlag(r), 0) << "no one is behind in a side pair";
}

TEST_F(BoxOutGame, InStyle0APushAwayBeyond426AndAPushInWithin30AreDropped)
{
    // a (role 0) nearer the basket, b (role 1) behind him; both sticks push along a to b at full
    // strength (w = 2), or against it.
    Rated(r, 99, 320.0f);
    Rated(o, 99, 320.0f);
    // Gives both sticks one heading, from r towards o or half a turn against it. It is worked out
    // from where the two stand at that moment, so they have to be placed before the call.
    auto sticks = [&](bool away) {
        const ANGLE16 h = Actor_GetAngleToActor(r, o);
        for (int32_t i : {0, 5}) {
            controls[i].desiredSpeed = 1.0f;
            controls[i].desiredHeading = static_cast<ANGLE16>((h + (away ? 0 : 32768)) & 0xFFFF);
        }
    };
    // current is the push already running: 0 none, 1 away from the basket, 2 towards it. push is
    // the expected answer in the same terms.
    struct CASE {
        float aDistance, bDistance;
        bool away;
        int32_t current;
        int32_t style;
        int32_t push;
    };
    // A running push away lasts until a is beyond 426.72; a new one needs him within 426.72 -
    // 60.96 = 365.76, so 360 passes and 370 fails. Inwards, b has to be outside 30.48, or 30.48 +
    // 60.96 = 91.44 for a new push, so 95 passes and 85 fails.
    const CASE cases[] = {
        {420.0f, 480.0f, true, 1, 0, 1},   // pushing on, inside the limit
        {430.0f, 490.0f, true, 1, 0, 0},   // beyond 426.72: dropped
        {360.0f, 420.0f, true, 0, 0, 1},   // a new push keeps 60.96 cm more room
        {370.0f, 430.0f, true, 0, 0, 0},
        {430.0f, 490.0f, true, 1, 1, 1},   // side styles have no limit
        {10.0f, 35.0f, false, 2, 0, 2},    // pushing in, b outside 30.48
        {5.0f, 25.0f, false, 2, 0, 0},     // within: dropped
        {40.0f, 95.0f, false, 0, 0, 2},    // a new push in: b beyond 91.44
        {30.0f, 85.0f, false, 0, 0, 0},
    };
    for (const CASE& c : cases) {
        AtBasket(r, c.aDistance, 0.0f, true);
        AtBasket(o, c.bDistance, 0.0f, true);
        sticks(c.away);
        EXPECT_EQ(Mvs_BoxOutPushContest(r, o, c.style, c.current), c.push)
            << c.aDistance << " " << c.bDistance << " away " << c.away << " from " << c.current << " style " << c.style;
    }
    // Sticks that cancel out keep no push.
    AtBasket(r, 300.0f, 0.0f, true);
    AtBasket(o, 360.0f, 0.0f, true);
    sticks(true);
    // Opposite headings at equal strength add up to nothing, and the running push 1 passed in does
    // not carry on by itself.
    controls[5].desiredHeading = static_cast<ANGLE16>((controls[0].desiredHeading + 32768) & 0xFFFF);
    EXPECT_EQ(Mvs_BoxOutPushContest(r, o, 0, 1), 0);
}

TEST_F(BoxOutGame, TheBehindFlagStaysReadableForAThirdOfASecondAfterTheEnd)
{
    AllSets();
    Mvs_UpdateBoxOutWatch();
    ASSERT_EQ(o->moveState->current, &MoveDesc_BoxOut);
    EXPECT_EQ(Mvs_IsBoxedOutBehind(o), 1);
    EXPECT_EQ(Mvs_IsBoxedOutBehind(r), 0);
    // The shot is over: the next update ends the pair.
    Ball_AttachToPlayer(Ball_GetGameBall(), offence[1]);
    Now(20.0f);
    // o goes first: his own update finds the time for it over, and r's then finds no partner to
    // stay with.
    Mvs_BoxOutUpdate(o);
    EXPECT_TRUE(Standing(o));
    Mvs_BoxOutUpdate(r);
    EXPECT_TRUE(Standing(r)) << "its partner gone";
    EXPECT_EQ(Mvs_GetBoxOutEndTime(o), 20.0f);
    // The end was noted at 20, so the readings fall 0.29 and 0.31 s after it, on either side of
    // the flag's last moment.
    Now(20.29f);
    EXPECT_EQ(Mvs_IsBoxedOutBehind(o), 1);
    EXPECT_EQ(Mvs_IsBoxedOutBehind(r), 0);
    Now(20.31f);
    EXPECT_EQ(Mvs_IsBoxedOutBehind(o), 0);
}

TEST_F(BoxOutGame, AFirstContactPlaysTheSetAndASpinChangesTheStyle)
{
    // With a set bound the pair begins in the contact state with clips to play; the test then ends
    // each clip by hand to step from state to state.
    AllSets();
    Mvs_UpdateBoxOutWatch();
    BOX_OUT_RECORD* rr = Mvs_GetBoxOutRecord(r);
    BOX_OUT_RECORD* ro = Mvs_GetBoxOutRecord(o);
    ASSERT_NE(rr, nullptr);
    ASSERT_NE(ro, nullptr);
    EXPECT_EQ(rr->state, BOX_OUT_STATE_CONTACT);
    EXPECT_EQ(rr->window.to, 0.4f) << "the correction over 0.4 s";
    // Mode 2: the set's first actor (r) takes the whole correction, o none.
    EXPECT_EQ(ro->window.dx, 0.0f);
    EXPECT_EQ(ro->window.dz, 0.0f);
    // The clip ends: the pair pushes with its last push.
    Mvs_BoxOutAnimOver(r);
    EXPECT_EQ(rr->state, BOX_OUT_STATE_PUSHING);
    // Pushes are decided every 0.2 s, and the clock still stands at 10.
    EXPECT_EQ(ro->deadline, 10.2f);
    // o spins to one side: r gets the 0.8 s window as the set's first actor.
    ASSERT_EQ(Mvs_StartBoxOutSpin(o, 2, r, 0), 1);
    EXPECT_EQ(rr->state, BOX_OUT_STATE_SPIN);
    EXPECT_EQ(rr->role, 0);
    // The clock has not moved from 10, so the 0.8 s window closes at 10.8.
    EXPECT_NEAR(rr->deadline, 10.8f, 1e-5f);
    // After spin 2 style 0 becomes style 1 with the roles kept...
    Mvs_BoxOutAnimOver(r);
    EXPECT_EQ(rr->style, 1);
    EXPECT_EQ(rr->role, 0);
    EXPECT_EQ(Mvs_IsBehindFlag(o), 0) << "nobody is behind beside each other";
    // ...and after another spin 2 style 1 goes back to 0 with the roles swapped.
    ASSERT_EQ(Mvs_StartBoxOutSpin(o, 2, r, 1), 1);
    Mvs_BoxOutAnimOver(r);
    EXPECT_EQ(rr->style, 0);
    EXPECT_EQ(rr->role, 1);
    EXPECT_EQ(ro->role, 0);
    EXPECT_EQ(Mvs_IsBehindFlag(r), 1) << "r is now the one behind";
    // A mode the control record asks for ends the box-out for that player.
    controls[0].requestedMove = 98;
    Mvs_BoxOutUpdate(r);
    EXPECT_NE(r->moveState->current, &MoveDesc_BoxOut);
}

TEST_F(BoxOutGame, TheSticksDecideThePushEveryFifthOfASecondAndAStickAwayEndsThePair)
{
    AllSets();
    Rated(r, 99, 320.0f);
    Rated(o, 99, 320.0f);
    Mvs_UpdateBoxOutWatch();
    BOX_OUT_RECORD* rr = Mvs_GetBoxOutRecord(r);
    BOX_OUT_RECORD* ro = Mvs_GetBoxOutRecord(o);
    ASSERT_NE(rr, nullptr);
    // Ends the contact clip by hand: the sticks have a say only once the pair is pushing.
    Mvs_BoxOutAnimOver(r);
    ASSERT_EQ(rr->state, BOX_OUT_STATE_PUSHING);
    EXPECT_EQ(rr->push, 0);
    const ANGLE16 away = Actor_GetAngleToActor(r, o);
    for (int32_t i : {0, 5}) {
        controls[i].desiredSpeed = 1.0f;
        controls[i].desiredHeading = away;
    }
    // The next decision is due at 10.2, so at 10.1 the sticks change nothing yet; the one taken at
    // 10.2 sets the following one for 10.4.
    Now(10.1f);
    Mvs_BoxOutUpdate(r);
    EXPECT_EQ(rr->push, 0) << "before the deadline";
    Now(10.2f);
    Mvs_BoxOutUpdate(r);
    EXPECT_EQ(rr->push, 1) << "both sticks away from the basket";
    EXPECT_EQ(ro->push, 1);
    EXPECT_NEAR(rr->deadline, 10.4f, 1e-5f);
    EXPECT_EQ(rr->role, 0) << "the roles kept";
    // The one behind, not asking to box out, pulls his stick away from the basket: the pair ends.
    Now(10.4f);
    // controls[5] was never given the box-out bit and its stick still points away from the basket,
    // so this one update for o puts both players back to standing.
    Mvs_BoxOutUpdate(o);
    EXPECT_TRUE(Standing(o));
    EXPECT_TRUE(Standing(r));
}

TEST_F(BoxOutGame, AStickTowardTheSpinsSideEarnsTheCounterSpinByTheStrengthDifference)
{
    AllSets();
    Rated(r, 99, 320.0f);  // strength 1
    Rated(o, 60, 150.0f);  // 0.2: each try succeeds with 0.8
    Mvs_UpdateBoxOutWatch();
    BOX_OUT_RECORD* rr = Mvs_GetBoxOutRecord(r);
    BOX_OUT_RECORD* ro = Mvs_GetBoxOutRecord(o);
    ASSERT_NE(rr, nullptr);
    ASSERT_EQ(Mvs_StartBoxOutSpin(o, 2, r, 0), 1);
    ASSERT_EQ(rr->role, 0);
    // Quadrant 3 of the direction to the partner (a quarter turn clockwise of it) earns spin 1.
    controls[0].desiredSpeed = 1.0f;
    controls[0].desiredHeading = static_cast<ANGLE16>((Actor_GetAngleToActor(r, o) - 16384) & 0xFFFF);
    // Each update inside the window is one try. At 0.8 apiece, ten failures in a row have a chance
    // of about one in ten million, and the last try, at 10.45, still comes before the window
    // closes at 10.8.
    for (int32_t f = 0; f < 10 && rr->earned == 0; ++f) {
        Now(10.0f + 0.05f * static_cast<float>(f));
        Mvs_BoxOutUpdate(r);
    }
    EXPECT_EQ(rr->earned, 1);
    EXPECT_EQ(rr->state, BOX_OUT_STATE_SPIN) << "the spin waits for the window's end";
    // Just past 10.8 the earned spin is let go; started at 10.81, it gives the partner a window of
    // 0.8 s to 11.61.
    Now(10.81f);
    Mvs_BoxOutUpdate(r);
    EXPECT_EQ(rr->spin, 1) << "the earned spin starts";
    EXPECT_EQ(ro->role, 0) << "its partner watches the next window";
    EXPECT_NEAR(ro->deadline, 11.61f, 1e-4f);
    // A stick on the other side earns nothing.
    ASSERT_EQ(Mvs_StartBoxOutSpin(o, 2, r, 0), 1);
    controls[0].desiredHeading = static_cast<ANGLE16>((Actor_GetAngleToActor(r, o) + 16384) & 0xFFFF);
    for (int32_t f = 0; f < 10; ++f) {
        // The new spin also began at 10.81, so these tries from 11.0 to 11.45 lie inside its
        // window: the stick's side, not the time, denies the counter.
        Now(11.0f + 0.05f * static_cast<float>(f));
        Mvs_BoxOutUpdate(r);
    }
    EXPECT_EQ(rr->earned, 0);
}

}  // namespace
