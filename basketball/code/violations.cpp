/*
 * Answers where players and the ball stand on the court, and turns those answers into rule calls.
 * Game_UpdateViolationCounts drives the checks: it reads the game ball's holder once and hands him
 * to the backcourt, bounds and back-to-basket checks, which raise EVT_ calls when a rule is
 * broken. The counts live in the shared GAME_STATE as timers that run down; the code here refills,
 * pauses and resumes them but doesn't advance them. Court tests mostly multiply z by the attack
 * direction, so one set of limits serves both ends.
 */
#include "basketball/code/ai/defencesteal.h"
#include "basketball/code/statstore.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/violations.h"

#include <cmath>
#include <cstdlib>

#include "basketball/code/ai/courtbounds.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmtoken.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/inbounder.h"
#include "basketball/code/ai/moveframe.h"
#include "common/code/animation/control.h"
#include "common/code/animation/move.h"
#include "common/code/arena/stadium.h"
#include "common/code/animation/anmactor.h"
#include "basketball/code/ai/ballflight.h"
#include "basketball/code/ai/bhvqueries.h"
#include "basketball/code/ai/animsound.h"
#include "basketball/code/ai/whistles.h"
#include "basketball/code/ai/postmove.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/gamerules.h"
#include "basketball/code/ai/drill.h"
#include "core/maths.h"
#include "basketball/code/ai/teamplayactor.h"

namespace {

// Two points on each of bones 4 and 8, mirrored in x. The fourth word is 1 so that the bone's
// translation applies when the offset goes through its matrix.
constexpr FOOT_POINT kFootPoints[FOOT_POINTS] = {
    {4, {1.0f, -8.0f, -7.0f, 1.0f}},
    {4, {-3.0f, -8.0f, 24.0f, 1.0f}},
    {8, {-1.0f, -8.0f, -7.0f, 1.0f}},
    {8, {3.0f, -8.0f, 24.0f, 1.0f}},
};
static_assert(sizeof(kFootPoints) / sizeof(kFootPoints[0]) == FOOT_POINTS);

constexpr float kAttackedHalfZ = 1432.56f;
constexpr float kAttackedHalfX = 775.4f;

// Angles have 65536 steps to a turn, so 30 degrees is 65536 * 30 / 360 = 5461.
constexpr int32_t kChargeLineAngle = 5461;    // 30 degrees
constexpr int32_t kChargeHeadingGap = 21845;  // 120 degrees
constexpr float kBallRadius = 11.811f;


}  // namespace

const FOOT_POINT* Court_GetFootPoints() { return kFootPoints; }

VECTOR4* Court_GetFootPoint(const COURT_ACTOR* player, int32_t index, VECTOR4* out)
{
    // A null player or an index out of range still fills out, with the origin, so callers can use
    // the point without checking the result.
    if (player == nullptr || index < 0 || index >= FOOT_POINTS) {
        *out = {0.0f, 0.0f, 0.0f, 1.0f};
        return out;
    }
    // With no joint matrices, all four indexes give the same point, the actor's position.
    if (player->jointMatrices == nullptr) return Actor_GetPosition(player, out);
    const FOOT_POINT& f = kFootPoints[index];
    Math_Vec4MulMatrix(&player->jointMatrices[f.bone], &f.offset, out);
    out->w = 1.0f;
    return out;
}

// Bounds the sides and the attacked end only. There is no lower limit on z * direction, so a point
// at -500 passes too; Court_IsInOffensiveZone gets its near limit from the lane depth test.
int32_t Court_IsInsideAttackedHalf(const VECTOR4* p, int32_t direction, float margin)
{
    return p->z * static_cast<float>(direction) < kAttackedHalfZ + margin && std::fabs(p->x) < kAttackedHalfX + margin ? 1 : 0;
}

// A positive margin grows the area at its near edge and both sides, a negative one shrinks it.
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

