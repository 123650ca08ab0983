// The team defence through the headless game's live play: the matchup price and the swap margin,
// a crossed pair of defenders swapping men in the game's frame, the guarding depth and the on-ball
// gap, the double-team desire by coach setting, the reach timing, the trap's zone with its margin
// and the transition set handing over to man to man once everyone is back.
#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/defencehelp.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/defencespot.h"
#include "basketball/code/ai/doubleteamhelp.h"
#include "basketball/code/ai/lockon.h"
#include "basketball/code/ai/mandefence.h"
#include "basketball/code/ai/stealattempt.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/trapdefence.h"
#include "basketball/code/ai/whistles.h"
#include "basketball/code/ai/contact.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplayer.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/standin.h"
#include "basketball/code/defenseinstructions.h"
#include "tests/basketball/ai/defence_fixture.h"
#include "tests/support/gameplay_clock.h"

namespace {

class TeamDefence : public DefenceGame {
protected:
    void SetUp() override
    {
        DefenceGame::SetUp();
        Ctrl_GetOffenseBasketPos(&basket);
        dir = basket.z > 0.0f ? 1.0f : -1.0f;
        ClearCourt();
    }
    void TearDown() override
    {
        Trap_End();
        if (tendencyOf != nullptr) Actor_GetRosterPlayer(tendencyOf)->ratings[kStealTendency] = savedTendency;
        DefenceGame::TearDown();
    }
    // The defender's steal tendency (byte 484 of his roster record), put back after the test.
    void StealTendency(COURT_ACTOR* d, uint8_t value)
    {
        PLAYER_RECORD* r = Actor_GetRosterPlayer(d);
        ASSERT_NE(r, nullptr);
        if (tendencyOf == nullptr) {
            tendencyOf = d;
            savedTendency = r->ratings[kStealTendency];
        }
        r->ratings[kStealTendency] = value;
    }
    static constexpr int32_t kStealTendency = 484 - 436;
    COURT_ACTOR* tendencyOf = nullptr;
    uint8_t savedTendency = 0;
    // A point the given distance in front of the offence basket, x across.
    VECTOR4 Front(float x, float fromBasket) const { return VECTOR4{x, 0.0f, basket.z - dir * fromBasket, 1.0f}; }
    void PlaceAt(COURT_ACTOR* a, const VECTOR4& p) { Place(a, p.x, p.z); }
    static float Dist(const VECTOR4& a, const VECTOR4& b) { return std::hypot(a.x - b.x, a.z - b.z); }
    static VECTOR4 Pos(const COURT_ACTOR* a) { return a->motion->current.position; }
    VECTOR4 basket{};
    float dir = 1.0f;
};

TEST_F(TeamDefence, TheSwapMarginAndTheNewMatchupsPrice)
{
    EXPECT_FALSE(Defense_SwapImproves(-30.48f)) << "an improvement of exactly 30.48 is not made";
    EXPECT_TRUE(Defense_SwapImproves(-30.49f));
    EXPECT_FALSE(Defense_SwapImproves(0.0f));
    ASSIGNMENT_CELL cell{};
    cell.fit = 2;
    cell.path = 200.0f;
    cell.distance = 150.0f;
    cell.basket = 500.0f;
    for (const int32_t user : {0, 1}) {
        cell.user = user;
        cell.age = 0.0f;
        const float fresh = Defense_GetAssignmentCost(&cell);
        cell.age = 1.0f;
        const float kept = Defense_GetAssignmentCost(&cell);
        cell.age = 4.0f;
        EXPECT_NEAR(fresh - kept, 91.44f, 1e-3f) << "a defender who has just switched pays 91.44 more, user " << user;
        EXPECT_FLOAT_EQ(Defense_GetAssignmentCost(&cell), kept) << "the age counts up to a second";
    }
    // The fit class: 274.32, 121.92 and 60.96 for a computer defender.
    cell.user = 0;
    cell.age = 1.0f;
    cell.fit = 0;
    const float misfit = Defense_GetAssignmentCost(&cell);
    cell.fit = 2;
    EXPECT_NEAR(misfit - Defense_GetAssignmentCost(&cell), 274.32f - 60.96f, 1e-3f);
    // Staying on one's own man is cheaper the farther out he is.
    cell.current = 1;
    cell.basket = 731.52f;
    const float far = Defense_GetAssignmentCost(&cell);
    cell.current = 0;
    EXPECT_NEAR(Defense_GetAssignmentCost(&cell) - far, 228.6f, 1e-3f);
}

// The position fit is the best of the eight pairs of court, roster and second roster positions
// that do not pair the two second positions: same position 2, a neighbour 1 (guards 0-2 and
// forwards 3-4 apart), anything else 0.
TEST_F(TeamDefence, ThePositionFitTakesTheBestPairButNotTheTwoSecondPositions)
{
    struct CASE {
        uint8_t d[2], a[2];  // roster position and second roster position
        int32_t fit;
    };
    COURT_ACTOR* const d = defenders[0];
    COURT_ACTOR* const a = attackers[3];
    PLAYER_RECORD* dr = Actor_GetRosterPlayer(d);
    PLAYER_RECORD* ar = Actor_GetRosterPlayer(a);
    ASSERT_TRUE(dr != nullptr && ar != nullptr);
    const uint8_t saved[4] = {dr->position, dr->position2, ar->position, ar->position2};
    const int32_t dCourt = Actor_GetTeamNumber(d) - 1, aCourt = Actor_GetTeamNumber(a) - 1;
    ASSERT_EQ(dCourt, 0) << "a point guard's court place";
    ASSERT_EQ(aCourt, 3) << "a power forward's court place";
    const CASE cases[] = {
        {{5, 5}, {5, 5}, 0},  // court places 0 and 3 do not fit
        {{5, 2}, {5, 2}, 0},  // the second positions alone are not paired
        {{3, 5}, {5, 5}, 2},  // his roster position on the attacker's court place
        {{4, 5}, {5, 5}, 1},
        {{5, 5}, {5, 0}, 2},  // the attacker's second position on the defender's court place
        {{5, 2}, {5, 1}, 1},  // the court place beside the second position, not the two seconds
        {{5, 4}, {5, 9}, 1},  // his second position beside the attacker's court place; 9 is none
        {{9, 9}, {9, 9}, 0},
    };
    for (const CASE& c : cases) {
        dr->position = c.d[0];
        dr->position2 = c.d[1];
        ar->position = c.a[0];
        ar->position2 = c.a[1];
        EXPECT_EQ(Defense_GetPositionFit(d, a), c.fit)
            << int(c.d[0]) << "/" << int(c.d[1]) << " on " << int(c.a[0]) << "/" << int(c.a[1]);
    }
    dr->position = saved[0];
    dr->position2 = saved[1];
    ar->position = saved[2];
    ar->position2 = saved[3];
}

// Two defenders each standing on the other's man swap through the game's own frame, once.
TEST_F(TeamDefence, ACrossedPairSwapsMenInTheFrame)
{
    PlaceAt(holder, Front(0.0f, 800.0f));
    PlaceAt(defenders[0], Front(0.0f, 740.0f));
    PlaceAt(attackers[1], Front(-450.0f, 500.0f));
    PlaceAt(attackers[2], Front(450.0f, 500.0f));
    PlaceAt(defenders[1], Front(420.0f, 440.0f));  // on attacker 2
    PlaceAt(defenders[2], Front(-420.0f, 440.0f));  // on attacker 1
    Defense_GetRecord(away)->matchupAge[Defense_GetPositionId(defenders[1]) - 1] = 5.0f;
    Defense_GetRecord(away)->matchupAge[Defense_GetPositionId(defenders[2]) - 1] = 5.0f;
    ASSERT_EQ(Defense_GetMatchup(defenders[1]), attackers[1]);
    game.Step();
    EXPECT_EQ(Defense_GetMatchup(defenders[1]), attackers[2]) << "each takes the man he stands on";
    EXPECT_EQ(Defense_GetMatchup(defenders[2]), attackers[1]);
    EXPECT_EQ(Defense_GetMatchup(defenders[0]), holder) << "the holder keeps his defender";
    EXPECT_EQ(Defense_GetMatchupAge(defenders[1]), 0.0f) << "a new matchup starts its age";
    for (int32_t f = 0; f < 30; ++f) game.Step();
    EXPECT_EQ(Defense_GetMatchup(defenders[1]), attackers[2]) << "and no swap back";
}

// A holder 13 m out in a half-court man set is beyond the guarding depth (792.48 + 457.2 on the
// ball side): his defender waits on the circle and does not follow him out; at 10 m he does.
TEST_F(TeamDefence, AHolderBeyondTheGuardingDepthIsWaitedForOnTheCircle)
{
    COURT_ACTOR* d = defenders[0];
    Help_SetBallFocus(d, holder);
    GUARD_TARGET at13{}, at14{}, at10{}, at105{};
    PlaceAt(holder, Front(0.0f, 1300.0f));
    PlaceAt(d, Front(0.0f, 1150.0f));
    OnBall_Spot(&at13, d, holder);
    EXPECT_EQ(Defense_GetAttackerState(holder)->inRange, 0) << "out of range at 13 m";
    EXPECT_NE(at13.flags & DEFSPOT_BACKED_OFF, 0u);
    PlaceAt(holder, Front(0.0f, 1400.0f));
    OnBall_Spot(&at14, d, holder);
    EXPECT_LT(Dist(at13.position, at14.position), 5.0f) << "he waits where he is while the holder goes 1 m farther out";
    EXPECT_LT(Dist(at13.position, basket), 1249.68f) << "inside the circle";
    PlaceAt(holder, Front(0.0f, 1000.0f));
    OnBall_Spot(&at10, d, holder);
    EXPECT_EQ(Defense_GetAttackerState(holder)->inRange, 1) << "in range at 10 m";
    PlaceAt(holder, Front(0.0f, 1050.0f));
    OnBall_Spot(&at105, d, holder);
    // He follows, his gap narrowing a little as the holder comes well inside the depth.
    EXPECT_GT(Dist(at10.position, at105.position), 40.0f) << "he follows the holder";
    EXPECT_LT(Dist(at10.position, at105.position), 100.0f);
}

// The sag setting gives pressure 0: the widest gap, 213.36 cm off a holder over 6 m out; and the
// on-ball spot stays 121.92 cm inside the sideline.
// The coach's instruction the defending side keeps against an opposing player.
DEFENSE_INSTRUCTION* CoachOn(const TEAM_AI_RECORD* side, const COURT_ACTOR* opponent)
{
    return GameTeam_FindDefenseInstruction(side->sideIndex, Actor_GetRosterPlayer(opponent));
}

TEST_F(TeamDefence, TheSagSettingGivesTheWidestGapAndTheSpotStaysInsideTheCourt)
{
    COURT_ACTOR* d = defenders[0];
    Help_SetBallFocus(d, holder);
    DEFENSE_INSTRUCTION* coach = CoachOn(d->team, holder);
    ASSERT_NE(coach, nullptr);
    coach->pressure = 1;
    PlaceAt(holder, Front(0.0f, 700.0f));
    PlaceAt(d, Front(0.0f, 700.0f - 200.0f));
    EXPECT_NEAR(OnBall_GetPressure(d, holder), 0.0f, 1e-5f);
    GUARD_TARGET spot{};
    OnBall_Spot(&spot, d, holder);
    const float spacing = Contact_GetRadiusForActor(d) + Contact_GetRadiusForActor(holder);
    VECTOR4 ball{};
    Ball_GetGameBallPosition(&ball);
    EXPECT_NEAR(Dist(spot.position, Pos(holder)), spacing + 213.36f, 0.1f * Dist(ball, Pos(holder)) + 1.0f);
    coach->pressure = 3;
    EXPECT_NEAR(OnBall_GetPressure(d, holder), 1.0f, 1e-5f) << "a tight setting presses";
    for (const float x : {760.0f, -760.0f}) {
        PlaceAt(holder, Front(x, 400.0f));
        PlaceAt(d, Front(x * 0.9f, 300.0f));
        OnBall_Spot(&spot, d, holder);
        EXPECT_LE(std::fabs(spot.position.x), COURT_HALF_WIDTH - 121.92f + 0.01f) << x;
    }
    coach->pressure = 0;
}

TEST_F(TeamDefence, TheCoachsNeverBlocksEveryDoubleTeamAndAUsersRequestOverridesIt)
{
    struct CASE {
        int32_t setting, request;
        float desire;
    };
    const CASE cases[] = {{1, 0, -1.0f}, {3, 0, 1.0f}, {1, 1, 1.0f}};
    Game_GetState()->period = 4;  // the last minutes of a close game do not lift "never"
    DEFENSE_INSTRUCTION* coach = CoachOn(away, holder);
    ASSERT_NE(coach, nullptr);
    for (const CASE& c : cases) {
        coach->doubleTeam = c.setting;
        Defense_GetState()->doubleRequest = c.request;
        EXPECT_EQ(DoubleTeam_GetDesire(holder, away), c.desire) << c.setting << " request " << c.request;
    }
    Defense_GetState()->doubleRequest = 0;
    coach->doubleTeam = 0;
    Game_GetState()->period = 1;
}

// A defender's assignment record names his matchup whatever help sent him elsewhere, the kind of
// that help, and the lock of a user locked on; his matchup weight is 1 while he has a man. The
// side's help is held off while it fouls on purpose.
TEST_F(TeamDefence, TheAssignmentRecordNamesHisManTheHelpThatSentHimAndTheLock)
{
    COURT_ACTOR* d = defenders[1];
    COURT_ACTOR* man = Defense_GetMatchup(d);
    ASSERT_NE(man, nullptr);
    DEFENCE_PLAYER_RECORD* r = Defense_GetPlayerRecord(d);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->assigned, man);
    EXPECT_EQ(r->helpMode, 0);
    EXPECT_EQ(r->lock, 0);
    EXPECT_EQ(Defense_GetMatchupWeight(d), 1.0f);

