// The backdrop's mirror: a named render target's image drawn over the whole screen, mirrored
// left to right, through a material of the front end's own (one sampler, "BaseTexture").
#pragma once

#include <cstdint>

#include "core/hash.h"

struct MATERIAL;

constexpr NAME_HASH BACKDROP_MIRROR_TARGET = 0x821830C8u;

// The mirror material, made at the first use; null before the primitives module starts.
MATERIAL* BackdropMirror_GetMaterial();
// Frees the material and its shaders (the menu engine's shutdown).
void BackdropMirror_Release();
// Hot-zone element callback (user {render-target name hash, sampler name hash}): draws the target's
// colour texture, when it has one, as one strip of four vertices over the screen.
void Backdrop_MirrorDraw(void* arguments);
// How many times the mirror was drawn since the material was made.
int32_t BackdropMirror_GetDrawCount();
