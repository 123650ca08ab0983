/*
 * Runs the lock-on stance of a defender guarding the ball handler. LockOn_UpdateAll steps the
 * state of each defender on court from idle through far, near and in range to engaged.
 * LockOn_AdjustGuardSpot shifts the spot he should guard and, while he is locked, reads the right
 * stick and moves the meter, which the next update checks for empty. The stance lives in two
 * places, the record found by the actor's slot and the lock-on flag in his control record, and the
 * resets differ in how much of each they clear. Rating tiers, a random range test and channel flag
 * queries follow at the end.
 */
#include "basketball/code/ai/lockon.h"
#include "basketball/code/ai/drill_chal.h"
#include "basketball/code/ai/pad.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/energy.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/anminstance.h"
#include "common/code/online/inputsync.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/random.h"
#include "basketball/code/ai/drillchal.h"
#include "core/maths.h"

namespace {

constexpr int32_t kDifficultyLevels = 5;
// Multiplies both the starting meter and the distance at which a defender can engage, so higher
// levels give less of each.
constexpr float kDifficultyScale[kDifficultyLevels] = {1.4f, 1.0f, 0.85f, 0.7f, 0.55f};
static_assert(sizeof(kDifficultyScale) / sizeof(kDifficultyScale[0]) == kDifficultyLevels);

// {x across, z toward the handler} by depth row and side column; near and far rows.
struct SPOT_OFFSET {
    float x, z;
};
constexpr SPOT_OFFSET kNearOffsets[3][3] = {
    {{50.0f, 0.0f}, {0.0f, 5.0f}, {-50.0f, 0.0f}},
    {{65.0f, -30.0f}, {0.0f, -35.0f}, {-65.0f, -30.0f}},
    {{75.0f, -80.0f}, {0.0f, -85.0f}, {-75.0f, -80.0f}},
};
constexpr SPOT_OFFSET kFarOffsets[3][3] = {
    {{75.0f, 20.0f}, {0.0f, 25.0f}, {-75.0f, 20.0f}},
    {{95.0f, -40.0f}, {0.0f, -45.0f}, {-95.0f, -40.0f}},
    {{110.0f, -110.0f}, {0.0f, -120.0f}, {-110.0f, -110.0f}},
};
// The blend starts here and ends kBlendLength later, at 731.52 from the basket.
constexpr float kNearDistance = 243.84f;
constexpr float kBlendLength = 487.68f;

// Entering and leaving use different distances, so a defender standing at 320 keeps the state he
// has instead of flipping each frame. kRangeMargin does the same for the in-range state.
constexpr float kFarEnter = 304.8f;
constexpr float kFarLeave = 335.28f;
constexpr float kRangeMargin = 30.48f;
constexpr float kFastHandler = 365.76f;
constexpr float kSlowHandler = 182.88f;
constexpr float kIdleStateTime = 0.5f;
constexpr float kFatigueCost = 0.00001f;
// A flick must pass this and the stick must fall below kStickRearm before the next one counts, so
// a push that is held shifts the stance once.
constexpr float kFlickOn = 0.9f;
constexpr float kStickRearm = 0.3f;
constexpr uint32_t kShiftAnimBit = 0x10u;
constexpr uint32_t kHandlerBusyBits = 0x70u;
constexpr uint32_t kRequestBits = 0x4u | 0x10u;  // steal and box-out requests of the input flags
constexpr int32_t kDefenceButton = 0;
constexpr int32_t kRightStick = 1;
constexpr int32_t kLeftStick = 0;
constexpr int32_t kLockOnChallenge = 13;

struct LOCK_ON_MODULE {
    LOCK_ON_RECORD records[LOCK_ON_RECORDS];
};

LOCK_ON_MODULE g_lockOn;

// Wraps an angle difference to the short way round, a full turn being 65536: 0xF000 - 0x1000
// becomes -8192, an eighth of a turn back.
inline int32_t Signed16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v & 0xFFFF)); }
inline int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

float Distance(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = b.x - a.x, dz = b.z - a.z;
    return std::sqrt(dx * dx + dz * dz);
}

ANGLE16 Heading(const VECTOR4& from, const VECTOR4& to) { return Math_Atan2ToAngle(to.x - from.x, to.z - from.z); }

