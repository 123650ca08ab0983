// Timeouts called from the pause flow (a popup that lets the user of a side call one of the side's
// timeout kinds) and by the game itself in a foul situation, and the tracked scene point: a
// spring-smoothed point with its presentation record (start and end points, colour, strength,
// radius) that the running game updates every frame and the arena drawing reads.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/content/spring.h"
#include "core/maths.h"

struct MENU_CONTROLLER;
struct COURT_ACTOR;

enum : int32_t {
    TRACKED_POINT_FIXED = 0,
    TRACKED_POINT_FOLLOW = 1,
    TRACKED_POINT_FOLLOW_OTHER = 2,
    TRACKED_POINT_RECORD_BYTES = 44,
    TRACKED_POINT_STATE_BYTES = 272,
};

// The presentation record.
struct TRACKED_POINT_RECORD {
    VECTOR4 start;
    VECTOR4 end;
    uint32_t colour;  // 0x00RRGGBB
    float strength;
    float radius;
};
static_assert(sizeof(TRACKED_POINT_RECORD) == TRACKED_POINT_RECORD_BYTES);

// A light-style record the drawing reads.
struct TRACKED_POINT_LIGHT {
    VECTOR4 position;
    VECTOR4 direction;  // unit, start to end
    uint32_t colour;
    float strength;
    float radius;
    int32_t mode;
    int32_t following;  // 1 while an object is followed
};

struct alignas(16) TRACKED_POINT_STATE {
    int32_t mode;
    int32_t pad0[3];
    VECTOR4 fixed;
    const VECTOR4* followed;       // mode 1: the object's position
    const VECTOR4* followedOther;  // mode 2
    int32_t pad1[2];
    VECTOR4 current;  // the smoothed point
    VECTOR_SPRING spring;
    TRACKED_POINT_RECORD record;
    TRACKED_POINT_RECORD previous;
    float stiffness;
    float damping;
    int32_t reserved[12];
};
static_assert(sizeof(TRACKED_POINT_STATE) == TRACKED_POINT_STATE_BYTES);

// Nothing when the controller's pad plays for no side or the side has no timeout to call.
void Timeout_RequestFromPause(MENU_CONTROLLER* controller);
void Timeout_AutoRequest(MENU_CONTROLLER* controller);

const TRACKED_POINT_STATE* TrackedPoint_GetState();
void TrackedPoint_SetFixed(const VECTOR4* point);
void TrackedPoint_FollowObject(const VECTOR4* position);
void TrackedPoint_FollowOther(const VECTOR4* position);
void TrackedPoint_SetStart(const VECTOR4* point);
void TrackedPoint_SetEnd(const VECTOR4* point);
void TrackedPoint_SetColour(uint32_t colour);
void TrackedPoint_SetStrength(float strength);
void TrackedPoint_SetRadius(float radius);
void TrackedPoint_SaveRecord(TRACKED_POINT_RECORD* out);
int32_t TrackedPoint_RecordSize();
void TrackedPoint_Reset();
void TrackedPoint_Retarget();
void TrackedPoint_Update(float dt);
void TrackedPoint_Snapshot(TRACKED_POINT_LIGHT* out);
TRACKED_POINT_RECORD TrackedPoint_Blend(const TRACKED_POINT_RECORD* a, const TRACKED_POINT_RECORD* b, float t);
