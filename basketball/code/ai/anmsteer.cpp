/*
 * Carries out the script instructions that steer a player: jumps at the basket, turns, slides,
 * joint anchors and branches on direction. A handler reads its operands in order, gathers
 * positions and headings, and leaves its result in the channel, its root record or the player's
 * motion state for other code to act on. Slides also store their target in the move state, and a
 * later jump takes its approach direction from there, so a slide must run before the jump that
 * depends on it. The rim parameters are shared by all actors, and each jump sets them before it
 * computes its target.
 */
#include "basketball/code/ai/anmsteer.h"
#include "basketball/code/ai/guardman.h"

#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/anmpose.h"
#include "basketball/code/ai/anmscript_local.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/anmscriptop.h"
#include "basketball/code/ai/ballhand.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/playermotion.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmplayback.h"
#include "common/code/animation/anmsample.h"
#include "basketball/code/basket.h"
#include "core/maths.h"
#include "common/code/roster/playerrec.h"

namespace {

// World positions are in centimetres while root velocities are in feet per second, so distances
// are divided by this before they become speeds.
constexpr float kCmPerFoot = 30.48f;
constexpr float kCmPerInch = 2.54f;
constexpr float kRimRadius = 24.13f;      // cm from the basket centre to the rim's inside
// Twice the rim radius. It only places a provisional point in the chosen direction;
// AniScript_PointOnRim then replaces the distance.
constexpr float kApproachRadius = 48.26f;  // the approach circle around the basket centre
// Floor for flight times, one frame at 60 per second, which keeps the divisions by flight time in
// Launch away from zero.
constexpr float kMinFlight = 1.0f / 60.0f;
// Largest float, standing for a token the clip lacks. TokenTiming compares against half of it
// because the current time has been subtracted by then.
constexpr float kNoToken = 3.4028235e38f;
// Angles use 65536 units per turn, so this is 90 degrees and kHalf is 180.
constexpr int32_t kQuarter = 16384;
constexpr int32_t kHalf = 32768;
// 360 / 65536, so 16384 units give 90 degrees.
constexpr float kDegreesPerAngle = 0.0054931640625f;
// 43 feet, measured from z = 0 and not from the basket.
constexpr float kContactForward = 1310.64f;  // cm along the attack direction to the contact line

struct RIM_PARAMETERS {
    float height, distance;  // inches
};

// Slot 1 serves ANISCRIPT_RIM_JUMP and slot 0 every other selector. There is one copy for all
// actors, so a value lasts until the next jump of the same kind overwrites it.
struct STEER_STATE {
    RIM_PARAMETERS rim[2];
};
STEER_STATE& State()
{
    // These defaults are repeated in AniScript_ResetRimParameters and must be changed in both
    // places.
    static STEER_STATE s = {{{-5.0f, 12.0f}, {0.0f, 0.0f}}};
    return s;
}

bool Finite(float v) { return std::isfinite(v); }
bool IsPlayer(const COURT_ACTOR* a) { return a != nullptr && a->kind == ACTOR_KIND_PLAYER; }
bool Mirrored(const ANM_CLIP* c) { return c != nullptr && (c->flags & ANM_CLIP_MIRRORED) != 0; }
// Folds an angle into -32768 to 32767 so that its sign tells the side: 40000 becomes -25536, and
// exactly half a turn becomes -32768.
int32_t Wrap16(int32_t a) { return static_cast<int16_t>(a & 0xFFFF); }
// A missing clip and a NaN, infinite or negative duration all give 0.
float ClipDuration(const ANM_CLIP* c) { return c != nullptr && Finite(c->duration) && c->duration > 0.0f ? c->duration : 0.0f; }
// The caller picks the fallback: the jumps pass the channel time, TokenTiming passes kNoToken so
// it can detect the absence.
float TokenTime(const ANM_CLIP* clip, int32_t type, float missing)
{
    const ANM_TOKEN* k = Anm_FindClipToken(clip, type);
    return k != nullptr ? k->time : missing;
}
bool Condition(const ANIM_CHANNEL* ch) { return (ch->modeFlags & ANIM_MODE_CONDITION) != 0; }
uint32_t HandBits(const COURT_ACTOR* a)
{
    // An actor without a move state reads as having neither hand bit set, which the callers treat
    // as a valid case.
    return a->moveState != nullptr ? static_cast<uint32_t>(a->moveState->moveFlags & MOVE_FLAG_HAND_MASK) : 0u;
}
// A player without a roster record counts as not flagged.
bool RosterFlagSet(const COURT_ACTOR* a)
{
    const PLAYER_RECORD* player = Actor_GetRosterPlayer(a);
    return player != nullptr && RosterPlayer_IsFlagged(player) != 0;
}

VECTOR4 Position(const COURT_ACTOR* a)
{
    VECTOR4 p{};
    Actor_GetPosition(a, &p);
    return p;
}
VECTOR4 Basket(const COURT_ACTOR* a)
{
    VECTOR4 p{};
    Actor_GetTargetBasketPosition(&p, a);
    return p;
}
// x goes first, so 0 points along +z and 16384 along +x, the same convention as Turn.
int32_t Direction(const VECTOR4& from, const VECTOR4& to) { return Math_Atan2ToAngle(to.x - from.x, to.z - from.z); }
float Horizontal(const VECTOR4& a, const VECTOR4& b) { return std::hypot(b.x - a.x, b.z - a.z); }

// A vector of the clip's frame turned into the world by a heading (0 along +z, 16384 along +x).
void Turn(int32_t heading, float* x, float* z)
{
    float s, c;
    Math_AngleToSinCos(static_cast<ANGLE16>(heading & 0xFFFF), &s, &c);
    // Both results are computed from the old x and z before either is stored. A heading of 16384
    // turns (0, 1) into (1, 0).
    const float nx = c * *x + s * *z;
    const float nz = c * *z - s * *x;
    *x = nx;
    *z = nz;
}

COURT_ACTOR* BallHolder()
{
    const BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* holder = ball != nullptr ? ball->holder : nullptr;
    // A ball held by something other than a player counts as not held.
    return IsPlayer(holder) ? holder : nullptr;
}
VECTOR4 BallPoint()
{
    VECTOR4 p{};
    Ball_GetGameBallPosition(&p);
    return p;
}

// The player motion state's headings: its wanted heading is the move heading, its facing heading
// the target heading.
int32_t MoveHeading(COURT_ACTOR* a) { return PlayerMotion_GetWantedHeading(a); }
int32_t TargetHeading(COURT_ACTOR* a) { return PlayerMotion_GetFacingHeading(a); }
// Without a control this is 0, which is also the valid heading along +z.
int32_t InputHeading(const COURT_ACTOR* a) { return a->control != nullptr ? a->control->desiredHeading : 0; }
int32_t Facing(COURT_ACTOR* a) { return Anm_GetActorFacing(a); }

// The nearest player of the other side whose octant from the facing is in the mask.
COURT_ACTOR* NearestOpponent(COURT_ACTOR* actor, uint32_t octants)
{
    // Bit n of the mask admits octant n, so 0xFF admits all eight. Returns null when nobody
    // qualifies, and callers then keep the reference they already had.
    COURT_ACTOR* best = nullptr;
    float bestD = 0.0f;
    const int32_t facing = Facing(actor);
    for (int32_t i = 0; i < Actor_GetPlayerPoolCount(); ++i) {
        COURT_ACTOR* o = Actor_GetPoolPlayer(i);
        if (o == nullptr || o == actor || o->team == actor->team || Actor_IsOutOfPlay(o)) continue;
        const int32_t oct = Mvs_GetRelativeOctant(static_cast<ANGLE16>(facing), Actor_GetAngleToActor(actor, o));
        if ((octants & (1u << oct)) == 0) continue;
        const float d = Actor_GetDistToActor(actor, o);
        // The strict comparison keeps the earlier pool entry when two opponents are equally far.
        if (best == nullptr || d < bestD) {
            best = o;
            bestD = d;
        }
    }
    return best;
}

// Points of BRANCH_ON_ANGLE and BRANCH_ON_SECTOR: actor, guard target, ball holder, basket, ball.
bool PointOf(COURT_ACTOR* actor, int32_t which, VECTOR4* out)
{
    // The index comes from FirstBit, so -1 (no point bit set) falls to the default and returns
    // false. The branch instructions then do not jump.
    COURT_ACTOR* who = nullptr;
    switch (which) {
    case 0: who = actor; break;
    case 1: who = Bhv_GetGuardTarget(actor); break;
    case 2: who = BallHolder(); break;
    case 3: *out = Basket(actor); return true;
    case 4: *out = BallPoint(); return true;
    default: return false;
    }
    if (who == nullptr) return false;
    *out = Position(who);
    return true;
}

// The first set bit among `count` bits from `first`; -1 none.
int32_t FirstBit(uint32_t mods, uint32_t first, int32_t count)
{
    // The lowest bit wins when several are set. With first 0x80000 and count 3, modifiers 0x100000
    // give 1.
    for (int32_t i = 0; i < count; ++i)
        if ((mods & (first << i)) != 0) return i;
    return -1;
}

ANIM_ROOT_RECORD* RootOrNull(ANIM_CHANNEL* ch) { return ch->rootRecord; }

// Takes an offset in centimetres from the current position, not a destination. The caller must
// have checked that the root record exists.
void StartSlide(ANIM_CHANNEL* ch, float x, float z, float duration)
{
    ANIM_ROOT_RECORD* r = ch->rootRecord;
    // A bad offset leaves the slide already in progress untouched.
    if (!Finite(x) || !Finite(z)) return;
    r->slideX = x;
    r->slideZ = z;
    // Clock and progress restart together with the new offset, so progress from an earlier slide
    // is not counted against this one.
    r->slideClock = 0.0f;
    r->slideReached = 0.0f;
    r->slideDuration = Finite(duration) && duration > 0.0f ? duration : 0.0f;
}

// A zero, negative or non-finite rate counts as normal speed, so callers can divide by the result.
float Rate(const ANIM_CHANNEL* ch) { return Finite(ch->rate) && ch->rate > 0.0f ? ch->rate : 1.0f; }

// The slide timed by the clip: what is left to landing (token 37) over what is left to the
// release (token 26). False when the clip does not give a usable ratio.
bool TokenTiming(const ANIM_CHANNEL* ch, float* share, float* duration)
{
    // The offset is stretched so that, with a slide advancing evenly, the wanted point is reached
    // at the release and not at landing. At time 0.4 with release at 0.9 and landing at 1.4, share
    // is 1.0 / 0.5 = 2 and duration is 1.0 at rate 1; half of a doubled slide is the original
    // offset.
    const ANM_CLIP* clip = Anm_GetChannelPlayingClip(ch);
    const float now = Anm_GetChannelTime(ch);
    const float land = TokenTime(clip, 37, kNoToken) - now;
    const float release = TokenTime(clip, 26, kNoToken) - now;
    // Both tokens must still lie ahead. The negated comparisons also reject NaN, and the halved
    // limit catches a missing token.
    if (!Finite(land) || !Finite(release) || !(release > 0.0f) || !(land > 0.0f) || land >= kNoToken / 2 ||
        release >= kNoToken / 2)
        return false;
    *share = land / release;
    *duration = land / Rate(ch);
    return true;
}

// Slide toward the point at `distance` cm from the basket on the basket-actor line.
void SlideToDistance(COURT_ACTOR* actor, ANIM_CHANNEL* ch, float distance, float maxTravel, bool stayIfNearer,
                     bool clipTimed, float duration)
{
    const VECTOR4 pos = Position(actor);
    const VECTOR4 basket = Basket(actor);
    const float d = Horizontal(basket, pos);
    VECTOR4 target = pos;
    // When the actor is already near enough, the target stays its own position. A slide of zero
    // length is still started then, replacing an earlier one.
    if (!(stayIfNearer && d < distance)) {
        // Used when the actor stands exactly on the basket's x and z, where the line between them
        // has no direction and dividing by d would fail.
        float ux = 0.0f, uz = -static_cast<float>(Actor_GetAttackDirection(actor));  // onto the court
        if (d > 0.0f) {
            ux = (pos.x - basket.x) / d;
            uz = (pos.z - basket.z) / d;
        }
        target.x = basket.x + ux * distance;
        target.z = basket.z + uz * distance;
    }
    float x = target.x - pos.x, z = target.z - pos.z;
    if (d > 0.0f && distance + maxTravel < d) {
        const float k = (distance + maxTravel) / d;
        x *= k;
        z *= k;
    }
    // ApproachAngle reads this for a later jump, so it holds the full target before the clip
    // timing stretches the offset. It is stored even if TokenTiming then fails and no slide
    // starts.
    if (actor->moveState != nullptr) actor->moveState->targetPosition = target;
    if (clipTimed) {
        float share;
        // Replaces the duration passed in, which is why clip-timed callers can pass 0.
        if (!TokenTiming(ch, &share, &duration)) return;
        x *= share;
        z *= share;
    }
    StartSlide(ch, x, z, duration);
}

// Step 9's side rules: a direction kept within (or at least) a quarter turn of straight.
int32_t KeepWithin(int32_t a)
{
    // Limits the angle to the half circle around 0: 20000 becomes 16384, -20000 becomes -16384,
    // and 5000 is unchanged.
    a = Wrap16(a);
    if (a > kQuarter || a < -kQuarter) return a > 0 ? kQuarter : -kQuarter;
    return a;
}
// The opposite of KeepWithin: 5000 is pushed out to 16384 and 20000 is unchanged. zeroNegative
// chooses the side for an angle of exactly 0.
int32_t KeepBeyond(int32_t a, bool zeroNegative)
{
    a = Wrap16(a);
    if (a > -kQuarter && a < kQuarter) return a > 0 || (a == 0 && !zeroNegative) ? kQuarter : -kQuarter;
    return a;
}

// Operands decoded for one jump. Flight times are in seconds, limit is in feet and angle in whole
// degrees; the rows select catalogue clips.
struct JUMP {
    float nearTime, farTime, limit;
    float time;
    bool hasTime;
    int32_t angle;
    bool hasAngle;
    int32_t rowA, rowB;
};

// The hand point at the token time: the chosen joints of the clip's pose turned into the world.
VECTOR4 HandPoint(COURT_ACTOR* actor, ANIM_CHANNEL* ch, const ANM_CLIP* clip, float t, const int32_t* joints, int32_t n,
                  bool palms, bool rimForm)
{
    // Offsets in the hand joint's own frame, mirrored in x between the two hands.
    static const float kPalm[2][3] = {{-3.071f, -4.251f, 3.109f}, {3.071f, -4.251f, 3.109f}};
    VECTOR4 sum{0.0f, 0.0f, 0.0f, 1.0f};
    // Averages the joints, so two hands give the midpoint between them. n must be at least 1, or
    // the sum stays at the origin.
    for (int32_t i = 0; i < n; ++i) {
        alignas(16) VECTOR4 p{};
        alignas(16) QUATERNION q{};
        Anm_PoseJointFrame(clip, joints[i], t, &p, &q);
        if (palms) {
            const float* o = kPalm[joints[i] == ACTOR_JOINT_HAND_0 ? 0 : 1];
            alignas(16) VECTOR4 v{o[0], o[1], o[2], 0.0f};
            alignas(16) VECTOR4 r{};
            // The offset must be turned by the joint's orientation first, because p is in the
            // clip's frame and the offset is not.
            Math_QuatRotateVector(&q, &v, &r);
            p.x += r.x;
            p.y += r.y;
            p.z += r.z;
        }
        sum.x += p.x / static_cast<float>(n);
        sum.y += p.y / static_cast<float>(n);
        sum.z += p.z / static_cast<float>(n);
    }
    const int32_t facing = Facing(actor);
    // The pose is turned by the facing plus the clip's root angle at t, while the root movement
    // added further down is turned by the facing alone.
    Turn(facing + Anm_GetClipRootAngle(clip, t), &sum.x, &sum.z);
    const VECTOR4 pos = Position(actor);
    // The body scale applies to the pose offset; the root movement is added afterwards unscaled.
    VECTOR4 out{sum.x * actor->scale + pos.x, sum.y * actor->scale + pos.y, sum.z * actor->scale + pos.z, 1.0f};
    float rx, ry, rz;
    // The rim jump takes the root movement from the sample in the root record; otherwise it is the
    // clip's own root movement from the channel time to t.
    if (rimForm && ch->rootRecord != nullptr) {
        rx = ch->rootRecord->rootSampleX;
        ry = ch->rootRecord->rootSampleHeight;
        rz = ch->rootRecord->rootSampleZ;
    } else {
        ANM_ROOT_SAMPLE d{};
        Anm_GetClipRootDelta(clip, &d, ch->time, t);
        rx = d.x;
        ry = d.y;
        rz = d.z;
    }
    Turn(facing, &rx, &rz);
    out.x += rx;
    out.y += ry;
    out.z += rz;
    return out;
}

// Flight time by the distance to the basket: the near time close in, the far time from the limit on.
float FlightByDistance(const JUMP& j, float d)
{
    const float D = j.limit * kCmPerFoot;
    if (!(D > 0.0f)) return j.farTime;  // no limit: every distance is beyond it
    // With near 0.4, far 0.8 and a limit of 20 feet, an actor 10 feet away gets 0.4 + 0.4 * 0.5 =
    // 0.6 seconds.
    return j.nearTime + (j.farTime - j.nearTime) * Math_MinFloat(d, D) / D;
}

void Launch(ANIM_CHANNEL* ch, const VECTOR4& from, const VECTOR4& to, float L)
{
    ANIM_ROOT_RECORD* r = ch->rootRecord;
    // Must come before the divisions below. NaN and infinity are also brought to the minimum.
    if (!Finite(L) || L < kMinFlight) L = kMinFlight;
    r->velocityX = (to.x - from.x) / kCmPerFoot / L;
    r->velocityZ = (to.z - from.z) / kCmPerFoot / L;
    // Inverts rise = v * L - halfGravity * L * L, so the point at `from` arrives at the height of
    // `to` after L seconds. For a target 3 feet higher and L = 0.5, v is 6 plus half of
    // ANISCRIPT_HALF_GRAVITY.
    r->velocityY = (to.y - from.y) / kCmPerFoot / L + ANISCRIPT_HALF_GRAVITY * L;
    r->airborneClock = 0.0f;
    r->airborneDuration = L;
}

// The approach direction (step 9), before the rim placement.
int32_t ApproachDirection(uint32_t mods, int32_t C, const JUMP& j, int32_t t, bool release)
{
    // Directions here run from the basket outwards. C runs from the actor to the basket, so adding
    // half a turn points back at the actor, and the operand angle then swings around the rim from
    // there.
    if (j.hasAngle && (mods & 0x40) != 0) {
        int32_t a = Wrap16(C + kHalf + Math_DegreesToAngle(static_cast<float>(j.angle)));
        // Attacking +z, the court lies on the -z side of the basket, so the angle is held at least
        // a quarter turn from 0; attacking -z, it is held within one. The release point thus stays
        // on the court side.
        if (release) a = t > 0 ? KeepBeyond(a, true) : KeepWithin(a);
        return a;
    }
    if ((mods & 0x2) != 0) return Wrap16((t > 0 ? KeepWithin(C) : KeepBeyond(C, false)) + kHalf);
    if ((mods & 0x4) != 0) return t > 0 ? KeepBeyond(C, false) : KeepWithin(C);
    // Fixed directions that ignore where the actor is and turn by half a circle between the two
    // ends. If several bits are set the last one wins; with none set the direction is 0.
    int32_t a = 0;
    if ((mods & 0x8) != 0) a = t > 0 ? kHalf : 0;
    if ((mods & 0x10) != 0) a = t > 0 ? kQuarter : 3 * kQuarter;
    if ((mods & 0x20) != 0) a = t > 0 ? 3 * kQuarter : kQuarter;
    return Wrap16(a);
}

VECTOR4 RimTarget(COURT_ACTOR* actor, int32_t direction, int32_t which)
{
    const VECTOR4 basket = Basket(actor);
    float s, c;
    Math_AngleToSinCos(static_cast<ANGLE16>(direction & 0xFFFF), &s, &c);
    // The height of 0 is provisional, since AniScript_PointOnRim sets the final one.
    VECTOR4 p{basket.x + s * kApproachRadius, 0.0f, basket.z + c * kApproachRadius, 1.0f};
    AniScript_PointOnRim(&p, Actor_GetAttackDirection(actor) >= 0 ? 1 : 0, which);
    return p;
}

int32_t ApproachAngle(COURT_ACTOR* actor)
{
    // Uses the target stored by the last slide, so the angle fits where the actor is heading and
    // not where it stands now.
    const VECTOR4 from = actor->moveState != nullptr ? actor->moveState->targetPosition : Position(actor);
    return Direction(from, Basket(actor));
}

}  // namespace

