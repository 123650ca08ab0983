// Situation queries, tendencies, the camera situation and the team event hooks.
#include "basketball/code/ai/substitutions.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamsituation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/ai/transition.h"
#include "basketball/code/clipboardslots.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/basketball/ai/team_play_fixture.h"

namespace {

using Situation = TeamPlayGame;

// With the shot clock off, more game time can mean less possession time: 20 s on the game clock
// reads as 20, but 30 s reads as 10. The first two rows therefore sit on either side of a switch
// in the rule, and the last two check that the lower clock wins whichever one it is.
TEST_F(Situation, PossessionTimeLeftFollowsTheClocks)
{
    struct CASE {
        float game;
        float shot;
        float expected;
        const char* what;
    };
    const CASE cases[] = {
        {30.0f, 25.0f, 10.0f, "shot clock off, 30 s in the period: 10"},
        {20.0f, 25.0f, 20.0f, "shot clock off, less than a shot clock left: the game clock"},
        {300.0f, 14.0f, 14.0f, "shot clock on: the smaller"},
        {8.0f, 14.0f, 8.0f, "shot clock on, game clock lower"},
    };
    for (const CASE& c : cases) {
        SetClocks(4, c.game, c.shot);
        EXPECT_FLOAT_EQ(Ctrl_GetPossessionTimeLeft(), c.expected) << c.what;
    }
}

// A roster player may come on only with a game record, not fouled out, and healthy or playing
// through a knock he carried into the game.
TEST_F(Situation, APlayerMayComeOnHealthyOrCarryingAKnockButNotFouledOut)
{
    COURT_ACTOR* a = Player(Home(), 1);
    ASSERT_NE(a, nullptr);
    PLAYER_RECORD* p = Actor_GetRosterPlayer(a);
    ASSERT_NE(p, nullptr);
    PLAYER_GAME_RECORD* r = static_cast<PLAYER_GAME_RECORD*>(p->gameRecord);
    ASSERT_NE(r, nullptr);
    // The rows below overwrite the player's own game record, so the whole record is copied here
    // and put back after the loop.
    const PLAYER_GAME_RECORD saved = *r;
    struct CASE {
        int32_t injuryState, fouledOut, may;
    };
    // Of the injury states listed, only the none and carried ones let him play; the mild carried
    // state is refused like states 1 and 2. Fouling out refuses him even in the two states that
    // would pass.
    const CASE cases[] = {
        {INJURY_STATE_NONE, 0, 1}, {INJURY_STATE_CARRIED, 0, 1}, {1, 0, 0}, {2, 0, 0},
        {INJURY_STATE_CARRIED_MILD, 0, 0}, {INJURY_STATE_NONE, 1, 0}, {INJURY_STATE_CARRIED, 1, 0},
    };
    for (const CASE& c : cases) {
        r->injuryState = c.injuryState;
        r->fouledOut = c.fouledOut;
        EXPECT_EQ(Player_MayPlay(p), c.may) << "injury state " << c.injuryState << ", fouled out " << c.fouledOut;
    }
    *r = saved;
    // The record pointer is cleared in a copy, so the roster player himself keeps his game record.
    PLAYER_RECORD without = *p;
    without.gameRecord = nullptr;
    EXPECT_EQ(Player_MayPlay(&without), 0) << "no game record, no game";
    EXPECT_EQ(Player_MayPlay(nullptr), 0);
}

// Deep in the front court is more than 304.8 cm into the half the offence attacks, whichever way.
TEST_F(Situation, DeepInTheFrontCourtIsMoreThanTenFeetIntoTheAttackedHalf)
{
    COURT_ACTOR* a = Player(Home(), 1);
    ASSERT_NE(a, nullptr);
    // The same home player is used for both offences, so the answer has to follow the side in
    // possession and not the player's own team. Multiplying by d mirrors the spot: if d is -1, the
    // 400 row puts him at z = -400 and he still counts as deep.
    for (TEAM_AI_RECORD* offence : {Home(), Away()}) {
        Game_GetState()->offence = offence;
        const float d = static_cast<float>(Game_GetOffenseDirection());
        ASSERT_NE(d, 0.0f);
        struct CASE {
            float z;
            int32_t deep;
        };
        // The limit itself is outside: 304.8 is not deep, while 305 is.
        for (CASE c : {CASE{400.0f, 1}, CASE{305.0f, 1}, CASE{304.8f, 0}, CASE{0.0f, 0}, CASE{-400.0f, 0}}) {
            Place(a, 100.0f, c.z * d);
            EXPECT_EQ(Actor_IsDeepInFrontCourt(a), c.deep) << c.z << " cm toward the attacked basket";
        }
    }
}

TEST_F(Situation, ABigLeadLateInTheFourthSetsTendencyAToOneHalf)
{
    // Bases on both sides of one half show that the late lead replaces the base outright: 0 is
    // raised to 0.5 and 1 is lowered to it. A floor or a cap alone would fail one of the rows.
    for (float base : {0.0f, 0.3f, 1.0f}) {
        GameSettings_GetWords()->tendencyBases[0][0] = base;
        SetScore(80, 70);
        SetClocks(4, 60.0f, 20.0f);
        // With no offence row chosen, the score, the clocks and the base are what is left to
        // decide the value.
        Block(Home())->offenceRow = nullptr;
        EXPECT_FLOAT_EQ(TeamTendency_GetA(Home()), 0.5f) << "base " << base;
    }
    GameSettings_GetWords()->tendencyBases[0][0] = 0.3f;
    // The ten-point lead from the loop still stands and the clocks read the same, so the period is
    // the only condition that changes.
    SetClocks(3, 60.0f, 20.0f);
    EXPECT_FLOAT_EQ(TeamTendency_GetA(Home()), 0.3f) << "before the fourth period: the base";
    EXPECT_FLOAT_EQ(TeamTendency_GetA(nullptr), 0.5f) << "no team";
    EXPECT_FLOAT_EQ(TeamTendency_GetB(nullptr), 0.0f);
}

TEST_F(Situation, TendencyBasesFromSettingsAreHeldToZeroToOne)
{
    // A NaN compares false with both limits, so a clamp written as two plain comparisons would let
    // it through; it has to read as 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float base;
        float read;
    } cases[] = {{-3.0f, 0.0f}, {7.0f, 1.0f}, {nan, 0.0f}, {inf, 1.0f}, {-inf, 0.0f}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        for (int32_t v = 0; v < TENDENCY_COUNT; ++v) GameSettings_GetWords()->tendencyBases[1][v] = c.base;
        for (int32_t v = 0; v < TENDENCY_COUNT; ++v) EXPECT_FLOAT_EQ(TeamTendency_GetBase(Away(), v), c.read) << c.base;
    }
    // The last row left 0.25 in the team's bases, so a 0 here comes from refusing the index and
    // not from a stored value.
    EXPECT_FLOAT_EQ(TeamTendency_GetBase(Away(), 5), 0.0f) << "no sixth tendency";
    EXPECT_FLOAT_EQ(TeamTendency_GetBase(Away(), -1), 0.0f);
}

