/*
 * Gathers shadow casters and receivers in one global state and draws them into an off-screen mask,
 * with casters flattened onto the plane y = 0. ShadowMask_Enable has to come first: it creates the
 * targets and empties both lists, and the Add calls refuse entries until then. ShadowMask_Render
 * borrows the draw context's default command list, switches its targets to the mask and puts the
 * old ones back. It leaves the lists filled, so the caller empties them with ShadowMask_ClearLists
 * before registering the next set.
 */
#include "common/code/content/shadowmask.h"

#include <cmath>
#include <cstring>

#include "gfx/cmdlist.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/skeleton.h"
#include "gfx/view.h"
#include "gfx/texformat.h"

namespace {

SHADOW_MASK_STATE g_mask;

// Lights this close to horizontal would stretch the shadow past any view.
constexpr float kFlattestLight = 1e-6f;

inline float Positive(float v) { return v > 0.0f ? v : 0.0f; }

// Without a usable back buffer this returns with targetsCreated still 0, so rendering is skipped
// and the next enable tries again. The display size is read only here; a new size takes effect
// after a disable followed by an enable.
void CreateTargets()
{
    const GFX_TARGET* back = Gfx_GetBackBuffer();
    if (back == nullptr || back->width == 0 || back->height == 0) return;
    ShadowMask_SizeFor(back->width, back->height, &g_mask.width, &g_mask.height);
    Texture_CreateRenderTarget(&g_mask.colour, TEXFMT_A8R8G8B8, g_mask.width, g_mask.height, 1, 1, 1, nullptr, nullptr,
                               0);
    Texture_CreateRenderTarget(&g_mask.depth, TEXFMT_D24S8, g_mask.width, g_mask.height, 1, 1, 1, nullptr, nullptr, 0);
    g_mask.targetsCreated = 1;
    g_mask.scaling[0] = 1.0f / static_cast<float>(back->width);
    g_mask.scaling[1] = 1.0f / static_cast<float>(back->height);
    g_mask.scaling[2] = 1.0f / static_cast<float>(g_mask.width);
    g_mask.scaling[3] = 1.0f / static_cast<float>(g_mask.height);
}

// The state keeps the saved block as plain words, copied in and out with memcpy, so both sizes
// have to agree.
static_assert(sizeof(RENDER_TARGET_BLOCK) == sizeof(SHADOW_MASK_STATE::savedTargets));

// Colour-write masks of channels red, green, blue and alpha: light i writes channel i mod 4.
constexpr uint32_t kChannelWrite[4] = {0x1u, 0x2u, 0x4u, 0x8u};
constexpr uint32_t kAllChannels = 0xFu;
constexpr uint32_t kFlattenConstant = 31;

// Called both on enabling and on setting a material, so the two may happen in either order. The
// texture is bound only once the targets exist.
void BindMaterialValues()
{
    MATERIAL* m = g_mask.material;
    if (m == nullptr) return;
    if (g_mask.targetsCreated) Material_BindTexture(m, &g_mask.colour, SHADOWMASK_TEXTURE_PARAM);
    Material_SetVector(m, SHADOWMASK_SCALING_PARAM, g_mask.scaling);
    Material_SetFloat(m, SHADOWMASK_INTENSITY_PARAM, g_mask.materialIntensity);
}

// Negative values and NaN become 0. An intensity of 1 reaches the material as about 0.996. The
// scaled value is stored even without a material, so one set later still receives it.
void SetIntensity(float value)
{
    g_mask.intensity = Positive(value);
    g_mask.materialIntensity = g_mask.intensity * 254.0f / 255.0f;
    if (g_mask.material != nullptr) Material_SetFloat(g_mask.material, SHADOWMASK_INTENSITY_PARAM, g_mask.materialIntensity);
}

COMMAND_LIST* PassList()
{
    FRAME_SLOT* slot = Mesh_GetDrawContext();
    return slot != nullptr ? slot->defaultList : nullptr;
}

// The old targets must be saved before the first switch, or EndPass would restore the mask itself.
// White means unshadowed in all four channels.
void BeginPass(COMMAND_LIST* list)
{
    g_mask.passList = list;
    std::memcpy(g_mask.savedTargets, list->targets, sizeof g_mask.savedTargets);
    CmdList_SetRenderTarget(list, &g_mask.colour, 0, 0, 0);
    CmdList_SetDepthTarget(list, &g_mask.depth, 0);
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    CmdList_Clear(list, 1, 1.0f, 1, 0, 0, white, 1);
}

void EndPass(COMMAND_LIST* list)
{
    RENDER_TARGET_BLOCK saved;
    std::memcpy(&saved, g_mask.savedTargets, sizeof saved);
    CmdList_UseTargetBlock(list, &saved, 0);
    g_mask.passList = nullptr;
}

// The flattening vector of light i for a caster centred at c. With recompute the lights are
// positions and the direction runs from the light to the caster.
int32_t LightVector(int32_t recompute, const VECTOR4* light, const VECTOR4* c, VECTOR4* flat, float* stretch)
{
    // Given directions serve all casters alike; with positions each caster gets its own direction,
    // and a light level with the caster's centre counts as horizontal.
    if (!recompute) return ShadowMask_FlattenVector(light, flat, stretch);
    const VECTOR4 d = {c->x - light->x, c->y - light->y, c->z - light->z, 0.0f};
    return ShadowMask_FlattenVector(&d, flat, stretch);
}

void DrawCasters(COMMAND_LIST* list, int32_t recompute, uint32_t lightCount, const VECTOR4* lights)
{
    CAMERA_VIEW* view = View_Current();
    for (uint32_t k = 0; k < g_mask.casterCount; ++k) {
        SHADOW_CASTER* caster = &g_mask.casters[k];
        VECTOR4 local, centre;
        Mesh_GetBoundsCenter(caster->mesh, &local);
        local.w = 1.0f;
        Math_Vec4MulMatrix(caster->world, &local, &centre);
        const float radius = Mesh_GetBoundsRadius(caster->mesh);
        const uint32_t method =
            Skeleton_GetBoneCount(caster->mesh) > 1 ? SHADOWMASK_METHOD_SKINNED : SHADOWMASK_METHOD_RIGID;
        // The technique is selected only on a change. The remembered method outlasts the frame,
        // which is why ShadowMask_SetMaterial sets it back to 0 for a new material.
        if (method != g_mask.method) {
            g_mask.method = method;
            if (g_mask.material != nullptr) Material_SelectTechnique(g_mask.material, method);
        }
        // Built at the first light whose shadow is in view and reused for the others, so a caster
        // with no visible shadow takes no list space. The separate flag tells a failed build from
        // one not yet tried.
        MATRIX_FORMAT* palette = nullptr;
        bool paletteBuilt = false;
        for (uint32_t i = 0; i < lightCount; ++i) {
            // A fifth light would share the red channel with the first.
            CmdList_SetRenderState(list, RS_COLORWRITEENABLE, kChannelWrite[i % 4], 1);
            VECTOR4 flat;
            float stretch;
            if (!LightVector(recompute, &lights[i], &centre, &flat, &stretch)) continue;
            // The shadow's sphere: the caster's sphere slid along the light down to the floor.
            const VECTOR4 shadow = {centre.x - flat.x * centre.y, 0.0f, centre.z - flat.z * centre.y, 1.0f};
            // A caster of radius 2 centred at (0, 3, 0) under light (1, -1, 0) has its shadow
            // centred at x = 3, tested with radius 2 x 1.414 = 2.83.
            if (!View_SphereVisible(view, &shadow, radius * stretch)) continue;
            if (!paletteBuilt) {
                palette = Skin_BuildPalette(caster->mesh, caster->world, Mesh_GetDrawContext());
                paletteBuilt = true;
            }
            // Leaves only this caster's lights; the next caster still tries to build its own
            // palette.
            if (palette == nullptr) break;  // no room left in the list this frame
            const float constant[4] = {flat.x, flat.y, flat.z, 0.0f};
            CmdList_SetShaderConstant(list, kFlattenConstant, constant, 0);
            const uint32_t parts = Skeleton_GetSubsetCount(caster->mesh);
            for (uint32_t p = 0; p < parts; ++p) Skeleton_DrawSubset(caster->mesh, palette, g_mask.material, p);
        }
    }
    // Without this, the receivers and later drawing in the list would write only the last light's
    // channel.
    CmdList_SetRenderState(list, RS_COLORWRITEENABLE, kAllChannels, 1);
}

void DrawReceivers()
{
    MATERIAL* m = g_mask.material;
    if (m == nullptr) return;
    FRAME_SLOT* slot = Mesh_GetDrawContext();
    for (uint32_t k = 0; k < g_mask.receiverCount; ++k) {
        Material_SetParamSource(m, g_mask.receivers[k].object, SHADOWMASK_RECEIVER_PARAM);
        Material_Apply(m, slot, nullptr, nullptr);
    }
}

// Clearing the flag makes ShadowMask_GetTexture return null and ShadowMask_Render do nothing until
// targets are created again.
void ReleaseTargets()
{
    if (g_mask.targetsCreated) {
        Texture_Release(&g_mask.colour);
        Texture_Release(&g_mask.depth);
    }
    g_mask.targetsCreated = 0;
    g_mask.width = g_mask.height = 0;
}

}  // namespace