// ---- Flight ----

float AniScript_FlightTime(COURT_ACTOR* actor, ANIM_CHANNEL* ch)
{
    // Gives the time until the root falls or rises to the height the clip expects at landing.
    // Token 36 marks the start and token 37 the landing; without token 36 the two heights count as
    // equal, and without token 37 the clip's end is used.
    const ANM_CLIP* clip = Anm_GetChannelPlayingClip(ch);
    float drop = 0.0f;
    if (Anm_FindClipToken(clip, 36) != nullptr) {
        const float up = TokenTime(clip, 36, 0.0f);
        const float down = TokenTime(clip, 37, ClipDuration(clip));
        drop = (Anm_GetClipRootHeight(clip, down) - Anm_GetClipRootHeight(clip, up)) * actor->scale;
    }
    const ANIM_ROOT_RECORD* r = ch->rootRecord;
    if (r == nullptr) return 0.1f;
    float roots[2] = {0.0f, 0.0f};
    // Solves -halfGravity * t * t + velocityY * t + (heightOffset - drop) = 0 in feet, hence the
    // division of the two centimetre heights.
    const int32_t n =
        Math_SolveQuadratic(roots, -ANISCRIPT_HALF_GRAVITY, r->velocityY, (r->heightOffset - drop) / kCmPerFoot);
    float t;
    if (n == 0) {
        // No real root means the arc never reaches the landing height, so a fixed second is used.
        t = 1.0f;
    } else if (n == 1) {
        t = roots[0];
    } else if (drop > 0.0f) {
        // Landing higher than the start crosses that height twice, on the way up and on the way
        // down; the later crossing is the landing.
        t = roots[0] > roots[1] ? roots[0] : roots[1];
    } else if (roots[1] > 0.0f) {
        t = roots[1];
    } else if (roots[0] > 0.0f) {
        t = roots[0];
    } else {
        t = 0.1f;
    }
    // Whatever branch was taken, the result is finite and at least kMinFlight.
    if (!Finite(t)) t = 1.0f;
    return t > kMinFlight ? t : kMinFlight;
}

