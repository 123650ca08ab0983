// The animation layer's steps of the motion pass around limb planting: after the pose, the feet
// of the court's players that came down are held where they landed; the pass plants whatever
// limb has a weighted contact; the second pass stretches this frame's travel of a stretched move
// and pins the limbs to it.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// A foot counts as down below this ankle height, and as still below the first speed; a held foot
// lets go above the release speed or when the clip's foot is farther than the stretch from the hold.
constexpr float FOOT_HOLD_HEIGHT = 12.0f;         // cm
constexpr float FOOT_HOLD_STILL_SPEED = 60.0f;    // cm/s
constexpr float FOOT_HOLD_RELEASE_SPEED = 150.0f; // cm/s
constexpr float FOOT_HOLD_MAX_STRETCH = 5.0f;     // cm
constexpr float FOOT_HOLD_REACH = 0.995f;         // of the leg's length, hip to the held point
constexpr float FOOT_HOLD_MISS = 1.0f;            // cm the planted foot may end from its point

void Anm_PostPose(COURT_ACTOR* actor);
// Some limb contact is weighted, or the root is stretched: the pass plants and poses again.
int32_t Anm_NeedsLimbPlanting(COURT_ACTOR* actor);
void Anm_SecondPass(COURT_ACTOR* actor);
// After the last pose: a held foot the leg could not bring to its point lets go (it slides).
void Anm_SettleFootHolds(COURT_ACTOR* actor);
// Whether the foot of leg limb 2 or 3 is held, and where.
int32_t Anm_IsFootHeld(const COURT_ACTOR* actor, int32_t limb, struct VECTOR4* at);
