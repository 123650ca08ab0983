/*
 * Turns calls and spreads into behaviours for single attackers. Each request builds its own floor
 * spot set on the stack, takes the spots already spoken for out of its free mask, picks the
 * nearest spot left and starts a move there. Nothing is remembered here between requests; what
 * lasts is held by the behaviours, the set pieces and the team's play block.
 */
#include "basketball/code/ai/spotcalls.h"

#include <cfloat>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/motionact.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/offence_local.h"
#include "basketball/code/floorspot.h"
#include "basketball/code/ai/setpiece.h"

using namespace offence;

namespace {

constexpr float kOnSpotSq = 14864.486f;  // 121.92 cm
constexpr float kPlayCallReach = 670.56f;
constexpr uint32_t kTeamPlayUserFlag = 0x1u;
// The set piece a coach's call starts.
constexpr int32_t kSetPieceOfCall[OFF_CALLS] = {0, 2, 3, 0, 4, 1};

int32_t IdOf(const COURT_ACTOR* a) { return a != nullptr ? Actor_GetTeamNumber(const_cast<COURT_ACTOR*>(a)) : 0; }

// The free spot of the mask nearest the player, -1 when none is left.
int32_t NearestFree(COURT_ACTOR* player, uint32_t mask)
{
    int32_t spot = 0;
    return FloorSpot_FindNearestForPlayer(player, &spot, mask, 0) != 0 ? spot : -1;
}

}  // namespace

void Off_SendToSpot(const VECTOR4* spot, COURT_ACTOR* player, int32_t speedClass)
{
    if (spot == nullptr || player == nullptr) return;
    Bhv_StartMoveToSpot(player, spot, speedClass, 0, -FLT_MAX, 0);
}

void Off_AssignSpotsAndSend(TEAM_AI_RECORD* team, FLOOR_SPOT_SET* set)
{
    if (team == nullptr || set == nullptr) return;
    // Taken before the fill, so that players the caller had placed can be told from those the fill
    // adds. The former are not sent anywhere here.
    const uint32_t kept = set->placed;
    FloorSpot_FillRest(set, team);
    for (COURT_ACTOR* a = FirstOf(team); a != nullptr; a = NextOnTeam(a)) {
        const int32_t id = IdOf(a);
        // Bit id - 1 stands for a player: id 3 is 0x4. Skipped are ids out of range, players
        // placed beforehand and players the fill found no spot for.
        if (id < 1 || id > FLOOR_SPOT_PLAYERS || (kept & (1u << (id - 1))) != 0 || (set->placed & (1u << (id - 1))) == 0) continue;
        Bhv_ClearAll(a);
        Off_SendToSpot(&set->points[id - 1], a, 1);
    }
}

void Off_SpreadAroundHolder(COURT_ACTOR* player)
{
    COURT_ACTOR* holder = Holder();
    if (player == nullptr || holder == nullptr || holder->kind != ACTOR_KIND_PLAYER || holder->team == nullptr) return;
    FLOOR_SPOT_SET set;
    FloorSpot_Reset(&set);
    // The player gets the nearest free post spot on paper without being sent to it; the others are
    // then spread over what remains. With no post spot free he is spread like the rest.
    const int32_t spot = NearestFree(player, set.freeSpots & FLOOR_SPOT_POST);
    if (spot >= 0) FloorSpot_Assign(&set, player, spot, 0);
    Off_AssignSpotsAndSend(player->team, &set);
}

void Off_CallPlayerToSpot(COURT_ACTOR* holder, COURT_ACTOR* player, int32_t call)
{
    if (player == nullptr || holder == nullptr || call < 0 || call >= OFF_CALLS) return;
    // The inbounder of a dead ball keeps his job; a call for him is dropped.
    if (Game_GetPhase() == PHASE_DEAD_BALL && player == Ctrl_GetInbounder()) return;
    FLOOR_SPOT_SET set;
    FloorSpot_Reset(&set);
    const int32_t held = NearestFree(holder, set.freeSpots & FLOOR_SPOT_START);
    if (held >= 0) FloorSpot_Assign(&set, holder, held, 0);
    // Read after the holder's assignment, so that a spot taken for him is no longer on offer to
    // the player.
    uint32_t free = set.freeSpots;
    // A player already on his nearest free spot is sent to another one.
    const int32_t s = NearestFree(player, free);
    if (s >= 0) {
        VECTOR4 p{};
        Court_GetSpot(&p, s);
        const VECTOR4 at = Pos(player);
        // Squared floor distance, height ignored. Standing on spot 7 clears 0x80 from the mask.
        if ((at.x - p.x) * (at.x - p.x) + (at.z - p.z) * (at.z - p.z) < kOnSpotSq) free &= ~(1u << s);
    }
    switch (call) {
    case OFF_CALL_SET_PIECE_2: SetPiece_TryStart2(player, 1); return;
    case OFF_CALL_CUT:
        Bhv_SetTeamInboundState(player);
        Bhv_ClearAll(player);
        Bhv_StartCutToBasket(player, nullptr, 1);
        return;
    case OFF_CALL_SET_PIECE_3:
    case OFF_CALL_SET_PIECE_4:
    case OFF_CALL_SET_PIECE_1:
        // The running play id is cleared even with one player a side, where no set piece follows.
        if (TEAM_PLAY_STATE* b = TeamPlay_GetBlock(player->team)) b->playId = 0;
        // The call indexes the table: call 5 starts set piece 1, call 2 starts set piece 3.
        if (Game_GetPlayersPerSide() > 1) SetPiece_StartByCode(kSetPieceOfCall[call], player, 0);
        return;
    default: break;
    }
    const int32_t t = NearestFree(player, free & FLOOR_SPOT_PERIMETER);
    // Nothing has been cleared yet, so without a free perimeter spot the player carries on as he
    // was.
    if (t < 0) return;
    VECTOR4 at{};
    Court_GetSpot(&at, t);
    Bhv_SetTeamInboundState(player);
    Bhv_ClearAll(player);
    Bhv_StartMoveToSpot(player, &at, 1, 0, -FLT_MAX, 0);
    SetPiece_TryStart0(player, 1);
    COURT_ACTOR* mate = TeamAI_FindNearestPlayer(player->team, player, &at);
    // If the nearest mate is the ball holder nobody cuts; the next nearest is not tried.
    if (mate != nullptr && mate != Holder()) {
        Bhv_ClearAll(mate);
        Bhv_StartCutToBasket(mate, nullptr, 1);
    }
}

// Without the user flag in the play block calls are open. With it, a computer holder or one with a
// nonzero control mode allows them; any other holder must have id 1 or 2 and not be too far up the
// floor. With direction -1, z = -600 gives 600 and passes, z = -700 gives 700 and fails.
int32_t Off_IsPlayCallAllowed()
{
    GAME_STATE* g = Game_GetState();
    TEAM_PLAY_STATE* b = g != nullptr ? TeamPlay_GetBlock(g->offence) : nullptr;
    if (b == nullptr || (b->flags & kTeamPlayUserFlag) == 0) return 1;
    COURT_ACTOR* holder = Holder();
    if (holder == nullptr || holder->kind != ACTOR_KIND_PLAYER || holder->team == nullptr) return 0;
    if (IsComputer(holder) || (holder->control != nullptr && holder->control->mode != 0)) return 1;
    const int32_t id = IdOf(holder);
    return (id == 1 || id == 2) && Pos(holder).z * static_cast<float>(Direction(holder)) <= kPlayCallReach ? 1 : 0;
}