void AniScript_SetRimParameters(int32_t which, float height, float distance)
{
    // Both values are in inches: height from the rim's centre, distance outwards from the rim's
    // radius.
    State().rim[which == ANISCRIPT_RIM_JUMP ? 1 : 0] = RIM_PARAMETERS{height, distance};
}

void AniScript_GetRimParameters(int32_t which, float* height, float* distance)
{
    const RIM_PARAMETERS& p = State().rim[which == ANISCRIPT_RIM_JUMP ? 1 : 0];
    // Either output may be null when the caller needs just one value.
    if (height != nullptr) *height = p.height;
    if (distance != nullptr) *distance = p.distance;
}

void AniScript_ResetRimParameters() { State() = STEER_STATE{{{-5.0f, 12.0f}, {0.0f, 0.0f}}}; }

// Keeps the point's bearing around the basket and replaces its distance and height with the stored
// parameters. Those must therefore be set for the same selector beforehand.
void AniScript_PointOnRim(VECTOR4* point, int32_t side, int32_t which)
{
    const MATRIX4 frame = *Basket_GetRimMatrix(side);
    const RIM_PARAMETERS& rim = State().rim[which == ANISCRIPT_RIM_JUMP ? 1 : 0];
    // Into the basket's frame (rows are its axes, row 3 its origin).
    const float dx = point->x - frame.m[3][0], dy = point->y - frame.m[3][1], dz = point->z - frame.m[3][2];
    // Dot products with the axis rows undo the rotation, which holds as long as the rows are
    // perpendicular unit vectors.
    float lx = dx * frame.m[0][0] + dy * frame.m[0][1] + dz * frame.m[0][2];
    float lz = dx * frame.m[2][0] + dy * frame.m[2][1] + dz * frame.m[2][2];
    const float d = std::hypot(lx, lz);
    // A distance of 12 inches gives 30.48 + 24.13 = 54.61 cm from the basket centre.
    const float want = rim.distance * kCmPerInch + kRimRadius;
    if (d > 0.0f) {
        lx *= want / d;
        lz *= want / d;
    } else {
        // A point on the centre has no bearing to keep, so the frame's third axis is used.
        lx = 0.0f;
        lz = want;
    }
    const float ly = rim.height * kCmPerInch;
    point->x = frame.m[3][0] + lx * frame.m[0][0] + ly * frame.m[1][0] + lz * frame.m[2][0];
    point->y = frame.m[3][1] + lx * frame.m[0][1] + ly * frame.m[1][1] + lz * frame.m[2][1];
    point->z = frame.m[3][2] + lx * frame.m[0][2] + ly * frame.m[1][2] + lz * frame.m[2][2];
}

