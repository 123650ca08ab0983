// The game-mode display hooks: the in-game display modules call four fixed entry points at their
// begin, end, per frame and draw, and these forward to the current mode's table (drill challenge,
// practice, default), chosen once at begin and kept until end.
#pragma once

#include <cstdint>

typedef void (*MODE_HOOK_FN)();
typedef int32_t (*MODE_HOOK_UPDATE_FN)(float value);
typedef int32_t (*MODE_HOOK_DRAW_FN)();

struct MODE_HOOKS {
    MODE_HOOK_FN begin;
    MODE_HOOK_FN end;
    MODE_HOOK_UPDATE_FN update;
    MODE_HOOK_DRAW_FN draw;
};
static_assert(sizeof(MODE_HOOKS) == 16);

void ModeHooks_Begin();
void ModeHooks_End();
// 0 when the mode has no such hook (and before begin and after end).
int32_t ModeHooks_Update(float value);
int32_t ModeHooks_Draw();
