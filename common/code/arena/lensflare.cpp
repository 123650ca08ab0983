/*
 * Keeps one table of effect slots, filled from a scene's node names or by direct adds, and draws
 * it as additive sprites. LensFlare_Init wipes the table and looks up the textures, so it has to
 * run before scenes are registered; the update then flickers the lights, and the draw does the
 * lights under the current camera and the flares in a pixel view. Slots fill from the front and
 * are freed only all together, which lets the walks stop at the first free one.
 */
#include "common/code/arena/lensflare.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/code/animation/gamemath.h"
#include "core/hash.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/texture.h"
#include "zqresource/resource.h"

// Distance 0 is the light's own screen position and about 1 is the screen centre, so the last five
// discs lie on the far side of it. The top byte of a colour is the disc's strength before the
// fade.
const LENSFLARE_ELEMENT LENSFLARE_ELEMENT_TABLE[LENSFLARE_ELEMENTS] = {
    // distance, size, texture, colour
    {0.1f, 0.5f, 0, 0x40E4913Bu}, {0.2f, 0.4f, 1, 0x406496E6u}, {0.7f, 0.6f, 0, 0x40C26557u},
    {1.3f, 0.7f, 1, 0x40726A9Bu}, {1.4f, 0.2f, 1, 0x30726A9Bu}, {1.5f, 0.4f, 1, 0x20726A9Bu},
    {1.9f, 0.5f, 0, 0x10FFFFFFu}, {2.1f, 8.0f, 1, 0x10FFFFFFu},
};

