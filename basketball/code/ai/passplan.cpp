/*
 * Builds a pass plan: where the ball goes, whether the receiver is led, how fast it flies and how
 * long that takes. Pass_PlanTarget runs the main path. It sets risk, flags and a first target,
 * lets Pass_PlanLead solve a lead, hands the plan to PassLane_Evaluate and finishes with the
 * times. Each step reads plan fields the earlier ones wrote, so their order matters. Once style
 * and lane are settled, the catch functions pick how the ball is caught and move the target from
 * the floor to the hands. Distances are centimetres, angles 16-bit with 65536 to a turn. A
 * one-entry cache holds a plan for the current frame.
 */
#include "basketball/code/ai/passplan.h"
#include "basketball/code/ai/teamplayqueries.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/shottests.h"
#include "common/code/gamemodes/gamesettings.h"

#include "common/code/replay/highlightreel.h"
#include <cmath>
#include <cstring>

#include "basketball/code/ai/courtbounds.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/catchmove.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/motionact.h"
#include "basketball/code/ai/passlane.h"
#include "basketball/code/ai/sliderrating.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/actorpool.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/control.h"
#include "basketball/code/fouls.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/move.h"
#include "basketball/code/violations.h"
#include "basketball/code/ai/bhvqueries.h"
#include "basketball/code/ai/spacing.h"
#include "core/random.h"
#include "basketball/code/ai/drill.h"
#include "core/maths.h"

