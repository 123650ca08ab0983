#include "basketball/code/ai/pressdefence.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/defencespot.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/guardspot.h"
#include "basketball/code/ai/mandefence.h"
#include "basketball/code/ai/rumble.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/ai/subscoach.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/trapdefence.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/statstore.h"
#include "basketball/code/violations.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/standings.h"
#include "basketball/code/ai/teamboost.h"

namespace {

enum : int32_t {
    ON_COURT = 5,
    COACH_TENDENCY_NEUTRAL = 2,  // a coach with no leaning either way
    COACH_TENDENCIES = 6,
    TEAM_POINTS_STAT = 29,
};

constexpr int32_t kTendency[COACH_TENDENCIES] = {-2, -1, 0, 1, 2, 3};
constexpr float kPressBreakDepth = 182.88f;  // cm past half court that ends a press

// Press lanes in court centimetres: the lane lines run along the court from 609.6 cm inside the
// attackers' backcourt to the basket they attack (822.96 to 2865.12 from their own baseline);
// a pressing defender stays within the outer limits.
constexpr float kLaneX = 274.32f;
constexpr float kLaneStart = 822.96f - 1432.56f;
constexpr float kLaneEnd = 2865.12f - 1432.56f;
constexpr float kOuterX = 320.04f;
constexpr float kOuterZ = 777.24f;
constexpr float kLaneStep = 152.4f;     // the farthest a lane move goes at once
constexpr float kCourtMargin = 30.48f;  // points this far outside the court still count

// Three keys at coach ratings 0, 50 and 90.
struct JUNK_CURVE {
    float at0, at50, at90;
};
constexpr JUNK_CURVE kMinimumPoints = {40.0f, 20.0f, 10.0f};
constexpr JUNK_CURVE kSingleShare = {1.01f, 0.3f, 0.15f};
constexpr JUNK_CURVE kThreeShare = {1.01f, 0.55f, 0.23f};
constexpr JUNK_CURVE kBigShare = {1.01f, 0.6f, 0.3f};

float Eval(const JUNK_CURVE& c, float r)
{
    if (r <= 0.0f) return c.at0;
    if (r <= 50.0f) return c.at0 + (c.at50 - c.at0) * r / 50.0f;
    if (r <= 90.0f) return c.at50 + (c.at90 - c.at50) * (r - 50.0f) / 40.0f;
    return c.at90;
}

// Hot-zone pulse rows, used in turn.
struct PULSE_ROW {
    uint16_t motor0;
    uint16_t motor1;
    float duration;
    float interval;
};
constexpr PULSE_ROW kPulse[2] = {{0x3800, 0, 0.1f, 0.12f}, {0x3800, 0, 0.1f, 0.28f}};

struct PULSE_STATE {
    int32_t row;
    float last;
};
PULSE_STATE g_pulse = {0, 0.0f};

// Bit 0 of a side's word: its press plays as a trap while the trap test passes.
uint32_t g_trapFlags[2] = {0, 0};

int32_t SideIndex(const TEAM_AI_RECORD* team) { return team != nullptr && team->sideIndex == 1 ? 1 : 0; }

float AttackDirection() { return Game_GetOffenseDirection() < 0 ? -1.0f : 1.0f; }

// Where the segment from `from` to `to` first meets a lane line inside the lanes' span; 0 when
// it meets none.
int32_t LaneCrossing(const VECTOR4& from, const VECTOR4& to, VECTOR4* out)
{
    const float d = AttackDirection();
    float bestT = 2.0f;
    for (float x : {-kLaneX, kLaneX}) {
        const float dx = to.x - from.x;
        if (dx == 0.0f) continue;
        const float t = (x - from.x) / dx;
        if (t <= 0.0f || t > 1.0f || t >= bestT) continue;
        const float z = from.z + (to.z - from.z) * t;
        if (z * d < kLaneStart || z * d > kLaneEnd) continue;
        bestT = t;
    }
    if (bestT > 1.0f) return 0;
    *out = VECTOR4{from.x + (to.x - from.x) * bestT, from.y, from.z + (to.z - from.z) * bestT, 1.0f};
    return 1;
}

// Stops the move from `from` at the first outer limit it crosses.
void HoldInsideLimits(const VECTOR4& from, VECTOR4* point)
{
    float t = 1.0f;
    const float dx = point->x - from.x, dz = point->z - from.z;
    if (point->x > kOuterX && dx > 0.0f) t = std::min(t, (kOuterX - from.x) / dx);
    if (point->x < -kOuterX && dx < 0.0f) t = std::min(t, (-kOuterX - from.x) / dx);
    if (point->z > kOuterZ && dz > 0.0f) t = std::min(t, (kOuterZ - from.z) / dz);
    if (point->z < -kOuterZ && dz < 0.0f) t = std::min(t, (-kOuterZ - from.z) / dz);
    t = std::max(t, 0.0f);
    point->x = from.x + dx * t;
    point->z = from.z + dz * t;
    // A defender already outside the limits is brought back onto them.
    point->x = std::clamp(point->x, -kOuterX, kOuterX);
    point->z = std::clamp(point->z, -kOuterZ, kOuterZ);
}

float DistanceSq(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

bool UserChoosesDefence(const TEAM_AI_RECORD* team)
{
    return Team_GetCoachWord(team, 10) != 0 && team->control != nullptr && (team->control->flags & TEAM_CONTROL_HUMAN) != 0;
}

// Held by the late-game strategy: words 12 of the coach and a defence mode of 3 or 4.
bool HeldByLateStrategy(TEAM_AI_RECORD* team)
{
    const int32_t mode = Strategy_GetDefenseMode(team);
    return Team_GetCoachWord(team, 12) == 0 && Defense_GetSet(team) != DEFSET_NONE && (mode == 3 || mode == 4);
}

// A set a team is already playing in the half court; none and the transition set are no choice.
bool InHalfCourtSet(int32_t set) { return set != DEFSET_NONE && set != DEFSET_TRANSITION && !DefenseSet_IsPress(set); }

int32_t TeamPoints(const TEAM_AI_RECORD* team)
{
    return team != nullptr ? static_cast<int32_t>(StatStore_GetTeamStat(TeamAI_GetGameTeam(team), TEAM_POINTS_STAT, 0)) : 0;
}

}  // namespace

int32_t Defense_GetCoachTendency(const TEAM_AI_RECORD* team)
{
    // The coach's pressure setting (the team's base tendency D, 0 to 1, half by default) moves
    // his leaning: more pressure presses at a smaller deficit, less at a larger one.
    if (team == nullptr) return kTendency[COACH_TENDENCY_NEUTRAL];
    const float pressure = TeamTendency_GetBase(team, 3);
    const int32_t lean = static_cast<int32_t>(std::lround((0.5f - pressure) * 5.0f));
    return kTendency[std::clamp(COACH_TENDENCY_NEUTRAL + lean, 0, COACH_TENDENCIES - 1)];
}

int32_t Defense_GetCoachRating(const TEAM_AI_RECORD* team)
{
    return team != nullptr ? RosterTeam_GetCoachValue57(TeamAI_GetGameTeam(team)) : 50;
}

int32_t Defense_ChooseJunkSet(const int32_t* points, TEAM_AI_RECORD* team, int32_t teamPoints)
{
    const float r = static_cast<float>(Defense_GetCoachRating(team));
    if (points == nullptr || teamPoints <= 0 || static_cast<float>(teamPoints) < Eval(kMinimumPoints, r)) return DEFSET_MAN;
    if (Game_GetPeriod() >= 4 && Game_GetGameClock() <= 180.0f) return DEFSET_MAN;
    float s[ON_COURT];
    for (int32_t i = 0; i < ON_COURT; ++i) s[i] = static_cast<float>(points[i]) / static_cast<float>(teamPoints);
    const float single = Eval(kSingleShare, r);
    if (s[0] > single || s[1] > single || s[2] > single) return DEFSET_BOX_AND_ONE;
    if (s[0] + s[1] + s[2] > Eval(kThreeShare, r)) return DEFSET_ZONE_32;
    if (s[3] + s[4] > Eval(kBigShare, r)) return s[4] < s[3] ? DEFSET_ZONE_23 : 3;
    return DEFSET_MAN;
}

int32_t Defense_AdjustForScore(TEAM_AI_RECORD* team, int32_t set)
{
    if (set == DEFSET_MAN || set == DEFSET_TRANSITION || Team_GetCoachWord(team, 10) != 0) return set;
    const int32_t m = std::abs(Game_GetScoreMargin(team));
    const int32_t t = Defense_GetCoachTendency(team);
    const int32_t period = Game_GetPeriod();
    if ((period < 4 && m <= t + 6) || (period >= 4 && m <= t + 4 && Game_GetGameClock() > 120.0f)) return DEFSET_MAN;
    return set;
}

int32_t Defense_ChooseSet(TEAM_AI_RECORD* team)
{
    if (team == nullptr) return DEFSET_MAN;
    const int32_t current = Defense_GetSet(team);
    if (HeldByLateStrategy(team)) return current;
    if (UserChoosesDefence(team)) {
        const TEAM_DEFENSE* r = Defense_GetRecord(team);
        const int32_t chosen = r != nullptr ? r->baseSet : DEFSET_MAN;
        return DefenseSet_IsPress(chosen) ? DEFSET_MAN : chosen;
    }
    if (InHalfCourtSet(current)) return current;
    int32_t set = DEFSET_MAN;
    if (Game_GetPlayersPerSide() == ON_COURT && team->opponent != nullptr) {
        int32_t points[ON_COURT] = {};
        int32_t n = 0;
        for (COURT_ACTOR* a = team->opponent->onCourt; a != nullptr && n < ON_COURT; a = Actor_NextSameSide(a)) {
            const PLAYER_RECORD* p = Actor_GetRosterPlayer(a);
            points[n++] = p != nullptr ? static_cast<int32_t>(StatStore_GetPlayerStat(p, TEAM_POINTS_STAT, 0)) : 0;
        }
        set = Defense_ChooseJunkSet(points, team, TeamPoints(team->opponent));
    }
    return Defense_AdjustForScore(team, set);
}

int32_t Defense_ChooseLateSet(TEAM_AI_RECORD* team)
{
    if (team == nullptr) return 0;
    const int32_t current = Defense_GetSet(team);
    if (HeldByLateStrategy(team)) return current;
    if (UserChoosesDefence(team)) {
        const TEAM_DEFENSE* r = Defense_GetRecord(team);
        return r != nullptr ? r->baseSet : DEFSET_MAN;
    }
    if (DefenseSet_IsPress(current)) return current;
    const int32_t t = Defense_GetCoachTendency(team);
    const int32_t m = Game_GetScoreMargin(team);
    const int32_t b = -t - 7;
    const float clock = Game_GetGameClock();
    if (Game_GetPeriod() < 4) {
        if (m <= -t - 13) return DEFSET_THREE_QUARTER_PRESS;
        if (m > -t - 12 && m < b) return DEFSET_HALF_PRESS;
    } else if (m < 0) {
        if (clock > 300.0f && m <= b) return DEFSET_THREE_QUARTER_PRESS;
        if (clock >= 120.0f && clock <= 300.0f && m <= b) return DEFSET_FULL_PRESS;
        if (clock < 120.0f && m <= -t - 5) return DEFSET_FULL_PRESS;
    }
    // An opponent on a run is met with the half-court press.
    return team->opponent != nullptr && TeamPlay_GetRotationCount(team->opponent) >= 8 - t ? DEFSET_HALF_PRESS : 0;
}

void Press_Setup(TEAM_AI_RECORD* team, int32_t extent)
{
    (void)extent;
    if (team == nullptr) return;
    g_trapFlags[SideIndex(team)] = 0;
    Defense_AssignPositionMatchups(team);
    Defense_RestoreMatchups(team);
}

void Press_Update(TEAM_AI_RECORD* team)
{
    if (team == nullptr) return;
    ManDefense_Update(team);
    if (Game_GetPhase() != PHASE_LIVE) return;
    const BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr || team->opponent == nullptr) return;
    // Past half court by the attackers' direction, the press gives way to the team's set.
    VECTOR4 at{};
    Ball_GetPosition(ball, &at);
    const float d = static_cast<float>(Game_GetOffenseDirection() < 0 ? -1 : 1);
    if (at.z * d > kPressBreakDepth) Defense_SetDefaultSet(team);
}