    Defense_SetHelpPairing(2, d, holder);
    r = Defense_GetPlayerRecord(d);
    EXPECT_EQ(r->assigned, man) << "a help is a visit: his man stays his";
    EXPECT_EQ(r->helpMode, 2);
    Defense_ClearHelpPairing(2, d);
    EXPECT_EQ(Defense_GetPlayerRecord(d)->helpMode, 0);

    d->control->flags |= CONTROL_MODE_LOCK_ON;
    EXPECT_EQ(Defense_GetPlayerRecord(d)->lock, 1);
    d->control->flags &= ~CONTROL_MODE_LOCK_ON;

    Defense_SetMatchup(d, nullptr);
    EXPECT_EQ(Defense_GetPlayerRecord(d)->assigned, nullptr);
    EXPECT_EQ(Defense_GetMatchupWeight(d), 0.0f) << "no man, no weight";
    Defense_SetMatchup(d, man);
    EXPECT_EQ(Defense_GetPlayerRecord(nullptr), nullptr);

    EXPECT_EQ(Defense_IsHelpSuspended(away), 0);
    Defense_GetRecord(away)->fouling = 1;
    EXPECT_EQ(Defense_IsHelpSuspended(away), 1) << "fouling on purpose";
    Defense_GetRecord(away)->fouling = 0;
    EXPECT_EQ(Defense_IsHelpSuspended(nullptr), 0);
}

