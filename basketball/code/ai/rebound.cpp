/*
 * Keeps each defender between an assigned attacker and the basket while a shot is up, then
 * releases some of them to the ball. Bhv_SetReboundReactions clears the shared slot table and
 * stores each player's timing on his behaviour stack, and Bhv_StartBoxOut puts the state on a
 * defender. Bhv_BoxOutUpdate then reads his attacker from the table, refreshing it when needed,
 * picks a floor target and steers there. Claims on the ball live in the behaviour frames, not in
 * the table, so Reb_CountCommitted walks the teammates' top frames to enforce the limit.
 */
#include "basketball/code/ai/rebound.h"

#include <algorithm>
#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballflight.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/crash.h"
#include "basketball/code/ai/guardspot.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/motion.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/contact.h"
#include "core/random.h"
#include "basketball/code/gametimer.h"

namespace {

constexpr float kPredict = 1.0f / 15.0f;
constexpr float kStandMin = 91.44f;
constexpr float kStandMax = 426.72f;
constexpr float kSpacing = 15.24f;
constexpr float kSpacingFreeThrow = 45.72f;
constexpr float kLateralLimit = 60.96f;
constexpr float kNear = 45.72f;
// The square of 30.48 cm/s, compared with the squared horizontal speed to spare a square root.
constexpr float kSlowBallSquared = 929.03f;
constexpr float kFreeThrowMax = 731.52f;
constexpr float kFreeThrowFall = 304.8f;
constexpr float kCourtShrink = -30.48f;
constexpr float kFarSquared = 15240.0f * 15240.0f;
constexpr uint32_t kButtonStance = 0x10;
// Seconds added to the ball's landing time, by rating. These are zero or positive, so a ball
// already flagged as landing is reacted to late, by less for a better rebounder; the kReact values
// below are zero or negative, so he leaves before the landing.
constexpr CURVE_KEY kReactLandingNow[] = {{35.0f, 0.3f}, {50.0f, 0.25f}, {75.0f, 0.15f}, {99.0f, 0.0f}};
constexpr CURVE_KEY kReact[] = {{35.0f, 0.0f}, {50.0f, -0.2f}, {75.0f, -0.65f}, {99.0f, -1.05f}};
constexpr CURVE_KEY kAssignDistance[] = {{0.0f, 1.0f}, {609.6f, 0.0f}};
// The angles are 16-bit turns: 10923 is 60 degrees, 16384 is 90 and 32768 is 180.
constexpr CURVE_KEY kAssignAngle[] = {{10923.0f, 1.0f}, {16384.0f, 0.7f}, {32768.0f, 0.0f}};

template <int32_t N> float Eval(const CURVE_KEY (&keys)[N], float x) { return Math_InterpolateKeys(keys, N, x); }

// One table serves whichever side is defending, so it must be cleared when a new shot goes up.
// Index 0 holds slot 1, and a null entry is a defender without an attacker.
struct BOXOUT_TABLE {
    COURT_ACTOR* slots[BOXOUT_SLOTS];
    float nextRefresh;
};
BOXOUT_TABLE g_boxOut;


bool FreeThrow() { return Game_GetPhase() == PHASE_FREE_THROWS; }

// The defender's team slot, 1..5 by his place on his side's court list; 0 off it.
int32_t SlotOf(const COURT_ACTOR* defender)
{
    if (defender == nullptr || defender->team == nullptr) return 0;
    int32_t slot = 1;
    // The slot is only a place in the list, so a change in the list's order hands a defender
    // another slot together with the attacker stored there.
    for (const COURT_ACTOR* p = defender->team->onCourt; p != nullptr && slot <= BOXOUT_SLOTS; p = Actor_NextSameSide(p), ++slot)
        if (p == defender) return slot;
    return 0;
}

float Radius(const COURT_ACTOR* a) { return a->contact != nullptr ? a->contact->radius : 0.0f; }

VECTOR4 Floor(const COURT_ACTOR* a)
{
    VECTOR4 p{};
    Actor_GetFloorPosition(a, &p);
    return p;
}

float DistanceSquared(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// The opponent the defender's contact pairs him with, if any.
COURT_ACTOR* ContactPartner(const COURT_ACTOR* defender)
{
    COURT_ACTOR* p = defender->contact != nullptr ? defender->contact->partner : nullptr;
    return p != nullptr && p->kind == ACTOR_KIND_PLAYER && p->team != defender->team ? p : nullptr;
}

float AttackerBasketDistanceSquared(COURT_ACTOR* a)
{
    // An attacker with either of the two low flag bits set counts as 152.4 m from the basket,
    // whatever his real position.
    if ((a->flags & 0x3u) != 0) return kFarSquared;
    VECTOR4 basket{};
    Actor_GetTargetBasketPosition(&basket, a);
    return DistanceSquared(Floor(a), basket);
}

// Sees the box-out only while it is the top state. A frame covered by another state gives null, so
// its claim is neither counted nor displaced meanwhile.
BOXOUT_FRAME* TopBoxOut(COURT_ACTOR* p)
{
    BHV_FRAME* top = Bhv_GetTop(Bhv_GetStack(p));
    return top != nullptr && top->state == &BoxOut ? reinterpret_cast<BOXOUT_FRAME*>(top->data) : nullptr;
}

}  // namespace

const BHV_STATE BoxOut = {Bhv_BoxOutUpdate, Bhv_BoxOutExit, BHV_FLAG_DEFENDER_JOB, &BoxOut};

// Distance on the floor plane to the endless line through a and b, not to the segment: the cross
// product divided by the line's length. With a at (0, 0), b at (0, 100) and the point at x 30, z
// 50 it is 3000 / 100 = 30. When a and b coincide there is no direction, and the distance to a is
// returned.
float Geo_AbsDistToLine(const VECTOR4* point, const VECTOR4* a, const VECTOR4* b)
{
    const float dx = b->x - a->x, dz = b->z - a->z;
    const float len = std::sqrt(dx * dx + dz * dz);
    if (!(len > 0.0f)) return std::sqrt(DistanceSquared(*point, *a));
    return std::fabs((point->x - a->x) * dz - (point->z - a->z) * dx) / len;
}

// Zeroing the table also zeroes nextRefresh, so the next refresh is not held back by the
// half-second limit.
void Def_ClearBoxOutAssignments() { g_boxOut = BOXOUT_TABLE{}; }

COURT_ACTOR* Def_GetBoxOutSlot(int32_t slot) { return slot >= 1 && slot <= BOXOUT_SLOTS ? g_boxOut.slots[slot - 1] : nullptr; }

// Out-of-range slots are ignored and null empties a slot. The attacker is not taken out of any
// other slot, so a caller moving him must call Def_RemoveBoxOutAttacker first.
void Def_SetBoxOutSlot(int32_t slot, COURT_ACTOR* attacker)
{
    if (slot >= 1 && slot <= BOXOUT_SLOTS) g_boxOut.slots[slot - 1] = attacker;
}

int32_t Def_IsBoxOutAssigned(const COURT_ACTOR* attacker)
{
    if (attacker == nullptr) return 0;
    for (COURT_ACTOR* s : g_boxOut.slots)
        if (s == attacker) return 1;
    return 0;
}

void Def_RemoveBoxOutAttacker(const COURT_ACTOR* attacker)
{
    for (COURT_ACTOR*& s : g_boxOut.slots)
        if (s == attacker) s = nullptr;
}

// Works in two passes over a table that is not cleared first: contact pairs overwrite their slots,
// then attackers without a defender fill the slots still empty. Existing pairings therefore last
// from one refresh to the next unless contact changes them.
void Def_RefreshBoxOutAssignments()
{
    const float now = Gameplay_GetTime();
    if (now < g_boxOut.nextRefresh) return;
    // Set before the defence is checked, so a call that finds no defending side also uses up the
    // interval.
    g_boxOut.nextRefresh = now + BOXOUT_REFRESH;
    TEAM_AI_RECORD* defence = Game_GetState()->defence;
    if (defence == nullptr) return;
    int32_t guard = 0;
    for (COURT_ACTOR* d = defence->onCourt; d != nullptr && guard < BOXOUT_SLOTS; d = Actor_NextSameSide(d), ++guard) {
        const int32_t slot = SlotOf(d);
        if (slot == 0) continue;
        COURT_ACTOR* partner = ContactPartner(d);
        if (partner == nullptr) partner = Team_GetContactPairPartner(d);
        if (partner == nullptr) continue;
        // Taking him out of his old slot first keeps an attacker in one slot at most. The defender
        // who loses him has an empty slot and can be given another man in the second pass; if two
        // defenders are paired with the same attacker, the later one on the list keeps him.
        Def_RemoveBoxOutAttacker(partner);
        Def_SetBoxOutSlot(slot, partner);
    }
    SCORED_ACTOR order[BOXOUT_SLOTS + 1] = {};
    const int32_t n = defence->opponent != nullptr ? AI_SortTeamPlayersBy(order, defence->opponent, AttackerBasketDistanceSquared) : 0;
    // Greedy: each unassigned attacker in sorted order takes the best defender still free, and
    // that choice is not revisited for later attackers.
    for (int32_t i = 0; i < n; ++i) {
        COURT_ACTOR* attacker = order[i].actor;
        if (attacker == nullptr || Def_IsBoxOutAssigned(attacker)) continue;
        COURT_ACTOR* best = nullptr;
        float bestScore = -1.0f;
        guard = 0;
        for (COURT_ACTOR* d = defence->onCourt; d != nullptr && guard < BOXOUT_SLOTS; d = Actor_NextSameSide(d), ++guard) {
            const int32_t slot = SlotOf(d);
            if (slot == 0 || Def_GetBoxOutSlot(slot) != nullptr) continue;
            // Distance weighs three times as much as angle. A defender at distance 0 with the
            // attacker 90 degrees off scores 0.75 + 0.25 x 0.7 = 0.925; one 609.6 cm away within
            // 60 degrees scores only 0.25.
            const float score = 0.75f * Eval(kAssignDistance, Actor_GetDistToActor(d, attacker)) +
                                0.25f * Eval(kAssignAngle, static_cast<float>(std::abs(Actor_GetOffLineAngle(d, attacker))));
            if (score > bestScore) {
                bestScore = score;
                best = d;
            }
        }
        if (best != nullptr) Def_SetBoxOutSlot(SlotOf(best), attacker);
    }
}

float Def_ReboundReaction(COURT_ACTOR* player, BALL_RECORD* ball)
{
    const float rating = static_cast<float>(Def_GetRating(player, 18));
    const bool now = ball != nullptr && (ball->flags & BALL_FLAG_LANDING_NOW) != 0;
    const float c = now ? Eval(kReactLandingNow, rating) : Eval(kReact, rating);
    const float s = now ? 0.2f : 0.15f;
    return c + (2.0f * Rand_GlobalNextFloat() - 1.0f) * s;
}

void Bhv_SetReboundReactions(BALL_RECORD* ball)
{
    // A new shot: the box-outs are assigned afresh for the side defending it.
    Def_ClearBoxOutAssignments();
    int32_t guard = 0;
    for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr && guard < 2 * BOXOUT_SLOTS; p = Actor_NextInKindList(p), ++guard) {
        BHV_STACK* stack = Bhv_GetStack(p);
        if (stack == nullptr) continue;
        if (Player_IsOnOffense(p)) {
            stack->reboundTime = Bhv_CrashTimingJitter(p, ball);
        } else if (Player_IsOnDefense(p)) {
            stack->reboundTime = Def_ReboundReaction(p, ball);
        }
    }
}

