// Profiler markers: named, numbered spans that any thread times around a piece of work for a
// frame (a cloth worker's job, the pusher waiting for vertices). Each marker keeps its last span
// and its running totals; the timing graph and tests read them.
#pragma once

#include <cstdint>

enum : uint32_t { PROF_MAX_MARKERS = 32 };

struct PROF_MARKER {
    const char16_t* name;  // null until registered
    uint32_t frameStamp;   // of the last span begun
    int64_t lastTicks;     // length of the last finished span
    int64_t totalTicks;
    uint32_t spans;        // finished spans
};

// Names marker `id` (below PROF_MAX_MARKERS); 0 for an id past the table.
int32_t Prof_RegisterMarker(uint32_t id, const char16_t* name);
// Callable from any thread: the markers share one lock. An end without its begin, or for an id
// past the table, records nothing.
void Prof_BeginMarker(uint32_t id, uint32_t frameStamp);
void Prof_EndMarker(uint32_t id, uint32_t frameStamp);
// A copy of the marker's record (all zero past the table).
PROF_MARKER Prof_GetMarker(uint32_t id);
