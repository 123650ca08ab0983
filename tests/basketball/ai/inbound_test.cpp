// The inbound set-up: spot tables, the inbounder, the play slots and bad ball spots.
#include "basketball/code/ai/inbound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/handoff.h"
#include "basketball/code/ai/inbounder.h"
#include "basketball/code/ai/refbehave.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/move.h"
#include "tests/basketball/ai/team_play_fixture.h"

namespace {

using Inbound = TeamPlayGame;

// The inbounder's target is his nearest team-mate within the reach (metres); a team-mate left out
// of play is no target, and beyond the reach there is none.
TEST_F(Inbound, TheInboundTargetIsTheNearestTeamMateWithinTheReach)
{
    ClearCourt();
    COURT_ACTOR* inbounder = Player(Home(), 1);
    Place(inbounder, -780.0f, 0.0f);
    Place(Player(Home(), 2), -380.0f, 300.0f);  // 500 cm
    Place(Player(Home(), 3), -480.0f, 0.0f);    // 300 cm
    Place(Player(Away(), 1), -700.0f, 0.0f);    // an opponent in between
    EXPECT_EQ(Mvs_FindInboundTarget(inbounder, 8), Player(Home(), 3));
    Player(Home(), 3)->flags |= 0x1u;
    EXPECT_EQ(Mvs_FindInboundTarget(inbounder, 8), Player(Home(), 2)) << "one left out of play is passed over";
    Player(Home(), 3)->flags &= ~0x1u;
    EXPECT_EQ(Mvs_FindInboundTarget(inbounder, 2), nullptr) << "nobody within 2 m";
    EXPECT_EQ(Mvs_FindInboundTarget(nullptr, 8), nullptr);
    EXPECT_EQ(Mvs_FindInboundTarget(inbounder, 0), nullptr);
}

TEST_F(Inbound, ABallSpotOnTheFrontcourtBaselineTakesThatTableMirroredToItsSide)
{
    const float d = static_cast<float>(Direction(Home()));
    struct CASE {
        float x;
        float z;  // times the attack direction
        int32_t table;
        float slot1x;
        float slot1z;
    };
    const CASE cases[] = {
        {-300.0f, 1450.0f, 3, -649.834f, 1097.28f},  // frontcourt baseline, left side: x mirrored
        {300.0f, 1450.0f, 3, 649.834f, 1097.28f},
        {780.0f, 500.0f, 2, 349.91f, 599.846f},      // frontcourt sideline
        {780.0f, -500.0f, 0, 349.91f, -749.808f},    // backcourt sideline
        {-200.0f, -1440.0f, 1, -243.84f, -1295.4f},  // backcourt baseline
    };
    for (const CASE& c : cases) {
        Game_GetState()->restartSpot = VECTOR4{c.x, 0.0f, c.z * d, 1.0f};
        EXPECT_EQ(Inbound_ComputeSpots(Home()), c.table) << c.x << " " << c.z;
        const INBOUND_SETUP* s = Inbound_Get();
        EXPECT_FLOAT_EQ(s->spots[1].x, c.slot1x) << c.x << " " << c.z;
        EXPECT_FLOAT_EQ(s->spots[1].z, c.slot1z * d) << c.x << " " << c.z;
        EXPECT_FLOAT_EQ(s->spots[0].z, c.z * d) << "slot 0 is the ball spot";
    }
}

// Restart spots are held 30.48 cm inside the lines: the ball still goes in from beyond the line, so a
// spot inside a baseline takes the baseline's table and the referee of that end, not a sideline's
// table and a referee from the far end of the court.
TEST_F(Inbound, ARestartHeldInsideALineIsInboundedFromBeyondIt)
{
    ASSERT_NE(Actor_GetRefereeList(), nullptr);
    const float d = static_cast<float>(Direction(Home()));
    const struct {
        float x, z;  // z times the attack direction
        int32_t table;
        float spotX, spotZ;
    } cases[] = {
        {-335.28f, -1402.08f, 1, -335.28f, -1463.04f},  // the own baseline
        {335.28f, 1402.08f, 3, 335.28f, 1463.04f},      // the attacked baseline
        {744.92f, 300.0f, 2, 775.4f, 300.0f},           // a sideline: the ball spot on the line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.z);
        Inbound_Reset();
        Game_GetState()->restartSpot = VECTOR4{c.x, 0.0f, c.z * d, 1.0f};
        EXPECT_EQ(Inbound_ComputeSpots(Home()), c.table);
        EXPECT_FLOAT_EQ(Inbound_Get()->spots[0].x, c.spotX);
        EXPECT_FLOAT_EQ(Inbound_Get()->spots[0].z, c.spotZ * d);
        Inbound_ChooseSlots(Home());
        ASSERT_NE(Inbound_Get()->referee, nullptr);
        if (c.table == 1 || c.table == 3) {
            EXPECT_EQ(Ref_EndSign(Inbound_Get()->referee), c.z * d > 0.0f ? 1 : -1) << "the referee of that end";
        }
    }
}

TEST_F(Inbound, ABallSpotOffTheCourtIsHeldToItsEdge)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (VECTOR4 spot : {VECTOR4{1.0e7f, 0.0f, -1.0e7f, 1.0f}, VECTOR4{nan, 0.0f, nan, 1.0f}, VECTOR4{-1.0e30f, 5.0f, 1.0e30f, 0.0f}}) {
        Game_GetState()->restartSpot = spot;
        const int32_t table = Inbound_ComputeSpots(Home());
        EXPECT_GE(table, 0);
        EXPECT_LE(table, 3);
        const VECTOR4& s = Inbound_Get()->spots[0];
        EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.z));
        EXPECT_LE(std::fabs(s.x), GAME_COURT_HALF_WIDTH);
        EXPECT_LE(std::fabs(s.z), GAME_COURT_HALF_LENGTH + 100.0f);
    }
}