VECTOR4 OffenceBasket()
{
    return VECTOR4{0.0f, 0.0f, static_cast<float>(Game_GetOffenseDirection()) * BASKET_Z, 1.0f};
}

// Height is dropped, so a jump changes no distance or spot measured from this point.
VECTOR4 Position(const COURT_ACTOR* actor)
{
    VECTOR4 p{};
    Actor_GetPosition(actor, &p);
    p.y = 0.0f;
    p.w = 1.0f;
    return p;
}

float HandlerDistanceToBasket(const COURT_ACTOR* handler)
{
    const VECTOR4 b = OffenceBasket();
    return Distance(Position(handler), b);
}

// An actor without a control record counts as computer-run. LockOn_Update relies on this when it
// later reads the control record without a check.
bool IsComputer(const COURT_ACTOR* actor)
{
    return actor->control == nullptr || actor->control->controllerIndex == -1;
}

// The drill challenge that holds the stance for the player (its own lock-on conditions).
bool ChallengeHoldsLockOn() { return DrillChal_IsChallenge(kLockOnChallenge) != 0; }

// Null for a loose ball or a holder who is not a player; LockOn_Update then resets the defender.
COURT_ACTOR* BallHandler()
{
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* h = ball != nullptr ? ball->holder : nullptr;
    return h != nullptr && h->kind == ACTOR_KIND_PLAYER ? h : nullptr;
}

void ClearAll(LOCK_ON_RECORD* r)
{
    *r = LOCK_ON_RECORD{};
    r->depth = LOCK_ON_DEPTH_NORMAL;
    r->side = LOCK_ON_SIDE_CENTRE;
}

void ClearFlag(COURT_ACTOR* actor)
{
    if (actor->control != nullptr) actor->control->flags &= ~CONTROL_MODE_LOCK_ON;
}

// Leaves the state, the meter and the control flag as they are: a locked defender stays locked.
void ClearHandlerPart(LOCK_ON_RECORD* r)
{
    r->handler = nullptr;
    r->distanceToBase = 0.0f;
    r->directionToBase = 0;
    r->side = LOCK_ON_SIDE_CENTRE;
    r->depth = LOCK_ON_DEPTH_NORMAL;
}

// Goes by the control flag, not by the record's state; LockOn_Update drops an engaged record whose
// flag was cleared elsewhere.
bool IsLocked(const COURT_ACTOR* actor) { return Actor_HasControlFlag20(actor) != 0; }

float AngleDiff(int32_t a, int32_t b) { return static_cast<float>(Abs(Signed16(a - b))); }

