// The game modes' per-game services in the game module's own frame: a period start sends a
// computer coach's rested starters back on for the bench players standing in, a possession start
// after a dead ball plays the coach's junk defence against a dominant scorer or a trailing team's
// press, a tired computer offence calls a rest timeout (not from its reserve) and changes its
// tired player, and a user's ball handler feels the pulse of his hot zone.
#include "hpl/code/game/game.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/rumble.h"
#include "basketball/code/ai/subscoach.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/substitutions.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/referees.h"
#include "common/code/animation/control.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/ai/teamboost.h"
#include "tests/support/module_game.h"
#include "tests/support/pad_script.h"
#include "tests/support/stat_blocks.h"

namespace {

PLAYER_GAME_RECORD* RecordOf(const PLAYER_RECORD* p) { return p != nullptr ? static_cast<PLAYER_GAME_RECORD*>(p->gameRecord) : nullptr; }

class GameServicesTest : public ModuleGameTest {
protected:
    bool Start(uint32_t seed) { return StartLive(seed, [this] { Frame(); }); }
    void Frame() { Game_MenuUpdate(nullptr); }
    template <typename DONE> bool RunUntil(int32_t frames, DONE done)
    {
        for (int32_t i = 0; i < frames && !done(); ++i) Frame();
        return done();
    }
    // The first roster player of the team who sits on the bench.
    static PLAYER_RECORD* FirstOnBench(TEAM_AI_RECORD* team)
    {
        for (PLAYER_RECORD* p = team->firstPlayer(); p != nullptr; p = team->nextPlayer(p))
            if (!GamePlayer_IsOnCourt(RecordOf(p))) return p;
        return nullptr;
    }
    static int32_t TimeoutsLeft(TEAM_AI_RECORD* team)
    {
        return TeamGame_GetFullTimeouts(team->gameState) + TeamGame_GetTwentyTimeouts(team->gameState);
    }
    // A dead ball in period 2 with 300 s of 720 left, the away side on offence, its first player
    // on court tired and the rest fresh; `left` timeouts to call.
    static COURT_ACTOR* TiredAwayOffence(int32_t left)
    {
        GAME_STATE* g = Game_GetState();
        g->period = 2;
        g->periodLength = 720.0f;
        g->gameClock.time = 300.0f;
        g->offence = TeamAI_GetAwayRecord();
        g->defence = TeamAI_GetHomeRecord();
        Subs_Reset();
        TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
        for (COURT_ACTOR* a = away->onCourt; a != nullptr; a = Actor_NextSameSide(a)) GamePlayer_SetEnergy(Actor_GetGamePlayer(a), 1.0f);
        for (PLAYER_RECORD* p = away->firstPlayer(); p != nullptr; p = away->nextPlayer(p))
            if (PLAYER_GAME_RECORD* r = RecordOf(p)) GamePlayer_SetEnergy(r, 1.0f);
        GamePlayer_SetEnergy(Actor_GetGamePlayer(away->onCourt), 0.5f);
        TeamGame_SetFullTimeouts(away->gameState, left);
        TeamGame_SetTwentyTimeouts(away->gameState, 0);
        TeamPlay_GetBlock(away)->sinceTimeout = 40.0f;
        Ball_GetGameBall()->holder = nullptr;
        Game_SetPhase(PHASE_DEAD_BALL);
        g->phaseTime = 2.0f;  // the referee has the ball: a timeout may be asked for
        return away->onCourt;
    }
};

}  // namespace

TEST_F(GameServicesTest, TheSecondHalfBringsTheRestedStarterBackForTheBenchPlayerStandingIn)
{
    ASSERT_TRUE(Start(3));
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    TEAM_PLAY_STATE* block = TeamPlay_GetBlock(away);
    // The player in slot 2 came on for a starter, who sits rested on the bench.
    PLAYER_RECORD* standIn = Actor_GetRosterPlayer(TeamAI_FindPlayerById(away, 2));
    PLAYER_RECORD* starter = FirstOnBench(away);
    ASSERT_NE(starter, nullptr);
    starter->position = standIn->position;
    starter->position2 = standIn->position2;
    GameStats_SetStarted(&RecordOf(standIn)->stats, 0);
    GameStats_SetStarted(&RecordOf(starter)->stats, 1);
    GamePlayer_SetEnergy(RecordOf(starter), 1.0f);

    // The referees end the second period.
    Game_GetState()->period = 2;
    Game_EndPeriod();
    ASSERT_EQ(Game_GetPeriod(), 3);
    bool back = GamePlayer_IsOnCourt(RecordOf(starter)) != 0;
    for (PLAYER_RECORD* q : block->queued) back = back || q == starter;
    EXPECT_TRUE(back) << "the period's start queued the starter in";
    EXPECT_EQ(TeamBoost_GetUsesLeft(0), 2) << "and gave both sides their boosts again";
}