int32_t AniScript_ReferenceHeading(COURT_ACTOR* actor, uint32_t bits)
{
    // The first matching bit wins, so 0x200 beats all later ones; in AniScript_OpTurn the later
    // test wins instead.
    if ((bits & 0x200) != 0) return Actor_GetAngleToTargetBasket(actor);
    if ((bits & 0x400) != 0) return Actor_GetAngleToBall(actor);
    if ((bits & 0x800) != 0) return Actor_GetBodyHeading(actor);
    if ((bits & 0x1000) != 0) return TargetHeading(actor);
    if ((bits & 0x2000) != 0) return MoveHeading(actor);
    if ((bits & 0x4000) != 0) return InputHeading(actor);
    return Facing(actor);
}

// ---- Instructions ----

void AniScript_OpTurn(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t m, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    ANIM_ROOT_RECORD* root = RootOrNull(ch);
    if (root == nullptr) return;
    // Applies to operands and registers alike: set, they are read as floats, otherwise as
    // integers. Either way the offset is in degrees.
    const bool floats = (m & 0x400000) != 0;
    auto read = [&]() { return floats ? ops.Float() : static_cast<float>(ops.Int()); };
    float offset;
    // Bits 0x80000, 0x100000 and 0x200000 take the offset from register 3, 4 or 5, and no operand
    // word is read for it.
    const int32_t reg = FirstBit(m, 0x80000, 3);
    if (reg >= 0)
        offset = floats ? ch->floatRegisters[3 + reg] : static_cast<float>(ch->intRegisters[3 + reg]);
    else
        offset = read();
    if ((m & (0x4000 | 0x8000 | 0x10000)) != 0) {
        // Read before the tests, whether or not it ends up being used. If several selector bits
        // are set, the last test decides.
        const float second = read();
        bool use = false;
        if ((m & 0x4000) != 0) use = (HandBits(actor) & 0x2) == 0;
        if ((m & 0x8000) != 0) use = IsPlayer(actor) && !RosterFlagSet(actor);
        if ((m & 0x10000) != 0) use = ch->intRegisters[0] == 1;
        if (use) offset = second;
    }
    // Comes after the choice, so the alternative offset is mirrored too.
    if ((m & 0x20000) != 0 && Condition(ch)) offset = -offset;
    // The tests below run in order and each may overwrite the reference, so the last one that
    // applies wins. A missing opponent, guard target or ball holder leaves the earlier reference
    // in place.
    int32_t reference = Facing(actor);
    if ((m & 0x4) != 0) reference = Actor_GetAngleToTargetBasket(actor);
    if ((m & 0x8) != 0) {
        VECTOR4 other = Basket(actor);
        // Mirrors the target basket through z = 0 to get the one at the other end.
        other.z = -other.z;
        reference = Actor_GetAngleToPoint(actor, &other);
    }
    if ((m & 0x800000) != 0) reference = Actor_GetAttackDirection(actor) >= 0 ? 0 : kHalf;
    if ((m & 0x10) != 0) reference = Actor_GetAngleToBall(actor);
    if ((m & (0x20 | 0x40)) != 0) {
        if (COURT_ACTOR* o = NearestOpponent(actor, (m & 0x20) != 0 ? 0xFFu : (m & 0xFFu)))
            reference = Actor_GetAngleToActor(actor, o);
    }
    if ((m & 0x80) != 0) {
        if (COURT_ACTOR* g = Bhv_GetGuardTarget(actor)) reference = Actor_GetAngleToActor(actor, g);
    }
    if ((m & 0x100) != 0) {
        if (COURT_ACTOR* h = BallHolder()) reference = Actor_GetAngleToActor(actor, h);
    }
    if ((m & 0x200) != 0) reference = MoveHeading(actor);
    if ((m & 0x400) != 0) reference = Actor_GetBodyHeading(actor);
    if ((m & 0x1000) != 0) reference = root->faceAngle;
    if ((m & 0x2000) != 0) reference = InputHeading(actor);
    // A zero velocity has no direction, so the reference stays as it was.
    if ((m & 0x40000) != 0 && (root->velocityX != 0.0f || root->velocityZ != 0.0f))
        reference = Math_Atan2ToAngle(root->velocityX, root->velocityZ);
    // Stored as 0 to 65535: a reference of 60000 plus 90 degrees is 76384, which wraps to 10848.
    const int32_t heading = Wrap16(reference + Math_DegreesToAngle(offset)) & 0xFFFF;
    if ((m & 0x800) != 0) {
        root->pendingTurnAngle = heading;
        root->pendingTurn = 1;
    }
    if ((m & 0x1000000) != 0) root->facePartner = 1;
    if ((m & 0x1) != 0) PlayerMotion_SetFacingHeading(actor, static_cast<ANGLE16>(heading));
    // The wanted heading is set in every case, the facing heading just under modifier 0x1.
    PlayerMotion_SetWantedHeading(actor, static_cast<ANGLE16>(heading));
}

