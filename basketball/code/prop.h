// The prop pool's record: a prop an actor may carry (a towel, a mop, a camera), with the rigid
// body it is drawn from and its render node. The pool is a list owned by the gameplay core; the
// motion pass moves every carried prop with its carrier.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;

enum : int32_t {
    PROP_BODY_FLOATS = 44,  // laid out as the ball's body
    PROP_BODY_POSITION = 0,
    PROP_BODY_VELOCITY = 4,
    PROP_BODY_ORIENTATION = 8,  // quaternion (w, x, y, z), the copy readers take
    PROP_NODE_TUNING = 8,
};

struct PROP_RENDER_NODE {
    MATRIX4 matrices[2];
    float tuning[PROP_NODE_TUNING];
};

struct PROP_RECORD {
    COURT_ACTOR* carrier;  // null: the prop lies where it is
    float body[PROP_BODY_FLOATS];
    PROP_RECORD* next;
    MATRIX4 renderMatrix;
    PROP_RENDER_NODE node;
};
static_assert(offsetof(PROP_RECORD, body) == 4);
static_assert(offsetof(PROP_RECORD, next) == 4 + PROP_BODY_FLOATS * 4);