namespace {

LENSFLARE_STATE g_flare;

constexpr float kDistanceUnit = 1500.0f;
constexpr float kFarthestFactor = 4.0f;
constexpr int32_t kFanVertices = 10;

// Additive blending: source alpha, one. The glow textures are small and drawn large: filtered
// when magnified, so a glow is a soft disc rather than a mosaic of its texels.
PRIM_DESC AdditiveDesc(TEXTURE_RECORD* texture, int32_t depthTest)
{
    PRIM_DESC d = Prim_OverlayDesc(texture);
    d.magFilter = 2;
    d.sourceBlend = 5;
    d.destinationBlend = 2;
    d.renderState9 = depthTest ? 4u : 8u;  // less-equal against the scene, or always on screen
    d.addressU = d.addressV = 3;
    return d;
}

// Takes the first free slot; with the table full the request is dropped silently. The size is
// copied now, so a later LensFlare_SetLightSize reaches only lights added after it. A light starts
// at level 0, hence alpha 0, and adds nothing to the picture until an update with a nonzero step.
void TakeSlot(int32_t kind, const VECTOR4* position)
{
    if (position == nullptr) return;
    for (LENSFLARE_SLOT& s : g_flare.slots) {
        if (s.kind != LENSFLARE_FREE) continue;
        s = LENSFLARE_SLOT{};
        s.kind = kind;
        s.level = kind == LENSFLARE_LIGHT ? 0 : LENSFLARE_FLARE_LEVEL;
        s.size = kind == LENSFLARE_LIGHT ? g_flare.lightSize : LENSFLARE_FLARE_SIZE;
        s.position = *position;
        s.intensity = 1.0f;
        return;
    }
}

// Substring test that ignores ASCII case over the first 127 characters; `word` must be given in
// lower case. Wider characters become '?' so that cutting them to a byte cannot produce a false
// letter. A null name acts as an empty one.
bool NameHas(const char16_t* name, const char* word)
{
    char lower[128];
    int32_t n = 0;
    for (; name != nullptr && name[n] != 0 && n < 127; ++n) {
        const char16_t c = name[n];
        lower[n] = c >= u'A' && c <= u'Z' ? static_cast<char>(c - u'A' + 'a') : (c < 128 ? static_cast<char>(c) : '?');
    }
    lower[n] = 0;
    return std::strstr(lower, word) != nullptr;
}

void DrawLightSprites(CAMERA_VIEW* view)
{
    VECTOR4 eye;
    View_GetEye(view, &eye);
    const float margin = g_flare.lightSize * 0.5f;
    for (LENSFLARE_SLOT& s : g_flare.slots) {
        if (s.kind == LENSFLARE_FREE) break;
        if (s.kind != LENSFLARE_LIGHT) continue;
        VECTOR4 screen;
        // Written as a negated comparison so that a NaN result skips the light too.
        if (!(View_ProjectPoint(view, &s.position, &screen) > 0.0f)) continue;
        const float dx = s.position.x - eye.x, dy = s.position.y - eye.y, dz = s.position.z - eye.z;
        float factor = std::sqrt(dx * dx + dy * dy + dz * dz) / kDistanceUnit;
        // The factor is 1 up to 1500 units and 4 from 6000 on; at 3000 it is 2, which turns an 800
        // sprite into 1600. In between, the growth offsets perspective and the glow keeps roughly
        // the same size on screen.
        factor = factor < 1.0f ? 1.0f : (factor > kFarthestFactor ? kFarthestFactor : factor);
        // Only the centre is tested, so a margin of half the light size, in pixels, keeps a glow
        // whose centre has just left the viewport.
        if (screen.x < view->viewport[0] - margin || screen.x > view->viewport[4] + margin ||
            screen.y < view->viewport[1] - margin || screen.y > view->viewport[5] + margin)
            continue;
        // White with the flicker level as alpha: level 150 gives 0x96FFFFFF, and the blend scales
        // the glow by it.
        const uint32_t colour = (static_cast<uint32_t>(s.level & 0xFF) << 24) | 0xFFFFFFu;
        Sprite_DrawBillboard(nullptr, colour, &g_flare.lightDesc, &s.position, s.size * factor,
                             g_flare.lightTextures[0], 1);
        ++g_flare.lightsDrawn;
    }
}

// `view` has to be the scene camera even though the pixel view is the one applied, since the
// slot's world position is projected through it. `index` also selects the slot's entries in
// flareBoost and flareFade.
void DrawFlare(CAMERA_VIEW* view, int32_t index)
{
    LENSFLARE_SLOT& s = g_flare.slots[index];
    VECTOR4 screen;
    if (!(View_ProjectPoint(view, &s.position, &screen) > 0.0f)) return;
    const float x0 = view->viewport[0], x1 = view->viewport[4];
    const float y0 = view->viewport[1], y1 = view->viewport[5];
    const float reach = (x1 - x0) * LENSFLARE_REACH;
    if (!(reach > 0.0f)) return;
    const float dx = (x0 + x1) * 0.5f - screen.x, dy = (y0 + y1) * 0.5f - screen.y;
    const float u = dx / reach, v = dy / reach;
    // Distance from the screen centre in units of the reach, so the flare fades to nothing at its
    // edge. On a 1280 wide viewport the reach is 560; a light 280 pixels left of centre has u =
    // 0.5, r = 0.5 and fade 0.5.
    float r = std::sqrt(u * u + v * v);
    if (r > 1.0f) r = 1.0f;
    const float fade = (1.0f - r) * static_cast<float>(s.level) / static_cast<float>(LENSFLARE_FLARE_LEVEL);
    if (!(fade > 0.0f)) return;
    // Swells the discs as the light nears the centre: 10 times at the exact centre, about 1.04 at
    // u = 0.5. The 0.001 prevents a division by zero there.
    const float boost = 1.0f + 0.009f / (u * u + v * v + 0.001f);
    // The axis is stretched by up to the offset itself, so the chain spreads as the light moves
    // out: dx = 280 with u = 0.5 gives ax = 420, and the disc at distance 0.7 lands 294 pixels
    // along, just past the centre.
    const float ax = (std::fabs(u) + 1.0f) * dx, ay = (std::fabs(v) + 1.0f) * dy;
    for (const LENSFLARE_ELEMENT& e : LENSFLARE_ELEMENT_TABLE) {
        // With only the first flare texture found, the three discs that use index 0 are still
        // drawn.
        if (e.texture >= g_flare.flareTextureCount) continue;
        const float cx = screen.x + e.distance * ax, cy = screen.y + e.distance * ay;
        const float half = e.size * s.size * boost * reach / 280.0f;
        // Only the alpha is faded, the colour stays: 0x40 at fade 0.5 becomes 0x20.
        const uint32_t alpha = static_cast<uint32_t>(static_cast<float>(e.colour >> 24) * fade) & 0xFFu;
        const uint32_t colour = (alpha << 24) | (e.colour & 0xFFFFFFu);
        PRIM_DESC desc = g_flare.flareDesc;
        desc.texture = g_flare.flareTextures[e.texture];
        auto* q = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(PRIM_QUAD_LIST, &desc, nullptr));
        if (q == nullptr) continue;
        q[0] = {cx - half, cy - half, 0.0f, colour, 0.0f, 0.0f};
        q[1] = {cx + half, cy - half, 0.0f, colour, 1.0f, 0.0f};
        q[2] = {cx + half, cy + half, 0.0f, colour, 1.0f, 1.0f};
        q[3] = {cx - half, cy + half, 0.0f, colour, 0.0f, 1.0f};
        Prim_End(4);
    }
    g_flare.flareBoost[index] = boost;
    g_flare.flareFade[index] = fade;
    ++g_flare.flaresDrawn;
}

}  // namespace