// A 1280 x 720 display gives 432 x 240: 1280 / 3 is 426, rounded up to 432, while 240 is already a
// multiple of 8.
void ShadowMask_SizeFor(uint32_t displayWidth, uint32_t displayHeight, uint32_t* width, uint32_t* height)
{
    *width = (displayWidth / 3 + 7) & ~7u;
    *height = (displayHeight / 3 + 7) & ~7u;
}

int32_t ShadowMask_FlattenVector(const VECTOR4* light, VECTOR4* out, float* stretch)
{
    // Written as a negated comparison so that a NaN height is also refused. The outputs are still
    // filled, with a straight-down projection.
    if (!(std::fabs(light->y) >= kFlattestLight)) {
        *out = VECTOR4{0.0f, 1.0f, 0.0f, 0.0f};
        *stretch = 1.0f;
        return 0;
    }
    // Dividing by y cancels the sign, so a direction towards or away from the light gives the same
    // vector. Light (1, -2, 0) gives (-0.5, 1, 0) and a stretch of about 1.118.
    const float a = light->x / light->y, b = light->z / light->y;
    *out = VECTOR4{a, 1.0f, b, 0.0f};
    *stretch = std::sqrt(1.0f + a * a + b * b);
    return 1;
}

int32_t ShadowMask_Enable(float intensity)
{
    SetIntensity(intensity);
    // A negative intensity switches the mask off but keeps the targets, unlike ShadowMask_Disable,
    // which releases them.
    if (intensity < 0.0f) {
        g_mask.enabled = 0;
        return 0;
    }
    ShadowMask_ClearLists();
    if (!g_mask.targetsCreated) CreateTargets();
    BindMaterialValues();
    g_mask.enabled = 1;
    return 1;
}

