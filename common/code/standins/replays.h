// Stand-ins of the camera, replays and highlights subsystem and its neighbours that the replay
// recorder reaches: the highlight reel tests, the action replay's
// buffer, the instant-replay view, the reel-entry table, the character
// models' muting stream, the loading screen's state bits and the saved-replay mode of the game.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct VECTOR4;
struct MENU_CONTROLLER;
struct REPLAY_BUFFER;

class ZQSTRINGBUFFER;

// 1 while a highlight reel is the current reel (the answer a test sets).
// 1 while the current highlight reel plays (its state 6; the answer a test sets).

// Shows the on-screen player portrait of the kind for the player.
void Presentation_ShowPortrait(int32_t kind, PLAYER_RECORD* player, int32_t flag);

// ---- What the replay recorder tells (each records its call) ----
// A reel entry's clip start and end in its recording (the answers, as floats).
float ReelClip_GetStart(int32_t clip);
float ReelClip_GetEnd(int32_t clip);
// The screen fade's overlay in a colour whose alpha is its opacity.
// The eight static entries of the reel-entry table cleared.
void ReelEntry_ClearStatic();
// The character models' side: its reset before a game, and the muting duplicate of stream 'Cd'.
void CharModel_Reset();
void CharModel_MuteCdStream();
void CharModel_UnmuteCdStream();
// The muting duplicates of the character models' streams 'Bf' and 'Ef' while a highlight plays.
void Replay_RegisterExtraStreams();
void Replay_UnregisterExtraStreams();
// The second text token pool rebuilt.
void TextToken_InitSecondPool();
// The game module's saved-replay mode.
void Game_SetSavedReplayMode(int32_t flag);
// The franchise archive loaded again after a saved replay.
void GameMode_ReloadFranchiseArchive();
