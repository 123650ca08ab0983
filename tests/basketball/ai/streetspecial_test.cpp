// The street special moves on the headless street game: the request finds its defender inside
// the handler's line at the pair's distance, sizes too far apart refuse it, the franchise never
// starts it, a human defender's counter lands only inside the window of the handler's clip, and
// the computer tries it no more than once in its retry time.
#include "basketball/code/ai/streetspecial.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmtoken.h"
#include "basketball/code/ai/ballbody.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "hpl/code/gamemodes/shootout.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/offdecide.h"
#include "basketball/code/ai/isolation.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"
#include "tests/support/gameplay_clock.h"
#include "tests/support/headless_game.h"
#include "tests/support/moves_package.h"
#include "tests/support/pad_script.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/paduser.h"

namespace {

class StreetSpecial : public ::testing::Test {
protected:
    MOVES_PACKAGE package;
    HEADLESS_GAME game;
    COURT_ACTOR* handler = nullptr;
    std::vector<COURT_ACTOR*> defenders;
    void SetUp() override
    {
        ASSERT_TRUE(package.Load());
        Begin();
    }
    // A street game in live play: the home side's first player holds the ball at centre court.
    void Begin()
    {
        defenders.clear();
        HEADLESS_GAME_OPTIONS o;
        o.gameType = 7;
        o.subType = 0;
        ASSERT_TRUE(game.StartLive(o));
        GameMode_SetType(0);
        handler = TeamAI_GetHomeRecord()->onCourt;
        for (COURT_ACTOR* a = TeamAI_GetAwayRecord()->onCourt; a != nullptr; a = Actor_NextSameSide(a)) defenders.push_back(a);
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
            Bhv_ClearAll(a);
            Actor_SetScale(a, 1.0f);
        }
        // The handler at centre court facing +z; every defender out of his way.
        Motion_PlaceActor(handler, 0, 0.0f, 0.0f);
        Anm_SetActorFacing(handler, 0);
        for (size_t i = 0; i < defenders.size(); ++i) Place(defenders[i], 600.0f, -400.0f + 150.0f * static_cast<float>(i));
        ASSERT_EQ(Actor_GetHeldBall(handler), Ball_GetGameBall());
    }
    void TearDown() override { GameMode_SetType(0); }
    static void Place(COURT_ACTOR* a, float x, float z) { Motion_PlaceActor(a, 0, x, z); }
    // The request through the handler's control record, as the move switch takes it up.
    void Request(COURT_ACTOR* a, int32_t request)
    {
        a->control->requestedMove = request;
        a->control->commandArgument = 0;
        Mvs_UpdateActor(a);
    }
    bool Runs(COURT_ACTOR* a, const MOVE_DESCRIPTOR* m) const { return a->moveState->current == m; }
};

TEST_F(StreetSpecial, TheDefenderIsTheFirstOpponentInsideTheLineAtThePairsDistance)
{
    const struct {
        float x, z;  // the one defender moved in front
        bool starts;
    } cases[] = {
        {0.0f, 150.0f, true},     // straight ahead
        {0.0f, 50.0f, false},     // too near
        {0.0f, 250.0f, false},    // too far
        {90.0f, 150.0f, false},   // about 31 degrees off his line
        {60.0f, 150.0f, true},    // about 22 degrees
        {0.0f, -150.0f, false},   // behind him
    };
    for (const auto& c : cases) {
        Begin();
        Place(defenders[0], c.x, c.z);
        EXPECT_EQ(StreetSpecial_CanStart(handler, STREET_SPECIAL_FIRST_REQUEST), c.starts ? 1 : 0) << c.x << ", " << c.z;
        Request(handler, STREET_SPECIAL_FIRST_REQUEST);
        EXPECT_EQ(Runs(handler, &STREET_SPECIAL_ISO_MOVE), c.starts) << c.x << ", " << c.z << ": refused, he stands";
        EXPECT_EQ(Runs(defenders[0], &STREET_SPECIAL_COUNTER_MOVE), c.starts);
    }
}

