#include "hpl/code/gamemodes/dunkclips.h"

#include "core/random.h"

namespace {

int32_t InClass(const DUNK_CLIP_ROW& row, uint32_t mask, uint32_t value) { return (row.flags & mask) == value ? 1 : 0; }

int32_t PickUnused(uint32_t mask, uint32_t value, const DUNK_CLIP_ROW* rows, int32_t count)
{
    int32_t chosen = -1;
    uint32_t seen = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (!InClass(rows[i], mask, value) || rows[i].uses >= 1) continue;
        ++seen;
        if (Rand_GlobalNext64() % seen == 0) chosen = i;
    }
    return chosen;
}

}  // namespace

int32_t DunkCon_PickBalanced(uint32_t classMask, uint32_t classValue, DUNK_CLIP_ROW* rows, int32_t count)
{
    if (rows == nullptr || count <= 0) return -1;
    int32_t chosen = PickUnused(classMask, classValue, rows, count);
    if (chosen < 0) {
        for (int32_t i = 0; i < count; ++i)
            if (InClass(rows[i], classMask, classValue)) rows[i].uses = 0;
        chosen = PickUnused(classMask, classValue, rows, count);
    }
    if (chosen >= 0) ++rows[chosen].uses;
    return chosen;
}
