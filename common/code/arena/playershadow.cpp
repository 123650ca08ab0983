#include "common/code/arena/playershadow.h"

#include <cmath>

#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "gfx/model.h"
#include "gfx/prim.h"
#include "gfx/scenenode.h"
#include "zqresource/resource.h"

namespace {

PLAYERSHADOW_STATE g_shadow{{0.0f, 1.0f, 0.0f, 0.0f}, SHADOW_STRENGTH, 0, 0, 0, 0, 0, 0, {}};

MODEL_INSTANCE* FindScene(NAME_HASH package, NAME_HASH name)
{
    return static_cast<MODEL_INSTANCE*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, RESOURCE_TYPE_SCNE, nullptr, 0}));
}

int32_t SpecialEvent()
{
    const int32_t type = GameSettings_GetRecord()->gameType;
    return type == 7 || type == 8 ? 1 : 0;
}

}  // namespace

MODEL_INSTANCE* Shadow_GetPlayerShadowModel(int32_t index)
{
    if (index < 0 || index > 3) return nullptr;
    const ARENA_RECORD* arena = GameSettings_GetArena();
    const bool outdoor = arena != nullptr && arena->kind >= 3 && arena->kind <= 5;
    return FindScene(0, Hash_Narrow(outdoor ? SHADOW_OUTDOOR_MODEL : SHADOW_INDOOR_MODEL));
}

void Shadow_Init()
{
    g_shadow.direction = VECTOR4{0.0f, 1.0f, 0.0f, 0.0f};
    g_shadow.projected = SpecialEvent();
    if (g_shadow.projected) {
        MODEL_INSTANCE* scene = FindScene(SHADOW_OUTDOOR_PACKAGE, SHADOW_OUTDOOR_SCENE);
        const SCENE_NODE* marker = scene != nullptr ? Scene_FindNodeByHash(scene, Hash_Wide(SHADOW_MARKER_NODE)) : nullptr;
        if (marker != nullptr) {
            const float x = marker->local.m[3][0], y = marker->local.m[3][1], z = marker->local.m[3][2];
            const float length = std::sqrt(x * x + y * y + z * z);
            // A marker at the scene's origin gives no direction: the shadows keep falling straight down.
            if (length > 0.0f) g_shadow.direction = VECTOR4{x / length, y / length, z / length, 0.0f};
        }
    }
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    g_shadow.strength = s->gameType == 7 && s->subType == 4 ? SHADOW_DUNK_CONTEST_STRENGTH : SHADOW_STRENGTH;
    g_shadow.enabled = 1;
    g_shadow.count = 0;
    g_shadow.dropped = 0;
}

void Shadow_Shutdown()
{
    g_shadow.enabled = 0;
    g_shadow.count = 0;
    g_shadow.dropped = 0;
}

void Shadow_Game_DrawModule()
{
    // The casters of the frame queue themselves as they draw; the projected shadows of the
    // special events follow the direction Shadow_DrawGroundShadows reads.
    g_shadow.count = 0;
    g_shadow.dropped = 0;
    ++g_shadow.stages;
}

int32_t ShadowQueue_Add(const void* key, const MATRIX4* matrices, float size)
{
    if (!g_shadow.enabled || matrices == nullptr) return 0;
    if (g_shadow.count >= SHADOW_QUEUE_MAX) {
        ++g_shadow.dropped;
        return 0;
    }
    g_shadow.entries[g_shadow.count++] = SHADOW_QUEUE_ENTRY{key, matrices[0], size};
    return 1;
}

int32_t PlayerShadow_Add(SKELETON* skeleton, const MATRIX4* joints) { return ShadowQueue_Add(skeleton, joints); }

SHADOW_PATCH Shadow_PatchFor(const SHADOW_QUEUE_ENTRY* entry)
{
    SHADOW_PATCH p{0.0f, 0.0f, 0.0f, 0};
    if (entry == nullptr) return p;
    float x = entry->root.m[3][0], z = entry->root.m[3][2];
    const float h = entry->root.m[3][1];
    if (!std::isfinite(x) || !std::isfinite(z) || !std::isfinite(h) || !(entry->size > 0.0f)) return p;
    const VECTOR4& d = g_shadow.direction;
    // Thrown away from the light from the caster's height; a light at or under the horizon casts
    // nothing that far, so such a shadow falls straight down.
    if (d.y > 0.05f && h > 0.0f) {
        x -= d.x * h / d.y;
        z -= d.z * h / d.y;
    }
    return SHADOW_PATCH{x, z, SHADOW_RADIUS * entry->size, 1};
}

int32_t Shadow_DrawGroundShadows()
{
    g_shadow.drawn = 0;
    if (g_shadow.count > 0) {
        PRIM_DESC desc = Prim_OverlayDesc(nullptr);
        desc.renderState9 = 4;  // less or equal: the feet and whatever stands in front hide the patch
        const uint32_t centre = static_cast<uint32_t>(g_shadow.strength * 255.0f + 0.5f) << 24;
        for (int32_t i = 0; i < g_shadow.count; ++i) {
            const SHADOW_PATCH p = Shadow_PatchFor(&g_shadow.entries[i]);
            if (!p.valid) continue;
            // A fan round the point: dark at the feet, fading out at the rim.
            auto* v = static_cast<PRIM_VERTEX*>(Prim_BeginWithDesc(PRIM_TRIANGLE_FAN, &desc, nullptr));
            if (v == nullptr) break;
            v[0] = PRIM_VERTEX{p.x, SHADOW_LIFT, p.z, centre, 0.5f, 0.5f};
            for (int32_t k = 0; k <= SHADOW_RIM_POINTS; ++k) {
                const float a = 6.2831853f * static_cast<float>(k % SHADOW_RIM_POINTS) / static_cast<float>(SHADOW_RIM_POINTS);
                const float cx = std::cos(a), sz = std::sin(a);
                v[1 + k] = PRIM_VERTEX{p.x + p.radius * cx, SHADOW_LIFT, p.z + p.radius * sz, 0u, 0.5f + 0.5f * cx, 0.5f + 0.5f * sz};
            }
            g_shadow.drawn += Prim_End(SHADOW_RIM_POINTS + 2) != 0 ? 1 : 0;
        }
    }
    g_shadow.count = 0;
    g_shadow.dropped = 0;
    return g_shadow.drawn;
}

const PLAYERSHADOW_STATE* Shadow_GetState() { return &g_shadow; }
