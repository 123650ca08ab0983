// Player ground shadows: which flat shadow model the players and announcers draw under
// themselves (indoor or outdoor), and, in the special-event games on outdoor courts, the projected
// shadows of the registered casters along a direction the outdoor scene's marker gives.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"

struct MODEL_INSTANCE;

inline constexpr NAME_HASH SHADOW_OUTDOOR_PACKAGE = 0xD941FA55u;
inline constexpr NAME_HASH SHADOW_OUTDOOR_SCENE = 0x2C91DFDBu;
inline constexpr const char16_t* SHADOW_MARKER_NODE = u"PLAYER_SHADOW_MARKER";
inline constexpr const char* SHADOW_INDOOR_MODEL = "playshad";
inline constexpr const char* SHADOW_OUTDOOR_MODEL = "player_outdoor_shadow";
inline constexpr float SHADOW_STRENGTH = 0.5f;
inline constexpr float SHADOW_DUNK_CONTEST_STRENGTH = 0.5f;

struct PLAYERSHADOW_STATE {
    VECTOR4 direction;
    float strength;
    int32_t projected;  // the special-event games' projected shadows are on
};

// The flat shadow model of index 0..3 (all four the same), outdoor on a street court; null when
// not loaded or for an index outside 0..3.
MODEL_INSTANCE* Shadow_GetPlayerShadowModel(int32_t index);
void Shadow_Init();
// The shadow stage's first module: the projected shadows in the special-event games, then the
// renderer's caster and receiver lists emptied in every game.
void Shadow_Game_DrawModule();
const PLAYERSHADOW_STATE* Shadow_GetState();
