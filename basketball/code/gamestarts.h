// The game starts other than the normal one: the contests (three-point shootout, dunk contest),
// the practice starts, a drill's possession, the half-court street game and the
// special events (a shoot for possession, one of the calls, may open the last two). The pregame
// of the referees picks one of them by the game type and the options; a few also run as the
// action of a pending whistle.
#pragma once

#include <cstdint>

void Game_StartThreePointShootout();
void Game_StartDunkContest();
void Game_StartPracticeAwayBall();
// Play practice: the practice offence side (home unless the practice's side flag is clear) attacks.
void Game_StartPracticeHomeBall();
void Game_StartDrillPossession();
void Game_StartHalfCourtGame();
void Game_StartSpecialEvent();
