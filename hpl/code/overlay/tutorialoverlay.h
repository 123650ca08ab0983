// The tutorial overlay: one element of the tutorial archive's layout with the tutorial's title,
// shown through the practice games of the tutorial kinds and hidden while the tutorial menu or a
// coaching panel is open. It is the HUD module of those games (courtradar.h chooses it).
#pragma once

#include <cstdint>

#include "core/hash.h"

constexpr NAME_HASH TUTORIAL_OVERLAY_LAYOUT = 0x7741DBE1u;
constexpr uint32_t TUTORIAL_OVERLAY_TITLE = 0x7B1C0A41u;  // the title's text id

void TutorialHud_Load();
void TutorialHud_Unload();
void TutorialHud_Update(float dt);
int32_t TutorialHud_IsLoaded();
// At start-up: nothing of the tutorial is loaded yet.
void Tutorial_ResetOverlay();

// Director action: for the home and then the away side, when a person controls it, the first of
// its on-court players a pad controls gets the side's coaching panel and a four-second side
// prompt. A side of computer players gets nothing.
void CoachPrompt_OpenForUsers();