void ShadowMask_Disable()
{
    g_mask.enabled = 0;
    ReleaseTargets();
}

// Both pointers are kept, not copied, so mesh and matrix must stay valid through the last render
// that uses this entry. A full list returns 0 and stays unchanged.
int32_t ShadowMask_AddCaster(SKELETON* mesh, const MATRIX4* world)
{
    if (!g_mask.enabled || mesh == nullptr || world == nullptr || g_mask.casterCount >= SHADOWMASK_MAX_CASTERS) return 0;
    g_mask.casters[g_mask.casterCount++] = SHADOW_CASTER{mesh, world};
    return 1;
}

int32_t ShadowMask_AddReceiver(void* object, const MATRIX4* matrix)
{
    if (!g_mask.enabled || object == nullptr || matrix == nullptr || g_mask.receiverCount >= SHADOWMASK_MAX_RECEIVERS)
        return 0;
    SHADOW_RECEIVER* r = &g_mask.receivers[g_mask.receiverCount++];
    r->object = object;
    // The matrix is copied, so the caller's may change afterwards; the object is still held by
    // pointer.
    std::memcpy(&r->matrix, matrix, sizeof r->matrix);
    return 1;
}

void ShadowMask_ClearLists()
{
    g_mask.casterCount = 0;
    g_mask.receiverCount = 0;
}

float ShadowMask_GetIntensity() { return g_mask.intensity; }

void ShadowMask_SetIntensity(float value) { SetIntensity(value); }

void ShadowMask_SetMaterial(MATERIAL* material)
{
    g_mask.material = material;
    g_mask.method = 0;
    BindMaterialValues();
}

void ShadowMask_Render(int32_t recompute, uint32_t lightCount, const VECTOR4* lights, int32_t phase)
{
    if (!g_mask.enabled || phase != 1 || !g_mask.targetsCreated) return;
    COMMAND_LIST* list = PassList();
    if (list == nullptr) return;
    // With no lights the pass still runs, so the mask is cleared to white rather than keeping
    // earlier shadows.
    if (lights == nullptr) lightCount = 0;
    BeginPass(list);
    DrawCasters(list, recompute, lightCount, lights);
    DrawReceivers();
    EndPass(list);
}

TEXTURE_RECORD* ShadowMask_GetTexture() { return g_mask.targetsCreated ? &g_mask.colour : nullptr; }
const SHADOW_MASK_STATE* ShadowMask_GetState() { return &g_mask; }