void Press_Assign(GUARD_TARGET* out, COURT_ACTOR* defender, COURT_ACTOR* attacker)
{
    ManDefense_Spot(out, defender, attacker);
    TEAM_AI_RECORD* team = defender != nullptr && defender->kind == ACTOR_KIND_PLAYER ? defender->team : nullptr;
    if (out == nullptr || team == nullptr) return;
    // The trap test: the man with the ball stands in one of the trap zones.
    uint32_t& flags = g_trapFlags[SideIndex(team)];
    const bool trapping = attacker != nullptr && attacker == Ctrl_GetBallOwner() && Trap_IsPlayerInZone(attacker, 1);
    flags = trapping ? (flags | PRESS_TRAP_FLAG) : (flags & ~PRESS_TRAP_FLAG);
    VECTOR4 target{};
    if (attacker != nullptr) Actor_GetFloorPosition(attacker, &target);
    Press_KeepInLane(&out->position, attacker != nullptr ? &target : &out->position, defender);
}

uint32_t Press_GetTrapFlags(const TEAM_AI_RECORD* team) { return team != nullptr ? g_trapFlags[SideIndex(team)] : 0; }

void Press_KeepInLane(VECTOR4* point, const VECTOR4* target, COURT_ACTOR* defender)
{
    if (point == nullptr || target == nullptr || defender == nullptr || defender->kind != ACTOR_KIND_PLAYER) return;
    TEAM_AI_RECORD* team = defender->team;
    if (team == nullptr) return;
    if (std::fabs(point->x) > COURT_HALF_WIDTH + kCourtMargin || std::fabs(point->z) > COURT_HALF_LENGTH + kCourtMargin) return;
    VECTOR4 at{};
    Actor_GetFloorPosition(defender, &at);
    if (DistanceSq(at, *point) < kLaneStep * kLaneStep) return;
    const int32_t set = Defense_GetSet(team);
    const bool trap = (DefenseSet_Get(set)->flags & DEFSET_FLAG_TRAP) != 0 || (Press_GetTrapFlags(team) & PRESS_TRAP_FLAG) != 0;
    if (!trap) {
        // A press holds its lanes only while the ball is in the attackers' backcourt.
        if (!DefenseSet_IsPress(set)) return;
        if (Ball_GetGameBall() == nullptr || Defense_GetBallZ() * AttackDirection() >= 0.0f) return;
    }
    COURT_ACTOR* man = Defense_FindMatchedPlayer(defender);
    if (trap && man != nullptr && man != Ctrl_GetBallOwner() && !DefenseSet_IsZone(set)) {
        // Off the ball a trapping defence gives up its men for the lane away from the ball.
        VECTOR4 b{};
        Ball_GetGameBallPosition(&b);
        point->x = b.x >= 0.0f ? -kOuterX : kOuterX;
        return;
    }
    VECTOR4 step = *point;
    const float length = std::sqrt(DistanceSq(at, *point));
    step.x = at.x + (point->x - at.x) * kLaneStep / length;
    step.z = at.z + (point->z - at.z) * kLaneStep / length;
    VECTOR4 lane{};
    VECTOR4 chosen = step;
    if (LaneCrossing(at, *point, &lane) && DistanceSq(lane, *target) < DistanceSq(step, *target)) chosen = lane;
    point->x = chosen.x;
    point->z = chosen.z;
    if (!trap) HoldInsideLimits(at, point);
}

