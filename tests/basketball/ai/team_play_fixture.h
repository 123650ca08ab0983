// Team play on the headless game: live play with the home side on offence, and helpers that set
// the score, the clocks and where players stand.
#pragma once

#include <gtest/gtest.h>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "basketball/code/teamgame.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"

class TeamPlayGame : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.StartLive(Options())); }
    void TearDown() override
    {
        game.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    virtual HEADLESS_GAME_OPTIONS Options() { return HEADLESS_GAME_OPTIONS(); }

    static TEAM_AI_RECORD* Home() { return TeamAI_GetHomeRecord(); }
    static TEAM_AI_RECORD* Away() { return TeamAI_GetAwayRecord(); }
    static TEAM_PLAY_STATE* Block(TEAM_AI_RECORD* team) { return TeamPlay_GetBlock(team); }
    static COURT_ACTOR* Player(TEAM_AI_RECORD* team, int32_t id) { return TeamAI_FindPlayerById(team, id); }
    static int32_t Direction(TEAM_AI_RECORD* team) { return team->gameState->attackDirection; }
    static void Place(COURT_ACTOR* a, float x, float z)
    {
        a->motion->current.position = a->motion->previous.position = VECTOR4{x, 0.0f, z, 1.0f};
    }
    // Every on-court player far up the court out of the way (z = -1300 x the home direction).
    static void ClearCourt()
    {
        int32_t k = 0;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a), ++k)
            Place(a, -600.0f + 120.0f * static_cast<float>(k % 10), -1300.0f * static_cast<float>(Direction(Home())));
    }
    static void SetScore(int32_t home, int32_t away)
    {
        GameStats_GetTeamRecord(Home())->common.rows[0][STAT_LINE_POINTS] = home;
        GameStats_GetTeamRecord(Away())->common.rows[0][STAT_LINE_POINTS] = away;
    }
    // Period, game clock and shot clock (above the full length the shot clock is off).
    static void SetClocks(int32_t period, float game, float shot)
    {
        Game_GetState()->period = period;
        Game_GetState()->gameClock.time = game;
        Game_GetState()->shotClock.time = shot;
    }
    static void Advance(float seconds) { TimerRoot_Get()->time += seconds; }

    HEADLESS_GAME game;
};

// The same with N players a side.
template <int32_t N> class TeamPlayGameOf : public TeamPlayGame {
protected:
    HEADLESS_GAME_OPTIONS Options() override
    {
        HEADLESS_GAME_OPTIONS o;
        o.playersPerSide = N;
        return o;
    }
};
