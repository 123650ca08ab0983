// A scripted game for the statistics and rules tests: two sides of roster players (five on court
// and two on the bench each), their actors, side records, game records and the game state, with
// the statistics set up as gameplay init does. Period, clock and phase are set directly, and a
// script of events (release, make, miss, touch, foul, rebound, steal, pass and catch,
// substitution, timeout) calls the crediting hooks, the calls and hot and cold as the event code
// will. Header only: a test folder that uses it links basketball.
#pragma once

#include <cstring>
#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/fouls.h"
#include "basketball/code/hotcold.h"
#include "basketball/code/referees.h"
#include "basketball/code/statcredit.h"
#include "basketball/code/sideline.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/game_team_fixture.h"
#include "tests/support/game_settings.h"

class StatsGame {
public:
    enum { ON_COURT = 5, BENCH = 2, PER_SIDE = ON_COURT + BENCH };
    PLAYER_RECORD players[2][PER_SIDE] = {};
    BALL_RECORD ball{};

    void SetUp()
    {
        StandIn_Reset();
        Sideline_ClearReactions();
        GameSettingsTest_BlankGame();
        GameSettingsTest_PlainGame();
        TimerRoot_Init();
        Actor_ClearAllActors();
        Actor_CreatePlayers(2 * ON_COURT, 0);
        Actor_CreateBench(2 * BENCH, 2 * ON_COURT);
        for (int32_t s = 0; s < 2; ++s) {
            PLAYER_RECORD* list[PER_SIDE + 1] = {};
            for (int32_t i = 0; i < PER_SIDE; ++i) {
                players[s][i] = PLAYER_RECORD{};
                players[s][i].word32 = s == 1 ? 0x08u : 0u;
                list[i] = &players[s][i];
            }
            SetGameTeamPlayers(s, list);
        }
        TeamAI_SetUpRecords(ON_COURT, BENCH, ON_COURT, BENCH);
        GamePlayer_CreateRecords();
        Game_Reset();
        Game_GetState()->period = 1;
        Game_GetState()->gameClock.time = 720.0f;
        Game_GetState()->phase = PHASE_LIVE;
        GameStats_Init();
        HotCold_Init();
        EventLog_Init();
        ball = BALL_RECORD{};
    }
    void TearDown()
    {
        GameStats_Shutdown();
        Game_ShutdownClocks();
        for (int32_t i = 0; i < GAME_PLAYER_RECORDS; ++i) GamePlayer_GetRecord(i)->rosterPlayer = nullptr;
        GamePlayer_ReleaseModels();
        SetGameTeamPlayers(0, nullptr);
        SetGameTeamPlayers(1, nullptr);
        Actor_CreatePlayers(0, 0);
        Actor_CreateBench(0, 0);
        Actor_ClearAllActors();
        EventLog_Shutdown();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }

    TEAM_AI_RECORD* Side(int32_t s) { return s == 0 ? TeamAI_GetHomeRecord() : TeamAI_GetAwayRecord(); }
    // The n-th on-court actor of a side.
    COURT_ACTOR* Actor(int32_t s, int32_t n)
    {
        COURT_ACTOR* a = Side(s)->onCourt;
        for (int32_t i = 0; i < n && a != nullptr; ++i) a = Actor_NextSameSide(a);
        return a;
    }
    GAME_STAT_RECORD* Rec(COURT_ACTOR* a) { return &Actor_GetGamePlayer(a)->stats; }
    GAME_TEAM_STAT_RECORD* Team(int32_t s) { return GameStats_GetTeamRecord(Side(s)); }
    void SetClock(float seconds) { Game_GetState()->gameClock.time = seconds; }
    void SetPeriod(int32_t period) { Game_GetState()->period = period; }
    void SetPhase(int32_t phase) { Game_GetState()->phase = phase; }

