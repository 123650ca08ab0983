// Stand-ins of the league menu screens: the team name formatting operation.
#pragma once

#include <cstdint>

class ZQSTRINGBUFFER;

// Writes a team's name; the stand-in records the team and writes nothing.
void Team_FormatName(ZQSTRINGBUFFER* buffer, const void* team, const char16_t* spec);

void Options_ApplyRenderQuality();

struct PLAYER_RECORD;
void StreetMenu_ReplacePlayer(PLAYER_RECORD* replacement, PLAYER_RECORD* old);
// 1 while a game-track session of the game-track menu runs (the answer).
int32_t GameTrack_IsSessionActive();

// ---- What the road into a game asks of the other league screens (each records) ----
struct MENU_CONTROLLER;
// Arms the roster screens' one-time hint.
void RosterHint_Arm(int32_t on);