void AniScript_OpAnchorJoints(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t m, uint32_t word0, ANISCRIPT_OPERANDS& ops)
{
    int32_t a = ops.Int();
    int32_t b = ops.Int();
    if ((m & 0x8) != 0) {
        const int32_t row = ops.Int();
        const ANM_CLIP* first = actor->instance != nullptr ? actor->instance->slotA->clip : nullptr;
        // Goes on if the row is the channel's own or its clip is the one in the instance's slot A;
        // otherwise the anchors stay as they were.
        if (row != ch->clipRow && Anm_GetCatalogueClip(ch, row) != first) return;
    }
    // Anchors live on channel 0 whichever channel runs the script, so the flags and the record
    // below are those of `main`, not `ch`.
    ANIM_CHANNEL* main = Anm_GetPlayerChannel(actor, 0);
    if (main == nullptr || main->rootRecord == nullptr) return;
    if (a < 0 || a >= ANIM_JOINT_COUNT || b < 0 || b >= ANIM_JOINT_COUNT) return;
    if ((m & 0x7) != 0) main->modeFlags |= ANIM_MODE_ANCHOR_IN_BLEND_ONLY;
    if ((m & 0x2) != 0) {
        // Setting both joints equal reduces the pair to one joint. The 0x4 test further down then
        // finds them equal and changes nothing.
        if (!IsPlayer(actor) || RosterFlagSet(actor))
            b = a;
        else
            a = b;
    }
    if ((m & 0x4) != 0) {
        if ((HandBits(actor) & 0x2) != 0)
            b = a;
        else
            a = b;
    }
    VECTOR4 point{};
    // Samples the joints' present world position, so it has to come after the joint choice and
    // before the record is filled.
    Anm_JointPairWorldPoint(actor, a, b, &point);
    ANIM_ROOT_RECORD* r = main->rootRecord;
    r->anchorJointA = a;
    r->anchorJointB = b;
    r->anchorX = point.x;
    r->anchorY = point.y;
    r->anchorZ = point.z;
    // Three opcodes share this handler and differ only here. The bits are added, so a height
    // anchor set after a ground anchor leaves both on.
    switch (AniScript_OpCode(word0)) {
    case ANISCRIPT_ANCHOR_JOINTS: main->modeFlags |= ANIM_MODE_ANCHOR_HEIGHT | ANIM_MODE_ANCHOR_GROUND; break;
    case ANISCRIPT_ANCHOR_JOINTS_HEIGHT: main->modeFlags |= ANIM_MODE_ANCHOR_HEIGHT; break;
    default: main->modeFlags |= ANIM_MODE_ANCHOR_GROUND; break;
    }
}

