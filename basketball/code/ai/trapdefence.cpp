/*
 * Runs man-to-man defence that sends two defenders at the ball owner when he stands in certain
 * fixed zones. The half-court update runs the man defence first, then the trap check, which keeps
 * a running trap, or ends it and looks for a zone to start another. Zone tests turn z to the
 * offence's direction and try each zone on both sides of the court. One shared state holds the
 * trap, so only one runs at a time, and leaving the set ends it. The longer-court updates only
 * hand the team back to its default set.
 */
#include "basketball/code/ai/trapdefence.h"

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/doubleteam.h"
#include "basketball/code/ai/doubleteamhelp.h"
#include "basketball/code/ai/mandefence.h"
#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/ai/teamsituation.h"

using namespace teamplay;

namespace {

// x min, x max, z min, z max (z along the attack)
constexpr TRAP_ZONE kZones[TRAP_ZONE_COUNT] = {
    {0.0f, 304.8f, 822.96f, 1432.56f},       // the low block and baseline beside the lane
    {304.8f, 762.0f, 1066.8f, 1432.56f},     // the baseline corner
    {396.24f, 762.0f, 0.0f, 365.76f},        // the frontcourt sideline past half court
    {396.24f, 762.0f, -365.76f, 0.0f},       // the backcourt sideline before half court
    {396.24f, 762.0f, -1432.56f, -365.76f},  // the deep backcourt sideline
};
// Highest zone index tried for each extent, with zone 1 skipped: extent 0 tries zone 0 only,
// extent 2 tries 0, 2 and 3.
constexpr int32_t kZoneCountByExtent[4] = {1, 2, 3, 4};
// A trap lasts until the owner is this far outside its zone, so a player on the edge does not
// start and end it by turns.
constexpr float kKeepMargin = 30.48f;

// Zone, side and first keep their old values after a trap ends, so read them only while active is
// set.
TRAP_STATE g_trap;

bool InPostUpMove(const COURT_ACTOR* a)
{
    const uint32_t k = MoveKind(a);
    return k == 0x1E || k == 0x1F;
}

}  // namespace

const TRAP_ZONE* TrapZone_Get(int32_t zone) { return zone >= 0 && zone < TRAP_ZONE_COUNT ? &kZones[zone] : nullptr; }

int32_t TrapZone_Contains(const VECTOR4* p, int32_t zone, float margin, int32_t side)
{
    const TRAP_ZONE* z = TrapZone_Get(zone);
    if (z == nullptr || p == nullptr) return 0;
    const float along = p->z * static_cast<float>(Game_GetOffenseDirection() < 0 ? -1 : 1);
    const float across = side == 1 ? -p->x : p->x;
    return along > z->zMin - margin && along < z->zMax + margin && across > z->xMin - margin && across < z->xMax + margin ? 1 : 0;
}

int32_t Trap_IsPlayerInZone(COURT_ACTOR* player, int32_t skipCorner)
{
    if (player == nullptr) return 0;
    const VECTOR4 p = Pos(player);
    for (int32_t i = 0; i < TRAP_ZONE_COUNT; ++i) {
        if (i == 1 && skipCorner) continue;
        // The zones do not overlap, so the first hit decides: in zone 0 without a post-up move the
        // answer is 0.
        if (TrapZone_Contains(&p, i, 0.0f, 0) || TrapZone_Contains(&p, i, 0.0f, 1)) return i != 0 || InPostUpMove(player) ? 1 : 0;
    }
    return 0;
}

int32_t Trap_IsActive() { return g_trap.active; }
const TRAP_STATE* Trap_GetState() { return &g_trap; }

void Trap_End()
{
    // The second defender is released only if he still runs the double team, so a behaviour he has
    // since taken up is left alone.
    if (g_trap.active && g_trap.second != nullptr && Bhv_IsDoubleTeaming(g_trap.second)) Bhv_EndDoubleTeam(g_trap.second, 0);
    g_trap.second = nullptr;
    g_trap.active = 0;
}

void Trap_Start(COURT_ACTOR* o, TEAM_AI_RECORD* team, const VECTOR4* p, int32_t zone, int32_t side)
{
    if (o == nullptr || team == nullptr || Game_GetPhase() != PHASE_LIVE || g_trap.active) return;
    if (zone == 0 && !InPostUpMove(o)) return;
    COURT_ACTOR* a = Defense_FindMatchedPlayer(o);
    if (a == nullptr) a = TeamAI_FindNearestPlayer(team, nullptr, p);
    COURT_ACTOR* b = Mvs_ChooseSecondTrapper(o, a, 1);
    if (b == nullptr) b = TeamAI_FindNearestPlayer(team, a, p);
    if (a == nullptr || b == nullptr) return;
    g_trap.zone = zone;
    g_trap.side = side;
    g_trap.first = a;
    g_trap.second = b;
    g_trap.active = 1;
    Bhv_StartDoubleTeam(b, o, 0);
    Bhv_StartDoubleTeam(a, o, 0);
}

void Trap_Check(TEAM_AI_RECORD* team)
{
    COURT_ACTOR* o = Ctrl_GetBallOwner();
    if (o == nullptr) {
        if (g_trap.active) Trap_End();
        return;
    }
    const VECTOR4 p = Pos(o);
    if (g_trap.active) {
        if (TrapZone_Contains(&p, g_trap.zone, kKeepMargin, g_trap.side)) return;
        Trap_End();
    }
    const int32_t extent = Defense_GetExtent();
    const int32_t n = kZoneCountByExtent[extent < 0 ? 0 : (extent > 3 ? 3 : extent)];
    for (int32_t i = 0; i <= n && i < TRAP_ZONE_COUNT; ++i) {
        if (i == 1) continue;
        if (TrapZone_Contains(&p, i, 0.0f, 0)) {
            Trap_Start(o, team, &p, i, 0);
            return;
        }
        if (TrapZone_Contains(&p, i, 0.0f, 1)) {
            Trap_Start(o, team, &p, i, 1);
            return;
        }
    }
}

void TrapDefense_Enter(TEAM_AI_RECORD* team, int32_t extent)
{
    ManDefense_Enter(team, extent);
    g_trap = TRAP_STATE{};
}

void TrapDefense_Exit(TEAM_AI_RECORD* team)
{
    (void)team;
    Trap_End();
}

void TrapDefense_UpdateHalfCourt(TEAM_AI_RECORD* team)
{
    ManDefense_Update(team);
    const int32_t phase = Game_GetPhase();
    // Trap_Start refuses any phase but live, so with a dead ball the check can only keep or end a
    // trap.
    if (phase == PHASE_LIVE || phase == PHASE_DEAD_BALL) Trap_Check(team);
}

float Defense_GetBallZ()
{
    VECTOR4 b{};
    Ball_GetGameBallPosition(&b);
    return b.z;
}

void TrapDefense_UpdateThreeQuarter(TEAM_AI_RECORD* team)
{
    if (team != nullptr && Defense_GetBallZ() * static_cast<float>(Direction(team->opponent)) > 182.88f) Defense_SetDefaultSet(team);
}

void TrapDefense_UpdateFullCourt(TEAM_AI_RECORD* team) { TrapDefense_UpdateThreeQuarter(team); }
