#include "basketball/code/director/lightmap.h"

#include <cstdio>

#include "core/maths.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/texture.h"
#include "gfx/cmdlist.h"
#include "gfx/device.h"
#include "zqresource/resource.h"
#include "core/debugout.h"

namespace {

const TEXTURE_RECORD* g_map = nullptr;

int32_t Cell(float at, uint16_t count)
{
    const float max = static_cast<float>(count - 1);
    float c = at / LIGHTMAP_CELL + static_cast<float>(count) / 2.0f;
    c = !(c > 0.0f) ? 0.0f : (c > max ? max : c);  // a position that is no number reads the first cell
    const int32_t i = static_cast<int32_t>(c);
    return i < 0 ? 0 : (i > count - 1 ? count - 1 : i);
}

}  // namespace

int32_t LightMap_Use(const TEXTURE_RECORD* t)
{
    g_map = nullptr;
    if (t == nullptr) return 0;
    // The sample reads W x H bytes: a map without them (no texels, texels borrowed from another
    // texture, or a format of less than a byte a texel) is none.
    const uint32_t texels = static_cast<uint32_t>(t->width) * t->height;
    if (t->width == 0 || t->height == 0 || t->pixels == nullptr || (t->flags & (TEXFLAG_SHARED_DATA | TEXFLAG_UNBOUND)) != 0 ||
        Texture_GetDataSize(t) < texels) {
        char line[96];
        std::snprintf(line, sizeof line, "light map: the court light map holds no %ux%u bytes; nothing is tinted\n",
                      static_cast<unsigned>(t->width), static_cast<unsigned>(t->height));
        DebugOutput_Print(line, 0);
        return 0;
    }
    g_map = t;
    return 1;
}

void LightMap_Init()
{
    void* found = Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, LIGHTMAP_NAME, RESOURCE_TYPE_TXTR, nullptr, 0});
    LightMap_Use(static_cast<const TEXTURE_RECORD*>(found));
}

void LightMap_Shutdown() { g_map = nullptr; }

const TEXTURE_RECORD* LightMap_Get() { return g_map; }

uint32_t LightMap_Sample(float x, float, float z)
{
    if (g_map == nullptr) return 0;
    const int32_t column = Cell(x, g_map->width);
    const int32_t row = Cell(z, g_map->height);
    const uint32_t v = g_map->pixels[static_cast<uint32_t>(row) * g_map->width + static_cast<uint32_t>(column)];
    return 0xFF000000u + v * 0x010101u;
}

void LightMap_ModelTint(const MODEL_INSTANCE* instance, int32_t neutral, float out[4])
{
    out[0] = out[1] = out[2] = out[3] = 1.0f;
    if (neutral || g_map == nullptr || instance == nullptr || instance->nodeCount == 0 || instance->nodes == nullptr) return;
    const MATRIX4* world = instance->nodes[0].boneMatrices;
    if (world == nullptr) return;
    const uint32_t c = LightMap_Sample(world->m[3][0], world->m[3][1], world->m[3][2]);
    out[0] = static_cast<float>(c >> 16 & 0xFFu) / 255.0f;
    out[1] = static_cast<float>(c >> 8 & 0xFFu) / 255.0f;
    out[2] = static_cast<float>(c & 0xFFu) / 255.0f;
}

void LightMap_ApplyModelTint(MODEL_INSTANCE* instance, int32_t neutral)
{
    float tint[4];
    LightMap_ModelTint(instance, neutral, tint);
    // Every list of the frame, unconditionally: a list recorded out of order must not keep an older tint.
    if (FRAME_SLOT* slot = Gfx_GetCommandLists())
        for (COMMAND_LIST* list = slot->firstList; list != nullptr; list = list->next)
            CmdList_SetPixelConstant(list, LIGHTMAP_TINT_REGISTER, tint, 0);
}
