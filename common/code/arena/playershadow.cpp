#include "common/code/arena/playershadow.h"

#include <cmath>

#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/arenaservices.h"
#include "common/code/standins/gamemodes.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "zqresource/resource.h"

namespace {

PLAYERSHADOW_STATE g_shadow{{0.0f, 1.0f, 0.0f, 0.0f}, SHADOW_STRENGTH, 0};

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
    ShadowRenderer_Start(g_shadow.strength);
}

void Shadow_Game_DrawModule()
{
    if (SpecialEvent()) ShadowRenderer_DrawProjected(&g_shadow.direction);
    ShadowRenderer_ClearLists();
}

const PLAYERSHADOW_STATE* Shadow_GetState() { return &g_shadow; }
