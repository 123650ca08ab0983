// Starting and leaving the online game: the online-game state marked running, the current game
// session made active, the game set up from the match (its team pair, the online settings) and
// the game screen put in place of the menus; leaving ends and unloads the game and returns to the
// screen the online game was started from. The game module plays it in lock-step through the
// game session.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

void OnlineMatch_StartGame(MENU_CONTROLLER* menu);
void OnlineMatch_SetupGameScreen(MENU_CONTROLLER* menu);
void OnlineMatch_LeaveGame();
// The screen the online game returns to (the top of the menus when the game started).
const MENU_DEFINITION* OnlineMatch_GetReturnMenu();
// The index of the highest overall rating among the home team's first five line-up players (the
// first of equal ratings); 0 without a team.
int32_t OnlineMatch_FindStarIndex();

// The headless program's online match ("-onlinematch host" or "-onlinematch join"): once signed
// in, hosts a match and waits for a second console, or finds a hosted match and joins it; then
// both start the online game, play it in lock-step and leave it when it is over, saying each
// step (and a hash of the input every 600 lock-step frames) on the debug output. Called once a
// frame by the program's frame; nothing without the switch.
void OnlineMatch_ProgramFrame(MENU_CONTROLLER* menu);
// The online menus' quick match: 1 when a hosted match is listed (the lobby shows its challenge)
// or this console now hosts one (it waits in the lobby); 0 when no match was made.
struct ONLINE_MATCH_CRITERIA;
int32_t OnlineMatch_PlayQuickMatch(MENU_CONTROLLER* menu, const ONLINE_MATCH_CRITERIA* description);
// The lobby's match flows: host a match of the current online settings (1 when hosted); whether
// a console has joined it; start its online game, which returns to the screen under the match's
// overlays and is played and left as the headless match is; give it up; join a listed match by
// its game id and start its online game (1 when started).
int32_t OnlineMatch_HostLobbyMatch(MENU_CONTROLLER* menu);
int32_t OnlineMatch_HostedMatchJoined();
void OnlineMatch_PlayHostedMatch(MENU_CONTROLLER* menu);
void OnlineMatch_WithdrawHostedMatch();
int32_t OnlineMatch_JoinListedMatch(MENU_CONTROLLER* menu, uint64_t gameId);
