// The tutorial overlay: one element of the tutorial archive's layout with the tutorial's title,
// shown through the practice games of the tutorial kinds and hidden while the tutorial menu or a
// coaching panel is open. The game module's tutorial hooks run it.
#pragma once

#include <cstdint>

#include "core/hash.h"

constexpr NAME_HASH TUTORIAL_OVERLAY_LAYOUT = 0x7741DBE1u;
constexpr uint32_t TUTORIAL_OVERLAY_TITLE = 0x7B1C0A41u;  // the title's text id

void TutorialHud_Load();
void TutorialHud_Unload();
void TutorialHud_Update(float dt);
int32_t TutorialHud_IsLoaded();
// 1 for the games whose HUD is the tutorial overlay: practice (type 4) of kinds 0 to 2 outside a
// drill challenge.
int32_t TutorialHud_IsChosen();
// The game module's hooks: the start loads it for the games that choose it, the end unloads it.
void TutorialHud_InitGame();
void TutorialHud_EndGame();