void HotZone_ResetPulse() { g_pulse = PULSE_STATE{0, 0.0f}; }

void HotZone_UpdatePulse()
{
    const int32_t type = Game_GetGameType();
    if (type == 7 || type == 8 || Game_GetPhase() != PHASE_LIVE) return;
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* holder = ball != nullptr ? ball->holder : nullptr;
    // Only a pad feels it.
    if (holder == nullptr || holder->kind != ACTOR_KIND_PLAYER || holder->control == nullptr || holder->control->controllerIndex < 0) return;
    const PLAYER_RECORD* player = Actor_GetRosterPlayer(holder);
    if (player == nullptr) return;
    VECTOR4 at{};
    Actor_GetFloorPosition(holder, &at);
    const int32_t zone = ShotZone_Get(&at);
    if (zone == 0) return;
    bool hot = false;
    for (int32_t i = 0; i < PLAYER_ZONE_CODES && !hot; ++i) {
        const int32_t code = RosterPlayer_GetHotZone(player, i);
        hot = ShotZone_IsHot(code) && ShotZone_ZoneOfCode(code) == zone;
    }
    if (!hot) return;
    const float now = Gameplay_GetTime();
    const PULSE_ROW& row = kPulse[g_pulse.row];
    if (now - g_pulse.last < row.interval) return;
    g_pulse.last = now;
    if (row.motor0 != 0) Rumble_StartMotor(holder->control, row.motor0, row.duration, 0);
    if (row.motor1 != 0) Rumble_StartMotor(holder->control, row.motor1, row.duration, 1);
    g_pulse.row ^= 1;
}
