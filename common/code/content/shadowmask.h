// Outdoor shadow mask: a colour target at a third of the display size, cleared to full
// brightness, into which every registered caster is drawn flattened along each of up to four
// lights, each light into its own colour channel. The floor and shadow drawing samples it.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/maths.h"
#include "gfx/texture.h"

struct SKELETON;
struct MATERIAL;
struct COMMAND_LIST;

constexpr uint32_t SHADOWMASK_MAX_CASTERS = 80;
constexpr uint32_t SHADOWMASK_MAX_RECEIVERS = 32;
constexpr NAME_HASH SHADOWMASK_TEXTURE_PARAM = 0xA95795FEu;
constexpr NAME_HASH SHADOWMASK_SCALING_PARAM = 0x4938AD4Fu;
constexpr NAME_HASH SHADOWMASK_INTENSITY_PARAM = 0xDF0AE329u;
constexpr NAME_HASH SHADOWMASK_RECEIVER_PARAM = 0xC537BDC6u;
constexpr uint32_t SHADOWMASK_METHOD_SKINNED = 0x2EF9FDFDu;
constexpr uint32_t SHADOWMASK_METHOD_RIGID = 0xD4AFC59Au;

struct SHADOW_CASTER {
    SKELETON* mesh;
    const MATRIX4* world;
};

struct SHADOW_RECEIVER {
    void* object;
    MATRIX4 matrix;
};

struct SHADOW_MASK_STATE {
    int32_t enabled;
    float intensity;
    uint32_t casterCount;
    SHADOW_CASTER casters[SHADOWMASK_MAX_CASTERS];
    uint32_t receiverCount;
    SHADOW_RECEIVER receivers[SHADOWMASK_MAX_RECEIVERS];
    uint32_t width, height;  // of the mask; 0 while there are no targets
    int32_t targetsCreated;
    TEXTURE_RECORD colour;
    TEXTURE_RECORD depth;
    float scaling[4];  // 1/display width, 1/display height, 1/mask width, 1/mask height
    float materialIntensity;  // intensity x 254 / 255
    MATERIAL* material;       // the mask material; null draws the casters with no pass and no receivers
    uint32_t method;          // the material's current drawing method, 0 before the first caster
    uint32_t savedTargets[19];  // the list's render-target block while the pass runs
    COMMAND_LIST* passList;     // the list the running pass records into
};

// A third of the display, each side rounded up to a multiple of 8.
void ShadowMask_SizeFor(uint32_t displayWidth, uint32_t displayHeight, uint32_t* width, uint32_t* height);
// The flattening vector (x / y, 1, z / y) of a light direction and its stretch factor. 0 when
// the light is horizontal (y is 0): such a light casts nothing onto the floor.
int32_t ShadowMask_FlattenVector(const VECTOR4* light, VECTOR4* out, float* stretch);

int32_t ShadowMask_Enable(float intensity);
void ShadowMask_Disable();
int32_t ShadowMask_AddCaster(SKELETON* mesh, const MATRIX4* world);
int32_t ShadowMask_AddReceiver(void* object, const MATRIX4* matrix);
void ShadowMask_ClearLists();
float ShadowMask_GetIntensity();
void ShadowMask_SetIntensity(float value);
TEXTURE_RECORD* ShadowMask_GetTexture();
// The mask material: takes the mask texture, the scaling constant and the intensity.
void ShadowMask_SetMaterial(MATERIAL* material);
// The caster and receiver pass into the draw context's default list; only while enabled and in
// phase 1. lights: lightCount 16-byte directions (with recompute set, light positions).
void ShadowMask_Render(int32_t recompute, uint32_t lightCount, const VECTOR4* lights, int32_t phase);
const SHADOW_MASK_STATE* ShadowMask_GetState();
