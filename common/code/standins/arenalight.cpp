/*
 * Lighting and material calls that record their argument and leave the material unchanged.
 */
#include "common/code/standins/arenalight.h"

#include "common/code/standins/standin.h"

void ArenaLight_LinkMaterial(MATERIAL* material) { STANDIN_RECORD(reinterpret_cast<intptr_t>(material)); }

// The record holds the vector's address, not its coordinates.
void ArenaLight_SetModelColor(const VECTOR4* position) { STANDIN_RECORD(reinterpret_cast<intptr_t>(position)); }

void Arena_ApplyMaterialTweaks(MATERIAL* material) { STANDIN_RECORD(reinterpret_cast<intptr_t>(material)); }
