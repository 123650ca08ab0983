/*
 * Keeps the one service record and passes it, once per frame callback, to the work function that
 * has been set, if there is one. The first counted start hooks the callback and empties the player
 * ring; the last stop unhooks it.
 */
#include "audio/mediaservice.h"

#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/ticks.h"

namespace {

MEDIA_SERVICE g_service = {0, {&g_service.players, &g_service.players}, nullptr, 0, nullptr};

void MediaService_FrameCallback() {
    if (g_service.work != nullptr) {
        g_service.work(&g_service);
    }
}

}  // namespace

MEDIA_SERVICE* MediaService_Get() {
    return &g_service;
}

void MediaService_SetWork(MEDIA_SERVICE_WORK work) {
    g_service.work = work;
}

int32_t MediaService_Start() {
    if (g_service.useCount++ > 0) {
        return 1;
    }
    Lib_StartFrameCallbacks();
    if (g_service.heap == nullptr) {
        g_service.heap = Main_GetGameHeap();
    }
    int64_t perMillisecond = Time_TicksPerSecond() / 1000;
    if (perMillisecond <= 0) {
        perMillisecond = 1;
    }
    // Whole milliseconds only: at 10000 ticks per millisecond, a reading of 123456 becomes 120000.
    g_service.timeBase = Time_ReadTicks() / perMillisecond * perMillisecond;
    if (!Lib_AddFrameCallback(MediaService_FrameCallback, LIB_PLACE_END)) {
        Lib_StopFrameCallbacks();
        --g_service.useCount;
        return 0;
    }
    // Players must link themselves in after the first start, because this empties the ring.
    g_service.players.next = &g_service.players;
    g_service.players.previous = &g_service.players;
    return 1;
}

void MediaService_Stop() {
    if (g_service.useCount == 0) {
        return;
    }
    if (--g_service.useCount == 0) {
        Lib_RemoveFrameCallback(MediaService_FrameCallback);
        Lib_StopFrameCallbacks();
    }
}