BHV_FRAME* Bhv_StartBoxOut(COURT_ACTOR* player)
{
    if (player == nullptr || !Player_IsOnDefense(player) || Bhv_GetStack(player) == nullptr) return nullptr;
    // A box-out already anywhere on the stack is reused rather than pushed twice. Its distance is
    // drawn again and its claim dropped.
    BHV_FRAME* frame = Bhv_Find(Bhv_GetStack(player), &BoxOut);
    if (frame == nullptr) frame = Bhv_Push(player, &BoxOut);
    BOXOUT_FRAME* f = reinterpret_cast<BOXOUT_FRAME*>(frame->data);
    const float draw = kStandMin + (kStandMax - kStandMin) * Rand_GlobalNextFloat();
    // The cap keeps him from backing away from the basket: a draw of 259 cm for a man standing 200
    // cm from it becomes 200.
    f->standingDistance = std::min(draw, Actor_GetDistanceToOffenseBasket(player));
    f->goingForBall = 0;
    f->committed = 0;
    return frame;
}

int32_t Reb_GetCommitted(COURT_ACTOR* player)
{
    const BOXOUT_FRAME* f = TopBoxOut(player);
    return f != nullptr ? f->committed : 0;
}

// Answers whether the player may go for the ball, and may clear a teammate's claim in doing so. It
// does not set the player's own claim, which is left to the caller. At the limit he must be nearer
// than every claimant, not just the farthest: with claims at 200 and 300 cm, a player at 150
// displaces the one at 300, while one at 250 is refused.
int32_t Reb_CountCommitted(COURT_ACTOR* player, const VECTOR4* point, int32_t limit)
{
    if (player == nullptr || point == nullptr || player->team == nullptr) return 0;
    int32_t count = 0;
    float nearest = GUARD_LARGEST_DISTANCE, farthest = -1.0f;
    int32_t* farthestClaim = nullptr;
    int32_t guard = 0;
    for (COURT_ACTOR* m = player->team->onCourt; m != nullptr && guard < BOXOUT_SLOTS; m = Actor_NextSameSide(m), ++guard) {
        if (m == player) continue;
        // A crashing attacker's claim counts as a box-out's.
        BOXOUT_FRAME* f = TopBoxOut(m);
        int32_t* claim = f != nullptr ? &f->committed : Bhv_CrashClaim(m);
        if (claim == nullptr || *claim == 0) continue;
        ++count;
        const float d = DistanceSquared(Floor(m), *point);
        nearest = std::min(nearest, d);
        if (d > farthest) {
            farthest = d;
            farthestClaim = claim;
        }
    }
    if (count < limit) return 1;
    if (!(DistanceSquared(Floor(player), *point) < nearest) || farthestClaim == nullptr) return 0;
    *farthestClaim = 0;
    return 1;
}