// The side's help value is its help tendency, held to 0..1 as stored settings may hold anything.
TEST_F(TeamDefence, TheHelpValueIsTheSidesHelpTendency)
{
    float& base = GameSettings_GetWords()->tendencyBases[1][4];
    const float saved = base;
    const struct {
        float stored, value;
    } cases[] = {{0.5f, 0.5f}, {0.8f, 0.8f}, {0.0f, 0.0f}, {3.0f, 1.0f}, {-2.0f, 0.0f}};
    for (const auto& c : cases) {
        base = c.stored;
        EXPECT_FLOAT_EQ(Team_GetHelpValue(away), c.value) << c.stored;
    }
    base = saved;
}

// A defender's reaches a second of pressing follow his steal tendency, held to the curve's ends.
TEST_F(TeamDefence, TheReachRateFollowsTheStealTendency)
{
    COURT_ACTOR* d = defenders[0];
    const struct {
        uint8_t tendency;
        float rate;
    } cases[] = {{0, 0.25f}, {25, 0.25f}, {50, 0.5f}, {75, 0.7040816f}, {99, 0.9f}, {255, 0.9f}};
    for (const auto& c : cases) {
        StealTendency(d, c.tendency);
        EXPECT_NEAR(Steal_GetReachRate(d), c.rate, 1e-5f) << static_cast<int>(c.tendency);
    }
    EXPECT_EQ(Steal_GetReachRate(nullptr), 0.0f);
}