const LENSFLARE_STATE* LensFlare_GetState() { return &g_flare; }

// Clears the slots as well as the settings. When a texture set is missing its first pointer stays
// null in the description, and the zero count keeps LensFlare_DrawLights from drawing with it.
void LensFlare_Init()
{
    g_flare = LENSFLARE_STATE{};
    LensFlare_ResetMode();
    g_flare.enabled = 1;
    g_flare.lightSize = LENSFLARE_DEFAULT_SIZE;
    g_flare.flickerLow = 128;
    g_flare.flickerHigh = 150;
    View_GetCurrent(&g_flare.view);
    g_flare.lightTextureCount = Texture_FindNumberedSet("lite", g_flare.lightTextures, LENSFLARE_TEXTURES);
    g_flare.flareTextureCount = Texture_FindNumberedSet("flare", g_flare.flareTextures, LENSFLARE_TEXTURES);
    g_flare.lightDesc = AdditiveDesc(g_flare.lightTextures[0], 1);
    g_flare.flareDesc = AdditiveDesc(g_flare.flareTextures[0], 0);
}

void LensFlare_ClearSlots()
{
    for (LENSFLARE_SLOT& s : g_flare.slots) s = LENSFLARE_SLOT{};
}

void LensFlare_SetLightSize(float size) { g_flare.lightSize = size; }
void LensFlare_SetFlareMode(int32_t on) { g_flare.flareMode = on != 0 ? 1 : 0; }
void LensFlare_ResetMode() { g_flare.flareMode = 0; }

void LensFlare_AddLight(const VECTOR4* position) { TakeSlot(LENSFLARE_LIGHT, position); }
void LensFlare_AddFlare(const VECTOR4* position) { TakeSlot(LENSFLARE_FLARE, position); }

// Positions are copied from the translation row of each node's local matrix, so a node that moves
// later does not take its glow along. Calling this twice for one scene adds its lights twice
// unless the slots are cleared between.
void LensFlare_RegisterScene(MODEL_INSTANCE* scene)
{
    if (!g_flare.enabled || scene == nullptr || scene->nodes == nullptr) return;
    for (uint32_t i = 0; i < scene->nodeCount; ++i) {
        const SCENE_NODE& node = scene->nodes[i];
        const VECTOR4 at{node.local.m[3][0], node.local.m[3][1], node.local.m[3][2], node.local.m[3][3]};
        if (NameHas(node.name, "light")) {
            LensFlare_AddLight(&at);
            if (g_flare.flareMode) LensFlare_AddFlare(&at);
        } else if (!g_flare.flareMode && NameHas(node.name, "flare")) {
            LensFlare_AddFlare(&at);
        }
    }
}

// Each call draws a new random level whatever the length of the step; a zero step, as in a pause,
// freezes the flicker. Flares keep their fixed level.
void LensFlare_Update(float dt)
{
    if (dt == 0.0f) return;
    for (LENSFLARE_SLOT& s : g_flare.slots)
        if (s.kind == LENSFLARE_LIGHT) s.level = Rand_IntRange(g_flare.flickerLow, g_flare.flickerHigh);
}

void LensFlare_DrawLights()
{
    // Reset ahead of the early returns, so the figures never carry over from an earlier draw.
    g_flare.lightsDrawn = g_flare.flaresDrawn = 0;
    std::memset(g_flare.flareBoost, 0, sizeof g_flare.flareBoost);
    std::memset(g_flare.flareFade, 0, sizeof g_flare.flareFade);
    CAMERA_VIEW* current = View_Current();
    if (current == nullptr) return;
    std::memcpy(g_flare.view.viewport, current->viewport, sizeof g_flare.view.viewport);
    if (g_flare.lightTextureCount > 0) DrawLightSprites(current);
    if (g_flare.flareTextureCount == 0) return;
    bool any = false;
    for (const LENSFLARE_SLOT& s : g_flare.slots) {
        if (s.kind == LENSFLARE_FREE) break;
        any = any || s.kind == LENSFLARE_FLARE;
    }
    // Without a flare in the table the two view switches below are not needed.
    if (!any) return;
    // The flare quads are in pixels and need the screen view applied, while projecting the slots
    // needs the camera; this copy serves the projection and is applied again at the end, so the
    // caller's view is back for later drawing.
    alignas(16) CAMERA_VIEW kept;
    View_GetCurrent(&kept);
    View_InitScreen(&g_flare.screen, kept.target);
    View_SetViewport(&g_flare.screen, kept.viewport);
    View_Apply(&g_flare.screen);
    for (int32_t i = 0; i < LENSFLARE_SLOTS; ++i) {
        if (g_flare.slots[i].kind == LENSFLARE_FREE) break;
        if (g_flare.slots[i].kind == LENSFLARE_FLARE) DrawFlare(&kept, i);
    }
    View_Apply(&kept);
}

