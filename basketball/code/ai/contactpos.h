// Where an actor stands for the touches between bodies, in line: the walks over every actor
// (contact, avoidance) read it once an actor each.
#pragma once

#include "common/code/animation/actor.h"
#include "common/code/animation/motion.h"
#include "core/maths.h"

// The root joint's position, or the motion's when the actor has no pose.
inline VECTOR4 Contact_RootPositionOf(const COURT_ACTOR* a)
{
    if (a->jointMatrices != nullptr)
        return VECTOR4{a->jointMatrices[0].m[3][0], a->jointMatrices[0].m[3][1], a->jointMatrices[0].m[3][2], 1.0f};
    return a->motion != nullptr ? a->motion->current.position : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
}

// A little over a third of the way from the root joint to the motion's position.
inline VECTOR4 Contact_ContactPositionOf(const COURT_ACTOR* actor)
{
    const VECTOR4 root = Contact_RootPositionOf(actor);
    const VECTOR4 m = actor->motion != nullptr ? actor->motion->current.position : root;
    return VECTOR4{root.x + 0.35f * (m.x - root.x), root.y + 0.35f * (m.y - root.y), root.z + 0.35f * (m.z - root.z), 1.0f};
}