void AniScript_OpBranchOnAngle(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t m, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    const uint32_t target = ops.Word();
    float lo = 0.0f, hi = 0.0f, limit = 0.0f;
    if ((m & 0x2) != 0) {
        lo = ops.Float();
        hi = ops.Float();
    } else if ((m & (0x4 | 0x8)) != 0) {
        limit = ops.Float();
    }
    // Unlike AniScript_OpTurn this is an else-if chain: the first matching bit wins, and 0x10 is
    // tested last.
    int32_t reference;
    if ((m & 0x20) != 0) {
        reference = MoveHeading(actor);
    } else if ((m & 0x40) != 0) {
        reference = Actor_GetBodyHeading(actor);
    } else if ((m & 0x80) != 0) {
        COURT_ACTOR* g = Bhv_GetGuardTarget(actor);
        // Without a guard target the script simply carries on with the next instruction.
        if (g == nullptr) return;
        reference = Actor_GetAngleToActor(actor, g);
    } else if ((m & 0x100) != 0) {
        reference = Actor_GetAngleToTargetBasket(actor);
    } else if ((m & 0x200) != 0) {
        reference = Actor_GetAngleToBall(actor);
    } else if ((m & 0x400) != 0) {
        VECTOR4 p{0.0f, 0.0f, static_cast<float>(Actor_GetAttackDirection(actor)) * BASKET_Z, 1.0f};
        reference = Actor_GetAngleToPoint(actor, &p);
    } else if ((m & 0x800) != 0) {
        reference = Actor_GetAttackDirection(actor) >= 0 ? 0 : kHalf;
    } else if ((m & 0x1000) != 0) {
        reference = InputHeading(actor);
    } else if ((m & 0x10) != 0) {
        reference = TargetHeading(actor);
    } else {
        reference = Facing(actor);
    }
    VECTOR4 from{}, to{};
    // The first point is chosen by bits 0x2000 to 0x20000, the second by 0x40000 to 0x400000. If
    // either has no bit or no actor behind it, there is no jump.
    if (!PointOf(actor, FirstBit(m, 0x2000, 5), &from) || !PointOf(actor, FirstBit(m, 0x40000, 5), &to)) return;
    // Signed degrees from -180 up to just under 180: a reference of 0 and a direction of 8192 give
    // -45, or 45 under modifier 0x1.
    float angle = static_cast<float>(Wrap16(reference - Direction(from, to))) * kDegreesPerAngle;
    if ((m & 0x1) != 0) angle = std::fabs(angle);
    bool jump = false;
    if ((m & 0x2) != 0)
        jump = lo <= angle && angle <= hi;
    else if ((m & 0x4) != 0)
        jump = angle < limit;
    else if ((m & 0x8) != 0)
        jump = angle > limit;
    if (jump) AniScript_Jump(ch, target);
}

void AniScript_OpBranchOnSector(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t m, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    const uint32_t target = ops.Word();
    // Stays the reference when the chosen actor is missing, so the sector test still takes place;
    // AniScript_OpBranchOnAngle gives up in that case.
    int32_t reference = Facing(actor);
    COURT_ACTOR* guard = Bhv_GetGuardTarget(actor);
    COURT_ACTOR* holder = BallHolder();
    if ((m & 0x400) != 0) {
        reference = MoveHeading(actor);
    } else if ((m & 0x800) != 0) {
        if (guard != nullptr) reference = Actor_GetAngleToActor(actor, guard);
    } else if ((m & 0x1000) != 0) {
        reference = Actor_GetAngleToTargetBasket(actor);
    } else if ((m & 0x2000) != 0) {
        reference = Actor_GetAngleToBall(actor);
    } else if ((m & 0x4000) != 0) {
        if (COURT_ACTOR* o = NearestOpponent(actor, 0xFFu)) reference = Actor_GetAngleToActor(actor, o);
    } else if ((m & 0x8000) != 0) {
        if (guard != nullptr && holder != nullptr) reference = Actor_GetAngleToActor(guard, holder);
    } else if ((m & 0x10000) != 0) {
        if (guard != nullptr) reference = Facing(guard);
    }
    // Separate from the chain above, so it overrides whatever that chose as long as a player holds
    // the ball.
    if ((m & 0x20000) != 0 && holder != nullptr) reference = Actor_GetAngleToTargetBasket(holder);
    VECTOR4 from{}, to{};
    if (!PointOf(actor, FirstBit(m, 0x40000, 5), &from) || !PointOf(actor, FirstBit(m, 0x800000, 5), &to)) return;
    const ANGLE16 dir = static_cast<ANGLE16>(Direction(from, to));
    const int32_t sector = (m & 0x100) != 0 ? Mvs_GetRelativeQuadrant(static_cast<ANGLE16>(reference), dir)
                                            : Mvs_GetRelativeOctant(static_cast<ANGLE16>(reference), dir);
    // The low eight modifier bits are the set of accepted sectors: 0x81 accepts sectors 0 and 7.
    if (sector >= 0 && sector < 8 && (m & (1u << sector)) != 0) AniScript_Jump(ch, target);
}