TEST_F(GameServicesTest, ADeadBallsPossessionStartPlaysTheJunkDefenceAgainstADominantScorer)
{
    ASSERT_TRUE(Start(5));
    STAT_BLOCKS stats;
    Game_GetState()->period = 2;
    // Each side's first player has scored 0.4 of his team's points; home leads by seven.
    const struct {
        TEAM_AI_RECORD* team;
        TEAM_RECORD* game;
        int32_t total;
        int32_t star;
    } sides[] = {{TeamAI_GetHomeRecord(), Game_GetHomeTeam(), 37, 15}, {TeamAI_GetAwayRecord(), Game_GetAwayTeam(), 30, 12}};
    for (const auto& s : sides) {
        int32_t k = 0;
        for (COURT_ACTOR* a = s.team->onCourt; a != nullptr; a = Actor_NextSameSide(a), ++k)
            stats.SetPlayer(Actor_GetRosterPlayer(a), 29, static_cast<float>(k == 0 ? s.star : 2));
        stats.SetTeam(s.game, 29, static_cast<float>(s.total));
    }
    Game_SetPhase(PHASE_DEAD_BALL);
    ASSERT_TRUE(RunUntil(240, [] { return Inbound_IsSetUp() != 0; }));
    TEAM_AI_RECORD* defence = Game_GetState()->defence;
    ASSERT_NE(defence, nullptr);
    EXPECT_EQ(Defense_GetSet(defence), DEFSET_BOX_AND_ONE);
}

TEST_F(GameServicesTest, ATrailingTeamsPossessionStartPutsOnTheThreeQuarterPress)
{
    ASSERT_TRUE(Start(5));
    STAT_BLOCKS stats;
    Game_GetState()->period = 2;
    stats.SetTeam(Game_GetHomeTeam(), 29, 30.0f);
    stats.SetTeam(Game_GetAwayTeam(), 29, 43.0f);
    Game_GetState()->offence = TeamAI_GetAwayRecord();
    Game_GetState()->defence = TeamAI_GetHomeRecord();
    Game_SetPhase(PHASE_DEAD_BALL);
    ASSERT_TRUE(RunUntil(240, [] { return Inbound_IsSetUp() != 0; }));
    ASSERT_EQ(Game_GetState()->defence, TeamAI_GetHomeRecord());
    EXPECT_EQ(Defense_GetSet(TeamAI_GetHomeRecord()), DEFSET_THREE_QUARTER_PRESS) << "13 down in period 2 with no leaning presses three-quarter court";
}

TEST_F(GameServicesTest, AnOpponentsRunMeetsTheHalfCourtPressAtThePossessionStartOfATiedGame)
{
    ASSERT_TRUE(Start(5));
    STAT_BLOCKS stats;
    Game_GetState()->period = 2;
    stats.SetTeam(Game_GetHomeTeam(), 29, 40.0f);
    stats.SetTeam(Game_GetAwayTeam(), 29, 40.0f);
    // The away side has scored the last eight points.
    GameStats_AddRun(Game_GetAwayTeam(), 3);
    GameStats_AddRun(Game_GetAwayTeam(), 2);
    GameStats_AddRun(Game_GetAwayTeam(), 3);
    Game_GetState()->offence = TeamAI_GetAwayRecord();
    Game_GetState()->defence = TeamAI_GetHomeRecord();
    Game_SetPhase(PHASE_DEAD_BALL);
    ASSERT_TRUE(RunUntil(240, [] { return Inbound_IsSetUp() != 0; }));
    ASSERT_EQ(Game_GetState()->defence, TeamAI_GetHomeRecord());
    EXPECT_EQ(Defense_GetSet(TeamAI_GetHomeRecord()), DEFSET_HALF_PRESS) << "an 8-0 run is met with the half-court press";
}

