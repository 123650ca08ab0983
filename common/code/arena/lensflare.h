// Arena light sprites and lens flares: every scene node named with "light" gets a flickering
// camera-facing glow, every "flare" node a chain of eight discs along the line from its screen
// position through the screen's centre. Also the numbered texture sets and the billboard sprite
// draw that the other arena effects share.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"
#include "gfx/prim.h"
#include "gfx/view.h"

struct MODEL_INSTANCE;
struct TEXTURE_RECORD;

enum : int32_t {
    LENSFLARE_SLOTS = 58,
    LENSFLARE_TEXTURES = 4,  // of each kind
    LENSFLARE_ELEMENTS = 8,
    LENSFLARE_FREE = 0,
    LENSFLARE_LIGHT = 1,
    LENSFLARE_FLARE = 2,
    LENSFLARE_FLARE_LEVEL = 150,
};
constexpr float LENSFLARE_DEFAULT_SIZE = 800.0f;
constexpr float LENSFLARE_FLARE_SIZE = 30.0f;
constexpr float LENSFLARE_REACH = 0.4375f;  // of the viewport's width: no flare from further out

// A slot; the first free one ends every walk.
struct LENSFLARE_SLOT {
    int32_t kind;
    int32_t level;  // light: the flicker (alpha); flare: 150
    float size;
    VECTOR4 position;
    float intensity;
    uint32_t spare[4];
};
static_assert(sizeof(LENSFLARE_SLOT) == 48);

struct LENSFLARE_STATE {
    LENSFLARE_SLOT slots[LENSFLARE_SLOTS];
    int32_t flareMode;  // 1: every light gets a flare as well
    float lightSize;
    int32_t flickerLow, flickerHigh;
    int32_t enabled;
    TEXTURE_RECORD* lightTextures[LENSFLARE_TEXTURES];
    int32_t lightTextureCount;
    TEXTURE_RECORD* flareTextures[LENSFLARE_TEXTURES];
    int32_t flareTextureCount;
    PRIM_DESC lightDesc;
    PRIM_DESC flareDesc;
    alignas(16) CAMERA_VIEW screen;
    alignas(16) CAMERA_VIEW view;
    // What the last LensFlare_DrawLights drew: sprites and flares, and each slot's flare boost
    // and fade (0 for a slot whose flare was not drawn).
    int32_t lightsDrawn;
    int32_t flaresDrawn;
    float flareBoost[LENSFLARE_SLOTS];
    float flareFade[LENSFLARE_SLOTS];
};

// One disc of the flare chain.
struct LENSFLARE_ELEMENT {
    float distance;  // along the flare axis
    float size;      // factor
    int32_t texture; // flare texture index
    uint32_t colour; // ARGB
};
extern const LENSFLARE_ELEMENT LENSFLARE_ELEMENT_TABLE[LENSFLARE_ELEMENTS];

const LENSFLARE_STATE* LensFlare_GetState();

void LensFlare_Init();
void LensFlare_ClearSlots();
void LensFlare_SetLightSize(float size);
void LensFlare_SetFlareMode(int32_t on);
void LensFlare_ResetMode();
void LensFlare_RegisterScene(MODEL_INSTANCE* scene);
void LensFlare_AddLight(const VECTOR4* position);
void LensFlare_AddFlare(const VECTOR4* position);
void LensFlare_Update(float dt);
void LensFlare_DrawLights();

// A stand-alone texture by name hash, any package; null when missing or when its record was not
// bound by the texture handler (an archive loaded without it holds stored records only).
TEXTURE_RECORD* Texture_FindByHash(NAME_HASH name, NAME_HASH package = 0);
// Textures "<base>000", "<base>001", ... until one is missing or `capacity` are found.
int32_t Texture_FindNumberedSet(const char* base, TEXTURE_RECORD** out, int32_t capacity);
// A square sprite of the given size facing the camera (or laid out by `matrix` when given), one
// colour on every vertex; fan 1 draws a fan of 10 vertices, else a quad. Without a description
// a default additive one over the texture is used.
void Sprite_DrawBillboard(const MATRIX4* matrix, uint32_t colour, const PRIM_DESC* desc, const VECTOR4* position,
                          float size, TEXTURE_RECORD* texture, int32_t fan);
