// Game setup, state and statistics: the game and its loader as the shell sees them.
#pragma once

#include <cstdint>

#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct VECTOR4;


struct TEAM_RECORD;
// 1 while a game runs (the set answer).

struct PLAYER_RECORD;
struct COURT_ACTOR;
struct TEAM_AI_RECORD;
// Actor slots of the game state and the live statistics; each setter makes its getter answer
// the value.
COURT_ACTOR* Game_GetUserPlayer();
void Game_SetUserPlayer(COURT_ACTOR* actor);
COURT_ACTOR* Game_GetSecondPlayer();
void Game_SetSecondPlayer(COURT_ACTOR* actor);
COURT_ACTOR* Game_GetMarkedDefender();
void Game_SetMarkedDefender(COURT_ACTOR* actor);
COURT_ACTOR* LiveStats_GetCurrentPlayer();
void LiveStats_SetCurrentPlayer(COURT_ACTOR* actor);

struct PLAYER_GAME_RECORD;

// The game's busy flag and the scene draw's extra render pass.
struct COURT_ACTOR;
int32_t GameScene_IsExtraPassActive();


struct TEAM_AI_RECORD;
// Keeps the team that won the opening tip for the possession rules (recorded).


// ---- The league's player adjustments (records) ----
void GameTeams_ApplyRatingAdjustments(int32_t apply);

// The flags byte of the game state's situation entry of a player slot (0 unless set:
// "Game_GetSituationFlags#<slot>").
int32_t Game_GetSituationFlags(int32_t slot);
// The live statistics' previous play code: the word the statistics move their current play code
// into when a play ends (0 unless set).
int32_t LiveStats_GetPreviousPlayCode();
// The actor the marked-player rule of the options keeps marked (null unless set).
COURT_ACTOR* Game_GetMarkedPlayer();

// The game message list: clear every message, post a numbered notice (subject code, colour and
// alpha, 0 for no time limit), remove the messages of a level and below. Each records.
void GameMessages_Clear();
void GameMessages_Post(int32_t notice, int32_t subject, int32_t colour, int32_t alpha, float lifetime);
void GameMessages_RemoveUpToLevel(int32_t level);

// A word of a team's statistic line for a player (0 the pressure strategy, 1 the double-team),
// and the statistic sentences by kind and variant for a team or a player: 1 when a text was
// made (the answers; the handle is left empty).
struct TEAM_RECORD;
struct TEXT_HANDLE;
int32_t GameTeam_GetStatLineWord(int32_t team, const PLAYER_RECORD* player, int32_t word);
int32_t StatText_Build(TEXT_HANDLE* out, int32_t kind, int32_t variant, TEAM_RECORD* team, PLAYER_RECORD* player);

// The event display: a localised line by message and subject id (repeat 1 or 255), and clearing
// every line.
void EventText_Show(int32_t message, int32_t subject, int32_t repeat, float seconds);
void EventText_ClearAll();
