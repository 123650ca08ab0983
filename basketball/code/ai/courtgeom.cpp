/*
 * Turns a point or an actor's position into floor distances and headings to a basket. The two
 * baskets differ only in the sign of z, so a direction of 1 or -1 picks one. The play functions
 * take that sign from the side on offence, the target ones mostly from the actor's own attack
 * direction, and both feed the same helpers. Nothing is cached: game state is read afresh on each
 * call.
 */
#include "basketball/code/ai/courtgeom.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/motion.h"
#include "basketball/code/teamgame.h"
#include "basketball/code/gamestate.h"

namespace {

constexpr float kBasketZ = 1272.54f;
constexpr float kBasketHeight = 304.8f;
constexpr float kCornerDepth = 1005.84f;  // where the arc meets the straight corner lines
constexpr float kCornerLine = 670.56f;
constexpr float kArcRadius = 723.9f;
// Far from any basket: 3048 cm (100 ft). Read as a squared distance it would put every point
// 55 cm from the rim while nobody is on offence.
constexpr float kNoOffenceDistance = 3048.0f;

// Has static lifetime because PositionOf returns a reference to it for an actor without motion.
const VECTOR4 kOrigin = {0.0f, 0.0f, 0.0f, 1.0f};

const VECTOR4& PositionOf(const COURT_ACTOR* actor) { return actor->motion != nullptr ? actor->motion->current.position : kOrigin; }

int32_t DirectionOf(const TEAM_AI_RECORD* team)
{
    return team != nullptr && team->gameState != nullptr ? team->gameState->attackDirection : 1;
}

// Height is ignored. With dir 1, a point at x 400, z 972.54 has dz 300, giving 90000 + 160000 =
// 250000, or 500 cm.
float DistSq(const VECTOR4& p, int32_t dir)
{
    const float dz = static_cast<float>(dir) * kBasketZ - p.z;
    return dz * dz + p.x * p.x;
}

ANGLE16 AngleTo(const VECTOR4& p, int32_t dir) { return Math_Atan2ToAngle(-p.x, static_cast<float>(dir) * kBasketZ - p.z); }

int32_t PlayDirection(const COURT_ACTOR* actor)
{
    const TEAM_AI_RECORD* offence = Game_GetState()->offence;
    return offence != nullptr ? DirectionOf(offence) : Actor_GetAttackDirection(actor);
}

}  // namespace

float Point_GetDistSqToPlayBasket(const VECTOR4* point)
{
    const TEAM_AI_RECORD* offence = Game_GetState()->offence;
    if (offence == nullptr) return kNoOffenceDistance * kNoOffenceDistance;
    return DistSq(*point, DirectionOf(offence));
}

float Point_GetDistToPlayBasket(const VECTOR4* point) { return Math_Sqrt(Point_GetDistSqToPlayBasket(point)); }

float Actor_GetDistSqToPlayBasket(const COURT_ACTOR* actor) { return DistSq(PositionOf(actor), PlayDirection(actor)); }

float Actor_GetDistToPlayBasket(const COURT_ACTOR* actor) { return Math_Sqrt(Actor_GetDistSqToPlayBasket(actor)); }

ANGLE16 Actor_GetAngleToPlayBasket(const COURT_ACTOR* actor) { return AngleTo(PositionOf(actor), PlayDirection(actor)); }

float Actor_GetDistSqToTargetBasket(const COURT_ACTOR* actor)
{
    return DistSq(PositionOf(actor), Actor_GetAttackDirection(actor));
}

float Actor_GetDistToTargetBasket(const COURT_ACTOR* actor) { return Math_Sqrt(Actor_GetDistSqToTargetBasket(actor)); }

ANGLE16 Actor_GetAngleToTargetBasket(const COURT_ACTOR* actor)
{
    return AngleTo(PositionOf(actor), Actor_GetAttackDirection(actor));
}

// The held ball's height counts here: a ball straight below the rim at y 204.8 reads 100 cm, where
// the floor distance would be 0.
float Actor_GetBallDistToTargetBasket(const COURT_ACTOR* actor)
{
    const BALL_RECORD* ball = Actor_GetHeldBall(actor);
    if (ball == nullptr) return Actor_GetDistToTargetBasket(actor);
    VECTOR4 b;
    Ball_GetPosition(ball, &b);
    const float dy = kBasketHeight - b.y;
    const float dz = static_cast<float>(Actor_GetAttackDirection(actor)) * kBasketZ - b.z;
    return Math_Sqrt(b.x * b.x + dy * dy + dz * dz);
}

float Point_GetDistToTargetBasket(const VECTOR4* point) { return Math_Sqrt(DistSq(*point, Game_GetOffenseDirection())); }

float Actor_GetShotDistance(const COURT_ACTOR* actor) { return Actor_GetDistToPlayBasket(actor); }

// Multiplying z by the direction folds both ends into one test. With direction 1, the point x 700,
// z 1100 is past the corner depth and gives 700 - 670.56 = 29.44 beyond the line.
float Court_GetThreePointDistance(const VECTOR4* point, int32_t attackDirection)
{
    const float dir = attackDirection >= 0 ? 1.0f : -1.0f;
    if (dir * point->z > kCornerDepth) return std::fabs(point->x) - kCornerLine;
    return std::hypot(point->x, point->z - dir * kBasketZ) - kArcRadius;
}
