// Damped springs: cameras, menu elements and on-screen objects follow their goals through these
// instead of jumping. Three kinds share one integrator (angle, float, four-float vector). The
// caller sets the target whenever it likes and steps the spring once a frame by the frame time;
// the step is cut into sub-steps so that a stiff spring stays stable.
#pragma once

#include <cstddef>
#include <cstdint>

// Angles are 1/65536 of a turn; only the low 16 bits of target and position take part.
struct ANGLE_SPRING {
    int32_t target;
    int32_t position;  // grows without wrapping
    int32_t velocity;  // angle units per second
    float stiffness;
    float damping;
};
static_assert(sizeof(ANGLE_SPRING) == 20);

struct FLOAT_SPRING {
    float target;
    float position;
    float velocity;
    float stiffness;
    float damping;
};
static_assert(sizeof(FLOAT_SPRING) == 20);

struct alignas(16) VECTOR_SPRING {
    float target[4];
    float position[4];
    float velocity[4];
    float stiffness;
    float damping;
};
static_assert(offsetof(VECTOR_SPRING, position) == 16);
static_assert(offsetof(VECTOR_SPRING, velocity) == 32);
static_assert(offsetof(VECTOR_SPRING, stiffness) == 48);
static_assert(offsetof(VECTOR_SPRING, damping) == 52);
static_assert(sizeof(VECTOR_SPRING) == 64);

// Sub-step length: dt when speed is 0, else min(dt, max(dt / 10, |distance / (4 speed)|)).
float Spring_SubStep(float dt, float distance, float speed);

void Spring1D_Init(ANGLE_SPRING* spring, int32_t start, float stiffness, float damping);
void Spring1D_Step(ANGLE_SPRING* spring, float dt);

void Spring1D_InitFloat(FLOAT_SPRING* spring, float start, float stiffness, float damping);
void Spring1D_StepFloat(FLOAT_SPRING* spring, float dt);
// Sets the target, steps by dt and returns the new position.
float Spring1D_TrackFloat(FLOAT_SPRING* spring, float target, float dt);

// start: four floats.
void Spring_Init(VECTOR_SPRING* spring, const float* start, float stiffness, float damping);
void Spring_Step(VECTOR_SPRING* spring, float dt);

// *value = value x factor truncated toward zero; returns the new value.
int32_t Int_ScaleByFloat(int32_t* value, float factor);
