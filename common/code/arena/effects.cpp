/*
 * Keeps the effects clock and the effects view, passes init, update, drawing and shutdown on to
 * the weather, and writes a fixed-size record into the replay each update. Effects_Init comes
 * first, as it registers the replay stream that Effects_Update writes to; Effects_Shutdown clears
 * the whole state.
 */
#include "common/code/arena/effects.h"

#include <cstring>

#include "common/code/arena/weather.h"
#include "common/code/replay/replayrecorder.h"

namespace {

EFFECTS_STATE g_effects;

// The record holds no entries: playback has nothing to show.
void PlayStream(REPLAY_BUFFER*, const void*, const void*, float) {}
int32_t CheckStream(const void* payload, uint32_t size) { return payload != nullptr && size == EFFECTS_RECORD_BYTES ? 1 : 0; }

}  // namespace

const EFFECTS_STATE* Effects_GetState() { return &g_effects; }

void Effects_Init()
{
    // Running the shutdown first takes an earlier registration off before the stream is filled in
    // again.
    Effects_Shutdown();
    g_effects.depthLimit = EFFECTS_DEPTH_LIMIT;
    View_GetCurrent(&g_effects.view);
    float volume[8];
    std::memcpy(volume, g_effects.view.volume, sizeof volume);
    volume[2] = EFFECTS_VIEW_NEAR;
    volume[6] = EFFECTS_VIEW_FAR;
    View_SetVolume(&g_effects.view, volume);
    g_effects.stream.id = EFFECTS_STREAM;
    g_effects.stream.play = PlayStream;
    g_effects.stream.check = CheckStream;
    g_effects.linked = ReplayStream_Register(&g_effects.stream, 0);
    Weather_Init();
}

void Effects_Update(float dt)
{
    g_effects.clock += dt;
    // The wrap restarts at zero and drops the remainder: 12999.99 plus 0.02 gives 0, not 0.01.
    if (g_effects.clock >= EFFECTS_CLOCK_WRAP) g_effects.clock = 0.0f;
    g_effects.publishedClock = g_effects.clock;
    Weather_Update(dt);
    if (!g_effects.linked) return;
    // Without a reserved record this update is simply not recorded. The size must equal the one
    // CheckStream accepts.
    if (auto* out = static_cast<uint8_t*>(Replay_ReserveRecord(&g_effects.stream, EFFECTS_RECORD_BYTES))) {
        std::memset(out, 0, EFFECTS_RECORD_BYTES);
        const uint16_t entries = static_cast<uint16_t>(g_effects.frameEntries);
        std::memcpy(out, &entries, 2);
    }
}

void Effects_Draw() { Weather_Draw(); }
void Effects_DrawReplay() { Weather_DrawReplay(); }

void Effects_Shutdown()
{
    // The registered stream lives inside g_effects, so it has to be unregistered before the state
    // is cleared.
    if (g_effects.linked) ReplayStream_Unregister(&g_effects.stream);
    Weather_Shutdown();
    g_effects = EFFECTS_STATE{};
}

float Effects_GetClock() { return g_effects.publishedClock; }

void Effects_DrawReflection(int32_t) {}
void Effects_DrawHook() {}
void Effects_DefenceHookSet(int32_t) {}
void Effects_DefenceHookFire() {}
int32_t Effects_DefenceHookState() { return 2; }

int32_t Effects_IsPointVisible(CAMERA_VIEW* view, const VECTOR4* point, float margin, float* depth)
{
    if (view == nullptr || point == nullptr) return 0;
    VECTOR4 pixel;
    const float k = View_ProjectPoint(view, point, &pixel);
    // The depth is handed out even when the point turns out not to be visible.
    if (depth != nullptr) *depth = k;
    // Before Effects_Init the stored limit is 0, so the constant is used instead.
    const float limit = g_effects.depthLimit > 0.0f ? g_effects.depthLimit : EFFECTS_DEPTH_LIMIT;
    if (!(k > 0.0f && k < limit)) return 0;
    return pixel.x >= view->viewport[0] - margin && pixel.x <= view->viewport[4] + margin &&
                   pixel.y >= view->viewport[1] - margin && pixel.y <= view->viewport[5] + margin
               ? 1
               : 0;
}

void FanProps_ClearFlag() { g_effects.frameEntries = 0; }
