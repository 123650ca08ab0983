// Animation channels: keyed cubic curves evaluated at a time and written into a target (a float
// array, a matrix or a packed colour).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/hash.h"

// An animated component: n cubic segments between n + 1 ascending key times.
struct ANIM_TRACK {
  uint16_t segmentCount;
  uint16_t cursor;  // the segment found last
  uint32_t looping;
  float* times;         // n + 1
  float* coefficients;  // n groups of (a, b, c, d)
};
static_assert(sizeof(ANIM_TRACK) == 16);

enum : uint32_t {
  CHANNEL_PRESENT_MASK = 0xFFF,
  CHANNEL_CONSTANT_SHIFT = 12,
  CHANNEL_KIND_SHIFT = 24,
  CHANNEL_TARGET_KIND_SHIFT = 27,
};

struct SCENE_ANIM_CHANNEL {
  NAME_HASH nameHash;  // of what it animates
  uint32_t subId;
  uint32_t flags;  // bits 0-11 present, 12-23 constant, 24-26 kind, 27-31 target kind
  float time;      // of the last evaluation
  void* target;
  uint32_t spare;
  uint32_t* tracks;  // a word per constant component, an ANIM_TRACK per animated one
};
static_assert(sizeof(SCENE_ANIM_CHANNEL) == 28);
static_assert(offsetof(SCENE_ANIM_CHANNEL, flags) == 8);
static_assert(offsetof(SCENE_ANIM_CHANNEL, target) == 16);
static_assert(offsetof(SCENE_ANIM_CHANNEL, tracks) == 24);

inline uint32_t AnimChannel_Kind(const SCENE_ANIM_CHANNEL* c) { return (c->flags >> CHANNEL_KIND_SHIFT) & 7; }
inline uint32_t AnimChannel_TargetKind(const SCENE_ANIM_CHANNEL* c) { return c->flags >> CHANNEL_TARGET_KIND_SHIFT; }

float Math_FloatMod(float a, float b);
float AnimTrack_Evaluate(ANIM_TRACK* track, float t);
float AnimTrack_GetStartTime(const ANIM_TRACK* track);
float AnimTrack_GetEndTime(const ANIM_TRACK* track);
void AnimChannel_Evaluate(SCENE_ANIM_CHANNEL* channel, float t);
void AnimChannel_EvaluateInto(SCENE_ANIM_CHANNEL* channel, float t, float* out);
float AnimChannel_GetStartTime(const SCENE_ANIM_CHANNEL* channel);
float AnimChannel_GetEndTime(const SCENE_ANIM_CHANNEL* channel);
int32_t AnimChannel_IsConstant(const SCENE_ANIM_CHANNEL* channel);
// The bytes one evaluation writes at the channel's target (0: it writes nothing).
uint32_t AnimChannel_WriteBytes(const SCENE_ANIM_CHANNEL* channel);
void AnimChannel_Bind(SCENE_ANIM_CHANNEL* channel);
void AnimChannel_Unbind(SCENE_ANIM_CHANNEL* channel);
// Bytes of the channel's track data (for the loader's checks); the tracks must be resolved or
// lie at the given address.
uint32_t AnimChannel_TrackBytes(const SCENE_ANIM_CHANNEL* channel);
void AnimChannel_SetTarget(SCENE_ANIM_CHANNEL* channel, void* address);