// Signed distance to the three-point line: negative inside, positive beyond. Past COURT_CORNER_Z
// the line runs straight and only |x| counts; elsewhere it is the distance from the attacked
// basket less the arc radius. Multiplying by direction puts that basket at +COURT_BASKET_Z for
// either side.
float Court_DistanceBeyondArc(const VECTOR4* p, int32_t direction)
{
    const float d = p->z * static_cast<float>(direction);
    if (d > COURT_CORNER_Z) return std::fabs(p->x) - COURT_CORNER_X;
    const float dz = d - COURT_BASKET_Z;
    return std::sqrt(p->x * p->x + dz * dz) - COURT_ARC_RADIUS;
}

float Court_DistanceBeyondArcForOffence(const VECTOR4* p) { return Court_DistanceBeyondArc(p, Game_GetOffenseDirection()); }

// The same line as Court_DistanceBeyondArc, as a yes or no for the offence. The point must clear
// the line by more than margin, so one exactly on it fails. The arc case compares squares and
// needs no root.
int32_t Court_IsPointInZone(const VECTOR4* p, float margin)
{
    const float d = p->z * static_cast<float>(Game_GetOffenseDirection());
    if (d > COURT_CORNER_Z) return p->x - margin > COURT_CORNER_X || p->x + margin < -COURT_CORNER_X ? 1 : 0;
    const float dz = d - COURT_BASKET_Z;
    const float r = COURT_ARC_RADIUS + margin;
    return p->x * p->x + dz * dz > r * r ? 1 : 0;
}

// All four foot points must be beyond the line; a single one on or inside it gives 0.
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
    // Behind the basket only the sideways distance counts, so the area is a half circle in front
    // of the basket carried straight back towards the end line.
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
    // A player whose own position is in the other half is turned away before any foot point is
    // worked out.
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

// The margin is seen from side: at home 80, away 75 the away record gets -5. Any other pointer,
// null included, is answered as the home side with +5.
int32_t Game_GetScoreMargin(TEAM_AI_RECORD* side)
{
    const int32_t home = Game_GetHomePoints();
    const int32_t away = Game_GetAwayPoints();
    return side == TeamAI_GetAwayRecord() ? away - home : home - away;
}

float Game_GetShootingFoulFactor()
{
    const float s = GameSettings_GetShootingFoul();
    // A setting this low is returned as it is, so the adjustments below can't raise fouls that
    // were turned down to almost nothing.
    if (s <= 0.05f) return s;
    const TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    const TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    const bool hh = home->control != nullptr && (home->control->flags & TEAM_CONTROL_HUMAN) != 0;
    const bool ah = away->control != nullptr && (away->control->flags & TEAM_CONTROL_HUMAN) != 0;
    // With a setting of 0.5, two human teams give 0.45, none gives 0.85 and one gives 0.55. The
    // clamp matters at the ends: 0.8 with no human team would be 1.15 and becomes 1.
    if (hh && ah) return Math_Clamp01(s - 0.05f);
    if (!hh && !ah) return Math_Clamp01(s + 0.35f);
    return Math_Clamp01(s + 0.05f);
}

// True when the inbounder's spot is at or beyond the side limit, or, wherever he stands, with
// under 120 left on the clock from period 4 on.
int32_t Game_IsRestartFromSideline()
{
    return std::fabs(Inbound_GetStandSpot().x) >= kAttackedHalfX || (Game_GetPeriod() > 3 && Game_GetGameClock() < 120.0f) ? 1 : 0;
}

int32_t Game_IsLateInPeriod()
{
    const float limit = Game_GetPeriod() >= 4 ? 120.0f : 60.0f;
    return Game_GetGameClock() < limit ? 1 : 0;
}

// ---- Violation counts ----