TEST_F(GameServicesTest, ATiredComputerOffenceCallsARestTimeoutAndChangesItsTiredPlayer)
{
    ASSERT_TRUE(Start(7));
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    PLAYER_RECORD* tired = Actor_GetRosterPlayer(TiredAwayOffence(7));
    ASSERT_TRUE(RunUntil(120, [] { return Game_GetPhase() == PHASE_TIMEOUT; })) << "the quick check found a tired player";
    EXPECT_EQ(TimeoutsLeft(away), 6);
    EXPECT_EQ(Game_GetTimeoutSide(), away->sideIndex);
    // Nothing speaks or plays in the headless game: once its time runs out the timeout ends by itself.
    Frame();
    EXPECT_EQ(Game_GetPhase(), PHASE_TIMEOUT) << "the timeout holds while its time runs";
    // Its last fifth of a second: a later period's pause holds its first 15 s in any case.
    Game_GetState()->phaseTime = 59.8f;
    Game_CutTimeoutTime(0.2f);
    ASSERT_TRUE(RunUntil(240, [] { return Game_GetPhase() != PHASE_TIMEOUT; })) << "the presentation ended by itself";
    EXPECT_FALSE(GamePlayer_IsOnCourt(RecordOf(tired))) << "the coach took his tired player off in the stop";
}

TEST_F(GameServicesTest, AComputerOffenceDownToItsReserveCallsNoRestTimeout)
{
    ASSERT_TRUE(Start(7));
    TiredAwayOffence(4);
    ASSERT_EQ(Timeout_GetReserve(), 4);
    EXPECT_FALSE(RunUntil(120, [] { return Game_GetPhase() == PHASE_TIMEOUT; }));
    EXPECT_EQ(TimeoutsLeft(TeamAI_GetAwayRecord()), 4);
}

TEST_F(GameServicesTest, AUsersBallHandlerInHisHotZoneFeelsAlternatingPulses)
{
    ASSERT_TRUE(Start(9));
    GameSettings_SetControllerSide(0, 1);
    GameSettings_SetControllerToggle(0, 1);
    Ctrl_BindAll();
    COURT_ACTOR* user = Ctrl_FindPlayerByController(0);
    ASSERT_NE(user, nullptr);
    Game_GetState()->offence = user->team;
    Game_GetState()->defence = user->team->opponent;
    GameSettings_GetRecord()->outOfBounds = 0;
    Ball_AttachToPlayer(Ball_GetGameBall(), user);
    PadScript_Connect(0);
    // 300 cm out in front of the basket his side attacks.
    const float direction = static_cast<float>(Game_GetOffenseDirection() < 0 ? -1 : 1);
    user->motion->current.position.x = 0.0f;
    user->motion->current.position.z = direction * (1272.54f - 300.0f);
    VECTOR4 at{};
    Actor_GetFloorPosition(user, &at);
    const int32_t zone = ShotZone_Get(&at);
    ASSERT_GE(zone, 1);
    ASSERT_LE(zone, 3);

    // His first hot or cold zone code is the one the pulses follow.
    PLAYER_RECORD* roster = Actor_GetRosterPlayer(user);
    ASSERT_NE(roster, nullptr);
    const uint32_t kept = roster->word144;
    // Frames of 1/60 s of game time: the count of frames since the last pulse began at each new one.
    auto pulses = [&](int32_t code) {
        roster->word144 = (kept & ~(0x1Fu << 6)) | (static_cast<uint32_t>(code) << 6);
        std::vector<int32_t> gaps;
        int32_t since = -1;
        uint16_t before = Rumble_GetOutput(0, 0);
        for (int32_t f = 0; f < 150; ++f) {
            Frame();
            const uint16_t now = Rumble_GetOutput(0, 0);
            if (since >= 0) ++since;
            if (now == 0x3800 && before != 0x3800) {
                if (since >= 0) gaps.push_back(since);
                since = 0;
            }
            before = now;
        }
        return gaps;
    };
    const std::vector<int32_t> hot = pulses(zone);
    ASSERT_GE(hot.size(), 3u) << "a hot zone pulses again and again";
    // The two rows take turns: a wait of 0.28 s, then one of 0.12 s, then 0.28 s again.
    for (size_t i = 1; i < hot.size(); ++i) EXPECT_NE(hot[i], hot[i - 1]) << "gap " << i;
    for (size_t i = 2; i < hot.size(); ++i) EXPECT_EQ(hot[i], hot[i - 2]) << "gap " << i;
    EXPECT_TRUE(pulses(zone + 13).empty()) << "a cold zone does not pulse";
    roster->word144 = kept;
    PadScript_Connect(0, false);
    GameSettings_SetControllerSide(0, 0);
}