// One frame of the meter, in cm of slack per second.
void StepMeter(LOCK_ON_RECORD* r, COURT_ACTOR* defender, COURT_ACTOR* handler, const VECTOR4& spot, float c)
{
    const float dt = TimerRoot_LastFrameTime();
    const float handlerSpeed = Motion_GetSpeed(handler);
    const uint32_t handlerAnim = handler->instance != nullptr ? handler->instance->clipAttribute : 0u;
    const CONTROL_RECORD* hc = handler->control;
    const CONTROL_RECORD* dc = defender->control;
    const float handlerStick = hc != nullptr ? hc->desiredSpeed : 0.0f;
    const float defenderStick = dc != nullptr ? dc->desiredSpeed : 0.0f;
    const float leftStick = dc != nullptr ? Pad_GetActionStickMagnitude(dc->controllerIndex, kLeftStick) : 0.0f;
    float meter = r->meter;
    // The branches are tried in order: a busy or slow handler gives back 10 a second whatever else
    // holds, and a soft stick on either side does the same further down.
    if ((handlerAnim & kHandlerBusyBits) != 0 || handlerSpeed < kSlowHandler) {
        meter += 10.0f * dt;
    } else if (ChallengeHoldsLockOn()) {
        meter = LOCK_ON_METER_MAX;
    } else if (handlerStick < 0.625f || defenderStick < 0.4f) {
        meter += 10.0f * dt;
    } else if (leftStick < 0.4f && (r->depth != LOCK_ON_DEPTH_SAGGING || Distance(Position(handler), spot) > 120.0f)) {
        // The speed range is exactly kSlowHandler wide, so this division gives 0 to 1; changing
        // either limit needs another divisor. A handler at 274.32 is halfway and drains 100 a
        // second.
        const float e = -200.0f * (Math_ClampFloat(handlerSpeed, kSlowHandler, kFastHandler) - kSlowHandler) / kSlowHandler;
        const VECTOR4 basket = OffenceBasket();
        // The detour through the defender compared with the straight way to the basket: 0 when he
        // stands on the line between handler and basket, growing as he is left to the side or
        // behind.
        const float outOfPosition = Actor_GetDistToActor(defender, handler) + Distance(Position(defender), basket) -
                                    Distance(Position(handler), basket);
        float j;
        if (outOfPosition >= 60.96f) {
            j = 1.01f;
        } else {
            // Still in position, the drain depends on where the handler steers: nothing within
            // 2731 (15 degrees) of the basket's direction, all of it from 8192 (45 degrees).
            const int32_t toBasket = Heading(Position(handler), basket);
            const float off = AngleDiff(toBasket, hc != nullptr ? hc->desiredHeading : 0);
            j = (Math_ClampFloat(off, 2731.0f, 8192.0f) - 2731.0f) / 5461.0f;
        }
        float delta = dt * e * j;
        if (r->depth == LOCK_ON_DEPTH_SAGGING) delta *= 0.5f;
        meter += delta;
    } else {
        const int32_t stick = dc != nullptr ? dc->desiredHeading : 0;
        // Steering along his own movement or along the handler's both count as following; the
        // better match is taken.
        const float g = std::fmin(AngleDiff(stick, Motion_GetVelocityHeading(defender)),
                                  AngleDiff(stick, Motion_GetVelocityHeading(handler)));
        // The angle allowed grows with the rating factor, from 910 (5 degrees) at 0 to 5461 (30
        // degrees) at 1. Inside it the meter gains up to 35 a second, beyond it loses up to 200.
        // With factor 0, an angle of 455 gains 17.5 a second.
        const int32_t k = Math_RoundToInt(4551.0f * c);
        const float l = static_cast<float>(k + 910);
        if (g < l)
            meter += dt * (35.0f - 35.0f * g / l);
        else
            meter += dt * (-200.0f * (std::fmin(g, 32768.0f) - l) / static_cast<float>(31858 - k));
    }
    r->meter = Math_ClampFloat(meter, 0.0f, LOCK_ON_METER_MAX);
}

// A flick of the right stick shifts the stance or, forward from the tight stance, starts a steal.
void StepStick(LOCK_ON_RECORD* r, COURT_ACTOR* defender, ANGLE16 towardHandler)
{
    CONTROL_RECORD* dc = defender->control;
    if (dc == nullptr) return;
    const float m = Pad_GetStickMagnitude(dc->controllerIndex, kRightStick);
    if (m < kStickRearm) {
        r->stickReady = 1;
        return;
    }
    if (!(m > kFlickOn) || r->stickReady == 0) return;
    r->stickReady = 0;
    // Stick angle plus camera angle is a heading on the court; taking away the heading to the
    // handler makes 0 a push straight at him, whichever way the camera looks.
    const int32_t v = Signed16(Pad_GetStickAngle(dc->controllerIndex, kRightStick) +
                               static_cast<int32_t>(InputSync_GetCameraAngle(dc->controllerIndex, 0)) - towardHandler);
    const int32_t depth = r->depth, side = r->side;
    // The circle is cut in quarters: within 45 degrees of the handler is forward, beyond 135 is
    // back, and the rest shifts sideways by sign.
    if (Abs(v) < 8192) {
        if (r->depth > LOCK_ON_DEPTH_TIGHT) {
            --r->depth;
        } else {
            dc->requestedMove = LOCK_ON_STEAL_MODE;
        }
    } else if (Abs(v) > 0x6000) {
        if (r->depth < LOCK_ON_DEPTH_SAGGING) ++r->depth;
    } else if (v <= 0) {
        if (r->side < 2) ++r->side;
    } else {
        if (r->side > 0) --r->side;
    }
    // A flick against the end of the range, such as back from the sagging stance, is used up
    // without starting a shift.
    if (r->depth != depth || r->side != side) r->shifting = 1;
}

}  // namespace

// ---- Queries ----

