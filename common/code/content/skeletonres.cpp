/*
 * Registers a resource handler that accepts skeletons where they lie, and provides bone lookups,
 * bone matrix scaling and plain copies out of raw records. The lookups go from model to skeleton
 * to bone and answer -1 when one of these is missing. Girth scaling walks a table and passes each
 * bone matrix that needs a change to the single-matrix scaler, which rewrites it in place.
 */
#include "common/code/content/skeletonres.h"

#include <cstring>

#include "core/hash.h"
#include "gfx/model.h"
#include "gfx/skeleton.h"

namespace {

SKELETON_RESOURCE_HANDLER g_handler;

SKELETON* SkeletonOf(MODEL_INSTANCE* model) { return model == nullptr ? nullptr : Model_GetSkeleton(model); }

}  // namespace

int32_t SKELETON_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    return Resource_FindBlock(directory, record, RESOURCE_CLASS_DRAM) != nullptr ? 1 : 0;
}

int32_t SkeletonRes_RegisterHandler()
{
    // A handler whose next points at itself is in no list, so a repeated registration links
    // nothing and still returns 1.
    if (g_handler.next != &g_handler) return 1;
    ResourceHandler_LinkLast(&Resource_GetGlobal()->handlers, &g_handler);
    return 1;
}

int32_t SkeletonRes_UnregisterHandler()
{
    ResourceHandler_Unlink(&g_handler);
    return 1;
}

int32_t Skeleton_BoneIndexByHash(MODEL_INSTANCE* model, NAME_HASH hash)
{
    const SKELETON* s = SkeletonOf(model);
    if (s == nullptr || Skeleton_GetBoneCount(s) == 0) return -1;
    for (const BONE* b = Skeleton_GetFirstBone(s); b != nullptr; b = Skeleton_NextBone(s, b)) {
        const char16_t* name = Bone_GetName(b);
        if (name != nullptr && Hash_Wide(name) == hash) return Skeleton_GetBoneIndex(s, b);
    }
    return -1;
}

int32_t Skeleton_BoneIndexByName(MODEL_INSTANCE* model, const char16_t* name)
{
    const SKELETON* s = SkeletonOf(model);
    if (s == nullptr || name == nullptr) return -1;
    const BONE* b = Skeleton_FindBone(s, name);
    return b == nullptr ? -1 : Skeleton_GetBoneIndex(s, b);
}

void Matrix_ScaleAcrossAxis(MATRIX4* matrix, const VECTOR4* axis, float s)
{
    alignas(16) MATRIX4 scale = {};
    const float a[3] = {axis->x, axis->y, axis->z};
    // The upper 3x3 is s I + (1 - s) a aT, which needs a of length 1. With s = 2 and a = (1, 0, 0)
    // the diagonal is 1, 2, 2: x keeps its length while y and z double.
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j) scale.m[i][j] = (i == j ? s : 0.0f) + (1.0f - s) * a[i] * a[j];
    scale.m[3][3] = 1.0f;
    alignas(16) MATRIX4 in = *matrix, out;
    Math_MatMultiply(&out, &scale, &in);
    *matrix = out;
}

int32_t Skeleton_ApplyGirthScales(const GIRTH_TABLE* table, const float* scales, MATRIX4* matrices)
{
    for (int32_t i = 0; i < table->count; ++i) {
        if (scales[i] == 1.0f) continue;
        VECTOR4 axis;
        // Entry i is found by its byte offset: bone 2 reads bytes 48 to 63.
        std::memcpy(&axis, reinterpret_cast<const uint8_t*>(table) + 16 + 16 * i, sizeof axis);
        Matrix_ScaleAcrossAxis(&matrices[i], &axis, scales[i]);
    }
    return 1;
}

void Record_CopyVector0(const void* record, VECTOR4* out) { std::memcpy(out, record, 16); }
void Record_CopyVector16(const void* record, VECTOR4* out)
{
    std::memcpy(out, static_cast<const uint8_t*>(record) + 16, 16);
}
void Record_CopyVector64(const void* record, VECTOR4* out)
{
    std::memcpy(out, static_cast<const uint8_t*>(record) + 64, 16);
}
uint32_t Record_GetWord20(const void* record)
{
    uint32_t w;
    std::memcpy(&w, static_cast<const uint8_t*>(record) + 20, 4);
    return w;
}