TEST_F(Inbound, ALockedInbounderIsChosenOnlyWhenMoreThanFourFeetNearer)
{
    ClearCourt();
    const float d = static_cast<float>(Direction(Home()));
    Game_GetState()->restartSpot = VECTOR4{780.0f, 0.0f, 300.0f * d, 1.0f};
    Inbound_ComputeSpots(Home());
    COURT_ACTOR* locked = Player(Home(), 3);
    COURT_ACTOR* free = Player(Home(), 4);
    Place(Player(Home(), 5), 0.0f, -1000.0f * d);
    locked->moveState->lock |= MOVE_LOCK_LOCKED;
    const struct {
        float lockedDistance;
        COURT_ACTOR* chosen;
    } cases[] = {{100.0f, free}, {70.0f, locked}};
    for (const auto& c : cases) {
        Place(locked, 780.0f - c.lockedDistance, 300.0f * d);
        Place(free, 780.0f - 200.0f, 300.0f * d);
        Inbound_ChooseInbounder(Home());
        EXPECT_EQ(Ctrl_GetInbounder(), c.chosen) << "locked at " << c.lockedDistance << " cm, free at 200 cm";
        EXPECT_EQ(Ctrl_GetInboundPlayer(1), Player(Home(), 1)) << "the ball handler receives";
    }
    locked->moveState->lock &= ~MOVE_LOCK_LOCKED;
}

// The referee who hands the ball in is the one whose court position (his role) is on the spot's
// side line or end line, whatever his place in the referee list.
TEST_F(Inbound, TheRefereeWhoseRoleCoversTheSpotHandsTheBallIn)
{
    ASSERT_NE(Actor_GetRefereeList(), nullptr);
    const float d = static_cast<float>(Direction(Home()));
    const struct {
        float x, z;
        int32_t role;
    } cases[] = {
        {-780.0f, 300.0f, 1},                // the left side line is role 1's
        {0.0f, -1450.0f, 2},                 // the end lines by the end sign
        {0.0f, 1450.0f, 3},
        {780.0f, 300.0f, d > 0.0f ? 2 : 3},  // the right side line: the one not at the attacked end
    };
    for (const auto& c : cases) {
        Inbound_Reset();
        Game_GetState()->restartSpot = VECTOR4{c.x, 0.0f, c.z, 1.0f};
        Inbound_ComputeSpots(Home());
        Inbound_ChooseSlots(Home());
        ASSERT_NE(Inbound_Get()->referee, nullptr) << c.x << " " << c.z;
        EXPECT_EQ(Ref_Role(Inbound_Get()->referee), c.role) << c.x << " " << c.z;
    }
}

TEST_F(Inbound, WithoutAWeightTableIdOneBringsTheBallUp)
{
    for (int32_t i = 0; i < 20; ++i) {
        Block(Home())->ballHandler = nullptr;
        TeamPlay_ChooseBallHandler(Home());
        EXPECT_EQ(Block(Home())->ballHandler, Player(Home(), 1));
    }
}

TEST_F(Inbound, PlaySlotsPutTheHandlerFirst)
{
    COURT_ACTOR* slots[5];
    Inbound_OrderPlaySlots(slots, Home(), Player(Home(), 3));
    const int32_t ids[5] = {3, 1, 2, 4, 5};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(slots[i], Player(Home(), ids[i])) << "slot " << i;
}