LOCK_ON_RECORD* LockOn_GetRecord(COURT_ACTOR* actor)
{
    if (actor == nullptr) return nullptr;
    const int32_t slot = Actor_GetSlot(actor);
    return slot >= 0 && slot < LOCK_ON_RECORDS ? &g_lockOn.records[slot] : nullptr;
}

int32_t Actor_HasControlFlag20(const COURT_ACTOR* actor)
{
    return actor != nullptr && actor->control != nullptr && (actor->control->flags & CONTROL_MODE_LOCK_ON) != 0;
}

int32_t LockOn_IsActive(COURT_ACTOR* actor)
{
    // A side off centre keeps the stance active without a lock. Computer defenders are reset at
    // each update with their side kept, so their spots can still be offset.
    const LOCK_ON_RECORD* r = LockOn_GetRecord(actor);
    return IsLocked(actor) || (r != nullptr && r->side != LOCK_ON_SIDE_CENTRE);
}

int32_t LockOn_GetSide(COURT_ACTOR* actor)
{
    const LOCK_ON_RECORD* r = LockOn_GetRecord(actor);
    return r != nullptr ? r->side : LOCK_ON_SIDE_CENTRE;
}

int32_t LockOn_GetDepth(COURT_ACTOR* actor)
{
    const LOCK_ON_RECORD* r = LockOn_GetRecord(actor);
    return r != nullptr ? r->depth : LOCK_ON_DEPTH_NORMAL;
}

int32_t LockOn_IsShifting(COURT_ACTOR* actor)
{
    const LOCK_ON_RECORD* r = LockOn_GetRecord(actor);
    return r != nullptr ? r->shifting : 0;
}

float LockOn_GetDifficultyScale()
{
    int32_t level = GameSettings_GetRecord()->difficulty;
    if (level < 0) level = 0;
    if (level >= kDifficultyLevels) level = kDifficultyLevels - 1;
    return kDifficultyScale[level];
}

float LockOn_GetRatingFactor(COURT_ACTOR* defender)
{
    PLAYER_GAME_RECORD* g = Actor_GetGamePlayer(defender);
    if (g == nullptr) return 0.0f;
    // Ratings up to 49.5 give 0 and 99 gives 1; a rating of 74.25 would give 0.5.
    return Math_ClampFloat((static_cast<float>(AI_GetRating10(g)) / 99.0f - 0.5f) * 2.0f, 0.0f, 1.0f);
}

// Depth and side outside 0..2 read as normal and centre, so the tables are not indexed out of
// bounds. For depth 1, side 0 and a handler at 487.68, t is 0.5 and the offset is x 80, z -35.
VECTOR4 LockOn_GetSpotOffset(int32_t depth, int32_t side, float handlerDistance)
{
    if (depth < 0 || depth > 2) depth = LOCK_ON_DEPTH_NORMAL;
    if (side < 0 || side > 2) side = LOCK_ON_SIDE_CENTRE;
    const SPOT_OFFSET& n = kNearOffsets[depth][side];
    const SPOT_OFFSET& f = kFarOffsets[depth][side];
    // A distance that is not a number reads as the near row.
    const float t = handlerDistance > kNearDistance ? Math_ClampFloat((handlerDistance - kNearDistance) / kBlendLength, 0.0f, 1.0f)
                                                    : 0.0f;
    return VECTOR4{n.x + (f.x - n.x) * t, 0.0f, n.z + (f.z - n.z) * t, 0.0f};
}

// ---- Spots ----

VECTOR4 LockOn_GetBaseSpot(const COURT_ACTOR* handler, float extra)
{
    const VECTOR4 p = Position(handler);
    const VECTOR4 basket = OffenceBasket();
    const float d = Distance(p, basket);
    if (!(d > 0.0f)) return p;  // on the basket: no direction to go
    // The spot lies 121.92 from the handler toward the basket, plus up to 60.96 more as his
    // distance grows to 723.9: halfway, at 361.95, that makes 152.4 before extra.
    const float along = 121.92f + 60.96f * Math_ClampFloat(d, 0.0f, 723.9f) / 723.9f + extra;
    return VECTOR4{p.x + (basket.x - p.x) / d * along, 0.0f, p.z + (basket.z - p.z) / d * along, 1.0f};
}

