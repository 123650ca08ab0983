// The headless game with its event log live, for the event-log, posting, question and ball-entry
// tests: home attacks, live play in period 1, the history clock running, scores set in the sides'
// statistics blocks.
#pragma once

#include <gtest/gtest.h>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/teamgame.h"
#include "common/code/standins/standin.h"
#include "basketball/code/gamedata.h"
#include "tests/support/headless_game.h"
#include "common/code/gamemodes/leaguemode.h"
#include "tests/support/stat_blocks.h"

class EventGame : public ::testing::Test {
protected:
    HEADLESS_GAME game;

    void SetUp() override
    {
        ASSERT_TRUE(game.Start());
        Prepare();
    }
    // Period 1, 600 s on the running clock, live play with home attacking; the game ball has a
    // body of its own.
    static void Prepare()
    {
        static BALL_BODY body;
        body = BALL_BODY{};
        body.position = VECTOR4{0.0f, 100.0f, 0.0f, 1.0f};
        if (Ball_GetGameBall()->physics == nullptr) Ball_GetGameBall()->physics = &body;
        GAME_STATE* g = Game_GetState();
        g->period = 1;
        g->periodLength = 720.0f;
        Attack(0, 1);
        g->phase = PHASE_LIVE;
        Game_SetGameClock(600.0f);
        Timer_Start(&g->gameClock);
        // The line-up stands just beyond a sideline; in live play a catch there is out of bounds.
        for (int32_t s = 0; s < 2; ++s)
            for (COURT_ACTOR* a = Side(s)->onCourt; a != nullptr; a = Actor_NextSameSide(a))
                Place(a, kInsideSideline, a->motion->current.position.z);
    }
    static constexpr float kInsideSideline = 700.0f;
    void TearDown() override
    {
        if (BALL_RECORD* ball = Ball_GetGameBall()) ball->physics = nullptr;
        game.Stop();
        StandIn_Reset();
        GameMode_Reset();
    }

    static TEAM_AI_RECORD* Side(int32_t s) { return TeamAI_GetRecord(s); }
    // The n-th on-court player of a side.
    static COURT_ACTOR* Player(int32_t s, int32_t n)
    {
        COURT_ACTOR* a = Side(s)->onCourt;
        for (int32_t i = 0; i < n && a != nullptr; ++i) a = Actor_NextSameSide(a);
        return a;
    }
    static PLAYER_RECORD* Roster(int32_t s, int32_t n) { return Actor_GetRosterPlayer(Player(s, n)); }
    // Side s attacks towards direction.
    static void Attack(int32_t s, int32_t direction)
    {
        GAME_STATE* g = Game_GetState();
        g->offence = Side(s);
        g->defence = Side(1 - s);
        Side(s)->gameState->attackDirection = direction;
        Side(1 - s)->gameState->attackDirection = -direction;
    }
    static void SetScore(int32_t home, int32_t away)
    {
        STAT_BLOCKS::Score(home, away);
    }
    static void Advance(float seconds) { GameClock_Advance(1, seconds); }
    // The feet go with him: a catch tests them against the lines.
    static void Place(COURT_ACTOR* a, float x, float z)
    {
        a->motion->current.position = VECTOR4{x, 0.0f, z, 1.0f};
        Motion_PoseActor(a);
    }
    // The types of the newest records, newest first.
    static std::vector<int32_t> NewestTypes(int32_t count)
    {
        std::vector<int32_t> types;
        for (EVENT_NODE* r = EventStore_GetNewest(); r != nullptr && static_cast<int32_t>(types.size()) < count; r = r->older) {
            types.push_back(r->type);
        }
        return types;
    }
    static int32_t Current() { return EventLog_GetPossession(); }
};
