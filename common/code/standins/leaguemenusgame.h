// Stand-ins: the league menu screens' calls of a game: coach settings, the post-game menu, player edit data, the loading screen, tutorial menus and the startup menu. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;

void CoachSettings_ResetGame();
void CoachSettings_EndGame();
void PlayerEditData_InitGame();
void PlayerEditData_EndGame();
void PlayerEditData_Update(float dt);
void LeagueMenuText_InitGame();
void LeagueMenuText_Update(float dt);
void TutorialMenu_Update(float dt);

// The gameplay's draw hand-over and indicators.
struct VECTOR4;
struct PLAYER_RECORD;
void Indicator_DrawPlayerMarker(const VECTOR4* at, int32_t teamNumber, int32_t controller, int32_t holds, int32_t freeThrow, float chance);
void Indicator_DrawPlayerPlate(const VECTOR4* at, PLAYER_RECORD* player, int32_t teamNumber, int32_t controller, int32_t holds, int32_t freeThrow, float chance);
void Indicator_DrawColorRing(uint32_t colour, float x, float z);
void Indicator_DrawPassIcon(const VECTOR4* at, int32_t teamNumber, int32_t controller, int32_t variant);
void Indicator_DrawTeammateIcon(const VECTOR4* at, int32_t teamNumber, int32_t controller);
void Indicator_DrawLinkIcon(const VECTOR4* at, int32_t teamNumber, int32_t controller, int32_t variant);
void Indicator_DrawFloorRing(const VECTOR4* at, int32_t controller);