namespace {

struct VIOLATIONS {
    int32_t shotClockExpired;  // the expiry buzzer has sounded
};
VIOLATIONS g_violations;

constexpr float kLaneCount = 4.0f;
constexpr float kDefenceCount = 4.5f;
// Lane counts may run below zero. A lenient player is called after 4.0 + 1.2 = 5.2 of running
// count, a strict one after 4.0.
constexpr float kLenientLimit = -1.2f;
constexpr uint32_t kLenientStateBits = 0x380;

// Slot numbers start at 1 and the count arrays at 0. Null or a number out of range gives -1, which
// must be tested before indexing.
int32_t SlotIndex(const COURT_ACTOR* a)
{
    const int32_t id = a != nullptr ? Actor_GetTeamNumber(const_cast<COURT_ACTOR*>(a)) : 0;
    return id >= 1 && id <= GAME_SLOT_COUNTS ? id - 1 : -1;
}

// Move kinds the counts test.
constexpr int32_t kReturnExemptKind = 0x16;  // may go back over the line
constexpr int32_t kCrossingKind = 0x23;
constexpr int32_t kMoveKindShotFamily = 0x2A;
constexpr int32_t kMoveKindLaneA = 12;
constexpr int32_t kMoveKindLaneB = 44;
constexpr int32_t kMoveKindPostUp = 30;
constexpr int32_t kMoveKindPostUp2 = 31;

int32_t MoveKind(const COURT_ACTOR* a) { return a != nullptr ? MoveState_GetKind(a->moveState) : -1; }

// Either flag will do, so a count whose ancestor is stopped reads as paused even if nobody paused
// the count itself.
bool IsPaused(const GAME_TIMER& t) { return (t.flags & (GAME_TIMER_STOPPED | GAME_TIMER_STOPPED_BY_ANCESTOR)) != 0; }

// Null while nobody holds the ball, and also when the holder is an actor of another kind.
COURT_ACTOR* GameBallHolder()
{
    BALL_RECORD* b = Ball_GetGameBall();
    return b != nullptr && b->holder != nullptr && b->holder->kind == 1 ? b->holder : nullptr;
}

}  // namespace

float Game_GetLaneCountStart() { return kLaneCount; }

// Counts are left full and paused; a lane count starts to run only when Game_CheckLaneCounts
// resumes it.
void Game_ResetLaneCounts()
{
    GAME_STATE* g = Game_GetState();
    for (int32_t i = 0; i < GAME_SLOT_COUNTS; ++i) {
        g->laneCounts[i].time = kLaneCount;
        Timer_Pause(&g->laneCounts[i]);
        g->defenceCounts[i].time = kDefenceCount;
        Timer_Pause(&g->defenceCounts[i]);
    }
}

void Game_ResetViolationState()
{
    g_violations.shotClockExpired = 0;
    Game_ResetLaneCounts();
}

// A player without a slot reads as having a full count, so he never looks close to a violation.
float Game_GetSlotLaneCount(const COURT_ACTOR* player)
{
    const int32_t i = SlotIndex(player);
    return i >= 0 ? Game_GetState()->laneCounts[i].time : kLaneCount;
}

void Game_RefillBackcourtCount() { Game_GetState()->backcourtCount.time = 8.0f; }

// The count is set to 1.0 when the ball is brought across, which gives a short grace before a step
// back is a violation. Exactly zero is not yet over.
int32_t Game_IsPossessionChangeCountOver() { return Game_GetState()->possessionChangeCount.time < 0.0f ? 1 : 0; }

// Exempt when the rule can't apply: no passer, play not live, the rule off, the possession change
// still open or its grace still running. Otherwise only a passer with a foot already in the
// backcourt is exempt.
int32_t Ctrl_IsBackcourtExempt(COURT_ACTOR* passer)
{
    if (passer == nullptr || Game_GetPhase() != PHASE_LIVE || !GameSettings_IsBackcourtViolation()) return 1;
    const GAME_STATE* g = Game_GetState();
    if (g->possessionChanged || !Game_IsPossessionChangeCountOver()) return 1;
    return Player_HasFootInBackcourt(passer, 0.0f);
}

// A shot in the air or just made holds the violation back. Game_CheckShotClockExpiry asks again on
// each update at zero, so a missed shot can still bring the call if the clock hasn't been
// refilled.
int32_t Game_IsShotClockViolationDue()
{
    const int32_t s = Ball_GetGameBall() != nullptr ? Ball_GetGameBall()->state : 0;
    return Game_IsShotClockOn() && s != BALL_STATE_SHOT && s != BALL_STATE_MADE ? 1 : 0;
}

