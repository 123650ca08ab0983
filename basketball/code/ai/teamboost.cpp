/*
 * Keeps a timed rating boost for the two sides in g_boosts and maps floor spots to numbered
 * shooting zones. TeamBoost_Activate spends a use and starts the time, TeamBoost_Update runs it
 * down, and the rating and kind-3 queries find an actor's record through SideOf.
 * TeamBoost_ResetAll must run first, as the records start with no uses and would refuse a boost.
 * The zone half keeps no state: ShotZone_GetHotColdValue takes the actor's zone from ShotZone_Get
 * and looks for it among the player's stored codes.
 */
#include "basketball/code/ai/teamboost.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/referees.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/standings.h"
#include "common/code/roster/playerrec.h"
#include "core/maths.h"

namespace {

constexpr float kBasketZ = 1272.54f;
constexpr float kZoneNear = 182.88f;
constexpr float kZoneMid = 426.72f;
constexpr float kZoneFar = 883.92f;
constexpr float kDurationShare = 0.4f;
constexpr float kPi = 3.14159265f;

TEAM_BOOST g_boosts[TEAM_BOOST_RECORDS];

// The away team is side 1 and any other team side 0; -1 stands for no actor or no team and fails
// ValidSide.
int32_t SideOf(const COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->team == nullptr) return -1;
    return actor->team == TeamAI_GetAwayRecord() ? 1 : 0;
}

bool ValidSide(int32_t side) { return side >= 0 && side < 2; }

bool Covers(int32_t kind, int32_t moveType)
{
    switch (kind) {
    case 1: return moveType == 17 || moveType == 18;
    case 2: return moveType == 10 || moveType == 11 || moveType == 12 || moveType == 14 || moveType == 20;
    case 3: return moveType == 19;
    // Kind 0, which a reset leaves behind, lands here too, so a caller has to check timeLeft
    // before it relies on the kind.
    default: return moveType == 7 || moveType == 9;
    }
}

float BaseFactor(int32_t kind)
{
    switch (kind) {
    case 1: return 0.17f;
    case 2: return 0.1f;
    default: return 0.15f;
    }
}

// The head coach's level bytes 28-30 the kind leans on, as a share of their top level.
float CoachAttribute(int32_t kind, const COURT_ACTOR* actor)
{
    if (Game_GetGameType() == 0) return 1.0f;
    const STAFF_RECORD* coach = RosterTeam_GetHeadCoach(TeamAI_GetGameTeam(actor->team));
    if (coach == nullptr) return 1.0f;
    const float b28 = coach->bytes28[0];
    const float b29 = coach->bytes28[1];
    const float b30 = coach->bytes28[2];
    switch (kind) {
    // Three levels of 4 give 12 / 12 = 1; levels 3, 2 and 1 give 6 / 12 = 0.5.
    case 1: return (b28 + b29 + b30) / 12.0f;
    case 2: return b29 / 4.0f;
    default: return b28 / 4.0f;
    }
}

}  // namespace

void TeamBoost_ResetAll(int32_t period)
{
    const int32_t uses = period < 5 ? 2 : 1;
    for (TEAM_BOOST& b : g_boosts) b = TEAM_BOOST{0, 0.0f, uses};
}

float TeamBoost_GetDuration() { return kDurationShare * Game_GetShotClockLength(); }

void TeamBoost_Activate(int32_t side, int32_t kind)
{
    if (!ValidSide(side)) return;
    TEAM_BOOST& b = g_boosts[side];
    if (b.usesLeft <= 0 || b.timeLeft > 0.0f) return;
    b.kind = kind;
    --b.usesLeft;
    b.timeLeft = TeamBoost_GetDuration();
}

void TeamBoost_Update(float dt)
{
    if (Game_GetTimeoutTimeLeft() > 0.0f) return;
    const int32_t type = Game_GetGameType();
    if (type == 7 || type == 8) return;
    for (int32_t side = 0; side < 2; ++side) {
        TEAM_BOOST& b = g_boosts[side];
        b.timeLeft = b.timeLeft - dt > 0.0f ? b.timeLeft - dt : 0.0f;
    }
}