    // A field goal: release, then the basket and its kind-specific credit.
    void Shot(COURT_ACTOR* shooter, bool three)
    {
        ball.flags = BALL_FLAG_SCORING | (three ? BALL_FLAG_BEYOND_ARC : 0u);
        Stats_OnShotStart(shooter);
        Stats_OnShotReleased(shooter, &ball);
    }
    void Make(COURT_ACTOR* shooter, bool three)
    {
        Shot(shooter, three);
        Stats_CreditBasket(&ball, shooter);
        if (three)
            Stats_CreditThreeMade(shooter);
        else
            Stats_CreditTwoMade(shooter, &ball);
    }
    void Miss(COURT_ACTOR* shooter, bool three)
    {
        Shot(shooter, three);
        Stats_CreditMissedShot(&ball);
    }

    // ---- The event script ----
    // A made field goal with its hot-and-cold event and the referees' basket credit (which runs
    // the two- or three-point entry and its credit).
    void EventMake(COURT_ACTOR* shooter, bool three)
    {
        Shot(shooter, three);
        Stats_CreditBasket(&ball, shooter);
        HotCold_ApplyEvent(shooter, three ? HOTCOLD_EVENT_THREE_MADE : HOTCOLD_EVENT_TWO_MADE);
        Game_OnFieldGoalMade(shooter, &ball, 0);
    }
    void EventMiss(COURT_ACTOR* shooter, bool three)
    {
        Miss(shooter, three);
        HotCold_ApplyEvent(shooter, three ? HOTCOLD_EVENT_THREE_MISSED : HOTCOLD_EVENT_TWO_MISSED);
    }
    // A defender touches the shot in flight; it misses and the block is credited.
    void EventBlockedMiss(COURT_ACTOR* shooter, COURT_ACTOR* blocker)
    {
        Shot(shooter, false);
        Stats_SetPendingBlock(blocker, shooter);
        ball.flags |= BALL_FLAG_TOUCHED;
        if (Stats_CreditMissedShot(&ball)) Stats_CreditBlock(nullptr, nullptr);
        HotCold_ApplyEvent(blocker, HOTCOLD_EVENT_BLOCK);
        HotCold_ApplyEvent(shooter, HOTCOLD_EVENT_BLOCKED_OR_TURNOVER);
    }
    void EventFoul(COURT_ACTOR* fouler, COURT_ACTOR* fouled, int32_t shooting)
    {
        Stats_CreditFoul(fouler, fouled, shooting, 0);
        Game_CountFoul(fouler, 1);
        HotCold_ApplyEvent(fouler, HOTCOLD_EVENT_FOUL);
    }
    void EventRebound(COURT_ACTOR* rebounder, bool offensive)
    {
        if (offensive)
            Stats_CreditOffensiveRebound(rebounder);
        else
            Stats_CreditDefensiveRebound(rebounder);
        Stats_OnBallGained(rebounder);
        HotCold_ApplyEvent(rebounder, HOTCOLD_EVENT_REBOUND);
    }
    // A steal: the owner loses the ball (the turnover event credits him), possession changes.
    void EventSteal(COURT_ACTOR* owner, COURT_ACTOR* stealer)
    {
        Stats_OnBallGained(owner);
        Stats_CreditSteal(stealer);
        Stats_CreditTurnover(owner);
        Stats_OnPossessionChange(owner->team, stealer->team);
        HotCold_ApplyEvent(stealer, HOTCOLD_EVENT_STEAL);
        HotCold_ApplyEvent(owner, HOTCOLD_EVENT_BLOCKED_OR_TURNOVER);
    }
    void EventPass(COURT_ACTOR* passer, COURT_ACTOR* catcher)
    {
        Stats_SetPasser(passer, &ball);
        Stats_OnCatch(catcher);
    }
    void EventSubstitution(PLAYER_RECORD* out, PLAYER_RECORD* in)
    {
        const STAT_SUBSTITUTION pair = {out, in};
        Stats_OnSubstitution(&pair, 1);
    }
    void EventTimeout(int32_t side)
    {
        Stats_CreditTimeout(Side(side));
        HotCold_ApplyEventToAll(HOTCOLD_EVENT_TIMEOUT);
    }
};