TEST_F(StreetSpecial, ANearOpponentDoesNotBlockASecondOneAtTheDistance)
{
    Place(defenders[0], 0.0f, 50.0f);
    Place(defenders[1], 10.0f, 150.0f);
    EXPECT_EQ(StreetSpecial_FindDefender(handler), defenders[1]);
    Request(handler, STREET_SPECIAL_FIRST_REQUEST + 2);
    ASSERT_TRUE(Runs(handler, &STREET_SPECIAL_ISO_MOVE));
    EXPECT_TRUE(Runs(defenders[1], &STREET_SPECIAL_COUNTER_MOVE));
    EXPECT_FALSE(Runs(defenders[0], &STREET_SPECIAL_COUNTER_MOVE));
    const STREET_SPECIAL_MOVE* w = StreetSpecial_GetMove(handler);
    EXPECT_EQ(w->partner, defenders[1]);
    EXPECT_EQ(StreetSpecial_GetMove(defenders[1])->partner, handler);
    EXPECT_TRUE(w->row == 2 || w->row == 6) << "request 141 plays variant 2, or its row without a counter";
    EXPECT_NE(handler->moveState->lock & MOVE_LOCK_LOCKED, 0u);
}

TEST_F(StreetSpecial, SizesFartherApartThanTheToleranceAndTheLimitRefuseTheMove)
{
    // Row 0's tolerance with the defender the larger: 15.24 cm, a twelfth of the unit scale.
    const float tolerance = StreetSpecial_GetVariant(0)->defenderLargerTolerance / 182.88f;
    const struct {
        float apart;
        bool starts;
    } cases[] = {{tolerance + 0.17f, true}, {tolerance + 0.19f, false}, {tolerance - 0.01f, true}};
    for (const auto& c : cases) {
        Begin();
        Place(defenders[0], 0.0f, 150.0f);
        Actor_SetScale(defenders[0], 1.0f + c.apart);
        // The defender is a user's: no variant without a counter is drawn.
        defenders[0]->control->controllerIndex = 0;
        Request(handler, STREET_SPECIAL_FIRST_REQUEST);
        EXPECT_EQ(Runs(handler, &STREET_SPECIAL_ISO_MOVE), c.starts) << c.apart;
        if (c.starts && c.apart > tolerance) {
            EXPECT_LT(defenders[0]->scale, 1.0f + c.apart) << "the larger shrinks";
            EXPECT_GT(handler->scale, 1.0f) << "the smaller grows";
        }
        if (!c.starts) {
            EXPECT_FLOAT_EQ(defenders[0]->scale, 1.0f + c.apart) << "a refused pair keeps its sizes";
        }
        defenders[0]->control->controllerIndex = -1;
    }
}

TEST_F(StreetSpecial, TheMoveCannotStartInTheFranchiseOrOutsideAStreetGame)
{
    Place(defenders[0], 0.0f, 150.0f);
    EXPECT_EQ(StreetSpecial_CanStart(handler, STREET_SPECIAL_FIRST_REQUEST), 1);
    EXPECT_EQ(StreetSpecial_CanStart(handler, STREET_SPECIAL_COUNTER_REQUEST), 0) << "only the four isolation requests";
    EXPECT_EQ(StreetSpecial_IsStreetGame(), 1);
    GameMode_SetType(2);
    EXPECT_EQ(StreetSpecial_CanStart(handler, STREET_SPECIAL_FIRST_REQUEST), 0);
    Actor_GetRosterPlayer(handler)->ratings[10] = 99;
    int32_t tries = 0;
    for (int32_t i = 0; i < 500; ++i) tries += StreetSpecial_TryStart(handler);
    EXPECT_EQ(tries, 0) << "the computer never tries it in the franchise";
    GameMode_SetType(0);
    GameSettings_GetRecord()->subType = 3;
    EXPECT_EQ(StreetSpecial_IsStreetGame(), 0);
}

