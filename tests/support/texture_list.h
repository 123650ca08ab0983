// The engine's list of live textures walked through the records' own links, from the 2D fallback
// (listed while the textures module runs) once round back to it. Every step checks that the next
// record links back, so a record wiped or made anew while listed shows up where it breaks the list.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gfx/texture.h"

struct TEXTURE_LIST_WALK {
    std::vector<const TEXTURE_RECORD*> records;  // in list order, the list's head among them
    std::string fault;                           // empty: the list is sound

    bool Sound() const { return fault.empty(); }
    int32_t Count(const TEXTURE_RECORD* t) const
    {
        return static_cast<int32_t>(std::count(records.begin(), records.end(), t));
    }
};

inline TEXTURE_LIST_WALK TextureList_Walk(size_t limit = 100000)
{
    TEXTURE_LIST_WALK walk;
    const TEXTURE_RECORD* start = Texture_GetFallback2D();
    char text[160];
    const TEXTURE_RECORD* at = start;
    do {
        const TEXTURE_RECORD* next = at->next;
        if (next == nullptr || next->prev != at) {
            std::snprintf(text, sizeof text, "the record %u after the 2D fallback (%p) leads to %p, which links back to %p", unsigned(walk.records.size()),
                          static_cast<const void*>(at), static_cast<const void*>(next),
                          next ? static_cast<const void*>(next->prev) : nullptr);
            walk.fault = text;
            return walk;
        }
        walk.records.push_back(next);
        at = next;
    } while (at != start && walk.records.size() < limit);
    if (at != start) walk.fault = "the walk never came back to where it began";
    return walk;
}
