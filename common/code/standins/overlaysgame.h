// Stand-ins: the in-game overlays' draw passes and the drill challenge's HUD module. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;


// The game scene draw's passes (answers and pointers as a test sets them).
void DrillChallengeOverlay_DrawPrompts();

// The gameplay's draw hand-over and indicators.
int32_t Overlay_IsIndicatorsHidden();

// The statistic messages' services.
void EventBoard_OnEntryShown();
void EventBoard_OnColumnEmptied();