void AniScript_OpJumpToRim(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t m, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    if (ch->rootRecord == nullptr) return;
    JUMP j{};
    j.nearTime = ops.Float();
    j.farTime = ops.Float();
    j.limit = ops.Float();
    const float rimHeight = ops.Float();
    const float rimDistance = ops.Float();
    // Must precede RimTarget, which reads these values back through AniScript_PointOnRim.
    AniScript_SetRimParameters(ANISCRIPT_RIM_JUMP, rimHeight, rimDistance);
    int32_t token = -1;
    // The operand is either a token number to look up in the clip or the clip time itself.
    if ((m & 0x1) != 0)
        token = ops.Int();
    else
        j.time = ops.Float();
    j.hasAngle = (m & 0x40) != 0;
    if (j.hasAngle) j.angle = ops.Int();
    if ((m & 0x100) == 0) {
        j.rowA = ops.Int();
        j.rowB = ops.Int();
    } else {
        j.rowA = j.rowB = ch->clipRow;
    }
    if ((m & 0x1000) != 0) ops.Int();  // the ball's offset through the rim, for the ball code
    const int32_t handA = (m & 0x400) != 0 ? 19 : ACTOR_JOINT_HAND_0;
    const int32_t handB = (m & 0x400) != 0 ? 13 : ACTOR_JOINT_HAND_1;
    int32_t row = j.rowA;
    int32_t joints[2] = {handA, handB};
    int32_t count = 1;
    if ((m & 0x80) != 0) {
        count = 2;
    } else if ((HandBits(actor) & 0x3) == 0x1) {
        row = j.rowB;
        joints[0] = handB;
    }
    const ANM_CLIP* clip = Anm_GetCatalogueClip(ch, row);
    if (clip == nullptr) return;
    const bool flip = (m & 0x800) != 0 ? Condition(ch) : Mirrored(clip);
    // A mirrored clip needs the approach angle on the other side of the rim. Under 0x800 the
    // channel's condition flag decides instead of the clip.
    if (flip) j.angle = -j.angle;
    // A clip without the token: the hand where it is now rather than at minus infinity.
    float t = token >= 0 ? TokenTime(clip, token, ch->time) : j.time;
    if (!Finite(t)) t = ch->time;
    // The clip's own answer for this time overrides the choice made above; a value outside 20 to
    // 22 leaves it alone.
    switch (Anm_GetBallHandAt(clip, 0, t)) {
    case 20: joints[0] = handB; count = 1; break;
    case 21: joints[0] = handA; count = 1; break;
    case 22: joints[0] = handA; joints[1] = handB; count = 2; break;
    default: break;
    }
    // Set only once a clip is found, so a missing clip does not put the channel in the air.
    ch->modeFlags |= ANIM_MODE_AIRBORNE;
    const VECTOR4 pos = Position(actor);
    const float L = FlightByDistance(j, Horizontal(pos, Basket(actor)));
    const int32_t C = ApproachAngle(actor);
    const VECTOR4 P = HandPoint(actor, ch, clip, t, joints, count, (m & 0x200) != 0, true);
    const int32_t attack = Actor_GetAttackDirection(actor) >= 0 ? 1 : -1;
    const VECTOR4 T = RimTarget(actor, ApproachDirection(m, C, j, attack, false), ANISCRIPT_RIM_JUMP);
    Launch(ch, P, T, L);
}

void AniScript_OpJumpToRelease(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t m, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    if (ch->rootRecord == nullptr) return;
    JUMP j{};
    // In this form the three flight-time operands are absent, and the time follows from the speed
    // in float register 7.
    const bool speedForm = (m & 0x200) != 0;
    if (!speedForm) {
        j.nearTime = ops.Float();
        j.farTime = ops.Float();
        j.limit = ops.Float();
    }
    int32_t token = -1;
    if ((m & 0x1) != 0)
        token = ops.Int();
    else
        j.time = ops.Float();
    j.hasAngle = (m & 0x40) != 0;
    if (j.hasAngle) j.angle = ops.Int();
    j.rowA = ch->clipRow;
    if ((m & 0x100) == 0) {
        j.rowA = ops.Int();
        // The second row is read and dropped so that the operands after it are taken from the
        // right words.
        ops.Int();
    }
    float rimHeight = -5.0f, rimDistance = 12.0f;
    if ((m & 0x800) != 0) {
        // These operands are in feet and the rim parameters in inches. Without 0x800 the defaults
        // are written again, so an earlier jump's values do not carry over.
        rimHeight = ops.Float() * 12.0f;
        rimDistance = ops.Float() * 12.0f;
    }
    AniScript_SetRimParameters(ANISCRIPT_RIM_RELEASE, rimHeight, rimDistance);
    const ANM_CLIP* clip = Anm_GetCatalogueClip(ch, j.rowA);
    if (clip == nullptr) return;
    if (Mirrored(clip)) j.angle = -j.angle;
    float t = token >= 0 ? TokenTime(clip, token, ch->time) : j.time;
    if (!Finite(t)) t = ch->time;
    int32_t joints[2] = {ACTOR_JOINT_HAND_0, ACTOR_JOINT_HAND_1};
    int32_t count = 1;
    if ((m & 0x80) != 0) {
        count = 2;
    } else if ((m & 0x100) != 0) {
        if (Anm_GetBallHandAt(clip, 21, t) != 21) joints[0] = ACTOR_JOINT_HAND_1;
    } else if ((HandBits(actor) & 0x1) != 0) {
        joints[0] = ACTOR_JOINT_HAND_1;
    }
    ch->modeFlags |= ANIM_MODE_AIRBORNE;
    const VECTOR4 pos = Position(actor);
    const float d = Horizontal(pos, Basket(actor));
    const float D = j.limit * kCmPerFoot;
    // Close in, the stored slide target gives the approach; farther out, the actor's present angle
    // to the basket does. A limit below 50.8 cm makes the first case hold at every distance.
    const int32_t C = speedForm || Math_MinFloat(d, D > 0.0f ? D : d) <= 50.8f ? ApproachAngle(actor)
                                                                                : Actor_GetAngleToTargetBasket(actor);
    const VECTOR4 P = HandPoint(actor, ch, clip, t, joints, count, false, false);
    const int32_t attack = Actor_GetAttackDirection(actor) >= 0 ? 1 : -1;
    const VECTOR4 T = RimTarget(actor, ApproachDirection(m, C, j, attack, true), ANISCRIPT_RIM_RELEASE);
    if (!speedForm) {
        Launch(ch, P, T, FlightByDistance(j, d));
        return;
    }
    const float speed = ch->floatRegisters[7];
    // 12 feet at a speed of 24 gives 0.5 seconds. A speed of 0 gives infinity or NaN, which the
    // next line turns into the minimum.
    float L = Horizontal(pos, T) / kCmPerFoot / speed;
    if (!Finite(L) || L < kMinFlight) L = kMinFlight;
    ch->floatRegisters[6] = L;
    Launch(ch, P, T, L);
    // Launch divided the distance from the hand point by L, but L was measured from the actor's
    // position. The horizontal velocity is therefore replaced to match the requested speed
    // exactly; the vertical one from Launch stays.
    if (Finite(speed) && speed > 0.0f) {
        float s, c;
        Math_AngleToSinCos(static_cast<ANGLE16>(Direction(pos, T) & 0xFFFF), &s, &c);
        ch->rootRecord->velocityX = s * speed;
        ch->rootRecord->velocityZ = c * speed;
    }
}