TEST_F(StreetSpecial, AHumanDefendersCounterLandsOnlyInsideTheWindow)
{
    const STREET_SPECIAL_VARIANT* v = StreetSpecial_GetVariant(0);
    ASSERT_GT(v->windowEnd, 0.0f) << "the sample clips carry their contact tokens";
    EXPECT_LE(v->windowEnd, 1.0f);
    const struct {
        float after;  // s after the move started
        bool lands;
    } cases[] = {{0.0f, true}, {v->windowEnd - 0.05f, true}, {v->windowEnd + 0.05f, false}};
    for (const auto& c : cases) {
        Begin();
        COURT_ACTOR* d = defenders[0];
        Place(d, 0.0f, 150.0f);
        d->control->controllerIndex = 0;
        const float start = 100.0f;
        GameplayClock_Set(start);
        Request(handler, STREET_SPECIAL_FIRST_REQUEST);
        ASSERT_TRUE(Runs(d, &STREET_SPECIAL_COUNTER_MOVE));
        EXPECT_EQ(StreetSpecial_GetMove(handler)->row, 0) << "a user's defender always gets his chance";
        GameplayClock_Set(start + c.after);
        EXPECT_EQ(StreetSpecial_IsInCounterWindow(d), c.lands ? 1 : 0) << c.after;
        d->control->requestedMove = STREET_SPECIAL_COUNTER_REQUEST;
        Mvs_UpdateActor(d);
        EXPECT_EQ(StreetSpecial_GetMove(d)->counterTriggered, c.lands ? 1 : 0) << c.after;
        EXPECT_EQ(StreetSpecial_GetMove(handler)->counterTriggered, c.lands ? 0 : 1);
        EXPECT_EQ(d->control->requestedMove, 0) << "the press is spent either way";
        d->control->controllerIndex = -1;
    }
}

// A counter request with no isolation to answer is taken up by the move switch as any other: the
// defender stands again instead of reading a partner from words no move wrote.
TEST_F(StreetSpecial, ACounterPressWithoutAnIsolationStandsTheDefender)
{
    COURT_ACTOR* d = defenders[0];
    Request(d, STREET_SPECIAL_COUNTER_REQUEST);
    EXPECT_FALSE(Runs(d, &STREET_SPECIAL_COUNTER_MOVE));
    EXPECT_EQ(StreetSpecial_IsInCounterWindow(d), 0);
}

// A handler clip without its contact token once gave the counter a window that ended before it
// began (and a contact time of minus the largest float): such a row now has no window.
TEST_F(StreetSpecial, AHandlerClipWithoutItsContactTokenGivesNoCounterWindow)
{
    const STREET_SPECIAL_VARIANT saved = *StreetSpecial_GetVariant(1);
    const ANM_CLIP* bare = Anm_FindClip(MOVES_CLIP_PACKAGE, Hash_Narrow(MOVES_STAND_CLIP_NAME));  // no contact token
    ASSERT_NE(bare, nullptr);
    StreetSpecial_SetClips(1, bare, bare, saved.counterClips[0], saved.counterClips[1]);
    const STREET_SPECIAL_VARIANT* v = StreetSpecial_GetVariant(1);
    EXPECT_EQ(v->windowStart, 0.0f);
    EXPECT_EQ(v->windowEnd, 0.0f);
    EXPECT_EQ(v->handlerContact, 0.0f);
    COURT_ACTOR* d = defenders[0];
    Place(d, 0.0f, 150.0f);
    d->control->controllerIndex = 0;
    GameplayClock_Set(50.0f);
    Request(handler, STREET_SPECIAL_FIRST_REQUEST + 1);
    ASSERT_TRUE(Runs(d, &STREET_SPECIAL_COUNTER_MOVE));
    GameplayClock_Set(50.1f);
    EXPECT_EQ(StreetSpecial_IsInCounterWindow(d), 0);
    d->control->controllerIndex = -1;
    StreetSpecial_SetClips(1, saved.handlerClips[0], saved.handlerClips[1], saved.counterClips[0], saved.counterClips[1]);
}