// A defender who pressed the handler for 2 s at a reach rate of 0.5 a second reaches once
// (now - next reach time) is 1 s, and not again within 2 s.
TEST_F(TeamDefence, APressingDefenderReachesOnceTheTimeIsUpAndNotAgainForTwoSeconds)
{
    COURT_ACTOR* d = defenders[0];
    StealTendency(d, 50);  // 0.5 a second
    PlaceAt(holder, Front(0.0f, 700.0f));
    PlaceAt(d, Front(0.0f, 600.0f));
    ASSERT_EQ(Steal_IsPressing(holder, d), 1);
    DEFENSE_STATE* st = Defense_GetState();
    const int32_t i = Defense_GetPositionId(d) - 1;
    st->pressureTime[i] = 2.0f;
    st->nextReach[i] = 10.0f;
    COURT_ACTOR* r = nullptr;
    GameplayClock_Set(10.99f);
    EXPECT_EQ(Steal_FindReacher(away, &r), 0) << "0.99 s: not yet";
    GameplayClock_Set(11.0f);
    ASSERT_EQ(Steal_FindReacher(away, &r), 1);
    EXPECT_EQ(r, d);
    st->stealState = 0;
    Steal_Update(away);
    EXPECT_FLOAT_EQ(st->nextReach[i], 13.0f) << "the next reach waits two seconds";
    GameplayClock_Set(12.9f);
    EXPECT_EQ(Steal_FindReacher(away, &r), 0) << "not again within 2 s";
}