void Game_UpdateViolationCounts()
{
    // The shootout's shooters keep no possession: nothing of theirs is a violation.
    if (GameType_Is7Sub3()) return;
    COURT_ACTOR* h = GameBallHolder();
    Game_UpdateBackcourtCount(h);
    Game_CheckOutOfBounds(h);
    Game_CheckShotClockExpiry();
    Game_CheckBackToBasket(h);
    Game_CheckLaneCounts();
    Rules_UpdateDefensiveThreeSeconds();
}

// possessionChanged tells the two cases apart. While it is set, the side has yet to bring the ball
// across and the backcourt count runs; once it is clear, a foot back over the line is itself the
// violation, after the grace and outside the exempt move.
void Game_UpdateBackcourtCount(COURT_ACTOR* h)
{
    GAME_STATE* g = Game_GetState();
    if (h != nullptr && Player_IsOnOffense(h)) {
        if (Player_HasFootInBackcourt(h, 0.0f)) {
            if (g->possessionChanged) {
                if (IsPaused(g->backcourtCount)) {
                    Timer_Resume(&g->backcourtCount);
                } else if (GameSettings_IsTenSecsHalfCourt() && g->backcourtCount.time <= 0.0f) {
                    Timer_Pause(&g->backcourtCount);
                    EVT_TenSecondViolation();
                }
            } else if (GameSettings_IsBackcourtViolation() && Game_IsPossessionChangeCountOver() && MoveKind(h) != kReturnExemptKind) {
                // The side had brought the ball across and took it back.
                EVT_BackcourtViolation();
            }
            return;
        }
        // Crossing in a marked kind-0x23 move keeps the side's possession change open.
        const int32_t f = MoveKind(h) == kCrossingKind && Mvs_GetRecentMark(h->moveState) ? 1 : 0;
        // A paused count means there is no crossing to settle, so only the possession flag is
        // brought up to date.
        if (IsPaused(g->backcourtCount)) {
            g->possessionChanged = f;
            return;
        }
        // The count keeps running until both feet are clear of the line by this margin, so a
        // player straddling it doesn't stop the count and start it again.
        if (Player_HasFootInBackcourt(h, 45.72f)) return;
        g->possessionChangeCount.time = 1.0f;
        Timer_Resume(&g->possessionChangeCount);
        g->possessionChanged = f;
    } else {
        // A loose ball while the count runs: the count starts again when someone has it.
        BALL_RECORD* b = Ball_GetGameBall();
        // Only a loose ball restarts the count. A pass in flight or a holder on the other side
        // leaves a running count as it is.
        if (b == nullptr || b->state != BALL_STATE_LOOSE || IsPaused(g->backcourtCount)) return;
        g->possessionChangeCount.time = 1.0f;
        Timer_Resume(&g->possessionChangeCount);
    }
    // Reached after a completed crossing or a loose ball. Pausing matters as much as refilling:
    // the next foot in the backcourt finds the count paused and resumes it from 8.
    g->backcourtCount.time = 8.0f;
    Timer_Pause(&g->backcourtCount);
}

void Game_CheckOutOfBounds(COURT_ACTOR* h)
{
    if (h == nullptr || h->kind != ACTOR_KIND_PLAYER || !GameSettings_IsOutOfBounds() || !Stadium_IsLoaded() ||
        Actor_IsInBoundsMargin(h, -152.4f))
        return;
    // Team play's stamp of the player near the line: refreshed while he goes out on purpose.
    const float now = TimerRoot_Get()->time;
    const float since = now - TeamPlay_GetActorTime(h);
    const bool dribbleUsed = h->moveState != nullptr && (h->moveState->moveFlags & MOVE_FLAG_DRIBBLE_USED) != 0;
    // The stamp works as a cycle. After a stamp at 0 the flag is set on updates up to 1.1, left
    // alone between 1.1 and 1.35, then the stamp is renewed. A used dribble, or a player not
    // keeping in bounds, renews it at once.
    if (since > 1.35f || dribbleUsed || !Bhv_KeepsInBounds(h)) {
        TeamPlay_SetActorTime(h, now);
        TeamPlay_SetActorFlags(h, 0x4);
    } else if (since <= 1.1f) {
        TeamPlay_SetActorFlags(h, 0x4);
    }
    VECTOR4 over;
    if (!Actor_AreFeetInBounds(h, &over, -15.24f)) EVT_PlayerOutOfBounds(h);
}