TEXTURE_RECORD* Texture_FindByHash(NAME_HASH name, NAME_HASH package)
{
    ZQRESOURCE_GLOBAL* global = Resource_GetGlobal();
    if (global == nullptr) return nullptr;
    auto* t = static_cast<TEXTURE_RECORD*>(
        Resource_Query(global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, RESOURCE_TYPE_TXTR, nullptr, 0}));
    return t != nullptr && (t->flags & TEXFLAG_UNBOUND) == 0 ? t : nullptr;
}

// Stops at the first gap: with "lite000" and "lite002" present the result is 1. Entries below the
// returned count are non-null, and those above it are left untouched.
int32_t Texture_FindNumberedSet(const char* base, TEXTURE_RECORD** out, int32_t capacity)
{
    if (base == nullptr || out == nullptr) return 0;
    int32_t n = 0;
    for (; n < capacity; ++n) {
        char name[128];
        std::snprintf(name, sizeof name, "%s%03d", base, n);
        TEXTURE_RECORD* found = Texture_FindByHash(Hash_Narrow(name));
        if (found == nullptr) break;
        out[n] = found;
    }
    return n;
}

void Sprite_DrawBillboard(const MATRIX4* matrix, uint32_t colour, const PRIM_DESC* desc, const VECTOR4* position,
                          float size, TEXTURE_RECORD* texture, int32_t fan)
{
    if (position == nullptr) return;
    // World axes are the fallback when there is neither a matrix nor a current view. A given
    // matrix supplies its first two rows unnormalised, so its scale also scales the sprite.
    VECTOR4 right{1, 0, 0, 0}, up{0, 1, 0, 0};
    if (matrix != nullptr) {
        right = VECTOR4{matrix->m[0][0], matrix->m[0][1], matrix->m[0][2], 0.0f};
        up = VECTOR4{matrix->m[1][0], matrix->m[1][1], matrix->m[1][2], 0.0f};
    } else if (CAMERA_VIEW* view = View_Current()) {
        View_GetCameraAxes(view, nullptr, nullptr, &up, &right);
    }
    const float half = size * 0.5f;
    PRIM_DESC own;
    if (desc == nullptr) {
        own = AdditiveDesc(texture, 1);
        desc = &own;
    } else if (texture != nullptr && desc->texture != texture) {
        // The texture is swapped in a copy, because the caller's description is const and may be
        // shared between draws.
        own = *desc;
        own.texture = texture;
        desc = &own;
    }
    auto corner = [&](float a, float b, float u, float v) {
        return PRIM_VERTEX{position->x + (right.x * a + up.x * b) * half, position->y + (right.y * a + up.y * b) * half,
                           position->z + (right.z * a + up.z * b) * half, colour, u, v};
    };
    // The fan's radius is half the size, so it covers the circle inside the quad and never samples
    // the texture's corners.
    if (fan) {
        auto* v = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(PRIM_TRIANGLE_FAN, desc, nullptr));
        if (v == nullptr) return;
        v[0] = corner(0.0f, 0.0f, 0.5f, 0.5f);
        // The rim closes on its first point: nine points, eight sectors.
        for (int32_t i = 1; i < kFanVertices; ++i) {
            const float a = static_cast<float>(i - 1) * (6.28318530718f / static_cast<float>(kFanVertices - 2));
            const float c = std::cos(a), s = std::sin(a);
            // The sine is subtracted because v grows downwards while `up` points upwards.
            v[i] = corner(c, s, 0.5f + 0.5f * c, 0.5f - 0.5f * s);
        }
        Prim_End(kFanVertices);
        return;
    }
    auto* v = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(PRIM_QUAD_LIST, desc, nullptr));
    if (v == nullptr) return;
    v[0] = corner(-1.0f, 1.0f, 0.0f, 0.0f);
    v[1] = corner(1.0f, 1.0f, 1.0f, 0.0f);
    v[2] = corner(1.0f, -1.0f, 1.0f, 1.0f);
    v[3] = corner(-1.0f, -1.0f, 0.0f, 1.0f);
    Prim_End(4);
}
