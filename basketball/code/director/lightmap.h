// The court light map: a grey-scale image of how bright the floor is, loaded with the game, that
// tints the models on and around the court by where they stand.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct MODEL_INSTANCE;
struct TEXTURE_RECORD;

inline constexpr NAME_HASH LIGHTMAP_NAME = 0xAA18A5B5u;
inline constexpr float LIGHTMAP_CELL = 12.244f;  // cm a cell, both ways; the map is centred on the court

// Finds and keeps the light map (any package); a texture without its W x H bytes is reported and
// kept as none.
void LightMap_Init();
void LightMap_Shutdown();
// The texture in use, or null.
const TEXTURE_RECORD* LightMap_Get();
// Uses the texture given (tests); null forgets it. 1 when it is usable.
int32_t LightMap_Use(const TEXTURE_RECORD* texture);
// The opaque grey of the cell under (x, z); y is not used. 0 without a light map.
uint32_t LightMap_Sample(float x, float y, float z);
inline constexpr uint32_t LIGHTMAP_TINT_REGISTER = 37;  // pixel-shader constant
// The model's tint: the light map's grey under its first node as (g, g, g, 1) over 255; neutral
// (1, 1, 1, 1) when asked, without a map, or for a null model or one without nodes.
void LightMap_ModelTint(const MODEL_INSTANCE* instance, int32_t neutral, float out[4]);
// Sets that tint on every command list of the frame being built, right before the model is drawn.
void LightMap_ApplyModelTint(MODEL_INSTANCE* instance, int32_t neutral);