void LockOn_AdjustGuardSpot(COURT_ACTOR* defender, COURT_ACTOR* handler, VECTOR4* spot)
{
    // A locked defender's stick and meter are stepped by this call too, so it belongs once in a
    // frame. The offset uses the depth and side from before the stick is read; a flick shows in
    // the spot at the next call.
    LOCK_ON_RECORD* r = LockOn_GetRecord(defender);
    if (r == nullptr || handler == nullptr || spot == nullptr || !LockOn_IsActive(defender)) return;
    // Kept because step 2 measures from the spot as it was handed in, after step 1 has already
    // moved it.
    const VECTOR4 given = *spot;
    const VECTOR4 hp = Position(handler);
    const VECTOR4 basket = OffenceBasket();
    const float handlerToBasket = Distance(hp, basket);
    // 1. The stance offset, turned to face the handler.
    const ANGLE16 a = Heading(given, hp);
    const VECTOR4 local = LockOn_GetSpotOffset(r->depth, r->side, handlerToBasket);
    VECTOR4 turned;
    Math_RotateAboutY(&turned, &local, a);
    spot->x += turned.x;
    spot->z += turned.z;
    // 2. Sagging off a far handler with the ball: come back up toward him.
    if (r->depth == LOCK_ON_DEPTH_SAGGING && Actor_GetHeldBall(handler) != nullptr && handlerToBasket > 0.0f) {
        // The room between the handler and the given spot beyond 121.92, capped at 145. A handler
        // 900 from the basket asks for 77.04, but a given spot 182.88 from him leaves room for
        // 60.96, so the spot moves 60.96.
        const float h = std::fmin(Distance(hp, given) - 121.92f, 145.0f);
        if (h > 0.0f) {
            const float move = std::fmin(std::fmax(0.0f, handlerToBasket - 822.96f), h);
            spot->x -= (basket.x - hp.x) / handlerToBasket * move;
            spot->z -= (basket.z - hp.z) / handlerToBasket * move;
        }
    }
    // 3. A handler driving at a defender close to his line: give the spot back toward him.
    if (r->depth == LOCK_ON_DEPTH_TIGHT || (r->depth == LOCK_ON_DEPTH_NORMAL && r->side != LOCK_ON_SIDE_CENTRE)) {
        const VECTOR4 v = {spot->x - hp.x, 0.0f, spot->z - hp.z, 0.0f};
        const float o = std::sqrt(v.x * v.x + v.z * v.z);
        VECTOR4 vel{};
        Motion_GetVelocity(&vel, handler);
        // Positive when the handler moves toward the spot; divided by o it is his speed along that
        // line.
        const float dot = vel.x * v.x + vel.z * v.z;
        if (o > 0.0f && dot > 0.0f) {
            const VECTOR4 dp = Position(defender);
            const VECTOR4 w = {dp.x - hp.x, 0.0f, dp.z - hp.z, 0.0f};
            const float b = (w.x * v.x + w.z * v.z) / o;
            const float dist = std::sqrt(w.x * w.x + w.z * w.z);
            // The factor is the cosine of 30 degrees: the defender must stand within that angle of
            // the line from handler to spot, as seen from the handler.
            if (b >= 0.866025388f * dist) {
                const float share = std::fmax(0.0f, std::fmin(1.0f, dot / (o * kFastHandler)));
                // At full speed the spot comes back level with the defender along the line. With
                // the spot at 180, the defender at 120 and the handler closing at 182.88, the
                // share is 0.5 and the spot gives back 30.
                const float back = share * (o - b);
                spot->x -= v.x / o * back;
                spot->z -= v.z / o * back;
            }
        }
    }
    // A defender who is merely off centre gets the moved spot, but has no stick or meter to step.
    if (!IsLocked(defender)) return;
    // 4. The right stick, then 5. the meter.
    StepStick(r, defender, a);
    StepMeter(r, defender, handler, *spot, LockOn_GetRatingFactor(defender));
}

float LockOn_GetSideOffset(COURT_ACTOR* defender, COURT_ACTOR* handler)
{
    const LOCK_ON_RECORD* r = LockOn_GetRecord(defender);
    if (r == nullptr || handler == nullptr || !LockOn_IsActive(defender)) return 0.0f;
    return std::fabs(LockOn_GetSpotOffset(r->depth, r->side, HandlerDistanceToBasket(handler)).x) * 0.35f;
}