void Game_CheckShotClockExpiry()
{
    GAME_STATE* g = Game_GetState();
    if (g->shotClock.time > 0.0f) {
        g_violations.shotClockExpired = 0;
        return;
    }
    // The horn sounds once per expiry. The latch is cleared above when the clock is positive
    // again, while the violation test below repeats on each update.
    if (!g_violations.shotClockExpired && Game_IsShotClockOptionOn()) {
        AnimSound_ShotClockHorn();
        g_violations.shotClockExpired = 1;
    }
    // Held at zero so the clock doesn't run negative while a shot in the air delays the call.
    g->shotClock.time = 0.0f;
    if (Game_IsShotClockOptionOn() && Game_IsShotClockViolationDue()) EVT_ShotClockViolation();
}

void Game_CheckBackToBasket(COURT_ACTOR* h)
{
    GAME_STATE* g = Game_GetState();
    GAME_TIMER& count = g->backToBasketCount;
    const int32_t direction = Game_GetOffenseDirection();
    // refill gathers the reasons not to count. Each later block runs only while it is false, which
    // also keeps a null holder from being read.
    bool refill = h == nullptr || h->kind != ACTOR_KIND_PLAYER || !GameSettings_IsFiveSecsBackToBasket();
    if (!refill) {
        const int32_t kind = MoveKind(h);
        refill = (!Game_HasPostControlFlags(h) && kind != kMoveKindPostUp && kind != kMoveKindPostUp2) ||
                 Actor_GetPosZ(h) * static_cast<float>(direction) < 0.0f ||
                 std::fabs(Actor_GetPosZ(h)) < (IsPaused(count) ? 853.44f : 883.92f);
    }
    if (!refill) {
        // Only a player with his back to the basket and his dribble still alive is counted.
        const VECTOR4 basket = {0.0f, 0.0f, static_cast<float>(direction) * COURT_BASKET_Z, 1.0f};
        const uint64_t flags = h->moveState != nullptr ? h->moveState->moveFlags : 0;
        refill = !Mvs_HasEndedDribble(h->moveState) || (flags & 0x2000F000u) != 0 || Actor_IsFacingPoint(h, &basket, 16384);
    }
    // One failed condition restores the full count, so separate spells with his back to the basket
    // don't add up.
    if (refill) {
        Game_RefillBackToBasket();
        Timer_Pause(&count);
        return;
    }
    Timer_Resume(&count);
    if (count.time < 0.0f) EVT_FiveSecondViolation(h);
}

void Game_CheckLaneCounts()
{
    GAME_STATE* g = Game_GetState();
    // open means no lane count may run. It stays 1 when the rule is off or play isn't live, and is
    // also 1 with the ball in the other half or neither held nor passed; every offensive player's
    // count is then refilled.
    int32_t open = 1;
    if (GameSettings_IsThreeSecsInKey() && g->phase == PHASE_LIVE) {
        BALL_RECORD* b = Ball_GetGameBall();
        VECTOR4 bp;
        Ball_GetGameBallPosition(&bp);
        const int32_t state = b != nullptr ? b->state : 0;
        open = bp.z * static_cast<float>(Game_GetOffenseDirection()) < 0.0f || (state != BALL_STATE_HELD && state != BALL_STATE_PASSED) ? 1 : 0;
    }
    COURT_ACTOR* holder = GameBallHolder();
    // While the holder shoots, his team-mates' counts in the lane are frozen too, not refilled.
    // Move kind 0x2A doesn't count as shooting here.
    const int32_t shooting = holder != nullptr && Mvs_IsShooting(holder) && MoveKind(holder) != kMoveKindShotFamily ? 1 : 0;
    TEAM_AI_RECORD* offence = g->offence;
    if (offence == nullptr) return;
    for (COURT_ACTOR* r = offence->onCourt; r != nullptr; r = Actor_NextSameSide(r)) {
        const int32_t i = SlotIndex(r);
        if (i < 0) continue;
        GAME_TIMER& count = g->laneCounts[i];
        const int32_t kind = MoveKind(r);
        // The negative margin shrinks the zone, so a player just inside its edge isn't counted.
        // Stepping out refills the count completely.
        if (open || !Court_PlayerIsInOffensiveZone(r, -30.48f)) {
            count.time = kLaneCount;
            Timer_Pause(&count);
        } else if (!shooting && !Mvs_IsBusy(r) && kind != kMoveKindLaneA && kind != kMoveKindLaneB) {
            Timer_Resume(&count);
            float limit = 0.0f;
            // Order matters: the state bits grant leniency even to a player on a controller.
            // Without them a controlled player gets the strict limit, and only the others are
            // asked for leniency through their behaviour.
            if (r->control != nullptr && (r->control->stateBits & kLenientStateBits) != 0)
                limit = kLenientLimit;
            else if (r->control != nullptr && r->control->controllerIndex != -1)
                limit = 0.0f;
            else if (Bhv_IsLaneCountLenient(r))
                limit = kLenientLimit;
            if (limit > count.time) {
                EVT_ThreeSecondViolation(r);
                // One violation ends the pass, so two players over the limit don't raise two calls
                // in one update.
                break;
            }
        } else {
            // Busy, shooting or in an exempt move inside the zone: the count keeps its value and
            // goes on from there afterwards.
            Timer_Pause(&count);
        }
    }
}

