// Stand-ins of the league menu screens: the team name formatting operation.
#pragma once

#include <cstdint>

class ZQSTRINGBUFFER;

// Writes a team's name; the stand-in records the team and writes nothing.
void Team_FormatName(ZQSTRINGBUFFER* buffer, const void* team, const char16_t* spec);

// What the shell's init sequence and frame loop call.
void LoadingScreen_Start();
// Stops the loading screen to free its memory (a saved replay needs it).
void LoadingScreen_Stop();
void Options_ApplyRenderQuality();

struct PLAYER_RECORD;
void StreetMenu_ReplacePlayer(PLAYER_RECORD* replacement, PLAYER_RECORD* old);
// 1 while a game-track session of the game-track menu runs (the answer).
int32_t GameTrack_IsSessionActive();

// ---- What the road into a game asks of the other league screens (each records) ----
struct MENU_CONTROLLER;
// Picks the loading screen's featured players and starts its team assets for the current teams.
void LoadingScreen_TrackTeams();
// Arms the roster screens' one-time hint.
void RosterHint_Arm(int32_t on);
// The home and away players the loading screen picked in game type 0 (null unless set).
struct PLAYER_RECORD;
PLAYER_RECORD* LoadingScreen_GetHomePlayer();
PLAYER_RECORD* LoadingScreen_GetAwayPlayer();
