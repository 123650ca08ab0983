// The created head's shape record: 88 shape values the creation screens edit by index and the
// render model turns into morph weights.
#pragma once

#include <cstdint>

#include "core/hash.h"

enum : int32_t { HEAD_SHAPE_COUNT = 88 };

struct HEAD_SHAPE_RECORD {
    uint8_t values[HEAD_SHAPE_COUNT];
};
static_assert(sizeof(HEAD_SHAPE_RECORD) == 88);

// Out-of-range indices read 0 and write nothing; the value is truncated to a byte.
int32_t HeadShape_Get(const HEAD_SHAPE_RECORD* record, int32_t index);
void HeadShape_Set(HEAD_SHAPE_RECORD* record, int32_t index, int32_t value);
// The name hash of shape `index`'s morph target; 0 (and 0 written) out of range.
int32_t HeadShape_GetNameHash(NAME_HASH* out, int32_t index);
// The morph weight of a shape value: 0 gives 0, 255 gives 1.
float HeadShape_Weight(int32_t value);
