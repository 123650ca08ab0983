// The game's HUD slot: at game start it takes a copy of the HUD module chosen for the game and
// loads it, updates and draws it every frame, and unloads it at the game's end. A module's null
// operations are skipped.
#pragma once

#include <cstdint>

struct HUD_MODULE;

void HudSlot_Start();
void HudSlot_Update(float dt);
void HudSlot_Draw();
void HudSlot_Stop();
// The module the slot holds, or null between games.
const HUD_MODULE* HudSlot_GetModule();