TEST_F(Inbound, APlayInboundThrowsInFromSlotThree)
{
    Inbound_Reset();
    INBOUND_SETUP* s = Inbound_Get();
    s->mode = 1;
    Inbound_OrderPlaySlots(s->playSlots, Home(), Player(Home(), 1));
    Inbound_ChooseInbounder(Home());
    EXPECT_EQ(Ctrl_GetInbounder(), Player(Home(), 4));
    EXPECT_EQ(Ctrl_GetInboundPlayer(1), Player(Home(), 1));
}

TEST_F(Inbound, TheSetUpChoosesSlotsAndMarksItselfDone)
{
    Inbound_Reset();
    Game_GetState()->restartSpot = VECTOR4{0.0f, 0.0f, -1450.0f * static_cast<float>(Direction(Home())), 1.0f};
    Inbound_SetUp(Home(), 1);
    EXPECT_FALSE(Inbound_IsSetUp()) << "kept";
    Inbound_SetUp(Home(), 0);
    EXPECT_TRUE(Inbound_IsSetUp());
    EXPECT_NE(Ctrl_GetInbounder(), nullptr);
    for (int32_t n = 0; n < 5; ++n) {
        ASSERT_NE(Ctrl_GetInboundPlayer(n), nullptr) << n;
        EXPECT_EQ(Ctrl_GetInboundPlayer(n)->team, Home());
    }
    Inbound_PlacePlayers(Home());
    EXPECT_TRUE(Inbound_IsPlaced());
}

// A user's button skips the walk: everyone of a set-up inbound stands on his spot at once, and the
// ball is with the inbounder or the official who hands it in. Before the set-up nothing moves.
TEST_F(Inbound, ASkippedWalkPutsEveryoneOnHisSpot)
{
    Inbound_Reset();
    Game_GetState()->restartSpot = VECTOR4{0.0f, 0.0f, -1450.0f * static_cast<float>(Direction(Home())), 1.0f};
    COURT_ACTOR* first = Home()->onCourt;
    ASSERT_NE(first, nullptr);
    const VECTOR4 before = first->motion->current.position;
    Ctrl_SkipInbound();
    EXPECT_EQ(first->motion->current.position.x, before.x) << "no inbound is set up yet";
    Inbound_SetUp(Home(), 0);
    if (Inbound_IsCheckBall()) GTEST_SKIP() << "a check-ball has no walk";
    Inbound_PlacePlayers(Home());
    Ctrl_SkipInbound();
    for (int32_t n = 0; n < 5; ++n) {
        COURT_ACTOR* a = Ctrl_GetInboundPlayer(n);
        ASSERT_NE(a, nullptr) << n;
        EXPECT_NEAR(a->motion->current.position.x, Inbound_GetSpots()[n].x, 0.5f) << n;
        EXPECT_NEAR(a->motion->current.position.z, Inbound_GetSpots()[n].z, 0.5f) << n;
    }
    BALL_RECORD* ball = Ball_GetGameBall();
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(ball->holder == Ctrl_GetInbounder() || ball->holder == Inbound_GetReferee()) << "the ball is at the line";
}

// A new period's inbound starts afresh and its set-up places everyone at once.
TEST_F(Inbound, ANewPeriodsInboundIsPlacedAtOnce)
{
    Game_GetState()->restartSpot = VECTOR4{0.0f, 0.0f, -1450.0f * static_cast<float>(Direction(Home())), 1.0f};
    Inbound_SetUp(Home(), 0);
    ASSERT_TRUE(Inbound_IsSetUp());
    Ctrl_ResetInbound(1);
    EXPECT_FALSE(Inbound_IsSetUp()) << "the last set-up is dropped";
    Inbound_SetUp(Home(), 0);
    if (Inbound_IsCheckBall()) GTEST_SKIP() << "a check-ball places nobody";
    for (int32_t n = 0; n < 5; ++n) {
        COURT_ACTOR* a = Ctrl_GetInboundPlayer(n);
        ASSERT_NE(a, nullptr) << n;
        EXPECT_NEAR(a->motion->current.position.z, Inbound_GetSpots()[n].z, 0.5f) << n;
    }
    // The request is spent: the next restart's players walk.
    Ctrl_ResetInbound(0);
    for (COURT_ACTOR* a = Home()->onCourt; a != nullptr; a = Actor_NextSameSide(a)) Place(a, 0.0f, 0.0f);
    Inbound_SetUp(Home(), 0);
    ASSERT_NE(Ctrl_GetInboundPlayer(1), nullptr);
    EXPECT_EQ(Ctrl_GetInboundPlayer(1)->motion->current.position.z, 0.0f) << "he walks to his spot";
}