// A pressing defender in foul trouble holds the whole side back from reaching; without a foul-out
// limit no number of fouls is trouble.
TEST_F(TeamDefence, APressingDefenderInFoulTroubleStopsTheSidesReach)
{
    COURT_ACTOR* d = defenders[0];
    StealTendency(d, 50);
    PlaceAt(holder, Front(0.0f, 700.0f));
    PlaceAt(d, Front(0.0f, 600.0f));
    ASSERT_EQ(Steal_IsPressing(holder, d), 1);
    PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(d);
    ASSERT_NE(g, nullptr);
    const int32_t savedFouls = g->fouls, savedLimit = GameSettings_GetRecord()->foulOut, savedPeriod = Game_GetState()->period;
    Game_GetState()->period = 1;
    struct CASE {
        int32_t limit, fouls;
        bool reaches;
    };
    const CASE cases[] = {{6, 1, true}, {6, 2, false}, {0, 5, true}};
    for (const CASE& c : cases) {
        GameSettings_GetRecord()->foulOut = c.limit;
        g->fouls = c.fouls;
        DEFENSE_STATE* st = Defense_GetState();
        const int32_t i = Defense_GetPositionId(d) - 1;
        st->pressureTime[i] = 2.0f;
        st->nextReach[i] = 10.0f;
        GameplayClock_Set(11.0f);
        COURT_ACTOR* r = nullptr;
        EXPECT_EQ(Steal_FindReacher(away, &r), c.reaches ? 1 : 0) << c.fouls << " fouls under a limit of " << c.limit;
    }
    g->fouls = savedFouls;
    GameSettings_GetRecord()->foulOut = savedLimit;
    Game_GetState()->period = savedPeriod;
}