void AniScript_OpSlideToBasketDistance(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t m, uint32_t,
                                       ANISCRIPT_OPERANDS& ops)
{
    float distance = ops.Float();
    const float maxTravel = (m & 0x10) != 0 ? ops.Float() : 99.0f;
    const float time = (m & 0x2) == 0 ? ops.Float() : 0.0f;
    if (ch->rootRecord == nullptr) return;
    // Enlarges the distance for bigger players and leaves it unchanged for smaller ones.
    if ((m & 0x8) != 0 && actor->scale > 1.0f) distance *= actor->scale;
    SlideToDistance(actor, ch, distance * kCmPerFoot, maxTravel * kCmPerFoot, (m & 0x4) != 0, (m & 0x2) != 0,
                    time * Rate(ch));
}

void AniScript_OpBasketDistanceRamp(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t m, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    float far = ops.Float();
    float near = ops.Float();
    const float time = ops.Float();
    const float farValue = ops.Float();
    const float nearValue = ops.Float();
    if (ch->rootRecord == nullptr) return;
    if ((m & 0x8) != 0) {
        far *= actor->scale;
        near *= actor->scale;
    }
    const float d = Horizontal(Position(actor), Basket(actor)) / kCmPerFoot;
    // Register 3 is also what AniScript_OpTurn reads under modifier 0x80000.
    float& value = ch->floatRegisters[3];
    float slideTo = -1.0f;
    if (d >= near && d < far) {
        const float span = far - near;
        // With near 4, far 10, nearValue 1 and farValue 0, a distance of 7 gives 0.5.
        value = span > 0.0f ? farValue + (1.0f - (d - near) / span) * (nearValue - farValue) : nearValue;
    } else if (d < near) {
        // Too close: the value lands just short of nearValue and the actor is slid back out to the
        // near distance.
        value = nearValue - 0.05f;
        slideTo = near;
    } else {
        value = farValue;
        if ((m & 0x4) == 0) slideTo = far;
    }
    // Inside the ramp, or beyond it under modifier 0x4, the value is written and no slide starts.
    if (slideTo < 0.0f) return;
    float duration = time * Rate(ch);
    if ((m & 0x2) != 0) duration = std::fmax((nearValue - value) / Rate(ch), 0.1f);
    SlideToDistance(actor, ch, slideTo * kCmPerFoot, 1.0e6f, false, false, duration);
}

void AniScript_OpSlideByApproachAngle(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t m, uint32_t,
                                      ANISCRIPT_OPERANDS& ops)
{
    float distance = ops.Float();
    float limit = 0.0f, farDistance = distance;
    if ((m & 0x1) != 0) {
        limit = ops.Float();
        farDistance = ops.Float();
    }
    const float maxTravel = (m & 0x4) != 0 ? ops.Float() : 99.0f;
    if (ch->rootRecord == nullptr) return;
    if ((m & 0x1) != 0) {
        const VECTOR4 pos = Position(actor);
        const VECTOR4 basket = Basket(actor);
        // 0 along the court's axis, 90 degrees straight across it.
        const float across = std::fabs(pos.x - basket.x), along = std::fabs(pos.z - basket.z);
        const float approach = std::atan2(across, along) * 57.29578f;
        const float span = 90.0f - limit;
        // A limit of 90 or more leaves no span to divide by, so the far distance applies in full.
        float f = span > 0.0f ? (approach - limit) / span : 1.0f;
        f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
        // With distance 4, farDistance 8 and limit 30, an approach of 60 degrees gives f = 0.5 and
        // 6 feet.
        distance += (farDistance - distance) * f;
    }
    SlideToDistance(actor, ch, distance * kCmPerFoot, maxTravel * kCmPerFoot, true, true, 0.0f);
}

void AniScript_OpSlideToContactPoint(COURT_ACTOR* actor, ANIM_CHANNEL* ch, uint32_t m, uint32_t, ANISCRIPT_OPERANDS& ops)
{
    float side = 0.0f, forward = 0.0f, radius = 0.0f;
    if ((m & 0x1) != 0) {
        side = ops.Float();
        forward = ops.Float();
    }
    if ((m & 0x2) != 0) radius = ops.Float();
    if (ch->rootRecord == nullptr) return;
    float share, duration;
    if (!TokenTiming(ch, &share, &duration)) return;
    const VECTOR4 pos = Position(actor);
    const VECTOR4 basket = Basket(actor);
    const float t = static_cast<float>(Actor_GetAttackDirection(actor));
    float x = 0.0f, z = 0.0f;
    if ((m & 0x1) != 0) {
        if (Condition(ch)) side = -side;
        const float tx = basket.x + side * kCmPerInch;
        // The sign of the attack direction mirrors the point to the end being attacked; side and
        // forward are in inches.
        const float tz = t * (forward * kCmPerInch + kContactForward);
        x = tx - pos.x;
        z = tz - pos.z;
        // Only toward the point: no slide back along the attack direction.
        if (z * t < 0.0f) z = 0.0f;
    } else if ((m & 0x2) != 0) {
        // Where the hand will be at the release, and how far it is inside the circle's edge.
        const ANM_CLIP* clip = Anm_GetChannelPlayingClip(ch);
        const int32_t joint[1] = {22};
        const VECTOR4 hand = HandPoint(actor, ch, clip, TokenTime(clip, 26, ch->time), joint, 1, false, false);
        const float r = radius * kCmPerFoot;
        const float d = Horizontal(basket, hand);
        // Moves the hand just onto the circle: with the hand 191.44 cm out and a radius of 3 feet
        // (91.44 cm), the offset is 100 cm. A hand already inside gives a zero offset.
        if (d > r && d > 0.0f) {
            x = (basket.x - hand.x) * (d - r) / d;
            z = (basket.z - hand.z) * (d - r) / d;
        }
    }
    StartSlide(ch, x * share, z * share, duration);
}