void LockOn_BreakIfBeaten(COURT_ACTOR* defender, float separation)
{
    const LOCK_ON_RECORD* r = LockOn_GetRecord(defender);
    if (r == nullptr || !IsLocked(defender)) return;
    // The separation he can stand is 91.44 at the least and 243.84 with a full meter and rating
    // factor 1. Half of each gives 30.48 + 45.72 + 91.44 = 167.64.
    const float reach = r->meter / LOCK_ON_METER_MAX * 60.96f + LockOn_GetRatingFactor(defender) * 91.44f + 91.44f;
    if (reach < separation) LockOn_Reset(defender, 0);
}

// ---- The state machine ----

void LockOn_Engage(LOCK_ON_RECORD* record, CONTROL_RECORD* control, COURT_ACTOR* defender, COURT_ACTOR* handler,
                   int32_t depth)
{
    if (record == nullptr || control == nullptr || defender == nullptr) return;
    record->handler = handler;
    record->state = LOCK_ON_ENGAGED;
    record->depth = depth >= 0 && depth <= 2 ? depth : LOCK_ON_DEPTH_NORMAL;
    record->side = LOCK_ON_SIDE_CENTRE;
    // A stick already pushed over when the stance starts must first come back below kStickRearm,
    // so it does not shift the stance at once.
    record->stickReady = 0;
    record->shifting = 0;
    // Between 40 and 100 by rating, then scaled by difficulty: factor 0.5 at scale 0.85 starts
    // with 59.5. StepMeter applies the upper limit from its first step on.
    record->meter = (40.0f + 60.0f * LockOn_GetRatingFactor(defender)) * LockOn_GetDifficultyScale();
    control->flags |= CONTROL_MODE_LOCK_ON;
    control->stateBits &= ~kRequestBits;
    control->desiredSpeed = 0.0f;
    if (handler != nullptr && Defense_GetMatchup(defender) != handler) Defense_SetMatchup(defender, handler);
}

