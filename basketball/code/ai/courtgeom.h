// Distances and headings from actors and points to the baskets. The play basket is the one the
// side on offence attacks; the target basket the one the actor's own side attacks. Baskets stand
// at x 0, height 304.8 cm, z = attack direction x 1272.54 cm; distances are horizontal unless said.
#pragma once

#include "core/maths.h"

struct COURT_ACTOR;

// With no side on offence a point reads 3048 cm from the play basket (3048 squared).
float Point_GetDistSqToPlayBasket(const VECTOR4* point);
float Point_GetDistToPlayBasket(const VECTOR4* point);
// With no side on offence the actor's own side's basket is taken.
float Actor_GetDistSqToPlayBasket(const COURT_ACTOR* actor);
float Actor_GetDistToPlayBasket(const COURT_ACTOR* actor);
ANGLE16 Actor_GetAngleToPlayBasket(const COURT_ACTOR* actor);
float Actor_GetDistSqToTargetBasket(const COURT_ACTOR* actor);
float Actor_GetDistToTargetBasket(const COURT_ACTOR* actor);
ANGLE16 Actor_GetAngleToTargetBasket(const COURT_ACTOR* actor);
// From the held ball's position in three dimensions; without a ball as the actor's distance.
float Actor_GetBallDistToTargetBasket(const COURT_ACTOR* actor);
// Horizontal distance to the basket of the side on offence (the +z basket while nobody is).
float Point_GetDistToTargetBasket(const VECTOR4* point);
// The shooter's horizontal distance to the basket of the side on offence (his own side's
// basket while nobody is on offence).
float Actor_GetShotDistance(const COURT_ACTOR* actor);
// Signed distance of a floor point from the three-point line of the basket attacked in that
// direction: positive beyond it (the arc, or the straight corner lines near the end line).
float Court_GetThreePointDistance(const VECTOR4* point, int32_t attackDirection);
