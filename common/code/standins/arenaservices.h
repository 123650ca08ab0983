// Stand-ins: what the arena's baskets and spectators ask of subsystems not built yet: the in-game
// menus' court-view flag, the replay views' draw flags. Each records its call and answers 0.
#pragma once

#include <cstdint>

struct MATERIAL;
struct MATRIX4;
struct VECTOR4;

// The game settings' rebound-target option (0 unless set).
int32_t GameSettings_IsReboundTargetOn();
