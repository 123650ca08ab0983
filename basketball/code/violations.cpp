#include "basketball/code/violations.h"

#include <cmath>

#include "basketball/code/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "common/code/standins/gamemodes.h"
#include "common/code/standins/saveservices.h"
#include "hpl/code/game/gamedata.h"

namespace {

constexpr FOOT_POINT kFootPoints[FOOT_POINTS] = {
    {4, {1.0f, -8.0f, -7.0f, 1.0f}},
    {4, {-3.0f, -8.0f, 24.0f, 1.0f}},
    {8, {-1.0f, -8.0f, -7.0f, 1.0f}},
    {8, {3.0f, -8.0f, 24.0f, 1.0f}},
};
static_assert(sizeof(kFootPoints) / sizeof(kFootPoints[0]) == FOOT_POINTS);

constexpr float kAttackedHalfZ = 1432.56f;
constexpr float kAttackedHalfX = 775.4f;

float ClampUnit(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

}  // namespace

const FOOT_POINT* Court_GetFootPoints() { return kFootPoints; }

VECTOR4* Court_GetFootPoint(const COURT_ACTOR* player, int32_t index, VECTOR4* out)
{
    if (player == nullptr || index < 0 || index >= FOOT_POINTS) {
        *out = {0.0f, 0.0f, 0.0f, 1.0f};
        return out;
    }
    if (player->jointMatrices == nullptr) return Actor_GetPosition(player, out);
    const FOOT_POINT& f = kFootPoints[index];
    Math_Vec4MulMatrix(&player->jointMatrices[f.bone], &f.offset, out);
    out->w = 1.0f;
    return out;
}

int32_t Court_IsInsideAttackedHalf(const VECTOR4* p, int32_t direction, float margin)
{
    return p->z * static_cast<float>(direction) < kAttackedHalfZ + margin && std::fabs(p->x) < kAttackedHalfX + margin ? 1 : 0;
}

int32_t Court_IsInLaneDepth(const VECTOR4* p, int32_t direction, float margin)
{
    return p->z * static_cast<float>(direction) > COURT_LANE_DEPTH_Z - margin && std::fabs(p->x) < COURT_LANE_HALF_WIDTH + margin ? 1 : 0;
}

int32_t Court_IsInOffensiveZone(const VECTOR4* p, float margin)
{
    const int32_t d = Game_GetOffenseDirection();
    return Court_IsInsideAttackedHalf(p, d, margin) && Court_IsInLaneDepth(p, d, margin) ? 1 : 0;
}

int32_t Court_PlayerIsInOffensiveZone(const COURT_ACTOR* player, float margin)
{
    if (player == nullptr) return 0;
    VECTOR4 p;
    Actor_GetPosition(player, &p);
    return Court_IsInOffensiveZone(&p, margin);
}

float Court_DistanceBeyondArc(const VECTOR4* p, int32_t direction)
{
    const float d = p->z * static_cast<float>(direction);
    if (d > COURT_CORNER_Z) return std::fabs(p->x) - COURT_CORNER_X;
    const float dz = d - COURT_BASKET_Z;
    return std::sqrt(p->x * p->x + dz * dz) - COURT_ARC_RADIUS;
}

float Court_DistanceBeyondArcForOffence(const VECTOR4* p) { return Court_DistanceBeyondArc(p, Game_GetOffenseDirection()); }

int32_t Court_IsPointInZone(const VECTOR4* p, float margin)
{
    const float d = p->z * static_cast<float>(Game_GetOffenseDirection());
    if (d > COURT_CORNER_Z) return p->x - margin > COURT_CORNER_X || p->x + margin < -COURT_CORNER_X ? 1 : 0;
    const float dz = d - COURT_BASKET_Z;
    const float r = COURT_ARC_RADIUS + margin;
    return p->x * p->x + dz * dz > r * r ? 1 : 0;
}

int32_t Court_AreAllInZone(COURT_ACTOR* player)
{
    if (player == nullptr) return 0;
    for (int32_t i = 0; i < FOOT_POINTS; ++i) {
        VECTOR4 p;
        Court_GetFootPoint(player, i, &p);
        if (!Court_IsPointInZone(&p, 0.0f)) return 0;
    }
    return 1;
}

int32_t Court_IsNearBasket(const VECTOR4* p)
{
    const float dir = static_cast<float>(Game_GetOffenseDirection());
    if (p->z * dir < 0.0f) return 0;
    float d;
    if (std::fabs(p->z) > COURT_BASKET_Z) {
        d = std::fabs(p->x);
    } else {
        const float dz = p->z - dir * COURT_BASKET_Z;
        d = std::sqrt(p->x * p->x + dz * dz);
    }
    return d < COURT_RESTRICTED_RADIUS ? 1 : 0;
}

int32_t Court_IsAnyFootNearBasket(const COURT_ACTOR* player)
{
    if (player == nullptr) return 0;
    if (Actor_GetPosZ(player) * static_cast<float>(Game_GetOffenseDirection()) < 0.0f) return 0;
    for (int32_t i = 0; i < FOOT_POINTS; ++i) {
        VECTOR4 p;
        Court_GetFootPoint(player, i, &p);
        if (Court_IsNearBasket(&p)) return 1;
    }
    return 0;
}

int32_t Game_GetHomePoints() { return static_cast<int32_t>(StatStore_GetTeamStat(Game_GetHomeTeam(), 29, 0)); }
int32_t Game_GetAwayPoints() { return static_cast<int32_t>(StatStore_GetTeamStat(Game_GetAwayTeam(), 29, 0)); }

int32_t Game_GetScoreMargin(TEAM_AI_RECORD* side)
{
    const int32_t home = Game_GetHomePoints();
    const int32_t away = Game_GetAwayPoints();
    return side == TeamAI_GetAwayRecord() ? away - home : home - away;
}

float Game_GetShootingFoulFactor()
{
    const float s = GameOptions_GetShootingFoul();
    if (s <= 0.05f) return s;
    const TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    const TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    const bool hh = home->control != nullptr && (home->control->flags & TEAM_CONTROL_HUMAN) != 0;
    const bool ah = away->control != nullptr && (away->control->flags & TEAM_CONTROL_HUMAN) != 0;
    if (hh && ah) return ClampUnit(s - 0.05f);
    if (!hh && !ah) return ClampUnit(s + 0.35f);
    return ClampUnit(s + 0.05f);
}

int32_t Game_IsRestartFromSideline()
{
    return std::fabs(Game_GetState()->restartSpot.x) >= kAttackedHalfX || (Game_GetPeriod() > 3 && Game_GetGameClock() < 120.0f) ? 1 : 0;
}

int32_t Game_IsLateInPeriod()
{
    const float limit = Game_GetPeriod() >= 4 ? 120.0f : 60.0f;
    return Game_GetGameClock() < limit ? 1 : 0;
}