TEST_F(StreetSpecial, TheComputerTriesByItsRatingAndWaitsItsRetryTimeAfterAnAttempt)
{
    Place(defenders[0], 0.0f, 150.0f);
    PLAYER_RECORD* p = Actor_GetRosterPlayer(handler);
    Rand_GlobalSeed(5);
    p->ratings[10] = 50;
    int32_t tries = 0;
    for (int32_t i = 0; i < 500; ++i) tries += StreetSpecial_TryStart(handler);
    EXPECT_EQ(tries, 0) << "a rating of 50 never tries";
    p->ratings[10] = 99;
    handler->control->requestedMove = 0;
    for (int32_t i = 0; i < 500 && tries == 0; ++i) tries += StreetSpecial_TryStart(handler);
    ASSERT_EQ(tries, 1);
    const int32_t request = handler->control->requestedMove;
    EXPECT_GE(request, STREET_SPECIAL_FIRST_REQUEST);
    EXPECT_LE(request, STREET_SPECIAL_LAST_REQUEST);
    Mvs_UpdateActor(handler);
    ASSERT_TRUE(Runs(handler, &STREET_SPECIAL_ISO_MOVE));
    GameplayClock_Set(200.0f);
    Mvs_StandActor(handler);
    EXPECT_FLOAT_EQ(StreetSpecial_GetRetryTime(), 200.0f + STREET_SPECIAL_RETRY_DELAY);
    handler->moveState->lock &= ~MOVE_LOCK_LOCKED;
    handler->control->requestedMove = 0;
    Ball_AttachToPlayer(Ball_GetGameBall(), handler);
    Place(defenders[0], 0.0f, 150.0f);
    tries = 0;
    for (int32_t i = 0; i < 500; ++i) tries += StreetSpecial_TryStart(handler);
    EXPECT_EQ(tries, 0) << "no try before the retry time";
    GameplayClock_Set(200.0f + STREET_SPECIAL_RETRY_DELAY);
    for (int32_t i = 0; i < 500 && tries == 0; ++i) tries += StreetSpecial_TryStart(handler);
    EXPECT_EQ(tries, 1);
}

// The computer handler's own drive decision: short of a drive, a street game's handler with a
// defender squarely in his lane takes him on with a special move and isolates; in an ordinary
// game the same decision never asks for one.
TEST_F(StreetSpecial, AComputerHandlerShortOfADriveTakesHisManOnWithASpecialMove)
{
    const struct {
        int32_t gameType;
        bool tries;
    } cases[] = {{7, true}, {0, false}};
    for (const auto& c : cases) {
        Begin();
        GameSettings_GetRecord()->gameType = c.gameType;
        const float dir = static_cast<float>(Actor_GetAttackDirection(handler));
        Place(handler, 0.0f, dir * 650.0f);
        Anm_SetActorFacing(handler, dir > 0.0f ? 0 : 0x8000);
        Place(defenders[0], 0.0f, dir * 800.0f);
        Actor_GetRosterPlayer(handler)->ratings[10] = 99;
        Rand_GlobalSeed(3);
        int32_t request = 0;
        for (int32_t i = 0; i < 400 && request == 0; ++i) {
            handler->control->requestedMove = 0;
            Off_TryDrive(handler, OFF_DRIVE_FIRST);
            const int32_t r = handler->control->requestedMove;
            if (r >= STREET_SPECIAL_FIRST_REQUEST && r <= STREET_SPECIAL_LAST_REQUEST) request = r;
        }
        EXPECT_EQ(request != 0, c.tries) << "game type " << c.gameType;
        if (!c.tries) continue;
        EXPECT_EQ(Bhv_IsIsolating(handler), 1) << "he takes over and isolates";
        Mvs_UpdateActor(handler);
        EXPECT_TRUE(Runs(handler, &STREET_SPECIAL_ISO_MOVE));
        EXPECT_TRUE(Runs(defenders[0], &STREET_SPECIAL_COUNTER_MOVE));
    }
}

