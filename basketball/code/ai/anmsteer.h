// The steering instructions of the animation scripts: turns toward baskets, balls and players,
// ballistic jumps that bring a hand to the rim at a clip's token time, slides to a distance from
// the basket, joint anchors and branches on directions between court objects. They set the
// channel's root record, which the channel's root motion plays out frame by frame.
#pragma once

#include <cstdint>

struct ANIM_CHANNEL;
struct COURT_ACTOR;
struct VECTOR4;

// Gravity in feet per second squared, halved: the flight's height term.
constexpr float ANISCRIPT_HALF_GRAVITY = 15.944882f;

// Seconds in the air for the root record's rising velocity: at least 1/60 s; 0.1 without a root
// record; 1.0 when the flight never comes down to the landing height.
float AniScript_FlightTime(COURT_ACTOR* actor, ANIM_CHANNEL* channel);

// The rim parameters (inches): `which` 1 those of the jump to the rim (shared with the alley-oop
// and shot moves), 0 those of the jump to a release point.
enum : int32_t {
    ANISCRIPT_RIM_RELEASE = 0,
    ANISCRIPT_RIM_JUMP = 1,
};
void AniScript_SetRimParameters(int32_t which, float height, float distance);
void AniScript_GetRimParameters(int32_t which, float* height, float* distance);
void AniScript_ResetRimParameters();
// The point moved onto the rim circle of the basket of a side (1: the one at +z): its distance
// from the basket centre becomes rim distance x 2.54 + 24.13 cm and its height rim height x 2.54
// cm in the basket's frame.
void AniScript_PointOnRim(VECTOR4* point, int32_t side, int32_t which);

// The reference heading bits 0x200-0x4000 of SET_GROUND_VELOCITY: toward the target basket, the
// ball, the body heading, the motion target and move headings, the input heading; else the facing.
int32_t AniScript_ReferenceHeading(COURT_ACTOR* actor, uint32_t bits);
