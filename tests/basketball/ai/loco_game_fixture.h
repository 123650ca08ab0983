// Live play on the headless game with the moves clip package loaded, for the tests of the
// locomotion and paired contact moves. Every player gets a computer control record of the test's
// own while the game gives none.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/control.h"
#include "tests/support/headless_game.h"
#include "tests/support/moves_package.h"
#include "tests/support/player_rig.h"

class LocomotionGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The package's clips stand on the players' rig, which the game looks up as it starts.
        ASSERT_TRUE(rig.Load());
        ASSERT_TRUE(package.Load());
        ASSERT_TRUE(game.Start());
        // Live play, the home side on offence with the ball.
        Game_SetPhase(PHASE_LIVE);
        Game_GetState()->offence = TeamAI_GetHomeRecord();
        Ball_AttachToPlayer(Ball_GetGameBall(), TeamAI_GetHomeRecord()->onCourt);
        int32_t i = 0;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr && i < 10; a = Actor_NextInKindList(a), ++i) {
            if (a->control != nullptr) continue;
            controls[i] = CONTROL_RECORD{};
            controls[i].controllerIndex = -1;
            a->control = &controls[i];
            given.push_back(a);
        }
    }
    void TearDown() override
    {
        TeamPlay_SetOffenceChoice(-1);
        for (COURT_ACTOR* a : given) a->control = nullptr;
        game.Stop();
        package.Unload();
        rig.Unload();
    }
    // An attacker without the ball, in the locomotion move after a few frames.
    COURT_ACTOR* Walker()
    {
        COURT_ACTOR* p = Actor_NextSameSide(TeamAI_GetHomeRecord()->onCourt);
        game.Run(10);
        return p;
    }
    static VECTOR4 Position(const COURT_ACTOR* a)
    {
        VECTOR4 p{};
        Actor_GetPosition(a, &p);
        return p;
    }
    PLAYER_RIG rig;
    MOVES_PACKAGE package;
    HEADLESS_GAME game;
    CONTROL_RECORD controls[10];
    std::vector<COURT_ACTOR*> given;
};