// The half-court trap through the game's frame: the holder on the frontcourt sideline is trapped
// by his defender and a helper; 20 cm out of the zone he stays trapped, 31 cm out it ends.
TEST_F(TeamDefence, TheHalfCourtTrapStartsInItsZoneAndKeepsAMarginOfThirtyCentimetres)
{
    Defense_SetSet(away, DEFSET_HALF_TRAP, 0, 1);
    for (int32_t i = 0; i < 5; ++i) Defense_SetMatchup(defenders[i], attackers[i]);
    const float zoneX = 396.24f;
    Place(holder, 550.0f, dir * 200.0f);
    Place(defenders[0], 500.0f, dir * 120.0f);
    Place(defenders[1], 300.0f, dir * 100.0f);
    game.Step();
    ASSERT_EQ(Trap_IsActive(), 1) << "the sideline just past half court traps";
    const TRAP_STATE* t = Trap_GetState();
    EXPECT_EQ(t->zone, 2);
    EXPECT_EQ(t->first, defenders[0]) << "his own defender";
    EXPECT_NE(t->second, nullptr);
    EXPECT_TRUE(Bhv_IsDoubleTeaming(t->first));
    EXPECT_TRUE(Bhv_IsDoubleTeaming(t->second));
    struct CASE {
        float out;
        int32_t active;
    };
    for (const CASE c : {CASE{20.0f, 1}, CASE{31.0f, 0}}) {
        Place(holder, zoneX - c.out, dir * 200.0f);
        Trap_Check(away);
        EXPECT_EQ(Trap_IsActive(), c.active) << c.out << " cm out";
    }
    // On the low block a trap needs a post-up; the corner never starts one.
    Place(holder, 100.0f, dir * 1000.0f);
    Trap_Check(away);
    EXPECT_EQ(Trap_IsActive(), 0) << "the low block without a post-up";
    Place(holder, 500.0f, dir * 1200.0f);
    Trap_Check(away);
    EXPECT_EQ(Trap_IsActive(), 0) << "the corner";
}

// After a change of possession the new defence plays "Transition"; it stays while anyone is more
// than 853.44 cm from the basket and becomes man to man once everyone is back and the holder is
// 579.12 cm past half court. Two runs replay to one state hash.
uint64_t RunTransition(int32_t* before, int32_t* after, int32_t* waiting)
{
    HEADLESS_GAME game;
    if (!game.StartLive()) return 0;
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    // The away side wins the ball: home defends and attacks the other way from now on.
    COURT_ACTOR* newHolder = away->onCourt;
    Ball_AttachToPlayer(Ball_GetGameBall(), newHolder);
    Game_GetState()->offence = away;
    Game_GetState()->defence = home;
    EVT_PossessionChanged(away, home);
    *before = Defense_GetSet(home);
    VECTOR4 target{};
    Ctrl_GetOffenseBasketPos(&target);
    const float d = target.z > 0.0f ? 1.0f : -1.0f;
    // One defender still up the court: the set stays.
    int32_t n = 0;
    for (COURT_ACTOR* p = home->onCourt; p != nullptr; p = Actor_NextSameSide(p), ++n)
        Motion_PlaceActor(p, 1, -300.0f + 150.0f * static_cast<float>(n), d * (n == 4 ? -200.0f : 700.0f));
    Motion_PlaceActor(newHolder, 1, 0.0f, d * 600.0f);
    for (int32_t f = 0; f < 5; ++f) game.Step();
    *waiting = Defense_GetSet(home);
    // Everyone back within 853.44 cm of the basket, the holder at 600 past half court.
    n = 0;
    for (COURT_ACTOR* p = home->onCourt; p != nullptr; p = Actor_NextSameSide(p), ++n)
        Motion_PlaceActor(p, 1, -300.0f + 150.0f * static_cast<float>(n), d * 900.0f);
    Motion_PlaceActor(newHolder, 1, 0.0f, d * 600.0f);
    game.Step();
    *after = Defense_GetSet(home);
    game.Run(60);
    const uint64_t hash = game.StateHash();
    game.Stop();
    return hash;
}

TEST(TeamDefenceGame, AChangeOfPossessionPlaysTransitionUntilEveryoneIsBackThenManToMan)
{
    int32_t before = 0, after = 0, waiting = 0;
    const uint64_t first = RunTransition(&before, &after, &waiting);
    StandIn_Reset();
    int32_t b2 = 0, a2 = 0, w2 = 0;
    const uint64_t second = RunTransition(&b2, &a2, &w2);
    StandIn_Reset();
    EXPECT_EQ(before, DEFSET_TRANSITION) << "the change of possession enters Transition";
    EXPECT_EQ(waiting, DEFSET_TRANSITION) << "a defender still more than 853.44 cm from the basket";
    EXPECT_EQ(after, DEFSET_MAN) << "everyone back and the holder 579.12 past half court";
    EXPECT_NE(first, 0u);
    EXPECT_EQ(first, second);
}

}  // namespace