TEST_F(Situation, WithoutAGameBallNobodyOwnsIt)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    // Checked first so that the null below can be put down to the missing ball: the fixture starts
    // with home player 1 as the owner.
    EXPECT_EQ(Ctrl_GetBallOwner(), Player(Home(), 1));
    Ball_SetGameBall(nullptr);
    EXPECT_EQ(Ctrl_GetBallOwner(), nullptr);
    Ball_SetGameBall(ball);
}

TEST_F(Situation, TheNearestOpponentIsNeverATeammate)
{
    // The other players are cleared away so that the distances set below decide the result. The
    // teammate at 10 cm is closer than either opponent, at 200 and 300 cm.
    ClearCourt();
    COURT_ACTOR* me = Player(Home(), 2);
    Place(me, 0.0f, 0.0f);
    Place(Player(Home(), 3), 10.0f, 0.0f);
    Place(Player(Away(), 4), 200.0f, 0.0f);
    Place(Player(Away(), 5), 300.0f, 0.0f);
    EXPECT_EQ(Ctrl_FindNearestOpponent(me, nullptr, 0), Player(Away(), 4));
    EXPECT_EQ(Ctrl_FindNearestOpponent(me, Player(Away(), 4), 0), Player(Away(), 5)) << "the excluded one is skipped";
    // Asked from the other side, a teammate is again the closest: away player 5 is 100 cm off,
    // home player 3 is 190 cm off. Only a search that filters by team gives a home player.
    COURT_ACTOR* theirs = Ctrl_FindNearestOpponent(Player(Away(), 4), nullptr, 0);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(theirs->team, Home());
}

