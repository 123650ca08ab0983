/*
 * Keeps a fixed table of timed spans indexed by marker id, shared by the threads under one lock. A
 * begin stores its start time beside the record, and the matching end turns it into the last
 * length, the total and the count.
 */
#include "gfx/profmarker.h"

#include "core/ticks.h"
#include "host/os/os.h"

namespace {

struct MARKERS {
    OS_LOCK lock = {};  // all zero is a free lock
    PROF_MARKER markers[PROF_MAX_MARKERS] = {};
    int64_t started[PROF_MAX_MARKERS] = {};
    bool open[PROF_MAX_MARKERS] = {};
};
MARKERS g_markers;

// Holds the markers' lock for a scope.
struct HOLD {
    HOLD() { Os_EnterLock(&g_markers.lock); }
    ~HOLD() { Os_LeaveLock(&g_markers.lock); }
    HOLD(const HOLD&) = delete;
    HOLD& operator=(const HOLD&) = delete;
};

}  // namespace

int32_t Prof_RegisterMarker(uint32_t id, const char16_t* name)
{
    if (id >= PROF_MAX_MARKERS) return 0;
    HOLD hold;
    // Only the pointer is kept, so the string must outlive its use here.
    g_markers.markers[id].name = name;
    return 1;
}

void Prof_BeginMarker(uint32_t id, uint32_t frameStamp)
{
    if (id >= PROF_MAX_MARKERS) return;
    const int64_t now = Time_ReadTicks();
    HOLD hold;
    g_markers.markers[id].frameStamp = frameStamp;
    g_markers.started[id] = now;
    g_markers.open[id] = true;
}

void Prof_EndMarker(uint32_t id, uint32_t)
{
    if (id >= PROF_MAX_MARKERS) return;
    // Read before the lock is taken, so waiting for it does not lengthen the span.
    const int64_t now = Time_ReadTicks();
    HOLD hold;
    if (!g_markers.open[id]) return;
    g_markers.open[id] = false;
    PROF_MARKER& m = g_markers.markers[id];
    m.lastTicks = now - g_markers.started[id];
    m.totalTicks += m.lastTicks;
    ++m.spans;
}

PROF_MARKER Prof_GetMarker(uint32_t id)
{
    if (id >= PROF_MAX_MARKERS) return PROF_MARKER{};
    HOLD hold;
    return g_markers.markers[id];
}
