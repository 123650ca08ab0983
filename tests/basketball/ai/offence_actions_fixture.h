// A live headless game for the offence's action states (post-up, screens and cuts, the crash and
// the break): the home side attacks, everybody starts far from the play with an empty stack.
#pragma once

#include <gtest/gtest.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/gameplay_clock.h"
#include "tests/support/headless_game.h"

// Tests derive from this to get both sides' records, the first two home players and the first away
// player. The actor and team pointers refer to records of the running game, so they are of use
// only between SetUp and TearDown.
class OffenceActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.StartLive());
        home = TeamAI_GetHomeRecord();
        away = home->opponent;
        holder = home->onCourt;
        mate = Actor_NextSameSide(holder);
        defender = away->onCourt;
        // Has to be set before the loop below, because Place multiplies z by it. With dir = -1, a
        // z of -1300 becomes +1300, still the end away from the attacked basket.
        dir = static_cast<float>(home->gameState->attackDirection);
        Game_GetState()->offence = home;
        Game_GetState()->defence = away;
        float x = -600.0f;
        // Spreads the players 120 cm apart, from x = -600 upward, so they don't stand on one
        // another.
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a), x += 120.0f) {
            Bhv_ClearAll(a);
            Place(a, x, -1300.0f);
        }
        Game_GetState()->gameClock.time = 600.0f;
        Game_GetState()->shotClock.time = 20.0f;
        GameplayClock_Set(100.0f);
    }
    void TearDown() override
    {
        game.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    // Court x, and z along the home side's attack (its basket at 1272.54).
    void Place(COURT_ACTOR* a, float x, float z) { Motion_PlaceActor(a, 0, x, z * dir); }
    VECTOR4 At(float x, float z) const { return VECTOR4{x, 0.0f, z * dir, 1.0f}; }
    // Writes the cached value directly, leaving the roster record's own rating bytes as they are.
    static void SetRating(COURT_ACTOR* a, int32_t slot, int32_t value) { Actor_GetGamePlayer(a)->ratingCache[slot] = value; }
    static PLAYER_RECORD* Roster(COURT_ACTOR* a) { return Actor_GetRosterPlayer(a); }
    static BHV_FRAME* TopFrame(COURT_ACTOR* a) { return Bhv_GetTop(Bhv_GetStack(a)); }
    // An empty stack gives null here, whereas RunTop reads the top frame without a check and needs
    // at least one state on the stack.
    static const BHV_STATE* TopState(COURT_ACTOR* a)
    {
        const BHV_FRAME* f = TopFrame(a);
        return f != nullptr ? f->state : nullptr;
    }
    static int32_t Depth(COURT_ACTOR* a) { return Bhv_GetStack(a)->depth; }
    static const BHV_STATE* StateAt(COURT_ACTOR* a, int32_t i) { return Bhv_GetStack(a)->frames[i].state; }
    // Runs one update of the top state outside the game frame and hands back its result code.
    static int32_t RunTop(COURT_ACTOR* a)
    {
        BHV_FRAME* f = TopFrame(a);
        return f->state->update(a, f->data);
    }
    static float Now() { return TimerRoot_Get()->time; }
    // Views a data word in place as a float, so writing through the pointer changes the frame
    // itself.
    static float* Word(BHV_FRAME* f, int32_t i) { return reinterpret_cast<float*>(f->data + i); }
    // Smallest turn between two 16-bit angles, whichever way round. For 100 and 65436 the
    // difference wraps to 200, not 65336; a half turn gives the largest result, 32768.
    static int32_t Gap(int32_t a, int32_t b)
    {
        const int32_t t = static_cast<int16_t>(static_cast<uint16_t>((a - b) & 0xFFFF));
        return t < 0 ? -t : t;
    }

    HEADLESS_GAME game;
    TEAM_AI_RECORD* home = nullptr;
    TEAM_AI_RECORD* away = nullptr;
    COURT_ACTOR* holder = nullptr;
    COURT_ACTOR* mate = nullptr;
    COURT_ACTOR* defender = nullptr;
    float dir = 1.0f;
};