// A basket or a made last free throw leaves its restart to the side scored on: no official is
// chosen to hand the ball in, and its inbounder is sent for the ball rather than an official who
// stands as near it. A whistle's restart at the same baseline spot, coming after them, is set up
// afresh and has its official again: the mark goes with the restart it was set for.
TEST_F(Inbound, AScoresRestartIsTheInboundersToFetchAndAWhistlesIsAnOfficialsToHandIn)
{
    ASSERT_NE(Actor_GetRefereeList(), nullptr);
    enum RESTART { BASKET, LAST_FREE_THROW, WHISTLE };
    const struct {
        RESTART restart;
        const char* what;
    } cases[] = {{BASKET, "a basket"}, {LAST_FREE_THROW, "a last free throw"}, {WHISTLE, "a whistle"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool scored = c.restart != WHISTLE;
        Game_SetPhase(PHASE_LIVE);
        TEAM_AI_RECORD* side = Game_GetState()->defence;
        ASSERT_NE(side, nullptr);
        BALL_RECORD* ball = Ball_GetGameBall();
        switch (c.restart) {
        case BASKET:
            ball->flags |= BALL_FLAG_SCORING;
            Game_OnFieldGoalMade(Game_GetState()->offence->onCourt, ball, 0);
            break;
        case LAST_FREE_THROW:
            Game_SetPhase(PHASE_FREE_THROWS);
            Game_GetState()->call = GAME_CALL{Game_GetState()->offence->onCourt, CALL_SHOOTING_FOUL, {2, 0}};
            Game_OnFreeThrowMade(0);
            break;
        case WHISTLE: Game_SetRestartForKind(side, RESTART_BASELINE, Game_GetOffenseDirection()); break;
        }
        if (scored) {
            ASSERT_EQ(Game_GetPhase(), PHASE_DEAD_BALL);
        }
        ASSERT_EQ(Game_GetState()->restartSide, side);
        Inbound_SetUp(side, 0);
        EXPECT_EQ(Inbound_Get()->fetchMark != nullptr, scored) << "the fetch mark";
        EXPECT_EQ(Inbound_GetReferee() == nullptr, scored) << "an official to hand the ball in";

        // The ball at rest under the basket, the inbounder and the nearest official as far from it.
        COURT_ACTOR* in = Ctrl_GetInbounder();
        ASSERT_NE(in, nullptr);
        COURT_ACTOR* official = Inbound_GetReferee() != nullptr ? Inbound_GetReferee() : Actor_GetRefereeList();
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
        const float z = Game_GetState()->restartSpot.z;
        ball->physics->position = VECTOR4{0.0f, 10.0f, z, 1.0f};
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) Place(a, 600.0f, 0.0f);
        for (COURT_ACTOR* r = Actor_GetRefereeList(); r != nullptr; r = Actor_NextSameSide(r)) Place(r, -700.0f, 0.0f);
        Place(in, 300.0f, z);
        Place(official, -300.0f, z);
        EXPECT_EQ(Inbound_ChooseFetcher(), scored ? in : official) << "who is sent for the ball";
    }
}

