// State and helpers shared by the VIP modules' own files.
#pragma once

#include <cstdint>

#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/ai/vip.h"
#include "core/maths.h"

namespace vip {

enum : int32_t { kMaxActors = 86 };

struct SIDE {
    VIP_BLOCK* record;  // null: no binding
};

struct CORE {
    SIDE sides[2];
    // style classes by actor index, set at binding
    uint8_t styleClass[kMaxActors];
};

CORE& Core();

inline int32_t SideOf(const TEAM_AI_RECORD* team)
{
    if (team == nullptr) return -1;
    return team->sideIndex == 0 || team->sideIndex == 1 ? team->sideIndex : -1;
}

inline VIP_BLOCK* RecordOf(const TEAM_AI_RECORD* team)
{
    const int32_t s = SideOf(team);
    return s < 0 ? nullptr : Core().sides[s].record;
}

inline TEAM_AI_RECORD* TeamOf(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER ? a->team : nullptr; }

// Stable exchange sort of (count, index) pairs, largest count first.
inline void SortDescending(int32_t* counts, int32_t* indices, int32_t n)
{
    for (int32_t pass = 0; pass < n; ++pass) {
        for (int32_t i = 0; i + 1 < n; ++i) {
            if (counts[i] < counts[i + 1]) {
                const int32_t c = counts[i];
                counts[i] = counts[i + 1];
                counts[i + 1] = c;
                const int32_t k = indices[i];
                indices[i] = indices[i + 1];
                indices[i + 1] = k;
            }
        }
    }
}

}  // namespace vip
