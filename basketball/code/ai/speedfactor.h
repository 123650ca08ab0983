// A player's running-speed factor: his speed rating, a boost for players far from the play or on
// a pressed defence, the ball, the game's movement slider and a slow-down near the basket.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

float Player_GetMovementSlider();
float Player_GetSliderSpeedFactor();
int32_t Player_IsSpeedBoosted(const COURT_ACTOR* actor);
float Player_GetSpeedFactor(COURT_ACTOR* actor, int32_t allowBoost);
