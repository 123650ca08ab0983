#include "common/code/content/shadowmask.h"

#include <cmath>
#include <cstring>

#include "gfx/device.h"
#include "gfx/texformat.h"

namespace {

SHADOW_MASK_STATE g_mask;

// Lights this close to horizontal would stretch the shadow past any view.
constexpr float kFlattestLight = 1e-6f;

inline float Positive(float v) { return v > 0.0f ? v : 0.0f; }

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

void ShadowMask_SizeFor(uint32_t displayWidth, uint32_t displayHeight, uint32_t* width, uint32_t* height)
{
    *width = (displayWidth / 3 + 7) & ~7u;
    *height = (displayHeight / 3 + 7) & ~7u;
}

int32_t ShadowMask_FlattenVector(const VECTOR4* light, VECTOR4* out, float* stretch)
{
    if (!(std::fabs(light->y) >= kFlattestLight)) {
        *out = VECTOR4{0.0f, 1.0f, 0.0f, 0.0f};
        *stretch = 1.0f;
        return 0;
    }
    const float a = light->x / light->y, b = light->z / light->y;
    *out = VECTOR4{a, 1.0f, b, 0.0f};
    *stretch = std::sqrt(1.0f + a * a + b * b);
    return 1;
}

int32_t ShadowMask_Enable(float intensity)
{
    g_mask.intensity = Positive(intensity);
    g_mask.materialIntensity = g_mask.intensity * 254.0f / 255.0f;
    if (intensity < 0.0f) {
        g_mask.enabled = 0;
        return 0;
    }
    ShadowMask_ClearLists();
    if (!g_mask.targetsCreated) CreateTargets();
    g_mask.enabled = 1;
    return 1;
}

void ShadowMask_Disable()
{
    g_mask.enabled = 0;
    ReleaseTargets();
}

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
    std::memcpy(&r->matrix, matrix, sizeof r->matrix);
    return 1;
}

void ShadowMask_ClearLists()
{
    g_mask.casterCount = 0;
    g_mask.receiverCount = 0;
}

float ShadowMask_GetIntensity() { return g_mask.intensity; }

void ShadowMask_SetIntensity(float value)
{
    g_mask.intensity = Positive(value);
    g_mask.materialIntensity = g_mask.intensity * 254.0f / 255.0f;
}

TEXTURE_RECORD* ShadowMask_GetTexture() { return g_mask.targetsCreated ? &g_mask.colour : nullptr; }
const SHADOW_MASK_STATE* ShadowMask_GetState() { return &g_mask; }
