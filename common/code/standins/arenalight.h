// Stand-ins: the arena's lighting and effect tweakables as the arena people use them (material light
// links, the light colour at a model, tweakable sets) and the arena's
// material tweaks. Each records its call; lookups answer null unless a test sets an answer.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct MATERIAL;
struct MODEL_INSTANCE;
struct VECTOR4;

void ArenaLight_LinkMaterial(MATERIAL* material);
void ArenaLight_SetModelColor(const VECTOR4* position);
// An effect-tweakable set found by name in any package, its activation with a priority and one
// entry (model, group, entry name hashes) written into a material.
void Arena_ApplyMaterialTweaks(MATERIAL* material);