TEST_F(Situation, TheCameraSituationFollowsThePhase)
{
    TeamPlay_InitCameraSituation();
    EXPECT_EQ(TeamPlay_GetCameraSituation(), 4);
    const struct {
        int32_t phase;
        int32_t code;
    } cases[] = {{1, 5}, {6, 5}, {7, 4}, {9, 4}, {14, 6}};
    // The update stores the code and the getter reads it back, so the phase has to be set before
    // the update.
    for (const auto& c : cases) {
        Game_GetState()->phase = c.phase;
        TeamPlay_UpdateCameraSituation();
        EXPECT_EQ(TeamPlay_GetCameraSituation(), c.code) << "phase " << c.phase;
    }
    Game_GetState()->phase = 7;
    // A local block holding just the request flag stands in for the home team's state. The real
    // pointer must go back before this test returns, or the record would point at a dead local.
    TEAM_PLAY_STATE pending{};
    pending.subsFlags = SUBS_REQUESTED;
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    TEAM_PLAY_STATE* saved = home->teamPlay;
    home->teamPlay = &pending;
    Game_SetSubstitutionsDone(0);
    // Phase 7 read as 4 in the table above, so the 7 here comes from the pending request. The code
    // is computed directly, with no update call in between.
    EXPECT_EQ(TeamPlay_ComputeCameraSituation(), 7) << "a substitution pending at a dead ball";
    Game_SetSubstitutionsDone(1);
    EXPECT_NE(TeamPlay_ComputeCameraSituation(), 7) << "once it has been presented";
    home->teamPlay = saved;
    Game_GetState()->phase = PHASE_LIVE;
}

TEST_F(Situation, PausesStoreTheBasesAndResumptionsTheLiveValues)
{
    GameSettings_GetWords()->tendencyBases[0][1] = 0.6f;
    SetClocks(4, 20.0f, 25.0f);
    SetScore(50, 48);
    // A pause closes the coach clipboard's panels.
    static int32_t closed = 0;
    CLIPBOARD_SLOTS* slots = ClipboardSlots_Get();
    const CLIPBOARD_SLOTS kept = *slots;
    // The lambda captures nothing and can still count, because the counter is static. The real
    // slots are restored right after the pause.
    slots->closeAll = [] { ++closed; };
    TeamPlay_OnPause();
    *slots = kept;
    EXPECT_EQ(closed, 1);
    Block(Home())->offenceRow = Strategy_FindOffenseRow(Home(), 0);
    ASSERT_EQ(Strategy_GetOffenseMode(Home()), 1);
    // The pause stored the base, 0.6. Offence mode 1, set since then, brings the live value of
    // tendency 1 to 0, so the change is 0 - 0.6 = -0.6.
    TeamPlay_OnResume();
    EXPECT_FLOAT_EQ(TeamTendency_GetChange(Home(), 1), -0.6f) << "holding for the last shot stops the break";
    EXPECT_FLOAT_EQ(TeamTendency_GetChange(Home(), 4), 0.0f) << "E has no change";
}

TEST_F(Situation, AShotReleasedAsksTheOtherTeamToThinkAgain)
{
    // Cleared first, so the bit found afterwards can only have been set by the shot event.
    Block(Away())->flags = 0;
    TeamPlay_OnShotEvent(Player(Home(), 1));
    EXPECT_NE(Block(Away())->flags & TEAM_PLAY_REEVALUATE, 0u);
    EXPECT_EQ(Block(Home())->flags & TEAM_PLAY_REEVALUATE, 0u);
}

TEST_F(Situation, ThePeriodStartClearsTheStrategyAndScratchWords)
{
    for (TEAM_AI_RECORD* t : {Home(), Away()}) {
        TEAM_PLAY_STATE* b = Block(t);
        // The blocks keep this address after the loop body ends, so the code is static and still
        // valid when the restart runs.
        static const int32_t code = 3;
        b->offenceRow = &code;
        b->defenceRow = &code;
        b->timeoutAfterHalf = 1;
        b->periodScratch[2] = 9;
        b->lastDoubled = Player(t, 1);
    }
    // Both teams are filled before this single call, which has to clear the two blocks together.
    TeamPlay_OnRestart();
    for (TEAM_AI_RECORD* t : {Home(), Away()}) {
        TEAM_PLAY_STATE* b = Block(t);
        EXPECT_EQ(b->offenceRow, nullptr);
        EXPECT_EQ(b->defenceRow, nullptr);
        EXPECT_EQ(b->timeoutAfterHalf, 0);
        EXPECT_EQ(b->periodScratch[2], 0);
        EXPECT_EQ(b->lastDoubled, nullptr);
    }
}

TEST_F(Situation, ThePossessionGainedStartsTheBreakAndMarksTheTeam)
{
    Block(Away())->flags = 0;
    TeamPlay_OnPossessionGained(Player(Away(), 2));
    EXPECT_NE(Block(Away())->flags & TEAM_PLAY_REEVALUATE, 0u);
    EXPECT_EQ(Transition_GetState(), 1);
    // From here on the same event, now for the home team with its flags cleared, has to leave the
    // re-evaluate bit unset.
    GameSettings_GetWords()->checkBallWord = 1;
    Block(Home())->flags = 0;
    TeamPlay_OnPossessionGained(Player(Home(), 2));
    EXPECT_EQ(Block(Home())->flags & TEAM_PLAY_REEVALUATE, 0u) << "check-ball games start nothing";
}

}  // namespace