void LockOn_Update(COURT_ACTOR* defender)
{
    LOCK_ON_RECORD* r = LockOn_GetRecord(defender);
    if (r == nullptr) return;
    COURT_ACTOR* handler = BallHandler();
    const bool computer = IsComputer(defender);
    // Returns before the state timer runs, so the idle wait starts afresh once there is a handler.
    // A computer defender keeps his side, a user's is centred.
    if (handler == nullptr || computer) {
        LockOn_Reset(defender, computer ? 1 : 0);
        return;
    }
    if (defender->instance == nullptr || (defender->instance->clipAttribute & kShiftAnimBit) == 0) r->shifting = 0;
    const int32_t before = r->state;
    const float c = LockOn_GetRatingFactor(defender);
    const VECTOR4 base = LockOn_GetBaseSpot(handler, 0.0f);
    const VECTOR4 dp = Position(defender);
    r->distanceToBase = Distance(dp, base);
    r->directionToBase = Heading(dp, base);
    // Half a turn added to the heading to the basket: the direction that faces straight away from
    // it.
    r->facingReference = static_cast<ANGLE16>((Heading(dp, OffenceBasket()) + 0x8000) & 0xFFFF);
    // Used both as the distance within which he can engage and as the spacing of the three spots.
    // Factor 0.5 gives 106.68, or 152.4 against a fast handler, before the difficulty scale.
    float m = 60.96f + 91.44f * c;
    if (Motion_GetSpeed(handler) > kFastHandler) m += 91.44f * c;
    m *= LockOn_GetDifficultyScale();
    // The nearest of the base spot pulled toward the handler, the base spot and the base spot pushed
    // away; the base spot wins a tie with the first, the first found a tie with the last.
    const VECTOR4 hp = Position(handler);
    const float hb = Distance(hp, base);
    const float ux = hb > 0.0f ? (base.x - hp.x) / hb : 0.0f;
    const float uz = hb > 0.0f ? (base.z - hp.z) / hb : 0.0f;
    // The order matches the depth values 0..2: the index of the nearest spot is handed to
    // LockOn_Engage as the starting depth.
    const VECTOR4 spots[3] = {{base.x - ux * m, 0.0f, base.z - uz * m, 1.0f}, base, {base.x + ux * m, 0.0f, base.z + uz * m, 1.0f}};
    int32_t nearest = 0;
    float f = Distance(dp, spots[0]);
    const float d1 = Distance(dp, spots[1]);
    if (d1 <= f) {
        nearest = 1;
        f = d1;
    }
    const float d2 = Distance(dp, spots[2]);
    if (d2 < f) {
        nearest = 2;
        f = d2;
    }
    CONTROL_RECORD* control = defender->control;
    const bool held = Pad_IsActionHeld(control->controllerIndex, kDefenceButton) != 0;
    switch (r->state) {
    case LOCK_ON_FAR:
        if (f < kFarEnter) r->state = LOCK_ON_NEAR;
        break;
    case LOCK_ON_NEAR:
        // A button that is already held keeps him in the near state. He must let go to come in
        // range, and a new press there engages him.
        if (f > kFarLeave)
            r->state = LOCK_ON_FAR;
        else if (f < m && !held)
            r->state = LOCK_ON_IN_RANGE;
        break;
    case LOCK_ON_IN_RANGE:
        if (f > m + kRangeMargin) r->state = LOCK_ON_NEAR;
        break;
    case LOCK_ON_ENGAGED:
        // Letting go of the button or an empty meter ends the stance, but a challenge that holds
        // the lock stands in for the button, not for the meter.
        if ((!held && !ChallengeHoldsLockOn()) || !(r->meter > 0.0f))
            LockOn_Reset(defender, 0);
        else if (!IsLocked(defender))
            r->state = LOCK_ON_FAR;
        break;
    default:
        if (r->stateTime > kIdleStateTime) r->state = LOCK_ON_FAR;
        break;
    }
    // Tested after the switch, so under such a challenge he can engage in the same update that
    // brought him in range.
    if (r->state == LOCK_ON_IN_RANGE &&
        (Pad_WasActionPressed(control->controllerIndex, kDefenceButton) != 0 || ChallengeHoldsLockOn()))
        LockOn_Engage(r, control, defender, handler, nearest);
    if (IsLocked(defender)) Actor_SpendEnergy(defender, kFatigueCost);
    // Compared with the state from the start of the update, so a reset or an engagement along the
    // way also restarts the time.
    if (r->state != before)
        r->stateTime = 0.0f;
    else
        r->stateTime += TimerRoot_LastFrameTime();
}

void LockOn_UpdateAll()
{
    if (Game_GetPhase() != PHASE_LIVE) return;
    const int32_t type = GameSettings_GetGameType();
    if (type == 7 || type == 8) {
        const int32_t sub = GameSettings_GetSubType();
        // In game types 7 and 8, sub types 3 to 5 run no lock-on unless a drill challenge is
        // active.
        if (DrillChal_IsActive() == 0 && sub >= 3 && sub <= 5) return;
    }
    GAME_STATE* g = Game_GetState();
    if (g == nullptr || g->defence == nullptr) return;
    // Bounds the walk to 16 actors, so a list that loops back on itself cannot hang the frame.
    int32_t guard = 0;
    for (COURT_ACTOR* p = g->defence->onCourt; p != nullptr && guard < 16; p = Actor_NextSameSide(p), ++guard)
        LockOn_Update(p);
}

// ---- Resets ----

void LockOn_Reset(COURT_ACTOR* defender, int32_t keepSide)
{
    LOCK_ON_RECORD* r = LockOn_GetRecord(defender);
    ClearFlag(defender);
    if (r == nullptr) return;
    r->state = LOCK_ON_IDLE;
    r->stateTime = 0.0f;
    r->meter = 0.0f;
    r->stickReady = 0;
    r->facingReference = 0;
    r->shifting = 0;
    if (!keepSide) r->side = LOCK_ON_SIDE_CENTRE;
    // With a side kept off centre, the handler, depth and base distance stay too, since
    // LockOn_IsActive still holds and the guard spot goes on using them.
    if (r->side == LOCK_ON_SIDE_CENTRE) ClearHandlerPart(r);
}

