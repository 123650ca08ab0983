/*
 * Flips the fan scarves by sliding a texture offset in their materials, one frame at a time, back
 * and forth through the frames. FanScarves_Init finds the textures and registers the replay
 * stream, FanScarves_Bind attaches a scene's materials, and FanScarves_Update then alternates
 * between a pause and a flip. The offsets are recorded on each update, and replay playback shows
 * them without changing the live ones.
 */
#include "common/code/arena/fanscarves.h"

#include <cstdio>
#include <cstring>

#include "common/code/arena/lensflare.h"
#include "common/code/replay/replayrecorder.h"
#include "core/random.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "zqresource/resource.h"

namespace {

FAN_SCARVES_STATE g_fans;

void ApplyOffset(FAN_SCARF& s)
{
    const float v[4] = {1.0f, 1.0f, 0.0f, s.offset};
    for (MATERIAL* m : {s.materialA, s.materialB})
        if (m != nullptr) Material_SetVector(m, FAN_SCARF_OFFSET_PARAM, v);
}

MATERIAL* BindMaterial(MODEL_INSTANCE* scene, const char* prefix, int32_t index, TEXTURE_RECORD* texture)
{
    char name[32];
    // Material names count from 01 while the scarves count from 0: scarf 0 with "flp_scrf" looks
    // up "flp_scrf01".
    std::snprintf(name, sizeof name, "%s%02d", prefix, index + 1);
    MATERIAL* m = Scene_FindEntryById(scene, Hash_Narrow(name));
    if (m != nullptr && texture != nullptr) Material_BindTexture(m, texture, FAN_SCARF_SLOT);
    return m;
}

void Advance(FAN_SCARF& s, float dt)
{
    // Each scarf waits until the shared timer passes its own random delay, so they do not all flip
    // together.
    if (!s.active || !(s.delay < g_fans.cycleTimer)) return;
    // A flip takes one second whatever the frame step, since the step is scaled by dt. If the last
    // update brings the phase to 1.02 steps, the extra 0.02 is taken back below and the offset
    // lands on a whole frame.
    const float step = dt * FAN_SCARF_FRAME_STEP;
    s.offset += g_fans.direction * step;
    s.phase += step;
    if (s.phase >= FAN_SCARF_FRAME_STEP) {
        s.active = 0;
        s.offset -= (s.phase - FAN_SCARF_FRAME_STEP) * g_fans.direction;  // no overshoot
        s.phase = 0.0f;
    }
    ApplyOffset(s);
}

void PlayStream(REPLAY_BUFFER*, const void* a, const void* b, float t)
{
    if (a == nullptr) return;
    float first[FAN_SCARVES], second[FAN_SCARVES];
    std::memcpy(first, a, sizeof first);
    // With no second record the first serves as both ends, so the scarves hold still.
    std::memcpy(second, b != nullptr ? b : a, sizeof second);
    FanScarves_PlayReplayFrame(first, second, t);
}

int32_t CheckStream(const void* payload, uint32_t size) { return payload != nullptr && size == FAN_SCARVES * 4 ? 1 : 0; }

}  // namespace

const FAN_SCARVES_STATE* FanScarves_GetState() { return &g_fans; }

int32_t FanScarves_Init()
{
    FanScarves_Shutdown();
    g_fans.direction = 1.0f;
    for (int32_t i = 0; i < FAN_SCARVES; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%s_%d", "sts", i);
        g_fans.scarves[i].texture = Texture_FindByHash(Hash_Narrow(name));
    }
    g_fans.stream = REPLAY_STREAM{};
    g_fans.stream.id = FAN_SCARF_STREAM;
    g_fans.stream.play = PlayStream;
    g_fans.stream.check = CheckStream;
    g_fans.linked = ReplayStream_Register(&g_fans.stream, 0);
    g_fans.loaded = 1;
    return 1;
}

void FanScarves_Bind(MODEL_INSTANCE* scene)
{
    if (scene == nullptr) return;
    for (int32_t i = 0; i < FAN_SCARVES; ++i) {
        FAN_SCARF& s = g_fans.scarves[i];
        // Several scenes may be bound in turn; a scarf keeps the first materialA it finds and is
        // skipped from then on.
        if (s.bound) continue;
        s.materialA = BindMaterial(scene, "flp_scrf", i, s.texture);
        s.bound = s.materialA != nullptr ? 1 : 0;
        if (MATERIAL* b = BindMaterial(scene, "XP_flp_scrf", i, s.texture)) s.materialB = b;
        s.delay = FAN_SCARF_DELAY_RANGE * Rand_NextFloat(Rand_GetGlobal());
    }
    g_fans.dirty = 1;
}

void FanScarves_Update(float dt)
{
    if (!g_fans.loaded) return;
    // Set after a bind or a replay frame, when the materials may not show the live offsets.
    if (g_fans.dirty) {
        for (FAN_SCARF& s : g_fans.scarves) ApplyOffset(s);
        g_fans.dirty = 0;
    }
    bool active = false;
    for (const FAN_SCARF& s : g_fans.scarves) active = active || s.active;
    if (active) {
        for (FAN_SCARF& s : g_fans.scarves) Advance(s, dt);
        g_fans.cycleTimer += dt;
        active = false;
        for (const FAN_SCARF& s : g_fans.scarves) active = active || s.active;
        // The timer measures the flip while any scarf moves and the pause otherwise, so it
        // restarts when the last one stops.
        if (!active) g_fans.cycleTimer = 0.0f;
    } else if (g_fans.cycleTimer < FAN_SCARF_CYCLE_SECONDS) {
        g_fans.cycleTimer += dt;
    } else {
        g_fans.cycleTimer = 0.0f;
        // Direction turns at both ends: with four frames the order would be 0, 1, 2, 3, 2, 1, 0.
        if (g_fans.frame == 0) g_fans.direction = 1.0f;
        if (g_fans.frame == FAN_SCARF_FRAMES - 1) g_fans.direction = -1.0f;
        g_fans.frame += g_fans.direction > 0.0f ? 1 : -1;
        // A scarf the scene does not have stays as it is.
        for (FAN_SCARF& s : g_fans.scarves) s.active = s.bound;
    }
    if (!g_fans.linked) return;
    if (auto* out = static_cast<uint8_t*>(Replay_ReserveRecord(&g_fans.stream, FAN_SCARVES * 4)))
        for (int32_t i = 0; i < FAN_SCARVES; ++i) std::memcpy(out + 4 * i, &g_fans.scarves[i].offset, 4);
}

void FanScarves_PlayReplayFrame(const float* first, const float* second, float t)
{
    if (first == nullptr || second == nullptr) return;
    for (int32_t i = 0; i < FAN_SCARVES; ++i) {
        // Works on a copy, so the live offset survives playback and the dirty mark brings it back
        // at the next update. Halfway between 0.2 and 0.4 shows 0.3.
        FAN_SCARF shown = g_fans.scarves[i];
        shown.offset = first[i] + (second[i] - first[i]) * t;
        ApplyOffset(shown);
    }
    g_fans.dirty = 1;
}

void FanScarves_Shutdown()
{
    if (g_fans.linked) ReplayStream_Unregister(&g_fans.stream);
    g_fans = FAN_SCARVES_STATE{};
}