// The feeder's toss: the move turns him toward the cart by the side it lies on, and its clip's
// release token, through the program's token table, sends the held ball to the point in 0.8 s.
TEST_F(StreetSpecial, TheTurnAndTossTurnsTowardTheCartAndItsReleaseTokenSendsTheBallToThePoint)
{
    ASSERT_NE(TurnToss_GetClip(0), nullptr) << "the sample package holds the toss clips";
    ASSERT_NE(TurnToss_GetClip(1), nullptr);
    VECTOR4 cart{};
    ThreePtShootout_GetCartPosition(&cart);
    const struct {
        ANGLE16 facing;  // the cart straight ahead along +z of him
        int32_t clip;
    } cases[] = {{0xC000, 0}, {0x4000, 1}};
    for (const auto& c : cases) {
        Begin();
        Place(handler, cart.x, cart.z - 300.0f);
        Anm_SetActorFacing(handler, c.facing);
        const VECTOR4 point = {cart.x, 0.0f, cart.z, 1.0f};
        TurnToss_Begin(handler, &point);
        ASSERT_TRUE(Runs(handler, &TURN_AND_TOSS_MOVE));
        EXPECT_NE(handler->moveState->lock & MOVE_LOCK_LOCKED, 0u);
        ASSERT_NE(handler->instance, nullptr);
        EXPECT_EQ(handler->instance->slotA->clip, TurnToss_GetClip(c.clip)) << "facing " << c.facing;
        const VECTOR4 elsewhere = {0.0f, 0.0f, 0.0f, 1.0f};
        TurnToss_Begin(handler, &elsewhere);
        EXPECT_FLOAT_EQ(reinterpret_cast<const TURN_TOSS_MOVE*>(handler->moveState->params)->point.z, point.z)
            << "a second begin does not start it again";
        BALL_RECORD* ball = Ball_GetGameBall();
        VECTOR4 from{};
        Ball_GetPosition(ball, &from);
        const ANM_TOKEN* release = Anm_FindClipToken(TurnToss_GetClip(c.clip), 16);
        ASSERT_NE(release, nullptr);
        Anm_GetTokenHandler(16)(release, TurnToss_GetClip(c.clip), handler);
        EXPECT_EQ(ball->holder, nullptr);
        EXPECT_EQ(ball->state, BALL_STATE_LOOSE);
        EXPECT_NE(ball->flags & SHOOTOUT_BALL_FLAG_TOSSED, 0u);
        VECTOR4 v{};
        Ball_GetVelocity(ball, &v);
        EXPECT_NEAR(v.x * TURN_TOSS_FLIGHT_TIME, point.x - from.x, 1.0f);
        EXPECT_NEAR(v.z * TURN_TOSS_FLIGHT_TIME, point.z - from.z, 1.0f);
        EXPECT_EQ(handler->control->flags & 0x8u, 0u) << "the catch branch is off while the ball is out";
        Mvs_StandActor(handler);
        EXPECT_NE(handler->control->flags & 0x8u, 0u) << "and back on when the move ends";
        handler->moveState->lock &= ~MOVE_LOCK_LOCKED;
    }
}

// A user's special-move button asks for one of the four isolation moves only while a defender stands
// in front of him at the pair's distance: the pad's gesture and the computer's try share one test.
TEST_F(StreetSpecial, TheUsersSpecialMoveButtonAsksForAMoveOnlyWithADefenderInFront)
{
    const struct {
        float z;  // the one defender straight ahead
        bool asks;
    } cases[] = {{150.0f, true}, {400.0f, false}};
    for (const auto& c : cases) {
        Begin();
        Place(defenders[0], 0.0f, c.z);
        PadScript_Install();
        PadScript_Connect(0);
        handler->control->controllerIndex = 0;
        handler->control->mode = 2;
        GameSettings_SetControllerSide(0, 1);
        int32_t asked = 0;
        for (int32_t f = 0; f < 8; ++f) {
            // Actions 0 and 1 held, then the first face button: the first isolation move.
            PadScript_HoldAction(0, 0, f >= 1);
            PadScript_HoldAction(0, 1, f >= 1);
            PadScript_Hold(0, PAD_FACE1, f == 3);
            PadInput_Update(0.02f);
            PadUser_Update(0);
            const int32_t command = PadUser_Get(0)->command;
            if (command >= STREET_SPECIAL_FIRST_REQUEST && command < STREET_SPECIAL_FIRST_REQUEST + 4) asked = command;
        }
        EXPECT_EQ(asked, c.asks ? STREET_SPECIAL_FIRST_REQUEST : 0) << c.z;
        handler->control->controllerIndex = -1;
        GameSettings_SetControllerSide(0, 0);
        PadScript_Install();
    }
}

}  // namespace
