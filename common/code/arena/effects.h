// The arena effects driver: the effects view, the running effects clock (it wraps at 13000 s)
// that the rain and the trees read, the per-frame effects record of the replays, and the hooks
// of the weather into the game's init, update, scene draws and shutdown.
#pragma once

#include <cstdint>

#include "common/code/replay/replaybuffer.h"
#include "core/maths.h"
#include "gfx/view.h"

enum : int32_t {
    EFFECTS_STREAM = 0x6645,
    EFFECTS_RECORD_BYTES = 516,  // a 16-bit entry count and room for the entries
};
constexpr float EFFECTS_CLOCK_WRAP = 13000.0f;
constexpr float EFFECTS_VIEW_NEAR = -55.0f;
constexpr float EFFECTS_VIEW_FAR = -30000.0f;
constexpr float EFFECTS_DEPTH_LIMIT = 0.01f;  // of 1/w: nothing nearer than 100 units is visible

struct EFFECTS_STATE {
    float clock;
    float publishedClock;
    float depthLimit;
    int32_t frameEntries;  // entries of this frame's record (none are made)
    int32_t linked;
    REPLAY_STREAM stream;
    alignas(16) CAMERA_VIEW view;
};

const EFFECTS_STATE* Effects_GetState();
void Effects_Init();
void Effects_Update(float dt);
void Effects_Draw();
void Effects_DrawReplay();
void Effects_Shutdown();
float Effects_GetClock();
// The reflection view's and the main view's hooks: nothing to draw.
void Effects_DrawReflection(int32_t replay);
void Effects_DrawHook();
// What the team-defence code calls: inert.
void Effects_DefenceHookSet(int32_t flag);
void Effects_DefenceHookFire();
int32_t Effects_DefenceHookState();
// Visible when 0 < 1/w < 0.01 and the pixel lies in the viewport widened by `margin`; the 1/w
// goes to `depth` when given.
int32_t Effects_IsPointVisible(CAMERA_VIEW* view, const VECTOR4* point, float margin, float* depth);
// Every replay frame starts the effects' entries of the frame over.
void FanProps_ClearFlag();
