// Which hand holds the ball in a clip at a time, and where the ball is: from the clip's hand
// tokens and the pose of its two hand joints, in the clip's root frame.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct ANM_CLIP;
struct COURT_ACTOR;

// Hand codes: the token types that mark the ball hand from their time on.
enum : int32_t {
    BALL_HAND_ONE = 20,  // joint 14
    BALL_HAND_TWO = 21,  // joint 20
    BALL_HAND_BOTH = 22,
    BALL_HAND_BOTH_B = 23,
};

constexpr int32_t BALL_HAND_ONE_JOINT = 14;
constexpr int32_t BALL_HAND_TWO_JOINT = 20;

// The code of the last hand token at or before t (mirrored clips swap 20 and 21); the default
// when there is none.
int32_t Anm_GetBallHandAt(const ANM_CLIP* clip, int32_t defaultCode, float t);
// The code of the clip's first hand token, or 0.
int32_t Anm_GetFirstBallHand(const ANM_CLIP* clip);
// The ball point in the hand the clip names at t, relative to the clip's root, times scale;
// returns 1. With a code none of 20-23, *out is left as it was (then scaled).
int32_t Anm_GetBallOffsetAt(const ANM_CLIP* clip, VECTOR4* out, float scale, float t, int32_t defaultCode);
// The ball point at t in the clip's frame at t0: the offset turned by the clip's root angle at
// t, plus the scaled root motion from t0 to t.
void Anm_GetBallPointAt(const ANM_CLIP* clip, VECTOR4* out, float scale, float t0, float t, int32_t defaultCode);
void Anm_GetBallPointFromStart(const ANM_CLIP* clip, VECTOR4* out, float scale, float t, int32_t defaultCode);
// The clip's root motion from t0 to t1 times scale (w 0); returns the root angle change.
int32_t Anm_GetRootDeltaScaled(const ANM_CLIP* clip, VECTOR4* out, float scale, float t0, float t1);

// Where the ball in the actor's hand (move flag 0x1 hand one, else 0x2 hand two) will be at game
// time T if its clip plays on: the clip time held to the clip, the hand point there, turned and
// moved by the clip's root from now, then placed by the actor's facing and position. 0 (and the
// actor's position) without a hand bit or a clip.
int32_t Mvs_PredictActorBallPoint(COURT_ACTOR* actor, VECTOR4* out, float gameTime);