// A teammate who holds the ball before the throw-in is told to hand it to the inbounder; one who
// took the inbounder's pass while the inbounder's throw still plays keeps it (handed back, it went
// to a man still out of bounds, and the ball to the other side).
TEST_F(Inbound, OnlyAStrayHolderIsToldToHandTheBallToTheInbounder)
{
    const struct {
        bool thrown;
        bool handsBack;
        const char* what;
    } cases[] = {{false, true, "before the throw-in"}, {true, false, "the throw-in taken"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TEAM_AI_RECORD* side = Game_GetState()->offence;
        ASSERT_NE(side, nullptr);
        Game_SetRestartForKind(side, RESTART_BASELINE, Game_GetOffenseDirection());
        Game_SetPhase(PHASE_DEAD_BALL);
        Inbound_SetUp(side, 0);
        COURT_ACTOR* in = Ctrl_GetInbounder();
        ASSERT_NE(in, nullptr);
        COURT_ACTOR* mate = in == side->onCourt ? Actor_NextSameSide(in) : side->onCourt;
        ASSERT_NE(mate, nullptr);
        Bhv_Push(in, &Bhv_InbounderMove);
        Game_GetState()->inboundState = c.thrown ? 3 : 1;
        BALL_RECORD* ball = Ball_GetGameBall();
        Ball_AttachToPlayer(ball, mate);
        Inbound_Update();
        EXPECT_EQ(Bhv_IsHandingBall(mate) != 0, c.handsBack);
        if (Bhv_IsHandingBall(mate) != 0) {
            EXPECT_EQ(Bhv_GetHandOffPartner(mate), Inbound_GetReferee() != nullptr ? Inbound_GetReferee() : in);
        }
        Bhv_ClearAll(mate);
        Bhv_ClearAll(in);
    }
}

// A dead ball that runs to the bench is caught there; nobody on the court fetches a held ball, so
// the bench gives it to the one who takes it in: the official after a whistle, the inbounder after
// a basket (the inbound had waited for it for the rest of the game).
TEST_F(Inbound, ABallCaughtOnTheBenchGoesToTheOneWhoTakesItIn)
{
    COURT_ACTOR* bench = Actor_GetBenchList();
    ASSERT_NE(bench, nullptr);
    for (const bool whistle : {true, false}) {
        SCOPED_TRACE(whistle ? "a whistle" : "a basket");
        TEAM_AI_RECORD* side = Game_GetState()->offence;
        BALL_RECORD* ball = Ball_GetGameBall();
        Game_SetPhase(PHASE_LIVE);
        if (whistle) {
            Game_SetRestartForKind(side, RESTART_BASELINE, Game_GetOffenseDirection());
        } else {
            ball->flags |= BALL_FLAG_SCORING;
            Game_OnFieldGoalMade(Game_GetState()->defence->onCourt, ball, 0);
            side = Game_GetState()->restartSide;
        }
        Game_SetPhase(PHASE_DEAD_BALL);
        Inbound_SetUp(side, 0);
        COURT_ACTOR* taker = Inbound_GetReferee() != nullptr ? Inbound_GetReferee() : Ctrl_GetInbounder();
        ASSERT_NE(taker, nullptr);
        EXPECT_EQ(Inbound_GetReferee() != nullptr, whistle);
        Ball_GiveTo(ball, bench);
        ASSERT_EQ(ball->holder, bench);
        Inbound_Update();
        EXPECT_EQ(ball->holder, taker);
    }
}

using CheckBall = TeamPlayGameOf<9>;  // out of range: read as at most five

TEST_F(CheckBall, ARandomReceiverNeverLiesPastTheList)
{
    GameSettings_GetWords()->checkBallWord = 1;
    for (int32_t i = 0; i < 30; ++i) {
        Inbound_Reset();
        Inbound_SetUp(Home(), 0);
        ASSERT_NE(Inbound_Get()->receiver, nullptr);
        EXPECT_EQ(Inbound_Get()->receiver->team, Home());
        EXPECT_TRUE(Inbound_IsCheckBall());
    }
    GameSettings_GetWords()->streetModeWord = 1;
    Inbound_Reset();
    Inbound_SetUp(Home(), 0);
    EXPECT_EQ(Inbound_Get()->receiver, Home()->onCourt) << "the street mode takes the first of each list";
    EXPECT_EQ(Ctrl_GetInbounder(), Away()->onCourt);
}

// The check ball is played at the top of the key the offence attacks: the checker and the ball
// inside the arc, his receiver beyond it, in line with the basket, for either direction.
TEST_F(CheckBall, TheCheckerStandsInsideTheArcAndHisReceiverBeyondItTowardTheAttackedBasket)
{
    GameSettings_GetWords()->checkBallWord = 1;
    for (TEAM_AI_RECORD* side : {Home(), Away()}) {
        Game_GetState()->offence = side;
        Game_GetState()->defence = side->opponent;
        Inbound_Reset();
        Inbound_SetUp(side, 0);
        const float d = Game_GetOffenseDirection() < 0 ? -1.0f : 1.0f;
        const VECTOR4 checker = Inbound_Get()->spots[0], receiver = Inbound_Get()->spots[1];
        const float fromBasket[2] = {1272.54f - d * checker.z, 1272.54f - d * receiver.z};
        EXPECT_EQ(checker.x, 0.0f);
        EXPECT_EQ(receiver.x, 0.0f);
        EXPECT_LT(fromBasket[0], 723.9f) << "the checker inside the arc";
        EXPECT_GT(fromBasket[1], 723.9f) << "the receiver beyond it";
        EXPECT_EQ(Game_GetState()->restartSpot.z, checker.z) << "the ball's spot is the checker's";
    }
}

}  // namespace
