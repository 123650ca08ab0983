// The two settings the steal moves read, set for a test as a person would set them: the defence
// screen's steal slider (both sides) and the reach-in foul setting. Restore() puts both back to
// their defaults.
#pragma once

#include <cmath>

#include "basketball/code/gamestate.h"
#include "basketball/code/sliders.h"
#include "common/code/gamemodes/gamesettings.h"

inline void StealSettings_SetStealSlider(float value)
{
    for (int32_t side = 0; side < SLIDER_SIDES; ++side) Sliders_SetValue(39, side, value);
}

// The raw setting; the referees ease or raise it by who controls the sides (Game_GetFoulSlider).
inline void StealSettings_SetFoulSetting(float value) { GameSettings_GetRecord()->reachingFoul = value; }

// The setting that makes the referees' slider read value for the sides as they are controlled now
// (a value the referees cannot reach from any setting is set as it stands).
inline void StealSettings_SetFoulSlider(float value)
{
    StealSettings_SetFoulSetting(value);
    if (!(value > 0.05f)) return;
    for (float shift : {0.35f, 0.05f, -0.05f}) {
        StealSettings_SetFoulSetting(value - shift);
        if (value - shift > 0.05f && std::fabs(Game_GetFoulSlider() - value) < 1e-6f) return;
    }
    StealSettings_SetFoulSetting(value);
}

inline void StealSettings_Restore()
{
    Sliders_Reset();
    StealSettings_SetFoulSetting(0.5f);
}
