// The fan scarves: 18 crowd props of the arena scene whose texture shows one of four frames of a
// waving scarf. Every five seconds all of them flip to the next frame, each after its own small
// delay, and the frames run forth and back (0, 1, 2, 3, 2, 1, 0 ...). Their offsets are recorded
// for the replays.
#pragma once

#include <cstdint>

#include "common/code/replay/replaybuffer.h"
#include "core/hash.h"

struct MATERIAL;
struct MODEL_INSTANCE;
struct TEXTURE_RECORD;

enum : int32_t {
    FAN_SCARVES = 18,
    FAN_SCARF_FRAMES = 4,
    FAN_SCARF_STREAM = 0x6E44,
};
constexpr float FAN_SCARF_FRAME_STEP = 0.25f;  // texture offset of one frame
constexpr float FAN_SCARF_CYCLE_SECONDS = 5.0f;
constexpr float FAN_SCARF_DELAY_RANGE = 0.35f;
constexpr NAME_HASH FAN_SCARF_SLOT = 0xB6E7AE40u;
constexpr NAME_HASH FAN_SCARF_OFFSET_PARAM = 0xEB42E56Eu;

struct FAN_SCARF {
    int32_t bound;   // material A was found in the stadium scene
    int32_t active;  // flipping
    float delay;     // seconds into the cycle before it flips
    float phase;     // 0 to 0.25
    float offset;    // the texture's vertical offset: frame k at k x 0.25
    TEXTURE_RECORD* texture;
    MATERIAL* materialA;  // "flp_scrfNN"
    MATERIAL* materialB;  // "XP_flp_scrfNN", the reflection copy
};

struct FAN_SCARVES_STATE {
    int32_t loaded;
    int32_t dirty;  // offsets to apply at the next update
    int32_t frame;  // 0 to 3
    float direction;
    float cycleTimer;
    FAN_SCARF scarves[FAN_SCARVES];
    REPLAY_STREAM stream;
    int32_t linked;
};

const FAN_SCARVES_STATE* FanScarves_GetState();
int32_t FanScarves_Init();
void FanScarves_Bind(MODEL_INSTANCE* scene);
void FanScarves_Update(float dt);
// The replay stream's playback: offsets between two records (18 floats each) at t.
void FanScarves_PlayReplayFrame(const float* first, const float* second, float t);
void FanScarves_Shutdown();
