/*
 * Takes over the material parameters that read their value through a source pointer and copies
 * those values itself. The build walks each material's parameters, saves source, element count and
 * layout in one heap block, and clears the source in the material. The update then copies from the
 * saved pointers, and the release writes them back before freeing the block. Between build and
 * release the list holds the saved pointers, so it must be released while the materials still
 * exist, and the source data must stay alive for as long as updates run.
 */
#include "common/code/arena/paramfeeds.h"

#include <cstddef>
#include <vector>

#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "gfx/effect.h"
#include "gfx/material.h"
#include "gfx/model.h"

namespace {

// Matrix, vector and scalar by the shape rule, then the three scalars chosen by kind.
constexpr PARAMETER_FEED_FORMAT kFormats[6] = {
    {0xF83341CFu, 0x00C80204u, 1.0f},  // 4 x 4 floats
    {0x0F14FD0Cu, 0x00C30204u, 1.0f},  // 1 x 4 floats
    {0xC9A55E95u, 0x00930204u, 1.0f},  // 1 float
    {0x1451DAB1u, 0x00930204u, 1.0f},  // kind 1 of scale 1
    {0x55813692u, 0x00930204u, 1.0f},  // kind 3
    {0x96B58C11u, 0x00930204u, 1.0f},  // kind 6; kinds 2 and 5 of scale 1
};
enum { MATRIX, VECTOR, SCALAR, KIND1, KIND3, PLAIN };

uint32_t Rows(uint32_t format) { return format >> PARAMFMT_ROWS_SHIFT & 7u; }
uint32_t Columns(uint32_t format) { return format >> PARAMFMT_COLUMNS_SHIFT & 7u; }
// A count field of 0 marks a parameter that is no array and is taken as one element, so a feed's
// count is at least 1.
int32_t Elements(uint32_t format)
{
    const int32_t n = static_cast<int32_t>(format >> PARAMFMT_COUNT_SHIFT & 0x1FFu);
    return n > 0 ? n : 1;
}

// Only the class of the shape counts, not its exact size: 3 x 4 gives the MATRIX entry, 1 x 3 or 4
// x 1 the VECTOR entry, and 1 x 1 falls through both tests to SCALAR.
const PARAMETER_FEED_FORMAT* ByShape(uint32_t format)
{
    const uint32_t rows = Rows(format), columns = Columns(format);
    if (rows > 1 && columns > 1) return &kFormats[MATRIX];
    if ((rows == 1 || columns == 1) && rows != columns) return &kFormats[VECTOR];
    return &kFormats[SCALAR];
}

// Indexes are tried from 0 up until a handle without a record comes back, so the callback may
// change a parameter's source but must not add or remove parameters.
template <typename F>
void EachParam(MATERIAL* m, F f)
{
    for (uint32_t i = 0;; ++i) {
        const MATERIAL_PARAM_HANDLE h = Material_FindParamByIndex(m, i);
        if (h.record == nullptr) break;
        f(h);
    }
}

}  // namespace

const PARAMETER_FEED_FORMAT* ParamFeeds_DefaultFormat(const EFFECT_PARAM* param)
{
    // The kind is the three bits from bit 9 up: flags of 0x600 give 3 and so the KIND3 entry,
    // whatever the scale or shape.
    const uint32_t kind = param->flags >> 9 & 7u;
    const bool unit = param->scale == 1.0f;
    switch (kind) {
    case 1: return unit ? &kFormats[KIND1] : ByShape(param->format);
    case 3: return &kFormats[KIND3];
    case 6: return &kFormats[PLAIN];
    case 2:
    case 5: return unit ? &kFormats[PLAIN] : ByShape(param->format);
    default: return ByShape(param->format);
    }
}

PARAMETER_FEED_LIST* ParamFeeds_BuildMaterials(MATERIAL* const* materials, int32_t count)
{
    std::vector<PARAMETER_FEED> feeds;
    for (int32_t i = 0; i < count; ++i) {
        MATERIAL* m = materials[i];
        if (m == nullptr) continue;
        EachParam(m, [&](MATERIAL_PARAM_HANDLE h) {
            const void* source = MaterialParam_GetSource(h);
            if (source == nullptr) return;
            auto* param = static_cast<EFFECT_PARAM*>(h.record);
            // The source must be saved before it is cleared below, as this entry is then the only
            // place the pointer is kept.
            feeds.push_back(PARAMETER_FEED{source, m, Elements(param->format), ParamFeeds_DefaultFormat(param), param});
            // The engine no longer feeds it per draw: the frame's update does.
            MaterialParam_SetSource(h, nullptr);
        });
        Material_UpdateSourceFlag(m);
    }
    // Room for at least one entry is taken even without feeds, so the block covers the declared
    // one-entry array.
    const uint32_t bytes = static_cast<uint32_t>(offsetof(PARAMETER_FEED_LIST, feeds) +
                                                 sizeof(PARAMETER_FEED) * (feeds.empty() ? 1 : feeds.size()));
    auto* list = static_cast<PARAMETER_FEED_LIST*>(Main_GetGameHeap()->Alloc(bytes, 16, 0, u"paramfeeds", __LINE__));
    if (list == nullptr) {
        // Without room the sources go back: the engine keeps feeding them as before.
        for (const PARAMETER_FEED& f : feeds) MaterialParam_SetSource(MATERIAL_PARAM_HANDLE{f.descriptor, f.block}, f.source);
        return nullptr;
    }
    list->count = static_cast<int32_t>(feeds.size());
    for (size_t i = 0; i < feeds.size(); ++i) list->feeds[i] = feeds[i];
    return list;
}

PARAMETER_FEED_LIST* ParamFeeds_Build(MODEL_INSTANCE* scene)
{
    if (scene == nullptr) return nullptr;
    std::vector<MATERIAL*> materials;
    for (uint32_t i = 0;; ++i) {
        auto* m = static_cast<MATERIAL*>(Model_GetMaterialAt(scene, i));
        if (m == nullptr) break;
        materials.push_back(m);
    }
    return ParamFeeds_BuildMaterials(materials.data(), static_cast<int32_t>(materials.size()));
}

int32_t ParamFeeds_Update(PARAMETER_FEED_LIST* list)
{
    if (list == nullptr) return 0;
    int32_t copied = 0;
    for (int32_t i = 0; i < list->count; ++i) {
        const PARAMETER_FEED& f = list->feeds[i];
        // The floats per element come from the chosen layout, not from the parameter's own shape:
        // 16 for the MATRIX entry, 1 for a scalar one.
        const uint32_t floats = Rows(f.format->format) * Columns(f.format->format);
        const MATERIAL_PARAM_HANDLE h{f.descriptor, f.block};
        copied += MaterialParam_SetArray(h, 0, static_cast<uint32_t>(f.count), static_cast<const float*>(f.source), floats) != 0;
    }
    return copied;
}

// Writes into the materials, then frees the block; the caller's pointer is dead afterwards.
void ParamFeeds_Release(PARAMETER_FEED_LIST* list)
{
    if (list == nullptr) return;
    for (int32_t i = 0; i < list->count; ++i) {
        const PARAMETER_FEED& f = list->feeds[i];
        MaterialParam_SetSource(MATERIAL_PARAM_HANDLE{f.descriptor, f.block}, f.source);
    }
    Main_GetGameHeap()->Free(list, u"paramfeeds", __LINE__);
}