namespace {

// ---- Pass-speed curves (distance -> cm/s) ----
struct SPEED_CURVE {
    // Curves with fewer than five keys leave the rest zeroed, so a lookup must be bounded by count
    // and not by the array size.
    CURVE_KEY keys[5];
    int32_t count;
};
// Indexed by pass kind. Rows 3 and 4 hold the same numbers, but Pass_GetSpeed still treats the two
// kinds differently: kind 3 can be held down by the drill cap, while kind 4 returns before it. At
// 201.168 cm kind 0 gives 1197.86 cm/s and kind 3 gives 609.6.
constexpr SPEED_CURVE kKindCurves[5] = {
    {{{0.0f, 399.288f}, {201.168f, 1197.86f}, {1200.91f, 1798.32f}, {2999.23f, 1798.32f}}, 4},
    {{{60.96f, 304.8f}, {182.88f, 609.6f}, {457.2f, 944.88f}, {914.4f, 1463.04f}}, 4},
    {{{0.0f, 399.288f}, {201.168f, 1066.8f}, {1219.2f, 1798.32f}, {2999.23f, 1798.32f}}, 4},
    {{{0.0f, 457.2f}, {201.168f, 609.6f}, {762.0f, 762.0f}, {1200.91f, 1219.2f}, {2999.23f, 1524.0f}}, 5},
    {{{0.0f, 457.2f}, {201.168f, 609.6f}, {762.0f, 762.0f}, {1200.91f, 1219.2f}, {2999.23f, 1524.0f}}, 5},
};
constexpr SPEED_CURVE kSoftCurve = {{{0.0f, 243.84f}, {201.168f, 609.6f}, {1200.91f, 1219.2f}, {2999.23f, 1524.0f}}, 4};
constexpr SPEED_CURVE kOutletCurve = {{{0.0f, 243.84f}, {182.88f, 304.8f}, {304.8f, 609.6f}}, 3};
// Read by both Pass_GetSpeed and Pass_SolveSpeed. Its last key lies above kSolveHigh, so a solved
// lead stays below 2000 cm/s even where this curve asks for 2133.6.
constexpr SPEED_CURVE kLayupCutCurve = {
    {{0.0f, 399.288f}, {201.168f, 1197.86f}, {914.4f, 1981.2f}, {1219.2f, 2133.6f}}, 4};
constexpr SPEED_CURVE kDrillCapCurve = {
    {{0.0f, 399.288f}, {201.168f, 899.16f}, {1200.91f, 1219.2f}, {2999.23f, 1524.0f}}, 4};

// This drill bit does more than cap the speed: it also shortens the longest lead to 304.8 and
// keeps passes from being marked PASS_BACKWARDS. Pass_RandomLead tests the same bit by its literal
// value, so a change here must be made there too.
constexpr uint32_t kDrillCapsPasses = 0x10;
constexpr uint32_t kDrillStopsLeads = 0x20000;
constexpr float kSolveLow = 200.0f;
constexpr float kSolveHigh = 2000.0f;
// Eight halvings of the 1800 cm/s range leave an interval of about 7 cm/s, which bounds the error
// of the solved speed.
constexpr int32_t kSolveSteps = 8;
constexpr float kNearTargetSq = 52257.96f;  // 228.6 squared
constexpr float kMovingFast = 350.0f;
constexpr int32_t kGameTypePractice = 4;
constexpr float kStandingSpeedSq = 0.01f;  // (0.1 cm/s) squared
// Passes into coverage: an opponent this near the target (cm) makes a pass go astray with up to
// this chance, raised for a risky plan; the miss lands this far across and short (cm).
constexpr float kCoverageReach = 121.92f;
constexpr float kCoverageChance = 0.12f;
constexpr float kRiskyCoverageFactor = 1.5f;
constexpr float kCoverageMissAcross = 91.44f;
constexpr float kCoverageMissShort = 30.48f;

float Eval(const SPEED_CURVE& c, float x) { return Math_InterpolateKeys(c.keys, c.count, x); }


// The shorter way round between two angles, 0 to 32768, whichever side of zero they lie on. For a
// = 1000 and b = 65000 the masked difference is 1536, not 64000.
int32_t AbsAngleDiff(int32_t a, int32_t b)
{
    int32_t d = (a - b) & 0xFFFF;
    if (d >= 0x8000) d -= 0x10000;
    return d < 0 ? -d : d;
}

// Signed result from -32768 to 32767, so an exact half turn comes out negative.
int32_t WrapAngle(int32_t a)
{
    int32_t d = a & 0xFFFF;
    return d >= 0x8000 ? d - 0x10000 : d;
}

VECTOR4 FloorOf(const COURT_ACTOR* actor)
{
    VECTOR4 p;
    Actor_GetFloorPosition(actor, &p);
    p.w = 1.0f;
    return p;
}

float Dist2(const VECTOR4& a, const VECTOR4& b)
{
    float dx = a.x - b.x, dz = a.z - b.z;
    return Math_Sqrt(dx * dx + dz * dz);
}

float DistSq2(const VECTOR4& a, const VECTOR4& b)
{
    float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// The x difference goes in first, so heading 0 points along +z. Pass_PlanTarget relies on this
// when it writes 0 or 0x8000 as the attacking direction.
ANGLE16 AngleFromTo(const VECTOR4& from, const VECTOR4& to) { return Math_Atan2ToAngle(to.x - from.x, to.z - from.z); }

int32_t Direction(const COURT_ACTOR* actor) { return Actor_GetAttackDirection(actor); }

// The basket this actor attacks, at whichever end his direction points to. OffenceBasket instead
// follows the game's offence direction and needs no actor.
VECTOR4 BasketOf(const COURT_ACTOR* actor)
{
    return VECTOR4{0.0f, 0.0f, static_cast<float>(Direction(actor)) * BASKET_Z, 1.0f};
}

VECTOR4 OffenceBasket()
{
    return VECTOR4{0.0f, 0.0f, static_cast<float>(Game_GetOffenseDirection()) * BASKET_Z, 1.0f};
}

int32_t IsHuman(const COURT_ACTOR* actor) { return actor->control != nullptr && actor->control->controllerIndex != -1; }

// An actor without a team or a team control reads as mode 0, which Pass_CheckOutlet accepts like
// modes 4 to 6.
int32_t TeamControlMode(const COURT_ACTOR* actor)
{
    return actor->team != nullptr && actor->team->control != nullptr ? actor->team->control->mode : 0;
}

int32_t MoveKind(const COURT_ACTOR* actor) { return actor->moveState != nullptr ? MoveState_GetKind(actor->moveState) : 0; }

// A point dist from the centre on the line through p (p itself on the centre goes nowhere).
VECTOR4 OnLineFrom(const VECTOR4& centre, const VECTOR4& p, float dist)
{
    // The result may lie beyond p as well as short of it. With the centre at 0,0, p at 300,400 and
    // dist 250, d is 500 and the point is 150,200. Testing d first keeps the division off zero.
    float d = Dist2(centre, p);
    if (d <= 0.0f) return p;
    return VECTOR4{centre.x + (p.x - centre.x) * dist / d, 0.0f, centre.z + (p.z - centre.z) * dist / d, 1.0f};
}

// Holds a single plan, so storing one for another receiver or key replaces it. All-zero memory
// means empty, which is why clearing it is a plain memset.
struct PASS_CACHE {
    PASS_PLAN plan;
    COURT_ACTOR* receiver;
    int32_t key;
    int32_t frame;
    int32_t valid;
};
PASS_CACHE g_cache;

}  // namespace

// ---- Speed ----

float Pass_GetSpeed(int32_t kind, uint32_t requestFlags, float distance, uint32_t callerFlags)
{
    // An unknown kind becomes 0 before any test, so it also gets kind 0's treatment in the
    // layup-cut and drill steps below.
    if (kind < 0 || kind > 4) kind = 0;
    float speed;
    // The caller's soft request wins over the outlet flag, and both win over the curve of the
    // kind.
    if (callerFlags & PASS_CALL_SOFT)
        speed = Eval(kSoftCurve, distance);
    else if (requestFlags & PASS_OUTLET)
        speed = Eval(kOutletCurve, distance);
    else
        speed = Eval(kKindCurves[kind], distance);
    // Kinds 1 and 4 leave here, so neither the layup-cut curve nor the drill cap can change them.
    if (kind == 1 || kind == 4) return speed;
    // This replaces the speed found above, a soft or outlet one included. It comes before the cap
    // so that a drill limits the faster curve too: at 1200.91 cm the result is then 1219.2 at
    // most.
    if (kind != 3 && (callerFlags & PASS_CALL_LAYUP_CUT)) speed = Eval(kLayupCutCurve, distance);
    if (Drill_HasFlags(kDrillCapsPasses)) {
        float cap = Eval(kDrillCapCurve, distance);
        if (cap < speed) speed = cap;
    }
    return speed;
}

// Bisects for a ball speed that agrees with the curve at the distance the ball really flies. That
// distance depends on where the moving receiver is met, which depends on the speed, so it can't be
// read off directly. Returns the speed and writes the meeting point.
float Pass_SolveSpeed(const VECTOR4* passerPoint, VECTOR4* out, const VECTOR4* receiverPoint,
                      const VECTOR4* receiverVelocity, float delay, int32_t cutFlag)
{
    const SPEED_CURVE& curve = cutFlag ? kLayupCutCurve : kKindCurves[0];
    float lo = kSolveLow, hi = kSolveHigh, s = 0.5f * (lo + hi);
    // Stands as the answer if no tried speed gives an intercept: the receiver's own point comes
    // back, with lo raised at each step and the speed ending near 1993.
    VECTOR4 meet = *receiverPoint;
    for (int32_t step = 0; step < kSolveSteps; ++step) {
        s = 0.5f * (lo + hi);
        VECTOR4 point;
        float u = 0.0f;
        if (!AI_InterceptTimeDelayed(receiverPoint, receiverVelocity, passerPoint, s, delay, &point, &u)) {
            lo = s;  // the ball never catches him at this speed
            continue;
        }
        meet = point;
        // The intercept time includes the delay, so the ball's flight is u - delay. A speed is
        // accepted from 95 to 100 percent of the curve's value: for a flight of 201.168 on the
        // kind 0 curve that is about 1138 to 1197.86 cm/s.
        float g = Eval(curve, (u - delay) * s);
        if (g * 0.95f > s)
            lo = s;  // slower than the curve wants
        else if (g < s)
            hi = s;  // faster
        else
            break;
    }
    meet.y = 0.0f;
    meet.w = 1.0f;
    *out = meet;
    return s;
}

// ---- Target corrections ----

void Pass_ClampTarget(VECTOR4* out, const VECTOR4* point, COURT_ACTOR* passer, int32_t receiverInBackcourt)
{
    // Works on a copy, so out and point may be the same vector, as in Pass_ComputeLeadPoint.
    VECTOR4 p = *point;
    p.z = Math_ClampFloat(p.z, -1264.92f, 1264.92f);
    p.x = Math_ClampFloat(p.x, -714.44f, 714.44f);
    // A passer who is over the centre line, or less than 15.24 behind it, must not have the ball
    // carried back across. The target is then kept at least 60.96 into the attacked half:
    // attacking -z, a target at z = 20 becomes -60.96.
    if (!receiverInBackcourt && passer != nullptr) {
        const int32_t dir = Direction(passer);
        if (Actor_GetPosZ(passer) * static_cast<float>(dir) > -15.24f) {
            if (dir > 0 && p.z < 60.96f) p.z = 60.96f;
            if (dir < 0 && p.z > -60.96f) p.z = -60.96f;
        }
    }
    *out = p;
}

// Pushes a point that lies close to the line around the basket to the line's outside, and returns
// 1 if it moved. The line is an arc of radius 723.9 that becomes straight at x = 670.56 near the
// baseline. Here a is the band inside the line, b the one outside the arc and c the one outside
// the straight part. Out may alias point.
int32_t Pass_ShiftOffBasket(VECTOR4* out, const VECTOR4* point, float a, float b, float c)
{
    VECTOR4 p = *point;
    const float dir = static_cast<float>(Game_GetOffenseDirection());
    int32_t moved = 0;
    if (p.z * dir > 1005.84f) {
        // The corners: off the corner line to its outside.
        if (p.x > 670.56f - a && p.x < 670.56f + c) {
            // With the 60.96 and 42.672 that Pass_AdjustTarget passes, an x of 650 becomes
            // 713.232, which is just inside the 714.44 limit of Pass_ClampTarget.
            p.x = 670.56f + c;
            moved = 1;
        } else if (p.x > -(670.56f + c) && p.x < -(670.56f - a)) {
            p.x = -(670.56f + c);
            moved = 1;
        }
    } else {
        VECTOR4 basket = OffenceBasket();
        float d = Dist2(basket, p);
        if (d > 723.9f - a && d < 723.9f + b && d > 0.0f) {
            // With the same margins a point 700 from the basket falls in the band from 662.94 to
            // 766.572 and is moved out to 766.572.
            VECTOR4 q = OnLineFrom(basket, p, 723.9f + b);
            p.x = q.x;
            p.z = q.z;
            moved = 1;
        }
    }
    *out = p;
    return moved;
}

void Pass_AdjustTarget(COURT_ACTOR* receiver, VECTOR4* out, PASS_PLAN* request, const VECTOR4* point)
{
    VECTOR4 p = *point;
    VECTOR4 v;
    Motion_GetVelocity(&v, receiver);
    const int32_t dir = Direction(receiver);
    // A receiver running away from the basket he attacks keeps the point as it was solved, as the
    // corrections below are all measured from that basket.
    if (v.z * static_cast<float>(dir) < 0.0f) {
        *out = p;
        return;
    }
    VECTOR4 basket = BasketOf(receiver);
    VECTOR4 q = FloorOf(receiver);
    float d = Dist2(basket, p);
    if (d < 91.44f) {
        // Not onto the rim: 91.44 out towards the receiver.
        VECTOR4 towards = Dist2(basket, q) > 0.0f ? q : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
        p = OnLineFrom(basket, towards, 91.44f);
        if (request->leadMode == PASS_LEAD_STOP) request->leadMode = PASS_LEAD_RECEIVER;
    } else {
        float dq = Dist2(basket, q);
        // How far from the basket the target may lie. Inside the arc it is the arc's shifted
        // radius, otherwise the receiver's own distance plus 152.4. For a receiver at 900 the
        // limit is 1052.4, so a target at 1200 is drawn in to that.
        float reach = dq < 723.9f ? 766.572f : dq + 152.4f;
        if (d > reach) {
            p = OnLineFrom(basket, p, reach);
        } else {
            int32_t diff = AbsAngleDiff(AngleFromTo(q, basket), AngleFromTo(q, p));
            // The bounds are about 50 and 130 degrees, so the shift applies to a target to the
            // receiver's side. One nearly straight towards or away from the basket is left alone.
            if (diff >= 9103 && diff <= 23665) Pass_ShiftOffBasket(&p, &p, 60.96f, 42.672f, 42.672f);
        }
    }
    *out = p;
}

// ---- Receiver and passer tests ----

int32_t Pass_CheckOutlet(COURT_ACTOR* actor)
{
    // Multiplying z by the attack direction makes the attacked half positive for both teams.
    // Anyone less than 304.8 into that half gets 0, whatever his team's mode.
    const float dir = static_cast<float>(Direction(actor));
    if (Actor_GetPosZ(actor) * dir < 304.8f) return 0;
    VECTOR4 v;
    float speed = Motion_GetVelocity(&v, actor);
    // Moving back towards his own half faster than 100 cm/s is enough by itself, before the team
    // mode is looked at.
    if (speed > 100.0f && v.z * dir < 0.0f) return 1;
    switch (TeamControlMode(actor)) {
    case 0:
    case 4:
    case 5:
    case 6:
        return 1;
    case 3:
        return Dist2(FloorOf(actor), BasketOf(actor)) <= 914.4f ? 1 : 0;
    default:
        return 0;  // 1, 2, 7 and unknown modes
    }
}

// Returns 0 for no risk, 1 for some and 2 for the most. Pass_PlanTarget folds 2 into 1, so a
// caller that needs the finer level must ask here.
int32_t Pass_GetRiskLevel(COURT_ACTOR* actor, COURT_ACTOR* other)
{
    if (Game_GetPhase() == PHASE_DEAD_BALL) return 0;
    // A move with flag bit 11 skips both the move test and the progress test. Other moves count
    // only if they are risk moves and at least a third of the way through.
    int32_t keepsMove = actor->moveState != nullptr && (actor->moveState->moveFlags & (1ull << 11)) != 0;
    if (!keepsMove && (!Mvs_IsPassRiskMove(actor) || Mvs_GetMoveProgress(actor) < 0.33f)) return 0;
    if (Pass_CheckOutlet(actor)) return 1;
    if (other != nullptr && Actor_GetDistToActor(actor, other) <= 518.16f) return 1;
    return 2;
}

int32_t Pass_GetPasserMotionClass(COURT_ACTOR* passer, COURT_ACTOR* receiver)
{
    (void)receiver;
    if (passer == nullptr || passer->motion == nullptr) return 0;
    const VECTOR4& v = passer->motion->current.velocity;
    return v.x * v.x + v.z * v.z > kStandingSpeedSq ? 1 : 0;
}

// Writes a miss for a user's live pass into coverage and returns 1, or returns 0 and leaves offset
// untouched. The offset is in the pass's own frame, so the caller must turn it to the pass
// direction before adding it to a court position.
int32_t Pass_OffsetTargetInCoverage(VECTOR4* offset, COURT_ACTOR* passer, COURT_ACTOR* receiver, const VECTOR4* target,
                                    const PASS_PLAN* plan, int32_t flag)
{
    (void)flag;
    if (offset == nullptr || target == nullptr || passer == nullptr || receiver == nullptr) return 0;
    if (passer->kind != ACTOR_KIND_PLAYER || receiver->kind != ACTOR_KIND_PLAYER || Game_GetPhase() != PHASE_LIVE) return 0;
    if (receiver->team == nullptr || receiver->team->opponent == nullptr) return 0;
    // The computer's passers weigh the coverage when they choose a receiver; a user throws where
    // he likes, and a covered man is then missed now and then.
    if (passer->control == nullptr || passer->control->controllerIndex == -1) return 0;
    COURT_ACTOR* nearest = nullptr;
    float best = kCoverageReach;
    for (COURT_ACTOR* d = receiver->team->opponent->onCourt; d != nullptr; d = Actor_NextSameSide(d)) {
        const float dx = Actor_GetPosX(d) - target->x, dz = Actor_GetPosZ(d) - target->z;
        const float dist = Math_Sqrt(dx * dx + dz * dz);
        if (dist < best) {
            best = dist;
            nearest = d;
        }
    }
    if (nearest == nullptr) return 0;
    // The chance falls in a straight line from 0.12 with the opponent on the target to 0 at 121.92
    // away. At 60.96 it is 0.06, or 0.09 for a risky plan.
    float chance = kCoverageChance * (1.0f - best / kCoverageReach);
    if (plan != nullptr && plan->risk != 0) chance *= kRiskyCoverageFactor;
    // The random number is drawn after an opponent was found in reach, so passes to open men leave
    // the shared random sequence as it was.
    if (!(Rand_GlobalNextFloat() < chance)) return 0;
    // Which side of the pass line the opponent stands on, in the pass's own frame (z along it).
    const float px = Actor_GetPosX(passer), pz = Actor_GetPosZ(passer);
    const float ax = target->x - px, az = target->z - pz;
    // The sign makes the ball miss towards the opponent's side. From a passer at 0,0 to a target
    // at x 0, z 600 with the opponent at x 50, z 600, cross is 30000 and the offset is 91.44
    // across and 30.48 short.
    const float cross = az * (Actor_GetPosX(nearest) - px) - ax * (Actor_GetPosZ(nearest) - pz);
    *offset = VECTOR4{cross >= 0.0f ? kCoverageMissAcross : -kCoverageMissAcross, 0.0f, -kCoverageMissShort, 0.0f};
    return 1;
}

int32_t Pass_IsReceiverInBackcourt(COURT_ACTOR* receiver)
{
    // Without a backcourt rule (practice, the special events, the option off) every receiver
    // counts as in his backcourt, so no target is kept in the attacked half.
    if (GameSettings_GetRecord()->gameType == kGameTypePractice || Game_IsSpecialEventType() ||
        !GameSettings_IsBackcourtViolation())
        return 1;
    if (Game_GetPhase() == PHASE_DEAD_BALL) return Game_GetState()->backcourtRestart != 0 ? 1 : 0;
    // A receiver up to 152.4 behind the centre line does not count as in his backcourt, so
    // Pass_ClampTarget may still move his target over the line.
    return Actor_GetPosZ(receiver) * static_cast<float>(Direction(receiver)) < -152.4f ? 1 : 0;
}

int32_t Pass_IsRiskyInsidePass(COURT_ACTOR* receiver, COURT_ACTOR* passer)
{
    if (Game_GetPhase() == PHASE_DEAD_BALL) return 0;
    // 0x4A is the move kind 74 that also makes Pass_PlanLead refuse a lead. It is risky wherever
    // the receiver stands, so it is tested before the distances.
    if (MoveKind(receiver) == 0x4A) return 1;
    VECTOR4 basket = BasketOf(receiver);
    VECTOR4 q = FloorOf(receiver);
    if (Dist2(q, basket) < 121.92f) return 0;
    if (receiver->control == nullptr || (receiver->control->stateBits & 0x10) == 0) return 0;
    if (!Court_IsInOffensiveZone(&q, 30.48f)) return 0;
    return Dist2(FloorOf(passer), basket) > 518.16f ? 1 : 0;
}

int32_t Pass_CheckLeadUpcourt(COURT_ACTOR* receiver)
{
    if (Game_GetPhase() != PHASE_LIVE) return 0;
    VECTOR4 v;
    float speed = Motion_GetVelocity(&v, receiver);
    if (speed < 200.0f) return 0;
    VECTOR4 q = FloorOf(receiver);
    // 7282 is about 40 degrees: the receiver has to be running roughly at the basket he attacks.
    if (AbsAngleDiff(Motion_GetVelocityHeading(receiver), AngleFromTo(q, BasketOf(receiver))) > 7282) return 0;
    if (!IsHuman(receiver)) {
        if (Bhv_WantsLeadPass(receiver)) return 1;
        int32_t mode = TeamPlay_GetReceiverMode(receiver);
        return mode >= 1 && mode <= 3 && !Pass_IsReceiverCutting(receiver) ? 1 : 0;
    }
    return TeamControlMode(receiver) == 2 && TeamPlay_GetControlTest() &&
                   q.z * static_cast<float>(Direction(receiver)) > 0.0f
               ? 1
               : 0;
}

// Gives the first guess of the lead mode, which Pass_PlanLead may override. A flag of 1 marks a
// committed run: Pass_PlanLead then keeps even a short lead, and the 487.68 limit on velocity
// leads does not apply.
void Pass_GetLeadMode(COURT_ACTOR* receiver, const PASS_PLAN* request, int32_t* mode, int32_t* flag)
{
    *mode = PASS_LEAD_NONE;
    *flag = 0;
    if (MoveKind(receiver) == 0x4E) {
        *mode = PASS_LEAD_RECEIVER;
        *flag = 1;
        return;
    }
    VECTOR4 v;
    float speed = Motion_GetVelocity(&v, receiver);
    if (speed < kMovingFast || Mvs_IsLeadRefused(receiver)) return;
    // The flag stays 0 on this path in both cases, so a lead shorter than 91.44 is dropped again
    // later.
    if (request->flags & PASS_OUTLET) {
        *mode = Mvs_GetMoveProgress(receiver) >= 0.75f ? PASS_LEAD_RECEIVER : PASS_LEAD_NONE;
        return;
    }
    if (v.z * static_cast<float>(Direction(receiver)) > 0.0f) {
        *mode = PASS_LEAD_STOP;
        *flag = 1;
    }
}

int32_t Pass_IsReceiverCutting(COURT_ACTOR* receiver)
{
    VECTOR4 v;
    Motion_GetVelocity(&v, receiver);
    VECTOR4 q = FloorOf(receiver);
    VECTOR4 basket = BasketOf(receiver);
    // The dot product of his velocity with the direction to the basket, positive when he is
    // closing on it. The limit below is 274.32 squared, so a man already nearer than that is not
    // counted as cutting.
    float towards = v.x * (basket.x - q.x) + v.z * (basket.z - q.z);
    return towards > 0.0f && DistSq2(q, basket) >= 75251.47f ? 1 : 0;
}

int32_t Pass_FindOpenSpot(COURT_ACTOR* passer, COURT_ACTOR* receiver, VECTOR4* out)
{
    if (Mvs_GetMoveProgress(receiver) > 0.4f) return 0;
    VECTOR4 spot = FloorOf(receiver);
    // The sources are tried in order and the first that answers wins. The point starts as his own
    // position.
    if (!TeamPlay_FindOpenSpot(passer, receiver, &spot) && !Spacing_GetTarget(&spot, receiver) && !Spacing_GetSpotPoint(&spot, receiver))
        return 0;
    VECTOR4 q = FloorOf(receiver);
    // A spot within 152.4 is taken as it is. A farther one needs him to be moving towards it,
    // otherwise the ball would go to a place he isn't heading for.
    if (Dist2(q, spot) > 152.4f) {
        VECTOR4 v;
        float speed = Motion_GetVelocity(&v, receiver);
        if (speed <= 0.0f) return 0;
        if (v.x * (spot.x - q.x) + v.z * (spot.z - q.z) <= 0.0f) return 0;  // moving away from it
    }
    spot.y = 0.0f;
    spot.w = 1.0f;
    *out = spot;
    return 1;
}

// ---- Random leads ----

void Pass_RandomLeadVector(VECTOR4* out, PASS_PLAN* request, float distance)
{
    // The share of the way from 609.6 to 2133.6, held to 0..1, which widens both ranges with the
    // distance. At 1371.6 it is 0.5, giving 91.44 to 289.56 for x and 76.2 to 152.4 for z.
    float t = Math_ClampFloat((distance - 609.6f) / (2133.6f - 609.6f), 0.0f, 1.0f);
    float xLo = 60.96f + (121.92f - 60.96f) * t, xHi = 213.36f + (365.76f - 213.36f) * t;
    float zLo = 30.48f + (121.92f - 30.48f) * t, zHi = 91.44f + (213.36f - 91.44f) * t;
    float sx = Rand_GlobalNextFloat() < 0.5f ? -1.0f : 1.0f;
    float sz = Rand_GlobalNextFloat() < 0.5f ? -1.0f : 1.0f;
    float x = xLo + (xHi - xLo) * Rand_GlobalNextFloat();
    float z = zLo + (zHi - zLo) * Rand_GlobalNextFloat();
    *out = VECTOR4{sx * x, 0.0f, sz * z, 0.0f};
    if (x * x + z * z > 213.36f * 213.36f) request->flags |= PASS_RANDOM_LEAD;
}

// Returns 1 and writes an offset when the pass gets a random lead. It can also set PASS_LOB on the
// plan, and that flag stays even when the result is 0. Out is not written on 0.
int32_t Pass_RandomLead(VECTOR4* out, COURT_ACTOR* passer, COURT_ACTOR* receiver, PASS_PLAN* request,
                        int32_t allowed)
{
    static constexpr CURVE_KEY kDrillDistance[] = {{1066.8f, 0.0f}, {1280.16f, 0.4f}, {1676.4f, 0.8f}};
    static constexpr CURVE_KEY kDrillReadiness[] = {{0.25f, 0.0f}, {0.3f, 0.15f}, {0.55f, 0.25f}, {1.05f, 0.5f}};
    static constexpr CURVE_KEY kLive[] = {{457.2f, 0.0f}, {1066.8f, 0.25f}, {2133.6f, 0.8f}};
    static constexpr CURVE_KEY kDeadBall[] = {{1676.4f, 0.0f}, {2133.6f, 0.75f}};
    static constexpr CURVE_KEY kLob[] = {{35.0f, 0.65f}, {50.0f, 0.5f}, {75.0f, 0.2f}, {85.0f, 0.0f}};
    float d = Actor_GetDistToActor(passer, receiver);
    float chance = 0.0f;
    int32_t drill = Drill_HasFlags(0x1) && Drill_HasFlags(0x4) && Drill_HasFlags(0x10) && Drill_HasFlags(0x20);
    if (drill) {
        float a = Math_InterpolateKeys(kDrillDistance, 3, d);
        float b = Math_InterpolateKeys(kDrillReadiness, 4, Mvs_GetMoveProgress(receiver));
        // The larger of the two drill chances counts, not their sum. At 1280.16 with a progress of
        // 0.3 they are 0.4 and 0.15, so the chance is 0.4.
        chance = a > b ? a : b;
    } else if (Game_GetPhase() != PHASE_DEAD_BALL) {
        // Allowed matters only in this branch: the drill and the dead ball can give a lead without
        // it.
        chance = allowed ? Math_InterpolateKeys(kLive, 3, d) : 0.0f;
    } else {
        chance = Math_InterpolateKeys(kDeadBall, 2, d);
    }
    // Needs the PASS_LEAD_PLANNED that Pass_PlanLead sets, so the lead must be planned first. The
    // better the receiver's close shooting, the rarer the lob: 0.65 at a rating of 35 and 0 at 85,
    // before the adjustment. Without a player record the rating is 50.
    if ((request->flags & PASS_LEAD_PLANNED) && Dist2(FloorOf(receiver), BasketOf(receiver)) < 609.6f &&
        request->leadMode >= 0 && request->leadMode <= 4) {
        PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(receiver);
        float rating = r != nullptr ? static_cast<float>(AI_GetRatingShotClose(r)) : 50.0f;
        if (Rand_GlobalNextFloat() < AI_AdjShotBias2(receiver, Math_InterpolateKeys(kLob, 4, rating)))
            request->flags |= PASS_LOB;
    }
    if (Game_GetPhase() == PHASE_DEAD_BALL && Game_GetState()->inboundState == 3) {
        // An inbound near the basket: now and then a short lead off the receiver's spot.
        int32_t type = GameSettings_GetRecord()->gameType;
        VECTOR4 q = FloorOf(receiver);
        int32_t deep = q.z * static_cast<float>(Direction(receiver)) > 1005.84f;
        if (type != 7 && type != 8 && Dist2(q, BasketOf(receiver)) < (deep ? 182.88f : 274.36f) &&
            Rand_GlobalNextFloat() < 0.55f) {
            float sx = Rand_GlobalNextFloat() < 0.5f ? -1.0f : 1.0f;
            float sz = Rand_GlobalNextFloat() < 0.5f ? -1.0f : 1.0f;
            float x = 45.72f + (91.44f - 45.72f) * Rand_GlobalNextFloat();
            float z = 45.72f + (91.44f - 45.72f) * Rand_GlobalNextFloat();
            *out = VECTOR4{sx * x, 0.0f, sz * z, 0.0f};
            return 1;
        }
    }
    if (!(Rand_GlobalNextFloat() < chance)) return 0;
    Pass_RandomLeadVector(out, request, d);
    return 1;
}

// ---- Lead ----

int32_t Pass_ComputeLeadPoint(const VECTOR4* target, VECTOR4* out, COURT_ACTOR* receiver, COURT_ACTOR* passer,
                              PASS_PLAN* request, float leadTime, int32_t leadFlag, int32_t mode)
{
    (void)leadTime;
    VECTOR4 q = FloorOf(receiver);
    float len = Dist2(q, *target);
    // The receiver already stands on the target, so there is no direction to lead in. Returning
    // here leaves the request unchanged and avoids dividing by zero.
    if (len < 0.01f) return 0;
    VECTOR4 d{(target->x - q.x) / len, 0.0f, (target->z - q.z) / len, 0.0f};

    // Angle first, then its turn class, then the speed factor: the catch speed asked for below
    // takes all three.
    request->headingChange = WrapAngle(AngleFromTo(q, *target) - request->receiverHeading);
    request->angleChange = Mvs_GetCatchTurnClass(request->headingChange);
    request->speedFactor = 0.9f;
    if (IsHuman(receiver) && TeamControlMode(receiver) == 2 && mode == PASS_LEAD_STOP) {
        request->speedFactor = 1.0f;
        request->flags |= PASS_LAYUP_CUT;
    }
    // His speed once he goes for the catch, which replaces his present speed in the solve. It is
    // aimed along the line to the target, so he is assumed to turn there at once.
    float travel = Mvs_GetCatchStanceSpeed(receiver, request->angleChange, request->headingChange, request->speedFactor);
    VECTOR4 v{d.x * travel, 0.0f, d.z * travel, 0.0f};
    VECTOR4 p = FloorOf(passer);
    // The solver needs the delay with its sign: -0.025 s when the receiver has to turn, 0.325 s
    // when he runs straight on.
    float delay = request->angleChange != 0 ? -0.025f : 0.325f;
    VECTOR4 meet;
    request->passSpeed = Pass_SolveSpeed(&p, &meet, &q, &v, delay, (request->flags & PASS_LAYUP_CUT) != 0);
    // The adjustment may push the point outwards, so the clamp to the court has to come after it.
    Pass_AdjustTarget(receiver, &meet, request, &meet);
    Pass_ClampTarget(&meet, &meet, passer, Pass_IsReceiverInBackcourt(receiver));

    // A lead along the receiver's own run (the velocity target) reaches at most as far as the
    // point it was aimed at.
    const int32_t velocityLead = (request->callerFlags & PASS_CALL_VELOCITY_TARGET) != 0;
    float maxLead = 1066.8f;
    // The first matching limit wins. The order matters where several hold: a cutting receiver on
    // an outlet pass gets 304.8, not 182.88.
    if (velocityLead && !leadFlag) {
        maxLead = 487.68f;
    } else if (Drill_HasFlags(kDrillCapsPasses) || (request->flags & PASS_OUTLET)) {
        maxLead = 304.8f;
    } else if (Bhv_IsCutting(receiver)) {
        maxLead = 182.88f;
    } else if (TeamControlMode(passer) == 3) {
        float db = Dist2(q, BasketOf(receiver));
        RESPONSE_RAMP ramp = {914.4f, 1371.6f, 243.84f, 1066.8f};
        maxLead = AI_EvalRamp(&ramp, db);
    }
    // When Pass_PlanLead aims 100 cm ahead along a run, len is 100 and the lead is no longer than
    // that, however far off the solved meeting point lies.
    if (velocityLead && len < maxLead) maxLead = len;
    if (Dist2(q, meet) > maxLead) meet = OnLineFrom(q, meet, maxLead);
    *out = meet;
    return 1;
}

// Replaces the target with a led one where a lead is allowed and worth throwing. The pass type,
// the receiver's run and the caller's flags decide between a lead to the basket (g), one along his
// run (run), an open spot or no lead.
void Pass_PlanLead(COURT_ACTOR* receiver, PASS_PLAN* request, COURT_ACTOR* passer, int32_t passType,
                   uint32_t extra)
{
    VECTOR4 q = FloorOf(receiver);
    // The plan of a pass to his feet is written first, so the early returns below leave a target,
    // a mode and headings that can be used.
    request->target = q;
    request->leadMode = PASS_LEAD_NONE;
    request->leadFlag = 0;
    request->receiverHeading = Actor_GetBodyHeading(receiver);
    request->targetHeading = request->receiverHeading;
    int32_t kind = MoveKind(receiver);
    if ((extra & PASS_CALL_NO_LEAD) || (request->flags & PASS_SPECIAL_ANY) || kind == 29 || kind == 74) return;
    if (Game_GetPhase() == PHASE_DEAD_BALL && Game_IsInbound()) return;
    if (Drill_HasFlags(kDrillStopsLeads)) return;

    int32_t mode = 0, flag = 0;
    Pass_GetLeadMode(receiver, request, &mode, &flag);
    int32_t g = Pass_IsTypeLeadAllowed(passType) ? 1 : 0;
    int32_t run = 0;
    VECTOR4 v;
    float speed = Motion_GetVelocity(&v, receiver);
    ANGLE16 velocityHeading = Motion_GetVelocityHeading(receiver);
    // 6372 is about 35 degrees: his body has to face roughly the way he is moving.
    int32_t straight = AbsAngleDiff(request->receiverHeading, velocityHeading) < 6372;
    int32_t near = Dist2(q, BasketOf(receiver)) < 792.48f;
    if (passType == 13) {
        float normalised = receiver->control != nullptr ? receiver->control->desiredSpeed : 0.0f;
        // A type 13 pass goes to the basket for a runner who is fast, straight and near. Otherwise
        // it becomes a lead along his run, which also stops the upcourt test below from setting g.
        if (normalised > 0.6f && straight && near)
            g = 1;
        else
            run = 1;
    } else if (passType == 5 && speed > 200.0f && straight && near) {
        g = 1;
    }
    // An upcourt run or the caller's request turns the basket lead on for any pass type, unless
    // run is set. Without them the type's permission survives only for a committed run by a
    // receiver who is cutting.
    if (Pass_CheckLeadUpcourt(receiver) || (extra & PASS_CALL_LEAD_UPCOURT))
        g = !run;
    else if (!(flag == 1 && Pass_IsReceiverCutting(receiver)))
        g = 0;

    VECTOR4 point;
    if (g) {
        // The basket gives the direction rather than the landing point, since
        // Pass_ComputeLeadPoint puts the ball where he meets it and shortens long leads.
        point = BasketOf(receiver);
        mode = PASS_LEAD_STOP;
    } else if (run) {
        VECTOR4 ahead;
        AI_VectorFromAngle(velocityHeading, &ahead, 100.0f);
        point = VECTOR4{q.x + ahead.x, 0.0f, q.z + ahead.z, 1.0f};
        if (mode < PASS_LEAD_RECEIVER) mode = PASS_LEAD_RECEIVER;
    } else if (mode == PASS_LEAD_NONE) {
        return;
    } else if (Pass_FindOpenSpot(passer, receiver, &point)) {
        mode = !IsHuman(receiver) && Pass_IsTypeStop(passType) ? PASS_LEAD_STOP : PASS_LEAD_RECEIVER;
    } else {
        point = q;
        if (speed > 0.0f) {
            point.x += v.x * 100.0f / speed;
            point.z += v.z * 100.0f / speed;
        }
        int32_t phase = Game_GetPhase();
        if (speed < 0.1f && (phase == PHASE_LIVE || (phase == PHASE_DEAD_BALL && Game_GetState()->inboundState == 3)) &&
            Play_IsOnCourt(&q, -30.48f)) {
            Play_ClampToCourt(&point, -30.48f);
            mode = PASS_LEAD_RECEIVER;
        }
    }
    VECTOR4 p = FloorOf(passer);
    // He is facing back towards the passer, more than 90 degrees off the pass line. Taking the
    // lead's direction as his heading makes the heading change in Pass_ComputeLeadPoint come out
    // as 0.
    if (AbsAngleDiff(request->receiverHeading, AngleFromTo(p, q)) > 16384)
        request->receiverHeading = AngleFromTo(q, point);

    VECTOR4 lead;
    if (!Pass_ComputeLeadPoint(&point, &lead, receiver, passer, request, 0.0f, flag, mode)) return;
    // 8361.27 is 91.44 squared. The return comes before the target is written, so the ball still
    // goes to his feet.
    if (flag == 0 && DistSq2(lead, q) < 8361.27f) return;  // hardly a lead
    request->leadFlag = flag;
    request->leadMode = mode;
    request->target = lead;
    // A receiver who has to turn keeps the led target, but his mode goes back to none.
    // Pass_ComputeTimes then uses its standing formula with no travel time.
    if (request->angleChange != 0)
        request->leadMode = PASS_LEAD_NONE;
    else
        request->targetHeading = AngleFromTo(q, lead);
    // Read later by Pass_RandomLead, which may make a lob of a lead planned to the basket.
    if (g) request->flags |= PASS_LEAD_PLANNED;
}

// ---- Timing ----

float Pass_TimeToPoint(const VECTOR4* a, const VECTOR4* b, float speed)
{
    // Written as a negation so that a NaN speed is caught along with zero and negative ones.
    if (!(speed > 0.0f)) return 3.4e38f;  // never there
    float dx = a->x - b->x, dy = a->y - b->y, dz = a->z - b->z;
    return Math_Sqrt(dx * dx + dy * dy + dz * dz) / speed;
}

// Here a is the ball's flight time, b is added to it, and c is a least time for the catch. Fills
// computedTime and travelTime, so the lead's mode, target and turn class must be final.
void Pass_ComputeTimes(PASS_PLAN* request, COURT_ACTOR* receiver, float a, float b, float c)
{
    if (!(a >= 0.1f)) a = 0.1f;
    if (request->leadMode == PASS_LEAD_NONE) {
        request->computedTime = c > a + b ? c : a + b;
        request->travelTime = 0.0f;
        return;
    }
    float rate = Mvs_GetCatchStanceSpeed(receiver, request->angleChange, request->headingChange, request->speedFactor);
    VECTOR4 q = FloorOf(receiver);
    request->travelTime = rate > 0.0f ? Dist2(q, request->target) / rate : 0.0f;
    // On a lead the ball is allowed a flight up to 15 percent quicker, but not under 0.1 s. With a
    // = 0.69, b = 0.2, c = 0.1 and a travel time of 0.9 the ball needs 0.8 and the receiver 1.0,
    // so the time is 1.0.
    float ball = a / 1.15f > 0.1f ? a / 1.15f : 0.1f;
    float x = request->travelTime + c, y = b + ball;
    request->computedTime = x > y ? x : y;
}

// Rejects a lead on which the receiver would wait too long for the ball. It reads travelTime, so
// Pass_ComputeTimes must have run on the same plan. Passes without a lead and receivers who aren't
// players pass the test.
int32_t Pass_IsTimingFeasible(const PASS_PLAN* request, COURT_ACTOR* receiver, float a, float b, float c)
{
    if (request->leadMode == PASS_LEAD_NONE || receiver == nullptr || receiver->kind != ACTOR_KIND_PLAYER) return 1;
    float ball = a / 1.15f > 0.1f ? a / 1.15f : 0.1f;
    float t = c > b + ball ? c : b + ball;
    // With a = 1.15, b = 0.2, c = 0.1 and a travel time of 0.4, t is 1.2. The 1.1 left after c is
    // more than 0.6, so the result is 0.
    return t - c > 1.5f * request->travelTime ? 0 : 1;
}

void Pass_IntegrateLead(PASS_PLAN* request, COURT_ACTOR* receiver, const VECTOR4* rootDelta)
{
    VECTOR4 step;
    // The clip's root movement is in the receiver's own frame and has to be turned by his heading
    // before it can be added to a court position.
    AI_RotateVector(Actor_GetBodyHeading(receiver), rootDelta, &step);
    float scale = receiver->scale > 0.0f ? receiver->scale : 1.0f;
    step.x *= scale;
    step.z *= scale;
    float len = Math_Sqrt(step.x * step.x + step.z * step.z);
    float limit = Math_Sqrt(rootDelta->x * rootDelta->x + rootDelta->z * rootDelta->z);
    // A small player's step is shortened by his scale, but a scale above 1 can't make it longer
    // than the clip's own step.
    if (len > limit && len > 0.0f) {
        step.x *= limit / len;
        step.z *= limit / len;
    }
    // In live play the target stays within the tighter limits. Special passes and a stopped game
    // may take it 22.86 past the lines.
    int32_t inside = Game_GetPhase() == PHASE_LIVE && (request->flags & PASS_SPECIAL_ANY) == 0;
    float hx = inside ? 720.536f : COURT_HALF_WIDTH + 22.86f;
    float hz = inside ? 1377.696f : COURT_HALF_LENGTH + 22.86f;
    request->target.x = Math_ClampFloat(request->target.x + step.x, -hx, hx);
    request->target.z = Math_ClampFloat(request->target.z + step.z, -hz, hz);
    // The offsets add up the whole step, even where the clamp above cut the target short, so the
    // two can differ at the edge of the court.
    request->leadOffsetX += step.x;
    request->leadOffsetZ += step.z;
}

// ---- The plan ----

void Pass_PlanTarget(PASS_PLAN* request, COURT_ACTOR* passer, COURT_ACTOR* receiver, uint32_t flags)
{
    int32_t risk = Pass_GetRiskLevel(passer, receiver);
    request->risk = risk == 2 ? 1 : risk;
    VECTOR4 target;
    if (flags & PASS_CALL_SOFT) {
        PassMove_GetCatchPoint(receiver, &target);
    } else {
        target = FloorOf(receiver);
        if (flags & PASS_CALL_VELOCITY_TARGET) {
            VECTOR4 v;
            float speed = Motion_GetVelocity(&v, receiver);
            if (speed > 0.0f) {
                target.x += v.x * 213.36f / speed;
                target.z += v.z * 213.36f / speed;
            }
        }
    }
    target.y = 0.0f;
    target.w = 1.0f;
    request->target = target;
    const int32_t phase = Game_GetPhase();
    // These flags and callerFlags have to be set before Pass_PlanLead, because the lead mode and
    // the longest lead depend on them.
    if (phase == PHASE_DEAD_BALL && Game_IsInboundThrown()) request->flags |= PASS_SPECIAL_RESTART;
    if (flags & PASS_CALL_FLAG_400) request->flags |= PASS_CALLER_400;
    if (Pass_CheckOutlet(passer)) request->flags |= PASS_OUTLET;
    request->callerFlags = flags;

    // The pass type travels in the upper bits of the caller's flags and indexes the type rules at
    // the end of the file.
    Pass_PlanLead(receiver, request, passer, static_cast<int32_t>(flags >> PASS_CALL_TYPE_SHIFT), flags);

    VECTOR4 p = FloorOf(passer);
    // Within 228.6 of the passer the pass is too short to be a risk. It is measured here and not
    // earlier because the lead may have moved the target.
    if (DistSq2(p, request->target) < kNearTargetSq) request->risk = 0;

    const float dir = static_cast<float>(Direction(passer));
    if (!(request->flags & PASS_OUTLET)) {
        if (phase == PHASE_LIVE || Game_IsInbound() || (flags & PASS_CALL_SOFT)) {
            VECTOR4 v;
            float speed = Motion_GetVelocity(&v, passer);
            // A fast passer is let off when he runs back himself, a slower one when he stands
            // within 243.84 of the restart spot in a dead ball.
            int32_t skip = speed >= kMovingFast ? v.z * dir < 0.0f
                                                : phase == PHASE_DEAD_BALL &&
                                                      Dist2(p, Game_GetState()->restartSpot) < 243.84f;
            if (!skip && request->target.z * dir < 0.0f && !Drill_HasFlags(kDrillCapsPasses)) {
                request->flags |= PASS_BACKWARDS;
                // A receiver without a lead is to face the way the passer's team attacks: 0
                // towards +z, 0x8000 towards -z.
                request->targetHeading = request->leadMode == PASS_LEAD_NONE ? (dir <= 0.0f ? 0x8000 : 0)
                                                                             : request->receiverHeading;
            }
        }
    } else if (phase == PHASE_LIVE && request->leadMode == PASS_LEAD_NONE && Pass_IsRiskyInsidePass(receiver, passer)) {
        request->flags |= PASS_RISKY_INSIDE;
    }

    // Comes after the lead because it needs the final target, and before the times because they
    // are worked out from the plan as it stands afterwards.
    PassLane_Evaluate(request, passer, receiver, flags);

    VECTOR4 q = FloorOf(receiver);
    if (request->leadMode == PASS_LEAD_NONE) {
        // Without a lead the receiver turns to the passer. In the half he attacks, and more than
        // 365.76 from the basket, he turns to the basket instead, unless the pass is a risky
        // inside one.
        request->headingChange = WrapAngle(AngleFromTo(q, p) - request->receiverHeading);
        VECTOR4 basket = BasketOf(receiver);
        if (!(request->flags & PASS_RISKY_INSIDE) && static_cast<float>(Direction(receiver)) * request->target.z > 0.0f &&
            DistSq2(request->target, basket) > 133780.39f)
            request->headingChange = WrapAngle(AngleFromTo(request->target, basket) - request->receiverHeading);
    }

    // The time the pass takes: the ball's flight at the planned speed (the kind-0 curve when
    // no lead was solved).
    float speed = request->passSpeed > 0.0f ? request->passSpeed
                                            : Pass_GetSpeed(0, request->flags, Dist2(p, request->target), flags);
    // With both extra times at 0, a pass without a lead takes just its flight time, and at least
    // 0.1 s.
    Pass_ComputeTimes(request, receiver, Pass_TimeToPoint(&p, &request->target, speed), 0.0f, 0.0f);
}

// The value is the pass's time in seconds, so a lower one means a quicker pass. Out may be null
// when the plan itself isn't wanted.
float Pass_GetPlanValue(PASS_PLAN* out, COURT_ACTOR* passer, COURT_ACTOR* receiver, uint32_t flags)
{
    PASS_PLAN request;
    // The planner adds its flags to what is there and takes a positive passSpeed as already
    // solved, so the request has to start out zeroed.
    std::memset(&request, 0, sizeof(request));
    Pass_PlanTarget(&request, passer, receiver, flags | PASS_CALL_VALUE);
    if (out != nullptr) *out = request;
    return request.computedTime;
}

void Pass_PlanQuick(VECTOR4* out, COURT_ACTOR* passer, COURT_ACTOR* receiver)
{
    PASS_PLAN request;
    std::memset(&request, 0, sizeof(request));
    request.leadMode = PASS_LEAD_RECEIVER;
    // The outlet flag is set first because it changes the lead mode and the longest lead inside
    // Pass_PlanLead.
    if (Pass_CheckOutlet(passer)) request.flags |= PASS_OUTLET;
    Pass_PlanLead(receiver, &request, passer, 0, 0);
    *out = request.target;
}

// ---- Catch point ----

void Pass_PlaceCatchPoint(PASS_PLAN* plan, COURT_ACTOR* passer, COURT_ACTOR* receiver, const CATCH_CHOICE* choice)
{
    (void)passer;
    if (plan == nullptr) return;
    // The receiver's spot is where the catch steers his root; the catch clip carries the hands
    // from there to the ball, so the ball is aimed where the clip holds it at its catch token,
    // turned to the facing the clip plays at.
    const VECTOR4 spot = plan->receiverSpot.w != 0.0f ? plan->receiverSpot : plan->target;
    plan->catchPoint = VECTOR4{spot.x, 0.0f, spot.z, 1.0f};
    VECTOR4 hand;
    Mvs_GetCatchHandOffset(&hand, choice, receiver != nullptr && receiver->scale > 0.0f ? receiver->scale : 1.0f);
    VECTOR4 turned;
    AI_RotateVector(static_cast<ANGLE16>(plan->receiverHeading & 0xFFFF), &hand, &turned);
    plan->target = VECTOR4{spot.x + turned.x, turned.y, spot.z + turned.z, 1.0f};
}

// ---- Catch kind ----

namespace {

// How much higher a flat pass is thrown over a lane of each class (open; narrow, a defender beside
// the line, whom it passes; crowded, a defender on the line, whose hands it goes over; lob).
constexpr float kLaneLift[4] = {0.0f, 0.0f, 30.0f, 0.0f};
constexpr int32_t kLaneLob = 3;

// A missing actor or a scale of 0 counts as 1, so heights never collapse to zero.
float ScaleOf(const COURT_ACTOR* actor) { return actor != nullptr && actor->scale > 0.0f ? actor->scale : 1.0f; }

// The order sets the precedence. A bullet pass over a lane of the lob class is caught as a lob,
// and a bounce pass stays a bounce whatever its lane.
int32_t CatchTypeOf(const PASS_PLAN* plan, const COURT_ACTOR* passer)
{
    if (plan->flags & PLAN_PAIR_ANY) return CATCH_TYPE_PAIR;
    if (passer == nullptr || passer->kind != ACTOR_KIND_PLAYER) return CATCH_TYPE_HAND_IN;
    if (plan->style == PASS_STYLE_BOUNCE) return CATCH_TYPE_BOUNCE;
    if (plan->style == PASS_STYLE_LOB || plan->style == PASS_STYLE_ALLEY_OOP || plan->laneClass == kLaneLob)
        return CATCH_TYPE_LOB;
    if (plan->flags & PLAN_BULLET) return CATCH_TYPE_BULLET;
    return CATCH_TYPE_CHEST;
}

}  // namespace

// The low catch height for the passer's size, plus how far he is off the floor, plus the lane's
// lift. A passer 20 up in the air over a crowded lane adds 50.
float Pass_GetCatchHeight(const PASS_PLAN* plan, COURT_ACTOR* passer)
{
    float h = Mvs_GetCatchClassHeight(CATCH_HEIGHT_LOW) * ScaleOf(passer);
    if (passer != nullptr) {
        const float air = Actor_GetPosY(passer);
        if (air > 0.0f) h += air;
    }
    if (plan != nullptr && plan->laneClass >= 0 && plan->laneClass < 4) h += kLaneLift[plan->laneClass];
    return h;
}

// Picks the class whose height, scaled to the receiver, is nearest to the ball's. On a tie the
// class tested first stays, because only a smaller gap replaces it.
int32_t Pass_GetCatchHeightClass(float height, COURT_ACTOR* receiver)
{
    const float scale = ScaleOf(receiver);
    int32_t best = CATCH_HEIGHT_LOW;
    float bestGap = std::fabs(height - Mvs_GetCatchClassHeight(CATCH_HEIGHT_LOW) * scale);
    for (int32_t c = CATCH_HEIGHT_MIDDLE; c < CATCH_HEIGHT_CLASSES; ++c) {
        const float gap = std::fabs(height - Mvs_GetCatchClassHeight(c) * scale);
        if (gap < bestGap) {
            best = c;
            bestGap = gap;
        }
    }
    return best;
}

// Needs the plan's style, flags and lane class to be settled, since the type follows from them and
// the height class from the type.
void Pass_SetCatchKind(PASS_PLAN* plan, COURT_ACTOR* passer, COURT_ACTOR* receiver)
{
    if (plan == nullptr) return;
    plan->catchType = CatchTypeOf(plan, passer);
    if (plan->catchType == CATCH_TYPE_BOUNCE)
        plan->catchHeightClass = CATCH_HEIGHT_LOW;  // it comes up off the floor
    else if (plan->catchType == CATCH_TYPE_LOB)
        plan->catchHeightClass = CATCH_HEIGHT_HIGH;  // it drops in from above his head
    else
        plan->catchHeightClass = Pass_GetCatchHeightClass(Pass_GetCatchHeight(plan, passer), receiver);
}

// ---- Cache ----

void PassCache_Clear() { std::memset(&g_cache, 0, sizeof(g_cache)); }

void PassCache_Store(const PASS_PLAN* plan, COURT_ACTOR* receiver, int32_t key)
{
    g_cache.plan = *plan;
    g_cache.receiver = receiver;
    g_cache.key = key;
    // The frame is stored because the plan is built from positions, which are out of date one
    // frame later.
    g_cache.frame = TimerRoot_FrameCount();
    g_cache.valid = 1;
}

int32_t PassCache_Fetch(PASS_PLAN* out, COURT_ACTOR* receiver, int32_t key)
{
    // A user's receiver never gets a cached plan, even one stored this frame. On a miss out is
    // left untouched, so the caller has to build the plan itself.
    if (!g_cache.valid || receiver == nullptr || IsHuman(receiver)) return 0;
    if (g_cache.receiver != receiver || g_cache.key != key || g_cache.frame != TimerRoot_FrameCount()) return 0;
    *out = g_cache.plan;
    return 1;
}

// ---- Pass types ----

namespace {

// leadAllowed lets Pass_PlanLead consider a lead to the basket. With stop set, a computer receiver
// led to an open spot gets PASS_LEAD_STOP instead of PASS_LEAD_RECEIVER.
struct PASS_TYPE_RULE {
    uint8_t leadAllowed;
    uint8_t stop;
};
constexpr int32_t kPassTypes = 14;
//                                           lead stop
constexpr PASS_TYPE_RULE kPassTypeRules[kPassTypes] = {
    {0, 0},  // 0 an ordinary pass
    {0, 1},  // 1 a play's pass to the receiver's spot
    {0, 0}, {0, 0}, {0, 0},
    {1, 0},  // 5 a lead pass to a runner
    {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
    {1, 0},  // 13 a long lead pass
};
static_assert(sizeof(kPassTypeRules) / sizeof(kPassTypeRules[0]) == kPassTypes, "one row a pass type");

}  // namespace

// The type comes straight from the caller's flag bits and can hold a number past the table, so it
// is checked here and such a type allows no lead.
int32_t Pass_IsTypeLeadAllowed(int32_t type) { return type >= 0 && type < kPassTypes ? kPassTypeRules[type].leadAllowed : 0; }

int32_t Pass_IsTypeStop(int32_t type) { return type >= 0 && type < kPassTypes ? kPassTypeRules[type].stop : 0; }
