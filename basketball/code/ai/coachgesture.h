// A coach's gestures at the side line: ten kinds of clip from the moves' clip package, each
// played as the single-clip move turned toward the court; kind 1 is his standing watch of play.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct ANM_CLIP;
struct COURT_ACTOR;

enum : int32_t {
    COACH_GESTURE_KINDS = 10,
    COACH_GESTURE_WATCH = 1,
};

int32_t Coach_BindGestureClips(NAME_HASH package);  // the count found
void Coach_SetGestureClip(int32_t kind, const ANM_CLIP* clip);  // tests; kinds outside are ignored
const ANM_CLIP* Coach_GetGestureClip(int32_t kind);              // null outside or unbound

// 1 when the gesture of the kind started; 0 for a kind without clip or a coach who cannot.
int32_t Coach_PlayGesture(COURT_ACTOR* coach, int32_t kind);
// Whether the coach's single-clip move plays the kind's clip.
int32_t Coach_IsPlayingGesture(COURT_ACTOR* coach, int32_t kind);
int32_t Coach_IsInWatchMove(COURT_ACTOR* coach);
