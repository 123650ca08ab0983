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
// Sets the current view's ambient colour to the light map's grey under the model's root.
void LightMap_ApplyModelTint(MODEL_INSTANCE* instance, int32_t mode);