void LockOn_ResetFor(COURT_ACTOR* player)
{
    // For a named player the handler part is cleared even while he is locked; the sweep over
    // everyone on court below passes locked players by.
    if (player != nullptr) {
        if (LOCK_ON_RECORD* r = LockOn_GetRecord(player)) ClearHandlerPart(r);
        return;
    }
    int32_t guard = 0;
    for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr && guard < 16; p = Actor_NextInKindList(p), ++guard) {
        if (IsLocked(p)) continue;
        if (LOCK_ON_RECORD* r = LockOn_GetRecord(p)) ClearHandlerPart(r);
    }
}

void LockOn_ResetTeam(TEAM_AI_RECORD* side)
{
    if (side == nullptr) return;
    int32_t guard = 0;
    for (COURT_ACTOR* p = side->onCourt; p != nullptr && guard < 16; p = Actor_NextSameSide(p), ++guard) {
        ClearFlag(p);
        if (LOCK_ON_RECORD* r = LockOn_GetRecord(p)) ClearAll(r);
    }
}

void LockOn_ResetAll()
{
    int32_t guard = 0;
    for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr && guard < 16; p = Actor_NextInKindList(p), ++guard)
        ClearFlag(p);
    // The flags are reached through the on-court list, but the records are cleared by slot, which
    // also covers those of players not on court.
    for (LOCK_ON_RECORD& r : g_lockOn.records) ClearAll(&r);
}

void LockOn_ResetAllOnInit() { LockOn_ResetAll(); }

// ---- Rating tiers, random ranges and channel flags ----

int32_t Rating_GetTierThreshold(int32_t tier)
{
    // The lower bounds of the tiers in Rating_IsInTier. Any other tier number reads as 85 here,
    // while that test answers 0 for it.
    if (tier == 1) return 0;
    if (tier == 2) return 70;
    return 85;
}

int32_t Rand_InRange(COURT_ACTOR*, int32_t n, int32_t low, int32_t high)
{
    if (n < 0) return 0;  // a modulo of 0 (or less) draws nothing
    // Widened before adding 1, so the largest n does not overflow. The draw covers 0..n: with n
    // 99, low 0 and high 24 the answer is 1 about one time in four.
    const uint64_t modulus = static_cast<uint64_t>(n) + 1u;
    const int64_t v = static_cast<int64_t>(Rand_GlobalNext64() % modulus);
    return v >= low && v <= high ? 1 : 0;
}

int32_t Rating_IsInTier(COURT_ACTOR* player, int32_t tier, int32_t, int32_t)
{
    PLAYER_GAME_RECORD* g = player != nullptr ? Actor_GetGamePlayer(player) : nullptr;
    if (g == nullptr) return 0;
    const int32_t v = AI_GetRating06(g);
    switch (tier) {
    case 1: return v <= 69;
    case 2: return v >= 70 && v <= 84;
    case 3: return v >= 85;
    default: return 0;
    }
}

int32_t Rating_IsTier3(COURT_ACTOR* player)
{
    PLAYER_GAME_RECORD* g = player != nullptr ? Actor_GetGamePlayer(player) : nullptr;
    return g != nullptr && AI_GetRating06(g) > 84 ? 1 : 0;
}

namespace {

int32_t ChannelFlag(COURT_ACTOR* player, uint32_t bit)
{
    // Looks at the player's channel 0; without a script there, its bits count as not set.
    const ANIM_CHANNEL* ch = player != nullptr ? Anm_GetPlayerChannel(player, 0) : nullptr;
    return ch != nullptr && ch->script != nullptr && (ch->userBits & bit) != 0 ? 1 : 0;
}

}  // namespace

int32_t Anm_IsChannelFlag1000(COURT_ACTOR* player) { return ChannelFlag(player, 0x1000u); }
int32_t Anm_IsChannelFlag2000(COURT_ACTOR* player) { return ChannelFlag(player, 0x2000u); }
int32_t Anm_IsChannelFlag4000(COURT_ACTOR* player) { return ChannelFlag(player, 0x4000u); }
int32_t Anm_IsChannelFlag8000(COURT_ACTOR* player) { return ChannelFlag(player, 0x8000u); }
int32_t Anm_IsChannelFlag10000(COURT_ACTOR* player) { return ChannelFlag(player, 0x10000u); }