void Game_RefillBackToBasket() { Game_GetState()->backToBasketCount.time = Game_GetBackToBasketLimit(Game_GetSkillLevel()); }

void Game_SetSlotCount(GAME_TIMER* count, float value)
{
    if (count != nullptr) count->time = value;
}

float Game_GetSlotCount(const GAME_TIMER* count) { return count != nullptr ? count->time : 0.0f; }

// Leaves the count paused as well as full; the caller must resume it to start counting.
void Game_RefillSlotCount45(GAME_TIMER* count)
{
    if (count == nullptr) return;
    count->time = kDefenceCount;
    Timer_Pause(count);
}

void Game_RefillSlotCount40(GAME_TIMER* count)
{
    if (count == nullptr) return;
    count->time = kLaneCount;
    Timer_Pause(count);
}

// ---- Rule tests of single players and the ball ----

int32_t Game_IsMoveKind2A(uint32_t moveId) { return Move_KindOf(moveId) == 0x2A ? 1 : 0; }

int32_t Game_HasPostControlFlags(const COURT_ACTOR* player)
{
    return player != nullptr && player->control != nullptr && (player->control->stateBits & 0x30000u) != 0 ? 1 : 0;
}

// Looks at the restart spot, not at a player. The side is the one restarting, or the offence when
// none is set, and a spot exactly on the halfway line gives 0.
int32_t Game_IsAttackingForward()
{
    if (Drill_HasFlags(1)) return 0;
    const GAME_STATE* g = Game_GetState();
    const TEAM_AI_RECORD* side = g->restartSide != nullptr ? g->restartSide : g->offence;
    if (side == nullptr || side->gameState == nullptr) return 0;
    if (GameSettings_GetGameType() != 7 && !GameType_Is4Sub2()) return 0;
    return g->restartSpot.z * static_cast<float>(side->gameState->attackDirection) > 0.0f ? 1 : 0;
}

namespace {
// Team play's post-up pair: a player backing his post-up partner down is in contact by design.
bool PostPairBlocksCharge(COURT_ACTOR* attacker, COURT_ACTOR* defender)
{
    // Only the exact partner is excluded; another defender in the way can still draw the charge.
    return Mvs_IsInPostUp(attacker) != 0 && Mvs_GetPostPartner(attacker) == defender;
}
}  // namespace

