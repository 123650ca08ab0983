// A drill on the headless game, started as the practice front end starts it: the practice game
// type and the drill first, then the gameplay built for them (so it counts the drill's balls and
// no warm-up balls), live play with the home side on offence and its first player holding the
// ball, then the drill's restart.
#pragma once

#include <gtest/gtest.h>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/headless_game.h"

inline void DrillGame_Begin(HEADLESS_GAME& game, int32_t drill)
{
    ASSERT_TRUE(game.Start());
    GameSettings_GetRecord()->gameType = 7;
    Drill_Start(drill, 0);
    ASSERT_EQ(Drill_IsActive(), 1);
    game.Reinit();
    Game_SetPhase(PHASE_LIVE);
    Game_GetState()->offence = TeamAI_GetHomeRecord();
    Game_GetState()->defence = TeamAI_GetAwayRecord();
    Ball_AttachToPlayer(Ball_GetGameBall(), TeamAI_GetHomeRecord()->onCourt);
    Drill_Reset();
}
