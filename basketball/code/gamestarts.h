// The game starts other than the normal one: the contests (three-point shootout, dunk contest),
// the practice start with the away ball, a drill's possession, the half-court street game, the
// special events and the shoot for possession. The pregame of the referees picks one of them by
// the game type and the options; a few also run as the action of a pending whistle.
#pragma once

#include <cstdint>

void Game_StartThreePointShootout();
void Game_StartDunkContest();
void Game_StartPracticeAwayBall();
void Game_StartDrillPossession();
void Game_StartHalfCourtGame();
void Game_StartSpecialEvent();