int32_t Game_TestCharge(COURT_ACTOR* attacker, COURT_ACTOR* defender)
{
    if (attacker == nullptr || defender == nullptr) return 0;
    // A defender under the basket, in a kind-9 move or backed down by his post-up partner draws no
    // charge.
    if (Court_IsAnyFootNearBasket(defender) || MoveKind(defender) == 0x09 || PostPairBlocksCharge(attacker, defender)) return 0;
    const int32_t offLine = Actor_GetOffLineAngle(defender, attacker);
    if (offLine >= kChargeLineAngle) return 0;
    // An attacker who has used his dribble and isn't shooting can't charge, unless the low lock
    // bit of his move is set.
    if (!Mvs_IsShooting(attacker) && attacker->moveState != nullptr && (attacker->moveState->moveFlags & MOVE_FLAG_DRIBBLE_USED) != 0 &&
        (attacker->moveState->lock & 1u) == 0)
        return 0;
    // A passer who has let the ball go is no longer the one driving into the defender.
    if (Mvs_IsPassing(attacker)) return 0;
    if (Actor_GetDistToActor(attacker, defender) > 121.92f) {
        const int32_t toDefender = Actor_GetAngleToActor(attacker, defender);
        // The 16-bit cast wraps the difference to the shorter way round: 256 - 65000 = -64744
        // becomes 792. Without it, two nearly equal headings either side of zero would look a full
        // turn apart.
        const int32_t gap = static_cast<int16_t>(static_cast<uint16_t>(Anm_GetActorFacing(attacker) - toDefender));
        if (std::abs(gap) > kChargeHeadingGap) return 1;
    }
    const int32_t kind = MoveKind(attacker);
    // The remaining case asks for move kind 16 or 17 with the attacker's body towards the
    // defender, within 8192 steps or 45 degrees.
    if ((kind == 16 || kind == 17) && Actor_BodyFacesActor(attacker, defender, 8192) && offLine < kChargeLineAngle) return 1;
    return 0;
}

void Game_CheckHalfCourtTakeBack()
{
    GAME_STATE* g = Game_GetState();
    COURT_ACTOR* c = g->takeBackPlayer;
    COURT_ACTOR* p = GameBallHolder();
    if (c == nullptr || p == nullptr) return;
    // With rotating shooters each player must take the ball back for himself; otherwise a
    // team-mate of the recorded player changes nothing.
    const bool sameAsTakeBack = GameSettings_IsRotatingShooter() ? p == c : p->team == c->team;
    // The new holder takes over only with the game ball in hand and all four foot points beyond
    // the three-point line.
    if (sameAsTakeBack || Actor_GetHeldBall(p) != Ball_GetGameBall() || !Court_AreAllInZone(p)) return;
    Game_SetTakeBackPlayer(p);
}

void Game_CheckBallLow(BALL_RECORD* ball)
{
    if (ball == nullptr || ball != Ball_GetGameBall()) return;
    VECTOR4 p;
    Ball_GetPosition(ball, &p);
    if (Play_IsOnCourt(&p, 0.0f)) return;
    // Off the court the ball is called out only once it is lower than its own diameter, 2 * 11.811
    // = 23.622 at scale 1, so one still high in the air beyond the line stays in play.
    if (p.y < 2.0f * kBallRadius * Ball_GetScale()) EVT_BallOutOfBounds(ball, 0, 0);
}

// Uses the foot margin of Game_CheckOutOfBounds but returns the answer instead of raising the
// event. A recent mark in the player's move suppresses it.
int32_t Player_CheckHeldBallOut(COURT_ACTOR* player)
{
    if (player == nullptr || Game_GetPhase() != PHASE_LIVE || !GameSettings_IsOutOfBounds() || !Stadium_IsLoaded() || Mvs_GetRecentMark(player->moveState)) return 0;
    VECTOR4 over;
    return Actor_AreFeetInBounds(player, &over, -15.24f) ? 0 : 1;
}

int32_t Ball_CanStillScore(const BALL_RECORD* ball)
{
    if (ball == nullptr || ball->state != BALL_STATE_SHOT || (ball->flags & BALL_FLAG_SCORING) == 0) return 0;
    const int32_t phase = Game_GetPhase();
    // The whistle phase is let through so that a shot already in the air can still count after
    // play stops.
    if (phase != PHASE_LIVE && phase != PHASE_WHISTLE) return 0;
    // A faked pass never scores.
    if (ball->owner != nullptr && ball->owner->moveState != nullptr && (ball->owner->moveState->moveFlags & MOVE_FLAG_PASS_FAKE) != 0) return 0;
    return Ball_PhysicsCanScore(ball);
}
