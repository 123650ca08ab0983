// The actors the game keeps by role beside the ball and the call: the user's player, the second
// player, the marked defender and the marked player, and the live statistics' current player and
// previous play code. All start empty at every game's reset; the swap of a player with the home
// lead exchanges the actors through the setters.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

void GameRoles_Reset();

// The game's presentation flags: a user's side asked for its clipboard at the coming timeout (a
// press then opens it rather than skipping the break), and the timeout's presentation was skipped.
int32_t Game_IsClipboardRequested();
void Game_SetClipboardRequested(int32_t requested);
int32_t Game_IsTimeoutSkipped();
void Game_SetTimeoutSkipped();

COURT_ACTOR* Game_GetUserPlayer();
void Game_SetUserPlayer(COURT_ACTOR* actor);
COURT_ACTOR* Game_GetSecondPlayer();
void Game_SetSecondPlayer(COURT_ACTOR* actor);
COURT_ACTOR* Game_GetMarkedDefender();
void Game_SetMarkedDefender(COURT_ACTOR* actor);
// The actor the options' marked-player rule keeps marked (null when none).
COURT_ACTOR* Game_GetMarkedPlayer();
void Game_SetMarkedPlayer(COURT_ACTOR* actor);

COURT_ACTOR* LiveStats_GetCurrentPlayer();
void LiveStats_SetCurrentPlayer(COURT_ACTOR* actor);
// When a play ends its code becomes the previous play code; the director asks for it.
int32_t LiveStats_GetPreviousPlayCode();
void LiveStats_EndPlay(int32_t code);

// The situation flags of the on-court player with that id: 2 while he guards a man (his matchup),
// 4 while that man holds the game ball; 0 for an id no on-court player has.
int32_t Game_GetSituationFlags(int32_t slot);