int32_t Bhv_BoxOutUpdate(COURT_ACTOR* defender, int32_t* data)
{
    BOXOUT_FRAME* f = reinterpret_cast<BOXOUT_FRAME*>(data);
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr || ball->physics == nullptr) return BHV_RESULT_POP;
    // A shot keeps the state alive in any phase, a rebound only in live play.
    if (!(ball->state == BALL_STATE_SHOT || (Game_GetPhase() == PHASE_LIVE && ball->state == BALL_STATE_REBOUND))) return BHV_RESULT_POP;
    const int32_t slot = SlotOf(defender);
    COURT_ACTOR* attacker = Def_GetBoxOutSlot(slot);
    COURT_ACTOR* partner = ContactPartner(defender);
    // Contact with someone other than the assigned man also asks for a refresh. The refresh is
    // rate limited, so the old attacker, or none, may still come back here.
    if (attacker == nullptr || (partner != nullptr && partner != attacker)) {
        Def_RefreshBoxOutAssignments();
        attacker = Def_GetBoxOutSlot(slot);
    }
    VECTOR4 landing{}, basket{};
    Ball_GetNearFloorPoint(ball, &landing);
    Ctrl_GetOffenseBasketPos(&basket);
    basket.y = 0.0f;
    const BHV_STACK* stack = Bhv_GetStack(defender);
    const bool going = ball->physics->position.y < BOXOUT_CRASH_HEIGHT ||
                       (stack != nullptr && stack->reboundTime + ball->landingTime < Gameplay_GetTime());
    // Recorded only on the change to going, before the flag is updated. From then on it is his
    // distance to the landing point, which caps how far from that point he may stand.
    if (going && f->goingForBall == 0) f->standingDistance = Actor_GetDistToPoint(defender, &landing);
    f->goingForBall = going ? 1 : 0;
    // A claim held while another state covered this one went uncounted by the teammates: claim again
    // on the way back, so that at most two ever go for the ball.
    if (f->committed != 0 && !Reb_CountCommitted(defender, &landing, REBOUND_COMMIT_LIMIT)) f->committed = 0;
    if (f->committed == 0 && going) {
        const bool touched = (ball->flags & (BALL_FLAG_RIM_TOUCHED | BALL_FLAG_BOARD_TOUCHED)) != 0;
        const bool falling = ball->physics->velocity.y < 0.0f && ball->physics->position.y < kFreeThrowFall;
        // On a free throw he waits until the ball has touched rim or board, or is falling below
        // 304.8 cm. The claim check comes last because it can take a teammate's claim away, which
        // must not happen while this defender is still barred from going.
        if ((!FreeThrow() || touched || falling) && Reb_CountCommitted(defender, &landing, REBOUND_COMMIT_LIMIT))
            f->committed = 1;
    }
    VECTOR4 target{};
    const VECTOR4 at = Floor(defender);
    if (f->committed == 0) {
        if (attacker != nullptr) {
            VECTOR4 predicted{};
            Motion_PredictPosition(&predicted, attacker, kPredict);
            // The spot lies on the line from this reference point to where the attacker will be in
            // 1/15 second, so the defender stays on the inner side of his man.
            const VECTOR4 ref = going ? landing : basket;
            const float m = going ? kNear : kStandMin;
            float big = going ? std::max(kNear, f->standingDistance) : kStandMax;
            if (FreeThrow()) big = kFreeThrowMax;
            const float qx = predicted.x - ref.x, qz = predicted.z - ref.z;
            const float t = std::sqrt(qx * qx + qz * qz);
            VECTOR4 manFloor = Floor(attacker);
            float k = Radius(defender) + Radius(attacker);
            // More than 60.96 cm off the line from his man to the basket, he leaves extra room
            // beyond the two body radii.
            if (Geo_AbsDistToLine(&at, &manFloor, &basket) > kLateralLimit) k += FreeThrow() ? kSpacingFreeThrow : kSpacing;
            // With the man 500 cm from the basket, radii of 30 each and the extra 15.24, he stands
            // 424.76 cm out; without the extra room, 440 is cut to 426.72. The inner max keeps the
            // upper bound from falling below the lower one, which std::clamp requires.
            const float len = std::clamp(t - k, m, std::max(m, big));
            const float scale = t > 0.0f ? len / t : 0.0f;
            target = VECTOR4{ref.x + qx * scale, 0.0f, ref.z + qz * scale, 1.0f};
            // An attacker exactly on the reference point gives no direction, so the spot is set
            // off along z instead of collapsing onto the point.
            if (!(t > 0.0f)) target = VECTOR4{ref.x, 0.0f, ref.z + len, 1.0f};
        } else {
            const float dx = at.x - basket.x, dz = at.z - basket.z;
            const float d = std::sqrt(dx * dx + dz * dz);
            const float s = d > 0.0f ? f->standingDistance / d : 0.0f;
            target = VECTOR4{basket.x + dx * s, 0.0f, basket.z + dz * s, 1.0f};
        }
    } else {
        const float vx = ball->physics->velocity.x, vz = ball->physics->velocity.z;
        target = landing;
        // For a ball with almost no sideways speed he stops 45.72 cm short of the landing point,
        // on his own side of it. If he is already that close he stays put, which also keeps the
        // division from meeting a zero distance.
        if (vx * vx + vz * vz < kSlowBallSquared) {
            const float dx = landing.x - at.x, dz = landing.z - at.z;
            const float d = std::sqrt(dx * dx + dz * dz);
            target = d < kNear ? at : VECTOR4{landing.x - dx / d * kNear, 0.0f, landing.z - dz / d * kNear, 1.0f};
        }
    }
    target.y = 0.0f;
    target.w = 1.0f;
    Play_ClampToCourt(&target, kCourtShrink);
    CONTROL_RECORD* c = defender->control;
    // Full speed is written after the steering call, so it replaces whatever speed that call left;
    // once he has arrived the steering's own value stands.
    if (Bhv_SteerToPoint(defender, &target, 1.0f, 0.0f, 1) != BHV_STEER_ARRIVED && c != nullptr) c->desiredSpeed = 1.0f;
    if (c != nullptr) {
        // The stance is held only while he is still boxing out. It is let go once he has a claim
        // or the ball is flagged as landing.
        if (f->committed == 0 && (ball->flags & BALL_FLAG_LANDING_NOW) == 0) {
            c->stateBits |= kButtonStance;
        } else {
            c->stateBits &= ~kButtonStance;
        }
    }
    return 0;
}

void Bhv_BoxOutExit(COURT_ACTOR* defender, int32_t*)
{
    CONTROL_RECORD* c = Bhv_GetControl(defender);
    if (c == nullptr) return;
    // Cleared before the record goes to Bhv_SaveOutput, so the stance does not outlast the
    // box-out.
    c->stateBits &= ~kButtonStance;
    const BHV_STACK* stack = Bhv_GetStack(defender);
    if (stack != nullptr) Bhv_SaveOutput(c, stack->output);
}
