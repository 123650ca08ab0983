// Stand-ins: the face clip player of the animation layer. Its placeholder catalogue knows clips 1 to
// 32: 1-5 procedural (2 and 3 the glances, 5 the blink), 6-18 looping expressions, 19 and above
// one-shot expressions of 0.5 to 2 s. It records each play and reports a one-shot clip's end through
// the end step it was given, so the expression machine cycles without clip data.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;

typedef void (*FACE_CLIP_END)(COURT_ACTOR* actor, int32_t clip);

enum : int32_t {
    FACE_CLIP_FIRST = 1,
    FACE_CLIP_LAST = 32,
};

// An actor's clip layers.
struct FACE_LAYERS {
    int32_t firstWord;  // 1 for the announcers
    int32_t clip;       // 0 none
    float elapsed;
    float length;  // seconds; 0 loops
    FACE_CLIP_END end;
    COURT_ACTOR* actor;
    int32_t lookWord;  // the look-at target's kind (0 none, 1 a point, 2 the ball)
    int32_t blinkClip;  // the procedural layer's clip (blink or glance), 0 none
    float blinkElapsed;
    FACE_CLIP_END blinkEnd;
};

void FaceClip_Reset(FACE_LAYERS* layers);
// 0 for a clip outside the catalogue (nothing plays, nothing is kept).
int32_t FaceClip_Play(FACE_LAYERS* layers, int32_t clip, FACE_CLIP_END end, COURT_ACTOR* actor, float blend);
void FaceClip_Update(FACE_LAYERS* layers, const VECTOR4* target, float dt, const void* look);
// The catalogue: seconds of a one-shot or procedural clip, 0 for a looping one, -1 outside.
float FaceClip_GetLength(int32_t clip);
