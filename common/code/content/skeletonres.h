// Skeleton resources (accepted where they lie) and a few operations on skeletons and bone
// matrices: bone indices by name or name hash, and widening or narrowing bones across their axes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"
#include "zqresource/resource.h"

struct MODEL_INSTANCE;

constexpr NAME_HASH SKELETON_RESOURCE_TYPE = 0x7657AB8Au;  // SKEL

class SKELETON_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    SKELETON_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(SKELETON_RESOURCE_TYPE) {}
    // 1 when the resource has its main block; the data is used where it lies.
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override;
};

// Girth table: count, then for bone i an axis (x, y, z, unused) at byte 16 + 16 i.
struct GIRTH_TABLE {
    int32_t count;
    uint32_t spare[3];
    VECTOR4 axes[1];  // count of them
};
static_assert(offsetof(GIRTH_TABLE, axes) == 16);

int32_t SkeletonRes_RegisterHandler();
int32_t SkeletonRes_UnregisterHandler();

// Index of the first bone (in bone order) of the model's skeleton whose wide name hashes to
// hash; -1 when none does or there are no bones.
int32_t Skeleton_BoneIndexByHash(MODEL_INSTANCE* model, NAME_HASH hash);
int32_t Skeleton_BoneIndexByName(MODEL_INSTANCE* model, const char16_t* name);

// matrix <- S x matrix, S scaling lengths across the unit axis by s and keeping those along it.
void Matrix_ScaleAcrossAxis(MATRIX4* matrix, const VECTOR4* axis, float s);
// Bone matrix i <- S(axis i, scales[i]) x bone matrix i for each bone of the table whose scale
// is not exactly 1. Returns 1.
int32_t Skeleton_ApplyGirthScales(const GIRTH_TABLE* table, const float* scales, MATRIX4* matrices);

// Copies of a record's 16-byte vectors at bytes 0, 16 and 64, and its word at byte 20.
void Record_CopyVector0(const void* record, VECTOR4* out);
void Record_CopyVector16(const void* record, VECTOR4* out);
void Record_CopyVector64(const void* record, VECTOR4* out);
uint32_t Record_GetWord20(const void* record);