int32_t TeamBoost_GetRatingBonus(const COURT_ACTOR* actor, int32_t moveType, int32_t value)
{
    const int32_t side = SideOf(actor);
    if (!ValidSide(side)) return 0;
    const TEAM_BOOST& b = g_boosts[side];
    if (b.timeLeft <= 0.0f || !Covers(b.kind, moveType) || Gameplay_GetTime() == 0.0f) return 0;
    // Kind 1 with a coach share of 0.5 and a value of 80 gives 0.17 * 0.5 * 80 = 6.8, so a bonus
    // of 7.
    return Math_RoundToInt(BaseFactor(b.kind) * CoachAttribute(b.kind, actor) * static_cast<float>(value));
}

int32_t TeamBoost_IsKind3Running(const COURT_ACTOR* actor)
{
    const int32_t side = SideOf(actor);
    return ValidSide(side) && g_boosts[side].kind == 3 && g_boosts[side].timeLeft > 0.0f ? 1 : 0;
}

float TeamBoost_GetTimeLeft(int32_t side) { return ValidSide(side) ? g_boosts[side].timeLeft : 0.0f; }
int32_t TeamBoost_GetKind(int32_t side) { return ValidSide(side) ? g_boosts[side].kind : 0; }
int32_t TeamBoost_GetUsesLeft(int32_t side) { return ValidSide(side) ? g_boosts[side].usesLeft : 0; }

// ---- Shooting zones ----

int32_t ShotZone_Get(const VECTOR4* position)
{
    if (position == nullptr) return 0;
    const int32_t direction = Game_GetOffenseDirection() < 0 ? -1 : 1;
    const float dx = position->x;
    const float dz = position->z - static_cast<float>(direction) * kBasketZ;
    const float d = std::sqrt(dx * dx + dz * dz);
    if (d < kZoneNear || d > kZoneFar) return 0;
    // From the baseline on the +x side round the front of the basket to the other baseline.
    float angle = std::atan2(-static_cast<float>(direction) * dz, dx);
    // Straight in front of the basket the angle is pi / 2, which is sector 1 of 3 or 2 of 5.
    // Behind the baseline it is negative and raised to 0, so a spot there falls in the first
    // sector on either side.
    if (angle < 0.0f) angle = 0.0f;
    auto sector = [angle](int32_t n) {
        const int32_t s = static_cast<int32_t>(angle / (kPi / static_cast<float>(n)));
        // An angle of pi divides out to n itself, one past the last sector, hence the cap.
        return s < n - 1 ? s : n - 1;
    };
    if (Court_GetThreePointDistance(position, direction) > 0.0f) return 9 + sector(5);
    if (d > kZoneMid) return 4 + sector(5);
    return 1 + sector(3);
}

int32_t ShotZone_IsHot(int32_t code) { return code >= 1 && code <= SHOT_ZONES ? 1 : 0; }
int32_t ShotZone_IsNotHot(int32_t code) { return ShotZone_IsHot(code) ? 0 : 1; }
// Codes 1-13 are hot and stay as they are; 14-26 are cold, so 14 is zone 1 and 26 is zone 13.
int32_t ShotZone_ZoneOfCode(int32_t code) { return code < SHOT_ZONES + 1 ? code : code - SHOT_ZONES; }

float ShotZone_GetHotColdValue(const COURT_ACTOR* actor)
{
    const PLAYER_RECORD* player = Actor_GetRosterPlayer(actor);
    if (player == nullptr) return 0.0f;
    VECTOR4 at{};
    Actor_GetFloorPosition(actor, &at);
    const int32_t zone = ShotZone_Get(&at);
    if (zone == 0) return 0.0f;
    const float value = zone <= 3 ? 0.04f : zone <= 8 ? 0.05f : 0.03f;
    for (int32_t i = 0; i < PLAYER_ZONE_CODES; ++i) {
        const int32_t code = RosterPlayer_GetHotZone(player, i);
        // Empty and out-of-range codes are passed over; the first code for this zone decides, even
        // if a later one disagrees.
        if (code <= 0 || code > 2 * SHOT_ZONES || ShotZone_ZoneOfCode(code) != zone) continue;
        return ShotZone_IsHot(code) ? value : -value;
    }
    return 0.0f;
}
