// Live play on the headless game for the defensive behaviours' tests: home attacks with its
// first player holding the ball, away defends man to man, every defender matched with the
// attacker of his place in the side's list. Header only, for tests/basketball/ai.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/guardman.h"
#include "basketball/code/ai/teamsituation.h"
#include "common/code/animation/control.h"
#include "common/code/animation/motion.h"
#include "tests/support/headless_game.h"
#include "basketball/code/ai/teamplay.h"

namespace {

// A half-court set for a game already in live play: the attackers spread round the arc, each
// defender a few steps off his man toward the centre line and matched with him, and a set
// offence whose spacing leaves the attackers where they stand. The attack direction (+1 or -1).
inline float DefenceFixture_HalfCourtSet(TEAM_AI_RECORD* home, TEAM_AI_RECORD* away)
{
    VECTOR4 basket{};
    Ctrl_GetOffenseBasketPos(&basket);
    const float dir = basket.z > 0.0f ? 1.0f : -1.0f;
    const float spots[5][2] = {{0.0f, 700.0f}, {-450.0f, 850.0f}, {450.0f, 850.0f}, {-600.0f, 1150.0f}, {600.0f, 1150.0f}};
    Defense_SetSet(away, DEFSET_MAN, 0, 1);
    COURT_ACTOR* d = away->onCourt;
    int32_t n = 0;
    for (COURT_ACTOR* a = home->onCourt; a != nullptr && d != nullptr && n < 5; a = Actor_NextSameSide(a), d = Actor_NextSameSide(d), ++n) {
        Defense_SetMatchup(d, a);
        Motion_PlaceActor(a, 1, spots[n][0], dir * spots[n][1]);
        Motion_PlaceActor(d, 1, spots[n][0] * 0.6f + 120.0f, dir * (spots[n][1] - 300.0f));
    }
    TeamPlay_SetOffenceChoice(1);
    return dir;
}

// Live play on the headless game: home attacks with its first player holding the ball; the
// defenders are away's. Every defender is matched with the attacker of his place in the list.
class DefenceGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.StartLive());
        home = TeamAI_GetHomeRecord();
        away = TeamAI_GetAwayRecord();
        ASSERT_EQ(Game_GetState()->defence, away);
        Defense_SetSet(away, DEFSET_MAN, 0, 1);
        int32_t n = 0;
        for (COURT_ACTOR *a = home->onCourt, *d = away->onCourt; a != nullptr && d != nullptr && n < 5;
             a = Actor_NextSameSide(a), d = Actor_NextSameSide(d), ++n) {
            attackers[n] = a;
            defenders[n] = d;
            Defense_SetMatchup(d, a);
        }
        ASSERT_EQ(n, 5);
        holder = attackers[0];
        ASSERT_EQ(Ball_GetHolderPlayer(), holder);
        Bhv_ResetGuardCarrierFlags();
    }
    void TearDown() override
    {
        TeamPlay_SetOffenceChoice(-1);
        for (COURT_ACTOR* d : defenders)
            if (d != nullptr && d->control != nullptr) d->control->controllerIndex = -1;
        Bhv_ResetGuardCarrierFlags();
        game.Stop();
    }
    static void Place(COURT_ACTOR* a, float x, float z)
    {
        a->motion->current.position = VECTOR4{x, 0.0f, z, 1.0f};
        a->motion->current.velocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    }
    // Everyone off to the far side so a test's three players stand alone.
    void ClearCourt()
    {
        for (int32_t i = 0; i < 5; ++i) {
            Place(attackers[i], -600.0f + 60.0f * static_cast<float>(i), -1000.0f);
            Place(defenders[i], -600.0f + 60.0f * static_cast<float>(i), -900.0f);
        }
    }
    HEADLESS_GAME game;
    TEAM_AI_RECORD* home = nullptr;
    TEAM_AI_RECORD* away = nullptr;
    COURT_ACTOR* attackers[5] = {};
    COURT_ACTOR* defenders[5] = {};
    COURT_ACTOR* holder = nullptr;
};

}  // namespace
